'use strict';
// Pictures of the course modules, drawn as SVG: lesson element pictures
// (Texture_PrimarySchoolScience/<element id>.jpg), geography page pictures (SGTexture/<id>.png, maps
// from the boundary source; SGTexture/<id>.gif for the animated one) and the book sprites
// CatalogueLogo_<catalogue>.png.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pool, run, mkdirp, xmlEscape } = require('./util');
const { svgToPng, svgToJpg, FONT } = require('./raster');

const T = (x, y, size, text, extra = '') => `<text x="${x}" y="${y}" font-family="${FONT}" font-size="${size}" ${extra}>${xmlEscape(text)}</text>`;
const svg = (W, H, body, bg = '#fff') => `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}"><rect width="${W}" height="${H}" fill="${bg}"/>${body}</svg>`;
const arrow = (x1, y1, x2, y2, c = '#333', w = 4) => {
  const a = Math.atan2(y2 - y1, x2 - x1); const h = 6 + w * 3;
  const p = (d) => `${(x2 - h * Math.cos(a + d)).toFixed(1)},${(y2 - h * Math.sin(a + d)).toFixed(1)}`;
  return `<line x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}" stroke="${c}" stroke-width="${w}"/><polygon points="${x2},${y2} ${p(0.45)} ${p(-0.45)}" fill="${c}"/>`;
};
function rng(seed) { let a = seed >>> 0; return () => { a = (a + 0x6d2b79f5) >>> 0; let t = a; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; }; }
const hash = (s) => [...s].reduce((h, c) => (h * 31 + c.charCodeAt(0)) >>> 0, 7);

// [SECTION] Lesson element drawings: 800 x 600, the drawing above a caption band.

const W = 800; const H = 600; const CX = 400; const CY = 260;
function earthDisc(r, opts = {}) {
  const tilt = opts.tilt === undefined ? 0 : opts.tilt;
  let s = `<defs><clipPath id="e"><circle cx="${CX}" cy="${CY}" r="${r}"/></clipPath></defs><circle cx="${CX}" cy="${CY}" r="${r}" fill="#2f7fd0"/>`;
  s += `<g clip-path="url(#e)" transform="rotate(${tilt} ${CX} ${CY})"><path d="M${CX - 120} ${CY - 150} q60 40 40 110 q-50 60 10 140 l-120 0 z M${CX + 40} ${CY - 200} q90 60 60 150 q40 80 -30 120 q60 -100 -30 -270 z" fill="#5fae57"/>`;
  for (const lat of [-60, -30, 0, 30, 60]) { const y = CY - r * Math.sin((lat * Math.PI) / 180); const hw = r * Math.cos((lat * Math.PI) / 180); s += `<line x1="${CX - hw}" y1="${y}" x2="${CX + hw}" y2="${y}" stroke="#fff" stroke-opacity="0.4" stroke-width="${lat === 0 ? 3 : 1.5}"/>`; }
  s += '</g>';
  return s;
}
function sunAt(x, y, r = 50) { return `<circle cx="${x}" cy="${y}" r="${r * 1.3}" fill="#ffd24d" fill-opacity="0.35"/><circle cx="${x}" cy="${y}" r="${r}" fill="#ffc21a"/>`; }

