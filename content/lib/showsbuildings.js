'use strict';
// The Tiananmen show models: the gate over its moat (Model_Tiananmen), the flag-raising set
// (Building_tiananmenrostrumB) and the parade set (Building_tiananmenrostrumC), with their music and
// footsteps. The gate stands at the back (-x) facing the viewer, Chang'an Avenue runs left to right in
// front of it and the square lies towards the viewer; the parade marches to the right along the avenue.
const { node, shape, keys, state, onParameter, onAppear } = require('./showparts');

const MAT = 'ShowModels/Materials/';
const MATERIALS = {
  GateWall: { shader: 'Diffuse', color: '#B0272A' }, GateRoof: { shader: 'Diffuse', color: '#E9B934' }, Marble: { shader: 'Diffuse', color: '#ECE6DA' },
  Arch: { shader: 'Unlit', color: '#3A1A14' }, Square: { shader: 'Diffuse', color: '#C9C2B3' }, Avenue: { shader: 'Diffuse', color: '#6F6F72' },
  Moat: { shader: 'Diffuse', color: '#FFFFFF', mainTexture: 'ShowModels/MoatWater' }, Tree: { shader: 'Diffuse', color: '#2F7A3A' }, Trunk: { shader: 'Diffuse', color: '#6B4A2B' },
  Dove: { shader: 'Diffuse', color: '#FAFAFA' }, FlagRed: { shader: 'Diffuse', color: '#DE2910' }, FlagStar: { shader: 'Unlit', color: '#FFDE00' },
  Pole: { shader: 'Diffuse', color: '#D8D8D8' }, Guard: { shader: 'Diffuse', color: '#2E5E3A' }, Skin: { shader: 'Diffuse', color: '#E2B48C' },
  Crowd: { shader: 'Diffuse', color: '#3D6FB5' }, Carpet: { shader: 'Diffuse', color: '#C8232C' }, Line: { shader: 'Unlit', color: '#FFFFFF' },
  Tank: { shader: 'Diffuse', color: '#55633F' }, Missile: { shader: 'Diffuse', color: '#E6E6E0' }, Aircraft: { shader: 'Diffuse', color: '#8A96A3' },
  Shadow: { shader: 'Unlit', color: '#00000040', transparent: true },
  SparkRed: { shader: 'Unlit', color: '#FF4A4A' }, SparkGold: { shader: 'Unlit', color: '#FFD84A' }, SparkBlue: { shader: 'Unlit', color: '#6AD0FF' },
};
const m = (name) => MAT + name;
const part = (name, primitive, material, t, extra) => shape(name, primitive, m(material), t, extra);
const anim = (controller) => ({ type: 'Animator', controller: 'ShowModels/' + controller });
const sound = (clip, extra = {}) => ({ type: 'AudioSource', clip: 'ShowModels/' + clip, playOnAwake: false, ...extra });
const GROUND = 0.12; // the square's height

// [SECTION] The gate and its surroundings.
function gate(name, extra = {}) {
  const roof = (n, y, w, d) => node(n, { children: [
    part('Eaves', 'Box', 'GateRoof', { position: [0, y, 0], scale: [d + 0.04, 0.012, w + 0.04] }),
    part('Ridge', 'Box', 'GateRoof', { position: [0, y + 0.018, 0], rotation: [0, 0, 45], scale: [d * 0.5, d * 0.5, w] })] });
  return node(name, { ...extra, t: { position: [-0.36, GROUND, 0] }, children: [
    part('Wall', 'Box', 'GateWall', { position: [0, 0.07, 0], scale: [0.2, 0.14, 0.8] }),
    part('Terrace', 'Box', 'Marble', { position: [0, 0.145, 0], scale: [0.22, 0.01, 0.82] }),
    ...[-0.24, -0.12, 0, 0.12, 0.24].map((z, i) => part('Arch' + i, 'Box', 'Arch', { position: [0.1, 0.04, z], scale: [0.004, i === 2 ? 0.07 : 0.055, i === 2 ? 0.05 : 0.04] })),
    part('Hall', 'Box', 'GateWall', { position: [0, 0.19, 0], scale: [0.13, 0.08, 0.52] }),
    roof('RoofLow', 0.232, 0.56, 0.17), roof('RoofHigh', 0.275, 0.46, 0.13),
    part('Portrait', 'Box', 'Arch', { position: [0.101, 0.095, 0], scale: [0.003, 0.035, 0.028] }),
  ] });
}
const tree = (n, at) => node(n, { t: { position: at }, children: [part('Trunk', 'Cylinder', 'Trunk', { position: [0, 0.02, 0], scale: [0.012, 0.02, 0.012] }),
  part('Crown', 'Sphere', 'Tree', { position: [0, 0.06, 0], scale: [0.05, 0.06, 0.05] })] });
