'use strict';
// The quiz: 129 questions with two or three answers, generated from the tables with a seeded
// shuffle (the same pack every build) and checked so that exactly one answer is right, no question
// is asked twice, and every question and answer is in the child's own language. Flag questions show
// the pack's own flag picture of the country.
const sky = require('./skyfacts');
const { flagSvg } = require('./pictures');

// The colours a flag is made of, by family (red, blue, white ...), from the fills of its picture: two
// flags of the same families (Chad and Romania, Indonesia and Monaco) are never answers of one question.
function flagColours(cca2) {
  const out = new Set();
  const svg = flagSvg(cca2);
  const named = { white: 'fff', black: '000', red: 'f00', blue: '00f', green: '008000', yellow: 'ff0' };
  for (const [, v] of svg.matchAll(/(?:fill|stop-color)\s*[:=]\s*"?\s*(#[0-9a-fA-F]{3,6}|white|black|red|blue|green|yellow)\b/g)) {
    let hex = (named[v] || v.slice(1)).toLowerCase();
    if (hex.length === 3) hex = [...hex].map((c) => c + c).join('');
    const [r, g, b] = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255);
    const max = Math.max(r, g, b); const min = Math.min(r, g, b); const l = (max + min) / 2;
    const sat = max === min ? 0 : (max - min) / (1 - Math.abs(2 * l - 1));
    if (l > 0.88 || (sat < 0.2 && l > 0.6)) { out.add('white'); continue; }
    if (l < 0.15 || sat < 0.2) { out.add('black'); continue; }
    let h = max === r ? ((g - b) / (max - min)) % 6 : max === g ? (b - r) / (max - min) + 2 : (r - g) / (max - min) + 4;
    h = (h * 60 + 360) % 360;
    out.add(h < 15 || h >= 345 ? 'red' : h < 40 ? 'orange' : h < 70 ? 'yellow' : h < 170 ? 'green' : h < 260 ? 'blue' : 'purple');
  }
  return [...out].sort().join(' ');
}

function rng(seed) {
  let a = seed >>> 0;
  return () => { a = (a + 0x6d2b79f5) >>> 0; let t = a; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };
}

// Countries whose continent is a matter of convention are not asked about.
const TRANSCONTINENTAL = new Set(['RU', 'TR', 'EG', 'KZ', 'AZ', 'GE', 'CY', 'AM', 'PA', 'ID', 'TL', 'PG']);

const enName = (c, start) => (c.the ? `${start ? 'The' : 'the'} ${c.en}` : c.en);

