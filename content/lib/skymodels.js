'use strict';
// The constellation models: one template a constellation, "BlueprintConstellation/Model_" + id, holding
// its own camera and the constellation's stars and line segments, laid out as the sky shows them from
// the Earth: the constellation's centre straight ahead (+z), celestial north up (+y), east to the left.
// The app's DetailConstellation dresses the points (a marker on every star point, a segment on every
// line point) and adds the sky under "Sky"; a line point's scale along z is the segment's length.
const path = require('path');
const { writeFileIfChanged, mkdirp } = require('./util');

const DEG = Math.PI / 180;
const DISTANCE = 10; // sky units from the camera to the stars

const unit = (ra, dec) => [Math.cos(dec * DEG) * Math.cos(ra * DEG), Math.cos(dec * DEG) * Math.sin(ra * DEG), Math.sin(dec * DEG)];
const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
const round = (v) => Math.round(v * 1e4) / 1e4;

// Local sky coordinates of (ra, dec) around the centre (ra0, dec0): x west, y north, z ahead.
function frame(ra0, dec0) {
  const c = unit(ra0, dec0);
  const east = [-Math.sin(ra0 * DEG), Math.cos(ra0 * DEG), 0];
  const north = [-Math.sin(dec0 * DEG) * Math.cos(ra0 * DEG), -Math.sin(dec0 * DEG) * Math.sin(ra0 * DEG), Math.cos(dec0 * DEG)];
  return (ra, dec) => { const v = unit(ra, dec); return [-dot(v, east) * DISTANCE, dot(v, north) * DISTANCE, dot(v, c) * DISTANCE]; };
}

// The turn of the sky sphere (an inside-out sphere showing nightsky.js's picture) into this frame: the
// sphere's x, y and z axes point at ra 270° dec 0, at the north pole and at ra 0° dec 0; as Euler angles
// in the engine's order (z, then x, then y).
function skyRotation(ra0, dec0) {
  const east = [-Math.sin(ra0 * DEG), Math.cos(ra0 * DEG), 0];
  const c = unit(ra0, dec0);
  const north = [-Math.sin(dec0 * DEG) * Math.cos(ra0 * DEG), -Math.sin(dec0 * DEG) * Math.sin(ra0 * DEG), Math.cos(dec0 * DEG)];
  const local = (e) => [-dot(e, east), dot(e, north), dot(e, c)];
  const cols = [local([0, -1, 0]), local([0, 0, 1]), local([1, 0, 0])];
  const m = (r, k) => cols[k][r]; // row r, column k
  const x = Math.asin(Math.max(-1, Math.min(1, -m(1, 2))));
  return [round(x / DEG), round(Math.atan2(m(0, 2), m(2, 2)) / DEG), round(Math.atan2(m(1, 0), m(1, 1)) / DEG)];
}

// Euler angles (x pitch, y yaw; degrees) that turn +z toward `d`.
function lookAt(d) {
  const len = Math.hypot(...d);
  return [round(-Math.asin(d[1] / len) / DEG), round(Math.atan2(d[0], d[2]) / DEG), 0];
}

function model(k) {
  const place = frame(k.ra, k.dec);
  const key = (p) => p.map((v) => v.toFixed(3)).join(',');
  const stars = new Map();
  const lines = [];
  let spread = 0;
  for (const polyline of k.lines) {
    const pts = polyline.map(([ra, dec]) => place(ra, dec));
    for (const p of pts) {
      stars.set(key(p), p);
      spread = Math.max(spread, Math.atan2(Math.hypot(p[0], p[1]), p[2]) / DEG);
    }
    for (let i = 1; i < pts.length; i++) {
      const a = pts[i - 1]; const b = pts[i];
      const d = [b[0] - a[0], b[1] - a[1], b[2] - a[2]];
      const len = Math.hypot(...d);
      if (len < 1e-6) continue;
      lines.push({ name: 'L' + lines.length, layer: 'Detail',
        transform: { position: a.map((v, j) => round(v + d[j] / 2)), rotation: lookAt(d), scale: [1, 1, round(len)] } });
    }
  }
  const point = (p, i) => ({ name: 'S' + i, layer: 'Detail', transform: { position: p.map(round) } });
  // The camera sees the whole figure with a margin, in the part of the screen left of the view's panel.
  const fov = Math.min(100, Math.max(24, 2.6 * spread + 8));
  return {
    name: 'Model_' + k.id, layer: 'Detail',
    components: [{ type: 'DetailConstellation', m_ViewModeType: 'Constellation', TransformStarsParent: 'Stars', TransformLinesParent: 'Lines' }],
    children: [
      { name: 'Camera', layer: 'Detail', components: [{ type: 'Camera', fieldOfView: round(fov), nearClipPlane: 0.1, farClipPlane: 100,
        clearFlags: 'SolidColor', backgroundColor: '#040914', depth: 5, cullingMask: 256, rect: [0, 0, 0.6, 1] }] },
      { name: 'Sky', layer: 'Detail', transform: { rotation: skyRotation(k.ra, k.dec) } },
      { name: 'Stars', layer: 'Detail', children: [...stars.values()].map(point) },
      { name: 'Lines', layer: 'Detail', children: lines },
    ],
  };
}

function constellationModels(out, cons) {
  mkdirp(out);
  for (const k of cons) writeFileIfChanged(path.join(out, `Model_${k.id}.json`), JSON.stringify(model(k)) + '\n');
  return cons.length;
}

module.exports = { constellationModels, skyRotation, frame };
