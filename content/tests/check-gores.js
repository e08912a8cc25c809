#!/usr/bin/env node
'use strict';
// The paper globe's gores, printed (the PDF rasterised), cut and laid on a ball, show the globe
// picture: along every seam between two gores and round both caps' rims, patches of the picture
// rebuilt from the printed pages line up with the picture within one picture pixel.
//   check-gores.js PACK      (exit 77 while the pack has no gores)
//
// A point (lon, lat) of gore g is found on its page by how paper wraps a ball: along the middle
// meridian and along each parallel lengths are true, so it lies R * lat above the gore's middle on
// the equator and R * (lon - lon0) * cos(lat) to its side; a cap is the view from outside, with
// distances from the pole true.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const pack = process.argv[2];
const print = (...p) => path.join(pack || '', 'print', ...p);
if (!pack || !fs.existsSync(print('GlobeGores.json'))) { console.log('check-gores: no gores in the pack; skipped'); process.exit(77); }

const MIN_DETAIL = Number(process.env.MIN_DETAIL || 120);
const rad = Math.PI / 180;
let failures = 0;
const fail = (m) => { failures++; console.error('FAIL ' + m); };

function readPpm(buf) {
  const head = buf.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  return { w: Number(head[1]), h: Number(head[2]), data: buf.subarray(head[0].length) };
}
function bilinear(img, x, y, out) {
  const x0 = Math.floor(x - 0.5); const y0 = Math.floor(y - 0.5); const fx = x - 0.5 - x0; const fy = y - 0.5 - y0;
  for (let c = 0; c < 3; c++) {
    let v = 0;
    for (const [dx, dy, wt] of [[0, 0, (1 - fx) * (1 - fy)], [1, 0, fx * (1 - fy)], [0, 1, (1 - fx) * fy], [1, 1, fx * fy]]) {
      const xx = Math.min(img.w - 1, Math.max(0, x0 + dx)); const yy = Math.min(img.h - 1, Math.max(0, y0 + dy));
      v += img.data[(yy * img.w + xx) * 3 + c] * wt;
    }
    out[c] = v;
  }
  return out;
}

const picture = (() => {
  const f = print('GlobeSphere.jpg');
  const [w, h] = execFileSync('identify', ['-format', '%w %h', f]).toString().split(' ').map(Number);
  return { w, h, data: execFileSync('convert', [f, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 28 }) };
})();
const px = picture.w / 360;
const toLonLat = (u, v) => [u / px - 180, 90 - v / px];

// Where a point of the ball lies on the printed pages: [page, x px, y px], or null.
function onPage(L, DPI, lon0, lat) {
  const lon = ((lon0 + 180) % 360 + 360) % 360 - 180;
  const R = L.diameterMm / 2; const s = DPI / 25.4;
  if (Math.abs(lat) >= L.capLat) {
    const c = L.caps.find((q) => q.north === lat > 0);
    const r = R * (90 - Math.abs(lat)) * rad; const l = lon * rad;
    return [c.page, (c.cx + (c.north ? 1 : -1) * r * Math.sin(l)) * s, (c.cy + r * Math.cos(l)) * s];
  }
  const k = Math.min(L.gores.length - 1, Math.floor((lon + 180) / (360 / L.gores.length)));
  const g = L.gores[k];
  return [g.page, (g.cx + R * (lon - g.lon0) * rad * Math.cos(lat * rad)) * s, (g.cy - R * lat * rad) * s];
}

// Rebuilds the picture patch of (us, vs) picture pixels from the pages and finds the shift of the
// picture that matches it best (searching +-2 pixels, refined between them). Returns null for
// patches without enough detail to tell a shift.
function patchShift(L, DPI, pages, cells) {
  const rec = []; const a = [0, 0, 0];
  for (const [u, v] of cells) {
    const [lon, lat] = toLonLat(u + 0.5, v + 0.5);
    const [p, x, y] = onPage(L, DPI, lon, lat);
    rec.push([...bilinear(pages[p], x, y, a)]);
  }
  const orig = (u, v, c) => picture.data[((Math.min(picture.h - 1, Math.max(0, v)) * picture.w) + ((u % picture.w) + picture.w) % picture.w) * 3 + c];
  // Detail in every direction (the smaller eigenvalue of the gradients' structure tensor), so that
  // a shift along an edge cannot hide.
  let xx = 0; let yy = 0; let xy = 0;
  const grey = (u, v) => orig(u, v, 0) + orig(u, v, 1) + orig(u, v, 2);
  for (const [u, v] of cells) {
    const gx = (grey(u + 1, v) - grey(u - 1, v)) / 6; const gy = (grey(u, v + 1) - grey(u, v - 1)) / 6;
    xx += gx * gx; yy += gy * gy; xy += gx * gy;
  }
  const lmin = (xx + yy) / 2 - Math.sqrt(((xx - yy) / 2) ** 2 + xy * xy);
  if (lmin / cells.length < MIN_DETAIL) return null;
  const ssd = (dx, dy) => {
    let s = 0;
    cells.forEach(([u, v], i) => { for (let c = 0; c < 3; c++) { const d = rec[i][c] - orig(u + dx, v + dy, c); s += d * d; } });
    return s;
  };
  let best = [0, 0]; let bestS = Infinity; const S = {};
  for (let dy = -2; dy <= 2; dy++) for (let dx = -2; dx <= 2; dx++) { S[dx + ',' + dy] = ssd(dx, dy); if (S[dx + ',' + dy] < bestS) { bestS = S[dx + ',' + dy]; best = [dx, dy]; } }
  const refine = (m, z, p) => (m + p - 2 * z > 0 ? (0.5 * (m - p)) / (m + p - 2 * z) : 0);
  const [bx, by] = best;
  const sx = Math.abs(bx) < 2 ? refine(S[(bx - 1) + ',' + by], bestS, S[(bx + 1) + ',' + by]) : 0;
  const sy = Math.abs(by) < 2 ? refine(S[bx + ',' + (by - 1)], bestS, S[bx + ',' + (by + 1)]) : 0;
  return { dx: bx + sx, dy: by + sy, rms: Math.sqrt(bestS / (cells.length * 3)) };
}