const ELEMENT = {
  body(colour, look) {
    const R = 160; let s = `<defs><radialGradient id="sh" cx="35%" cy="35%" r="75%"><stop offset="0" stop-color="#fff" stop-opacity="0.35"/><stop offset="0.6" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.5"/></radialGradient><clipPath id="c"><circle cx="${CX}" cy="${CY}" r="${R}"/></clipPath></defs>`;
    const r = rng(hash(colour + look));
    if (look === 'glow' || look === 'prominence') s += `<circle cx="${CX}" cy="${CY}" r="${R * 1.25}" fill="#ffb000" fill-opacity="0.35"/>`;
    if (look === 'prominence') s += `<path d="M${CX + R * 0.55} ${CY - R * 0.8} c60 -110 150 -60 120 40" fill="none" stroke="#ff6a00" stroke-width="22" stroke-linecap="round"/>`;
    if (look === 'ring' || look === 'tilt') s += `<ellipse cx="${CX}" cy="${CY}" rx="${R * 1.8}" ry="${R * 0.4}" fill="none" stroke="#d9cba0" stroke-width="22" transform="rotate(${look === 'tilt' ? 82 : -12} ${CX} ${CY})" stroke-opacity="${look === 'tilt' ? 0.5 : 0.9}"/>`;
    if (look === 'earth') return s + earthDisc(R) + `<circle cx="${CX}" cy="${CY}" r="${R}" fill="url(#sh)"/>`;
    s += `<circle cx="${CX}" cy="${CY}" r="${R}" fill="${colour}"/><g clip-path="url(#c)">`;
    if (look === 'bands') for (let k = 0; k < 9; k++) s += `<rect x="${CX - R}" y="${CY - R + k * (2 * R / 9)}" width="${2 * R}" height="${R / 10}" fill="#5a3a20" fill-opacity="${0.1 + (k % 3) * 0.07}"/>`;
    if (look === 'bands' && colour === '#d8a86a') s += `<ellipse cx="${CX + 50}" cy="${CY + 50}" rx="40" ry="22" fill="#b5482a"/>`;
    if (look === 'craters' || look === 'maria') for (let k = 0; k < 16; k++) s += `<circle cx="${CX + (r() - 0.5) * R * 1.6}" cy="${CY + (r() - 0.5) * R * 1.6}" r="${look === 'maria' ? 20 + r() * 45 : 6 + r() * 22}" fill="#000" fill-opacity="${look === 'maria' ? 0.22 : 0.15}"/>`;
    if (look === 'spots') for (let k = 0; k < 6; k++) s += `<circle cx="${CX - 80 + k * 30}" cy="${CY + 20 + (k % 2) * 18}" r="${5 + (k % 3) * 4}" fill="#5a2a00"/>`;
    if (look === 'haze') s += `<rect x="${CX - R}" y="${CY - R}" width="${2 * R}" height="${2 * R}" fill="#fff3c4" fill-opacity="0.35"/>`;
    s += `</g><circle cx="${CX}" cy="${CY}" r="${R}" fill="url(#sh)"/>`;
    if (look === 'tilt') s += `<line x1="${CX - 200}" y1="${CY - 20}" x2="${CX + 200}" y2="${CY + 20}" stroke="#333" stroke-width="3" stroke-dasharray="10 6"/>`;
    return s;
  },
  belt() {
    const r = rng(5); let s = sunAt(CX, CY, 34);
    for (const [rad, c] of [[70, '#a8a29a'], [100, '#e8c27a'], [135, '#2f7fd0'], [170, '#c1440e']]) s += `<ellipse cx="${CX}" cy="${CY}" rx="${rad * 1.6}" ry="${rad * 0.9}" fill="none" stroke="#99a" stroke-width="1.5"/><circle cx="${CX + rad * 1.6}" cy="${CY}" r="9" fill="${c}"/>`;
    for (let k = 0; k < 420; k++) { const a = r() * 2 * Math.PI; const rad = 195 + r() * 26; s += `<circle cx="${(CX + Math.cos(a) * rad * 1.6).toFixed(1)}" cy="${(CY + Math.sin(a) * rad * 0.9).toFixed(1)}" r="${(1 + r() * 2).toFixed(1)}" fill="#8a7c6a"/>`; }
    return s;
  },
  comet() { return `${sunAt(120, CY, 60)}<path d="M430 ${CY} L760 ${CY - 110} L770 ${CY + 90} Z" fill="#cfe6ff" fill-opacity="0.7"/><circle cx="430" cy="${CY}" r="24" fill="#eef6ff" stroke="#9bd" stroke-width="4"/>${arrow(300, CY + 150, 600, CY + 150, '#c33')}${T(450, CY + 190, 24, '尾巴背向太阳', 'text-anchor="middle" fill="#c33"')}`; },
  earth(kind) {
    let s = '';
    const R = 170;
    const sunLeft = ['day', 'night', 'terminator', 'sunrise', 'summer', 'equinox', 'tropicN', 'tropicS', 'equator'].includes(kind);
    const tilt = ['summer', 'tropicN'].includes(kind) ? -23.5 : kind === 'tropicS' ? 23.5 : 0;
    if (sunLeft) s += sunAt(40, CY, 70) + [-90, -30, 30, 90].map((d) => arrow(130, CY + d, 200, CY + d, '#f2a900', 3)).join('');
    s += earthDisc(R, { tilt });
    if (sunLeft) s += `<path d="M${CX} ${CY - R} A${R} ${R} 0 0 1 ${CX} ${CY + R} Z" fill="#081530" fill-opacity="${kind === 'day' ? 0.45 : 0.6}" transform="rotate(${kind === 'summer' ? -23.5 : 0} ${CX} ${CY})"/>`;
    if (kind === 'night') s += `<path d="M${CX} ${CY - R} A${R} ${R} 0 0 1 ${CX} ${CY + R} Z" fill="none" stroke="#ffd24d" stroke-width="6"/>`;
    if (kind === 'day') s += `<path d="M${CX} ${CY - R} A${R} ${R} 0 0 0 ${CX} ${CY + R} Z" fill="none" stroke="#ffd24d" stroke-width="6"/>`;
    if (kind === 'terminator' || kind === 'sunrise') s += `<line x1="${CX}" y1="${CY - R - 10}" x2="${CX}" y2="${CY + R + 10}" stroke="#ff5a36" stroke-width="6"/>`;
    if (kind === 'axis' || kind === 'spin' || kind === 'north') s += `<line x1="${CX + 75}" y1="${CY - 230}" x2="${CX - 75}" y2="${CY + 230}" stroke="#333" stroke-width="5"/>`;
    if (kind === 'north') s += `<circle cx="${CX + 58}" cy="${CY - 160}" r="12" fill="#e4572e"/>${T(CX + 80, CY - 200, 30, 'N', 'fill="#e4572e"')}<path d="M${CX - 60} ${CY - 200} a70 24 0 1 0 140 0" fill="none" stroke="#e4572e" stroke-width="4"/>`;
    if (kind === 'spin') s += arrow(CX - 150, CY + 215, CX + 150, CY + 215, '#e4572e', 5) + T(CX - 250, CY + 225, 28, '西') + T(CX + 180, CY + 225, 28, '东');
    if (kind === 'sunrise') s += `<circle cx="${CX}" cy="${CY - 60}" r="10" fill="#ff0"/>`;
    if (kind === 'zones') for (let k = -5; k <= 5; k++) s += `<line x1="${CX + k * 32}" y1="${CY - R}" x2="${CX + k * 32}" y2="${CY + R}" stroke="#fff" stroke-width="2" transform="scale(1 1)" clip-path="url(#e)"/>`;
    const line = (lat, c) => { const y = CY - R * Math.sin((lat * Math.PI) / 180); const hw = R * Math.cos((lat * Math.PI) / 180); return `<line x1="${CX - hw}" y1="${y}" x2="${CX + hw}" y2="${y}" stroke="${c}" stroke-width="6" transform="rotate(${tilt} ${CX} ${CY})"/>`; };
    if (kind === 'tropicN') s += line(23.5, '#ff5a36'); if (kind === 'tropicS') s += line(-23.5, '#ff5a36');
    if (kind === 'equator' || kind === 'equinox') s += line(0, '#ff5a36');
    return s;
  },
  orbit(kind) {
    let s = sunAt(CX, CY, 50) + `<ellipse cx="${CX}" cy="${CY}" rx="320" ry="170" fill="none" stroke="#2a6fdb" stroke-width="${kind === 'path' ? 5 : 2}" stroke-dasharray="${kind === 'path' ? '' : '8 6'}"/>`;
    for (const [x, y] of [[CX + 320, CY], [CX, CY + 170], [CX - 320, CY], [CX, CY - 170]]) {
      s += `<circle cx="${x}" cy="${y}" r="26" fill="#2f7fd0"/>`;
      if (kind === 'tilt') s += `<line x1="${x + 15}" y1="${y - 36}" x2="${x - 15}" y2="${y + 36}" stroke="#333" stroke-width="3"/>`;
    }
    return s + arrow(CX + 230, CY + 125, CX + 120, CY + 160, '#2a6fdb');
  },
  shadow() { return `<rect x="0" y="${CY + 120}" width="${W}" height="100" fill="#cdb58a"/><rect x="380" y="${CY - 40}" width="16" height="160" fill="#444"/><polygon points="380,${CY + 120} 396,${CY + 120} 760,${CY + 140} 740,${CY + 150}" fill="#000" fill-opacity="0.35"/>${sunAt(80, CY + 30, 40)}<line x1="110" y1="${CY + 30}" x2="390" y2="${CY - 40}" stroke="#f2a900" stroke-width="3" stroke-dasharray="8 6"/>`; },
  phase(f) {
    f = Number(f); const R = 150; const lit = '#f4f1e6'; const dark = '#2a2d3a';
    // f: 0 new, 0.25 first quarter (right side lit, seen from the northern hemisphere), 0.5 full, 0.75 last quarter
    const k = Math.cos(2 * Math.PI * f); // terminator ellipse half-width factor
    const rightLit = f < 0.5;
    let s = `<rect width="${W}" height="${H}" fill="#0b1026"/><circle cx="${CX}" cy="${CY}" r="${R}" fill="${f === 0.5 ? lit : dark}"/>`;
    if (f !== 0 && f !== 0.5) {
      const sweep = rightLit ? 1 : 0; const rx = Math.abs(k) * R;
      s += `<path d="M${CX} ${CY - R} A${R} ${R} 0 0 ${sweep} ${CX} ${CY + R} A${rx} ${R} 0 0 ${k > 0 ? sweep : 1 - sweep} ${CX} ${CY - R} Z" fill="${lit}"/>`;
    }
    if (f === 0) s += `<circle cx="${CX}" cy="${CY}" r="${R}" fill="none" stroke="#556" stroke-width="2" stroke-dasharray="6 6"/>`;
    return s;
  },
  water(kind) {
    const sky = `<rect width="${W}" height="${H}" fill="#dff0fb"/>`;
    const sea = `<path d="M0 ${CY + 90} q50 -16 100 0 t100 0 t100 0 t100 0 t100 0 t100 0 t100 0 t100 0 V${H} H0 Z" fill="#2f7fd0"/>`;
    const cloud = (x, y, s = 1, c = '#fff') => `<g transform="translate(${x} ${y}) scale(${s})"><circle cx="0" cy="0" r="50" fill="${c}"/><circle cx="55" cy="-20" r="60" fill="${c}"/><circle cx="115" cy="0" r="48" fill="${c}"/><rect x="0" y="0" width="115" height="48" fill="${c}"/></g>`;
    const r = rng(hash(kind)); let s = sky;
    if (kind === 'sea') s += sea + sunAt(640, 110, 50);
    if (kind === 'vapour') { s += sea + sunAt(660, 100, 45); for (let i = 0; i < 5; i++) s += `<path d="M${160 + i * 100} ${CY + 70} q-20 -40 0 -80 q20 -40 0 -80" fill="none" stroke="#8fb8d8" stroke-width="5" stroke-dasharray="10 8"/>`; }
    if (kind === 'leaf') { s += `<path d="M400 520 V300" stroke="#3c7d2e" stroke-width="10"/><path d="M400 330 q-160 -40 -200 -160 q150 10 200 160 z M400 300 q150 -60 190 -180 q-150 20 -190 180 z" fill="#5fae57"/>`; for (let i = 0; i < 4; i++) s += arrow(230 + i * 100, 170, 230 + i * 100, 70, '#8fb8d8', 3); }
    if (kind === 'cloud') s += cloud(180, 200, 1.3, '#fff') + cloud(470, 150, 1, '#f4f7fb') + sea;
    if (kind === 'dew') { s += `<rect width="${W}" height="${H}" fill="#27405e"/><path d="M150 560 q80 -260 250 -330 q-60 180 -250 330 z" fill="#4f9a45"/>`; for (let i = 0; i < 7; i++) s += `<circle cx="${230 + i * 26}" cy="${440 - i * 30}" r="${8 + r() * 6}" fill="#cfefff" stroke="#fff" stroke-width="2"/>`; }
    if (kind === 'rain' || kind === 'snow') { s += cloud(220, 120, 1.4, '#b8c2cc') + cloud(460, 100, 1.2, '#aab4bf'); for (let i = 0; i < 40; i++) { const x = 140 + r() * 520; const y = 230 + r() * 300; s += kind === 'rain' ? `<line x1="${x}" y1="${y}" x2="${x - 8}" y2="${y + 26}" stroke="#2f7fd0" stroke-width="4"/>` : `<text x="${x}" y="${y}" font-size="28" fill="#7fb0e0">*</text>`; } }
    if (kind === 'river') s += `<rect y="${CY}" width="${W}" height="${H - CY}" fill="#8fc46a"/><path d="M60 ${CY} q200 80 180 160 t260 120 t260 60" fill="none" stroke="#2f7fd0" stroke-width="40"/><polygon points="0,${CY} 160,120 300,${CY}" fill="#8a7c6a"/>`;
    if (kind === 'ground') { s += `<rect y="200" width="${W}" height="80" fill="#7a5a3a"/><rect y="280" width="${W}" height="120" fill="#a88a5a"/><rect y="400" width="${W}" height="80" fill="#5fa0d8"/><rect y="480" width="${W}" height="120" fill="#6b6b6b"/>`; for (let i = 0; i < 5; i++) s += arrow(140 + i * 130, 180, 140 + i * 130, 390, '#2f7fd0', 3); }
    return s;
  },
  rock(colour, tex) {
    const r = rng(hash(colour + tex)); let s = `<path d="M180 420 L220 180 L420 120 L620 190 L640 400 L430 470 Z" fill="${colour}" stroke="#333" stroke-width="4"/>`;
    const clip = '<clipPath id="rk"><path d="M180 420 L220 180 L420 120 L620 190 L640 400 L430 470 Z"/></clipPath>';
    let t = '';
    if (tex === 'grain') for (let i = 0; i < 160; i++) t += `<rect x="${180 + r() * 460}" y="${120 + r() * 350}" width="${6 + r() * 12}" height="${5 + r() * 9}" fill="${['#fff', '#222', '#e6a98f', '#bbb'][i % 4]}"/>`;
    if (tex === 'holes') for (let i = 0; i < 40; i++) t += `<circle cx="${180 + r() * 460}" cy="${120 + r() * 350}" r="${2 + r() * 6}" fill="#222"/>`;
    if (tex === 'layers' || tex === 'fossil') for (let i = 0; i < 8; i++) t += `<rect x="150" y="${130 + i * 44}" width="520" height="20" fill="#000" fill-opacity="${0.05 + (i % 3) * 0.05}"/>`;
    if (tex === 'fossil') t += `<path d="M410 300 m-70 0 a70 70 0 1 1 140 0 a56 56 0 1 1 -112 0 a42 42 0 1 1 84 0 a28 28 0 1 1 -56 0" fill="none" stroke="#6a5530" stroke-width="6"/>`;
    if (tex === 'veins') for (let i = 0; i < 6; i++) t += `<path d="M${170 + i * 90} 120 q${40 - r() * 80} 150 ${r() * 60 - 30} 350" fill="none" stroke="#9a9aa8" stroke-width="${2 + r() * 3}"/>`;
    if (tex === 'plates') for (let i = 0; i < 9; i++) t += `<line x1="150" y1="${140 + i * 40}" x2="680" y2="${110 + i * 40}" stroke="#2e343c" stroke-width="3"/>`;
    return `<defs>${clip}</defs>${s}<g clip-path="url(#rk)">${t}</g>`;
  },
  plant(part) {
    const green = '#4f9a45'; let s = '';
    const soil = `<rect y="330" width="${W}" height="${H - 330}" fill="#a07850"/>`;
    if (part === 'root' || part === 'roothair') { s += soil + `<path d="M400 100 V330" stroke="${green}" stroke-width="14"/><path d="M400 330 V540 M400 380 l-120 70 M400 420 l110 60 M400 470 l-80 60" stroke="#e8dcc0" stroke-width="${part === 'root' ? 12 : 6}" fill="none"/>`; if (part === 'roothair') for (let i = 0; i < 24; i++) s += `<line x1="${400 + (i % 2 ? 4 : -4)}" y1="${480 + i * 3}" x2="${400 + (i % 2 ? 30 : -30)}" y2="${470 + i * 3}" stroke="#f5efe0" stroke-width="2"/>`; }
    if (part === 'vessel' || part === 'sieve') { s += `<rect x="300" y="60" width="200" height="440" rx="20" fill="#9ccf7c" stroke="#3c7d2e" stroke-width="4"/><rect x="350" y="60" width="30" height="440" fill="#cfe9ff"/><rect x="420" y="60" width="30" height="440" fill="#f3d38a"/>`; s += part === 'vessel' ? arrow(365, 460, 365, 110, '#2f7fd0', 6) : arrow(435, 110, 435, 460, '#c77d0a', 6); }
    if (part === 'blade' || part === 'vein' || part === 'stoma') { s += `<path d="M150 ${CY} Q400 20 650 ${CY} Q400 500 150 ${CY} Z" fill="#5fae57" stroke="#3c7d2e" stroke-width="4"/><line x1="150" y1="${CY}" x2="650" y2="${CY}" stroke="#2f6a25" stroke-width="${part === 'vein' ? 8 : 4}"/>`; for (let i = 1; i < 6; i++) s += `<path d="M${150 + i * 80} ${CY} l60 -${70 - Math.abs(i - 3) * 10} M${150 + i * 80} ${CY} l60 ${70 - Math.abs(i - 3) * 10}" stroke="#2f6a25" stroke-width="${part === 'vein' ? 5 : 2}"/>`; if (part === 'stoma') s += `<circle cx="560" cy="150" r="90" fill="#eaf6e0" stroke="#333" stroke-width="3"/><ellipse cx="540" cy="150" rx="20" ry="50" fill="#5fae57"/><ellipse cx="580" cy="150" rx="20" ry="50" fill="#5fae57"/><ellipse cx="560" cy="150" rx="6" ry="36" fill="#fff"/>`; if (part === 'blade') s += sunAt(90, 80, 40); }
    if (part === 'stamen' || part === 'pistil') { for (let i = 0; i < 5; i++) s += `<ellipse cx="400" cy="170" rx="70" ry="150" fill="#f49ac1" transform="rotate(${i * 72} 400 ${CY})"/>`; s += `<path d="M400 ${CY} l-60 -120 M400 ${CY} l60 -120" stroke="${part === 'stamen' ? '#c77d0a' : '#d9c06a'}" stroke-width="${part === 'stamen' ? 8 : 4}"/><ellipse cx="340" cy="140" rx="16" ry="10" fill="#f2b134"/><ellipse cx="460" cy="140" rx="16" ry="10" fill="#f2b134"/><path d="M400 ${CY + 40} q-40 0 -30 -60 l20 -80 h20 l20 80 q10 60 -30 60 z" fill="${part === 'pistil' ? '#7cc36b' : '#b7d9a8'}" stroke="#3c7d2e" stroke-width="${part === 'pistil' ? 5 : 2}"/>`; }
    if (part === 'fruit' || part === 'seed') { s += `<circle cx="400" cy="${CY}" r="170" fill="${part === 'fruit' ? '#e4572e' : '#f4dfb0'}"/><circle cx="400" cy="${CY}" r="${part === 'fruit' ? 120 : 150}" fill="#f8f0d8"/>`; for (let i = 0; i < 5; i++) { const a = (i * 2 * Math.PI) / 5; s += `<ellipse cx="${400 + Math.cos(a) * 60}" cy="${CY + Math.sin(a) * 60}" rx="${part === 'seed' ? 22 : 14}" ry="${part === 'seed' ? 34 : 22}" fill="#5a3b1a" transform="rotate(${(a * 180) / Math.PI + 90} ${400 + Math.cos(a) * 60} ${CY + Math.sin(a) * 60})"/>`; } }
    return s;
  },
  layers(which) {
    const k = Number(which); const radii = [230, 215, 120, 60]; const colours = ['#8a6a4a', '#e07b39', '#f2b134', '#fff2a8'];
    let s = `<defs><clipPath id="q"><rect x="${CX - 240}" y="${CY - 240}" width="240" height="240"/></clipPath></defs><circle cx="${CX}" cy="${CY}" r="230" fill="#2f7fd0"/>`;
    s += `<g clip-path="url(#q)">${radii.map((r, i) => `<circle cx="${CX}" cy="${CY}" r="${r}" fill="${colours[i]}" stroke="${i === Math.min(k, 2) + (k === 2 ? 0 : 0) ? '#c00' : 'none'}" stroke-width="6"/>`).join('')}</g>`;
    const label = ['地壳', '地幔', '地核'][k]; const at = [[CX - 170, CY - 170], [CX - 120, CY - 110], [CX - 40, CY - 40]][k];
    return s + `<circle cx="${at[0]}" cy="${at[1]}" r="10" fill="#c00"/>${arrow(at[0] + 240, at[1] - 30, at[0] + 14, at[1] - 4, '#c00')}${T(at[0] + 250, at[1] - 30, 36, label, 'fill="#c00"')}`;
  },
  volcano() { return `<polygon points="120,520 340,200 460,200 680,520" fill="#7a5a3a"/><path d="M340 200 q60 -40 120 0 l-20 40 q-40 60 -30 280 h-20 q10 -220 -50 -320 z" fill="#e4572e"/><circle cx="400" cy="120" r="50" fill="#888" fill-opacity="0.7"/><circle cx="460" cy="80" r="60" fill="#999" fill-opacity="0.6"/>`; },
  quake() { return `<rect y="300" width="${W}" height="300" fill="#a88a5a"/><path d="M380 300 l-30 80 l40 40 l-40 90 l30 90" fill="none" stroke="#333" stroke-width="6"/>${[60, 110, 160].map((r) => `<circle cx="380" cy="480" r="${r}" fill="none" stroke="#e4572e" stroke-width="3" stroke-dasharray="10 8"/>`).join('')}<rect x="520" y="180" width="140" height="120" fill="#ddd" stroke="#555" stroke-width="3" transform="rotate(6 590 300)"/>`; },
};

