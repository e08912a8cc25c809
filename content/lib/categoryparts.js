'use strict';
// Shapes and settings shared by the category pictures (content/lib/categorypics.js): small SVG helpers,
// the backgrounds of each category and each item's setting, and the table of drawings by category and id.

// Plain shapes; `x` is any extra attribute text.
const E = (cx, cy, rx, ry, fill, x = '') => `<ellipse cx="${cx}" cy="${cy}" rx="${rx}" ry="${ry}" fill="${fill}" ${x}/>`;
const C = (cx, cy, r, fill, x = '') => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${x}/>`;
const R = (x0, y0, w, h, fill, x = '') => `<rect x="${x0}" y="${y0}" width="${w}" height="${h}" fill="${fill}" ${x}/>`;
const P = (d, fill, x = '') => `<path d="${d}" fill="${fill}" ${x}/>`;
const L = (d, stroke, width, x = '') => `<path d="${d}" fill="none" stroke="${stroke}" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round" ${x}/>`;
const G = (transform, body) => `<g transform="${transform}">${body}</g>`;
const OUT = 'stroke="#2b2b2b" stroke-width="3"';
// A friendly eye: white, a dark pupil and a highlight.
const eye = (cx, cy, r = 9) => C(cx, cy, r, '#fff', 'stroke="#222" stroke-width="2"') + C(cx + r * 0.2, cy, r * 0.6, '#222') + C(cx + r * 0.4, cy - r * 0.3, r * 0.22, '#fff');
const dot = (cx, cy, r = 6) => C(cx, cy, r, '#1d1d1d') + C(cx + r * 0.35, cy - r * 0.35, r * 0.3, '#fff');
// Repeats f(i) for i = 0 .. n-1.
const rep = (n, f) => Array.from({ length: n }, (_, i) => f(i)).join('');
function rng(seed) { let a = seed >>> 0; return () => { a = (a + 0x6d2b79f5) >>> 0; let t = a; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; }; }
const seedOf = (s) => [...s].reduce((h, c) => (h * 31 + c.charCodeAt(0)) >>> 0, 7);

const DEFS = `<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7ec8f2"/><stop offset="1" stop-color="#dff3ff"/></linearGradient>
<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f6a95b"/><stop offset="1" stop-color="#ffe2b0"/></linearGradient>
<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2f9fd8"/><stop offset="1" stop-color="#0b4f86"/></linearGradient>
<linearGradient id="deep" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0d2f57"/><stop offset="1" stop-color="#02081a"/></linearGradient>
<linearGradient id="polar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9fd4f5"/><stop offset="1" stop-color="#eaf7ff"/></linearGradient>
<radialGradient id="glow"><stop offset="0" stop-color="#fffbd0"/><stop offset="0.4" stop-color="#fff26a" stop-opacity="0.8"/><stop offset="1" stop-color="#fff26a" stop-opacity="0"/></radialGradient>
<radialGradient id="sun"><stop offset="0" stop-color="#fff7c2"/><stop offset="1" stop-color="#ffd54a"/></radialGradient>
</defs>`;

