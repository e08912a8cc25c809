'use strict';
// The shows on a few solar-term models (termmodels.js adds them): swallows that call every 5 s at
// Chushu, birds that sing every 3 s at Chunfen, thunder with a flash of lightning at Jingzhe (the sound
// and the flash restart together) and a farmer who walks into the field at Mangzhong and starts the
// harvest. Parts are laid out around the orrery, clear of the Sun and the orbit.
const { node, shape, vec } = require('./showparts');
const { anim } = require('./shows');

const SOUND = (clip) => ({ type: 'AudioSource', clip: 'ShowModels/' + clip, playOnAwake: false, volume: 0.8 });

// Birds circling over the orrery: a body and two wings each.
function flock(name, material, height, radius, count) {
  const bird = (i) => {
    const a = (2 * Math.PI * i) / count;
    return node('Bird' + i, { t: { position: vec([radius * Math.cos(a), 0.03 * (i % 2), radius * Math.sin(a)]), rotation: [0, (-a * 180) / Math.PI, 0] }, children: [
      shape('Body', 'Sphere', material, { scale: [0.025, 0.02, 0.05] }),
      shape('WingL', 'Box', material, { position: [-0.03, 0.005, 0], rotation: [0, 0, 20], scale: [0.05, 0.004, 0.02] }),
      shape('WingR', 'Box', material, { position: [0.03, 0.005, 0], rotation: [0, 0, -20], scale: [0.05, 0.004, 0.02] }),
    ] });
  };
  return node(name, { t: { position: [0, height, 0] }, components: [anim('Circle')], children: Array.from({ length: count }, (_, i) => bird(i)) });
}

const SHOWS = {
  chushu: () => [node('Swallows', { components: [SOUND('Swallow'), { type: 'Chushu14swallow', audioSource: 'Swallows' }],
    children: [flock('Flock', 'Swallow', 0.85, 0.32, 5)] })],
  chunfen: () => [node('Birds', { components: [SOUND('Birdsong'), { type: 'Chunfen4BirdSoundControl', audioSource: 'Birds' }],
    children: [flock('Flock', 'Bird', 0.8, 0.26, 4)] })],
  jingzhe: () => [node('Thunder', { t: { position: [0.1, 0.75, -0.55] }, components: [SOUND('Thunder'),
    { type: 'AnimationSoundAlign', audioSource: 'Thunder', animator: 'Thunder/Bolt', timeInit: 1.2, timeWait: 3.8 }], children: [
    shape('Cloud', 'Sphere', 'DarkCloud', { scale: [0.16, 0.08, 0.22] }),
    node('Bolt', { t: { position: [0, -0.14, 0] }, components: [anim('Flash')], children: [
      shape('Stroke', 'Box', 'Lightning', { rotation: [15, 0, 0], scale: [0.012, 0.2, 0.012] })] }),
  ] })],
  mangzhong: () => [shape('Field', 'Box', 'Field', { position: [0.45, 0.05, 0.1], scale: [0.3, 0.02, 0.5] }),
    node('Farmer', { t: { position: [0.45, 0.06, 0.75] }, components: [{ type: 'WalkStop24Term', animator: 'Farmer/Body', time: 6, point: [0.45, 0.06, 0.25] }], children: [
      node('Body', { components: [anim('Harvest')], children: [
        shape('Trunk', 'Cylinder', 'Figure', { position: [0, 0.07, 0], scale: [0.04, 0.06, 0.04] }),
        shape('Head', 'Sphere', 'Figure', { position: [0, 0.16, 0], scale: [0.04, 0.04, 0.04] }),
        shape('Hat', 'Cylinder', 'Pole', { position: [0, 0.185, 0], scale: [0.08, 0.005, 0.08] })] }),
    ] })],
};

// The show parts of the term `id`, or none.
const forTerm = (id) => (SHOWS[id] ? SHOWS[id]() : []);

module.exports = { forTerm };
