'use strict';
// The 3-D model of each science lesson page: the template "<page id>" at the resources root (the
// lesson view creates it by the page id). The lesson camera orbits (0, 0.05, 0) from 0.3 away on the
// +z side, so each model is about 0.2 across around that point: a root named by the page id, one child
// "Model" at the centre with MeshCenterFlag, and below it the parts and one marker "Marker_<k>"
// (CreateNameUI, IndexClick k) on the part that element k of the page names. Pages with a flat
// diagram carry LessonTextureID on the root (pictures by lessonoverlays.js). Frames and helpers in
// lessonparts.js.
const path = require('path');
const { writeFileIfChanged } = require('./util');
const P = require('./lessonparts');
const { DEG, node, group, add, unit, onBall, ball, box, rod, disc, oval, patch, sun, globe, nightShell, marker } = P;

const CENTRE = [0, 0.05, 0];
const TILT = 23.44;
// The pages whose model carries a flat diagram (lessonoverlays.js draws them).
const OVERLAYS = ['Seasons_0', 'MoonPhases_1', 'WaterCycle_0', 'Rocks_2'];

// Lays items of the given widths out left to right with a gap, centred on x = 0; returns the centres.
function row(widths, gap) {
  const total = widths.reduce((s, w) => s + w, 0) + gap * (widths.length - 1);
  let x = -total / 2; const out = [];
  for (const w of widths) { out.push(x + w / 2); x += w + gap; }
  return out;
}
function rng(seed) { let a = seed >>> 0; return () => { a = (a + 0x6d2b79f5) >>> 0; let t = a; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; }; }
const front = (c, r, out = 0.002) => [c[0], c[1], c[2] + r + out];
// A marker point on the upper (up) or lower front of a ball: labels of a row of balls then alternate in
// height instead of running into each other.
const frontUpDown = (c, r, up) => onBall(c, r + 0.002, [0, up ? 0.75 : -0.75, 0.66]);

// [SECTION] The solar system

const PAGES = {};
PAGES.SolarSystem_0 = () => {
  const R = 0.075; const c = [0, 0, 0];
  const spots = [[[-0.35, -0.2, 0.9], 0.018], [[-0.25, -0.3, 0.9], 0.011], [[0.2, 0.3, 0.93], 0.014], [[0.3, 0.2, 0.93], 0.009], [[0.05, -0.45, 0.89], 0.01]];
  const a = 50 * DEG; const limb = [R * Math.cos(a), R * Math.sin(a), 0.004]; const n = [Math.cos(a), Math.sin(a), 0]; const tg = [-Math.sin(a), Math.cos(a), 0];
  const arc = [];
  for (let i = 0; i <= 8; i++) { const t = (i / 8) * Math.PI; arc.push(add(limb, [0.024 * (Math.cos(t) * tg[0] + Math.sin(t) * n[0]), 0.024 * (Math.cos(t) * tg[1] + Math.sin(t) * n[1]), 0])); }
  return [
    ball('Photosphere', c, 2 * R, 'Sun'), ball('Glow', c, 2.3 * R, 'SunGlow'),
    spots.map(([d, s], i) => patch(`Spot_${i}`, c, R, d, s, s * 0.8, 0.004, 'SunSpot')),
    group('Prominence', {}, arc.map((p, i) => ball(`Flare_${i}`, p, 0.011 - Math.abs(i - 4) * 0.0006, 'Prominence'))),
    marker(0, onBall(c, R + 0.002, [0.5, -0.45, 0.74])), marker(1, onBall(c, R + 0.003, spots[2][0])), marker(2, add(add(limb, [0, 0, 0.006]), [0.024 * n[0], 0.024 * n[1], 0])),
  ];
};

PAGES.SolarSystem_1 = () => {
  const sizes = [0.07, 0.016, 0.03, 0.032, 0.024];
  const x = row(sizes, 0.012);
  const at = (i) => [x[i], 0, 0];
  return [
    sun('Sun', [x[0], 0, -0.02], sizes[0]),
    ball('Mercury', at(1), sizes[1], 'Mercury'), ball('Venus', at(2), sizes[2], 'Venus'),
    globe('Earth', at(3), sizes[3]),
    group('Mars', { at: at(4) }, ball('Body', [0, 0, 0], sizes[4], 'Mars'), patch('PolarCap', [0, 0, 0], sizes[4] / 2, [0, 0.92, 0.4], 0.01, 0.01, 0.003, 'PolarCap')),
    [1, 2, 3, 4].map((i) => marker(i - 1, frontUpDown(at(i), sizes[i] / 2, i % 2 === 1))),
  ];
};

PAGES.SolarSystem_2 = () => {
  const saturn = 0.062; // the ringed planet mesh: planet 0.64, rings 1.4 across at scale 1, standing on y = 0
  const widths = [0.058, 1.4 * saturn, 0.03, 0.028];
  const x = row(widths, 0.008);
  const J = widths[0];
  const bands = [-30, -12, 12, 30].map((lat, i) => node(`Band_${i}`, { at: [0, (J / 2) * Math.sin(lat * DEG), 0], size: [J * Math.cos(lat * DEG) + 0.0016, 0.002, J * Math.cos(lat * DEG) + 0.0016], shape: 'Cylinder', mat: 'JupiterBand' }));
  return [
    group('Jupiter', { at: [x[0], 0, 0] }, ball('Body', [0, 0, 0], J, 'Jupiter'), bands, patch('RedSpot', [0, 0, 0], J / 2, [0.3, -0.36, 0.88], 0.014, 0.008, 0.004, 'RedSpot')),
    node('Saturn', { at: [x[1], -0.5 * saturn, 0], size: saturn, mesh: 'Models/RingedPlanet', mat: 'Models/RingedPlanet' }),
    ball('Uranus', [x[2], 0, 0], widths[2], 'Uranus'), ball('Neptune', [x[3], 0, 0], widths[3], 'Neptune'),
    marker(0, frontUpDown([x[0], 0, 0], J / 2, true)), marker(1, frontUpDown([x[1], 0, 0], 0.32 * saturn, false)),
    marker(2, frontUpDown([x[2], 0, 0], widths[2] / 2, true)), marker(3, frontUpDown([x[3], 0, 0], widths[3] / 2, false)),
  ];
};

