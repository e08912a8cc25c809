'use strict';
// Builds the content tables (CSV), the quiz texts, the anchor lists and the narration list.
const path = require('path');
const { writeCsv, writeFileIfChanged, xmlEscape } = require('./util');
const src = require('./sources');
const solar = require('./solarterms');
const quiz = require('./quiz');
const courses = require('./courses');
const sky = require('./skyfacts');

const NBSP = '\u00a0'; // the country view removes plain spaces from the facts field; these stay

function groupDigits(n) { return String(Math.round(n)).replace(/\B(?=(\d{3})+(?!\d))/g, ','); }

// Areas under 100 km² keep two decimals (Vatican City's 0.44 km² would round to nothing).
function areaNumber(km2) { return km2 < 100 ? String(Number(km2.toFixed(2))) : groupDigits(km2); }

function areaText(c, lang) {
  if (lang === 'CN') {
    if (c.areaZh) return c.areaZh;
    if (c.area >= 10000) return `约${(c.area / 10000).toFixed(c.area >= 1e6 ? 0 : 1).replace(/\.0$/, '')}万平方千米`;
    return `${areaNumber(c.area).replace(/,/g, '')}平方千米`;
  }
  return c.areaEn || `${areaNumber(c.area)} km²`;
}

// The name in running English text: "the United States", "The Philippines" at a sentence start.
function enName(c, start) { return c.the ? `${start ? 'The' : 'the'} ${c.en}` : c.en; }

function languageList(c, lang) {
  if (lang === 'CN') return c.languagesZh.join('、') + (c.moreLanguages ? '等' : '');
  return c.languagesEn.join(', ') + (c.moreLanguages ? ' and others' : '');
}