function build({ countries, terms, constellations, continents }) {
  const rand = rng(20260101);
  const shuffle = (xs) => { const a = xs.slice(); for (let i = a.length - 1; i > 0; i--) { const j = Math.floor(rand() * (i + 1)); [a[i], a[j]] = [a[j], a[i]]; } return a; };
  const pick = (xs, n, not) => shuffle(xs.filter((x) => !not(x))).slice(0, n);
  const out = [];
  // right: the right answer {cn, en}; wrong: the wrong ones; isRight(x) recheck for each answer.
  const asked = new Set();
  const add = (qcn, qen, right, wrong, key, picture) => {
    // A question with a picture is asked once per picture.
    const [kcn, ken] = [qcn, qen].map((q) => (picture ? `${q} ${picture}` : q));
    if (asked.has(kcn) || asked.has(ken)) throw new Error('quiz: asked twice: ' + ken);
    asked.add(kcn); asked.add(ken);
    const answers = shuffle([right, ...wrong]);
    const k = answers.indexOf(right);
    for (const keys of [answers.map(key), answers.map((a) => a.cn), answers.map((a) => a.en)]) {
      if (new Set(keys).size !== keys.length) throw new Error('quiz: two answers alike in ' + qen);
    }
    out.push({ right: k, picture, cn: { q: qcn, a: answers.map((a) => a.cn) }, en: { q: qen, a: answers.map((a) => a.en) } });
  };
  const byArea = countries.slice().sort((a, b) => b.area - a.area);

  // Capitals (37): distractors are capitals of other countries of the same continent.
  for (const c of byArea.slice(0, 37)) {
    // Kingston and Kingstown are both 金斯敦: capitals whose Chinese name is shared are no distractors.
    const wrong = pick(countries, 2, (x) => x.continent !== c.continent || x.capitalEn === c.capitalEn || x.capitalZh === c.capitalZh
      || countries.filter((y) => y.capitalZh === x.capitalZh).length > 1);
    add(`${c.zh}的首都是哪里？`, `What is the capital of ${enName(c)}?`, { cn: c.capitalZh, en: c.capitalEn },
      wrong.map((x) => ({ cn: x.capitalZh, en: x.capitalEn })), (a) => a.en);
  }
  // Continents (30).
  const conts = Object.values(continents).filter((k) => k.id !== 'antarctica');
  for (const c of byArea.slice(45).filter((x) => !TRANSCONTINENTAL.has(x.cca2) && x.continents.length === 1 && !x.reviewedContinents).slice(0, 30)) {
    const right = continents[c.continent];
    const wrong = pick(conts, 2, (k) => k.id === c.continent);
    add(`${c.zh}位于哪个大洲？`, `Which continent is ${enName(c)} in?`, { cn: right.zh, en: right.en },
      wrong.map((k) => ({ cn: k.zh, en: k.en })), (a) => a.en);
  }
  // Flags (12), of countries a child may know (the 60 largest), each against two flags of its own
  // continent made of other colours.
  const colours = new Map(countries.map((c) => [c.cca2, flagColours(c.cca2)]));
  for (const c of shuffle(byArea.slice(0, 60)).slice(0, 12)) {
    const wrong = pick(countries, 2, (x) => x.continent !== c.continent || x.cca2 === c.cca2 || colours.get(x.cca2) === colours.get(c.cca2));
    add('这是哪个国家的国旗？', "Which country's flag is this?", { cn: c.zh, en: enName(c, true) },
      wrong.map((x) => ({ cn: x.zh, en: enName(x, true) })), (a) => a.en, `Texture_NationalFlag/${c.id}.jpg`);
  }
  // Calling codes (11): only codes that belong to one country of the list.
  const codeCount = new Map(); for (const c of countries) codeCount.set(c.tel, (codeCount.get(c.tel) || 0) + 1);
  const unique = byArea.filter((c) => codeCount.get(c.tel) === 1);
  for (const c of unique.slice(0, 11)) {
    const wrong = pick(unique, 2, (x) => x.tel === c.tel);
    add(`国际电话区号${c.tel}属于哪个国家？`, `Which country has the calling code ${c.tel}?`, { cn: c.zh, en: enName(c, true) },
      wrong.map((x) => ({ cn: x.zh, en: enName(x, true) })), (a) => a.en);
  }
  // Landlocked or not (10): two answers.
  const yes = { cn: '是', en: 'Yes' }; const no = { cn: '不是', en: 'No' };
  for (const c of shuffle(byArea.slice(0, 80)).slice(0, 10)) {
    const right = c.landlocked ? yes : no;
    add(`${c.zh}是内陆国吗？`, `Is ${enName(c)} a landlocked country?`, right, [right === yes ? no : yes], (a) => a.en);
  }
  // Solar terms (17): which term follows, and in which month a term falls.
  const ordered = terms.slice();
  for (let i = 0; i < 9; i++) {
    const t = ordered[i * 2]; const nxt = ordered[(i * 2 + 1) % 24];
    const wrong = pick(ordered, 2, (x) => x.id === nxt.id || x.id === t.id);
    add(`二十四节气中，“${t.zh}”的下一个节气是什么？`, `Which solar term comes right after ${t.en}?`, { cn: nxt.zh, en: nxt.en },
      wrong.map((x) => ({ cn: x.zh, en: x.en })), (a) => a.en);
  }
  const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];
  for (const t of shuffle(ordered).slice(0, 8)) {
    const months = pick([...Array(12).keys()].map((m) => m + 1), 2, (m) => m === t.month);
    add(`“${t.zh}”在每年的几月？`, `In which month is ${t.en}?`, { cn: `${t.month}月`, en: MONTHS[t.month - 1] },
      months.map((m) => ({ cn: `${m}月`, en: MONTHS[m - 1] })), (a) => a.en);
  }
  // Constellations (12): in which constellation a bright star is, and which one never rises over
  // central China (35° N), each asked with the names of the child's own language.
  const named = constellations.map((k) => ({ k, f: sky.facts(k) }));
  const starred = named.filter(({ f }) => f.stars[0] && f.stars[0].mag < 1.5 && !/[α-ω]/.test(f.stars[0].zh));
  const visible = named.filter(({ f }) => f.seen === 'whole' && f.altitude >= 40 );
  for (const { k, f } of shuffle(starred).slice(0, 7)) {
    const s = f.stars[0];
    const wrong = pick(visible, 2, (x) => x.k.id === k.id).map((x) => x.k);
    add(`${s.zh}在哪个星座里？`, `Which constellation is the star ${s.en} in?`, { cn: k.zh, en: k.en },
      wrong.map((x) => ({ cn: x.zh, en: x.en })), (a) => a.en);
  }
  const hidden = named.filter(({ f }) => f.seen === 'never' || f.seen === 'far south');
  const can = { cn: '能', en: 'Yes' }; const cannot = { cn: '不能', en: 'No' };
  for (const { k, f } of [...shuffle(hidden).slice(0, 3), ...shuffle(visible).slice(0, 2)]) {
    const right = f.seen === 'whole' ? can : cannot;
    add(`在北纬35度的中国中部，能看到${k.zh}吗？`, `Can ${k.en} be seen from central China, at 35 degrees north?`, right,
      [right === can ? cannot : can], (a) => a.en);
  }
  if (out.length !== 129) throw new Error(`quiz: ${out.length} questions, 129 wanted`);
  return out;
}

module.exports = { build };
