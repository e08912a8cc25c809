'use strict';
// The paper globe: the globe picture cut into 12 gores of 30° and two polar caps, at the true size
// of a ball, on A4 (20 cm ball) or A3 (30 cm ball) pages, with glue tabs, alignment marks and the
// how-to in both languages.
//
// Gore k (k = 0..11, number k + 1) covers longitudes [-180 + 30k, -150 + 30k] and latitudes up to
// CAP_LAT. A point (lon, lat) of it lies on the page at
//   x = cx + R * (lon - lon0) * cos(lat),  y = cy - R * lat      (angles in radians, millimetres)
// where lon0 is the gore's middle meridian and (cx, cy) the gore's middle on the equator: the
// middle meridian and every parallel keep their true length, which is how paper bends round a
// ball. A cap is the azimuthal equidistant view of the globe beyond CAP_LAT seen from outside,
// longitude 0 towards the bottom of the page: r = R * (90° - |lat|) from its centre.
const fs = require('fs');
const path = require('path');
const { xmlEscape, run, writeFileIfChanged } = require('./util');
const { FONT } = require('./raster');

const CAP_LAT = 70;
const GORES = 12;
// Raster pixels per millimetre on the page: a quarter finer than the picture on the ball, at least
// 6 (about 150 dpi).
const dpm = (diameterMm, pictureWidth) => Math.max(6, Math.ceil((1.25 * pictureWidth) / (Math.PI * diameterMm)));
const rad = Math.PI / 180;

const SIZES = {
  200: { paper: 'A4', page: [210, 297], tab: 6 },
  300: { paper: 'A3', page: [297, 420], tab: 8 },
};

// Where every gore and cap lies: three gores a page, then the caps' page.
function layout(diameterMm, pictureWidth = 4096) {
  const S = SIZES[diameterMm];
  if (!S) throw new Error('no page size for a ball of ' + diameterMm + ' mm');
  const R = diameterMm / 2;
  const [pw, ph] = S.page;
  const w = R * (360 / GORES) * rad; // a gore's width on the equator
  const slot = (pw - 3 * (w + S.tab)) / 3;
  const gores = [];
  for (let k = 0; k < GORES; k++) {
    const i = k % 3;
    gores.push({ number: k + 1, lon0: -180 + (360 / GORES) * (k + 0.5), page: Math.floor(k / 3),
      cx: slot / 2 + i * (w + S.tab + slot) + w / 2, cy: ph / 2 });
  }
  const rc = R * (90 - CAP_LAT) * rad;
  const caps = [true, false].map((north, i) => ({ north, page: GORES / 3, cx: pw / 4 + (i * pw) / 2, cy: 22 + rc + S.tab }));
  return { diameterMm, paper: S.paper, pageMm: S.page, tabMm: S.tab, R, capLat: CAP_LAT, dpm: dpm(diameterMm, pictureWidth), gores, caps, pages: GORES / 3 + 1 };
}

// Picture sampler: bilinear, wrapping in longitude.
function sampler(rgb, W, H) {
  return (lon, lat, out, o) => {
    const u = ((((lon + 180) / 360) * W - 0.5) % W + W) % W; const v = Math.min(H - 1, Math.max(0, ((90 - lat) / 180) * H - 0.5));
    const x0 = Math.floor(u); const y0 = Math.floor(v); const fx = u - x0; const fy = v - y0;
    const x1 = (x0 + 1) % W; const y1 = Math.min(H - 1, y0 + 1);
    for (let c = 0; c < 3; c++) {
      const a = rgb[(y0 * W + x0) * 3 + c]; const b = rgb[(y0 * W + x1) * 3 + c];
      const d = rgb[(y1 * W + x0) * 3 + c]; const e = rgb[(y1 * W + x1) * 3 + c];
      out[o + c] = Math.round((a * (1 - fx) + b * fx) * (1 - fy) + (d * (1 - fx) + e * fx) * fy);
    }
  };
}

// A raster of the page rectangle [x0, y0, x0 + w, y0 + h] (mm) drawn by `place` (page mm -> lon,
// lat or null), as a JPEG data URI.
async function raster(sample, DPM, x0, y0, w, h, place) {
  const nx = Math.ceil(w * DPM); const ny = Math.ceil(h * DPM);
  const buf = Buffer.alloc(nx * ny * 3, 255);
  for (let j = 0; j < ny; j++) {
    for (let i = 0; i < nx; i++) {
      const p = place(x0 + (i + 0.5) / DPM, y0 + (j + 0.5) / DPM);
      if (p) sample(p[0], p[1], buf, (j * nx + i) * 3);
    }
  }
  const jpg = await run('convert', ['-size', `${nx}x${ny}`, '-depth', '8', 'rgb:-', '-quality', '90', '-sampling-factor', '4:4:4', 'jpg:-'], { input: buf });
  return { href: 'data:image/jpeg;base64,' + jpg.toString('base64'), x: x0, y: y0, w: nx / DPM, h: ny / DPM };
}