// One field, "@"-separated: name, other name, capital, area, language, currency, calling code.
function countryFacts(c, lang) {
  const parts = lang === 'CN'
    ? [c.zh, c.en, c.capitalZh, areaText(c, lang), languageList(c, lang), c.currencyZh || '无', c.tel]
    : [c.en, c.zh, c.capitalEn, areaText(c, lang), languageList(c, lang), c.currencyEn || 'none', c.tel];
  return parts.map((p) => String(p).replace(/@/g, ' ').replace(/ /g, NBSP).replace(/,/g, '#comma#')).join('@');
}
const factFields = (c, lang) => countryFacts(c, lang).replace(/#comma#/g, ',').replace(/\u00a0/g, ' ').split('@');

const CONTINENT = Object.fromEntries(src.data('regions.json').world.map((w) => [w.id, w]));

// Where a country lies, by the UN subregions world-countries gives.
const SUBREGION = {
  'Eastern Asia': ['亚洲东部', 'East Asia'], 'Southern Asia': ['亚洲南部', 'South Asia'], 'South-Eastern Asia': ['亚洲东南部', 'Southeast Asia'],
  'Western Asia': ['亚洲西部', 'West Asia'], 'Central Asia': ['亚洲中部', 'Central Asia'],
  'Northern Europe': ['欧洲北部', 'Northern Europe'], 'Southern Europe': ['欧洲南部', 'Southern Europe'], 'Eastern Europe': ['欧洲东部', 'Eastern Europe'],
  'Central Europe': ['欧洲中部', 'Central Europe'], 'Southeast Europe': ['欧洲东南部', 'Southeast Europe'], 'Western Europe': ['欧洲西部', 'Western Europe'],
  'Northern Africa': ['非洲北部', 'North Africa'], 'Western Africa': ['非洲西部', 'West Africa'], 'Eastern Africa': ['非洲东部', 'East Africa'],
  'Middle Africa': ['非洲中部', 'Central Africa'], 'Southern Africa': ['非洲南部', 'Southern Africa'],
  'North America': ['北美洲', 'North America'], 'Central America': ['中美洲', 'Central America'], Caribbean: ['加勒比海地区', 'the Caribbean'],
  'South America': ['南美洲', 'South America'], 'Australia and New Zealand': ['大洋洲', 'Oceania'],
  Melanesia: ['大洋洲的美拉尼西亚', 'Melanesia, in Oceania'], Micronesia: ['大洋洲的密克罗尼西亚', 'Micronesia, in Oceania'], Polynesia: ['大洋洲的波利尼西亚', 'Polynesia, in Oceania'],
};

function joinList(xs, lang) {
  if (xs.length < 2) return xs.join('');
  return lang === 'CN' ? `${xs.slice(0, -1).join('、')}和${xs[xs.length - 1]}` : `${xs.slice(0, -1).join(', ')} and ${xs[xs.length - 1]}`;
}

// The sentence on one of the pack's own landforms or rivers the country holds, if it holds one.
const LANDFORMS = src.data('landforms-reviewed.json').items;
const TERRAIN_IDS = new Set(src.data('items.json').Terrain.map((t) => t.id));
for (const l of LANDFORMS) if (!TERRAIN_IDS.has(l.id)) throw new Error(`landforms-reviewed.json: ${l.id} is no landform item`);
function landformOf(c, lang) {
  const l = LANDFORMS.find((x) => x.countries.includes(c.cca2));
  return l ? l[lang === 'CN' ? 'zh' : 'en'] : null;
}

// Two to five sentences from the facts: where it lies, its neighbours or the sea around it, a landform
// or river of the pack that it holds, the capital and how big it is, and what people speak (the facts
// panel lists the official languages).
function countryDescription(c, lang, all) {
  const cn = lang === 'CN';
  const byCca3 = new Map(all.map((x) => [x.cca3, x]));
  const neighbours = c.borders.map((b) => byCca3.get(b)).filter(Boolean).sort((a, b) => b.area - a.area);
  const shown = neighbours.slice(0, neighbours.length > 4 ? 3 : 4);
  const rank = all.slice().sort((a, b) => b.area - a.area).indexOf(c) + 1;
  const smallest = all.length - rank < 5;
  const conts = c.continents.map((k) => CONTINENT[k]);
  const sub = SUBREGION[c.subregion];
  // "Most people" only of a language more than half speak, or of a reviewed row's one language.
  const most = c.spokenShare === null ? c.spokenEn.length === 1 : c.spokenShare > 50;
  if (cn) {
    const where = conts.length > 1 ? `地跨${joinList(conts.map((k) => k.zh), 'CN')}` : `位于${!c.reviewedContinents && sub ? sub[0] : conts[0].zh}`;
    const s = [`${c.zh}${where}${c.landlocked ? '，是一个内陆国' : ''}。`];
    if (shown.length) s.push(`它与${joinList(shown.map((x) => x.zh), 'CN')}${neighbours.length > shown.length ? '等国' : ''}接壤。`);
    else s.push('它四面环海，没有陆上邻国。');
    if (landformOf(c, lang)) s.push(landformOf(c, lang));
    const size = rank === 1 ? '，是世界上面积最大的国家' : rank <= 10 ? `，是世界上面积第${'一二三四五六七八九十'[rank - 1]}大的国家` : smallest ? '，是世界上面积最小的国家之一' : '';
    s.push(`首都是${c.capitalZh}，国土面积${areaText(c, 'CN')}${size}。`);
    s.push(most ? `这里的人们主要说${joinList(c.spokenZh, 'CN')}。` : `这里使用最多的语言是${joinList(c.spokenZh, 'CN')}。`);
    return s.join('');
  }
  const where = conts.length > 1 ? `spans ${joinList(conts.map((k) => k.en), 'EN')}` : `is ${c.landlocked ? 'a landlocked country' : 'a country'} in ${!c.reviewedContinents && sub ? sub[1] : conts[0].en}`;
  const s = [`${enName(c, true)} ${where}${conts.length > 1 && c.landlocked ? ' and has no coast' : ''}.`];
  if (shown.length) s.push(`It borders ${joinList(shown.map((x) => enName(x, false)), 'EN')}${neighbours.length > shown.length ? ', among others' : ''}.`);
  else s.push('The sea surrounds it on all sides.');
  if (landformOf(c, lang)) s.push(landformOf(c, lang));
  const size = rank <= 10 ? `, making it the ${['', '', 'second', 'third', 'fourth', 'fifth', 'sixth', 'seventh', 'eighth', 'ninth', 'tenth'][rank] || ''}${rank > 1 ? ' ' : ''}largest country in the world` : smallest ? ', one of the smallest countries in the world' : '';
  s.push(`Its capital is ${c.capitalEn}, and it covers ${areaText(c, 'EN')}${size}.`);
  if (most) s.push(`Most people there speak ${joinList(c.spokenEn, 'EN')}.`);
  else s.push(`The language${c.spokenEn.length > 1 ? 's' : ''} most spoken there ${c.spokenEn.length > 1 ? 'are' : 'is'} ${joinList(c.spokenEn, 'EN')}.`);
  return s.join(' ');
}

const MONTHS_EN = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];

