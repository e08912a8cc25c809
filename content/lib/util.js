'use strict';
// Shared helpers of the pack build: CSV writing in the app's dialect, hashing and stamps,
// a bounded job pool with progress, gettext .mo and Qt .qm readers.
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { spawn, execFileSync } = require('child_process');

// One field of the app's CSV dialect: line breaks become backslash-n, a field with a comma,
// a quote or a leading '#' (first field only) is quoted and its quotes doubled. A backslash
// before n, t or r would be read as an escape, so such backslashes are avoided by the writer.
function csvField(value) {
  let s = value === undefined || value === null || value === '' ? 'empty' : String(value);
  s = s.replace(/\r/g, '').replace(/\\(?=[ntr])/g, '/').replace(/\n/g, '\\n');
  if (/[",]/.test(s)) s = '"' + s.replace(/"/g, '""') + '"';
  return s;
}

function csvLine(fields) {
  const line = fields.map(csvField).join(',');
  if (line.startsWith('#')) throw new Error('a row key may not begin with #: ' + line);
  return line;
}

// rows: arrays of fields; comments: lines written as '# ...' at the top.
function writeCsv(file, rows, comments = []) {
  const seen = new Set();
  for (const r of rows) {
    if (seen.has(r[0])) throw new Error(`${path.basename(file)}: duplicate key ${r[0]}`);
    seen.add(r[0]);
  }
  const text = comments.map((c) => '# ' + c).concat(rows.map(csvLine)).join('\n') + '\n';
  writeFileIfChanged(file, text);
}

function mkdirp(dir) { fs.mkdirSync(dir, { recursive: true }); }

// Writes only when the content differs, so that unchanged outputs keep their times.
function writeFileIfChanged(file, data) {
  mkdirp(path.dirname(file));
  const buf = Buffer.isBuffer(data) ? data : Buffer.from(data);
  try { if (fs.readFileSync(file).equals(buf)) return false; } catch (e) { /* new file */ }
  fs.writeFileSync(file, buf);
  return true;
}

function sha(...parts) {
  const h = crypto.createHash('sha256');
  for (const p of parts) h.update(typeof p === 'string' || Buffer.isBuffer(p) ? p : JSON.stringify(p)).update('\0');
  return h.digest('hex');
}

function hashFiles(files) {
  const h = crypto.createHash('sha256');
  for (const f of files.slice().sort()) {
    h.update(f).update('\0');
    h.update(fs.existsSync(f) ? fs.readFileSync(f) : 'missing').update('\0');
  }
  return h.digest('hex');
}

function filesUnder(dir) {
  const out = [];
  if (!fs.existsSync(dir)) return out;
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) out.push(...filesUnder(p)); else out.push(p);
  }
  return out;
}

// Installed versions of Debian packages, part of stamp keys and of the licence records.
const debVersionCache = new Map();
function debVersion(pkg) {
  if (!debVersionCache.has(pkg)) {
    let v = 'not installed';
    try { v = execFileSync('dpkg-query', ['-W', '-f=${Version}', pkg], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }); } catch (e) { /* keep */ }
    debVersionCache.set(pkg, v);
  }
  return debVersionCache.get(pkg);
}

class Progress {
  constructor(label, total) {
    this.label = label; this.total = total; this.done = 0; this.tty = process.stderr.isTTY;
    this.lastPct = -1; this.start = Date.now();
  }
  tick(n = 1) {
    this.done += n;
    const pct = this.total ? Math.floor((this.done * 100) / this.total) : 100;
    if (this.tty) {
      process.stderr.write(`\r  ${this.label}: ${this.done}/${this.total} (${pct}%)   `);
      if (this.done >= this.total) process.stderr.write('\n');
    } else if (pct >= this.lastPct + 10 || this.done >= this.total) {
      this.lastPct = pct - (pct % 10);
      process.stderr.write(`  ${this.label}: ${this.done}/${this.total} (${pct}%)\n`);
    }
  }
}

