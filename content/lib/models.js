'use strict';
// Generated models for the standard detail views: a volcano, a mountain, a ringed planet and a
// canyon, each about one unit across, standing on y = 0 (the planet centred on the origin).
// Every model is coloured by a ramp: a small picture whose rows are colour gradients; a vertex's
// u picks its place on its ramp, so that colours blend between neighbouring vertices as the ramp
// does. The same colours are written as vertex colours for viewers that read them. Each model is
// Models/<Name>.gltf (+ .bin), its ramp Models/<Name>.png and its material Models/<Name>.mat.
const path = require('path');
const { writeGltf, encodePng } = require('./gltf');
const { writeFileIfChanged } = require('./util');

const hex = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16) / 255);
const lerp = (a, b, t) => a + (b - a) * t;

// A ramp: colour stops [t, '#rrggbb'] with t rising from 0 to 1.
function sampleRamp(stops, t) {
  t = Math.min(1, Math.max(0, t));
  let i = 0;
  while (i + 1 < stops.length - 1 && stops[i + 1][0] < t) i++;
  const [t0, c0] = stops[i]; const [t1, c1] = stops[Math.min(i + 1, stops.length - 1)];
  const k = t1 > t0 ? Math.min(1, Math.max(0, (t - t0) / (t1 - t0))) : 0;
  const a = hex(c0); const b = hex(c1);
  return [0, 1, 2].map((j) => lerp(a[j], b[j], k));
}

// Ramps as picture rows: each ramp takes `rowHeight` rows of `width` pixels.
function rampPicture(ramps, width = 128, rowHeight = 4) {
  const height = ramps.length * rowHeight;
  const px = Buffer.alloc(width * height * 4);
  ramps.forEach((stops, r) => {
    for (let x = 0; x < width; x++) {
      const c = sampleRamp(stops, (x + 0.5) / width).map((v) => Math.round(v * 255));
      for (let y = r * rowHeight; y < (r + 1) * rowHeight; y++) px.set([...c, 255], (y * width + x) * 4);
    }
  });
  return { png: encodePng(width, height, px), rows: ramps.length };
}

class Builder {
  constructor(ramps) { this.ramps = ramps; this.positions = []; this.normals = []; this.uvs = []; this.colors = []; this.indices = []; }
  // A vertex coloured at t on ramp `ramp`; the normal is filled in by smooth().
  vertex(p, t, ramp = 0) {
    this.positions.push(...p); this.normals.push(0, 0, 0);
    const u = (Math.min(1, Math.max(0, t)) * 126 + 1) / 128; // keep half a pixel off the picture's edges
    this.uvs.push(u, (ramp + 0.5) / this.ramps.length);
    this.colors.push(...sampleRamp(this.ramps[ramp], t), 1);
    return this.positions.length / 3 - 1;
  }
  // Counter-clockwise seen from the front.
  tri(a, b, c) { this.indices.push(a, b, c); }
  quad(a, b, c, d) { this.indices.push(a, b, c, a, c, d); }
  // Vertex normals as area-weighted sums of the face normals around each vertex.
  smooth() {
    const P = this.positions; const N = this.normals;
    for (let i = 0; i < this.indices.length; i += 3) {
      const [a, b, c] = [this.indices[i], this.indices[i + 1], this.indices[i + 2]];
      const u = [0, 1, 2].map((k) => P[b * 3 + k] - P[a * 3 + k]); const v = [0, 1, 2].map((k) => P[c * 3 + k] - P[a * 3 + k]);
      const n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]];
      for (const x of [a, b, c]) for (let k = 0; k < 3; k++) N[x * 3 + k] += n[k];
    }
    for (let i = 0; i < N.length; i += 3) {
      const l = Math.hypot(N[i], N[i + 1], N[i + 2]) || 1;
      N[i] /= l; N[i + 1] /= l; N[i + 2] /= l;
      if (N[i] === 0 && N[i + 1] === 0 && N[i + 2] === 0) N[i + 1] = 1;
    }
    return this;
  }
}

// A seeded value noise, so that a rebuild writes the same bytes.
function noise2(seed) {
  const h = (x, y) => { let n = (x * 374761393 + y * 668265263 + seed * 982451653) | 0; n = Math.imul(n ^ (n >>> 13), 1274126177); return ((n ^ (n >>> 16)) >>> 0) / 4294967296; };
  const s = (t) => t * t * (3 - 2 * t);
  return (x, y) => {
    const xi = Math.floor(x); const yi = Math.floor(y); const fx = s(x - xi); const fy = s(y - yi);
    return lerp(lerp(h(xi, yi), h(xi + 1, yi), fx), lerp(h(xi, yi + 1), h(xi + 1, yi + 1), fx), fy);
  };
}
const fbm = (n, x, y, oct = 4) => { let s = 0; let a = 0.5; let f = 1; for (let i = 0; i < oct; i++) { s += a * n(x * f, y * f); a *= 0.5; f *= 2; } return s; };