function elementSvg(e) {
  const [kind, ...a] = e.pic.split(':');
  if (!ELEMENT[kind]) throw new Error(`${e.id}: no drawing ${e.pic}`);
  return svg(W, H, `${ELEMENT[kind](...a)}<rect y="${H - 90}" width="${W}" height="90" fill="#14325c" fill-opacity="0.88"/>`
    + T(32, H - 34, 44, e.name, 'fill="#fff" font-weight="bold"') + T(W - 28, H - 34, 28, e.pinyin, 'fill="#cde" text-anchor="end"')
    + T(W - 28, 36, 20, e.lesson, 'fill="#557" text-anchor="end"'), '#f6f8fb');
}

// [SECTION] Geography page pictures: 800 x 500 diagrams, or 600 x 600 maps.

const GW = 800; const GH = 500;
const caption = (t) => `<rect y="${GH - 60}" width="${GW}" height="60" fill="#22316a"/>${T(GW / 2, GH - 20, 30, t, 'fill="#fff" text-anchor="middle"')}`;
function bars(values, max, colour, x0, y0, w, h, labels) {
  return values.map((v, i) => `<rect x="${x0 + (i * w) / values.length + 4}" y="${y0 + h - (v / max) * h}" width="${w / values.length - 8}" height="${(v / max) * h}" fill="${colour}"/>`
    + (labels ? T(x0 + (i + 0.5) * (w / values.length), y0 + h + 26, 18, labels[i], 'text-anchor="middle" fill="#333"') : '')).join('');
}
// Beijing, climate normals 1991-2020 (rounded): monthly mean temperature (°C) and precipitation (mm).
const BEIJING_T = [-3, 0, 7, 15, 21, 25, 27, 26, 21, 13, 5, -1];
const BEIJING_P = [2, 5, 9, 22, 36, 79, 168, 125, 58, 29, 13, 2];
const MONTHS = [...'123456789'].concat(['10', '11', '12']);

