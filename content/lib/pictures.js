'use strict';
// Pictures drawn for the pack: flags, landform views, bodies of the universe, solar-term
// pictures, constellation charts, panoramas, weather icons, the globe texture and print targets.
const fs = require('fs');
const path = require('path');
const { pool, xmlEscape, run, mkdirp } = require('./util');
const { svgToPng, svgToJpg, svgToPdf, dataUri, wrap, FONT } = require('./raster');
const { skyPanorama } = require('./skypanorama');

const EARTH = '/usr/share/xplanet/images/earth.jpg';
const T = (x, y, size, text, extra = '') => `<text x="${x}" y="${y}" font-family="${FONT}" font-size="${size}" ${extra}>${xmlEscape(text)}</text>`;
function rng(seed) { let a = seed >>> 0; return () => { a = (a + 0x6d2b79f5) >>> 0; let t = a; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; }; }

// Flags in their true proportions, 256 pixels high.
// The flags of svg-country-flags, with the reviewed changes of data/flags-reviewed.json.
const FLAGS_REVIEWED = path.join(__dirname, '..', 'data', 'flags-reviewed.json');
function flagSvg(cca2) {
  const dir = path.dirname(require.resolve('svg-country-flags/package.json')) + '/svg';
  const fix = JSON.parse(fs.readFileSync(FLAGS_REVIEWED, 'utf8')).flags.find((f) => f.cca2 === cca2) || {};
  if (fix.svg) return fix.svg;
  let svg = fs.readFileSync(path.join(dir, cca2.toLowerCase() + '.svg'), 'utf8');
  for (const [from, to] of Object.entries(fix.recolour || {})) {
    if (!svg.includes(from)) throw new Error(`flag ${cca2}: no colour ${from} to replace`);
    svg = svg.split(from).join(to);
  }
  return svg;
}

// Each flag 256 px high for the detail view and the quiz, and 96 px high in `iconOut` for the globe's icons:
// the globe shows every country's flag at once, a few dozen pixels each, and 195 detail-sized flags would
// hold about 100 MiB of textures with their mipmaps.
async function flags(out, iconOut, countries, jobs) {
  mkdirp(out); mkdirp(iconOut);
  await pool('flags', countries, jobs, async (c) => {
    for (const [dir, h] of [[out, 256], [iconOut, 96]]) {
      const png = await run('rsvg-convert', ['-h', String(h), '-b', 'white'], { input: flagSvg(c.cca2) });
      await run('convert', ['png:-', '-strip', '-quality', '90', 'jpg:' + path.join(dir, c.id + '.jpg')], { input: png });
    }
  });
}

