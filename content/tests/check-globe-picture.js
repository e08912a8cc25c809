#!/usr/bin/env node
'use strict';
// The globe picture and its sphere datasets: the datasets name the picture and the balls' sizes,
// the picture is 2:1, and seen on the ball from any side, close up, it shows corners a feature
// tracker can hold on to: views of 30° of the ball centred on points spread evenly over it (poles
// and open Pacific included) each hold at least MIN_CORNERS strong corners.
//   check-globe-picture.js PACK      (exit 77 while the pack has no globe picture)
//   LIST_WEAK=N also lists the N views with the fewest corners, to see where the picture needs more.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const pack = process.argv[2];
const A = (...p) => path.join(pack || '', 'assets', 'ARDatasets', ...p);
if (!pack || !fs.existsSync(A('GlobeSphere.jpg'))) { console.log('check-globe-picture: no globe picture in the pack; skipped'); process.exit(77); }

const MIN_CORNERS = 30;
const VIEWS = 400; const FIELD = 30; const N = 160; // view: N x N pixels over FIELD degrees
let failures = 0;
const fail = (m) => { failures++; console.error('FAIL ' + m); };

for (const [file, d] of [['GlobeSphere20.xml', 0.2], ['GlobeSphere30.xml', 0.3]]) {
  const xml = fs.existsSync(A(file)) ? fs.readFileSync(A(file), 'utf8') : '';
  const m = xml.match(/^<Dataset><GlobeTarget name="([^"]+)" image="([^"]+)" diameter="([\d.]+)"\/><\/Dataset>\s*$/);
  if (!m) { fail(`${file}: not one GlobeTarget: ${xml.slice(0, 120)}`); continue; }
  if (m[1] !== 'Globe' || m[2] !== 'GlobeSphere.jpg' || Math.abs(Number(m[3]) - d) > 1e-9) fail(`${file}: ${m.slice(1).join(', ')}`);
}

const pic = A('GlobeSphere.jpg');
const [W, H] = execFileSync('identify', ['-format', '%w %h', pic]).toString().split(' ').map(Number);
if (W !== 2 * H || W < 4096) fail(`the picture is ${W} x ${H}, not 2:1 and at least 4096 wide`);
const grey = execFileSync('convert', [pic, '-colorspace', 'Gray', '-depth', '8', 'gray:-'], { maxBuffer: 1 << 28 });

// A gnomonic view (what a camera close to the ball sees) centred on (lon0, lat0), north up.
function view(lon0, lat0) {
  const rad = Math.PI / 180; const out = new Float32Array(N * N);
  const f = Math.tan((FIELD / 2) * rad);
  const [sl, cl] = [Math.sin(lat0 * rad), Math.cos(lat0 * rad)];
  for (let j = 0; j < N; j++) {
    for (let i = 0; i < N; i++) {
      const x = ((i + 0.5) / N * 2 - 1) * f; const y = (1 - (j + 0.5) / N * 2) * f;
      const rho = Math.hypot(x, y); const c = Math.atan(rho);
      const lat = rho ? Math.asin(Math.cos(c) * sl + (y * Math.sin(c) * cl) / rho) : lat0 * rad;
      const lon = lon0 * rad + Math.atan2(x * Math.sin(c), rho * cl * Math.cos(c) - y * sl * Math.sin(c));
      const u = ((((lon / rad + 180) / 360) * W) % W + W) % W; const v = Math.min(H - 1, ((90 - lat / rad) / 180) * H);
      out[j * N + i] = grey[Math.floor(v) * W + Math.floor(u)];
    }
  }
  return out;
}

// Shi-Tomasi corners: local maxima of the smaller eigenvalue of the 5 x 5 structure tensor.
function corners(img) {
  const gx = new Float32Array(N * N); const gy = new Float32Array(N * N); const r = new Float32Array(N * N);
  for (let y = 1; y < N - 1; y++) for (let x = 1; x < N - 1; x++) { gx[y * N + x] = (img[y * N + x + 1] - img[y * N + x - 1]) / 2; gy[y * N + x] = (img[(y + 1) * N + x] - img[(y - 1) * N + x]) / 2; }
  for (let y = 3; y < N - 3; y++) {
    for (let x = 3; x < N - 3; x++) {
      let a = 0; let b = 0; let c = 0;
      for (let dy = -2; dy <= 2; dy++) for (let dx = -2; dx <= 2; dx++) { const k = (y + dy) * N + x + dx; a += gx[k] * gx[k]; b += gy[k] * gy[k]; c += gx[k] * gy[k]; }
      r[y * N + x] = (a + b) / 2 - Math.sqrt(((a - b) / 2) ** 2 + c * c);
    }
  }
  let n = 0;
  for (let y = 4; y < N - 4; y++) {
    for (let x = 4; x < N - 4; x++) {
      const v = r[y * N + x];
      if (v < 25 * 25 * 6) continue;
      let peak = true;
      for (let dy = -3; dy <= 3 && peak; dy++) for (let dx = -3; dx <= 3; dx++) if ((dx || dy) && r[(y + dy) * N + x + dx] >= v) { peak = false; break; }
      if (peak) n++;
    }
  }
  return n;
}

// View centres spread evenly over the ball (a Fibonacci lattice), with both poles.
const centres = [[0, 90], [0, -90]];
for (let k = 0; k < VIEWS; k++) {
  const lat = Math.asin(1 - (2 * (k + 0.5)) / VIEWS) * 180 / Math.PI;
  centres.push([((k * 137.50776405) % 360) - 180, lat]);
}
const counts = centres.map(([lon, lat]) => ({ lon, lat, n: corners(view(lon, lat)) })).sort((a, b) => a.n - b.n);
const at = (q) => counts[Math.floor(q * (counts.length - 1))].n;
const weak = counts.filter((c) => c.n < MIN_CORNERS);
console.log(`check-globe-picture: corners in ${counts.length} views of ${FIELD}°: least ${at(0)} (at ${counts[0].lon.toFixed(0)}, ${counts[0].lat.toFixed(0)}), 5 % ${at(0.05)}, median ${at(0.5)}`);
if (process.env.LIST_WEAK) console.log(counts.slice(0, Number(process.env.LIST_WEAK)).map((c) => `${c.lon.toFixed(0)},${c.lat.toFixed(0)}:${c.n}`).join(" "));
if (weak.length) fail(`${weak.length} views with fewer than ${MIN_CORNERS} corners, as ${weak.slice(0, 5).map((c) => `(${c.lon.toFixed(0)}, ${c.lat.toFixed(0)}): ${c.n}`).join(', ')}`);
console.log(failures ? `check-globe-picture: ${failures} failed` : 'check-globe-picture: passed');
process.exit(failures ? 1 : 0);