const f2 = (v) => v.toFixed(2);
const T = (x, y, size, text, extra = '') => `<text x="${f2(x)}" y="${f2(y)}" font-family="${FONT}" font-size="${size}" ${extra}>${xmlEscape(text)}</text>`;
const lonText = (l) => `${Math.abs(l)}°${l === 0 || Math.abs(l) === 180 ? '' : l > 0 ? 'E' : 'W'}`;

// A gore's outline: west edge up from the south, the top, east edge down, the bottom.
function goreOutline(g, R, capLat, steps = 70) {
  const half = (180 / GORES) * rad;
  const pt = (side, lat) => [g.cx + side * R * half * Math.cos(lat * rad), g.cy - R * lat * rad];
  const west = []; const east = [];
  for (let s = 0; s <= steps; s++) { const lat = -capLat + (2 * capLat * s) / steps; west.push(pt(-1, lat)); east.push(pt(1, lat)); }
  return { west, east, pt, ring: [...west, ...east.reverse()] };
}
const poly = (pts) => 'M' + pts.map(([x, y]) => `${f2(x)} ${f2(y)}`).join('L') + 'Z';

function gorePieces(g, L, names) {
  const { R, capLat, tabMm: t } = L;
  const o = goreOutline(g, R, capLat);
  const a = Math.PI / GORES;
  const next = (g.number % GORES) + 1;
  let s = '';
  // East tab, in pieces of 10° so it bends with the ball; the parallels' ticks fall in their middles.
  const cuts = [-capLat];
  for (let lat = -capLat + 5; lat < capLat; lat += 10) cuts.push(lat);
  cuts.push(capLat);
  for (let c = 0; c + 1 < cuts.length; c++) {
    const lat = cuts[c]; const span = cuts[c + 1] - lat; const inset = Math.min(0.9, span / 4); const pts = [];
    for (let q = lat + inset; q <= lat + span - inset + 1e-9; q += (span - 2 * inset) / 8) {
      const [x, y] = o.pt(1, q); const n = [1, -a * Math.sin(q * rad)]; const len = Math.hypot(...n);
      pts.push([x + (n[0] / len) * t, y + (n[1] / len) * t]);
    }
    s += `<path d="${poly([o.pt(1, lat), ...pts, o.pt(1, lat + span)])}" fill="#e6e6e6" stroke="#555" stroke-width="0.2"/>`;
  }
  // Ticks on the tab at every parallel of the graticule: the next gore's lines meet them.
  for (let lat = -60; lat <= 60; lat += 10) {
    const [x, y] = o.pt(1, lat);
    s += `<line x1="${f2(x)}" y1="${f2(y)}" x2="${f2(x + t * 0.55)}" y2="${f2(y)}" stroke="${lat === 0 ? '#d62828' : '#1d3f66'}" stroke-width="${lat === 0 ? 0.5 : 0.3}"/>`;
  }
  for (const lat of [-45, -15, 15, 45].map((l) => l + 5)) {
    const [x, y] = o.pt(1, lat);
    s += `<g transform="translate(${f2(x + t * 0.5)} ${f2(y)}) rotate(90)">${T(0, t * 0.12, t * 0.32, `${names.glue} ${next}`, 'text-anchor="middle" fill="#555"')}</g>`;
  }
  // Flaps at the top and bottom, under the caps.
  for (const side of [1, -1]) {
    const [xw, y] = o.pt(-1, side * capLat); const [xe] = o.pt(1, side * capLat);
    const h = -side * t * 0.8; const inset = Math.min(t * 0.4, (xe - xw) * 0.2);
    s += `<path d="${poly([[xw, y], [xw + inset, y + h], [xe - inset, y + h], [xe, y]])}" fill="#e6e6e6" stroke="#555" stroke-width="0.2"/>`;
    s += T((xw + xe) / 2, y + h * 0.45 + t * 0.12, t * 0.3, `${names.cap} ${g.number}`, 'text-anchor="middle" fill="#555"');
  }
  // Fold lines (dashed) and the cut line round the picture.
  s += `<path d="${'M' + o.east.map(([x, y]) => `${f2(x)} ${f2(y)}`).join('L')}" fill="none" stroke="#777" stroke-width="0.2" stroke-dasharray="1 0.8"/>`;
  s += `<path d="${poly(o.ring)}" fill="none" stroke="#222" stroke-width="0.25"/>`;
  // The gore's number and longitudes below it.
  const [, yb] = o.pt(0, -capLat);
  s += T(g.cx, yb + t * 0.8 + 5.5, 4.2, String(g.number), 'text-anchor="middle" font-weight="bold" fill="#1d3557"');
  s += T(g.cx, yb + t * 0.8 + 9, 2.6, `${lonText(g.lon0 - 15)} – ${lonText(g.lon0 + 15)}`, 'text-anchor="middle" fill="#1d3557"');
  return { svg: s, ring: o.ring };
}

