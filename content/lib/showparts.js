'use strict';
// Building blocks of the scripted show models: scene objects made of the engine's primitives with the
// shows' materials (content/base/resources/Shows/Materials), animator controllers and small meshes.
// Model coordinates: the detail camera orbits (0, 0.4, 0) from its default place on +x looking along -x,
// so +z is the right of the screen, y is up and +x comes towards the viewer.

const M = (name) => 'Shows/Materials/' + name;
const round = (v) => Math.round(v * 1e4) / 1e4;
const vec = (v) => v.map(round);

// A scene object; `t` holds position, rotation (Euler degrees) and scale.
function node(name, { t = {}, components = [], children = [], active = true } = {}) {
  const transform = {};
  for (const k of ['position', 'rotation', 'scale']) if (t[k]) transform[k] = vec(t[k]);
  const o = { name, layer: 'Detail', transform, components, children };
  if (!active) o.active = false;
  return o;
}

// A primitive (Sphere, Quad, Box, Cylinder) or a mesh resource drawn with one of the shows' materials.
function shape(name, primitive, material, t, extra = {}) {
  const mesh = primitive.includes('/') ? { type: 'MeshFilter', mesh: primitive } : { type: 'MeshFilter', primitive };
  const mat = material.includes('/') ? material : M(material);
  return node(name, { ...extra, t, components: [mesh, { type: 'MeshRenderer', material: mat }, ...(extra.components || [])] });
}

// A cloud: a few overlapping spheres.
function cloud(name, material, position, size = 1, extra = {}) {
  const s = 0.12 * size;
  return node(name, { ...extra, t: { position }, children: [
    shape('Puff0', 'Sphere', material, { position: [0, 0, 0], scale: [s * 1.2, s, s * 1.6] }),
    shape('Puff1', 'Sphere', material, { position: [0, 0.02 * size, -0.09 * size], scale: [s, s * 0.85, s * 1.2] }),
    shape('Puff2', 'Sphere', material, { position: [0, 0.01 * size, 0.1 * size], scale: [s, s * 0.8, s * 1.3] }),
  ] });
}

// An arrow along +z of its object, `length` long, made of a shaft and a diamond head.
function arrow(name, material, t, length = 0.4, extra = {}) {
  return node(name, { ...extra, t, children: [
    shape('Shaft', 'Box', material, { position: [0, 0, length / 2 - 0.03], scale: [0.025, 0.025, length - 0.06] }),
    shape('Head', 'Box', material, { position: [0, 0, length - 0.04], rotation: [45, 0, 0], scale: [0.02, 0.07, 0.07] }),
  ] });
}

// A 3-D caption in the two UI languages (ModelLanguageChange shows the current one), facing the viewer.
// `name` is its path from the template's root (the language switch names its texts by path).
function caption(name, zh, en, t, extra = {}) {
  const text = (n, s) => node(n, { active: false, components: [{ type: 'TextMesh', text: s, fontSize: 44, characterSize: 0.01,
    color: '#FFFFFF', anchor: 'MiddleCenter', outlineColor: '#000000', outlineWidth: 0.15 }] });
  return node(name.split('/').pop(), { ...extra, t: { rotation: [0, 270, 0], ...t }, components: [{ type: 'ModelLanguageChange', GOs: [name + '/CN', name + '/EN'] }],
    children: [text('CN', zh), text('EN', en)] });
}

// The root of a standard detail model with its show component(s); the rig's "pose" plays the rise.
function model(name, shows, children) {
  return { name, layer: 'Detail', transform: {},
    components: [{ type: 'DetailStandard', m_ViewModeType: 'Standard' }, { type: 'Animator', controller: 'BlueprintShared/Rise' }, ...shows],
    children };
}

// Animator controllers.
const clip = (length, loop, curves) => ({ length, loop, curves });
const state = (name, length, loop, curves) => ({ name, speed: 1, clip: clip(length, loop, curves) });
const keys = (...k) => k.map(([time, v]) => [time, vec(v)]);
// Holds still until the boolean parameter turns true, then plays `curves` once (or looping).
function onParameter(parameter, length, curves, loop = false) {
  return { parameters: { [parameter]: false }, defaultState: 'idle',
    states: [state('idle', 1, true, []), state(parameter, length, loop, curves)],
    transitions: [{ from: 'idle', to: parameter, parameter, value: true }, { from: parameter, to: 'idle', parameter, value: false }] };
}
// Plays `curves` once as the object appears.
const onAppear = (length, curves, loop = false) => ({ parameters: {}, defaultState: 'play', states: [state('play', length, loop, curves)], transitions: [] });

// A hemisphere of radius 1 on the -x side with a flat cap facing +x (glTF file frame: the app mirrors z,
// which keeps both sides where they are). UVs follow the engine's sphere: u by longitude, v by latitude.
function hemisphere(segments = 48, rings = 32) {
  const positions = []; const normals = []; const uvs = []; const indices = [];
  for (let r = 0; r <= rings; r++) {
    const lat = -Math.PI / 2 + (Math.PI * r) / rings;
    for (let s = 0; s <= segments; s++) {
      const lon = Math.PI / 2 + (Math.PI * s) / segments; // from +z round through -x to -z
      const x = Math.cos(lat) * Math.cos(lon); const y = Math.sin(lat); const z = Math.cos(lat) * Math.sin(lon);
      positions.push(x, y, z); normals.push(x, y, z); uvs.push(s / segments * 0.5 + 0.25, r / rings);
    }
  }
  const row = segments + 1;
  for (let r = 0; r < rings; r++) {
    for (let s = 0; s < segments; s++) {
      const a = r * row + s; const b = a + row;
      indices.push(a, b, a + 1, a + 1, b, b + 1);
    }
  }
  // The cap in the plane x = 0, facing +x.
  const centre = positions.length / 3;
  positions.push(0, 0, 0); normals.push(1, 0, 0); uvs.push(0.5, 0.5);
  for (let k = 0; k <= segments * 2; k++) {
    const a = (Math.PI * 2 * k) / (segments * 2);
    positions.push(0, Math.sin(a), Math.cos(a)); normals.push(1, 0, 0); uvs.push(0.5 + 0.5 * Math.cos(a), 0.5 + 0.5 * Math.sin(a));
  }
  for (let k = 0; k < segments * 2; k++) indices.push(centre, centre + 2 + k, centre + 1 + k);
  return { positions, normals, uvs, indices };
}

module.exports = { M, node, shape, cloud, arrow, caption, model, state, keys, onParameter, onAppear, hemisphere, round, vec };
