'use strict';
// The building blocks of the lesson models: template objects made of the engine's primitives, the
// materials they use (Science/Materials/<name>.mat) and the two pictures some materials carry
// (Science/Textures/). Models are written in the viewer's frame: x to the right of the screen, y up,
// z towards the lesson camera, angles by the right-hand rule (a positive turn about z is
// counter-clockwise on screen). The lesson camera looks from +z towards -z, so the viewer's right is
// the app's -x: node() mirrors x on the way out (position x, and the y and z turns, change sign).
const path = require('path');
const { writeFileIfChanged } = require('./util');
const { encodePng } = require('./gltf');

const DEG = Math.PI / 180;
const r5 = (v) => Math.round(v * 1e5) / 1e5 + 0; // + 0 turns -0 into 0

// name: [shader, colour, extra keys]. Colours with an alpha digit pair are drawn transparent (as is the night
// shell, whose picture carries the alpha).
const MATERIALS = {
  Marker: ['Unlit', '#FF3B30'],
  Sun: ['Unlit', '#FFB534'], SunGlow: ['Unlit', '#FFC84A50'], SunSpot: ['Unlit', '#6A3000'], Prominence: ['Unlit', '#FF5A1F'],
  SunRay: ['Unlit', '#FFD24D'],
  Mercury: ['Diffuse', '#A8A29A'], Venus: ['Diffuse', '#E3C07A'], Mars: ['Diffuse', '#C1502E'], PolarCap: ['Diffuse', '#F4F6FA'],
  Jupiter: ['Diffuse', '#D8B48A'], JupiterBand: ['Diffuse', '#A8784A'], RedSpot: ['Diffuse', '#B5482A'],
  Uranus: ['Diffuse', '#8FD3DC'], Neptune: ['Diffuse', '#3F63C8'],
  Asteroid: ['Diffuse', '#8A7C6A'], CometHead: ['Unlit', '#EEF6FF'], CometTail: ['Unlit', '#CFE6FF70'], IonTail: ['Unlit', '#8FC8FF50'],
  Orbit: ['Unlit', '#9FB4D8'], Axis: ['Diffuse', '#333333'], NorthPole: ['Diffuse', '#E4572E'], Arrow: ['Unlit', '#E4572E'],
  NightShell: ['Unlit', '#FFFFFF', { mainTexture: 'Science/Textures/NightShell', transparent: true }],
  ZoneLine: ['Unlit', '#FFFFFFB0'], Sunrise: ['Unlit', '#FFE14D'],
  ClockFace: ['Diffuse', '#FFFFFF'], ClockRim: ['Diffuse', '#2A6FDB'], ClockHand: ['Diffuse', '#222222'], ClockTick: ['Diffuse', '#555555'],
  Tropic: ['Unlit', '#FF5A36'], Pole: ['Diffuse', '#444444'],
  Moon: ['Diffuse', '#C9C9C9'], Mare: ['Diffuse', '#7E8088'], CraterRim: ['Diffuse', '#DEDEDE'], CraterFloor: ['Diffuse', '#9A9A9A'],
  MoonPhase: ['Unlit', '#FFFFFF', { mainTexture: 'Science/Textures/MoonPhase' }], Sky: ['Unlit', '#0B1026'], MoonRim: ['Unlit', '#3A4266'],
  Sea: ['Diffuse', '#2F7FD0'], Soil: ['Diffuse', '#7A5A3A'], Grass: ['Diffuse', '#6FB04F'], GroundWater: ['Diffuse', '#5FA0D8'],
  Bedrock: ['Diffuse', '#6B6B6B'], Vapour: ['Unlit', '#FFFFFF80'], Cloud: ['Diffuse', '#F4F7FB'], RainCloud: ['Diffuse', '#9AA5B1'],
  Rain: ['Unlit', '#2F7FD0'], Snow: ['Unlit', '#FFFFFF'], River: ['Diffuse', '#3A8FE0'], Seep: ['Unlit', '#7FC0F0'],
  Trunk: ['Diffuse', '#7A5030'], Leaf: ['Diffuse', '#4F9A45'], Dew: ['Unlit', '#DFF4FFB0'],
  Stand: ['Diffuse', '#8A6A4A'],
  Granite: ['Diffuse', '#C9B1A6'], SpeckDark: ['Diffuse', '#222222'], SpeckLight: ['Diffuse', '#FFFFFF'], SpeckPink: ['Diffuse', '#E6A98F'],
  Basalt: ['Diffuse', '#3A3A3E'], Vesicle: ['Diffuse', '#17171A'],
  Sandstone: ['Diffuse', '#D9B27A'], SandstoneDark: ['Diffuse', '#C4955A'], Limestone: ['Diffuse', '#E3E0D2'], LimestoneSpot: ['Diffuse', '#CFCBB8'],
  FossilSlab: ['Diffuse', '#D8CFB4'], FossilShell: ['Diffuse', '#8A7048'],
  Marble: ['Diffuse', '#F2F0EC'], MarbleVein: ['Diffuse', '#9A9AA8'], Slate: ['Diffuse', '#3E4650'], SlateLight: ['Diffuse', '#56606C'],
  SoilClear: ['Diffuse', '#A0785088'], Root: ['Diffuse', '#E8DCC0'], RootHair: ['Diffuse', '#FFF8E8'],
  Stem: ['Diffuse', '#4F9A45'], StemClear: ['Diffuse', '#7CC36B66'], StemCut: ['Diffuse', '#B7DDA0'],
  Xylem: ['Diffuse', '#3A8FE0'], Phloem: ['Diffuse', '#F2A93B'], LeafVein: ['Diffuse', '#2F6A25'],
  Lens: ['Diffuse', '#FFFFFF'], StomaBack: ['Diffuse', '#EAF6E0'], GuardCell: ['Diffuse', '#5FAE57'], Pore: ['Diffuse', '#1E3A18'],
  Petal: ['Diffuse', '#F49AC1'], Anther: ['Diffuse', '#F2B134'], Filament: ['Diffuse', '#E8D070'], Pistil: ['Diffuse', '#7CC36B'],
  Fruit: ['Diffuse', '#E4572E'], FruitFlesh: ['Diffuse', '#F8F0D8'], FruitCore: ['Diffuse', '#EADBB0'], Seed: ['Diffuse', '#5A3B1A'],
  Crust: ['Diffuse', '#8A6A4A'], Mantle: ['Diffuse', '#E07B39'], OuterCore: ['Diffuse', '#F2B134'], InnerCore: ['Diffuse', '#FFF2A8'],
  Lava: ['Unlit', '#FF6A1F'], Smoke: ['Diffuse', '#8A8A8A99'], Crack: ['Diffuse', '#2A2420'], Wave: ['Unlit', '#FF8A3D60'],
  Ground: ['Diffuse', '#A88A5A'], House: ['Diffuse', '#F3E3C3'], Roof: ['Diffuse', '#B5482A'], Focus: ['Unlit', '#E4572E'],
};
const MATERIAL_DIR = 'Science/Materials';
const used = new Set();