PAGES.SolarSystem_3 = () => {
  const s = [-0.03, -0.01, 0]; const r = rng(3);
  const rocks = []; let frontRock;
  for (let i = 0; i < 20; i++) {
    const t = (i / 20) * 2 * Math.PI + r() * 0.2; const rad = 0.065 + (r() - 0.5) * 0.012; const k = 0.005 + r() * 0.004;
    const p = [rad * Math.cos(t), (r() - 0.5) * 0.006, rad * Math.sin(t)];
    if (!frontRock || p[2] > frontRock[2]) frontRock = p;
    rocks.push(node(`Asteroid_${i}`, { at: p, turn: [r() * 180, r() * 180, r() * 180], size: [k, k * 0.7, k * 0.85], shape: 'Sphere', mat: 'Asteroid' }));
  }
  const head = [0.055, 0.05, 0.02]; const dir = unit([head[0] - s[0], head[1] - s[1], 0]); const ang = Math.atan2(dir[1], dir[0]) / DEG;
  const tail = (name, l, w, da, mat) => node(name, { at: add(head, [dir[0] * l * 0.45, dir[1] * l * 0.45, -0.002]), turn: [0, 0, ang + da], size: [l, w, w], shape: 'Sphere', mat });
  return [
    sun('Sun', s, 0.035),
    group('Belt', { at: s, turn: [28, 0, 0] }, rocks, marker(0, add(frontRock, [0, 0, 0.006]))),
    group('Comet', {}, ball('Nucleus', head, 0.012, 'CometHead'), tail('DustTail', 0.065, 0.016, 6, 'CometTail'), tail('IonTail', 0.075, 0.008, -4, 'IonTail'), marker(1, front(head, 0.006))),
  ];
};

// [SECTION] Day and night, seasons

// The Earth with its axis, tilted by `tilt` degrees about the screen's z (positive: the top leans left).
function tiltedEarth(at, d, turn, extra = []) {
  return group('Earth', { at, turn }, globe('Globe', [0, 0, 0], d), rod('Axis', [0, -d * 0.72, 0], [0, d * 0.72, 0], d * 0.03, 'Axis'), extra);
}
const rays = (x0, cx, R, ys) => ys.map((y, i) => rod(`Ray_${i}`, [x0, y, 0], [cx - Math.sqrt(R * R - y * y) - 0.002, y, 0], 0.0025, 'SunRay'));

PAGES.DayNight_0 = () => {
  const d = 0.13; const R = 0.078; const arc = [];
  for (let i = 0; i <= 9; i++) { const t = (-60 + (i / 9) * 115) * DEG; arc.push(ball(`Dot_${i}`, [R * Math.sin(t), 0, R * Math.cos(t)], 0.004 + i * 0.0003, 'Arrow')); }
  const te = 62 * DEG; const E = [R * Math.sin(te), 0, R * Math.cos(te)]; const tg = [Math.cos(te), 0, -Math.sin(te)];
  const wing = (s) => { const b = 35 * DEG; return add(E, [(-tg[0] * Math.cos(b)) * 0.014, s * Math.sin(b) * 0.014, (-tg[2] * Math.cos(b)) * 0.014]); };
  return [tiltedEarth([0, 0, 0], d, [0, 0, -TILT], [
    ball('NorthPole', [0, d / 2, 0], 0.014, 'NorthPole'),
    group('Spin', {}, arc, rod('Head_0', E, wing(1), 0.004, 'Arrow'), rod('Head_1', E, wing(-1), 0.004, 'Arrow')),
    marker(0, [0, -d * 0.64, 0.003]), marker(1, [0, d / 2 + 0.006, 0.004]), marker(2, [0, 0, R + 0.004]),
  ])];
};

PAGES.DayNight_1 = () => {
  const d = 0.13; const c = [0.06, 0, 0]; const R = d / 2;
  return [
    sun('Sun', [-0.1, 0, -0.02], 0.05), rays(-0.07, c[0], R, [-0.035, 0, 0.035]),
    globe('Earth', c, d), nightShell(c, d),
    marker(0, onBall(c, R + 0.002, [-0.55, -0.05, 0.83])), marker(1, onBall(c, R + 0.002, [0.55, -0.45, 0.7])), marker(2, onBall(c, R + 0.002, [0, 0.5, 0.866])),
  ];
};