// A landform: the satellite view around the place (xplanet's Earth), a marker and its names.
async function terrain(out, items, jobs) {
  mkdirp(out);
  await pool('landform pictures', items, jobs, async (t) => {
    const W = 1024; const H = 640; const zoom = 6; // texture pixels are 2048 x 1024 for the globe
    const cx = ((t.lon + 180) / 360) * 2048 * zoom; const cy = ((90 - t.lat) / 180) * 1024 * zoom;
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${W}" height="${H}">
<image x="${W / 2 - cx}" y="${H / 2 - cy}" width="${2048 * zoom}" height="${1024 * zoom}" xlink:href="${dataUri(EARTH, 'image/jpeg')}" preserveAspectRatio="none"/>
<circle cx="${W / 2}" cy="${H / 2}" r="22" fill="none" stroke="#ffdd33" stroke-width="5"/><circle cx="${W / 2}" cy="${H / 2}" r="5" fill="#ffdd33"/>
<rect x="0" y="${H - 110}" width="${W}" height="110" fill="#000" fill-opacity="0.45"/>
${T(32, H - 52, 46, t.zh, 'fill="#fff" font-weight="bold"')}${T(32, H - 16, 28, t.en, 'fill="#dde"')}
${T(W - 24, H - 16, 20, `${Math.abs(t.lat).toFixed(1)}°${t.lat >= 0 ? 'N' : 'S'} ${Math.abs(t.lon).toFixed(1)}°${t.lon >= 0 ? 'E' : 'W'}`, 'fill="#dde" text-anchor="end"')}
</svg>`;
    await svgToJpg(svg, path.join(out, t.id + '.jpg'));
  });
}

function starfield(W, H, n, seed) {
  const r = rng(seed); let s = '';
  for (let i = 0; i < n; i++) s += `<circle cx="${(r() * W).toFixed(1)}" cy="${(r() * H).toFixed(1)}" r="${(r() * r() * 2 + 0.4).toFixed(2)}" fill="#fff" fill-opacity="${(0.4 + r() * 0.6).toFixed(2)}"/>`;
  return s;
}

async function universe(out, items, jobs) {
  await pool('universe pictures', items, jobs, async (u, i) => {
    const W = 1024; const H = 640; const R = 220; const cx = W / 2; const cy = H / 2 - 20;
    let body;
    if (u.id === 'MilkyWay') {
      const r = rng(7); body = '';
      for (let k = 0; k < 2600; k++) {
        const arm = k % 2; const t = r() * 4.2; const rad = 18 + t * 62 + r() * 26;
        const a = t * 1.15 + arm * Math.PI + r() * 0.35;
        body += `<circle cx="${(cx + Math.cos(a) * rad).toFixed(1)}" cy="${(cy + Math.sin(a) * rad * 0.42).toFixed(1)}" r="${(r() * 1.6 + 0.3).toFixed(2)}" fill="${r() < 0.3 ? '#ffd9a0' : '#cfd8ff'}" fill-opacity="0.8"/>`;
      }
      body = `<ellipse cx="${cx}" cy="${cy}" rx="70" ry="32" fill="#fff3d0" fill-opacity="0.85"/>${body}`;
    } else if (u.id === 'Earth') {
      body = `<defs><clipPath id="c"><circle cx="${cx}" cy="${cy}" r="${R}"/></clipPath></defs>
<image clip-path="url(#c)" x="${cx - R * 2}" y="${cy - R}" width="${R * 4}" height="${R * 2}" xlink:href="${dataUri(EARTH, 'image/jpeg')}" preserveAspectRatio="none"/>
<circle cx="${cx}" cy="${cy}" r="${R}" fill="url(#shade)"/>`;
    } else {
      const bands = /Jupiter|Saturn/.test(u.id) ? Array.from({ length: 9 }, (_, k) => `<rect x="${cx - R}" y="${cy - R + k * (2 * R / 9)}" width="${2 * R}" height="${R / 9}" fill="#7a4e2d" fill-opacity="${0.08 + (k % 3) * 0.06}" clip-path="url(#c)"/>`).join('') : '';
      const craters = /Moon|Mercury/.test(u.id) ? Array.from({ length: 14 }, (_, k) => { const r = rng(k + 3); return `<circle cx="${cx + (r() - 0.5) * R * 1.4}" cy="${cy + (r() - 0.5) * R * 1.4}" r="${8 + r() * 26}" fill="#000" fill-opacity="0.12" clip-path="url(#c)"/>`; }).join('') : '';
      const ring = u.id === 'Saturn' ? `<ellipse cx="${cx}" cy="${cy}" rx="${R * 1.9}" ry="${R * 0.45}" fill="none" stroke="#e9dcb0" stroke-width="26" stroke-opacity="0.85"/>` : '';
      const glow = u.id === 'Sun' ? `<circle cx="${cx}" cy="${cy}" r="${R * 1.25}" fill="url(#glow)"/>` : '';
      body = `<defs><clipPath id="c"><circle cx="${cx}" cy="${cy}" r="${R}"/></clipPath></defs>${glow}
<circle cx="${cx}" cy="${cy}" r="${R}" fill="${u.colour}"/>${bands}${craters}<circle cx="${cx}" cy="${cy}" r="${R}" fill="url(#shade)"/>${ring}`;
    }
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${W}" height="${H}">
<defs><radialGradient id="shade" cx="35%" cy="35%" r="75%"><stop offset="0" stop-color="#fff" stop-opacity="0.35"/><stop offset="0.6" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.55"/></radialGradient>
<radialGradient id="glow"><stop offset="0.7" stop-color="#ffb000" stop-opacity="0.6"/><stop offset="1" stop-color="#ff8000" stop-opacity="0"/></radialGradient></defs>
<rect width="${W}" height="${H}" fill="#05070f"/>${starfield(W, H, 300, i + 11)}${body}
${T(W / 2, H - 40, 44, `${u.zh}  ${u.en}`, 'fill="#fff" text-anchor="middle"')}</svg>`;
    await svgToJpg(svg, path.join(out, u.id + '.jpg'));
  });
}

