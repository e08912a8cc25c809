'use strict';
// The flat diagrams shown over some lesson page models: "<page id>.png" (480 x 360, transparent, the
// diagram with short captions) and "<page id>_BG.png" (the rounded, half-transparent card behind it)
// in Texture_PrimarySchoolScience/UILessonTexture/. Drawn as SVG like the element pictures.
const path = require('path');
const { pool, mkdirp } = require('./util');
const { svgToPng } = require('./raster');
const { T, arrow, sunAt } = require('./coursepics');

const W = 480; const H = 360;
const svg = (body) => `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">${body}</svg>`;
const label = (x, y, text, size = 20, colour = '#14325c') => T(x, y, size, text, `fill="${colour}" text-anchor="middle" font-weight="bold"`);
const title = (text) => label(W / 2, 38, text, 26);
const earth = (x, y, r, tilt = 0) => `<g transform="rotate(${tilt} ${x} ${y})"><circle cx="${x}" cy="${y}" r="${r}" fill="#2f7fd0"/><path d="M${x - r * 0.5} ${y - r * 0.6} q${r * 0.5} ${r * 0.3} ${r * 0.3} ${r * 0.9} l${-r * 0.6} ${r * 0.2} z" fill="#5fae57"/><line x1="${x}" y1="${y - r * 1.6}" x2="${x}" y2="${y + r * 1.6}" stroke="#333" stroke-width="2"/></g>`;

// A phase of the Moon at (x, y): f = 0 new, 0.25 first quarter (right half lit), 0.5 full, 0.75 last quarter.
function moon(x, y, R, f) {
  const lit = '#f4f1e6'; const dark = '#2a2d3a';
  let s = `<circle cx="${x}" cy="${y}" r="${R}" fill="${Math.abs(f - 0.5) < 1e-9 ? lit : dark}" stroke="#8890a8" stroke-width="1.5"/>`;
  if (f > 0 && Math.abs(f - 0.5) > 1e-9) {
    const k = Math.cos(2 * Math.PI * f); const rx = Math.abs(k) * R; const sweep = f < 0.5 ? 1 : 0;
    s += `<path d="M${x} ${y - R} A${R} ${R} 0 0 ${sweep} ${x} ${y + R} A${rx} ${R} 0 0 ${k > 0 ? 1 - sweep : sweep} ${x} ${y - R} Z" fill="${lit}"/>`;
  }
  return s;
}