PAGES.DayNight_2 = () => {
  const d = 0.12; const R = d / 2; const c = [-0.02, 0, 0];
  const zones = [-45, -30, -15, 15, 30, 45].map((phi) => node(`Zone_${phi < 0 ? 'W' : 'E'}${Math.abs(phi)}`, { at: c, turn: [0, phi, 90], size: [d + 0.0022, 0.0006, d + 0.0022], shape: 'Cylinder', mat: 'ZoneLine' }));
  const k = [0.09, 0.04, 0]; const ticks = [];
  for (let h = 0; h < 12; h++) { const a = (90 - h * 30) * DEG; ticks.push(ball(`Tick_${h}`, [0.029 * Math.cos(a), 0.029 * Math.sin(a), 0.0035], h % 3 ? 0.004 : 0.007, 'ClockTick')); }
  const hand = (name, l, w, speed, z) => node(name, { at: [0, 0, z], components: [{ type: 'ClockPointer', Speed: speed }], children: [box('Blade', [0, l / 2 - 0.003, 0], [w, l, 0.0015], 'ClockHand')] });
  const zonePoint = onBall(c, R + 0.002, [Math.sin(45 * DEG) * Math.cos(10 * DEG), -Math.sin(10 * DEG), Math.cos(45 * DEG) * Math.cos(10 * DEG)]);
  const dawn = onBall(c, R + 0.001, [0, 0.1, 1]);
  return [
    globe('Earth', c, d), zones, nightShell(c, d, true),
    group('Sunrise', { at: dawn }, ball('Disc', [0, 0, 0], 0.009, 'Sunrise'), [0, 45, 90, 135, 180].map((a, i) => rod(`Beam_${i}`, [0.007 * Math.cos(a * DEG), 0.007 * Math.sin(a * DEG), 0], [0.012 * Math.cos(a * DEG), 0.012 * Math.sin(a * DEG), 0], 0.0015, 'Sunrise'))),
    sun('Sun', [0.1, -0.07, -0.02], 0.03), rod('Ray', [0.082, -0.062, -0.01], [0.034, -0.032, -0.005], 0.002, 'SunRay'),
    group('Clock', { at: k }, disc('Rim', [0, 0, -0.001], 0.078, 0.004, 'ClockRim'), disc('Face', [0, 0, 0], 0.07, 0.005, 'ClockFace'), ticks,
      hand('HourHand', 0.02, 0.004, 2.5, 0.004), hand('MinuteHand', 0.029, 0.0028, 30, 0.0055), ball('Pin', [0, 0, 0.006], 0.005, 'ClockHand')),
    marker(0, add(dawn, [0, 0, 0.004])), marker(1, zonePoint),
  ];
};

PAGES.Seasons_0 = () => {
  const rx = 0.095; const rz = 0.075; const dots = [];
  for (let i = 0; i < 32; i++) { const t = (i / 32) * 2 * Math.PI; dots.push(ball(`Dot_${i}`, [rx * Math.cos(t), 0, rz * Math.sin(t)], 0.0035, 'Orbit')); }
  const d = 0.03;
  const earth = (name, at, extra) => group(name, { at }, tiltedEarth([0, 0, 0], d, [0, 0, -TILT], extra));
  const tm = -35 * DEG;
  return [
    sun('Sun', [0, 0, 0], 0.045),
    group('Orbit', { turn: [22, 0, 0] }, dots,
      earth('June', [-rx, 0, 0]), earth('September', [0, 0, rz], [marker(1, [0, d * 0.72, 0.003])]), earth('December', [rx, 0, 0]), earth('March', [0, 0, -rz]),
      marker(0, [rx * Math.cos(tm), 0.002, rz * Math.sin(tm) + 0.002])),
  ];
};

// A solstice or equinox: the Sun on the left and its rays, the Earth turned by `turn`, one circle of
// latitude `lat` marked, the night side fixed to the Sun.
function sunlitEarth(turn, lat, circleName, markers = []) {
  const d = 0.13; const R = d / 2; const c = [0.075, 0, 0];
  const ring = node(circleName, { at: [0, R * Math.sin(lat * DEG), 0], size: [d * Math.cos(lat * DEG) + 0.0016, 0.0008, d * Math.cos(lat * DEG) + 0.0016], shape: 'Cylinder', mat: 'Tropic' });
  return { c, R, parts: [sun('Sun', [-0.075, 0, -0.02], 0.045), rays(-0.05, c[0], R, [-0.03, 0, 0.03]), tiltedEarth(c, d, turn, [ring, markers]), nightShell(c, d)] };
}

PAGES.Seasons_1 = () => {
  const R = 0.065; const lat = 45 * DEG;
  return sunlitEarth([0, 0, TILT], TILT, 'TropicOfCancer',
    [marker(0, [0, R * Math.sin(TILT * DEG), R * Math.cos(TILT * DEG) + 0.002]), marker(1, [-0.01, R * Math.sin(lat), R * Math.cos(lat) + 0.001])]).parts;
};

PAGES.Seasons_2 = () => {
  const e = sunlitEarth([0, 0, -TILT], -TILT, 'TropicOfCapricorn', [marker(0, [0, -0.065 * Math.sin(TILT * DEG), 0.065 * Math.cos(TILT * DEG) + 0.002])]);
  // Noon in the north: a pole standing where the upper ray meets the ground, the Sun low over it.
  const n = [-Math.sqrt(e.R * e.R - 0.03 * 0.03) / e.R, 0.03 / e.R, 0]; const p = add(e.c, n.map((v) => v * e.R));
  return [...e.parts, rod('Pole', p, add(p, n.map((v) => v * 0.014)), 0.002, 'Pole'), marker(1, add(p, [n[0] * 0.007, n[1] * 0.007, 0.003]))];
};

PAGES.Seasons_3 = () => {
  const R = 0.065;
  const e = sunlitEarth([TILT, 0, 0], 0, 'Equator', [marker(0, [0, 0, R + 0.002])]);
  return [...e.parts, marker(1, onBall(e.c, R * 1.018 + 0.002, [0, 0.6, 0.8]))];
};

// [SECTION] The Moon