const dove = (n, at, s = 1) => node(n, { t: { position: at, scale: [s, s, s] }, children: [part('Body', 'Sphere', 'Dove', { scale: [0.025, 0.018, 0.018] }),
  part('Wings', 'Box', 'Dove', { position: [0, 0.006, 0], scale: [0.012, 0.003, 0.06] })] });
// Fireworks: bursts of sparks in the sky, each puffing up and fading in turn.
function fireworks(name, at, count, extra = {}) {
  const colours = ['SparkRed', 'SparkGold', 'SparkBlue'];
  return node(name, { ...extra, t: { position: at }, children: Array.from({ length: count }, (_, i) => node('Burst' + i, {
    t: { position: [-0.05 * (i % 2), 0.08 * ((i * 7) % 3), -0.35 + (0.7 * i) / Math.max(1, count - 1)] }, components: [anim('Burst' + (i % 3))],
    children: [0, 1, 2, 3, 4, 5].map((k) => part('Spark' + k, 'Sphere', colours[(i + k) % 3],
      { position: [0, 0.05 * Math.sin((k * Math.PI) / 3), 0.05 * Math.cos((k * Math.PI) / 3)], scale: [0.018, 0.018, 0.018] })) })) });
}

// [SECTION] People and vehicles.
const figure = (n, at, material = 'Guard', extra = {}) => node(n, { ...extra, t: { position: at }, children: [
  part('Body', 'Cylinder', material, { position: [0, 0.025, 0], scale: [0.016, 0.025, 0.016] }),
  part('Head', 'Sphere', 'Skin', { position: [0, 0.058, 0], scale: [0.014, 0.014, 0.014] })] });
// A block of soldiers `rows` deep and `cols` wide around its object.
const block = (n, at, rows, cols, extra = {}) => node(n, { ...extra, t: { position: at }, children: Array.from({ length: rows * cols }, (_, i) =>
  figure('Soldier' + i, [0.035 * (Math.floor(i / cols) - (rows - 1) / 2), 0, -0.035 * (i % cols)])) });
const tank = (n, at) => node(n, { t: { position: at }, children: [part('Hull', 'Box', 'Tank', { position: [0, 0.012, 0], scale: [0.05, 0.024, 0.08] }),
  part('Turret', 'Box', 'Tank', { position: [0, 0.032, -0.005], scale: [0.035, 0.016, 0.04] }),
  part('Gun', 'Cylinder', 'Tank', { position: [0, 0.033, 0.04], rotation: [90, 0, 0], scale: [0.006, 0.035, 0.006] })] });
const missileCar = (n, at) => node(n, { t: { position: at }, children: [part('Truck', 'Box', 'Tank', { position: [0, 0.012, 0], scale: [0.045, 0.022, 0.12] }),
  part('Cab', 'Box', 'Tank', { position: [0, 0.03, 0.045], scale: [0.04, 0.02, 0.03] }),
  part('Missile', 'Cylinder', 'Missile', { position: [0, 0.04, -0.015], rotation: [90, 0, 0], scale: [0.018, 0.055, 0.018] })] });
