'use strict';
// The Wenchang launch site: the map of China with Hainan marked, the road to the pad, the truck that
// brings the rocket, the launch tower that opens, the rocket whose stages fall away as it climbs, and
// the satellite in orbit at the end. The site's own frame is the original one (the pad at its origin,
// the truck's stops at z -1.05 and x -1.73), scaled down to stand in the detail view.
const { node, shape, keys, onParameter } = require('./showparts');

const MAT = 'ShowModels/Materials/';
const MATERIALS = {
  ChinaMap: { shader: 'Unlit', color: '#F4FAEC', mainTexture: 'SpellMap/MapChina', transparent: true }, Marker: { shader: 'Unlit', color: '#E53A2F' },
  Pad: { shader: 'Diffuse', color: '#9C9C98' }, Road: { shader: 'Diffuse', color: '#55575C' }, RoadLine: { shader: 'Unlit', color: '#F2D14A' },
  Tower: { shader: 'Diffuse', color: '#C7462F' }, TowerGrey: { shader: 'Diffuse', color: '#B8BCC2' },
  TruckBody: { shader: 'Diffuse', color: '#4B6E3A' }, TruckCab: { shader: 'Diffuse', color: '#DADAD2' }, Wheel: { shader: 'Diffuse', color: '#1E1E1E' },
  RocketWhite: { shader: 'Diffuse', color: '#F7F7F3' }, RocketBand: { shader: 'Diffuse', color: '#D23C2C' }, Nozzle: { shader: 'Diffuse', color: '#4A4A4A' },
  Flame: { shader: 'Unlit', color: '#FFB43AE0', transparent: true }, Smoke: { shader: 'Diffuse', color: '#EEEEEEC0', transparent: true },
  SatelliteGold: { shader: 'Diffuse', color: '#D9A93A' }, SolarPanel: { shader: 'Diffuse', color: '#2A4E9A' }, Ground: { shader: 'Diffuse', color: '#7FB069' },
};
const m = (name) => MAT + name;
const part = (name, primitive, material, t, extra) => shape(name, primitive, m(material), t, extra);
const anim = (controller) => ({ type: 'Animator', controller: 'ShowModels/' + controller });

// [SECTION] The rocket, 1.3 units tall in the site's frame: a core of two stages, two boosters, a skirt
// with the engines, the fairing, and its flames.
function rocket() {
  const booster = (n, z) => node(n, { t: { position: [0, 0, z] }, children: [
    part('Tank', 'Cylinder', 'RocketWhite', { position: [0, 0.32, 0], scale: [0.09, 0.27, 0.09] }),
    part('Cone', 'Sphere', 'RocketWhite', { position: [0, 0.6, 0], scale: [0.09, 0.14, 0.09] }),
    part('Nozzle', 'Cylinder', 'Nozzle', { position: [0, 0.03, 0], scale: [0.06, 0.03, 0.06] })] });
  return [
    // The skirt and engines: drawn by its own renderer, turned off as the rocket clears the tower.
    part('RocketPart3', 'Cylinder', 'Nozzle', { position: [0, 0.04, 0], scale: [0.15, 0.04, 0.15] }),
    part('RocketPart1', 'Cylinder', 'RocketBand', { position: [0, 0.13, 0], scale: [0.14, 0.05, 0.14] }),
    node('RocketPart2', { children: [part('Core', 'Cylinder', 'RocketWhite', { position: [0, 0.45, 0], scale: [0.14, 0.27, 0.14] }),
      part('Band', 'Cylinder', 'RocketBand', { position: [0, 0.7, 0], scale: [0.142, 0.02, 0.142] })] }),
    booster('RocketPart4', -0.11), booster('RocketPart5', 0.11),
    node('Upper', { children: [part('Stage', 'Cylinder', 'RocketWhite', { position: [0, 0.88, 0], scale: [0.12, 0.16, 0.12] }),
      part('Fairing', 'Cylinder', 'RocketWhite', { position: [0, 1.1, 0], scale: [0.14, 0.08, 0.14] }),
      part('Nose', 'Sphere', 'RocketWhite', { position: [0, 1.22, 0], scale: [0.14, 0.2, 0.14] })] }),
    node('RocketLaunchEffect1', { active: false, children: [part('Flame', 'Sphere', 'Flame', { position: [0, -0.1, 0], scale: [0.12, 0.3, 0.12] }),
      part('Core', 'Sphere', 'Flame', { position: [0, -0.04, 0], scale: [0.07, 0.14, 0.07] })] }),
  ];
}

