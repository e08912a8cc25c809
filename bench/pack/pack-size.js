#!/usr/bin/env node
'use strict';
// The content pack's size as a phone or a browser carries it (its assets/ and resources/; print/ is for the
// printer): per kind of file, and per module, a module being what it needs before it opens (the first
// screen's files and its bundles by the browser build's rules, web/pack-split.json) and the files that come
// behind those bundles (narration, detail pictures).
//   pack-size.js PACK [--rules FILE]
const fs = require('fs');
const path = require('path');
const { globToRegExp, listFiles } = require('../../web/pack-split.js');

const KINDS = [
  ['narration', (f) => /^resources\/(AudioClip_|SGDub\/)/.test(f) && f.endsWith('.ogg')],
  ['music and effects', (f) => f.endsWith('.ogg') || f.endsWith('.wav')],
  ['constellation pictures', (f) => f.startsWith('assets/Texture_Constellation/')],
  ['panoramas and sky', (f) => /^(assets\/Texture_VR|resources\/Sky)\//.test(f)],
  ['tracker targets', (f) => f.startsWith('assets/ARDatasets/')],
  ['other PNG pictures', (f) => f.endsWith('.png')],
  ['other JPEG pictures', (f) => f.endsWith('.jpg') || f.endsWith('.jpeg')],
  ['fonts', (f) => /\.(otf|ttf|ttc)$/.test(f)],
  ['meshes', (f) => /\.(bin|gltf|glb)$/.test(f)],
  ['tables and templates', (f) => /\.(json|csv|xml|txt|mat|controller)$/.test(f)],
  ['other', () => true],
];

function main() {
  const args = process.argv.slice(2);
  const pack = args.find((a) => !a.startsWith('--'));
  const at = args.indexOf('--rules');
  const rulesFile = at >= 0 ? args[at + 1] : path.join(__dirname, '..', '..', 'web', 'pack-split.json');
  if (!pack || !fs.existsSync(path.join(pack, 'resources'))) {
    console.error('usage: pack-size.js PACK [--rules FILE] (PACK: a built pack, make content)');
    process.exit(2);
  }
  const rules = JSON.parse(fs.readFileSync(rulesFile, 'utf8'));
  const files = listFiles(pack).map((f) => [f, fs.statSync(path.join(pack, f)).size]);
  const mib = (n) => (n / 1048576).toFixed(1);
  const total = files.reduce((s, [, n]) => s + n, 0);

  const byKind = new Map(KINDS.map(([k]) => [k, [0, 0]]));
  for (const [f, n] of files) {
    const k = byKind.get(KINDS.find(([, is]) => is(f))[0]);
    k[0] += n; k[1] += 1;
  }
  console.log(`pack ${path.resolve(pack)}: ${files.length} files, ${mib(total)} MiB (goal: under 60 MiB)`);
  console.log('by kind:');
  for (const [k, [n, count]] of byKind) if (count) console.log(`  ${k.padEnd(24)} ${mib(n).padStart(6)} MiB  ${String(count).padStart(5)} files`);

  // The same first-match rules as the browser split: first screen, bundles, files behind a bundle, common.
  const match = (globs) => { const res = globs.map(globToRegExp); return (f) => res.some((r) => r.test(f)); };
  const isFirst = match(rules.first);
  const bundleRules = Object.entries(rules.bundles).map(([name, globs]) => [name, match(globs)]);
  const afterRules = rules.files.map((r) => [r.after, match(r.match)]);
  const size = { first: 0 };
  const behind = {};
  for (const [f, n] of files) {
    let part;
    if (isFirst(f)) part = 'first';
    else part = (bundleRules.find(([, m]) => m(f)) || [])[0];
    if (part) { size[part] = (size[part] || 0) + n; continue; }
    const after = (afterRules.find(([, m]) => m(f)) || [])[0];
    if (after) { behind[after] = (behind[after] || 0) + n; continue; }
    size.common = (size.common || 0) + n;
  }
  console.log('by module (before it opens + behind it):');
  for (const [module, needs] of Object.entries(rules.modules)) {
    const before = size.first + needs.reduce((s, b) => s + (size[b] || 0), 0);
    const later = needs.reduce((s, b) => s + (behind[b] || 0), 0);
    console.log(`  ${module.padEnd(24)} ${mib(before).padStart(6)} + ${mib(later).padStart(5)} MiB`);
  }
}

main();
