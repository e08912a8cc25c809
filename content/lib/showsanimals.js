'use strict';
// The animal show models: the giant panda that walks into its bamboo grove, sits down and eats, and
// the polar bear on its floe that breaks the ice and catches a fish (a tap starts it again).
// Coordinates as in showparts.js: +x towards the viewer, +z to the right, y up.
const { node, shape, keys, state } = require('./showparts');

const MAT = 'ShowModels/Materials/';
const MATERIALS = {
  PandaWhite: { shader: 'Diffuse', color: '#F4F1EA' }, PandaBlack: { shader: 'Diffuse', color: '#222222' },
  Bamboo: { shader: 'Diffuse', color: '#6DAA3A' }, BambooLeaf: { shader: 'Diffuse', color: '#3F8A2A' },
  Meadow: { shader: 'Diffuse', color: '#8CBF5A' }, Rock: { shader: 'Diffuse', color: '#9A9488' },
  BearFur: { shader: 'Diffuse', color: '#F2EEDC' }, Water: { shader: 'Diffuse', color: '#2C6FA8' },
  Floe: { shader: 'Diffuse', color: '#E6F2FA' }, Fish: { shader: 'Diffuse', color: '#D98C3A' }, Eye: { shader: 'Unlit', color: '#111111' },
};
const m = (name) => MAT + name;
const part = (name, primitive, material, t, extra) => shape(name, primitive, m(material), t, extra);
const anim = (controller) => ({ type: 'Animator', controller: 'ShowModels/' + controller });
const sound = (clip, extra = {}) => ({ type: 'AudioSource', clip: 'ShowModels/' + clip, playOnAwake: false, ...extra });

// [SECTION] The panda. Its body faces -z (it walks in from the right); a leg turns about its hip.
const leg = (name, at) => node(name, { t: { position: at }, children: [part('Limb', 'Cylinder', 'PandaBlack', { position: [0, -0.06, 0], scale: [0.075, 0.06, 0.075] }),
  part('Paw', 'Sphere', 'PandaBlack', { position: [0, -0.12, -0.01], scale: [0.08, 0.05, 0.09] })] });