PAGES.MoonPhases_0 = () => {
  const c = [0, 0, 0]; const R = 0.075;
  const maria = [[[-0.3, 0.35, 0.88], 0.045, 0.035], [[0.15, 0.4, 0.9], 0.04, 0.03], [[-0.05, 0.05, 1], 0.035, 0.03], [[0.35, 0.1, 0.93], 0.03, 0.045], [[-0.42, -0.1, 0.9], 0.03, 0.025]];
  const craters = [[[0.1, -0.45, 0.89], 0.03], [[-0.25, -0.35, 0.9], 0.018], [[0.45, -0.22, 0.86], 0.02], [[0.5, 0.45, 0.74], 0.015], [[-0.6, 0.2, 0.78], 0.016]];
  return [
    ball('Body', c, 2 * R, 'Moon'),
    group('Maria', {}, maria.map(([d, w, h], i) => patch(`Mare_${i}`, c, R, d, w, h, 0.003, 'Mare', i * 25))),
    group('Craters', {}, craters.map(([d, s], i) => group(`Crater_${i}`, {}, patch('Rim', c, R - 0.0004, d, s, s, 0.003, 'CraterRim'), patch('Floor', c, R, d, s * 0.72, s * 0.72, 0.003, 'CraterFloor')))),
    marker(0, onBall(c, R + 0.003, craters[0][0])), marker(1, onBall(c, R + 0.004, maria[0][0])),
  ];
};

PAGES.MoonPhases_1 = () => {
  // The lit half faces the viewer's left unturned (last quarter); a turn of 90 about y brings it to the front.
  const phases = [['New', -90], ['FirstQuarter', 180], ['Full', 90], ['LastQuarter', 0]];
  const d = 0.04; const x = row(phases.map(() => d), 0.012);
  return [
    box('Sky', [0, 0, -0.03], [0.21, 0.07, 0.004], 'Sky'),
    phases.map(([name, yaw], i) => group(name, { at: [x[i], 0, 0] }, disc('Rim', [0, 0, -0.026], d * 1.1, 0.002, 'MoonRim'), node('Moon', { turn: [0, yaw, 0], size: d, shape: 'Sphere', mat: 'MoonPhase' }), marker(i, frontUpDown([0, 0, 0], d / 2, i % 2 === 0)))),
  ];
};

// [SECTION] Water

// Sea on the left, land on the right with its layers showing on the front face (the top at y = -0.038).
function waterBase(extra = []) {
  const L = (name, y0, y1, mat) => box(name, [0.05, (y0 + y1) / 2, 0], [0.12, y1 - y0, 0.1], mat);
  return group('Ground', {}, box('Sea', [-0.06, -0.07, 0], [0.1, 0.04, 0.1], 'Sea'),
    L('Bedrock', -0.09, -0.076, 'Bedrock'), L('GroundWater', -0.076, -0.066, 'GroundWater'), L('Soil', -0.066, -0.042, 'Soil'), L('Grass', -0.042, -0.038, 'Grass'), extra);
}
const puff = (name, at, sizes, mat) => group(name, { at }, sizes.map(([x, y, s], i) => ball(`Puff_${i}`, [x, y, 0], s, mat)));
const CLOUD = [[-0.018, 0, 0.022], [0, 0.008, 0.03], [0.02, 0.002, 0.024], [0.036, -0.003, 0.016], [-0.032, -0.004, 0.014]];
const tree = (at) => group('Tree', { at }, rod('Trunk', [0, 0, 0], [0, 0.04, 0], 0.008, 'Trunk'), ball('Crown', [0, 0.05, 0], 0.045, 'Leaf'), ball('Crown_1', [-0.016, 0.04, 0.008], 0.028, 'Leaf'), ball('Crown_2', [0.017, 0.043, 0.006], 0.026, 'Leaf'));

PAGES.WaterCycle_0 = () => {
  const vapour = []; let v0;
  [-0.085, -0.06, -0.035].forEach((x, j) => { for (let i = 0; i < 4; i++) { const p = [x + (i % 2 ? 0.004 : -0.003), -0.04 + i * 0.022 + j * 0.004, 0.01]; if (j === 1 && i === 2) v0 = p; vapour.push(ball(`Vapour_${j}_${i}`, p, 0.008 + i * 0.002, 'Vapour')); } });
  const trans = [[0.05, 0.05], [0.062, 0.064], [0.072, 0.078]].map(([x, y], i) => ball(`Transpiration_${i}`, [x, y, 0.01], 0.008 + i * 0.002, 'Vapour'));
  return [
    waterBase([tree([0.06, -0.038, 0])]), sun('Sun', [-0.09, 0.07, -0.02], 0.028), puff('Cloud', [0.0, 0.075, -0.02], CLOUD, 'Cloud'), vapour, trans,
    marker(0, [-0.075, -0.062, 0.0515]), marker(1, add(v0, [0, 0, 0.006])), marker(2, [0.062, 0.064, 0.017]),
  ];
};

PAGES.WaterCycle_1 = () => {
  const rise = [0, 1, 2].map((i) => ball(`Vapour_${i}`, [-0.06 + i * 0.006, -0.035 + i * 0.02, 0.005], 0.008 + i * 0.002, 'Vapour'));
  const leafAt = [0.055, -0.03, 0.02];
  const drops = [[-0.012, 0.002], [0, 0.004], [0.012, 0.002], [0.005, -0.004]].map(([x, z], i) => ball(`Drop_${i}`, [x, 0.004, z], 0.0055, 'Dew'));
  return [
    waterBase([tree([0.085, -0.038, -0.025])]),
    puff('Cloud', [-0.025, 0.05, 0], CLOUD.map(([x, y, s]) => [x * 1.4, y * 1.4, s * 1.4]), 'Cloud'), rise,
    group('Leaf', { at: leafAt, turn: [18, 0, 8] }, node('Blade', { size: [0.05, 0.0012, 0.026], shape: 'Cylinder', mat: 'Leaf' }), drops, marker(1, [0, 0.009, 0.004])),
    marker(0, [-0.025, 0.05, 0.024]),
  ];
};