const helicopter = (n, at) => node(n, { t: { position: at, rotation: [0, 90, 0], scale: [2, 2, 2] }, children: [part('Cabin', 'Sphere', 'Tank', { scale: [0.035, 0.03, 0.06] }),
  part('Tail', 'Box', 'Tank', { position: [0, 0.005, -0.06], scale: [0.008, 0.008, 0.07] }),
  node('Rotor', { t: { position: [0, 0.022, 0] }, components: [{ type: 'AutoRotate', mVector3: [0, 720, 0] }],
    children: [part('Blade', 'Box', 'Aircraft', { scale: [0.13, 0.002, 0.008] })] })] });
const fighter = (n, at) => node(n, { t: { position: at, rotation: [0, 90, 0], scale: [2, 2, 2] }, children: [
  part('Fuselage', 'Cylinder', 'Aircraft', { rotation: [90, 0, 0], scale: [0.014, 0.05, 0.014] }),
  part('Wings', 'Box', 'Aircraft', { position: [0, 0, -0.005], rotation: [0, 0, 0], scale: [0.1, 0.003, 0.03] }),
  part('Fin', 'Box', 'Aircraft', { position: [0, 0.012, -0.04], scale: [0.003, 0.022, 0.018] })] });

// [SECTION] The gate model.
function tiananmen() {
  return { name: 'Model_Tiananmen', layer: 'Detail', transform: {},
    components: [{ type: 'DetailStandard', m_ViewModeType: 'Standard' }, { type: 'Animator', controller: 'BlueprintShared/Rise' },
      { type: 'VMSBuildingsTiananmenA', ChineseShadow: 'ChineseShadow', ComeLandMap: 'ComeLandMap', ComeTianAnMenBuilding: 'ComeTianAnMenBuilding',
        ComeTrees: 'ComeTrees', ComeBirds: 'Sky/ComeBirds', ComeYanhuo: 'ComeYanhuo', myAudioSourceBGM1: 'Music' }],
    children: [
      part('ChineseShadow', 'Cylinder', 'Shadow', { position: [0, 0.01, 0], scale: [1, 0.005, 0.9] }),
      node('ComeLandMap', { active: false, children: [
        part('Base', 'Box', 'Square', { position: [0, GROUND / 2, 0], scale: [1, GROUND, 1] }),
        part('Avenue', 'Box', 'Avenue', { position: [-0.12, GROUND + 0.001, 0], scale: [0.16, 0.002, 1] }),
        shape('Moat', 'Box', m('Moat'), { position: [-0.23, GROUND + 0.001, 0], scale: [0.04, 0.002, 1] },
          { components: [{ type: 'VMSBuildingsTiananmenD', WaterMaterial: m('Moat') }] }),
        ...[-0.3, -0.15, 0, 0.15, 0.3].map((z, i) => part('Bridge' + i, 'Box', 'Marble', { position: [-0.23, GROUND + 0.004, z], scale: [0.05, 0.006, 0.03] })),
      ] }),
      gate('ComeTianAnMenBuilding', { active: false }),
      node('ComeTrees', { active: false, children: [-0.44, -0.36, 0.36, 0.44].flatMap((z, i) =>
        [0.05, 0.2, 0.35].map((x, k) => tree('Tree' + i + k, [x, GROUND, z]))) }),
      // The doves fly in a sky at half scale, so their flight (1.7 units in its frame) ends over the square.
      node('Sky', { t: { scale: [0.5, 0.5, 0.5] }, children: [node('ComeBirds', { active: false, t: { position: [-1.2, 1.2, 0] }, children:
        [[0, 0], [0.08, 0.2], [-0.06, -0.24], [0.12, 0.44], [-0.1, -0.5]].map(([dy, z], i) => dove('Dove' + i, [0, dy, z], 2)) })] }),
      fireworks('ComeYanhuo', [-0.4, 0.75, 0], 5, { active: false }),
      node('Music', { components: [sound('Tiananmen', { playOnAwake: true, loop: true, volume: 0.7 })] }),
    ] };
}

