'use strict';
// What a child can learn about a constellation from the star catalogue: its brightest stars, how
// high it climbs and in which season it is best seen from latitude 35° N (the middle of China),
// or whether it never rises there. Everything is computed from right ascension and declination.
const fs = require('fs');
const path = require('path');

const LATITUDE = 35; // middle of China
const SOUTHMOST = 18; // Sanya, Hainan: the south end of China's land
// A star lower than this over the horizon is lost in the haze: Mensa's northernmost star climbs less
// than 1° over Sanya, so Mensa counts as never seen from China.
const LOWEST_SEEN = 3;

// Children's names of the brightest stars; the catalogue's Chinese names are the traditional
// asterism stars (天狼 for Sirius), which a child knows with 星 (天狼星) or by its folk name.
const STAR_ZH = {
  Sirius: '天狼星', Canopus: '老人星', Arcturus: '大角星', Vega: '织女星', Capella: '五车二', Rigel: '参宿七', Procyon: '南河三',
  Betelgeuse: '参宿四', Achernar: '水委一', Hadar: '马腹一', Altair: '牛郎星', Acrux: '十字架二', Aldebaran: '毕宿五', Antares: '心宿二',
  Spica: '角宿一', Pollux: '北河三', Fomalhaut: '北落师门', Deneb: '天津四', Mimosa: '十字架三', Regulus: '轩辕十四', Adhara: '弧矢七',
  Castor: '北河二', Polaris: '北极星', Rigil: '南门二', 'Rigil Kentaurus': '南门二', Bellatrix: '参宿五', Alnilam: '参宿二',
};
const GREEK = { α: 'Alpha', β: 'Beta', γ: 'Gamma', δ: 'Delta', ε: 'Epsilon', ζ: 'Zeta', η: 'Eta', θ: 'Theta', ι: 'Iota', κ: 'Kappa', λ: 'Lambda',
  μ: 'Mu', ν: 'Nu', ξ: 'Xi', ο: 'Omicron', π: 'Pi', ρ: 'Rho', σ: 'Sigma', τ: 'Tau', υ: 'Upsilon', φ: 'Phi', χ: 'Chi', ψ: 'Psi', ω: 'Omega' };
const GREEK_ZH = { α: '阿尔法', β: '贝塔', γ: '伽马', δ: '德尔塔', ε: '艾普西隆' };

let catalogue;
function starsOf(id) {
  if (!catalogue) {
    const dir = path.join(path.dirname(require.resolve('d3-celestial/package.json')), 'data');
    const names = JSON.parse(fs.readFileSync(path.join(dir, 'starnames.json'), 'utf8'));
    catalogue = new Map();
    for (const f of JSON.parse(fs.readFileSync(path.join(dir, 'stars.6.json'), 'utf8')).features) {
      const n = names[f.id];
      if (!n || !n.c) continue;
      if (!catalogue.has(n.c)) catalogue.set(n.c, []);
      catalogue.get(n.c).push({ mag: f.properties.mag, ra: f.geometry.coordinates[0], dec: f.geometry.coordinates[1], name: n.name, bayer: n.bayer || (/^[α-ω]$/.test(n.desig) ? n.desig : '') });
    }
    for (const l of catalogue.values()) l.sort((a, b) => a.mag - b.mag);
  }
  return catalogue.get(id.replace(/\d$/, '')) || [];
}

// A Greek Bayer letter, with the number of a star of a group (γ1 Leonis): "Gamma-1"; null for the
// Latin letters, which no child's atlas uses.
function bayerEn(b) {
  const m = /^([α-ω])(\d?)$/.exec(b || '');
  return m ? GREEK[m[1]] + (m[2] ? `-${m[2]}` : '') : null;
}

function starNames(s, k) {
  const greek = bayerEn(s.bayer);
  const zh = STAR_ZH[s.name] || (greek ? `${k.zh}${s.bayer}星` : '');
  // Only the well-known stars go by their proper names; the others by their Bayer letters, in
  // both languages alike (a child meets "Alpha Indi" in atlases, seldom "The Persian").
  const en = (STAR_ZH[s.name] && s.name) || (greek ? `${greek} ${k.genitive}` : '');
  return zh && en ? { zh, en, mag: s.mag } : null;
}

// Day of the year (0-364) on which right ascension `raDeg` crosses the meridian at 9 p.m. local time.
function culminationDay(raDeg) {
  const hours = ((raDeg / 15) - 21 + 12 + 48) % 24; // the sun's right ascension on that day, in hours
  return Math.round((80 + (hours / 24) * 365.25) % 365.25) % 365;
}
const monthOfDay = (d) => new Date(Date.UTC(2001, 0, 1 + d)).getUTCMonth() + 1;

function facts(k) {
  const points = k.lines.flat();
  const decs = points.length ? points.map((p) => p[1]) : [k.dec];
  const north = Math.max(...decs); const south = Math.min(...decs);
  const stars = starsOf(k.id).map((s) => starNames(s, k)).filter(Boolean).slice(0, 2);
  let seen;
  if (north < SOUTHMOST - 90 + LOWEST_SEEN) seen = 'never';
  else if (north < LATITUDE - 90) seen = 'far south';
  else if (south > 90 - LATITUDE) seen = 'circumpolar';
  else if (south < LATITUDE - 90) seen = 'partly';
  else seen = 'whole';
  const altitude = Math.round(90 - Math.abs(LATITUDE - k.dec));
  return { stars, seen, altitude, month: monthOfDay(culminationDay(k.ra)), north, south, dec: k.dec, facing: k.dec > LATITUDE ? 'north' : 'south' };
}

module.exports = { facts, culminationDay, LATITUDE, SOUTHMOST, GREEK_ZH };