// Where each constellation comes from and the story told of it (data/constellation-stories.json).
const STORIES = src.data('constellation-stories.json');
const ORIGIN = new Map(Object.entries(STORIES.origin).flatMap(([o, ids]) => ids.map((id) => [id, o])));
function storyOf(k, lang) {
  const id = k.id.replace(/\d$/, '');
  const key = lang === 'CN' ? 'zh' : 'en';
  const origin = ORIGIN.get(id);
  if (!origin) throw new Error(`constellation ${id}: no origin in constellation-stories.json`);
  return [STORIES.originText[origin][key], (STORIES.story[id] || {})[key] || ''].filter(Boolean);
}

// Where the constellation lies, where it comes from and its story, its brightest stars, and whether
// and when it is seen from 35° N.
function constellationDescription(k, lang) {
  const f = sky.facts(k);
  const hemi = k.dec > 20 ? 'north' : k.dec < -20 ? 'south' : 'equator';
  const [s1, s2] = f.stars;
  if (lang === 'CN') {
    const where = { north: '北天', south: '南天', equator: '天赤道附近' }[hemi];
    const out = [`${k.zh}是国际天文学联合会确定的88个星座之一，位于${where}。`, ...storyOf(k, lang)];
    // A story that has named the brightest star already leaves only the second to say.
    const told = (star) => storyOf(k, lang).some((t) => t.includes(star));
    if (s1 && told(s1.zh)) { if (s2 && !told(s2.zh)) out.push(`它第二亮的星是${s2.zh}。`); }
    else if (s1) out.push(`它最亮的星是${s1.zh}${s2 ? `，其次是${s2.zh}` : ''}。`);
    const high = f.altitude >= 80 ? '几乎升到头顶' : `升到${f.facing === 'south' ? '南方' : '北方'}天空最高处，离地平线约${f.altitude}度`;
    out.push({
      never: '在中国的任何地方都看不到它，要到南半球才能看到它。',
      'far south': '在北纬35度的中国中部看不到它，只有在海南等中国最南端，才能在南方地平线附近看到它靠北的星。',
      partly: `在北纬35度的中国中部，每年${f.month}月前后的晚上九点左右，它${f.facing === 'south' ? '升到南方天空最高处' : '升到最高处'}，不过它靠南的一部分始终在地平线以下。`,
      circumpolar: '在北纬35度的中国中部，它整夜都在北方天空，一年四季都不会落到地平线以下。',
      whole: `在北纬35度的中国中部，每年${f.month}月前后的晚上九点左右，它${high}。`,
    }[f.seen]);
    return out.join('');
  }
  const where = { north: 'the northern sky', south: 'the southern sky', equator: 'the sky near the celestial equator' }[hemi];
  const out = [`${k.en} is one of the 88 constellations of the International Astronomical Union, in ${where}.`, ...storyOf(k, lang)];
  const told = (star) => storyOf(k, lang).some((t) => t.includes(star));
  if (s1 && told(s1.en)) { if (s2 && !told(s2.en)) out.push(`Its second brightest star is ${s2.en}.`); }
  else if (s1) out.push(`Its brightest star is ${s1.en}${s2 ? `, followed by ${s2.en}` : ''}.`);
  const month = MONTHS_EN[f.month - 1];
  const high = f.altitude >= 80 ? 'almost overhead' : `about ${f.altitude} degrees above the ${f.facing}ern horizon`;
  out.push({
    never: 'It cannot be seen from anywhere in China: you have to go to the Southern Hemisphere to see it.',
    'far south': 'From central China, at 35 degrees north, it never rises; only from the far south of China, such as Hainan, can its northern stars be seen low in the south.',
    partly: `From central China, at 35 degrees north, it is highest in the ${f.facing}ern sky at about nine in the evening around ${month}, but its southern part never rises.`,
    circumpolar: 'From central China, at 35 degrees north, it never sets: it can be seen in the northern sky on every clear night of the year.',
    whole: `From central China, at 35 degrees north, it is highest at about nine in the evening around ${month}, ${high}.`,
  }[f.seen]);
  return out.join(' ');
}