const DIAGRAM = {
  grid() { let s = `<circle cx="400" cy="220" r="190" fill="#6fb3de" stroke="#2b5d7d" stroke-width="3"/>`; for (const lat of [-60, -30, 0, 30, 60]) { const y = 220 - 190 * Math.sin((lat * Math.PI) / 180); const hw = 190 * Math.cos((lat * Math.PI) / 180); s += `<ellipse cx="400" cy="${y}" rx="${hw}" ry="${hw * 0.12}" fill="none" stroke="${lat === 0 ? '#e4572e' : '#fff'}" stroke-width="${lat === 0 ? 4 : 2}"/>`; } for (const k of [0.3, 0.7, 1]) s += `<ellipse cx="400" cy="220" rx="${190 * k}" ry="190" fill="none" stroke="${k === 0.3 ? '#f2b134' : '#fff'}" stroke-width="2"/>`; return s + T(610, 225, 22, '赤道 0°', 'fill="#e4572e"') + T(410, 22, 22, '北极', 'fill="#333"') + caption('纬线、经线和赤道'); },
  gridpoint() { return DIAGRAM.grid().replace(caption('纬线、经线和赤道'), '') + `<circle cx="470" cy="130" r="10" fill="#e4572e"/>${T(485, 120, 22, '北京 约40°N, 116°E', 'fill="#c00"')}` + caption('用经纬网确定位置'); },
  globe() { return `<line x1="400" y1="20" x2="400" y2="400" stroke="#555" stroke-width="6" transform="rotate(23.5 400 210)"/><circle cx="400" cy="210" r="160" fill="#6fb3de" stroke="#2b5d7d" stroke-width="3"/><path d="M260 210 a140 140 0 0 0 280 0" fill="none" stroke="#8a6a4a" stroke-width="12" transform="rotate(23.5 400 210)"/><rect x="330" y="400" width="140" height="20" fill="#8a6a4a"/><rect x="390" y="370" width="20" height="40" fill="#8a6a4a"/>${T(560, 110, 22, '地轴与底座平面成66.5°')}${caption('地球仪')}`; },
  revolution() { let s = sunAt(400, 210, 40) + '<ellipse cx="400" cy="210" rx="330" ry="150" fill="none" stroke="#2a6fdb" stroke-width="3"/>'; // The axis leans the same way all year: its north end towards the Sun on the left (June), away on the right (December).
    const lab = [['冬至 12月22日前后', 730, 210], ['秋分 9月23日前后', 400, 360], ['夏至 6月22日前后', 70, 210], ['春分 3月21日前后', 400, 60]]; for (const [t, x, y] of lab) s += `<circle cx="${x}" cy="${y}" r="20" fill="#2f7fd0"/><line x1="${x + 10}" y1="${y - 26}" x2="${x - 10}" y2="${y + 26}" stroke="#333" stroke-width="3"/>${T(Math.min(Math.max(x, 100), 700), y + (y === 60 ? -32 : 50), 20, t, 'text-anchor="middle"')}`; return s + caption('地球绕太阳公转'); },
  zones() { const z = [['北寒带', '#cfe6ff', 66.5, 90], ['北温带', '#bfe3a8', 23.5, 66.5], ['热带', '#f6c26b', -23.5, 23.5], ['南温带', '#bfe3a8', -66.5, -23.5], ['南寒带', '#cfe6ff', -90, -66.5]]; const y = (lat) => 220 - 190 * Math.sin((lat * Math.PI) / 180); let s = '<defs><clipPath id="g"><circle cx="400" cy="220" r="190"/></clipPath></defs><g clip-path="url(#g)">'; for (const [, c, a, b] of z) s += `<rect x="200" y="${y(b)}" width="400" height="${y(a) - y(b)}" fill="${c}"/>`; s += '</g><circle cx="400" cy="220" r="190" fill="none" stroke="#333" stroke-width="2"/>'; for (const [t, , a, b] of z) s += T(610, (y(a) + y(b)) / 2 + 8, 22, t); for (const [t, l] of [['北极圈 66.5°N', 66.5], ['北回归线 23.5°N', 23.5], ['南回归线 23.5°S', -23.5], ['南极圈 66.5°S', -66.5]]) s += T(190, y(l) + 7, 18, t, 'text-anchor="end" fill="#555"'); return s + caption('地球上的五带'); },
  mapkey() { return `<rect x="60" y="40" width="440" height="360" fill="#f3ead2" stroke="#333" stroke-width="2"/><path d="M100 300 q80 -120 200 -60 t160 -100" fill="none" stroke="#2f7fd0" stroke-width="6"/><circle cx="300" cy="200" r="10" fill="#e4572e"/><g transform="translate(640 110)"><polygon points="0,-60 14,0 -14,0" fill="#e4572e"/><polygon points="0,60 14,0 -14,0" fill="#555"/>${T(0, -70, 24, '北', 'text-anchor="middle"')}</g><rect x="560" y="230" width="200" height="110" fill="#fff" stroke="#333"/>${T(580, 262, 18, '● 城市')}${T(580, 292, 18, '— 河流', 'fill="#2f7fd0"')}${T(580, 322, 18, '图例')}<line x1="80" y1="380" x2="240" y2="380" stroke="#000" stroke-width="4"/>${T(250, 386, 18, '0  50 千米')}${caption('比例尺、方向和图例')}`; },
  contour() { let s = ''; for (let i = 0; i < 6; i++) s += `<ellipse cx="${300 + i * 8}" cy="220" rx="${240 - i * 38}" ry="${170 - i * 27}" fill="#${['cde9b5', 'b8dc96', 'e8e09a', 'e3c27a', 'd19d5a', 'b3743a'][i]}" stroke="#6a4a2a" stroke-width="1.5"/>`; s += T(340, 226, 20, '▲ 山峰 1500米', 'text-anchor="middle"'); return s + T(640, 120, 20, '等高距 250米') + T(640, 160, 20, '左侧密：坡陡') + T(640, 200, 20, '右侧疏：坡缓') + caption('等高线地形图'); },
  plates() { return '__world__' + caption('六大板块的交界地带多火山、地震'); },
  world() { return '__world__' + caption('七大洲和四大洋'); },
  drift() { return `<path d="M150 160 q60 -60 140 -20 q20 80 -40 160 q-80 40 -100 -140 z" fill="#bfa67a"/><path d="M330 150 q90 -40 150 40 q-20 120 -100 150 q-60 -60 -50 -190 z" fill="#bfa67a"/><path d="M520 120 q120 -20 160 60 q-20 100 -140 90 z" fill="#bfa67a"/>${arrow(260, 330, 200, 380, '#e4572e')}${arrow(420, 350, 440, 410, '#e4572e')}${arrow(620, 300, 680, 360, '#e4572e')}${T(400, 60, 24, '大陆漂移：原来相连的大陆逐渐分离', 'text-anchor="middle"')}${caption('海陆的变迁')}`; },
  weather() { const icons = [['晴', '<circle cx="0" cy="0" r="34" fill="#ffc21a"/>'], ['多云', '<circle cx="-14" cy="0" r="30" fill="#ffc21a"/><ellipse cx="14" cy="14" rx="40" ry="22" fill="#b8c2cc"/>'], ['阴', '<ellipse cx="0" cy="0" rx="46" ry="26" fill="#8a949f"/>'], ['雨', '<ellipse cx="0" cy="-10" rx="44" ry="24" fill="#8a949f"/><path d="M-20 20 l-6 20 M0 20 l-6 20 M20 20 l-6 20" stroke="#2f7fd0" stroke-width="4"/>'], ['雪', '<ellipse cx="0" cy="-10" rx="44" ry="24" fill="#8a949f"/>' + T(-20, 40, 30, '* *', 'fill="#2f7fd0"')]]; return icons.map(([t, g], i) => `<g transform="translate(${100 + i * 150} 200)">${g}</g>${T(100 + i * 150, 290, 26, t, 'text-anchor="middle"')}`).join('') + caption('常用的天气符号'); },
  climograph() { return `<line x1="100" y1="60" x2="100" y2="380" stroke="#333"/><line x1="100" y1="380" x2="720" y2="380" stroke="#333"/>${bars(BEIJING_P, 200, '#6fb3de', 100, 60, 620, 320, MONTHS)}<polyline points="${BEIJING_T.map((t, i) => `${100 + (i + 0.5) * (620 / 12)},${260 - t * 6}`).join(' ')}" fill="none" stroke="#e4572e" stroke-width="4"/>${T(110, 50, 18, '气温 ℃（折线） 降水量 mm（柱）')}${caption('北京各月平均气温和降水量')}`; },
  rainbars() { return `<line x1="100" y1="380" x2="720" y2="380" stroke="#333"/>${bars([1900, 1200, 300, 600, 900, 250, 100], 2000, '#2f7fd0', 100, 60, 620, 320, ['赤道', '10°', '25°', '40°沿海', '55°', '70°', '极地'])}${caption('降水量随纬度的变化（示意）')}`; },
  climatezones() { const k = [['热带雨林', '#1f7a3a'], ['热带草原', '#9acd32'], ['热带沙漠', '#f0d080'], ['地中海', '#e3a44a'], ['温带海洋性', '#6fb3de'], ['温带大陆性', '#c8b46a'], ['季风气候', '#8fd0a0'], ['寒带', '#e0f0ff']]; return k.map(([t, c], i) => `<rect x="${60 + (i % 4) * 180}" y="${80 + Math.floor(i / 4) * 160}" width="160" height="110" fill="${c}" stroke="#333"/>${T(140 + (i % 4) * 180, 145 + Math.floor(i / 4) * 160, 20, t, 'text-anchor="middle"')}`).join('') + caption('世界主要气候类型'); },
  popchart() { const y = [[1800, 1], [1930, 2], [1960, 3], [1974, 4], [1987, 5], [1999, 6], [2011, 7], [2022, 8]]; return `<line x1="100" y1="380" x2="720" y2="380" stroke="#333"/>${bars(y.map((v) => v[1]), 8, '#e4572e', 100, 60, 620, 320, y.map((v) => String(v[0])))}${T(110, 50, 18, '世界人口（十亿）')}${caption('世界人口达到每个十亿的年份')}`; },
  languages() { const l = ['汉语', '英语', '法语', '俄语', '西班牙语', '阿拉伯语']; return l.map((t, i) => `<rect x="${70 + (i % 3) * 230}" y="${90 + Math.floor(i / 3) * 150}" width="200" height="110" rx="14" fill="#${['e4572e', '2a6fdb', '7cc36b', 'f2b134', '9b59b6', '1abc9c'][i]}"/>${T(170 + (i % 3) * 230, 155 + Math.floor(i / 3) * 150, 30, t, 'text-anchor="middle" fill="#fff"')}`).join('') + caption('联合国的六种工作语言'); },
  settlement() { return `<rect y="300" width="${GW}" height="140" fill="#8fc46a"/><path d="M0 330 q200 -30 400 0 t400 0" fill="none" stroke="#2f7fd0" stroke-width="18"/>${[120, 200, 280].map((x) => `<rect x="${x}" y="250" width="60" height="50" fill="#e8d5b0"/><polygon points="${x - 6},250 ${x + 30},220 ${x + 66},250" fill="#b5482a"/>`).join('')}${[480, 540, 610, 680].map((x, i) => `<rect x="${x}" y="${120 + i * 20}" width="50" height="${180 - i * 20}" fill="#9aa6b2"/>`).join('')}${T(200, 200, 24, '乡村', 'text-anchor="middle"')}${T(600, 100, 24, '城市', 'text-anchor="middle"')}${caption('乡村和城市')}`; },
  hhline() { return '__china__:hh' + caption('黑河—腾冲线：东南部人口稠密，西北部人口稀疏'); },
  ethnic() { const f = [['汉族', '约91%'], ['少数民族', '约9%']]; return `<circle cx="300" cy="220" r="160" fill="#e4572e"/><path d="M300 220 L300 60 A160 160 0 0 1 388 86 Z" fill="#f2b134"/>${f.map(([a, b], i) => T(520, 180 + i * 60, 28, `${a} ${b}`, `fill="${i ? '#c77d0a' : '#c0392b'}"`)).join('')}${caption('中国56个民族的人口构成（2020年）')}`; },
  steps() { return `<polygon points="60,380 60,120 300,120 320,240 520,240 540,330 740,330 740,380" fill="#c8a060" stroke="#6a4a2a" stroke-width="3"/>${T(180, 110, 22, '第一级 4000米以上', 'text-anchor="middle"')}${T(420, 230, 22, '第二级 1000—2000米', 'text-anchor="middle"')}${T(640, 320, 22, '第三级 500米以下', 'text-anchor="middle"')}${T(60, 410, 18, '西')}${T(720, 410, 18, '东')}${caption('中国地势的三级阶梯')}`; },
  monsoon() { return '__china__:monsoon' + caption('夏季风来自海洋，冬季风来自内陆'); },
  rivers() { return '__china__:rivers' + caption('长江和黄河'); },
  resources() { return `${bars([1, 0.33], 1.1, '#2f7fd0', 200, 60, 400, 320, ['世界人均', '中国人均'])}${T(400, 50, 20, '人均淡水资源（示意，约为世界的1/4至1/3）', 'text-anchor="middle"')}${caption('资源总量丰富，人均不足')}`; },
  north() { return '__china__:qinling' + caption('秦岭—淮河线以北是北方地区'); },
  south() { return '__china__:south' + caption('秦岭—淮河线以南是南方地区'); },
  northwest() { return '__china__:northwest' + caption('西北地区'); },
  plateau() { return '__china__:plateau' + caption('青藏地区'); },
  polar() { return '__polar__' + caption('北极地区（左）和南极地区（右）'); },
};