// Solar terms: the Earth's place on its orbit (both languages), a customs card and a date label per language.
async function solarTerms(outShared, outLang, terms, jobs) {
  const work = [];
  for (const t of terms) {
    work.push(['des', t]);
    for (const L of ['CN', 'EN']) work.push(['cus', t, L], ['date', t, L]);
  }
  const seasons = ['#7cc36b', '#f2b134', '#e3733b', '#6aa9e0'];
  await pool('solar-term pictures', work, jobs, async ([kind, t, L]) => {
    const idx = terms.indexOf(t);
    const colour = seasons[Math.floor(((t.lon - 315 + 360) % 360) / 90)];
    if (kind === 'des') {
      const W = 1024; const H = 768; const cx = W / 2; const cy = H / 2; const rx = 400; const ry = 250;
      let ticks = '';
      terms.forEach((u) => {
        const a = -((u.lon - 180) * Math.PI) / 180; // the Earth is opposite the Sun's apparent longitude
        const x = cx + Math.cos(a) * rx; const y = cy + Math.sin(a) * ry;
        ticks += `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="${u === t ? 26 : 6}" fill="${u === t ? '#2a6fdb' : '#999'}"/>`
          + T(cx + Math.cos(a) * (rx + 44), cy + Math.sin(a) * (ry + 34) + 8, 22, u.zh, `text-anchor="middle" fill="${u === t ? '#c0392b' : '#556'}"`);
      });
      const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}"><rect width="${W}" height="${H}" fill="#0d1b2a"/>${starfield(W, H, 200, idx + 1)}
<ellipse cx="${cx}" cy="${cy}" rx="${rx}" ry="${ry}" fill="none" stroke="#8aa" stroke-width="2" stroke-dasharray="8 6"/>
<circle cx="${cx}" cy="${cy}" r="60" fill="#ffcc33"/>${T(cx, cy + 10, 30, '太阳 Sun', 'text-anchor="middle" fill="#5a3b00"')}${ticks}
${T(40, 70, 52, `${t.zh} ${t.en}`, `fill="${colour}" font-weight="bold"`)}${T(40, 112, 26, `太阳黄经 ${t.lon}° · Sun's longitude ${t.lon}°`, 'fill="#cde"')}</svg>`;
      return svgToJpg(svg, path.join(outShared, `${t.id}_des.jpg`));
    }
    const cn = L === 'CN'; const short = cn ? 'cn' : 'en';
    if (kind === 'cus') {
      const W = 1024; const H = 640; const lines = wrap(cn ? t.zh_cus : t.en_cus, cn ? 30 : 52);
      const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}"><rect width="${W}" height="${H}" fill="#fbf6ea"/>
<rect x="20" y="20" width="${W - 40}" height="${H - 40}" rx="30" fill="none" stroke="${colour}" stroke-width="10"/>
<circle cx="${W - 150}" cy="150" r="90" fill="${colour}" fill-opacity="0.25"/>
${T(70, 150, 80, cn ? t.zh : t.en, `fill="${colour}" font-weight="bold"`)}${T(74, 205, 34, cn ? `${t.pinyin} · 习俗` : `${t.zh} · ${t.pinyin} · Customs`, 'fill="#665"')}
${lines.map((l, k) => T(74, 300 + k * 56, cn ? 40 : 36, l, 'fill="#333"')).join('')}</svg>`;
      return svgToJpg(svg, path.join(outLang(L), `${t.id}_cus_${short}.jpg`));
    }
    const W = 512; const H = 160;
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}"><rect x="4" y="4" width="${W - 8}" height="${H - 8}" rx="24" fill="${colour}"/>
${T(W / 2, 78, cn ? 52 : 44, cn ? t.dateZh : t.dateEn, 'fill="#fff" text-anchor="middle" font-weight="bold"')}${T(W / 2, 128, 30, cn ? `${t.zh}` : t.en, 'fill="#fff" text-anchor="middle"')}</svg>`;
    return svgToPng(svg, path.join(outLang(L), `${t.id}_date_${short}.png`));
  });
}

// Constellation charts with the constellation's names, one per language.
async function constellations(out, cons, stars, jobs) {
  const d3 = await import('d3-geo');
  // One picture per language with the names on it, and one without names for views that print them.
  const work = cons.flatMap((k) => [[k, 'cn'], [k, 'en'], [k, '']]);
  await pool('constellation pictures', work, jobs, async ([k, short]) => {
    const W = 1024; const H = 1024;
    const lines = { type: 'MultiLineString', coordinates: k.lines };
    const proj = d3.geoStereographic().rotate([-k.ra, -k.dec]).reflectX(true).clipAngle(60);
    proj.fitExtent([[120, 120], [W - 120, H - 220]], k.lines.length ? lines : { type: 'Point', coordinates: [k.ra, k.dec] });
    if (!k.lines.length) proj.scale(900);
    const p = d3.geoPath(proj);
    let dots = '';
    for (const s of stars) {
      if (s.mag > 5.5) continue;
      if (d3.geoDistance([s.ra, s.dec], [k.ra, k.dec]) > 1.0) continue;
      const xy = proj([s.ra, s.dec]); if (!xy || xy[0] < 0 || xy[1] < 0 || xy[0] > W || xy[1] > H) continue;
      const r = Math.max(1, 7 - s.mag * 1.1);
      dots += `<circle cx="${xy[0].toFixed(1)}" cy="${xy[1].toFixed(1)}" r="${r.toFixed(1)}" fill="#fff"/>`;
    }
    const cn = short === 'cn';
    const names = short ? T(W / 2, H - 110, 72, cn ? k.zh : k.en, 'fill="#fff" text-anchor="middle" font-weight="bold"')
      + T(W / 2, H - 52, 36, cn ? k.en : k.zh, 'fill="#bcd" text-anchor="middle"') : '';
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}"><defs><radialGradient id="bg"><stop offset="0" stop-color="#1b2a4a"/><stop offset="1" stop-color="#060a16"/></radialGradient></defs>
<rect width="${W}" height="${H}" fill="url(#bg)"/><path d="${p(d3.geoGraticule().step([15, 10])())}" fill="none" stroke="#4a5f8a" stroke-opacity="0.35"/>
<path d="${p(lines) || ''}" fill="none" stroke="#7fc8ff" stroke-width="3" stroke-opacity="0.9"/>${dots}
${names}</svg>`;
    if (short) await svgToPng(svg, path.join(out, `${k.id}_${short}.png`), undefined, undefined, 32);
    else await svgToJpg(svg, path.join(out, `${k.id}.jpg`), undefined, undefined, 85);
  });
}

