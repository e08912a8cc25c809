#!/usr/bin/env node
'use strict';
// The constellation view's sky picture against the star catalogue: bright stars are bright at their
// places, with their colours (Betelgeuse red, Rigel blue-white), the sky between stars is dark, and every
// constellation model turns the sphere so that the picture's stars lie behind the model's own star
// points (the sphere's mapping as the engine's inside-out sphere has it).
//   check-night-sky.js PACK      (exit 77 while the pack has no sky picture)
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const pack = process.argv[2];
const R = (...p) => path.join(pack || '', 'resources', ...p);
if (!pack || !fs.existsSync(R('Sky', 'NightSky.jpg'))) { console.log('check-night-sky: no sky picture in the pack; skipped'); process.exit(77); }
const { pixelOf } = require('../lib/nightsky');
const stars = require('../lib/sources').allStars();
let failures = 0;
const fail = (m) => { failures++; console.error('FAIL ' + m); };

const pic = R('Sky', 'NightSky.jpg');
const [W, H] = execFileSync('identify', ['-format', '%w %h', pic]).toString().split(' ').map(Number);
if (W !== 2 * H) fail(`the sky is ${W} x ${H}, not 2:1`);
const rgb = execFileSync('convert', [pic, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 28 });
const at = (x, y) => { x = ((Math.round(x) % W) + W) % W; y = Math.min(H - 1, Math.max(0, Math.round(y))); const i = (y * W + x) * 3; return [rgb[i], rgb[i + 1], rgb[i + 2]]; };
const lum = ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b;
// The brightest pixel within `k` pixels of the top-left-based point (scaled to this picture).
const peak = (x, y, k = 3) => { let best = [0, 0, 0]; for (let dy = -k; dy <= k; dy++) for (let dx = -k; dx <= k; dx++) { const c = at(x + dx, y + dy); if (lum(c) > lum(best)) best = c; } return best; };
const scale = ([x, y]) => [x * W / 4096, y * H / 2048];

const byName = (n) => stars.find((s) => s.name === n);
for (const n of ['Sirius', 'Vega', 'Betelgeuse', 'Rigel', 'Polaris', 'Canopus']) {
  const s = byName(n); if (!s) { fail(`${n} is not in the catalogue`); continue; }
  const c = peak(...scale(pixelOf(s.ra, s.dec)), 1);
  if (lum(c) < 200) fail(`${n} (mag ${s.mag}) is dim in the sky: ${c}`);
}
const bet = peak(...scale(pixelOf(byName('Betelgeuse').ra, byName('Betelgeuse').dec)), 1);
const rig = peak(...scale(pixelOf(byName('Rigel').ra, byName('Rigel').dec)), 1);
if (!(bet[0] - bet[2] > 40 && rig[2] >= rig[0])) fail(`Betelgeuse ${bet} is not red and Rigel ${rig} not blue-white`);

// Dark between the stars: places at least 1.5 degrees from any catalogue star.
const unit = (ra, dec) => { const d = Math.PI / 180; return [Math.cos(dec * d) * Math.cos(ra * d), Math.cos(dec * d) * Math.sin(ra * d), Math.sin(dec * d)]; };
const su = stars.map((s) => unit(s.ra, s.dec));
let dark = 0; let open = 0;
for (let k = 0; k < 4000 && open < 200; k++) {
  const ra = (k * 137.508) % 360; const dec = Math.asin(2 * ((k * 0.6180339) % 1) - 1) * 180 / Math.PI;
  const u = unit(ra, dec);
  if (su.some((v) => u[0] * v[0] + u[1] * v[1] + u[2] * v[2] > Math.cos(1.5 * Math.PI / 180))) continue;
  open++; if (lum(at(...scale(pixelOf(ra, dec)))) < 40) dark++;
}
if (open < 100 || dark < open * 0.95) fail(`${dark} of ${open} places far from any star are dark`);

// Every model's star points, seen through its turned sphere, fall on bright pixels of the picture.
const D = Math.PI / 180;
const rotate = ([x, y, z], v) => { // Euler angles in the engine's order: z, then x, then y
  let [a, b, c] = v;
  [a, b] = [a * Math.cos(z * D) - b * Math.sin(z * D), a * Math.sin(z * D) + b * Math.cos(z * D)];
  [b, c] = [b * Math.cos(x * D) - c * Math.sin(x * D), b * Math.sin(x * D) + c * Math.cos(x * D)];
  [a, c] = [a * Math.cos(y * D) + c * Math.sin(y * D), -a * Math.sin(y * D) + c * Math.cos(y * D)];
  return [a, b, c];
};
const inverse = ([x, y, z], v) => { // the same turn backwards: -y, then -x, then -z
  let [a, b, c] = v;
  [a, c] = [a * Math.cos(-y * D) + c * Math.sin(-y * D), -a * Math.sin(-y * D) + c * Math.cos(-y * D)];
  [b, c] = [b * Math.cos(-x * D) - c * Math.sin(-x * D), b * Math.sin(-x * D) + c * Math.cos(-x * D)];
  [a, b] = [a * Math.cos(-z * D) - b * Math.sin(-z * D), a * Math.sin(-z * D) + b * Math.cos(-z * D)];
  return [a, b, c];
};
if (Math.hypot(...inverse([30, 40, 50], rotate([30, 40, 50], [1, 2, 3])).map((v, i) => v - [1, 2, 3][i])) > 1e-9) fail('the check\'s own turn is wrong');
// The engine's inside-out sphere: vertex (cos lat sin lon, sin lat, -cos lat cos lon) with
// lon = (s - 0.5) 2pi and lat = (v - 0.5) pi, showing the picture at u = 1 - s, v from the bottom.
const pixelOfMesh = ([x, y, z]) => {
  const len = Math.hypot(x, y, z); const lat = Math.asin(y / len); const lon = Math.atan2(x, -z);
  const s = lon / (2 * Math.PI) + 0.5; const u = 1 - s; const v = lat / Math.PI + 0.5;
  return [u * W, (1 - v) * H];
};
const dir = R('BlueprintConstellation');
let points = 0; let lit = 0; const dimModels = [];
for (const f of fs.readdirSync(dir).filter((f) => f.endsWith('.json'))) {
  const m = JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'));
  const sky = m.children.find((c) => c.name === 'Sky');
  if (!sky || !sky.transform || !sky.transform.rotation) { fail(`${f} has no turned Sky`); continue; }
  const pts = m.children.find((c) => c.name === 'Stars').children;
  let here = 0;
  for (const p of pts) { points++; const ok = lum(peak(...pixelOfMesh(inverse(sky.transform.rotation, p.transform.position)), 4)) > 80; lit += ok; here += ok; }
  if (here < pts.length * 0.8) dimModels.push(`${f} ${here}/${pts.length}`);
}
if (points < 500 || lit < points * 0.95 || dimModels.length) fail(`${lit} of ${points} model star points lie on bright sky pixels; off in ${dimModels.join(', ')}`);
console.log(`check-night-sky: ${lit} of ${points} model star points on stars, ${dark} of ${open} open places dark`);
process.exit(failures ? 1 : 0);
