'use strict';
// The models of the geography content pages: one template a page, "SGBlueprint/" + content id, built from
// the engine's primitives (Sphere radius 0.5, Box 1 x 1 x 1, Cylinder radius 0.5 and height 2) around the
// origin, where the scene camera's touch orbit looks and where the printed page lies in AR (the x-z plane,
// y up, 1 unit the page's width). A model with a page variant and an AR variant carries ContentMesh; the
// turning parts carry _Turn_DS_L02 (degrees per frame).
const path = require('path');
const { writeFileIfChanged, mkdirp } = require('./util');

const MATERIALS = {
  Ocean: ['Diffuse', '#2F7FD0'], Land: ['Diffuse', '#6FB35A'], Wood: ['Diffuse', '#8C5A2B'], Brass: ['Diffuse', '#D9A441'],
  Axis: ['Unlit', '#E4572E'], Orbit: ['Unlit', '#9FB3D1'], Sun: ['Unlit', '#FFC24A'], Plateau: ['Diffuse', '#B07A4A'],
  Basin: ['Diffuse', '#D8B36A'], Plain: ['Diffuse', '#7CC36B'], Sea: ['Diffuse', '#4A90D9'], Label: ['Unlit', '#FFFFFF'],
};
const mat = (n) => `SGBlueprint/Materials/${n}`;
const round = (v) => Math.round(v * 1e4) / 1e4;

function part(name, primitive, material, transform, extra = {}) {
  return { name, transform, components: [{ type: 'MeshFilter', primitive, ...(extra.mesh ? { mesh: extra.mesh } : {}) },
    { type: 'MeshRenderer', material }], children: extra.children || [] };
}
function group(name, transform, children, components = []) { return { name, transform, components, children }; }
function label(name, text, position, size = 0.07) {
  return { name, transform: { position }, components: [{ type: 'TextMesh', text, fontSize: 40, characterSize: round(size / 4),
    color: '#FFFFFF', anchor: 'MiddleCenter', outlineWidth: 3, outlineColor: '#0B1E3FCC' }], children: [] };
}
const earth = (scale, spin) => group('Earth', { rotation: [0, 0, 23.44] }, [
  group('Spin', {}, [part('Globe', 'Sphere', 'Globe/Globe', { scale: [scale, scale, scale] }, { mesh: 'Globe/Globe' }),
    part('Axis', 'Cylinder', mat('Axis'), { scale: [0.012, scale * 0.65, 0.012] })],
  [{ type: '_Turn_DS_L02', SpeedY: spin, SpeedZ: 0 }])]);

// 地球仪: a globe on its stand on the page; standing on the paper by itself in AR.
function globeModel() {
  const page = group('Go0', {}, [
    part('Base', 'Cylinder', mat('Wood'), { position: [0, -0.5, 0], scale: [0.42, 0.03, 0.42] }),
    part('Post', 'Cylinder', mat('Brass'), { position: [0, -0.4, 0.12], scale: [0.025, 0.1, 0.025] }),
    group('Holder', { position: [0, 0.04, 0] }, [earth(0.85, 0.4)]),
    label('North', '北极', [0, 0.56, 0]), label('Equator', '赤道', [0.52, 0.04, 0])]);
  const ar = group('Go1', { position: [0, 0.3, 0] }, [earth(0.5, 0.4)]);
  ar.active = false;
  return { name: 'Globe', components: [{ type: 'ContentMesh', Go0: 'Go0', Go1: 'Go1' }], children: [page, ar] };
}

// 地球的公转: the Sun in the middle, the orbit as dots, the Earth going round with its axis keeping its tilt.
function revolutionModel() {
  const R = 0.72; const dots = [];
  for (let i = 0; i < 36; i++) {
    const a = (i / 36) * 2 * Math.PI;
    dots.push(part(`Dot${i}`, 'Sphere', mat('Orbit'), { position: [round(R * Math.cos(a)), 0, round(R * Math.sin(a))], scale: [0.025, 0.025, 0.025] }));
  }
  const carrier = group('Carrier', {}, [group('Place', { position: [R, 0, 0] }, [earth(0.22, 1.5)])], [{ type: '_Turn_DS_L02', SpeedY: -0.25, SpeedZ: 0 }]);
  return { name: 'Revolution', components: [], children: [
    part('Sun', 'Sphere', mat('Sun'), { scale: [0.32, 0.32, 0.32] }), group('Orbit', {}, dots), carrier,
    label('SunLabel', '太阳', [0, 0.28, 0]), label('Direction', '自西向东 · 公转一周约一年', [0, -0.24, 0], 0.06)] };
}

// 中国的地形和地势: the three steps from the plateaus in the west down to the plains by the sea.
function terrainModel() {
  const step = (name, material, x0, x1, h, text) => [
    part(name, 'Box', mat(material), { position: [round((x0 + x1) / 2), round(h / 2 - 0.3), 0], scale: [round(x1 - x0), h, 0.6] }),
    label(name + 'Label', text, [round((x0 + x1) / 2), round(h - 0.3 + 0.08), -0.31])];
  return { name: 'Terrain', components: [], children: [
    ...step('Step1', 'Plateau', -0.8, -0.3, 0.5, '第一级阶梯'), ...step('Step2', 'Basin', -0.3, 0.25, 0.26, '第二级阶梯'),
    ...step('Step3', 'Plain', 0.25, 0.7, 0.08, '第三级阶梯'),
    part('Sea', 'Box', mat('Sea'), { position: [0.82, -0.29, 0], scale: [0.24, 0.02, 0.6] }),
    label('West', '西高东低', [0, 0.42, 0], 0.08)] };
}

const MODELS = { Globe: globeModel, Revolution: revolutionModel, Terrain: terrainModel };

// Writes SGBlueprint/<id>.json for each model whose page exists, and its materials; returns the ids.
function textbookModels(out, contentIds) {
  mkdirp(path.join(out, 'Materials'));
  for (const [n, [shader, color]] of Object.entries(MATERIALS))
    writeFileIfChanged(path.join(out, 'Materials', n + '.mat'), JSON.stringify({ shader, color }, null, 1) + '\n');
  const ids = Object.keys(MODELS).filter((id) => contentIds.includes(id));
  for (const id of ids) writeFileIfChanged(path.join(out, id + '.json'), JSON.stringify(MODELS[id](), null, 1) + '\n');
  return ids;
}

module.exports = { textbookModels, MODELS };