// The categories whose items are written in items.json with a place, names and descriptions only.
const EXTRA_CATEGORIES = [
  ['University', 'Famous universities.'], ['Animal', 'Animals and where they live.'], ['Plant', 'Plants and where they grow.'],
  ['Ocean', 'Life and places of the ocean.'], ['Building', 'Famous buildings and structures.'], ['Dinosaur', 'Dinosaurs and where their fossils were found.'],
];

function build(out, opts) {
  const A = (n) => path.join(out, 'assets', n);
  const R = (n) => path.join(out, 'resources', n);
  const narration = []; // {category, lang, name, text}
  const anchors = {};
  const say = (category, lang, name, text, file) => narration.push(file ? { category, lang, name, text, file } : { category, lang, name, text });
  const both = (category, id, zh, en, zhDes, enDes) => {
    say(category, 'CN', id, zh); say(category, 'EN', id, en);
    if (zhDes !== undefined) { say(category, 'CN', id + '_des', zhDes); say(category, 'EN', id + '_des', enDes); }
  };
  const pair = (name, rowsCn, rowsEn, note) => {
    writeCsv(A(`Text_${name}_CN.csv`), rowsCn, [note + ' Columns: id, name, other-language name, description.']);
    writeCsv(A(`Text_${name}_EN.csv`), rowsEn, [note + ' Columns: id, name, other-language name, description.']);
  };

  // Peoples and countries.
  const countries = src.countries(opts.asOf);
  const problems = require('./factrules').check(countries, { asOf: opts.asOf, render: factFields });
  if (problems.length) throw new Error(`country facts break ${problems.length} rules:\n  ${problems.join('\n  ')}`);
  pair('Humanity',
    countries.map((c) => [c.id, c.zh, c.en, countryDescription(c, 'CN', countries)]),
    countries.map((c) => [c.id, c.en, c.zh, countryDescription(c, 'EN', countries)]),
    'Peoples and countries: every UN member and observer state.');
  for (const lang of ['CN', 'EN']) {
    writeCsv(A(`Text_Country_${lang}.csv`), countries.map((c) => [c.id, countryFacts(c, lang)]),
      ['Country facts: id, then name@other-language name@capital@area@languages@currency@calling code.',
        'Spaces inside facts are no-break spaces; #comma# stands for a comma.']);
  }
  for (const c of countries) both('Humanity', c.id, c.zh, c.en, countryDescription(c, 'CN', countries), countryDescription(c, 'EN', countries));
  anchors.Humanity = countries.map((c) => ({ id: c.id, lat: +c.lat.toFixed(3), lon: +c.lon.toFixed(3), flag: `Texture_NationalFlag/${c.id}.jpg`, iso: c.cca2 }));

  // Weather: the capitals, then the capitals of China's provincial-level regions.
  const regions = src.data('regions.json');
  const weather = []; const seen = new Set();
  const loc = (lon, lat) => `${lon.toFixed(2)}#comma#${lat.toFixed(2)}`;
  for (const c of countries) {
    const id = require('./util').idOf(c.capitalEn);
    const key = seen.has(id) ? id + c.cca2 : id; seen.add(key);
    weather.push({ id: key, zh: c.capitalZh, en: c.capitalEn, country: c.cca2, kind: 'capital', lat: c.capitalLat, lon: c.capitalLon });
  }
  for (const r of regions.china) {
    const cc = { taiwan: 'TW', hongkong: 'HK', macao: 'MO' }[r.id] || 'CN';
    const l = src.cityLocation(cc, r.capital_en, r.capital_en.replace(/'/g, '\u2019'), ...(r.lookup || []));
    if (!l) throw new Error('no location for ' + r.capital_en);
    const id = require('./util').idOf(r.capital_en);
    if (seen.has(id)) continue; seen.add(id);
    weather.push({ id, zh: r.capital_zh, en: r.capital_en, country: cc, kind: 'regional capital', lat: l.lat, lon: l.lon });
  }
  writeCsv(A('Text_Weather.csv'), weather.map((w) => [w.id, w.zh, w.en, w.country, w.kind, loc(w.lon, w.lat)]),
    ['Weather cities: id, Chinese name, English name, country code, kind, location "longitude#comma#latitude".']);
  anchors.Weather = weather.map((w) => ({ id: w.id, lat: +w.lat.toFixed(3), lon: +w.lon.toFixed(3) }));

  // Landforms, the universe, world sections.
  const items = src.data('items.json');
  pair('Terrain', items.Terrain.map((t) => [t.id, t.zh, t.en, t.zh_des]), items.Terrain.map((t) => [t.id, t.en, t.zh, t.en_des]), 'Landforms.');
  for (const t of items.Terrain) both('Terrain', t.id, t.zh, t.en, t.zh_des, t.en_des);
  anchors.Terrain = items.Terrain.map((t) => ({ id: t.id, lat: t.lat, lon: t.lon }));

  pair('Universe', items.Universe.map((t) => [t.id, t.zh, t.en, t.zh_des]), items.Universe.map((t) => [t.id, t.en, t.zh, t.en_des]), 'The Sun, planets, Moon and galaxy.');
  for (const t of items.Universe) both('Universe', t.id, t.zh, t.en, t.zh_des, t.en_des);
  // Icons of the universe circle the globe along the equator, Sun first, in order of distance.
  anchors.Universe = items.Universe.map((t, i) => ({ id: t.id, lat: 0, lon: +(-180 + (360 * i) / items.Universe.length).toFixed(1) }));

  const ws = items.WorldSection.map((w) => (w.kind === 'continent' ? { ...CONTINENT[w.id], kind: w.kind } : w));
  pair('WorldSection', ws.map((w) => [w.id, w.zh, w.en, w.zh_des]), ws.map((w) => [w.id, w.en, w.zh, w.en_des]), 'Continents and oceans.');
  for (const w of ws) both('WorldSection', w.id, w.zh, w.en, w.zh_des, w.en_des);
  anchors.WorldSection = ws.map((w) => ({ id: w.id, lat: w.lat, lon: w.lon }));

  // Universities, animals, plants, the ocean, buildings and dinosaurs: each icon stands where the item
  // is, lives, grows or was found; an item with an "iconLat"/"iconLon" stands beside its crowded place.
  for (const [cat, note] of EXTRA_CATEGORIES) {
    pair(cat, items[cat].map((t) => [t.id, t.zh, t.en, t.zh_des]), items[cat].map((t) => [t.id, t.en, t.zh, t.en_des]), note);
    for (const t of items[cat]) both(cat, t.id, t.zh, t.en, t.zh_des, t.en_des);
    anchors[cat] = items[cat].map((t) => (t.iconLat === undefined ? { id: t.id, lat: t.lat, lon: t.lon }
      : { id: t.id, lat: t.iconLat, lon: t.iconLon, place: [t.lat, t.lon] }));
  }

  // Constellations.
  const cons = src.constellations();
  pair('Constellation', cons.map((k) => [k.id, k.zh, k.en, constellationDescription(k, 'CN')]),
    cons.map((k) => [k.id, k.en, k.zh, constellationDescription(k, 'EN')]), 'The 88 constellations; names from Stellarium (zh_CN).');
  for (const k of cons) both('Constellation', k.id, k.zh, k.en, constellationDescription(k, 'CN'), constellationDescription(k, 'EN'));
  anchors.Constellation = cons.map((k) => ({ id: k.id, ra: +(((k.ra + 360) % 360) / 15).toFixed(3), dec: +k.dec.toFixed(2), sky: true }));

  // Solar terms of the build year.
  const terms = solar.terms(opts.year);
  for (const lang of ['CN', 'EN']) {
    const cn = lang === 'CN';
    writeCsv(A(`Text_SolarTerm_${lang}.csv`), terms.map((t) => [t.id, cn ? t.zh : t.en, t.pinyin, cn ? t.en : t.zh,
      cn ? t.zh_des : t.en_des, cn ? t.zh_cus : t.en_cus, cn ? t.dateZh : t.dateEn]),
    [`The 24 solar terms of ${opts.year} (China Standard Time). Columns: id, title, pinyin, other-language name, description, customs, date.`]);
  }
  for (const t of terms) {
    say('SolarTerm', 'CN', t.id + '_name', t.zh); say('SolarTerm', 'EN', t.id + '_name', t.en);
    say('SolarTerm', 'CN', t.id + '_des', t.zh_des); say('SolarTerm', 'EN', t.id + '_des', t.en_des);
    say('SolarTerm', 'CN', t.id + '_cus', t.zh_cus); say('SolarTerm', 'EN', t.id + '_cus', t.en_cus);
  }
  // Each term stands at the latitude of the sun's direct rays on its day, one twenty-fourth of the way
  // round the globe from the last (as the sun moves 15 degrees along the ecliptic), so the year draws
  // the ecliptic's wave once round the whole globe, the summer solstice over China.
  anchors.SolarTerm = terms.map((t) => ({ id: t.id, sunLongitude: t.lon, date: t.iso, lat: +(23.44 * Math.sin((t.lon * Math.PI) / 180)).toFixed(2),
    lon: ((t.lon + 15 + 180) % 360) - 180 }));

  // Panoramas.
  writeCsv(A('Text_VR.csv'), items.VR.map((v) => [v.id, v.zh, v.en, v.zh_des, v.en_des]),
    ['Panoramas: id, Chinese name, English name, Chinese description, English description.']);
  for (const v of items.VR) both('VR', v.id, v.zh, v.en, v.zh_des, v.en_des);
  anchors.VR = items.VR.map((v) => ({ id: v.id, lat: v.lat, lon: v.lon }));

  // Map puzzle regions: one table for both languages; the description holds both.
  const puzzle = regions.world.concat(regions.china);
  writeCsv(A('Text_SpellMapGraphicData.csv'), puzzle.map((r) => [r.id, r.zh, r.en, `${r.zh_des}\n${r.en_des}`]),
    ['Map puzzle regions: id, Chinese name, English name, description (Chinese line, then English line).']);
  for (const r of puzzle) both('SpellMap', r.id, r.zh, r.en, r.zh_des, r.en_des);

  // The translation table.
  const lang = src.data('language.json');
  writeCsv(A('Text_Language.csv'), lang.rows.map((r) => [r[0], r[1], r[2]]), ['Translations: id, Chinese, English.']);

  // The quiz.
  const qa = quiz.build({ countries, terms, constellations: cons, continents: CONTINENT });
  for (const [short, L] of [['cn', 'CN'], ['en', 'EN']]) {
    const xml = ['<?xml version="1.0" encoding="utf-8"?>', '<questionsandanswers>'];
    qa.forEach((q, i) => {
      const t = q[short];
      xml.push(`  <question id="${i}">`, `    <questioncontent>${xmlEscape(t.q)}</questioncontent>`);
      ['answeracontent', 'answerbcontent', 'answerccontent'].forEach((tag, k) => { if (t.a[k] !== undefined) xml.push(`    <${tag}>${xmlEscape(t.a[k])}</${tag}>`); });
      if (q.picture) xml.push(`    <questionpicture>${xmlEscape(q.picture)}</questionpicture>`);
      xml.push(`    <therightanswer>${q.right}</therightanswer>`, '  </question>');
      say('QuestionsAnswers', L, String(i + 1), t.q);
    });
    xml.push('</questionsandanswers>', '');
    writeFileIfChanged(R(`questionsandanswers_${short}.xml`), xml.join('\n'));
  }

  // The science lessons and the geography textbook.
  const course = courses.build(out, say);

  for (const [cat, list] of Object.entries(anchors)) {
    writeFileIfChanged(R(`Anchors/${cat}.json`), JSON.stringify({ category: cat,
      frame: list[0] && list[0].sky ? 'sky: right ascension in hours, declination in degrees' : 'globe: latitude and longitude in degrees (north and east positive)',
      items: list }, null, 1) + '\n');
  }
  return { narration, counts: { countries: countries.length, weather: weather.length, terrain: items.Terrain.length, universe: items.Universe.length,
    worldSections: ws.length, constellations: cons.length, solarTerms: terms.length, vr: items.VR.length, regions: puzzle.length, questions: qa.length,
    languageIds: lang.rows.length, ...Object.fromEntries(EXTRA_CATEGORIES.map(([c]) => [c.toLowerCase(), items[c].length])) }, course, countries, terms, constellations: cons, items, regions, worldSections: ws, weather };
}

module.exports = { build, countryFacts, factFields, countryDescription, constellationDescription, enName, EXTRA_CATEGORIES };