PAGES.WaterCycle_2 = () => {
  const r = rng(7); const drops = []; const flakes = [];
  for (let i = 0; i < 14; i++) { const x = -0.085 + (i % 7) * 0.011 + r() * 0.004; const y = -0.005 - Math.floor(i / 7) * 0.022 + r() * 0.006; drops.push(rod(`Drop_${i}`, [x, y, 0.01 - (i % 3) * 0.006], [x - 0.002, y - 0.011, 0.01 - (i % 3) * 0.006], 0.0018, 'Rain')); }
  for (let i = 0; i < 10; i++) flakes.push(ball(`Flake_${i}`, [0.03 + (i % 5) * 0.014 + r() * 0.004, 0.04 - Math.floor(i / 5) * 0.016 + r() * 0.006, 0.012 - (i % 2) * 0.008], 0.0045, 'Snow'));
  return [
    waterBase([node('Mountain', { at: [0.06, -0.038, 0], size: 0.09, mesh: 'Models/Mountain', mat: 'Models/Mountain' })]),
    puff('RainCloud', [-0.055, 0.03, 0], CLOUD, 'RainCloud'), drops,
    puff('SnowCloud', [0.06, 0.075, -0.01], CLOUD.map(([x, y, s]) => [x * 0.9, y, s * 0.9]), 'Cloud'), flakes,
    marker(0, [-0.052, -0.0065, 0.0125]), marker(1, [0.03 + 0.014 * 2, 0.04, 0.02]),
  ];
};

PAGES.WaterCycle_3 = () => {
  const bed = [[0.1, -0.04], [0.075, -0.015], [0.05, 0.005], [0.03, 0.025], [0.005, 0.032], [-0.012, 0.03]];
  const river = [];
  for (let i = 0; i + 1 < bed.length; i++) {
    const [x0, z0] = bed[i]; const [x1, z1] = bed[i + 1];
    river.push(box(`River_${i}`, [(x0 + x1) / 2, -0.0372, (z0 + z1) / 2], [Math.hypot(x1 - x0, z1 - z0) + 0.004, 0.002, 0.011 + i * 0.0012], 'River', [0, Math.atan2(-(z1 - z0), x1 - x0) / DEG, 0]));
  }
  const seep = [];
  for (let j = 0; j < 3; j++) for (let i = 0; i < 3; i++) seep.push(node(`Seep_${j}_${i}`, { at: [0.02 + j * 0.035, -0.047 - i * 0.007, 0.0505], size: [0.003, 0.004, 0.002], shape: 'Sphere', mat: 'Seep' }));
  return [
    waterBase([node('Hill', { at: [0.085, -0.038, -0.03], size: 0.055, mesh: 'Models/Mountain', mat: 'Models/Mountain' }), river, seep]),
    puff('Cloud', [0.03, 0.07, -0.02], CLOUD, 'Cloud'),
    marker(0, [0.017, -0.035, 0.03]), marker(1, [0.07, -0.071, 0.0515]),
  ];
};

// [SECTION] Rocks

const stand = () => box('Stand', [0, -0.06, 0], [0.22, 0.012, 0.09], 'Stand');
// A pebble: an oval body with two lumps, and spots of `spotMats` on its front.
function pebble(name, at, [w, h, d], mat, spotMats, seed, spotSize = 0.006, count = 12) {
  const r = rng(seed); const spots = [];
  for (let i = 0; i < count; i++) {
    const u = [(r() - 0.5) * 1.3, (r() - 0.5) * 1.2, 0]; u[2] = Math.sqrt(Math.max(0.05, 1 - u[0] * u[0] - u[1] * u[1]));
    const p = [u[0] * w / 2, u[1] * h / 2, u[2] * d / 2]; const n = unit([u[0] / w, u[1] / h, u[2] / d]);
    const s = spotSize * (0.6 + r() * 0.7);
    spots.push(patch(`Spot_${i}`, p, 0.0002, n, s, s * (0.6 + r() * 0.5), 0.0025, spotMats[i % spotMats.length], r() * 180));
  }
  return group(name, { at: [at[0], -0.054 + h / 2 - 0.004, at[2] || 0] },
    node('Body', { size: [w, h, d], shape: 'Sphere', mat }), node('Lump_0', { at: [w * 0.22, h * 0.12, -d * 0.1], size: [w * 0.6, h * 0.8, d * 0.7], turn: [0, 30, 10], shape: 'Sphere', mat }),
    node('Lump_1', { at: [-w * 0.25, -h * 0.1, -d * 0.05], size: [w * 0.55, h * 0.7, d * 0.8], turn: [10, -20, 0], shape: 'Sphere', mat }), spots);
}
const rockFront = (at, h, d) => [at[0], -0.054 + h / 2 - 0.004, (at[2] || 0) + d / 2 + 0.003];

PAGES.Rocks_0 = () => [
  stand(),
  pebble('Granite', [-0.05], [0.08, 0.05, 0.06], 'Granite', ['SpeckDark', 'SpeckLight', 'SpeckPink'], 11, 0.007, 16),
  pebble('Basalt', [0.05], [0.075, 0.045, 0.055], 'Basalt', ['Vesicle'], 12, 0.005, 12),
  marker(0, rockFront([-0.05], 0.05, 0.06)), marker(1, rockFront([0.05], 0.045, 0.055)),
];