const DRAW = {
  // The Earth's orbit seen from above the north: four places, the axis leaning the same way all year.
  Seasons_0() {
    const cx = 240; const cy = 200; const rx = 170; const ry = 92;
    let s = title('地球公转和四季') + `<ellipse cx="${cx}" cy="${cy}" rx="${rx}" ry="${ry}" fill="none" stroke="#2a6fdb" stroke-width="3" stroke-dasharray="10 6"/>` + sunAt(cx, cy, 30);
    const places = [['夏至', cx - rx, cy, 50], ['秋分', cx, cy + ry, 48], ['冬至', cx + rx, cy, 50], ['春分', cx, cy - ry, -32]];
    for (const [t, x, y, dy] of places) s += earth(x, y, 16, 23.5) + label(x, y + dy, t, 20);
    // Counter-clockwise seen from above the north pole: spring, summer, autumn, winter.
    s += arrow(cx + 60, cy + 88, cx + 120, cy + 66, '#2a6fdb', 3) + arrow(cx - 60, cy - 88, cx - 120, cy - 66, '#2a6fdb', 3);
    return s;
  },
  // The phases through one month, left to right.
  MoonPhases_1() {
    const fs = [0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875]; const names = { 0: '新月', 0.25: '上弦月', 0.5: '满月', 0.75: '下弦月' };
    let s = title('月相的变化') + `<rect x="14" y="90" width="${W - 28}" height="180" rx="18" fill="#0b1026"/>`;
    fs.forEach((f, i) => { const x = 44 + i * 56; s += moon(x, 165, 22, f); if (names[f] !== undefined) s += label(x, 230, names[f], 18, '#ffe9a8'); });
    s += arrow(60, 300, 420, 300, '#14325c', 4) + label(W / 2, 336, '大约一个月变化一轮', 20);
    return s;
  },
  // The water cycle: sea, vapour, cloud, rain and the river back to the sea.
  WaterCycle_0() {
    let s = title('水的循环');
    s += `<path d="M0 300 q40 -10 80 0 t80 0 t80 0 V${H} H0 Z" fill="#2f7fd0"/><path d="M240 300 L330 150 L420 300 L${W} 300 V${H} H240 Z" fill="#8fc46a"/>`;
    s += `<path d="M330 150 q-10 80 -50 110 q-30 20 -60 40" fill="none" stroke="#2f7fd0" stroke-width="8"/>`;
    s += sunAt(56, 82, 26);
    const cloud = (x, y) => `<g transform="translate(${x} ${y})"><circle cx="0" cy="0" r="24" fill="#fff" stroke="#b8c2cc"/><circle cx="28" cy="-10" r="30" fill="#fff" stroke="#b8c2cc"/><circle cx="58" cy="0" r="22" fill="#fff" stroke="#b8c2cc"/><rect x="0" y="-4" width="58" height="26" fill="#fff"/></g>`;
    s += cloud(250, 92);
    for (const x of [268, 290, 312]) s += `<line x1="${x}" y1="128" x2="${x - 6}" y2="150" stroke="#2f7fd0" stroke-width="3"/>`;
    s += arrow(110, 285, 110, 170, '#8fb8d8', 4) + arrow(150, 285, 150, 180, '#8fb8d8', 4) + arrow(170, 120, 236, 100, '#14325c', 3) + arrow(236, 296, 190, 318, '#2f7fd0', 4);
    s += label(130, 160, '蒸发') + label(200, 92, '凝结') + label(372, 140, '降水') + label(300, 340, '径流');
    return s;
  },
  // The rock cycle: the three kinds and how each becomes another.
  Rocks_2() {
    const boxAt = (x, y, t, c) => `<rect x="${x - 62}" y="${y - 24}" width="124" height="48" rx="12" fill="${c}"/>` + label(x, y + 8, t, 22, '#fff');
    let s = title('岩石的变化');
    s += boxAt(240, 96, '岩浆岩', '#b5482a') + boxAt(96, 290, '沉积岩', '#c4955a') + boxAt(384, 290, '变质岩', '#56606c');
    s += `<circle cx="240" cy="218" r="34" fill="#ff6a1f"/>` + label(240, 226, '岩浆', 18, '#fff');
    s += arrow(196, 118, 120, 262, '#14325c', 3) + label(122, 180, '风化沉积', 17);
    s += arrow(158, 292, 318, 292, '#14325c', 3) + label(240, 318, '高温高压', 17);
    s += arrow(356, 264, 268, 240, '#14325c', 3) + label(368, 228, '熔化', 17);
    s += arrow(240, 182, 240, 124, '#14325c', 3) + label(292, 160, '冷却', 17);
    return s;
  },
};

const backing = () => svg(`<rect x="2" y="2" width="${W - 4}" height="${H - 4}" rx="28" fill="#ffffff" fill-opacity="0.78" stroke="#14325c" stroke-opacity="0.35" stroke-width="3"/>`);

async function lessonOverlays(out, pageIds, jobs) {
  mkdirp(out);
  const missing = pageIds.filter((id) => !DRAW[id]);
  if (missing.length) throw new Error(`lesson overlays: no drawing for ${missing.join(', ')}`);
  await pool('lesson overlays', pageIds, jobs, async (id) => {
    await svgToPng(svg(DRAW[id]()), path.join(out, id + '.png'));
    await svgToPng(backing(), path.join(out, id + '_BG.png'));
  });
  return pageIds.length;
}

module.exports = { lessonOverlays, DRAW };