// Equirectangular panoramas, drawn on 4096 x 2048 and stored at 3072 x 1536: the real night sky at a stated
// place and time (skypanorama.js), and five drawn landscapes.
async function panoramas(out, vr, stars, jobs) {
  await pool('panoramas', vr, jobs, async (v, i) => {
    const W = 4096; const H = 2048; const r = rng(100 + i);
    const ridge = (base, amp, freqs, seed) => { // horizontally seamless: whole-number frequencies
      const q = rng(seed); const ph = freqs.map(() => q() * 6.283);
      let d = `M0 ${H}`;
      for (let x = 0; x <= W; x += 8) {
        const y = base - freqs.reduce((s, f, k) => s + (amp / (k + 1)) * Math.sin((x / W) * 6.283 * f + ph[k]), 0);
        d += ` L${x} ${y.toFixed(1)}`;
      }
      return d + ` L${W} ${H} Z`;
    };
    if (v.scene === 'sky') {
      await svgToJpg(skyPanorama(stars), path.join(out, v.id + '.jpg'), W * 0.75, H * 0.75, 85);
      return;
    }
    const sc = {
      desert: { sky: ['#7fb8e8', '#f6e2b8'], layers: [['#e0b26f', 1180, 90], ['#c98e4d', 1350, 70], ['#b37338', 1550, 50]] },
      ocean: { sky: ['#4e9de0', '#cfe8f7'], layers: [['#2a6fb0', 1030, 4], ['#1d5a93', 1300, 8], ['#164a7a', 1650, 10]] },
      mountains: { sky: ['#5a8fd0', '#dbe9f6'], layers: [['#f4f7fb', 820, 260], ['#8796a8', 1050, 200], ['#5f6f62', 1350, 120]] },
      grassland: { sky: ['#6fb0ea', '#e4f2fb'], layers: [['#8fbf5a', 1080, 60], ['#6fa843', 1280, 50], ['#548c34', 1550, 40]] },
      polar: { sky: ['#8cb7dd', '#eef5fb'], layers: [['#e8f1f8', 1060, 40], ['#d6e6f2', 1300, 30], ['#c3d9ea', 1600, 20]] },
    }[v.scene];
    let body = `<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${sc.sky[0]}"/><stop offset="0.5" stop-color="${sc.sky[1]}"/></linearGradient></defs>
<rect width="${W}" height="${H}" fill="url(#sky)"/><circle cx="${W * 0.3}" cy="${H * 0.28}" r="70" fill="#fff6c8"/>`;
    for (let c = 0; c < 14; c++) body += `<ellipse cx="${r() * W}" cy="${H * (0.15 + r() * 0.25)}" rx="${120 + r() * 220}" ry="${24 + r() * 30}" fill="#fff" fill-opacity="0.55"/>`;
    sc.layers.forEach(([col, base, amp], k) => { body += `<path d="${ridge(base, amp, [2, 3, 5, 9, 17], i * 10 + k)}" fill="${col}"/>`; });
    body += `<rect y="${H * 0.9}" width="${W}" height="${H * 0.1}" fill="${sc.layers[2][0]}"/>`;
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}">${body}</svg>`;
    // Drawn on 4096 x 2048 and stored at three quarters: 8.5 texels a degree, about what a phone's screen
    // shows of a smooth landscape, at 18 MiB instead of 32 MiB a texture.
    await svgToJpg(svg, path.join(out, v.id + '.jpg'), W * 0.75, H * 0.75, 85);
  });
}