PAGES.Rocks_1 = () => {
  const layers = [0, 1, 2, 3].map((i) => box(`Layer_${i}`, [(i % 2 ? 0.002 : -0.002), -0.048 + i * 0.011, 0], [0.055 - i * 0.002, 0.011, 0.045], i % 2 ? 'SandstoneDark' : 'Sandstone', [0, i * 4 - 6, 0]));
  const spiral = [];
  for (let i = 0; i < 14; i++) { const t = i * 0.55; const rr = 0.0035 + t * 0.0028; spiral.push(ball(`Whorl_${i}`, [rr * Math.cos(t), rr * Math.sin(t), 0.006], 0.0035 + i * 0.00035, 'FossilShell')); }
  return [
    stand(), group('Sandstone', { at: [-0.06, 0, 0] }, layers),
    pebble('Limestone', [0.005], [0.05, 0.04, 0.045], 'Limestone', ['LimestoneSpot'], 21, 0.008, 8),
    group('Fossil', { at: [0.07, -0.028, 0], turn: [-12, 0, 0] }, box('Slab', [0, 0, 0], [0.05, 0.05, 0.012], 'FossilSlab'), group('Ammonite', {}, spiral)),
    marker(0, [-0.06, -0.015, 0.0235]), marker(1, rockFront([0.005], 0.04, 0.045)), marker(2, [0.07, -0.026, 0.012]),
  ];
};

PAGES.Rocks_2 = () => {
  const veins = [[-0.02, 0.01, 35, 0.05], [0.008, -0.004, -20, 0.06], [0.02, 0.012, 60, 0.03], [-0.01, -0.012, 10, 0.04]];
  const plates = [0, 1, 2, 3, 4].map((i) => box(`Plate_${i}`, [(i % 2 ? 0.003 : -0.002), -0.051 + i * 0.007, 0], [0.07 - (i % 3) * 0.004, 0.006, 0.05 - (i % 2) * 0.004], i % 2 ? 'SlateLight' : 'Slate', [0, (i - 2) * 5, i % 2 ? 2 : -2]));
  return [
    stand(),
    group('Marble', { at: [-0.05, -0.03, 0] }, box('Block', [0, 0, 0], [0.07, 0.044, 0.05], 'Marble', [0, 12, 0]),
      veins.map(([x, y, a, l], i) => node(`Vein_${i}`, { at: [x, y, 0.0255], turn: [0, 12, a], size: [l, 0.0018, 0.002], shape: 'Box', mat: 'MarbleVein' }))),
    group('Slate', { at: [0.05, 0, 0] }, plates),
    marker(0, [-0.05, -0.025, 0.029]), marker(1, [0.05, -0.03, 0.028]),
  ];
};

// [SECTION] Plants

PAGES.Plants_0 = () => {
  const laterals = [[-0.03, -0.03, -0.025], [0.028, -0.04, -0.035], [-0.022, -0.055, -0.05]];
  const tip = [0.028 + 0.028, -0.04 - 0.018, 0]; const hairs = [];
  for (let i = 0; i < 7; i++) { const t = 0.3 + i * 0.1; const p = [0.028 + 0.028 * t, -0.04 - 0.018 * t, 0]; const s = i % 2 ? 1 : -1; hairs.push(rod(`Hair_${i}`, p, [p[0] + 0.003 * s, p[1] + 0.006 * s * 0.6 - 0.002, 0.002], 0.0009, 'RootHair')); }
  return [
    box('Soil', [0, -0.045, 0], [0.16, 0.07, 0.06], 'SoilClear'),
    group('Shoot', {}, rod('Stem', [0, -0.01, 0], [0, 0.065, 0], 0.006, 'Stem'),
      [[-1, 0.03], [1, 0.045], [-1, 0.06]].map(([s, y], i) => oval(`Leaf_${i}`, [s * 0.018, y, 0], 0.034, 0.012, 0.002, 'Leaf', -s * 25))),
    group('Roots', {}, rod('TapRoot', [0, -0.01, 0], [0, -0.05, 0], 0.006, 'Root'), rod('TapRootTip', [0, -0.05, 0], [0, -0.076, 0], 0.0035, 'Root'),
      laterals.map(([x, y0, y1], i) => rod(`Lateral_${i}`, [0, y0 + 0.005, 0], [x, y1, 0], 0.0025, 'Root')),
      rod('Lateral_3', [0, -0.04, 0], tip, 0.0025, 'Root'), hairs),
    marker(0, [0, -0.04, 0.005]), marker(1, [tip[0] - 0.01, tip[1] + 0.006, 0.004]),
  ];
};

PAGES.Plants_1 = () => {
  const beads = (name, x, mat, up) => [0, 1, 2, 3].map((i) => {
    const y = -0.06 + i * 0.04; const s = up ? 1 : -1;
    return group(`${name}_${i}`, { at: [x, y, 0.03] }, rod('A', [0, 0, 0], [-0.005, -0.006 * s, 0], 0.002, mat), rod('B', [0, 0, 0], [0.005, -0.006 * s, 0], 0.002, mat));
  });
  return [
    node('Stem', { size: [0.07, 0.085, 0.07], shape: 'Cylinder', mat: 'StemClear' }),
    node('Cut', { at: [0, 0.086, 0], size: [0.071, 0.001, 0.071], shape: 'Cylinder', mat: 'StemCut' }),
    rod('Xylem', [-0.014, -0.083, 0], [-0.014, 0.086, 0], 0.012, 'Xylem'), rod('Phloem', [0.015, -0.083, 0], [0.015, 0.086, 0], 0.01, 'Phloem'),
    beads('WaterUp', -0.014, 'Xylem', true), beads('FoodDown', 0.015, 'Phloem', false),
    marker(0, [-0.014, 0.0, 0.0075]), marker(1, [0.015, 0.01, 0.0065]),
  ];
};