function pandaBody() {
  const head = node('Head', { t: { position: [0, 0.3, -0.2] }, children: [
    part('Skull', 'Sphere', 'PandaWhite', { scale: [0.17, 0.155, 0.16] }),
    part('EarL', 'Sphere', 'PandaBlack', { position: [-0.065, 0.075, 0.01], scale: [0.055, 0.055, 0.035] }),
    part('EarR', 'Sphere', 'PandaBlack', { position: [0.065, 0.075, 0.01], scale: [0.055, 0.055, 0.035] }),
    part('PatchL', 'Sphere', 'PandaBlack', { position: [-0.04, 0.01, -0.07], rotation: [0, 0, 30], scale: [0.04, 0.055, 0.03] }),
    part('PatchR', 'Sphere', 'PandaBlack', { position: [0.04, 0.01, -0.07], rotation: [0, 0, -30], scale: [0.04, 0.055, 0.03] }),
    part('EyeL', 'Sphere', 'PandaWhite', { position: [-0.042, 0.02, -0.084], scale: [0.012, 0.012, 0.01] }),
    part('EyeR', 'Sphere', 'PandaWhite', { position: [0.042, 0.02, -0.084], scale: [0.012, 0.012, 0.01] }),
    part('Muzzle', 'Sphere', 'PandaWhite', { position: [0, -0.03, -0.075], scale: [0.075, 0.06, 0.06] }),
    part('Nose', 'Sphere', 'PandaBlack', { position: [0, -0.015, -0.105], scale: [0.03, 0.02, 0.02] }),
  ] });
  return node('Body', { children: [
    part('Belly', 'Sphere', 'PandaWhite', { position: [0, 0.2, 0.02], scale: [0.22, 0.2, 0.34] }),
    part('Shoulders', 'Sphere', 'PandaBlack', { position: [0, 0.215, -0.07], scale: [0.235, 0.2, 0.13] }),
    part('Tail', 'Sphere', 'PandaWhite', { position: [0, 0.23, 0.19], scale: [0.05, 0.05, 0.04] }),
    leg('LegFL', [-0.07, 0.14, -0.09]), leg('LegFR', [0.07, 0.14, -0.09]), leg('LegBL', [-0.07, 0.14, 0.1]), leg('LegBR', [0.07, 0.14, 0.1]),
    head,
  ] });
}
// Poses of the panda (paths below PandaModel): walking, standing, sitting up facing the viewer with
// the bamboo at its mouth, and back.
const SIT = [40, -90, 0];
const swing = (a) => keys([0, [a, 0, 0]], [0.4, [-a, 0, 0]], [0.8, [a, 0, 0]]);
const legs = (fl, fr, bl, br) => [['LegFL', fl], ['LegFR', fr], ['LegBL', bl], ['LegBR', br]].map(([n, k]) => ({ path: 'Body/' + n, rotation: k }));
const still = (x) => keys([0, [x, 0, 0]]);
const PANDA = { parameters: { idle: false, sitdown: false, eat: false, standup: false }, defaultState: 'walk',
  states: [
    state('walk', 0.8, true, [...legs(swing(25), swing(-25), swing(-25), swing(25)), { path: 'Body/Head', rotation: keys([0, [0, 0, 0]], [0.4, [4, 0, 0]], [0.8, [0, 0, 0]]) }]),
    state('idle', 3, true, [{ path: 'Body', rotation: keys([0, [0, 0, 0]]), position: keys([0, [0, 0, 0]]) }, ...legs(still(0), still(0), still(0), still(0)),
      { path: 'Body/Head', rotation: keys([0, [0, 0, 0]], [1.5, [0, -25, 0]], [3, [0, 0, 0]]) }]),
    state('sitdown', 1, false, [{ path: 'Body', rotation: keys([0, [0, 0, 0]], [1, SIT]), position: keys([0, [0, 0, 0]], [1, [0, -0.02, 0]]) },
      ...legs(keys([0, [0, 0, 0]], [1, [-70, 0, 0]]), keys([0, [0, 0, 0]], [1, [-70, 0, 0]]), keys([0, [0, 0, 0]], [1, [-40, 0, 0]]), keys([0, [0, 0, 0]], [1, [-40, 0, 0]])),
      { path: 'Body/Head', rotation: keys([0, [0, 0, 0]], [1, [-30, 0, 0]]) }]),
    state('eat', 1.2, true, [{ path: 'Body', rotation: keys([0, SIT]), position: keys([0, [0, -0.02, 0]]) },
      ...legs(keys([0, [-95, 0, 0]], [0.6, [-115, 0, 0]], [1.2, [-95, 0, 0]]), keys([0, [-95, 0, 0]], [0.6, [-115, 0, 0]], [1.2, [-95, 0, 0]]), still(-40), still(-40)),
      { path: 'Body/Head', rotation: keys([0, [-30, 0, 0]], [0.6, [-18, 0, 0]], [1.2, [-30, 0, 0]]) }]),
    state('standup', 1.5, false, [{ path: 'Body', rotation: keys([0, SIT], [1.5, [0, 0, 0]]), position: keys([0, [0, -0.02, 0]], [1.5, [0, 0, 0]]) },
      ...legs(keys([0, [-95, 0, 0]], [1.5, [0, 0, 0]]), keys([0, [-95, 0, 0]], [1.5, [0, 0, 0]]), keys([0, [-40, 0, 0]], [1.5, [0, 0, 0]]), keys([0, [-40, 0, 0]], [1.5, [0, 0, 0]])),
      { path: 'Body/Head', rotation: keys([0, [-30, 0, 0]], [1.5, [0, 0, 0]]) }]),
  ],
  transitions: ['idle', 'sitdown', 'eat', 'standup'].map((p) => ({ from: 'Any', to: p, parameter: p, value: true })) };
// A bamboo stalk: joints of cane with a few leaves at the top.
function stalk(name, at, height, lean = 0) {
  const joints = Math.max(2, Math.round(height / 0.12));
  const seg = height / joints;
  return node(name, { t: { position: at, rotation: [lean, 0, lean / 2] }, children: [
    ...Array.from({ length: joints }, (_, i) => part('Cane' + i, 'Cylinder', 'Bamboo', { position: [0, seg * (i + 0.5), 0], scale: [0.022, seg / 2 - 0.004, 0.022] })),
    ...[0, 1, 2].map((i) => part('Leaf' + i, 'Box', 'BambooLeaf', { position: [0.03 * (i - 1), height + 0.01 * i, 0.02 * (1 - i)], rotation: [20 * (i - 1), 40 * i, 35 * (i - 1)], scale: [0.015, 0.005, 0.09] })),
  ] });
}
const grove = (name, at, stalks, extra = {}) => node(name, { ...extra, t: { position: at }, children: stalks.map(([dx, dz, h, lean], i) => stalk('Stalk' + i, [dx, 0, dz], h, lean)) });