const GROUND = 480;
const sky = (fill = 'url(#sky)') => R(0, 0, 1024, 640, fill);
const sun = (cx = 900, cy = 90) => C(cx, cy, 46, 'url(#sun)');
const clouds = (seed) => { const r = rng(seed); return rep(3, (i) => { const x = 120 + i * 300 + r() * 80; const y = 70 + r() * 60; return E(x, y, 60, 22, '#fff', 'opacity="0.9"') + E(x + 40, y - 14, 38, 20, '#fff', 'opacity="0.9"'); }); };
const ground = (fill, y = GROUND) => P(`M0 ${y} Q256 ${y - 18} 512 ${y} T1024 ${y} V640 H0Z`, fill);
const hills = (fill, y = 420) => P(`M0 ${y} Q150 ${y - 90} 300 ${y - 20} T620 ${y - 40} T1024 ${y - 10} V640 H0Z`, fill);
const tufts = (seed, fill = '#4f8f3a') => { const r = rng(seed); return rep(14, () => { const x = r() * 1024; const y = GROUND + 10 + r() * 30; return L(`M${x} ${y} l-6 -16 M${x} ${y} l0 -20 M${x} ${y} l6 -16`, fill, 3); }); };
const water = (y, fill = '#3a8fd0') => R(0, y, 1024, 640 - y, fill) + rep(6, (i) => L(`M${60 + i * 170} ${y + 30 + (i % 2) * 20} q20 -10 40 0 t40 0`, '#fff', 3, 'opacity="0.5"'));
const bubbles = (seed) => { const r = rng(seed); return rep(12, () => C(r() * 1024, r() * 480, 3 + r() * 8, 'none', 'stroke="#dff4ff" stroke-width="2" opacity="0.7"')); };
const rays = () => rep(5, (i) => P(`M${120 + i * 200} 0 l60 0 l${-80 + i * 10} 520 l-40 0z`, '#fff', 'opacity="0.07"'));
const seabed = (fill = '#d9c48a') => P('M0 500 Q200 470 420 495 T1024 485 V640 H0Z', fill);
const weed = (x, h, fill = '#3f9a57') => L(`M${x} 505 q-18 ${-h / 3} 0 ${-h / 1.6} t0 ${-h / 2.6}`, fill, 9);
const palm = (x, y, s = 1) => G(`translate(${x} ${y}) scale(${s})`, L('M0 0 q10 -70 -5 -140', '#8a5a2b', 12) + rep(5, (i) => P(`M-5 -140 q${-70 + i * 35} ${-40 + Math.abs(i - 2) * 12} ${-110 + i * 55} ${10 + Math.abs(i - 2) * 25} q${40 - i * 20} -40 ${115 - i * 57} ${-10 - Math.abs(i - 2) * 25}z`, '#3c9a4a')));
const acacia = (x, y) => L(`M${x} ${y} l0 -90 M${x} ${y - 60} l-30 -40 M${x} ${y - 70} l34 -36`, '#6b4a2b', 8) + E(x, y - 110, 95, 26, '#5d8f3a');
const pine = (x, y, s = 1) => G(`translate(${x} ${y}) scale(${s})`, R(-6, -20, 12, 20, '#6b4a2b') + P('M-40 -20 L0 -120 L40 -20Z', '#2f7a46') + P('M-32 -60 L0 -150 L32 -60Z', '#358a50'));
const fern = (x, y, s = 1) => G(`translate(${x} ${y}) scale(${s})`, rep(5, (i) => L(`M0 0 q${-60 + i * 30} -60 ${-90 + i * 45} -110`, '#2f7a3a', 7)));
const mountains = (fill = '#8aa3b8', snow = '#fff') => P('M0 400 L160 200 L300 360 L470 150 L650 380 L800 230 L1024 390 V640 H0Z', fill) + P('M470 150 L430 200 L470 190 L505 205Z', snow) + P('M160 200 L130 240 L165 232 L190 240Z', snow) + P('M800 230 L770 265 L800 258 L830 268Z', snow);
const dunes = (a = '#f3cf86', b = '#e7b964') => P('M0 420 Q220 360 460 420 T1024 400 V640 H0Z', a) + P('M0 470 Q300 420 620 470 T1024 460 V640 H0Z', b);
const ice = () => water(430, '#4aa3d8') + P('M0 440 L120 400 L420 405 L520 440 Z', '#f4fbff', OUT) + P('M560 450 L640 415 L960 420 L1024 450 V470 H560Z', '#eef8ff', OUT);
const lawn = () => ground('#7cbf5a') + tufts(3, '#5a9e3c');
const person = (x, y, s = 1, shirt = '#e4572e') => G(`translate(${x} ${y}) scale(${s})`, C(0, -46, 8, '#f2c7a5') + R(-7, -38, 14, 22, shirt, 'rx="4"') + L('M-4 -16 l-2 16 M4 -16 l2 16', '#334', 4));

