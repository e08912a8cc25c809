'use strict';
// The scripted show models of the detail views and what they need: the lunar and solar eclipses and the
// earth's structure (universe), the formation of rain and of snow and the Asian monsoon (landforms), the
// phase pictures of the lunar eclipse in both languages, their animator controllers, the hemisphere
// mesh of the earth's layers and the sounds of the solar-term shows.
const fs = require('fs');
const path = require('path');
const { writeFileIfChanged, mkdirp, run, pool, xmlEscape } = require('./util');
const { svgToPng, FONT } = require('./raster');
const { writeGltf, encodePng } = require('./gltf');
const P = require('./showparts');
const { node, shape, cloud, arrow, caption, model, keys, onParameter, onAppear } = P;

const CTRL = 'ShowModels/'; // generated resources: controllers, meshes, sounds

// [SECTION] The lunar eclipse's phase pictures: "Texture_Language/yshi" + n + "_" + CN|EN + ".png".
// Picture n shows the Moon as the Earth's shadow covers it (0 full, 1 in the penumbra, 2-4 entering the
// umbra, 5-6 total, 7-9 leaving, 10 out again) with the phase's name.
const PHASES = [
  { cover: 0, zh: '满月', en: 'Full Moon' },
  { cover: 0, dim: true, zh: '半影月食', en: 'Penumbral eclipse' },
  { cover: 0.2, zh: '初亏', en: 'Partial eclipse begins' },
  { cover: 0.5, zh: '偏食', en: 'Partial eclipse' },
  { cover: 0.8, zh: '偏食', en: 'Partial eclipse' },
  { cover: 1, zh: '食既', en: 'Total eclipse begins' },
  { cover: 1, deep: true, zh: '食甚', en: 'Greatest eclipse' },
  { cover: -1, zh: '生光', en: 'Total eclipse ends' },
  { cover: -0.8, zh: '偏食', en: 'Partial eclipse' },
  { cover: -0.5, zh: '偏食', en: 'Partial eclipse' },
  { cover: -0.2, zh: '复圆', en: 'Partial eclipse ends' },
];

function phaseSvg(p, text) {
  const W = 512; const H = 256; const R = 96; const cx = 128; const cy = 128; const U = 150;
  // The umbra comes in from the left and leaves to the right; `cover` is the share of the diameter covered.
  const c = Math.abs(p.cover);
  const ux = p.cover >= 0 ? cx - R - U + c * 2 * R : cx + R + U - c * 2 * R;
  const umbra = c === 0 ? '' : `<circle cx="${ux}" cy="${cy}" r="${U}" fill="${p.deep ? '#6e1e10' : '#8a3418'}" fill-opacity="0.92" clip-path="url(#m)"/>`;
  const dim = p.dim ? `<circle cx="${cx}" cy="${cy}" r="${R}" fill="#000" fill-opacity="0.25"/>` : '';
  const size = text.length > 12 ? 30 : 44;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}">