function truck(at) {
  return node('truck', { active: false, t: { position: at, rotation: [0, -90, 0] }, children: [
    part('Bed', 'Box', 'TruckBody', { position: [0, 0.06, -0.1], scale: [0.18, 0.04, 0.55] }),
    part('Cab', 'Box', 'TruckCab', { position: [0, 0.12, 0.24], scale: [0.17, 0.14, 0.14] }),
    part('Cradle', 'Box', 'TruckBody', { position: [0, 0.1, -0.12], scale: [0.1, 0.04, 0.4] }),
    ...[[-0.09, 0.22], [0.09, 0.22], [-0.09, -0.05], [0.09, -0.05], [-0.09, -0.3], [0.09, -0.3]].map(([x, z], i) =>
      part('Wheel' + i, 'Cylinder', 'Wheel', { position: [x, 0.035, z], rotation: [0, 0, 90], scale: [0.07, 0.015, 0.07] })),
  ] });
}

function tower() {
  const arm = (n, y) => node(n, { t: { position: [0, y, -0.18] }, children: [part('Beam', 'Box', 'TowerGrey', { position: [0, 0, 0.08], scale: [0.05, 0.03, 0.16] })] });
  return node('launchTower', { active: false, t: { position: [0, 0, -0.22] }, components: [anim('LaunchTower')], children: [
    part('Mast', 'Box', 'Tower', { position: [0, 0.75, -0.18], scale: [0.16, 1.5, 0.16] }),
    ...[0.3, 0.6, 0.9, 1.2].map((y, i) => part('Floor' + i, 'Box', 'TowerGrey', { position: [0, y, -0.18], scale: [0.2, 0.02, 0.2] })),
    part('Crane', 'Box', 'TowerGrey', { position: [0, 1.55, -0.1], scale: [0.04, 0.04, 0.32] }),
    arm('ArmLow', 0.5), arm('ArmHigh', 1.0),
  ] });
}