function panda() {
  // The eaten stalk, held across the sitting panda's chest.
  const body = pandaBody();
  body.children.push(node('Bamboo3', { active: false, t: { position: [0, 0.2, -0.2], rotation: [0, 0, 55] }, children: [
    part('Cane', 'Cylinder', 'Bamboo', { scale: [0.02, 0.13, 0.02] }),
    part('Leaf0', 'Box', 'BambooLeaf', { position: [0, 0.13, -0.02], rotation: [30, 0, 0], scale: [0.014, 0.004, 0.08] }),
    part('Leaf1', 'Box', 'BambooLeaf', { position: [0, 0.12, 0.02], rotation: [-30, 0, 0], scale: [0.014, 0.004, 0.08] })] }));
  return { name: 'Model_GiantPanda', layer: 'Detail', transform: {},
    components: [{ type: 'DetailStandard', m_ViewModeType: 'Standard' }, { type: 'Animator', controller: 'BlueprintShared/Rise' },
      { type: 'VMSAnimalPanda', PandaCompilations: 'PandaCompilations', PandaModel: 'PandaCompilations/PandaModel', Bamboo: 'Bamboo', Bamboo2: 'Bamboo2',
        Bamboo3: 'PandaCompilations/PandaModel/Body/Bamboo3', CubeMask: 'CubeMask', toPoint: 'ToPoint', fromPoint: 'FromPoint',
        pandaTransform: 'PandaCompilations/PandaModel', animator: 'PandaCompilations/PandaModel', myAudioSource: 'Munch', NameID: 'GiantPanda' }],
    children: [
      part('Meadow', 'Cylinder', 'Meadow', { position: [0, 0.05, 0], scale: [1.1, 0.02, 1.1] }),
      node('FromPoint', { t: { position: [0.05, 0.07, 0.5] } }), node('ToPoint', { t: { position: [0.05, 0.07, -0.05] } }),
      // The grove stands behind and to the left of where the panda sits.
      grove('Bamboo', [-0.3, 0.07, -0.3], [[0, 0, 0.75, 0], [0.06, 0.1, 0.62, 6], [-0.05, -0.1, 0.7, -5], [0.1, -0.05, 0.5, 8]], { active: false }),
      grove('Bamboo2', [-0.25, 0.07, 0.25], [[0, 0, 0.6, -4], [0.07, 0.08, 0.5, 5], [-0.06, -0.06, 0.68, 3]], { active: false }),
      node('CubeMask', { t: { position: [0.05, 0.2, 0.5] } }),
      node('PandaCompilations', { active: false, children: [
        part('Rock', 'Sphere', 'Rock', { position: [-0.12, 0.07, -0.08], scale: [0.2, 0.1, 0.24] }),
        node('PandaModel', { active: false, t: { position: [0.05, 0.07, 0.5] }, components: [anim('Panda')], children: [body] }),
      ] }),
      node('Munch', { components: [sound('PandaMunch')] }),
    ] };
}