// [SECTION] Maps

// A world map (equirectangular) with land, or the focus countries highlighted on an orthographic map.
function worldSvg(d3g, world, highlight) {
  const proj = d3g.geoEquirectangular().fitExtent([[10, 10], [GW - 10, GH - 70]], { type: 'Sphere' });
  const p = d3g.geoPath(proj);
  return `<rect width="${GW}" height="${GH - 60}" fill="#6fb3de"/><path d="${p(world.land)}" fill="#f3ead2" stroke="#a89f88"/>${highlight || ''}`;
}
function merged(world, codes) {
  const topojson = require('topojson-client');
  const set = new Set(codes.map((c) => String(c).padStart(3, '0')));
  const geoms = world.topo.objects.countries.geometries.filter((g) => set.has(g.id));
  if (!geoms.length) throw new Error('no boundary for ' + codes.join(','));
  return { type: 'Feature', id: codes.join(','), geometry: topojson.merge(world.topo, geoms) };
}
// China with a few drawn lines: the Heihe-Tengchong line, the Qinling-Huaihe line, the two rivers (traced
// through well-known points), the monsoon arrows, and regions shaded.
const CHINA_LINES = {
  hh: [[[127.5, 50.2], [98.5, 25.0]]],
  qinling: [[[104.5, 34.0], [108.0, 34.0], [112.0, 33.5], [116.5, 32.8], [119.5, 33.5]]],
  rivers: [
    [[91.0, 33.5], [97.0, 33.0], [99.5, 27.5], [102.5, 26.5], [104.6, 28.8], [106.5, 29.5], [111.3, 30.7], [114.3, 30.6], [117.0, 30.5], [118.8, 32.0], [121.8, 31.4]],
    [[96.0, 35.0], [101.5, 36.0], [103.8, 36.1], [106.5, 38.5], [107.0, 40.5], [111.0, 40.5], [110.5, 38.0], [110.3, 35.0], [113.6, 34.8], [116.9, 36.7], [119.0, 37.7]],
  ],
};
function chinaSvg(d3g, world, what) {
  const china = merged(world, [156, 158]);
  const proj = d3g.geoConicEqualArea().parallels([25, 47]).rotate([-105, 0]).fitExtent([[40, 20], [GW - 40, GH - 80]], china);
  const p = d3g.geoPath(proj);
  const others = world.countries.map((f) => p(f) || '').join('');
  let s = `<rect width="${GW}" height="${GH - 60}" fill="#bfe3f7"/><path d="${others}" fill="#efe8d8" stroke="#bbb"/><path d="${p(china)}" fill="#f6d58e" stroke="#8c5a12" stroke-width="1.5"/>`;
  const line = (pts, c, w, dash = '') => `<path d="${p({ type: 'LineString', coordinates: pts })}" fill="none" stroke="${c}" stroke-width="${w}" ${dash ? `stroke-dasharray="${dash}"` : ''}/>`;
  const pt = (lon, lat) => proj([lon, lat]);
  const box = (lonA, latA, lonB, latB, c) => { const geo = { type: 'Polygon', coordinates: [[[lonA, latA], [lonA, latB], [lonB, latB], [lonB, latA], [lonA, latA]]] }; return `<clipPath id="cn"><path d="${p(china)}"/></clipPath><path d="${p(geo)}" fill="${c}" fill-opacity="0.55" clip-path="url(#cn)"/>`; };
  if (what === 'hh') s += line(CHINA_LINES.hh[0], '#c0392b', 4, '10 6');
  if (what === 'qinling') s += box(105, 33.5, 135, 54, '#7cc36b') + line(CHINA_LINES.qinling[0], '#c0392b', 5);
  if (what === 'south') s += box(97, 18, 123, 33.5, '#7cc36b') + line(CHINA_LINES.qinling[0], '#c0392b', 5);
  if (what === 'northwest') s += box(73, 35.5, 107, 50, '#e3b04a');
  if (what === 'plateau') s += box(78, 27, 103, 36.5, '#9fb4d8');
  if (what === 'rivers') s += CHINA_LINES.rivers.map((r, i) => line(r, i ? '#c9a227' : '#2f7fd0', 5)).join('') + (() => { const a = pt(115, 29.4); const b = pt(110, 37.6); return T(a[0], a[1] + 28, 22, '长江', 'fill="#2f7fd0"') + T(b[0], b[1], 22, '黄河', 'fill="#8a6a00"'); })();
  if (what === 'monsoon') { const a = pt(123, 24); const b = pt(111, 32); const c = pt(112, 48); const d = pt(118, 38); s += arrow(a[0], a[1], b[0], b[1], '#e4572e', 6) + arrow(c[0], c[1], d[0], d[1], '#2a6fdb', 6); }
  return s;
}
function polarSvg(d3g, world) {
  const half = (rot, x) => {
    const proj = d3g.geoAzimuthalEquidistant().rotate(rot).clipAngle(40).scale(330).translate([x, 215]);
    const p = d3g.geoPath(proj);
    return `<path d="${p({ type: 'Sphere' })}" fill="#bfe3f7"/><path d="${p(world.land)}" fill="#f3f3f3" stroke="#8aa"/><path d="${p(d3g.geoGraticule10())}" fill="none" stroke="#fff" stroke-opacity="0.6"/>`;
  };
  return `<rect width="${GW}" height="${GH - 60}" fill="#fff"/>${half([0, -90], 205)}${half([0, 90], 595)}`;
}