// Runs async job functions with at most `jobs` at once; reports progress.
async function pool(label, items, jobs, fn) {
  if (items.length === 0) return [];
  const prog = new Progress(label, items.length);
  const results = new Array(items.length);
  let next = 0;
  async function worker() {
    while (next < items.length) {
      const i = next++;
      results[i] = await fn(items[i], i);
      prog.tick();
    }
  }
  await Promise.all(Array.from({ length: Math.max(1, Math.min(jobs, items.length)) }, worker));
  return results;
}

// Runs a program; resolves with stdout, rejects with its stderr on a non-zero exit.
function run(cmd, args, opts = {}) {
  return new Promise((resolve, reject) => {
    const p = spawn(cmd, args, { stdio: ['pipe', 'pipe', 'pipe'], ...opts });
    const out = []; const err = [];
    p.stdout.on('data', (d) => out.push(d));
    p.stderr.on('data', (d) => err.push(d));
    p.on('error', reject);
    p.on('close', (code) => {
      if (code === 0) resolve(Buffer.concat(out));
      else reject(new Error(`${cmd} ${args.join(' ')} exited ${code}: ${Buffer.concat(err).toString().slice(0, 800)}`));
    });
    if (opts.input !== undefined) p.stdin.end(opts.input); else p.stdin.end();
  });
}

// gettext .mo file to a Map of msgid (with "context\u0004" prefix when present) to translation.
function readMo(file) {
  const b = fs.readFileSync(file);
  const le = b.readUInt32LE(0) === 0x950412de;
  const r = (o) => (le ? b.readUInt32LE(o) : b.readUInt32BE(o));
  const n = r(8), oo = r(12), to = r(16);
  const m = new Map();
  for (let i = 0; i < n; i++) {
    const ol = r(oo + i * 8), op = r(oo + i * 8 + 4), tl = r(to + i * 8), tp = r(to + i * 8 + 4);
    m.set(b.toString('utf8', op, op + ol), b.toString('utf8', tp, tp + tl));
  }
  return m;
}

// Qt .qm translation file to a Map of source text to translation (contexts ignored).
function readQm(file) {
  const b = fs.readFileSync(file);
  const magic = Buffer.from([0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd]);
  if (!b.subarray(0, 16).equals(magic)) throw new Error('not a .qm file: ' + file);
  const m = new Map();
  let p = 16;
  while (p < b.length) {
    const tag = b[p]; const len = b.readUInt32BE(p + 1); const start = p + 5; p = start + len;
    if (tag !== 0x69) continue; // messages section
    let q = start; let tr = null; let src = null;
    while (q < start + len) {
      const t = b[q++];
      if (t === 1) { if (src !== null && tr !== null && !m.has(src)) m.set(src, tr); tr = null; src = null; continue; }
      if (t === 3) { // translation, UTF-16BE
        const l = b.readUInt32BE(q); q += 4;
        if (l !== 0xffffffff) { const u = Buffer.from(b.subarray(q, q + l)); u.swap16(); tr = u.toString('utf16le'); q += l; }
      } else if (t === 6 || t === 7 || t === 8 || t === 2 || t === 4) { // source, context, comment (and UTF-16 forms)
        const l = b.readUInt32BE(q); q += 4;
        if (t === 6) src = b.toString('utf8', q, q + l).replace(/\0$/, '');
        q += l;
      } else if (t === 5 || t === 9) q += 4; // hash, obsolete
      else throw new Error(`unknown .qm message tag ${t} in ${file}`);
    }
  }
  return m;
}

function xmlEscape(s) {
  return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// Folds a name to an ASCII identifier: "Côte d'Ivoire" -> "CoteDIvoire".
function idOf(name) {
  return name.normalize('NFD').replace(/[\u0300-\u036f]/g, '')
    .split(/[^A-Za-z0-9]+/).filter(Boolean).map((w) => w[0].toUpperCase() + w.slice(1)).join('');
}

module.exports = {
  csvField, csvLine, writeCsv, mkdirp, writeFileIfChanged, sha, hashFiles, filesUnder, debVersion,
  Progress, pool, run, readMo, readQm, xmlEscape, idOf,
};