// A heightfield over [-0.5, 0.5]² with `n` cells a side; height(x, z) gives y and colour(x, z, y)
// gives the ramp place. Seen from above (+y), so its triangles wind counter-clockwise from there.
// With `skirtColour(y)` the four sides get walls down to y = 0, coloured at the ramp place it gives.
function heightfield(b, n, height, colour, skirtColour) {
  const idx = [];
  for (let j = 0; j <= n; j++) for (let i = 0; i <= n; i++) {
    const x = -0.5 + i / n; const z = -0.5 + j / n; const y = height(x, z);
    idx.push(b.vertex([x, y, z], colour(x, z, y)));
  }
  const at = (i, j) => idx[j * (n + 1) + i];
  for (let j = 0; j < n; j++) for (let i = 0; i < n; i++) b.quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  if (skirtColour === undefined) return b;
  // Walls from the edge down to y = 0 (their own vertices, so that their normals stay level).
  const P = b.positions;
  const edge = (k) => [P[k * 3], P[k * 3 + 1], P[k * 3 + 2]];
  const sides = [[0, 1, 0, 0], [n, 0, 0, 1], [n, n, -1, 0], [0, n, 0, -1]]; // start i, j and step, going round
  for (const [i0, j0, di, dj] of sides) {
    for (let s = 0; s < n; s++) {
      const p = edge(at(i0 + di * s, j0 + dj * s)); const q = edge(at(i0 + di * (s + 1), j0 + dj * (s + 1)));
      const a = b.vertex([p[0], 0, p[2]], 0, 0); const c = b.vertex([q[0], 0, q[2]], 0, 0);
      const pt = b.vertex(p, skirtColour(p[1])); const qt = b.vertex(q, skirtColour(q[1]));
      b.quad(a, pt, qt, c);
    }
  }
  return b;
}

// A surface of revolution around y from a profile of [radius, y, t] points; `wobble(angle, k)`
// scales the radius of profile point k at an angle.
function lathe(b, profile, segments, wobble = () => 1, ramp = 0) {
  const rows = profile.map(([r, y, t], k) => {
    const row = [];
    for (let s = 0; s <= segments; s++) {
      const a = (2 * Math.PI * s) / segments; const w = r * wobble(a % (2 * Math.PI), k);
      row.push(b.vertex([w * Math.sin(a), y, w * Math.cos(a)], t, ramp));
    }
    return row;
  });
  // Going up the profile and round by increasing angle is counter-clockwise seen from outside.
  for (let k = 0; k + 1 < rows.length; k++) for (let s = 0; s < segments; s++) b.quad(rows[k][s], rows[k][s + 1], rows[k + 1][s + 1], rows[k + 1][s]);
  return b;
}

function volcano() {
  const ramps = [[[0, '#4f7d3a'], [0.12, '#6b6a3a'], [0.3, '#7a5a3c'], [0.62, '#4a3f3a'], [0.78, '#2e2a29'], [0.84, '#c8431b'], [1, '#ffb02e']]];
  const b = new Builder(ramps);
  const profile = [];
  for (let k = 0; k <= 14; k++) { // the slope: concave, steeper towards the top
    const s = k / 14; const r = lerp(0.52, 0.14, Math.pow(s, 0.8)); const y = 0.5 * (1 - Math.pow(1 - s, 1.7));
    profile.push([r, y, 0.8 * s]);
  }
  profile.push([0.1, 0.46, 0.83], [0.07, 0.4, 0.9], [0.001, 0.39, 1]); // the crater, glowing at its floor
  const n = noise2(7);
  lathe(b, [[0.6, 0, 0], ...profile], 72, (a, k) => (k < 2 ? 1 : 1 + 0.12 * (fbm(n, Math.cos(a) * 3 + 5, Math.sin(a) * 3 + k * 0.3) - 0.5)));
  return { name: 'Volcano', ramps, mesh: b.smooth() };
}

function mountain() {
  const ramps = [[[0, '#3f7f3a'], [0.22, '#6f8f45'], [0.4, '#7b6a55'], [0.62, '#8a8580'], [0.72, '#a9a6a2'], [0.76, '#f4f6fa'], [1, '#ffffff']]];
  const b = new Builder(ramps);
  const n = noise2(3);
  const peaks = [[0.05, -0.02, 0.62, 0.16], [-0.2, 0.12, 0.42, 0.13], [0.24, 0.16, 0.36, 0.12], [-0.05, -0.26, 0.3, 0.12]];
  const h = (x, z) => {
    let y = 0;
    for (const [px, pz, ph, pw] of peaks) y = Math.max(y, ph * Math.exp(-((x - px) ** 2 + (z - pz) ** 2) / (2 * pw * pw)));
    const ridge = 1 - Math.abs(fbm(n, x * 6 + 10, z * 6 + 10) * 2 - 1);
    const edge = Math.max(0, 1 - Math.pow(Math.max(Math.abs(x), Math.abs(z)) * 2, 6));
    return Math.max(0, (y * (0.8 + 0.35 * ridge) + 0.03 * fbm(n, x * 20, z * 20)) * edge);
  };
  heightfield(b, 80, h, (x, z, y) => y / 0.7 + 0.06 * (fbm(n, x * 30 + 3, z * 30) - 0.5));
  return { name: 'Mountain', ramps, mesh: b.smooth() };
}