async function lessonPictures(out, elements, jobs) {
  mkdirp(out);
  await pool('lesson pictures', elements, jobs, async (e) => svgToJpg(elementSvg(e), path.join(out, e.id + '.jpg')));
}

// The turning Earth as an animated GIF: the day side stays towards the Sun while the land moves east.
async function rotationGif(file) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'globe-gif-'));
  const frames = [];
  for (let i = 0; i < 12; i++) {
    const shift = (i * 40) % 480;
    const land = [-480, 0, 480].map((o) => `<path transform="translate(${o + shift - 240} 0)" d="M400 90 q60 40 40 110 q-50 60 10 140 l-120 0 z M560 60 q90 60 60 150 q40 80 -30 120 q60 -100 -30 -270 z" fill="#5fae57"/>`).join('');
    const body = `${sunAt(50, 220, 60)}<defs><clipPath id="e"><circle cx="400" cy="220" r="170"/></clipPath></defs><circle cx="400" cy="220" r="170" fill="#2f7fd0"/><g clip-path="url(#e)">${land}</g>`
      + `<path d="M400 50 A170 170 0 0 1 400 390 Z" fill="#081530" fill-opacity="0.6"/>${arrow(300, 420, 500, 420, '#e4572e', 5)}${caption('地球自西向东自转，昼夜交替')}`;
    const f = path.join(tmp, `f${String(i).padStart(2, '0')}.png`);
    await svgToPng(svg(GW, GH, body), f);
    frames.push(f);
  }
  await run('convert', ['-delay', '25', '-loop', '0', ...frames, '-layers', 'Optimize', file]);
  fs.rmSync(tmp, { recursive: true, force: true });
}

