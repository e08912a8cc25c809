#!/usr/bin/env node
'use strict';
// Walks the browser build in headless Chromium: serves SITE on 127.0.0.1 with the cross-origin isolation
// headers, opens the page at each size with SCRIPT for the program's own script driver, keeps a page
// screenshot at each of the script's screenshots and the console log in ARTIFACTS/<size>/, and fails on
// an error in the log, a page error, a walk that does not end, or an expected text the log lacks.
//   walk.js SITE SCRIPT ARTIFACTS [--size WxH]... [--expect TEXT]... [--timeout SECONDS] [--camera FILE.y4m]
// With --camera, the browser's camera is Chromium's fake one playing FILE in a loop; without, the page has
// no camera at all (and the program falls back to its demo feed). The permission is granted either way.
// Chromium is the one on PATH, or CHROMIUM.
const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.script': 'text/plain',
};

function parse(argv) {
  const [site, script, artifacts, ...rest] = argv;
  if (!site || !script || !artifacts) throw new Error('usage: walk.js SITE SCRIPT ARTIFACTS [--size WxH]... [--expect TEXT]...');
  const o = { site, script, artifacts, sizes: [], expect: [], timeout: 240, camera: '' };
  for (let i = 0; i < rest.length; i += 2) {
    if (rest[i] === '--size') o.sizes.push(rest[i + 1]);
    else if (rest[i] === '--expect') o.expect.push(rest[i + 1]);
    else if (rest[i] === '--timeout') o.timeout = Number(rest[i + 1]);
    else if (rest[i] === '--camera') o.camera = path.resolve(rest[i + 1]);
    else throw new Error(`unknown option ${rest[i]}`);
  }
  if (!o.sizes.length) o.sizes.push('390x844');
  return o;
}

function serve(site, script) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = url.pathname === '/walk.script' ? script : path.join(site, decodeURIComponent(url.pathname));
    if (!path.resolve(file).startsWith(path.resolve(site)) && file !== script) file = '';
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin', 'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

async function walk(browser, port, o, size) {
  const [width, height] = size.split('x').map(Number);
  const out = path.join(o.artifacts, size);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: width < 800 });
  const lines = [];
  const problems = [];
  const shots = [];
  let finished;
  const done = new Promise((resolve) => { finished = resolve; });
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (/\[(error|critical)\]|RuntimeError|Aborted|exception thrown/i.test(text)) problems.push(`log: ${text}`);
    const shot = /^\[info\] screenshot (\S+)/.exec(text);
    if (shot) shots.push(page.screenshot({ path: path.join(out, shot[1]) }));
    if (/the engine stopped after \d+ frames/.test(text)) finished();
  });
  page.on('pageerror', (e) => { problems.push(`page: ${e.message}`); finished(); });
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${port}/index.html?script=walk.script&lang=CN`);
  const timer = new Promise((resolve) => setTimeout(() => resolve('timeout'), o.timeout * 1000));
  if (await Promise.race([done, timer]) === 'timeout') problems.push(`the walk did not end in ${o.timeout} s`);
  await Promise.allSettled(shots);
  await page.screenshot({ path: path.join(out, 'last.png') });
  fs.writeFileSync(path.join(out, 'console.log'), `${lines.join('\n')}\n`);
  // The program's own log file, debug lines included.
  const log = await page.evaluate(() => { try { return Module.FS.readFile('/walk.log', { encoding: 'utf8' }); } catch (e) { return ''; } });
  fs.writeFileSync(path.join(out, 'run.log'), log);
  for (const text of o.expect) if (!log.includes(text) && !lines.some((l) => l.includes(text))) problems.push(`the log lacks "${text}"`);
  await page.close();
  console.log(`${size}: ${((Date.now() - started) / 1000).toFixed(1)} s, ${lines.length} log lines, ${problems.length} problems`);
  for (const p of problems) console.log(`  ${p}`);
  return problems.length === 0;
}

async function main() {
  const o = parse(process.argv.slice(2));
  const server = await serve(o.site, o.script);
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=user-gesture-required', `--user-data-dir=${fs.mkdtempSync(path.join(require('os').tmpdir(), 'globe-walk-'))}`];
  args.push('--use-fake-ui-for-media-stream');
  if (o.camera) args.push('--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${o.camera}`);
  // Chromium will not start as root with its sandbox; users' machines keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args });
  let ok = true;
  try {
    for (const size of o.sizes) ok = (await walk(browser, server.address().port, o, size)) && ok;
  } finally {
    await browser.close();
    server.close();
  }
  console.log(ok ? `${o.sizes.length} passed, 0 failed` : 'web walk failed');
  process.exit(ok ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