// [SECTION] The flag-raising: the guard marches from the square to the pole, the flag goes up.
function flagRaising() {
  const walkers = Array.from({ length: 6 }, (_, i) => figure('HoistFlagSoldierWalk' + (i + 1), [0.03 * (i % 2 ? 1 : -1) * (i > 1 ? 1 : 0.5), 0, -0.045 * Math.floor(i / 2)]));
  // The five who carry the flag step up and down on the way (a short hop each).
  for (let i = 0; i < 5; ++i) walkers[i].children.push(node('HoistFlagSoldierWalk' + (i + 1) + 'OffsetY', { children: [part('Arm', 'Box', 'Guard', { position: [0, 0.035, 0.012], scale: [0.006, 0.006, 0.02] })] }));
  const ref = {};
  for (let i = 1; i <= 6; ++i) ref['HoistFlagSoldierWalk' + i] = 'HoistFlagStep1/Guard/HoistFlagSoldierWalk' + i;
  for (let i = 1; i <= 5; ++i) ref['HoistFlagSoldierWalk' + i + 'OffsetY'] = 'HoistFlagStep1/Guard/HoistFlagSoldierWalk' + i + '/HoistFlagSoldierWalk' + i + 'OffsetY';
  const flag = (n, t, extra = {}) => node(n, { ...extra, t, children: [part('Cloth', 'Box', 'FlagRed', { position: [0, 0, 0.045], scale: [0.002, 0.06, 0.09] }),
    part('Star', 'Box', 'FlagStar', { position: [0.0015, 0.015, 0.02], rotation: [45, 0, 0], scale: [0.001, 0.012, 0.012] })] });
  const crowd = (n, z) => node(n, { active: false, children: Array.from({ length: 8 }, (_, i) => figure('Person' + i, [0.3 + 0.04 * (i % 2), GROUND, z + 0.035 * Math.floor(i / 2)], 'Crowd')) });
  return { name: 'Building_tiananmenrostrumB', layer: 'Detail', transform: {},
    components: [{ type: 'VMSBuildingsTiananmenB', ComeTianAnMenBuildingCopy: 'ComeTianAnMenBuildingCopy', HoistFlagStep1: 'HoistFlagStep1',
      HoistFlagFlags: 'HoistFlagStep1/HoistFlagFlags', HoistFlagFlag1: 'HoistFlagStep1/HoistFlagFlags/HoistFlagFlag1',
      HoistFlagFlag2: 'HoistFlagStep1/HoistFlagFlags/HoistFlagFlag2', HoistFlagFlag2Animator: 'HoistFlagStep1/HoistFlagFlags/HoistFlagFlag2', ...ref,
      HoistFlagStep2: 'HoistFlagStep2', HoistFlagStep2TwoSoldierHoistFlag: 'HoistFlagStep2/TwoSoldierHoistFlag',
      HoistFlagStep2FourSoldierHoistFlag: 'HoistFlagStep2/FourSoldierHoistFlag', HoistFlagStep2Peoples1: 'HoistFlagStep2/Peoples1',
      HoistFlagStep2Peoples2: 'HoistFlagStep2/Peoples2', HoistFlagStep2Peoples3: 'HoistFlagStep2/Peoples3',
      HoistFlagStep2SoldierHoistAnimator: 'HoistFlagStep2/TwoSoldierHoistFlag' }],
    children: [
      gate('ComeTianAnMenBuildingCopy'),
      part('Pole', 'Cylinder', 'Pole', { position: [0.06, GROUND + 0.2, 0], scale: [0.008, 0.2, 0.008] }),
      part('Plinth', 'Cylinder', 'Marble', { position: [0.06, GROUND + 0.008, 0], scale: [0.07, 0.008, 0.07] }),
      node('HoistFlagStep1', { active: false, children: [
        // The guard marches towards the pole (its local +z points to -x).
        node('Guard', { t: { position: [0.34, GROUND, 0.02], rotation: [0, -90, 0] }, children: walkers }),
        node('HoistFlagFlags', { t: { position: [0.065, GROUND + 0.02, 0] }, children: [
          flag('HoistFlagFlag1', { position: [0, 0.02, 0], scale: [1, 0.5, 0.5] }),
          flag('HoistFlagFlag2', { position: [0, 0.02, 0] }, { active: false, components: [anim('FlagUp')] }),
        ] }),
      ] }),
      node('HoistFlagStep2', { active: false, children: [
        node('TwoSoldierHoistFlag', { components: [anim('Salute')], children: [figure('Hoister1', [0.09, GROUND, -0.025]), figure('Hoister2', [0.09, GROUND, 0.025])] }),
        node('FourSoldierHoistFlag', { active: false, children: [-0.09, -0.05, 0.05, 0.09].map((z, i) => figure('Guard' + i, [0.13, GROUND, z])) }),
        crowd('Peoples1', -0.4), crowd('Peoples2', -0.07), crowd('Peoples3', 0.26),
      ] }),
    ] };
}

