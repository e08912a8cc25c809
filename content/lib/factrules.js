'use strict';
// Rules every country row must pass before it enters the pack. Each catches one class of error
// a reader of the sources found: a list that names one thing twice, a language or currency code
// shown instead of its name, an area shown as zero, a currency withdrawn or a language no longer
// spoken, and a capital whose Chinese name is another city's.
const fs = require('fs');

const ISO639 = '/usr/share/iso-codes/json/iso_639-3.json';
let iso639;
const languageRecord = (code) => {
  if (!iso639) {
    iso639 = new Map();
    for (const l of JSON.parse(fs.readFileSync(ISO639, 'utf8'))['639-3']) { iso639.set(l.alpha_3, l); if (l.alpha_2) iso639.set(l.alpha_2, l); }
  }
  return iso639.get(code);
};

let cityNames;
// Chinese city name to the English names CLDR gives it (from its time-zone cities).
function citiesByChineseName() {
  if (!cityNames) {
    const tz = (loc) => require(`cldr-dates-full/main/${loc}/timeZoneNames.json`).main[loc].dates.timeZoneNames.zone;
    cityNames = new Map();
    (function walk(e, z) {
      for (const k of Object.keys(z || {})) {
        if (z[k] && z[k].exemplarCity !== undefined) {
          const en = (e && e[k] && e[k].exemplarCity) || k.replace(/_/g, ' ');
          if (!cityNames.has(z[k].exemplarCity)) cityNames.set(z[k].exemplarCity, new Set());
          cityNames.get(z[k].exemplarCity).add(en);
        } else if (z[k] && typeof z[k] === 'object') walk(e && e[k], z[k]);
      }
    })(tz('en'), tz('zh'));
  }
  return cityNames;
}

// The currency's entry for the territory in CLDR's currency data in effect on `asOf`, or why not.
function currencyState(cca2, code, asOf) {
  const list = require('cldr-core/supplemental/currencyData.json').supplemental.currencyData.region[cca2] || [];
  const spans = list.map((e) => Object.entries(e)[0]).filter(([c]) => c === code).map(([, v]) => v);
  if (!spans.length) return `${code} is not a currency of ${cca2}`;
  if (spans.some((v) => v._tender !== 'false' && !(v._from && v._from > asOf) && !(v._to && v._to <= asOf))) return null;
  const to = spans.map((v) => v._to).filter(Boolean).sort().pop();
  return to ? `${code} was withdrawn on ${to}` : `${code} is not in use on ${asOf}`;
}

const dupes = (xs) => xs.filter((x, i) => xs.indexOf(x) !== i);
const splitList = (s, lang) => String(s).split(lang === 'CN' ? /[、和]/ : /, | and /).map((x) => x.trim()).filter(Boolean);

// Checks the countries; `render(c, lang)` gives the seven facts fields the pack writes
// (name, other name, capital, area, languages, currency, calling code). Returns problem lines.
function check(countries, { asOf, render }) {
  const problems = [];
  const bad = (c, rule, what) => problems.push(`${rule}: ${c.cca2} ${c.en}: ${what}`);
  for (const c of countries) {
    for (const lang of ['CN', 'EN']) {
      const f = render(c, lang);
      for (const [i, name] of [[4, 'languages'], [5, 'currency']]) {
        const d = dupes(splitList(f[i], lang));
        if (d.length) bad(c, 'duplicate', `${lang} ${name} names ${d[0]} twice: ${f[i]}`);
      }
      // Field 1 is the other language's name; every other field is in the table's own language.
      for (const i of [0, 2, 4, 5]) {
        const raw = lang === 'CN' ? /[A-Za-z]/.test(f[i]) : splitList(f[i], lang).some((x) => /^[a-z]{2,3}(_[A-Za-z]+)?$/.test(x));
        if (raw) bad(c, 'raw code', `${lang} field ${i}: ${f[i]}`);
      }
      if (!/[1-9]/.test(String(f[3]).replace(/[^\d]/g, '').replace(/^0+/, '') || '0')) bad(c, 'zero area', `${lang}: ${f[3]}`);
    }
    if (!(c.area > 0)) bad(c, 'zero area', `area ${c.area}`);
    for (const code of String(c.currencyCode || '').split(' ').filter(Boolean)) {
      const why = currencyState(c.cca2, code, asOf);
      if (why) bad(c, 'historic currency', why);
    }
    if (!c.currencyCode) bad(c, 'historic currency', 'no currency in use');
    for (const code of [...(c.languageCodes || []), ...(c.spokenCodes || [])]) {
      const r = languageRecord(code);
      if (r && (r.type === 'H' || r.type === 'E')) bad(c, 'historic language', `${code} (${r.name}) is ${r.type === 'H' ? 'historical' : 'extinct'}`);
    }
    const cityEn = citiesByChineseName().get(c.capitalZh);
    const plain = (n) => n.replace(/[’‘]/g, "'");
    if (cityEn && ![...cityEn].some((n) => plain(n) === plain(c.capitalEn))) bad(c, 'capital', `${c.capitalZh} is ${[...cityEn].join('/')}, not ${c.capitalEn}`);
  }
  return problems;
}

module.exports = { check, currencyState };