// A material by name (from the table above) or a resource path of an existing material ("Globe/Globe").
function material(name) {
  if (name.includes('/')) return name;
  if (!MATERIALS[name]) throw new Error(`lesson models: no material ${name}`);
  used.add(name);
  return `${MATERIAL_DIR}/${name}`;
}

// One template object. at: position; turn: Euler degrees [x, y, z]; size: a number or [x, y, z];
// shape: a primitive name; mesh: a mesh resource (the primitive stays as its stand-in); mat: material.
function node(name, { at, turn, size, shape, mesh, mat, components = [], children = [] } = {}) {
  const o = { name };
  const t = {};
  if (at) t.position = [r5(-at[0]), r5(at[1]), r5(at[2])];
  if (turn) t.rotation = [r5(turn[0]), r5(-turn[1]), r5(-turn[2])];
  if (size !== undefined) t.scale = (typeof size === 'number' ? [size, size, size] : size).map(r5);
  if (Object.keys(t).length) o.transform = t;
  const comps = [];
  if (shape || mesh) comps.push({ type: 'MeshFilter', ...(mesh ? { mesh } : {}), primitive: shape || 'Sphere' });
  if (mat) comps.push({ type: 'MeshRenderer', material: material(mat) });
  comps.push(...components);
  if (comps.length) o.components = comps;
  const kids = children.flat(Infinity).filter(Boolean);
  if (kids.length) o.children = kids;
  return o;
}
const group = (name, opts, ...children) => node(name, { ...opts, children });

// [SECTION] Vector helpers (viewer's frame)

const add = (a, b) => a.map((v, i) => v + b[i]);
const mul = (a, k) => a.map((v) => v * k);
const len = (a) => Math.hypot(...a);
const unit = (a) => mul(a, 1 / len(a));
// The turn that points an object's +y along `dir`.
const alongY = (dir) => { const d = unit(dir); const a = Math.acos(Math.max(-1, Math.min(1, d[1]))); return [a / DEG, Math.abs(Math.sin(a)) < 1e-6 ? 0 : Math.atan2(d[0], d[2]) / DEG, 0]; };
// The point of a sphere (centre c, radius r) in direction dir.
const onBall = (c, r, dir) => add(c, mul(unit(dir), r));