// Weather pictures for the forecast service's icon codes.
const WEATHER_CODES = {
  sun: [100, 900], moon: [150], partly: [101, 102, 103], partlyNight: [151, 152, 153], cloud: [104],
  rain: [300, 301, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 350, 351, 399],
  thunder: [302, 303, 304], snow: [400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 456, 457, 499],
  fog: [500, 501, 502, 509, 510, 511, 512, 513, 514, 515], dust: [503, 504, 507, 508], cold: [901], unknown: [999],
};
async function weatherIcons(out, jobs) {
  const work = Object.entries(WEATHER_CODES).flatMap(([k, codes]) => codes.map((c) => [k, c]));
  const sun = (x, y, r) => `<g>${Array.from({ length: 8 }, (_, k) => { const a = k * Math.PI / 4; return `<line x1="${x + Math.cos(a) * r * 1.3}" y1="${y + Math.sin(a) * r * 1.3}" x2="${x + Math.cos(a) * r * 1.7}" y2="${y + Math.sin(a) * r * 1.7}" stroke="#f5a623" stroke-width="8" stroke-linecap="round"/>`; }).join('')}<circle cx="${x}" cy="${y}" r="${r}" fill="#f8c537"/></g>`;
  const moon = (x, y, r) => `<path d="M${x + r * 0.3} ${y - r} a${r} ${r} 0 1 0 ${r * 0.7} ${r * 1.6} a${r * 0.8} ${r * 0.8} 0 0 1 ${-r * 0.7} ${-r * 1.6}Z" fill="#f3d36b"/>`;
  const cloud = (c = '#dfe6ee') => `<path d="M60 170 a40 40 0 0 1 10-78 a52 52 0 0 1 98-8 a38 38 0 0 1 26 86 Z" fill="${c}" stroke="#9aa8b6" stroke-width="4"/>`;
  await pool('weather icons', work, jobs, async ([k, code]) => {
    let g = '';
    if (k === 'sun') g = sun(128, 128, 50);
    else if (k === 'moon') g = moon(118, 128, 60);
    else if (k === 'partly') g = sun(90, 90, 36) + cloud();
    else if (k === 'partlyNight') g = moon(84, 88, 42) + cloud();
    else if (k === 'cloud') g = cloud('#c9d2dc');
    else if (k === 'rain') g = cloud('#b9c4cf') + [80, 120, 160].map((x) => `<line x1="${x}" y1="190" x2="${x - 12}" y2="230" stroke="#3b8fd9" stroke-width="9" stroke-linecap="round"/>`).join('');
    else if (k === 'thunder') g = cloud('#a9b4bf') + '<path d="M128 165 L104 215 L126 215 L112 250 L156 198 L132 198 L146 165Z" fill="#f5c400"/>';
    else if (k === 'snow') g = cloud('#d7e0e8') + [84, 128, 172].map((x) => `<text x="${x}" y="238" font-size="40" text-anchor="middle" fill="#6db3f2">*</text>`).join('');
    else if (k === 'fog') g = [90, 125, 160, 195].map((y, j) => `<line x1="${40 + j * 8}" y1="${y}" x2="${216 - j * 8}" y2="${y}" stroke="#9aa8b6" stroke-width="12" stroke-linecap="round"/>`).join('');
    else if (k === 'dust') g = sun(128, 110, 40).replace(/#f8c537/g, '#d9a35b') + [170, 205].map((y) => `<line x1="40" y1="${y}" x2="216" y2="${y}" stroke="#c08a4a" stroke-width="10" stroke-dasharray="18 10"/>`).join('');
    else if (k === 'cold') g = '<rect x="112" y="40" width="32" height="140" rx="16" fill="#dfe6ee" stroke="#789" stroke-width="4"/><circle cx="128" cy="196" r="30" fill="#3b8fd9"/>';
    else g = `<text x="128" y="160" font-size="110" text-anchor="middle" font-family="${FONT}" fill="#9aa8b6">?</text>`;
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">${g}</svg>`;
    await svgToPng(svg, path.join(out, `${code}.png`));
  });
}

module.exports = { flags, flagSvg, FLAGS_REVIEWED, terrain, universe, solarTerms, constellations, panoramas, weatherIcons, EARTH, WEATHER_CODES, rng, T };
