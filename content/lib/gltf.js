'use strict';
// glTF 2.0 writing (.gltf JSON beside a .bin buffer) and a tiny PNG encoder for colour ramps.
//
// Coordinate convention of every mesh the pack writes: plain glTF, right-handed, y up, the model's
// front facing +z, triangles counter-clockwise seen from the front. The engine's loader mirrors z
// when it reads a file (and with it the winding), which turns the file into the app's left-handed,
// z-forward frame: a front at +z in the file faces a camera that looks along +z in the app.
// Writing meshes already mirrored would mirror them twice.
const path = require('path');
const zlib = require('zlib');
const { writeFileIfChanged } = require('./util');

const CONVENTION = 'glTF right-handed, y up, front facing +z, counter-clockwise fronts; '
  + 'the app reads it mirrored in z into its left-handed, z-forward frame (longitude 0 of the globe faces the app\'s -z)';

function minMax(arr, n) {
  const lo = Array(n).fill(Infinity); const hi = Array(n).fill(-Infinity);
  for (let i = 0; i < arr.length; i++) { const k = i % n; lo[k] = Math.min(lo[k], arr[i]); hi[k] = Math.max(hi[k], arr[i]); }
  return { min: lo.map((v) => Math.fround(v)), max: hi.map((v) => Math.fround(v)) };
}

// mesh: {positions, normals, uvs, colors?, indices} as flat arrays. Writes DIR/NAME.gltf and NAME.bin.
// Throws on arrays of mismatched lengths or indices out of range: a broken mesh never reaches the pack.
function writeGltf(file, mesh, extras = {}) {
  const count = mesh.positions.length / 3;
  const check = (arr, n, what) => { if (arr && arr.length !== count * n) throw new Error(`${path.basename(file)}: ${what} has ${arr.length} values for ${count} vertices`); };
  check(mesh.normals, 3, 'normals'); check(mesh.uvs, 2, 'uvs'); check(mesh.colors, 4, 'colors');
  if (mesh.indices.length % 3) throw new Error(`${path.basename(file)}: ${mesh.indices.length} indices is not whole triangles`);
  for (const i of mesh.indices) if (i < 0 || i >= count) throw new Error(`${path.basename(file)}: index ${i} out of range`);

  const parts = []; const views = []; const accessors = []; let offset = 0;
  const add = (typed, target, accessor) => {
    const buf = Buffer.from(typed.buffer, typed.byteOffset, typed.byteLength);
    const pad = (4 - (buf.length % 4)) % 4;
    views.push({ buffer: 0, byteOffset: offset, byteLength: buf.length, target });
    parts.push(buf, Buffer.alloc(pad)); offset += buf.length + pad;
    accessors.push({ bufferView: views.length - 1, ...accessor });
    return accessors.length - 1;
  };
  const attributes = {};
  attributes.POSITION = add(new Float32Array(mesh.positions), 34962, { componentType: 5126, count, type: 'VEC3', ...minMax(mesh.positions, 3) });
  if (mesh.normals) attributes.NORMAL = add(new Float32Array(mesh.normals), 34962, { componentType: 5126, count, type: 'VEC3' });
  if (mesh.uvs) attributes.TEXCOORD_0 = add(new Float32Array(mesh.uvs), 34962, { componentType: 5126, count, type: 'VEC2' });
  if (mesh.colors) attributes.COLOR_0 = add(new Float32Array(mesh.colors), 34962, { componentType: 5126, count, type: 'VEC4' });
  const indices = add(new Uint32Array(mesh.indices), 34963, { componentType: 5125, count: mesh.indices.length, type: 'SCALAR' });

  const base = path.basename(file, '.gltf');
  const bin = Buffer.concat(parts);
  const doc = {
    asset: { version: '2.0', generator: 'globe content build', extras: { convention: CONVENTION, ...extras } },
    scene: 0, scenes: [{ nodes: [0] }], nodes: [{ name: base, mesh: 0 }],
    meshes: [{ name: base, primitives: [{ attributes, indices, material: 0, mode: 4 }] }],
    materials: [{ name: base, pbrMetallicRoughness: { baseColorFactor: mesh.baseColor || [1, 1, 1, 1], metallicFactor: 0, roughnessFactor: 0.9 } }],
    buffers: [{ uri: base + '.bin', byteLength: bin.length }],
    bufferViews: views, accessors,
  };
  writeFileIfChanged(path.join(path.dirname(file), base + '.bin'), bin);
  writeFileIfChanged(file, JSON.stringify(doc, null, 1) + '\n');
  return { vertices: count, triangles: mesh.indices.length / 3, bytes: bin.length };
}

// A minimal PNG (8-bit RGBA, no interlace): rgba is a Buffer of width * height * 4 bytes.
const CRC = (() => { const t = new Uint32Array(256); for (let n = 0; n < 256; n++) { let c = n; for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1; t[n] = c >>> 0; } return t; })();
function crc32(buf) { let c = 0xffffffff; for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; }
function chunk(type, data) {
  const len = Buffer.alloc(4); len.writeUInt32BE(data.length);
  const td = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4); crc.writeUInt32BE(crc32(td));
  return Buffer.concat([len, td, crc]);
}
function encodePng(width, height, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0); ihdr.writeUInt32BE(height, 4); ihdr[8] = 8; ihdr[9] = 6;
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

module.exports = { writeGltf, encodePng, CONVENTION };