// [SECTION] The parade along the avenue.
function parade() {
  const X = -0.1; // the avenue's middle
  return { name: 'Building_tiananmenrostrumC', layer: 'Detail', transform: {},
    components: [{ type: 'VMSBuildingsTiananmenC', ParadeRoadRed: 'ParadeRoadRed', ParadeRoadAnimation: 'ParadeRoadAnimation',
      ParadeSoldiers1: 'ParadeSoldiers1', ParadeSoldiers2: 'ParadeSoldiers2', ParadeSoldiers3: 'ParadeSoldiers3', ParadeTanks1: 'ParadeTanks1',
      ParadeMissileCar2: 'ParadeMissileCar2', helicopters: 'Sky/helicopters', fighters: 'Sky/fighters', ParadeYanhuo2: 'ParadeYanhuo2',
      myAudioSourceBGM2: 'March', myAudioSourceFoot: 'Footsteps' }],
    children: [
      // The flag-raising set's gate and pole stay; the raised flag flies over the parade.
      node('RaisedFlag', { t: { position: [0.065, GROUND + 0.36, 0] }, children: [part('Cloth', 'Box', 'FlagRed', { position: [0, 0, 0.045], scale: [0.002, 0.06, 0.09] }),
        part('Star', 'Box', 'FlagStar', { position: [0.0015, 0.015, 0.02], rotation: [45, 0, 0], scale: [0.001, 0.012, 0.012] })] }),
      part('ParadeRoadRed', 'Box', 'Carpet', { position: [X + 0.14, GROUND + 0.002, 0], scale: [0.1, 0.003, 0.9] }, { active: false }),
      // The white lines of the parade's lanes unroll from the avenue towards the viewer.
      node('ParadeRoadAnimation', { active: false, t: { position: [X - 0.07, GROUND + 0.003, 0] }, children: [-0.3, -0.1, 0.1, 0.3].map((z, i) =>
        part('Lane' + i, 'Box', 'Line', { position: [0.16, 0, z], scale: [0.32, 0.001, 0.006] })) }),
      ...[1, 2, 3].map((i) => block('ParadeSoldiers' + i, [X, GROUND, -0.42], 3, 4, { active: false })),
      node('ParadeTanks1', { active: false, t: { position: [X, GROUND, -0.42] }, children: [-0.05, 0, 0.05].map((x, i) => tank('Tank' + i, [x, 0, -0.03 * Math.abs(i - 1)])) }),
      node('ParadeMissileCar2', { active: false, t: { position: [X, GROUND, -0.42] }, children: [-0.03, 0.03].map((x, i) => missileCar('Car' + i, [x, 0, 0])) }),
      // The aircraft fly in a sky at half scale: their flights (1.7 and 2.3 units in its frame) cross
      // from behind the gate to over the square.
      node('Sky', { t: { scale: [0.5, 0.5, 0.5] }, children: [
        node('helicopters', { active: false, t: { position: [-1.6, 1.1, 0] }, children: [-0.3, 0, 0.3].map((z, i) => helicopter('Helicopter' + i, [-0.1 * Math.abs(i - 1), 0, z])) }),
        node('fighters', { active: false, t: { position: [-2.2, 1.5, 0] }, children: [-0.4, -0.2, 0, 0.2, 0.4].map((z, i) => fighter('Fighter' + i, [-0.12 * Math.abs(i - 2), 0, z])) }),
      ] }),
      fireworks('ParadeYanhuo2', [-0.3, 0.7, 0], 7, { active: false }),
      node('March', { components: [sound('ParadeMarch', { loop: true, volume: 0.7 })] }),
      node('Footsteps', { components: [sound('Footsteps', { loop: true })] }),
    ] };
}