function ringedPlanet() {
  const ramps = [
    [[0, '#b08d5a'], [0.2, '#d9c08c'], [0.35, '#c9a46a'], [0.45, '#efe0b9'], [0.55, '#d8b77e'], [0.7, '#e8d3a2'], [0.85, '#c19a63'], [1, '#9f7d4e']],
    [[0, '#7d6e5a'], [0.3, '#c9b48f'], [0.55, '#e6d6b3'], [0.6, '#2a241d'], [0.66, '#2a241d'], [0.7, '#d9c7a1'], [1, '#a8977a']],
  ];
  const b = new Builder(ramps);
  const prof = [];
  for (let k = 0; k <= 40; k++) { const lat = -90 + (180 * k) / 40; const c = Math.cos((lat * Math.PI) / 180); prof.push([0.32 * c, 0.32 * Math.sin((lat * Math.PI) / 180) * 0.92, (lat + 90) / 180]); }
  lathe(b, prof, 64);
  // The rings, tilted like Saturn's (about 27 degrees), with both faces drawn.
  const tilt = (27 * Math.PI) / 180;
  const rot = ([x, y, z]) => [x, y * Math.cos(tilt) - z * Math.sin(tilt), y * Math.sin(tilt) + z * Math.cos(tilt)];
  const radii = [0.42, 0.47, 0.52, 0.56, 0.58, 0.6, 0.66, 0.7];
  for (const side of [1, -1]) {
    const rows = radii.map((r) => {
      const row = [];
      for (let s = 0; s <= 96; s++) { const a = (2 * Math.PI * s) / 96; row.push(b.vertex(rot([r * Math.sin(a), 0.0005 * side, r * Math.cos(a)]), (r - 0.42) / 0.28, 1)); }
      return row;
    });
    for (let k = 0; k + 1 < rows.length; k++) for (let s = 0; s < 96; s++) {
      if (side > 0) b.quad(rows[k][s], rows[k + 1][s], rows[k + 1][s + 1], rows[k][s + 1]);
      else b.quad(rows[k][s], rows[k][s + 1], rows[k + 1][s + 1], rows[k + 1][s]);
    }
  }
  b.positions.forEach((v, i) => { if (i % 3 === 1) b.positions[i] = v + 0.5; }); // stand it on y = 0 like the others
  return { name: 'RingedPlanet', ramps, mesh: b.smooth() };
}

function canyon() {
  const ramps = [[[0, '#2f74b5'], [0.1, '#4b8fcf'], [0.14, '#8c5a3a'], [0.3, '#b5653a'], [0.42, '#d98c4a'], [0.52, '#a84f2e'],
    [0.64, '#e3b27a'], [0.76, '#c0623a'], [0.88, '#d9a066'], [0.94, '#a7955a'], [1, '#7f8c4a']]];
  const b = new Builder(ramps);
  const n = noise2(11);
  const plateau = 0.32;
  const h = (x, z) => {
    const centre = 0.16 * Math.sin(z * 7.5) + 0.05 * Math.sin(z * 19 + 1);
    const d = Math.abs(x - centre);
    const depth = d < 0.05 ? 1 : d < 0.2 ? 1 - Math.pow((d - 0.05) / 0.15, 0.7) : 0;
    const terraces = Math.round(depth * 5) / 5 * 0.35 + depth * 0.65; // stepped walls
    return plateau * (1 - 0.92 * terraces) + 0.015 * fbm(n, x * 14, z * 14);
  };
  const colour = (y) => (y < plateau * 0.1 ? 0.05 : 0.12 + 0.88 * (y / (plateau + 0.02)));
  heightfield(b, 110, h, (x, z, y) => colour(y), colour);
  return { name: 'Canyon', ramps, mesh: b.smooth() };
}

const MODELS = [volcano, mountain, ringedPlanet, canyon];

function writeModels(dir) {
  const report = {};
  for (const make of MODELS) {
    const { name, ramps, mesh } = make();
    const pic = rampPicture(ramps);
    writeFileIfChanged(path.join(dir, name + '.png'), pic.png);
    writeFileIfChanged(path.join(dir, name + '.mat'), JSON.stringify({ shader: 'Diffuse', color: '#FFFFFF', mainTexture: 'Models/' + name }, null, 1) + '\n');
    report[name] = writeGltf(path.join(dir, name + '.gltf'), mesh, { colours: `ramp picture Models/${name}.png (also as COLOR_0)`, material: 'Models/' + name });
  }
  return report;
}

module.exports = { writeModels, sampleRamp, MODELS };