<defs><clipPath id="m"><circle cx="${cx}" cy="${cy}" r="${R}"/></clipPath>
<radialGradient id="s" cx="40%" cy="38%" r="70%"><stop offset="0" stop-color="#fffbe8"/><stop offset="1" stop-color="#bdb5a0"/></radialGradient></defs>
<rect width="${W}" height="${H}" rx="28" fill="#0b1024" fill-opacity="0.92"/>
<circle cx="${cx}" cy="${cy}" r="${R}" fill="url(#s)"/>${dim}${umbra}
<text x="${cx + R + 34}" y="${cy + size / 3}" font-family="${FONT}" font-size="${size}" fill="#ffffff">${xmlEscape(text)}</text>
</svg>`;
}

async function eclipsePictures(dir, jobs) {
  mkdirp(dir);
  const list = PHASES.flatMap((p, n) => [['CN', p.zh], ['EN', p.en]].map(([lang, text]) => ({ p, n, lang, text })));
  await pool('eclipse pictures', list, jobs, (e) => svgToPng(phaseSvg(e.p, e.text), path.join(dir, `yshi${e.n}_${e.lang}.png`)));
  return list.length;
}
const eclipsePictureFiles = (dir) => PHASES.flatMap((_, n) => ['CN', 'EN'].map((l) => path.join(dir, `yshi${n}_${l}.png`)));

// [SECTION] Sounds of the solar-term shows (sox).
const SOUNDS = {
  Swallow: ['synth', '0.07', 'sine', '3400-4800', 'fade', 'q', '0.005', '0.07', '0.03', 'pad', '0', '0.09', 'repeat', '5', 'gain', '-8'],
  Birdsong: ['synth', '0.16', 'sine', '2200-3100', 'sine', '4400-3600', 'fade', 'q', '0.01', '0.16', '0.06', 'pad', '0', '0.14', 'repeat', '3', 'gain', '-10'],
  Thunder: ['synth', '2.4', 'brownnoise', 'fade', 'q', '0.02', '2.4', '1.9', 'lowpass', '400', 'gain', '-2'],
};
// A tune of {hz, seconds} notes: plucked strings one after another, over a soft sine pad.
async function music(dir, name, notes) {
  const wav = path.join(dir, name + '.tmp.wav');
  const chain = notes.flatMap((n, i) => [...(i ? [':'] : []), 'synth', n.seconds.toFixed(3), 'pluck', n.hz.toFixed(2), 'sine', (n.hz / 2).toFixed(2),
    'fade', 'q', '0.01', n.seconds.toFixed(3), '0.08', 'gain', '-9']);
  await run('sox', ['-n', '-r', '22050', '-c', '1', wav, ...chain]);
  await run('sox', [wav, '-C', '3', path.join(dir, name + '.ogg'), 'reverb', '30', 'repeat', '1']);
  fs.rmSync(wav);
}

async function sounds(dir) {
  mkdirp(dir);
  for (const b of BIG) for (const [name, notes] of Object.entries(b.MUSIC || {})) await music(dir, name, notes);
  for (const [name, args] of Object.entries(Object.assign({}, SOUNDS, ...BIG.map((b) => b.SOUNDS || {})))) {
    const wav = path.join(dir, name + '.tmp.wav');
    await run('sox', ['-n', '-r', '22050', '-c', '1', wav, ...args]);
    await run('sox', [wav, '-C', '3', path.join(dir, name + '.ogg')]);
    fs.rmSync(wav);
  }
}

// [SECTION] Animator controllers.
const CONTROLLERS = {
  // The Moon crosses the Earth's shadow from above to below.
  EclipseMoonOrbit: onParameter('pose', 24, [{ path: '', position: keys([0, [0, 0.68, 0.5]], [24, [0, 0.2, 0.5]]) }]),
  // The near half of the earth's layers slides aside as the model appears and closes over them on "pose".
  EarthOpen: { parameters: { pose: false }, defaultState: 'reopen',
    states: [P.state('reopen', 1.5, false, [{ path: '', position: keys([0, [0, 0, 0]], [1.5, [0, 0, 0.78]]) }]),
      P.state('pose', 1.5, false, [{ path: '', position: keys([0, [0, 0, 0.78]], [1.5, [0, 0, 0]]) }])],
    transitions: [{ from: 'Any', to: 'pose', parameter: 'pose', value: true }, { from: 'Any', to: 'reopen', parameter: 'pose', value: false }] },
  Grow: onAppear(1.5, [{ path: '', scale: keys([0, [0.2, 0.2, 0.2]], [1.5, [1, 1, 1]]) }]),
  Drift: onAppear(2, [{ path: '', position: keys([0, [0, 0, 0]], [1, [0, 0.04, 0]], [2, [0, 0, 0]]) }], true),
  Fall: onAppear(0.6, [{ path: '', position: keys([0, [0, 0, 0]], [0.6, [0, -0.12, 0]]) }], true),
  // The Sun climbs from winter's low path to summer's high one.
  SunSeason: onParameter('pose', 4, [{ path: '', position: keys([0, [0, 0.62, 0.7]], [4, [0, 1.02, 0.55]]) }]),
  SunGlow: onParameter('pose', 4, [{ path: '', scale: keys([0, [0.16, 0.16, 0.16]], [4, [0.3, 0.3, 0.3]]) }]),
  Windmill: onParameter('pose', 1.2, [{ path: '', rotation: keys([0, [0, 0, 0]], [0.6, [180, 0, 0]], [1.2, [360, 0, 0]]) }], true),
  Gust: onAppear(1.6, [{ path: '', position: keys([0, [0, 0, 0.25]], [1.6, [0, 0, -0.25]]) }], true),
  Circle: onAppear(6, [{ path: '', rotation: keys([0, [0, 0, 0]], [3, [0, 180, 0]], [6, [0, 360, 0]]) }], true),
  Flash: onParameter('anim', 0.3, [{ path: '', scale: keys([0, [1, 0.2, 1]], [0.1, [1, 1, 1]], [0.2, [1, 0.6, 1]], [0.3, [1, 1, 1]]) }], true),
  Harvest: onParameter('anim', 1.6, [{ path: '', rotation: keys([0, [0, 0, 0]], [0.8, [0, 0, 35]], [1.6, [0, 0, 0]]) }], true),
};
const anim = (controller) => ({ type: 'Animator', controller: CTRL + controller });
// A part placed by `t` whose children move by a controller's position curves, which set the local
// position of the object they play on: they play on an inner object, so the part keeps its place.
const moving = (name, controller, t, children, extra = {}) => node(name, { ...extra, t, children: [node('Motion', { components: [anim(controller)], children })] });

// [SECTION] Universe: the eclipses and the earth's structure.
const globe = (name, t, extra = {}) => node(name, { ...extra, t, components: [{ type: 'MeshFilter', mesh: 'Globe/Globe', primitive: 'Sphere' },
  { type: 'MeshRenderer', material: 'Globe/Globe' }, ...(extra.components || [])] });
const cone = (name, material, from, to, radius) => shape(name, 'Cylinder', material,
  { position: [0, 0.45, (from + to) / 2], rotation: [90, 0, 0], scale: [radius * 2, (to - from) / 2, radius * 2] });

function lunarEclipse() {
  return model('Model_LunarEclipse', [{ type: 'EclipseMoon', Effects: 'Effects', MoonState: 'MoonState', anim: 'Moon',
    MaterialMoon: P.M('MoonPhase'), NameID: 'LunarEclipse' }], [
    shape('Sun', 'Sphere', 'Sun', { position: [0, 0.45, -0.72], scale: [0.26, 0.26, 0.26] }),
    globe('Earth', { position: [0, 0.45, -0.05], scale: [0.2, 0.2, 0.2] }, { components: [{ type: 'AutoRotate', mVector3: [0, 30, 0] }] }),
    node('Effects', { active: false, children: [cone('Penumbra', 'Penumbra', 0.05, 0.85, 0.17), cone('Umbra', 'Umbra', 0.05, 0.85, 0.08)] }),
    shape('Moon', 'Sphere', 'Moon', { position: [0, 0.68, 0.5], scale: [0.08, 0.08, 0.08] }, { components: [anim('EclipseMoonOrbit')] }),
    shape('MoonState', 'Quad', 'MoonPhase', { position: [0.2, 0.9, 0], rotation: [0, 270, 0], scale: [0.6, 0.3, 1] }, { active: false }),
  ]);
}

function solarEclipse() {
  return model('Model_SolarEclipse', [{ type: 'EclipseSun', Effects: 'Effects', SolidText1: 'Effects/Penumbra/Label/Text',
    SolidText2: 'Effects/Umbra/Label/Text' }], [
    shape('Sun', 'Sphere', 'Sun', { position: [0, 0.45, -0.7], scale: [0.3, 0.3, 0.3] }),
    shape('Moon', 'Sphere', 'Moon', { position: [0, 0.45, -0.1], scale: [0.06, 0.06, 0.06] }),
    globe('Earth', { position: [0, 0.45, 0.45], scale: [0.26, 0.26, 0.26] }, { components: [{ type: 'AutoRotate', mVector3: [0, 20, 0] }] }),
    node('Effects', { active: false, children: [
      node('Penumbra', { children: [cone('Cone', 'Penumbra', -0.1, 0.42, 0.14),
        node('Label', { t: { position: [0.18, 0.66, 0.16], rotation: [0, 270, 0] }, children: [node('Text', { components: [{ type: 'TextMesh', text: '',
          fontSize: 44, characterSize: 0.01, color: '#FFFFFF', anchor: 'MiddleCenter', outlineColor: '#000000', outlineWidth: 0.15 }] })] })] }),
      node('Umbra', { children: [cone('Cone', 'Umbra', -0.1, 0.42, 0.035),
        node('Label', { t: { position: [0.18, 0.28, 0.16], rotation: [0, 270, 0] }, children: [node('Text', { components: [{ type: 'TextMesh', text: '',
          fontSize: 44, characterSize: 0.01, color: '#FFFFFF', anchor: 'MiddleCenter', outlineColor: '#000000', outlineWidth: 0.15 }] })] })] }),
    ] }),
  ]);
}

// The layers (radius over the Earth's 6371 km, the crust drawn thicker than it is to be seen).
const LAYERS = [['Crust', 1], ['Mantle', 0.94], ['OuterCore', 0.546], ['InnerCore', 0.192]];
function earthStructure() {
  const R = 0.35; const c = [0, 0.4, 0];
  const half = (near) => LAYERS.map(([name, r], k) => shape(name, CTRL + 'Hemisphere', k === 0 ? 'Globe/Globe' : name,
    { position: [near ? -0.002 * k : 0.002 * k, 0, 0], rotation: near ? [0, 180, 0] : [0, 0, 0], scale: [R * r, R * r, R * r] }));
  // Label points on the cut face, each in the middle of its layer.
  const mids = [[0.97, 150], [0.76, 215], [0.37, 50], [0, 0]];
  const points = mids.map(([m, a], i) => node('Point' + i, { t: { position: [0.03, R * m * Math.sin((a * Math.PI) / 180), R * m * Math.cos((a * Math.PI) / 180)] } }));
  return model('Model_StructureOfTheEarth', [
    { type: 'TargetStructureoftheearth', UIsPointWorld: points.map((_, i) => 'Layers/Points/Point' + i), mAnimator: 'Layers/NearHalf', open: false },
    { type: 'SphereCollider', center: c, radius: R }], [
    node('Layers', { t: { position: c }, children: [
      node('FarHalf', { children: half(false) }),
      node('NearHalf', { components: [anim('EarthOpen')], children: half(true) }),
      node('Points', { children: points }),
    ] }),
  ]);
}

// [SECTION] Landforms: rain and snow, the monsoon.
// The land with its mountain lies on the left (-z), the sea on the right; the snow variant's cloud climbs
// over the mountain at (0.261, 0.871, -0.428).
function rainScene(snow) {
  const rain = (name, at, extra = {}) => node(name, { ...extra, t: { position: at }, children: [0, 1, 2, 3, 4, 5].map((i) =>
    moving('Drop' + i, 'Fall', { position: [0.06 * ((i % 3) - 1), 0, -0.12 + 0.05 * i] }, [
      shape('Streak', 'Cylinder', 'Rain', { position: [0, -0.08 * (i % 2), 0], scale: [0.012, 0.05, 0.012] })])) });
  const steam = moving('Steam', 'Drift', { position: [0.05, 0.2, 0.4] }, [0, 1, 2, 3].map((i) =>
    shape('Wisp' + i, 'Cylinder', 'Steam', { position: [0.04 * (i % 2), 0, -0.18 + 0.12 * i], scale: [0.03, 0.09, 0.03] })), { active: false });
  const grow = (o) => { o.components.push(anim('Grow')); return o; };
  const children = [
    shape('Sea', 'Box', 'Sea', { position: [0, 0.02, 0.42], scale: [1, 0.04, 0.84] }),
    shape('Land', 'Box', 'Land', { position: [0, 0.04, -0.42], scale: [1, 0.08, 0.84] }),
    shape('Mountain', 'Sphere', 'Mountain', { position: [0.26, 0.08, -0.43], scale: [0.36, 0.56, 0.34] }),
    shape('Sun', 'Sphere', 'Sun', { position: [0, 1.0, 0.62], scale: [0.14, 0.14, 0.14] }),
    steam,
    grow(cloud('SeaCloudAnim', 'Cloud', [0, 0.62, 0.4], 1, { active: false })),
    cloud('SeaCloudIdle', 'Cloud', [0, 0.62, 0.4], 1, { active: false }),
    grow(cloud('LandCloudAnim', 'Cloud', [0, 0.66, -0.3], 1, { active: false })),
    cloud('LandCloudIdle', 'Cloud', [0, 0.66, -0.3], 1, { active: false }),
    cloud('SplitCould1', 'Cloud', [0.05, 0.6, 0.3], 0.5, { active: false }),
    cloud('SplitCould2', 'Cloud', [-0.05, 0.64, 0.42], 0.5, { active: false }),
    cloud('SplitCould3', 'Cloud', [0, 0.58, 0.52], 0.5, { active: false }),
    grow(cloud('SeaDarkCloudAnim', 'DarkCloud', [0, 0.62, 0.4], 1.1, { active: false })),
    grow(cloud('LandDarkCloudAnim', 'DarkCloud', [0, 0.66, -0.3], 1.1, { active: false })),
    cloud('SeaDarkCloud', 'DarkCloud', [0, 0.62, 0.4], 1.1, { active: false }),
    cloud('LandDarkCloud', 'DarkCloud', [0, 0.66, -0.3], 1.1, { active: false }),
    rain('SeaRain', [0, 0.5, 0.4], { active: false }),
    rain('LandRain', [0, 0.52, -0.3], { active: false }),
  ];
  if (snow) {
    children.push(caption('ColdText', '遇冷凝华成雪', 'Cold air turns it to snow', { position: [0.3, 0.98, -0.2] }, { active: false }));
    children.push(node('LandSnow', { active: false, children: [
      shape('Cap', 'Sphere', 'Snow', { position: [0.26, 0.28, -0.43], scale: [0.2, 0.16, 0.19] }),
      ...[0, 1, 2, 3, 4, 5, 6, 7].map((i) => moving('Flake' + i, 'Fall', { position: [0.26 + 0.03 * (i % 3), 0.8, -0.55 + 0.035 * i] },
        [shape('Flake', 'Sphere', 'Snow', { position: [0, -0.1 * (i % 3), 0], scale: [0.02, 0.02, 0.02] })])),
    ] }));
  }
  const parts = ['Steam', 'SeaCloudAnim', 'SeaCloudIdle', 'LandCloudAnim', 'LandCloudIdle', 'SplitCould1', 'SplitCould2', 'SplitCould3',
    'SeaDarkCloudAnim', 'LandDarkCloudAnim', 'SeaDarkCloud', 'LandDarkCloud', 'SeaRain', 'LandRain', 'Sun'];
  const show = { type: 'RainSceneEducation', isSnow: snow };
  for (const p of parts) show[p] = p;
  if (snow) { show.ColdText = 'ColdText'; show.LandSnow = 'LandSnow'; }
  return model(snow ? 'Model_SnowFormation' : 'Model_RainFormation', [show], children);
}

function monsoon() {
  const windmill = node('Windmill', { t: { position: [0.1, 0.08, -0.62] }, children: [
    shape('Pole', 'Cylinder', 'Pole', { position: [0, 0.14, 0], scale: [0.02, 0.14, 0.02] }),
    node('Rotor', { t: { position: [0.02, 0.29, 0] }, components: [anim('Windmill')], children: [0, 120, 240].map((a, i) =>
      node('Blade' + i, { t: { rotation: [a, 0, 0] }, children: [shape('Vane', 'Box', 'Windmill', { position: [0, 0.07, 0], scale: [0.01, 0.14, 0.03] })] })) }),
  ] });
  const gust = (i) => moving('Gust' + i, 'Gust', { position: [0.05, 0.18 + 0.07 * i, 0.1 * i - 0.1] },
    [shape('Streak', 'Box', 'Wind', { scale: [0.01, 0.01, 0.22] })]);
  const point = (name, at) => shape(name, 'Sphere', 'Point', { position: at, scale: [0.03, 0.03, 0.03] }, { active: false });
  return model('Model_AsianMonsoon', [{ type: 'AsiaWindScene', SunAnimator: 'Sun', SunLightAnimator: 'Sun/Glow', TextPoint: ['PointLand', 'PointSea'],
    WindEff: 'WindEff', ArrowsCold: 'ArrowsCold', ArrowsHot: 'ArrowsHot', ArrowsColdRoute: 'ArrowsColdRoute', ArrowsHotRoute: 'ArrowsHotRoute',
    FengChe: 'Windmill/Rotor' }], [
    shape('Sea', 'Box', 'Sea', { position: [0, 0.02, 0.42], scale: [1, 0.04, 0.84] }),
    shape('Land', 'Box', 'Land', { position: [0, 0.05, -0.42], scale: [1, 0.1, 0.84] }),
    node('Sun', { t: { position: [0, 0.62, 0.7] }, components: [anim('SunSeason')], children: [
      shape('Disc', 'Sphere', 'Sun', { scale: [0.12, 0.12, 0.12] }),
      shape('Glow', 'Sphere', 'Steam', { scale: [0.16, 0.16, 0.16] }, { components: [anim('SunGlow')] })] }),
    point('PointLand', [0.1, 0.5, -0.42]), point('PointSea', [0.1, 0.5, 0.42]),
    // Winter: cold air sinks over the land and warm air rises over the sea; then the monsoon blows from
    // the high pressure to the low along the ground and returns aloft.
    arrow('ArrowsCold', 'Cold', { position: [0.1, 0.42, -0.42], rotation: [90, 0, 0] }, 0.28, { active: false }),
    arrow('ArrowsHot', 'Warm', { position: [0.1, 0.14, 0.42], rotation: [-90, 0, 0] }, 0.28, { active: false }),
    arrow('ArrowsColdRoute', 'ColdRoute', { position: [0.1, 0.16, -0.3] }, 0.6, { active: false }),
    arrow('ArrowsHotRoute', 'WarmRoute', { position: [0.1, 0.46, 0.3], rotation: [0, 180, 0] }, 0.6, { active: false }),
    node('WindEff', { active: false, children: [0, 1, 2].map(gust) }),
    windmill,
  ]);
}

// [SECTION] The big shows: animals (showsanimals.js), the Tiananmen flag-raising and parade
// (showsbuildings.js) and the rocket launch (showsrocket.js), with their own materials, sub-templates,
// sounds and music.
const BIG = [require('./showsanimals'), require('./showsbuildings'), require('./showsrocket')];

const MODELS = [['BlueprintUniverse', lunarEclipse], ['BlueprintUniverse', solarEclipse], ['BlueprintUniverse', earthStructure],
  ['BlueprintTerrain', () => rainScene(false)], ['BlueprintTerrain', () => rainScene(true)], ['BlueprintTerrain', monsoon],
  ...BIG.flatMap((b) => b.MODELS)];
// Sub-templates the shows create by name, at the top of the resources.
const TEMPLATES = BIG.flatMap((b) => b.TEMPLATES || []);
const modelFiles = (resources) => [...MODELS.map(([folder, make]) => path.join(resources, folder, make().name + '.json')),
  ...TEMPLATES.map((make) => path.join(resources, make().name + '.json'))];

// The moat's water: ripples across a blue that the parade show scrolls sideways.
function waterPng() {
  const W = 64; const H = 16; const px = Buffer.alloc(W * H * 4);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const w = 0.5 + 0.5 * Math.sin((2 * Math.PI * x) / 16 + Math.sin((2 * Math.PI * y) / H) * 1.5);
      const i = (y * W + x) * 4;
      px[i] = Math.round(40 + 50 * w); px[i + 1] = Math.round(110 + 60 * w); px[i + 2] = Math.round(170 + 60 * w); px[i + 3] = 255;
    }
  }
  return encodePng(W, H, px);
}

// Writes the models into their category folders, the sub-templates beside the other templates, and
// the controllers, materials and meshes into ShowModels/.
function showModels(resources) {
  const own = path.join(resources, 'ShowModels');
  mkdirp(path.join(own, 'Materials'));
  const controllers = Object.assign({}, CONTROLLERS, ...BIG.map((b) => b.CONTROLLERS));
  for (const [name, c] of Object.entries(controllers)) writeFileIfChanged(path.join(own, name + '.controller'), JSON.stringify(c) + '\n');
  for (const [name, mat] of Object.entries(Object.assign({}, ...BIG.map((b) => b.MATERIALS)))) {
    writeFileIfChanged(path.join(own, 'Materials', name + '.mat'), JSON.stringify(mat) + '\n');
  }
  writeGltf(path.join(own, 'Hemisphere.gltf'), P.hemisphere());
  writeFileIfChanged(path.join(own, 'MoatWater.png'), waterPng());
  for (const [folder, make] of MODELS) {
    const m = make();
    mkdirp(path.join(resources, folder));
    writeFileIfChanged(path.join(resources, folder, m.name + '.json'), JSON.stringify(m) + '\n');
  }
  for (const make of TEMPLATES) writeFileIfChanged(path.join(resources, make().name + '.json'), JSON.stringify(make()) + '\n');
  return MODELS.length + TEMPLATES.length;
}

module.exports = { eclipsePictures, eclipsePictureFiles, sounds, showModels, modelFiles, CONTROLLERS, PHASES, CTRL, anim };