// Each category's backdrop, by the setting the item lives in.
const HABITAT = {
  GiantPanda: 'forest', PolarBear: 'ice', Kangaroo: 'outback', AfricanElephant: 'savanna', EmperorPenguin: 'ice', BengalTiger: 'jungle',
  Giraffe: 'savanna', Koala: 'forest', BaldEagle: 'mountain', Toucan: 'jungle', BactrianCamel: 'desert', SnowLeopard: 'mountain',
  Baobab: 'savanna', GiantSequoia: 'forest', Rafflesia: 'jungle', Bamboo: 'hills', Lotus: 'pond', Saguaro: 'desert', TeaPlant: 'hills',
  VenusFlytrap: 'wetland', Tulip: 'field', GiantWaterLily: 'pond',
};
function land(kind, seed) {
  switch (kind) {
    case 'forest': return sky() + clouds(seed) + hills('#7fb66a') + rep(7, (i) => pine(60 + i * 150, 470, 0.9 + (i % 3) * 0.15)) + ground('#6aa84f') + tufts(seed);
    case 'jungle': return sky('#bfe6c8') + rep(9, (i) => E(60 + i * 120, 300 + (i % 2) * 40, 110, 140, i % 2 ? '#2f7d43' : '#3d9452')) + ground('#4f8f3a') + tufts(seed, '#2e6b2a');
    case 'ice': return sky('url(#polar)') + clouds(seed) + ice();
    case 'outback': return sky('url(#dusk)') + sun(880, 120) + ground('#d9824a', 450) + rep(6, (i) => E(80 + i * 180, 470 + (i % 2) * 20, 40, 14, '#8a9a4a'));
    case 'savanna': return sky() + sun() + ground('#e3c069', 450) + acacia(860, 455) + acacia(140, 460) + tufts(seed, '#a88a3a');
    case 'desert': return sky() + sun() + dunes();
    case 'mountain': return sky() + clouds(seed) + mountains() + ground('#9fb59a', 500);
    case 'hills': return sky() + clouds(seed) + hills('#8cc46b', 430) + hills('#6aa84f', 500);
    case 'pond': return sky() + clouds(seed) + ground('#6aa84f', 330) + water(360, '#4e9fd4');
    case 'wetland': return sky() + clouds(seed) + ground('#7aa35a') + rep(10, (i) => L(`M${50 + i * 100} 500 l-8 -60 M${60 + i * 100} 500 l6 -70`, '#5d7f3a', 4));
    case 'field': return sky() + clouds(seed) + hills('#8cc46b', 380) + ground('#6aa84f', 420);
    default: return sky() + ground('#6aa84f');
  }
}
const OCEAN_SETTING = { BottlenoseDolphin: 'surface', Narwhal: 'arctic', GiantSquid: 'deep', Anglerfish: 'deep', MarianaTrench: 'section' };
function sea(kind, seed) {
  switch (kind) {
    case 'deep': return R(0, 0, 1024, 640, 'url(#deep)') + rep(40, (i) => { const r = rng(seed + i); return C(r() * 1024, r() * 520, 1 + r() * 2, '#9fd8ff', 'opacity="0.5"'); });
    case 'surface': return sky() + sun() + clouds(seed) + water(380, '#2f8fd0');
    case 'arctic': return R(0, 0, 1024, 640, 'url(#sea)') + P('M0 0 H1024 V70 L900 100 L760 60 L600 95 L420 55 L260 90 L120 60 L0 85Z', '#eef8ff', OUT) + bubbles(seed);
    case 'section': return R(0, 0, 1024, 640, '#dff3ff');
    default: return R(0, 0, 1024, 640, 'url(#sea)') + rays() + seabed() + weed(60, 150) + weed(980, 120) + bubbles(seed);
  }
}
const BUILDING_SETTING = { PyramidsOfGiza: 'desert', BurjKhalifa: 'desert', SydneyOperaHouse: 'harbour', StatueOfLiberty: 'harbour', WenchangLaunchSite: 'coast', MachuPicchu: 'peaks', GreatWall: 'peaks', PotalaPalace: 'peaks' };
function built(kind, seed) {
  switch (kind) {
    case 'desert': return sky() + sun() + dunes();
    case 'harbour': return sky() + clouds(seed) + water(430, '#3a8fd0');
    case 'coast': return sky() + clouds(seed) + water(470, '#3a8fd0') + ground('#e9d8a6', 470) + palm(120, 500, 0.9) + palm(930, 505, 0.8);
    case 'peaks': return sky() + clouds(seed) + P('M0 430 L180 250 L330 380 L520 200 L700 360 L860 240 L1024 380 V640 H0Z', '#7ea36a');
    default: return sky() + clouds(seed) + ground('#9fcf7a');
  }
}
const prehistoric = (seed) => sky('url(#dusk)') + P('M120 440 L240 270 L280 270 L400 440Z', '#9a7a68') + E(260, 262, 26, 10, '#ff7a30')
  + rep(3, (i) => E(240 + i * 25, 222 - i * 42, 28 + i * 12, 16 + i * 6, '#9a8f8f', 'opacity="0.6"'))
  + ground('#b98d4f') + fern(60, 500, 1.2) + fern(980, 500, 1.1) + fern(300, 495, 0.7) + tufts(seed, '#6d7a2e');

const seeded = (f) => (item) => f(seedOf(item.id), item);
const SCENES = {
  Animal: { label: '动物 Animals', scene: seeded((s, i) => land(HABITAT[i.id], s)) },
  Plant: { label: '植物 Plants', scene: seeded((s, i) => land(HABITAT[i.id], s)) },
  Ocean: { label: '海洋 Oceans', scene: seeded((s, i) => sea(OCEAN_SETTING[i.id], s)) },
  Building: { label: '建筑 Buildings', scene: seeded((s, i) => built(BUILDING_SETTING[i.id], s)) },
  Dinosaur: { label: '恐龙 Dinosaurs', scene: seeded((s) => prehistoric(s)) },
  University: { label: '大学 Universities', scene: seeded((s) => sky() + clouds(s) + lawn()) },
};

const shapes = { E, C, R, P, L, G, OUT, eye, dot, rep, rng, GROUND, person, palm, water };
module.exports = { DEFS, SCENES, shapes };
// The drawings need the shapes above, so they are attached after the exports are in place.
module.exports.DRAWINGS = { ...require('./categoryliving'), ...require('./categorybuilt') };