const burst = (delay) => ({ parameters: {}, defaultState: 'play', states: [state('play', 1.2, true, [{ path: '',
  scale: keys([0, [0.2, 0.2, 0.2]], [delay, [0.2, 0.2, 0.2]], [delay + 0.4, [1.6, 1.6, 1.6]], [delay + 0.8, [0.1, 0.1, 0.1]], [1.2, [0.2, 0.2, 0.2]]) }])], transitions: [] });
const CONTROLLERS = {
  Burst0: burst(0), Burst1: burst(0.25), Burst2: burst(0.4),
  // The flag climbs the pole as it unfurls, in 6 s.
  FlagUp: onAppear(6, [{ path: '', position: keys([0, [0, 0.02, 0]], [6, [0, 0.34, 0]]) }]),
  // The two at the pole salute.
  Salute: onParameter('jl', 0.6, [{ path: 'Hoister1', rotation: keys([0, [0, 0, 0]], [0.6, [0, 0, -8]]) }, { path: 'Hoister2', rotation: keys([0, [0, 0, 0]], [0.6, [0, 0, -8]]) }]),
};

// Music made of notes: [MIDI note, beats] at `bpm`, each a plucked string with a soft pad.
const tune = (notes, bpm) => notes.map(([n, beats]) => ({ hz: 440 * 2 ** ((n - 69) / 12), seconds: (beats * 60) / bpm }));
const MUSIC = {
  // Stately, for the gate and the flag.
  Tiananmen: tune([[60, 2], [64, 1], [67, 1], [72, 3], [69, 1], [67, 2], [64, 2], [65, 2], [67, 1], [69, 1], [67, 4],
    [64, 2], [67, 1], [72, 1], [74, 3], [72, 1], [69, 2], [67, 2], [65, 2], [64, 1], [62, 1], [60, 4]], 84),
  // A march for the parade.
  ParadeMarch: tune([[67, 1], [67, 0.5], [69, 0.5], [71, 1], [67, 1], [72, 1.5], [71, 0.5], [69, 1], [67, 1],
    [69, 1], [69, 0.5], [71, 0.5], [72, 1], [69, 1], [74, 2], [67, 2]], 116),
};
const SOUNDS = {
  Footsteps: ['synth', '0.06', 'brownnoise', 'fade', 'q', '0.002', '0.06', '0.05', 'lowpass', '500', 'pad', '0', '0.2', 'repeat', '7', 'gain', '2'],
};
const MODELS = [['BlueprintBuilding', tiananmen]];
const TEMPLATES = [flagRaising, parade];

module.exports = { MODELS, TEMPLATES, CONTROLLERS, MATERIALS, SOUNDS, MUSIC };