function launchSite() {
  const S = 0.4;
  return { name: 'Model_WenchangLaunchSite', layer: 'Detail', transform: {},
    components: [{ type: 'DetailStandard', m_ViewModeType: 'Standard' }, { type: 'Animator', controller: 'BlueprintShared/Rise' },
      { type: 'VMSScienceRocketA', ChineseShadow: 'ChineseShadow', road: 'Site/road', roadScale: 'Site/road/Strip', chinaMap: 'chinaMap',
        launchTower: 'Site/launchTower', rocket: 'Site/rocket', truck: 'Site/truck', chineseModelsRocketContent: 'Site/rocket',
        animatorLaunchTower: 'Site/launchTower', NameID: 'WenchangLaunchSite' }],
    children: [
      part('ChineseShadow', 'Box', 'Ground', { position: [0, 0.03, -0.1], scale: [1.0, 0.03, 1.36] }),
      // The map of China lies flat behind the site, north away from the viewer, Hainan marked.
      node('chinaMap', { active: false, t: { position: [-0.12, 0.062, -0.5] }, children: [
        part('Map', 'Quad', 'ChinaMap', { rotation: [90, -90, 0], scale: [0.5, 0.415, 1] }),
        part('Hainan', 'Cylinder', 'Marker', { position: [0.19, 0.01, 0.07], scale: [0.03, 0.01, 0.03] }),
      ] }),
      node('Site', { t: { position: [0.15, 0.06, 0.25], scale: [S, S, S] }, children: [
        part('Pad', 'Box', 'Pad', { position: [0, 0.01, -0.1], scale: [0.55, 0.02, 0.6] }),
        // The road runs from the front of the site to the back past the pad; it unrolls from the front.
        node('road', { active: false, children: [node('Strip', { t: { position: [1.0, 0, -1.05], scale: [0, 1, 1] }, children: [
          part('Asphalt', 'Box', 'Road', { position: [-1.45, 0.012, 0], scale: [2.9, 0.01, 0.24] }),
          part('Line', 'Box', 'RoadLine', { position: [-1.45, 0.018, 0], scale: [2.8, 0.003, 0.015] })] })] }),
        tower(),
        truck([1.0, 0.1328935, -1.05]),
        // The rocket rides in on the truck and is set up on the pad; VMSScienceRocketB launches it.
        node('rocket', { active: false, t: { position: [0.18, 0.25, -1.05] }, components: [{ type: 'VMSScienceRocketB', rocketLaunchAnimation: 'Site/rocket/Flight',
          rocketSatelliteAnimation: 'Site/rocket/Flight/Stack', Satellite: 'Satellite', RocketPart1: 'Site/rocket/Flight/Stack/RocketPart1',
          RocketPart2: 'Site/rocket/Flight/Stack/RocketPart2', RocketPart3: 'Site/rocket/Flight/Stack/RocketPart3', RocketPart4: 'Site/rocket/Flight/Stack/RocketPart4',
          RocketPart5: 'Site/rocket/Flight/Stack/RocketPart5', RocketLaunchEffect1: 'Site/rocket/Flight/Stack/RocketLaunchEffect1',
          RocketLaunchEffect2: 'Site/rocket/RocketLaunchEffect2' }], children: [
          node('Flight', { t: { position: [0, 0.02, 0] }, components: [anim('RocketFlight')], children: [
            node('Stack', { components: [anim('RocketTurn')], children: rocket() })] }),
          node('RocketLaunchEffect2', { active: false, components: [anim('SmokeGrow')], children: [[0.15, 0], [-0.1, 0.12], [-0.05, -0.16], [0.2, 0.18], [0.1, -0.2]].map(([x, z], i) =>
            part('Cloud' + i, 'Sphere', 'Smoke', { position: [x, 0.06, z], scale: [0.22, 0.14, 0.22] })) }),
        ] }),
      ] }),
      // The satellite circles high above once the rocket has gone.
      node('Satellite', { active: false, t: { position: [0.1, 0.85, 0.25] }, components: [{ type: 'SatelliteRotatoSelf' }], children: [
        part('Bus', 'Box', 'SatelliteGold', { scale: [0.06, 0.06, 0.06] }),
        part('PanelL', 'Box', 'SolarPanel', { position: [0, 0, -0.1], scale: [0.005, 0.045, 0.12] }),
        part('PanelR', 'Box', 'SolarPanel', { position: [0, 0, 0.1], scale: [0.005, 0.045, 0.12] }),
        part('Dish', 'Cylinder', 'TowerGrey', { position: [0.04, 0, 0], rotation: [0, 0, 90], scale: [0.035, 0.004, 0.035] })] }),
    ] };
}

const CONTROLLERS = {
  // The tower's arms swing away from the rocket.
  LaunchTower: onParameter('launch', 1.5, [{ path: 'ArmLow', rotation: keys([0, [0, 0, 0]], [1.5, [0, 80, 0]]) }, { path: 'ArmHigh', rotation: keys([0, [0, 0, 0]], [1.5, [0, 80, 0]]) }]),
  // The rocket climbs slowly, then faster, and leaves the view.
  RocketFlight: onParameter('pose', 11, [{ path: '', position: keys([0, [0, 0.02, 0]], [1, [0, 0.05, 0]], [3, [0, 0.3, 0]], [5, [0, 0.7, 0]], [7, [0, 1.2, 0]], [9, [0, 2, 0]], [11, [0, 3.5, 0]]) }]),
  // It turns over towards the east as it climbs, and its flame stays under the lowest stage left (the
  // skirt and the band go 2 s after this starts, the core 4 s after).
  RocketTurn: onParameter('pose', 9, [{ path: '', rotation: keys([0, [0, 0, 0]], [9, [-28, 0, 0]]) },
    { path: 'RocketLaunchEffect1', position: keys([0, [0, 0, 0]], [1.95, [0, 0, 0]], [2.05, [0, 0.1, 0]], [3.95, [0, 0.1, 0]], [4.05, [0, 0.72, 0]]) }]),
  SmokeGrow: { parameters: {}, defaultState: 'play', states: [{ name: 'play', speed: 1, clip: { length: 3, loop: false,
    curves: [{ path: '', scale: keys([0, [0.3, 0.3, 0.3]], [3, [1.4, 1, 1.4]]) }] } }], transitions: [] },
};
const MODELS = [['BlueprintBuilding', launchSite]];

module.exports = { MODELS, CONTROLLERS, MATERIALS };
