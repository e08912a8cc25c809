'use strict';
// The 24 solar terms of a year: the moment the Sun's apparent ecliptic longitude reaches each
// term's value (astronomy-engine), the calendar date in China Standard Time, cross-checked
// against lunar-javascript's table; pinyin from pinyin-pro.
const Astronomy = require('astronomy-engine');
const { Solar } = require('lunar-javascript');
const { pinyin, customPinyin } = require('pinyin-pro');
const { data } = require('./sources');

const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];
const LUNAR_KEYS = { DONG_ZHI: '冬至', XIAO_HAN: '小寒', DA_HAN: '大寒', LI_CHUN: '立春', YU_SHUI: '雨水', JING_ZHE: '惊蛰' };
const CST = 8 * 3600 * 1000;

function ymd(date) {
  const d = new Date(date.getTime() + CST);
  return { y: d.getUTCFullYear(), m: d.getUTCMonth() + 1, d: d.getUTCDate(), hm: d.toISOString().slice(11, 16) };
}

// zh name -> "YYYY-MM-DD" from lunar-javascript, for the dates that fall in `year`.
function lunarTable(year) {
  const out = {};
  for (const [m, d] of [[2, 1], [7, 1], [12, 31]]) {
    const table = Solar.fromYmd(year, m, d).getLunar().getJieQiTable();
    for (const k of Object.keys(table)) {
      const s = table[k];
      if (s.getYear() !== year) continue;
      out[LUNAR_KEYS[k] || k] = `${year}-${String(s.getMonth()).padStart(2, '0')}-${String(s.getDay()).padStart(2, '0')}`;
    }
  }
  return out;
}

customPinyin(Object.fromEntries(Object.entries(data('pinyin-custom.json').words)));

function pinyinOf(zh) {
  const p = pinyin(zh, { toneType: 'symbol', type: 'array' }).join('');
  return p[0].toUpperCase() + p.slice(1);
}

function terms(year) {
  const lunar = lunarTable(year);
  const start = Astronomy.MakeTime(new Date(Date.UTC(year, 0, 1) - CST));
  return data('solarterms.json').terms.map((t) => {
    const when = Astronomy.SearchSunLongitude(t.lon, start, 370);
    if (!when) throw new Error('no date for ' + t.zh);
    const { y, m, d, hm } = ymd(when.date);
    if (y !== year) throw new Error(`${t.zh} falls in ${y}, not ${year}`);
    const iso = `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
    if (lunar[t.zh] !== iso) throw new Error(`${t.zh}: astronomy-engine gives ${iso}, lunar-javascript ${lunar[t.zh]}`);
    return { ...t, iso, time: hm, month: m, day: d, pinyin: pinyinOf(t.zh),
      dateZh: `${y}年${m}月${d}日`, dateEn: `${MONTHS[m - 1]} ${d}, ${y}` };
  });
}

module.exports = { terms, lunarTable, pinyinOf };
