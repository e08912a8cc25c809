#!/usr/bin/env node
'use strict';
// Splits the content pack for the browser build by the rules of pack-split.json:
//   pack-split.js RULES PACK FIRST_DIR SITE_DIR
// FIRST_DIR gets the files the page loads with the program (linked, for the linker's --preload-file);
// SITE_DIR/pack/ gets one .bin per bundle, the background files one by one under files/, and index.json,
// which the page (pack.js) reads: each bundle's files with their place in its .bin, the background files
// and the bundle after which they come, and the bundles each module waits for.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

function globToRegExp(glob) {
  let re = '';
  for (let i = 0; i < glob.length; ++i) {
    const c = glob[i];
    if (c === '*' && glob[i + 1] === '*') {
      // "**/" matches no folder too.
      re += glob[i + 2] === '/' ? '(?:.*/)?' : '.*';
      i += glob[i + 2] === '/' ? 2 : 1;
    } else if (c === '*') re += '[^/]*';
    else re += c.replace(/[.+?^${}()|[\]\\]/g, '\\$&');
  }
  return new RegExp(`^${re}$`);
}

function listFiles(root) {
  const out = [];
  const walk = (dir) => {
    for (const e of fs.readdirSync(path.join(root, dir), { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      if (e.name.startsWith('.')) continue;
      const rel = dir ? `${dir}/${e.name}` : e.name;
      if (e.isDirectory()) walk(rel);
      else if (e.isFile()) out.push(rel);
    }
  };
  for (const top of ['assets', 'resources']) if (fs.existsSync(path.join(root, top))) walk(top);
  return out;
}

function place(src, dst) {
  fs.mkdirSync(path.dirname(dst), { recursive: true });
  try { fs.linkSync(src, dst); } catch (e) { fs.copyFileSync(src, dst); }
}

function main() {
  const [rulesFile, pack, firstDir, siteDir] = process.argv.slice(2);
  if (!siteDir) throw new Error('usage: pack-split.js RULES PACK FIRST_DIR SITE_DIR');
  const rules = JSON.parse(fs.readFileSync(rulesFile, 'utf8'));
  const matcher = (globs) => { const res = globs.map(globToRegExp); return (f) => res.some((r) => r.test(f)); };
  const isFirst = matcher(rules.first);
  const bundleRules = Object.entries(rules.bundles).map(([name, globs]) => [name, matcher(globs)]);
  const fileRules = rules.files.map((r) => [r.after, matcher(r.match)]);

  const first = [];
  const bundles = Object.fromEntries([...Object.keys(rules.bundles), 'common'].map((n) => [n, []]));
  const files = Object.fromEntries(rules.files.map((r) => [r.after, []]));
  for (const f of listFiles(pack)) {
    if (isFirst(f)) { first.push(f); continue; }
    const b = bundleRules.find(([, m]) => m(f));
    if (b) { bundles[b[0]].push(f); continue; }
    const l = fileRules.find(([, m]) => m(f));
    if (l) { files[l[0]].push(f); continue; }
    bundles.common.push(f);
  }
  for (const [module, needs] of Object.entries(rules.modules))
    for (const n of needs) if (!(n in bundles)) throw new Error(`module ${module} waits for an unknown bundle ${n}`);

  fs.rmSync(firstDir, { recursive: true, force: true });
  for (const f of first) place(path.join(pack, f), path.join(firstDir, f));

  const out = path.join(siteDir, 'pack');
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const index = { modules: rules.modules, bundles: {}, files: [] };
  const hash = crypto.createHash('sha256');
  for (const [name, list] of Object.entries(bundles)) {
    const fd = fs.openSync(path.join(out, `${name}.bin`), 'w');
    let at = 0;
    const entries = [];
    for (const f of list) {
      const data = fs.readFileSync(path.join(pack, f));
      fs.writeSync(fd, data);
      hash.update(f).update(data);
      entries.push([f, at, at + data.length]);
      at += data.length;
    }
    fs.closeSync(fd);
    index.bundles[name] = { url: `pack/${name}.bin`, size: at, files: entries };
  }
  for (const [after, list] of Object.entries(files)) {
    const entries = list.map((f) => {
      place(path.join(pack, f), path.join(out, 'files', f));
      const data = fs.readFileSync(path.join(pack, f));
      hash.update(f).update(data);
      return [f, data.length];
    });
    index.files.push({ after, list: entries });
  }
  // Names the pack's content for the service worker's cache.
  index.id = hash.digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(out, 'index.json'), `${JSON.stringify(index)}\n`);

  const mb = (n) => `${(n / 1e6).toFixed(1)} MB`;
  const sizeOf = (list) => list.reduce((s, f) => s + fs.statSync(path.join(pack, f)).size, 0);
  console.log(`pack split: first ${first.length} files ${mb(sizeOf(first))}; ` +
    Object.entries(bundles).map(([n, l]) => `${n} ${l.length} files ${mb(sizeOf(l))}`).join('; ') + '; ' +
    Object.entries(files).map(([n, l]) => `after ${n} ${l.length} files ${mb(sizeOf(l))}`).join('; '));
}

// bench/pack reads the same rules to report the pack's size per module.
module.exports = { globToRegExp, listFiles };
if (require.main === module) main();