PAGES.Plants_2 = () => {
  const veins = [];
  for (let i = 1; i <= 4; i++) for (const s of [1, -1]) {
    const x = -0.08 + i * 0.034; const l = 0.04 * Math.sin((i / 5) * Math.PI) + 0.008;
    veins.push(node(`Vein_${i}_${s > 0 ? 'U' : 'D'}`, { at: [x + l * 0.35, s * l * 0.35, 0.0032], turn: [0, 0, s * 42], size: [l, 0.0016, 0.0015], shape: 'Box', mat: 'LeafVein' }));
  }
  const lens = [0.065, 0.05, 0.012];
  return [
    group('Leaf', { turn: [0, 0, 12] }, oval('Blade', [0, 0, 0], 0.19, 0.085, 0.004, 'Leaf'),
      box('Midrib', [0, 0, 0.0032], [0.18, 0.0032, 0.002], 'LeafVein'), veins, rod('Petiole', [-0.094, 0, 0], [-0.115, -0.006, 0], 0.004, 'Stem'),
      marker(0, [-0.055, -0.022, 0.004]), marker(1, [-0.012, 0.009, 0.005])),
    group('Stoma', { at: lens }, disc('Lens', [0, 0, 0], 0.05, 0.002, 'Lens'), disc('Cells', [0, 0, 0.0012], 0.045, 0.002, 'StomaBack'),
      oval('GuardLeft', [-0.0065, 0, 0.0025], 0.011, 0.028, 0.002, 'GuardCell'), oval('GuardRight', [0.0065, 0, 0.0025], 0.011, 0.028, 0.002, 'GuardCell'),
      oval('Pore', [0, 0, 0.0035], 0.0025, 0.02, 0.001, 'Pore'), marker(2, [0, 0.012, 0.006])),
    rod('Pointer', [lens[0] - 0.018, lens[1] - 0.018, 0.008], [0.035, 0.012, 0.006], 0.0012, 'Lens'),
  ];
};

PAGES.Plants_3 = () => {
  const petals = [0, 1, 2, 3, 4].map((i) => { const a = 90 + i * 72; return oval(`Petal_${i}`, [0.021 * Math.cos(a * DEG), 0.021 * Math.sin(a * DEG), 0], 0.022, 0.036, 0.002, 'Petal', a - 90); });
  const stamens = []; let anther;
  for (let i = 0; i < 5; i++) { const a = (126 + i * 72) * DEG; const tip = [0.011 * Math.cos(a), 0.011 * Math.sin(a), 0.017]; if (i === 2) anther = tip; stamens.push(rod(`Filament_${i}`, [0, 0, 0.002], tip, 0.0013, 'Filament'), ball(`Anther_${i}`, tip, 0.0055, 'Anther')); }
  const fruit = [0.055, -0.012, 0];
  const seeds = [0, 1, 2, 3, 4].map((i) => { const a = 90 + i * 72; return oval(`Seed_${i}`, [0.011 * Math.cos(a * DEG), 0.011 * Math.sin(a * DEG), 0.0016], 0.006, 0.011, 0.001, 'Seed', a - 90); });
  return [
    group('Flower', { at: [-0.05, 0.012, 0], turn: [-55, 0, 0] }, petals, ball('Ovary', [0, 0, 0.002], 0.012, 'Pistil'), rod('Style', [0, 0, 0.004], [0, 0, 0.031], 0.0035, 'Pistil'),
      ball('Stigma', [0, 0, 0.032], 0.007, 'Pistil'), stamens, marker(0, add(anther, [0, 0, 0.003])), marker(1, [0, 0, 0.037])),
    rod('FlowerStalk', [-0.05, -0.005, -0.004], [-0.05, -0.08, 0], 0.004, 'Stem'),
    group('Fruit', { at: fruit }, group('Back', { at: [0, 0, -0.0175], size: [1, 1, 0.5] }, ball('Skin', [0, 0, 0], 0.07, 'Fruit')),
      disc('SkinEdge', [0, 0, 0.0003], 0.07, 0.001, 'Fruit'), disc('Flesh', [0, 0, 0.0008], 0.064, 0.001, 'FruitFlesh'), disc('Core', [0, 0, 0.0012], 0.03, 0.001, 'FruitCore'), seeds,
      rod('Stalk', [0, 0.033, -0.01], [0.004, 0.046, -0.01], 0.003, 'Trunk'), oval('FruitLeaf', [0.013, 0.045, -0.01], 0.02, 0.008, 0.002, 'Leaf', 25),
      marker(2, [0.025, -0.025, 0.0035]), marker(3, [0, 0.011, 0.004])),
  ];
};

// [SECTION] The Earth inside