const NAMES = { glue: '粘 Glue →', cap: '极冠 Cap ·' };
const HOWTO = {
  CN: ['纸地球仪的做法', [
    '按“实际大小 / 100%”打印（不要“适合页面”），量一下比例尺：应正好 5 厘米。',
    '沿黑色实线剪下 12 片瓣片和 2 个极冠，灰色粘贴条留在瓣片上。',
    '沿虚线把粘贴条向背面折，把 1 号瓣右边的粘贴条粘在 2 号瓣左边缘下面，对齐经纬线和刻度；依次粘到 12 号，再把 12 号粘回 1 号。',
    '把北极冠和南极冠盖在上下两端的小粘贴片上，极冠边上的数字对准同号瓣片。',
    '贴在球上（20 或 30 厘米的泡沫球、气球或地球仪球坯）时剪掉全部粘贴条，瓣片边对边贴好。',
  ]],
  EN: ['Making the paper globe', [
    'Print at "Actual size / 100 %" ("Fit to page" off) and measure the scale bar: it must be exactly 5 cm.',
    'Cut the 12 gores and the 2 caps along the solid black lines; leave the grey glue tabs on the gores.',
    'Fold the tabs back along the dashed lines. Glue the right tab of gore 1 under the left edge of gore 2, matching the grid lines and ticks; go on to gore 12, then glue 12 back to 1.',
    'Lay the north and south caps over the small flaps at the ends, the numbers at their rims over the gores of the same number.',
    'To cover a ball (a 20 or 30 cm foam ball, a balloon or a globe blank), cut off all tabs and lay the gores edge to edge.',
  ]],
};

function wrapLine(text, n) { return require('./raster').wrap(text, n); }

function pageHeader(L, page, pw) {
  const title = `纸地球仪 Paper globe · ${L.diameterMm / 10} cm · ${L.paper}`;
  return T(8, 9, 3.6, title, 'font-weight="bold" fill="#1d3557"')
    + T(pw - 8, 9, 2.6, `${page + 1} / ${L.pages}`, 'text-anchor="end" fill="#1d3557"')
    + T(8, 13.2, 2.4, '按实际大小 (100%) 打印，剪实线，折虚线 · Print at actual size (100 %), cut the solid lines, fold the dashed ones', 'fill="#444"');
}

function scaleBar(x, y) {
  let s = `<rect x="${x}" y="${y}" width="50" height="2" fill="none" stroke="#222" stroke-width="0.25"/>`;
  for (let i = 0; i < 5; i++) if (i % 2 === 0) s += `<rect x="${x + i * 10}" y="${y}" width="10" height="2" fill="#222"/>`;
  return s + T(x + 52, y + 2, 2.6, '5 cm', 'fill="#222"');
}

// The caps' rim marks: the gore numbers at their middles and ticks at the seams.
function capMarks(c, L) {
  const rc = L.R * (90 - L.capLat) * rad;
  const at = (lon, r) => {
    const l = lon * rad; const sx = c.north ? 1 : -1;
    return [c.cx + sx * r * Math.sin(l), c.cy + r * Math.cos(l)];
  };
  let s = '';
  for (const g of L.gores) {
    const [x, y] = at(g.lon0, rc - 5.5);
    s += `<circle cx="${f2(x)}" cy="${f2(y)}" r="1.9" fill="#fff" stroke="#1d3557" stroke-width="0.2"/>` + T(x, y + 0.95, 2.6, String(g.number), 'text-anchor="middle" font-weight="bold" fill="#1d3557"');
    const [x1, y1] = at(g.lon0 - 15, rc); const [x2, y2] = at(g.lon0 - 15, rc - 1.6);
    s += `<line x1="${f2(x1)}" y1="${f2(y1)}" x2="${f2(x2)}" y2="${f2(y2)}" stroke="#1d3557" stroke-width="0.35"/>`;
  }
  s += `<circle cx="${f2(c.cx)}" cy="${f2(c.cy)}" r="${f2(rc)}" fill="none" stroke="#222" stroke-width="0.25"/>`;
  s += T(c.cx, c.cy + rc + 5, 3, c.north ? '北极冠 North cap' : '南极冠 South cap', 'text-anchor="middle" font-weight="bold" fill="#1d3557"');
  return s;
}