// [SECTION] Shapes

const ball = (name, at, d, mat, extra = {}) => node(name, { at, size: d, shape: 'Sphere', mat, ...extra });
const box = (name, at, size, mat, turn) => node(name, { at, size, turn, shape: 'Box', mat });
// A rod (cylinder) of diameter d from a to b.
function rod(name, a, b, d, mat) {
  const v = b.map((x, i) => x - a[i]);
  return node(name, { at: mul(add(a, b), 0.5), turn: alongY(v), size: [d, len(v) / 2, d], shape: 'Cylinder', mat });
}
// Flat shapes are short cylinders, whose faces keep true normals when scaled (a flattened sphere's do not).
// A disc of diameter d and thickness t facing the camera.
const disc = (name, at, d, t, mat) => node(name, { at, turn: [90, 0, 0], size: [d, t / 2, d], shape: 'Cylinder', mat });
// A flat oval w x h facing the camera, turned `spin` degrees counter-clockwise.
const oval = (name, at, w, h, t, mat, spin = 0) => group(name, { at, turn: [0, 0, spin] }, node('Face', { turn: [90, 0, 0], size: [w, t / 2, h], shape: 'Cylinder', mat }));
// A flat oval w x h lying on a sphere's surface (centre c, radius r) in direction dir, thickness t, sunk
// by its sag so that its rim stays on the surface.
const patch = (name, c, r, dir, w, h, t, mat, spin = 0) => {
  const sag = (Math.max(w, h) / 2) ** 2 / (2 * r);
  return group(name, { at: onBall(c, r - sag / 2, dir), turn: alongY(dir) }, node('Face', { turn: [0, spin, 0], size: [w, t / 2, h], shape: 'Cylinder', mat }));
};
// A sphere with a faint halo behind it: the Sun and its glow.
const sun = (name, at, d) => group(name, { at }, ball('Body', [0, 0, 0], d, 'Sun'), ball('Glow', [0, 0, 0], d * 1.22, 'SunGlow'));
// The Earth: the globe mesh turned so that longitude `lon` (degrees east) faces the camera.
const globe = (name, at, d, lon = 105) => node(name, { at, turn: [0, 180 - lon, 0], size: d, mesh: 'Globe/Globe', shape: 'Sphere', mat: 'Globe/Globe' });
// The night side of a sphere as a transparent shell: the Sun on the viewer's left, or on the right
// when sunRight; the front meridian is the terminator.
const nightShell = (at, d, sunRight = false) => node('NightSide', { at, turn: [0, sunRight ? 180 : 0, 0], size: d * 1.018, shape: 'Sphere', mat: 'NightShell' });

// A marker for element k.
const marker = (k, at) => node(`Marker_${k}`, { at, size: 0.006, shape: 'Sphere', mat: 'Marker', components: [{ type: 'CreateNameUI', IndexClick: k }] });

// [SECTION] Writing

// The pictures the materials name: the night half of a sphere (left half of the picture, u < 0.5,
// lies on the viewer's right) with the terminator as a warm line, and a Moon half lit.
function pictures() {
  const W = 256; const H = 128;
  const paint = (fn) => { const px = Buffer.alloc(W * H * 4); for (let y = 0; y < H; y++) for (let x = 0; x < W; x++) px.set(fn((x + 0.5) / W), (y * W + x) * 4); return encodePng(W, H, px); };
  const near = (u, at, w) => Math.abs(u - at) < w;
  return {
    NightShell: paint((u) => (near(u, 0, 0.006) || near(u, 0.5, 0.006) || near(u, 1, 0.006) ? [255, 138, 61, 235] : u < 0.5 ? [8, 21, 48, 165] : [0, 0, 0, 0])),
    MoonPhase: paint((u) => (u < 0.5 ? [42, 45, 58, 255] : [244, 241, 230, 255])),
  };
}

function writeMaterials(resources) {
  for (const name of [...used].sort()) {
    const [shader, color, extra = {}] = MATERIALS[name];
    const m = { shader, color, ...extra };
    if (color.length === 9) m.transparent = true;
    writeFileIfChanged(path.join(resources, MATERIAL_DIR, name + '.mat'), JSON.stringify(m, null, 1) + '\n');
  }
  for (const [name, png] of Object.entries(pictures())) writeFileIfChanged(path.join(resources, 'Science', 'Textures', name + '.png'), png);
  return used.size;
}

module.exports = { DEG, node, group, add, mul, unit, onBall, ball, box, rod, disc, oval, patch, sun, globe, nightShell, marker, writeMaterials, MATERIALS };