const { sizes } = JSON.parse(fs.readFileSync(print('GlobeGores.json'), 'utf8'));
const expectPaper = { A4: [210, 297], A3: [297, 420] };
for (const L of sizes) {
  const pdf = print(L.file);
  // True size: every page of the PDF is the paper the layout names.
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', String(L.pages), pdf]).toString();
  const dims = [...info.matchAll(/Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/g)].map((m) => [Number(m[1]) * 25.4 / 72, Number(m[2]) * 25.4 / 72]);
  if (dims.length !== L.pages) fail(`${L.file}: ${dims.length} pages, the layout has ${L.pages}`);
  for (const [w, h] of dims) if (Math.abs(w - expectPaper[L.paper][0]) > 0.5 || Math.abs(h - expectPaper[L.paper][1]) > 0.5) fail(`${L.file}: a page of ${w.toFixed(1)} x ${h.toFixed(1)} mm is not ${L.paper}`);
  if (L.gores.length !== 12 || L.caps.length !== 2) fail(`${L.file}: ${L.gores.length} gores and ${L.caps.length} caps`);

  // Printed a fifth finer than the picture lies on the ball.
  const DPI = Math.max(150, Math.ceil((1.2 * picture.w * 25.4) / (Math.PI * L.diameterMm)));
  const tmp = fs.mkdtempSync(path.join(require('os').tmpdir(), 'gores-check-'));
  // Cairo places pictures at their exact size; poppler's own renderer rounds them to whole pixels.
  execFileSync('pdftocairo', ['-png', '-r', String(DPI), pdf, path.join(tmp, 'p')]);
  const pages = fs.readdirSync(tmp).sort((a, b) => Number(a.match(/(\d+)\.png$/)[1]) - Number(b.match(/(\d+)\.png$/)[1]))
    .map((f) => readPpm(execFileSync('convert', [path.join(tmp, f), '-depth', '8', 'ppm:-'], { maxBuffer: 1 << 28 })));
  fs.rmSync(tmp, { recursive: true, force: true });

  // Patches on both sides of each seam, starting a little way in from the cut line (whose ink
  // covers the last fraction of a millimetre), and on both sides of each cap's rim.
  const mmPerPx = (Math.PI * L.diameterMm) / picture.w;
  const inset = Math.ceil(0.45 / mmPerPx) + 1; const depth = inset + 8;
  const seams = [];
  for (const g of L.gores) {
    const east = g.lon0 + 180 / L.gores.length;
    const cells = (side) => (v) => {
      const lat = 90 - (v + 0.5) / px; const stretch = 1 / Math.cos(lat * rad);
      const ue = Math.round((east + 180) * px); const out = [];
      for (let dv = -7; dv <= 7; dv++) for (let d = Math.round(inset * stretch); d < Math.round((inset + (depth - inset) * 1.5) * stretch); d++) out.push([side < 0 ? ue - 1 - d : ue + d, v + dv]);
      return out;
    };
    seams.push({ name: `gores ${g.number}|${g.number % 12 + 1}`, sides: [cells(-1), cells(1)] });
  }
  for (const north of [true, false]) {
    const rim = Math.round((90 - (north ? L.capLat : -L.capLat)) * px);
    // Rows d pixels from the rim, towards the pole (the cap) or towards the equator (the gores).
    const row = (towardsPole, d) => (towardsPole === north ? rim - 1 - d : rim + d);
    const cells = (towardsPole) => (u) => {
      const out = [];
      for (let du = -7; du <= 7; du++) for (let d = inset; d < depth; d++) out.push([u + du, row(towardsPole, d)]);
      return out;
    };
    seams.push({ name: north ? 'north cap rim' : 'south cap rim', sides: [cells(true), cells(false)], along: 'u' });
  }

  for (const seam of seams) {
    let n = 0; let worst = 0; let rmsSum = 0; const bad = [];
    const positions = seam.along === 'u'
      ? Array.from({ length: 72 }, (_, i) => Math.round((i + 0.5) * picture.w / 72))
      : Array.from({ length: 90 }, (_, i) => Math.round(((90 - L.capLat + 3) * px) + i * ((2 * (L.capLat - 3)) * px) / 90));
    for (const pos of positions) {
      for (const side of seam.sides) {
        const cells = side(pos);
        const r = patchShift(L, DPI, pages, cells);
        if (!r) continue;
        n++; rmsSum += r.rms;
        const off = Math.hypot(r.dx, r.dy); worst = Math.max(worst, off);
        if (off > 1) bad.push(`${cells[0]} by (${r.dx.toFixed(2)}, ${r.dy.toFixed(2)})`);
      }
    }
    if (n < 8) fail(`${L.file} ${seam.name}: only ${n} patches with detail`);
    if (bad.length) fail(`${L.file} ${seam.name}: ${bad.length} of ${n} patches off by more than a pixel: ${bad.slice(0, 3).join('; ')}`);
    if (n && rmsSum / n > 40) fail(`${L.file} ${seam.name}: colours differ by ${(rmsSum / n).toFixed(1)} on average`);
    console.log(`${L.file} ${seam.name}: ${n} patches, worst ${worst.toFixed(2)} px, rms ${(rmsSum / Math.max(1, n)).toFixed(1)}`);
  }
}
console.log(failures ? `check-gores: ${failures} failed` : 'check-gores: passed');
process.exit(failures ? 1 : 0);