async function pages(L, sample) {
  const [pw, ph] = L.pageMm; const R = L.R;
  const out = [];
  for (let p = 0; p < L.pages; p++) {
    let body = pageHeader(L, p, pw); let defs = '';
    for (const g of L.gores.filter((x) => x.page === p)) {
      const pieces = gorePieces(g, L, NAMES);
      const hw = R * (180 / GORES) * rad; const hh = R * L.capLat * rad;
      const img = await raster(sample, L.dpm, g.cx - hw - 0.5, g.cy - hh - 0.5, 2 * hw + 1, 2 * hh + 1, (x, y) => {
        const lat = (g.cy - y) / R / rad; const c = Math.cos(Math.min(89.9, Math.abs(lat)) * rad);
        return [g.lon0 + (x - g.cx) / (R * c) / rad, lat];
      });
      defs += `<clipPath id="g${g.number}"><path d="${poly(pieces.ring)}"/></clipPath>`;
      body += `<image x="${f2(img.x)}" y="${f2(img.y)}" width="${f2(img.w)}" height="${f2(img.h)}" preserveAspectRatio="none" clip-path="url(#g${g.number})" xlink:href="${img.href}"/>` + pieces.svg;
    }
    for (const c of L.caps.filter((x) => x.page === p)) {
      const rc = R * (90 - L.capLat) * rad;
      const img = await raster(sample, L.dpm, c.cx - rc - 0.5, c.cy - rc - 0.5, 2 * rc + 1, 2 * rc + 1, (x, y) => {
        const dx = x - c.cx; const dy = y - c.cy; const r = Math.hypot(dx, dy);
        if (r > rc + 0.6) return null;
        const colat = r / R / rad; const lon = Math.atan2(c.north ? dx : -dx, dy) / rad;
        return [lon, c.north ? 90 - colat : colat - 90];
      });
      defs += `<clipPath id="c${c.north ? 'n' : 's'}"><circle cx="${f2(c.cx)}" cy="${f2(c.cy)}" r="${f2(rc)}"/></clipPath>`;
      body += `<image x="${f2(img.x)}" y="${f2(img.y)}" width="${f2(img.w)}" height="${f2(img.h)}" preserveAspectRatio="none" clip-path="url(#c${c.north ? 'n' : 's'})" xlink:href="${img.href}"/>` + capMarks(c, L);
    }
    if (p === L.pages - 1) body += howTo(L, pw);
    body += scaleBar(8, ph - 9);
    out.push(`<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${pw}mm" height="${ph}mm" viewBox="0 0 ${pw} ${ph}">
<rect width="${pw}" height="${ph}" fill="#ffffff"/><defs>${defs}</defs>${body}</svg>`);
  }
  return out;
}

function howTo(L, pw) {
  const rc = L.R * (90 - L.capLat) * rad;
  let y = L.caps[0].cy + rc + 16; let s = '';
  const size = L.paper === 'A3' ? 4 : 3.1;
  const chars = Math.floor((pw - 24) / (size * 0.52));
  for (const lang of ['CN', 'EN']) {
    const [title, steps] = HOWTO[lang];
    s += T(12, y, size * 1.3, title, 'font-weight="bold" fill="#1d3557"'); y += size * 2;
    steps.forEach((st, i) => {
      wrapLine(st, chars - 4).forEach((line, j) => { s += T(j ? 18 : 12, y, size, j ? line : `${i + 1}. ${line}`, 'fill="#222"'); y += size * 1.45; });
      y += size * 0.3;
    });
    y += size * 1.2;
  }
  return s;
}

// Writes print/GlobeGores<cm>.pdf for every ball diameter and print/GlobeGores.json (where every
// gore and cap lies on its pages).
async function writeGores(printDir, picture, diametersMm) {
  const [W, H] = (await run('identify', ['-format', '%w %h', picture])).toString().split(' ').map(Number);
  const rgb = await run('convert', [picture, '-depth', '8', 'rgb:-']);
  const sample = sampler(rgb, W, H);
  const all = [];
  for (const d of diametersMm) {
    const L = layout(d, W);
    const svgs = await pages(L, sample);
    const dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'gores-'));
    const files = svgs.map((s, i) => { const f = path.join(dir, `p${i}.svg`); fs.writeFileSync(f, s); return f; });
    const file = `GlobeGores${d / 10}.pdf`;
    await run('rsvg-convert', ['-f', 'pdf', '-o', path.join(printDir, file), ...files]);
    fs.rmSync(dir, { recursive: true, force: true });
    all.push({ file, ...L });
  }
  writeFileIfChanged(path.join(printDir, 'GlobeGores.json'), JSON.stringify({ about: 'page places in millimetres from the top left; see docs/printing.md', sizes: all }, null, 1) + '\n');
}

module.exports = { writeGores, layout, pages, sampler, CAP_LAT };
