'use strict';
// The quiz: 129 questions with two or three answers, generated from the tables with a seeded
// shuffle (the same pack every build) and checked so that exactly one answer is right.

function rng(seed) {
  let a = seed >>> 0;
  return () => { a = (a + 0x6d2b79f5) >>> 0; let t = a; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };
}

const TRANSCONTINENTAL = new Set(['RU', 'TR', 'EG', 'KZ', 'AZ', 'GE', 'CY', 'AM', 'PA', 'ID', 'TL', 'PG']);

function build({ countries, terms, constellations, continents }) {
  const rand = rng(20260101);
  const shuffle = (xs) => { const a = xs.slice(); for (let i = a.length - 1; i > 0; i--) { const j = Math.floor(rand() * (i + 1)); [a[i], a[j]] = [a[j], a[i]]; } return a; };
  const pick = (xs, n, not) => shuffle(xs.filter((x) => !not(x))).slice(0, n);
  const out = [];
  // right: the right answer {cn, en}; wrong: the wrong ones; isRight(x) recheck for each answer.
  const add = (qcn, qen, right, wrong, key) => {
    const answers = shuffle([right, ...wrong]);
    const k = answers.indexOf(right);
    const keys = answers.map(key);
    if (new Set(keys).size !== keys.length) throw new Error('quiz: two answers alike in ' + qen);
    out.push({ right: k, cn: { q: qcn, a: answers.map((a) => a.cn) }, en: { q: qen, a: answers.map((a) => a.en) } });
  };
  const byArea = countries.slice().sort((a, b) => b.area - a.area);

  // Capitals (45): distractors are capitals of other countries of the same continent.
  for (const c of byArea.slice(0, 45)) {
    const wrong = pick(countries, 2, (x) => x.continent !== c.continent || x.capitalEn === c.capitalEn || x.capitalZh === c.capitalZh);
    add(`${c.zh}的首都是哪里？`, `What is the capital of ${c.en}?`, { cn: c.capitalZh, en: c.capitalEn },
      wrong.map((x) => ({ cn: x.capitalZh, en: x.capitalEn })), (a) => a.en);
  }
  // Continents (30).
  const conts = Object.values(continents).filter((k) => k.id !== 'antarctica');
  for (const c of byArea.slice(45).filter((x) => !TRANSCONTINENTAL.has(x.cca2)).slice(0, 30)) {
    const right = continents[c.continent];
    const wrong = pick(conts, 2, (k) => k.id === c.continent);
    add(`${c.zh}位于哪个大洲？`, `Which continent is ${c.en} in?`, { cn: right.zh, en: right.en },
      wrong.map((k) => ({ cn: k.zh, en: k.en })), (a) => a.en);
  }
  // Calling codes (15): only codes that belong to one country of the list.
  const codeCount = new Map(); for (const c of countries) codeCount.set(c.tel, (codeCount.get(c.tel) || 0) + 1);
  const unique = byArea.filter((c) => codeCount.get(c.tel) === 1);
  for (const c of unique.slice(0, 15)) {
    const wrong = pick(unique, 2, (x) => x.tel === c.tel);
    add(`国际电话区号${c.tel}属于哪个国家？`, `Which country has the calling code ${c.tel}?`, { cn: c.zh, en: c.en },
      wrong.map((x) => ({ cn: x.zh, en: x.en })), (a) => a.en);
  }
  // Landlocked or not (10): two answers.
  const yes = { cn: '是', en: 'Yes' }; const no = { cn: '不是', en: 'No' };
  for (const c of shuffle(byArea.slice(0, 80)).slice(0, 10)) {
    const right = c.landlocked ? yes : no;
    add(`${c.zh}是内陆国吗？`, `Is ${c.en} a landlocked country?`, right, [right === yes ? no : yes], (a) => a.en);
  }
  // Solar terms (17): which term follows, and in which month a term falls.
  const ordered = terms.slice();
  for (let i = 0; i < 9; i++) {
    const t = ordered[(i * 3) % 24]; const nxt = ordered[((i * 3) % 24 + 1) % 24];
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
  // Constellations (12): the best known ones by rank.
  const known = constellations.filter((k) => k.rank === 1);
  for (const k of shuffle(known).slice(0, 12)) {
    const wrong = pick(constellations, 2, (x) => x.id === k.id || x.zh === k.zh);
    add(`星座“${k.en}”的中文名是什么？`, `What is the Chinese name of the constellation ${k.en}?`, { cn: k.zh, en: k.zh },
      wrong.map((x) => ({ cn: x.zh, en: x.zh })), (a) => a.cn);
  }
  if (out.length !== 129) throw new Error(`quiz: ${out.length} questions, 129 wanted`);
  return out;
}

module.exports = { build };