// [SECTION] The polar bear on its floe, facing +z towards a hole in the ice over the sea.
function bearBody() {
  const fur = (n, t) => part(n, 'Sphere', 'BearFur', t);
  const bearLeg = (n, at) => node(n, { t: { position: at }, children: [part('Limb', 'Cylinder', 'BearFur', { position: [0, -0.055, 0], scale: [0.085, 0.055, 0.085] })] });
  return node('Body', { children: [
    fur('Trunk', { position: [0, 0.2, -0.02], scale: [0.2, 0.19, 0.38] }),
    fur('Rump', { position: [0, 0.21, -0.14], scale: [0.19, 0.19, 0.16] }),
    bearLeg('LegFL', [-0.06, 0.12, 0.1]), bearLeg('LegFR', [0.06, 0.12, 0.1]), bearLeg('LegBL', [-0.06, 0.12, -0.13]), bearLeg('LegBR', [0.06, 0.12, -0.13]),
    node('Head', { t: { position: [0, 0.25, 0.19] }, children: [
      fur('Neck', { position: [0, -0.01, -0.03], scale: [0.12, 0.12, 0.14] }),
      fur('Skull', { position: [0, 0.01, 0.05], scale: [0.11, 0.1, 0.12] }),
      fur('Snout', { position: [0, -0.01, 0.12], scale: [0.06, 0.055, 0.08] }),
      part('Nose', 'Sphere', 'Eye', { position: [0, 0.0, 0.16], scale: [0.025, 0.02, 0.015] }),
      part('EyeL', 'Sphere', 'Eye', { position: [-0.035, 0.03, 0.09], scale: [0.014, 0.014, 0.01] }),
      part('EyeR', 'Sphere', 'Eye', { position: [0.035, 0.03, 0.09], scale: [0.014, 0.014, 0.01] }),
      fur('EarL', { position: [-0.04, 0.055, 0.03], scale: [0.03, 0.03, 0.02] }), fur('EarR', { position: [0.04, 0.055, 0.03], scale: [0.03, 0.03, 0.02] }),
      node('Fish', { active: false, t: { position: [0, -0.02, 0.16], rotation: [0, 90, 0] }, children: [
        part('Body', 'Sphere', 'Fish', { scale: [0.12, 0.04, 0.025] }),
        part('Tail', 'Box', 'Fish', { position: [0.07, 0, 0], rotation: [0, 0, 45], scale: [0.03, 0.03, 0.01] })] }),
    ] }),
  ] });
}
// "pose": it rears up, slams the ice (the ice breaks at 3 s), dips its head into the hole and lifts
// the fish out (shown from 5.5 s), then settles. "pose" false sends it back to standing.
const BEAR = { parameters: { pose: false }, defaultState: 'stand',
  states: [
    state('stand', 4, true, [{ path: 'Body', rotation: keys([0, [0, 0, 0]]), position: keys([0, [0, 0, 0]]) }, { path: 'Body/Head', rotation: keys([0, [0, 0, 0]], [2, [5, 15, 0]], [4, [0, 0, 0]]) }]),
    state('pose', 8, false, [
      { path: 'Body', rotation: keys([0, [0, 0, 0]], [2.2, [-45, 0, 0]], [2.9, [-50, 0, 0]], [3.2, [8, 0, 0]], [4, [15, 0, 0]], [5.5, [15, 0, 0]], [6.2, [-10, 0, 0]], [8, [0, 0, 0]]),
        position: keys([0, [0, 0, 0]], [2.2, [0, 0.02, -0.08]], [3.2, [0, 0, 0.02]], [8, [0, 0, 0]]) },
      { path: 'Body/Head', rotation: keys([0, [0, 0, 0]], [3.2, [20, 0, 0]], [4.2, [50, 0, 0]], [5.4, [50, 0, 0]], [6, [-15, 0, 0]], [8, [0, 0, 0]]) },
      { path: 'Body/LegFL', rotation: keys([0, [0, 0, 0]], [2.2, [-60, 0, 0]], [3.2, [-10, 0, 0]], [4, [0, 0, 0]]) },
      { path: 'Body/LegFR', rotation: keys([0, [0, 0, 0]], [2.2, [-70, 0, 0]], [3.2, [-10, 0, 0]], [4, [0, 0, 0]]) }]),
  ],
  transitions: [{ from: 'Any', to: 'pose', parameter: 'pose', value: true }, { from: 'pose', to: 'stand', parameter: 'pose', value: false }] };

function polarBear() {
  return { name: 'Model_PolarBear', layer: 'Detail', transform: {},
    components: [{ type: 'DetailStandard', m_ViewModeType: 'Standard' }, { type: 'Animator', controller: 'BlueprintShared/Rise' },
      { type: 'BoxCollider', center: [0, 0.25, 0], size: [0.9, 0.5, 0.9] },
      { type: 'VMSAnimalPolarBear', myBoxCollider: '', animator: 'Bear', iceHide: 'IceSheet', Fish: 'Bear/Body/Head/Fish', HitIceAudioSource: 'Crack', BearEatSource: 'Eat' }],
    children: [
      // The sea's surface lies just under the pieces of Animal_PolarBearIce, so they float on it.
      part('Sea', 'Cylinder', 'Water', { position: [0, 0, 0.05], scale: [1.1, 0.0025, 1.1] }),
      part('Floe', 'Cylinder', 'Floe', { position: [0, 0.03, -0.2], scale: [0.75, 0.025, 0.6] }),
      // The thin ice in front of the bear that it breaks; Animal_PolarBearIce's pieces take its place.
      part('IceSheet', 'Box', 'Floe', { position: [0, 0.012, 0.15], scale: [0.34, 0.012, 0.12] }),
      node('Bear', { t: { position: [0, 0.045, -0.2], scale: [1.3, 1.3, 1.3] }, components: [anim('PolarBear')], children: [bearBody()] }),
      node('Crack', { components: [sound('IceCrack')] }), node('Eat', { components: [sound('BearEat')] }),
    ] };
}

const CONTROLLERS = { Panda: PANDA, PolarBear: BEAR };
const SOUNDS = {
  PandaMunch: ['synth', '0.09', 'brownnoise', 'fade', 'q', '0.005', '0.09', '0.06', 'lowpass', '1800', 'pad', '0', '0.16', 'repeat', '11', 'gain', '-6'],
  IceCrack: ['synth', '0.35', 'whitenoise', 'fade', 'q', '0.002', '0.35', '0.3', 'highpass', '900', 'gain', '-4'],
  BearEat: ['synth', '0.12', 'brownnoise', 'fade', 'q', '0.01', '0.12', '0.08', 'lowpass', '700', 'pad', '0', '0.1', 'repeat', '5', 'gain', '-3'],
};
const MODELS = [['BlueprintAnimal', panda], ['BlueprintAnimal', polarBear]];

module.exports = { MODELS, CONTROLLERS, MATERIALS, SOUNDS };