async function contentPictures(out, pages, maps, world, jobs) {
  mkdirp(out);
  const d3g = await maps.geo();
  const conts = maps.continentFeatures(world);
  await pool('geography pictures', pages, jobs, async (c) => {
    const [kind, arg] = c.pic.split(':');
    if (kind === 'rotation') return rotationGif(path.join(out, c.id + '.gif'));
    if (kind === 'map' || kind === 'continent') {
      const focus = kind === 'map' ? merged(world, arg.split(',')) : conts[arg];
      if (!focus) throw new Error(`${c.id}: no boundary for ${c.pic}`);
      return svgToPng(maps.areaMapSvg(d3g, world, focus, 600, { label: c.title, minScale: 600 * 0.9 }), path.join(out, c.id + '.png'), undefined, undefined, 256);
    }
    if (!DIAGRAM[kind]) throw new Error(`${c.id}: no drawing ${c.pic}`);
    let body = DIAGRAM[kind]();
    body = body.replace('__world__', worldSvg(d3g, world)).replace('__polar__', polarSvg(d3g, world))
      .replace(/__china__:(\w+)/, (m, what) => chinaSvg(d3g, world, what));
    return svgToPng(svg(GW, GH, body), path.join(out, c.id + '.png'), undefined, undefined, 256);
  });
}