PAGES.EarthStructure_0 = () => {
  const layers = [['Crust', 0.16], ['Mantle', 0.148], ['OuterCore', 0.088], ['InnerCore', 0.042]];
  // Cut in half, the cut turned a little to the viewer's left so that the back half shows on the right.
  const onFace = (r, a, z = 0.004) => [r * Math.cos(a * DEG), r * Math.sin(a * DEG), z];
  return [group('Earth', { turn: [8, -35, 0] },
    group('BackHalf', { at: [0, 0, -0.04], size: [1, 1, 0.5] }, globe('Globe', [0, 0, 0], 0.16, 20)),
    group('CutFace', {}, layers.map(([name, d], i) => disc(name, [0, 0, 0.001 + i * 0.0006], d, 0.002, name))),
    marker(0, onFace(0.077, 40)), marker(1, onFace(0.06, -35)), marker(2, onFace(0.012, -10, 0.005)))];
};

PAGES.EarthStructure_1 = () => {
  const lava = [[-0.05, 0.0, 0.004, 0.008], [-0.056, 0.012, 0, 0.006], [-0.043, 0.016, 0.002, 0.005], [-0.05, 0.026, -0.002, 0.004]];
  const flow = [0, 1, 2, 3].map((i) => node(`Flow_${i}`, { at: [-0.048 + i * 0.002, -0.013 - i * 0.009, 0.012 + i * 0.0085], turn: [40, 0, 0], size: [0.009 - i * 0.0008, 0.012, 0.004], shape: 'Sphere', mat: 'Lava' }));
  const crack = [[0.04, -0.02], [0.055, -0.005], [0.065, 0.01], [0.08, 0.025], [0.09, 0.05]];
  const cracks = [];
  for (let i = 0; i + 1 < crack.length; i++) { const [x0, z0] = crack[i]; const [x1, z1] = crack[i + 1]; cracks.push(box(`Crack_${i}`, [(x0 + x1) / 2, -0.0548, (z0 + z1) / 2], [Math.hypot(x1 - x0, z1 - z0) + 0.002, 0.002, 0.0025], 'Crack', [0, Math.atan2(-(z1 - z0), x1 - x0) / DEG, 0])); }
  const epi = [0.065, -0.055, 0.01];
  return [
    box('Ground', [0, -0.07, 0], [0.22, 0.03, 0.1], 'Ground'), box('Grass', [0, -0.0555, 0], [0.22, 0.002, 0.1], 'Grass'),
    node('Volcano', { at: [-0.05, -0.055, 0], size: 0.1, mesh: 'Models/Volcano', mat: 'Models/Volcano' }),
    group('Eruption', {}, lava.map(([x, y, z, s], i) => ball(`Lava_${i}`, [x, y, z], s, 'Lava')), flow,
      [[-0.05, 0.04, 0.02], [-0.04, 0.06, 0.028], [-0.055, 0.078, 0.034]].map(([x, y, s], i) => ball(`Smoke_${i}`, [x, y, -0.004], s, 'Smoke'))),
    group('Quake', {}, cracks, [0.03, 0.055, 0.08].map((d, i) => node(`Wave_${i}`, { at: [epi[0], epi[1] + 0.0004 * (3 - i), epi[2]], size: [d, 0.0004, d], shape: 'Cylinder', mat: 'Wave' })),
      group('House', { at: [0.085, -0.0545, -0.025], turn: [0, -20, 12] }, box('Walls', [0, 0.007, 0], [0.018, 0.014, 0.014], 'House'), box('Roof', [0, 0.016, 0], [0.014, 0.014, 0.016], 'Roof', [0, 0, 45])),
      ball('Focus', [epi[0], -0.075, 0.0505], 0.006, 'Focus'), rod('FocusLine', [epi[0], -0.075, 0.0508], [epi[0], -0.0565, 0.0508], 0.0012, 'Focus')),
    marker(0, [-0.05, -0.03, 0.037]), marker(1, [epi[0], -0.0535, epi[2] + 0.006]),
  ];
};

// [SECTION] Templates

// The CreateNameUI indices under a template object, in tree order.
function markerIndices(o, out = []) {
  for (const c of o.components || []) if (c.type === 'CreateNameUI') out.push(c.IndexClick);
  for (const k of o.children || []) markerIndices(k, out);
  return out;
}

function pageTemplate(id, elementCount) {
  if (!PAGES[id]) throw new Error(`lesson models: no model for the page ${id}`);
  const model = node('Model', { at: CENTRE, components: [{ type: 'MeshCenterFlag' }], children: PAGES[id]() });
  const t = { name: id, ...(OVERLAYS.includes(id) ? { components: [{ type: 'LessonTextureID' }] } : {}), children: [model] };
  const got = markerIndices(t).sort((a, b) => a - b);
  if (got.length !== elementCount || got.some((k, i) => k !== i))
    throw new Error(`lesson models: ${id} has markers [${got.join(', ')}] for ${elementCount} elements`);
  return t;
}

// pages: [{id}], elements: [{id}] with element id = page id + "_" + index. Writes "<page id>.json" into
// `resources` and the materials under Science/.
function lessonModels(resources, pages, elements) {
  const count = new Map(pages.map((p) => [p.id, 0]));
  for (const e of elements) {
    const page = e.id.replace(/_\d+$/, '');
    if (!count.has(page)) throw new Error(`lesson models: element ${e.id} belongs to no page`);
    count.set(page, count.get(page) + 1);
  }
  const unused = Object.keys(PAGES).filter((id) => !count.has(id));
  if (unused.length) throw new Error(`lesson models: models for pages that do not exist: ${unused.join(', ')}`);
  for (const [id, n] of count) writeFileIfChanged(path.join(resources, id + '.json'), JSON.stringify(pageTemplate(id, n), null, 1) + '\n');
  return { pages: count.size, materials: P.writeMaterials(resources) };
}

module.exports = { lessonModels, pageTemplate, markerIndices, OVERLAYS, PAGES };
