#!/usr/bin/env node
'use strict';
// The rules the country facts must pass: each bad row below carries one error of a class found in
// earlier packs and must break exactly its rule; the real countries must break none. Exit 77
// without the npm packages.
const path = require('path');
process.chdir(path.join(__dirname, '..'));
try { require.resolve('cldr-core/supplemental/currencyData.json'); } catch (e) { console.log('npm packages not installed; skipping (run make content)'); process.exit(77); }
const src = require('../lib/sources');
const { factFields } = require('../lib/tables');
const { check } = require('../lib/factrules');

const AS_OF = '2026-06-01';
const countries = src.countries(AS_OF);
const of = (cca2) => countries.find((c) => c.cca2 === cca2);
const row = (cca2, change) => ({ ...of(cca2), ...change });
let failed = 0;
const fail = (m) => { failed++; console.log('FAIL ' + m); };

// [what is wrong, the row, the rule it must break]
const bad = [
  ['script variants named twice', row('AZ', { languagesZh: ['阿塞拜疆语', '阿塞拜疆语'], languagesEn: ['Azerbaijani', 'Azerbaijani'] }), 'duplicate'],
  ['a currency named twice', row('PA', { currencyZh: '美元、美元' }), 'duplicate'],
  ['a raw language code in Chinese', row('KM', { languagesZh: ['阿拉伯语', 'zdj'] }), 'raw code'],
  ['a raw language code in English', row('FJ', { languagesEn: ['English', 'hif'] }), 'raw code'],
  ['an area rounded to nothing', row('VA', { area: 0.4, areaZh: '0平方千米', areaEn: '0 km²' }), 'zero area'],
  ['a missing area', row('MC', { area: 0 }), 'zero area'],
  ['the Botswanan pula for Zimbabwe', row('ZW', { currencyCode: 'BWP' }), 'historic currency'],
  ['the convertible peso withdrawn in 2021', row('CU', { currencyCode: 'CUC' }), 'historic currency'],
  ['the lev after Bulgaria took the euro', row('BG', { currencyCode: 'BGN' }), 'historic currency'],
  ['no currency at all', row('FM', { currencyCode: '' }), 'historic currency'],
  ['an extinct language', row('EG', { languageCodes: ['ar', 'cop'] }), 'historic language'],
  ['the largest city for the capital', row('TZ', { capitalZh: '达累斯萨拉姆' }), 'capital'],
];
for (const [what, c, rule] of bad) {
  const problems = check([c], { asOf: AS_OF, render: factFields });
  const rules = [...new Set(problems.map((p) => p.split(':')[0]))];
  if (rules.length !== 1 || rules[0] !== rule) fail(`${what} (${c.cca2}): wanted "${rule}", got ${JSON.stringify(problems)}`);
}
console.log(`bad rows: ${bad.length} checked`);

const problems = check(countries, { asOf: AS_OF, render: factFields });
if (problems.length) fail(`the countries break ${problems.length} rules: ${problems.slice(0, 5).join('; ')}`);

// Facts that were wrong before, from the sources as they now read them.
const cases = [
  // [country, field, want]
  ['BG', (c) => c.currencyCode, 'EUR'], ['ZW', (c) => c.currencyCode, 'ZWG USD'], ['PS', (c) => c.currencyCode, 'ILS JOD'], ['CU', (c) => c.currencyCode, 'CUP'],
  ['FM', (c) => c.currencyCode, 'USD'], ['TZ', (c) => c.capitalZh, '多多马'], ['KP', (c) => c.languagesZh.join(), '朝鲜语'], ['KR', (c) => c.languagesZh.join(), '韩语'],
  ['AZ', (c) => c.languagesEn.join(), 'Azerbaijani'], ['ME', (c) => c.languagesEn.join(), 'Montenegrin'], ['RU', (c) => c.continents.join(), 'europe,asia'],
  ['VA', (c) => factFields(c, 'EN')[3], '0.44 km²'], ['BA', (c) => c.en, 'Bosnia and Herzegovina'], ['VC', (c) => c.en, 'Saint Vincent and the Grenadines'],
  ['ZA', (c) => c.spokenEn.slice(0, 2).join(), 'Zulu,Xhosa'], ['CH', (c) => factFields(c, 'EN')[4], 'German, French, Italian, Romansh'],
];
for (const [cca2, get, want] of cases) { const got = get(of(cca2)); if (got !== want) fail(`${cca2}: ${JSON.stringify(got)}, wanted ${JSON.stringify(want)}`); }
// The day decides the currency: Bulgaria's lev before 2026.
if (src.countries('2025-06-01').find((c) => c.cca2 === 'BG').currencyCode !== 'BGN') fail('Bulgaria before 2026 should have the lev');

const { countryDescription } = require('../lib/tables');
const us = countryDescription(of('US'), 'EN', src.countries(AS_OF));
if (!us.startsWith('The United States is')) fail('English article: ' + us);
const ph = countryDescription(of('PH'), 'EN', src.countries(AS_OF));
if (!ph.startsWith('The Philippines is')) fail('English article: ' + ph);

console.log(failed ? `${failed} failed` : 'all passed');
process.exit(failed ? 1 : 0);