// The book sprite of each catalogue: a cover with a globe and the edition label.
async function catalogueLogos(outDir, names, labels) {
  await pool('catalogue logos', names, 2, async (n, i) => {
    const hue = ['#22316a', '#b5482a', '#2a7a4a', '#7a3a8a', '#1f6fa0'][i];
    const body = `<rect x="20" y="10" width="216" height="300" rx="12" fill="${hue}"/><rect x="20" y="10" width="22" height="300" fill="#000" fill-opacity="0.25"/>`
      + `<circle cx="138" cy="130" r="70" fill="#6fb3de" stroke="#fff" stroke-width="4"/><ellipse cx="138" cy="130" rx="70" ry="22" fill="none" stroke="#fff" stroke-width="2"/><ellipse cx="138" cy="130" rx="26" ry="70" fill="none" stroke="#fff" stroke-width="2"/>`
      + T(138, 250, 34, '地理', 'fill="#fff" text-anchor="middle" font-weight="bold"') + T(138, 290, 24, labels[i], 'fill="#fde" text-anchor="middle"');
    await svgToPng(`<svg xmlns="http://www.w3.org/2000/svg" width="256" height="320">${body}</svg>`, path.join(outDir, `CatalogueLogo_${n}.png`));
  });
}

module.exports = { lessonPictures, contentPictures, catalogueLogos, elementSvg, ELEMENT, DIAGRAM, T, arrow, sunAt };
