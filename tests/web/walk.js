#!/usr/bin/env node
'use strict';
// Walks the browser build in headless Chromium: serves SITE on 127.0.0.1 with the cross-origin isolation
// headers, opens the page at each size with SCRIPT for the program's own script driver, keeps a page
// screenshot at each of the script's screenshots and the console log in ARTIFACTS/<size>/, and fails on
// an error in the log, a page error, a walk that does not end, or an expected text the log lacks.
//   walk.js SITE SCRIPT ARTIFACTS [--size WxH]... [--expect TEXT]... [--timeout SECONDS] [--camera FILE.y4m]
//           [--reload SCRIPT2 [--expect-reload TEXT]...] [--throttle MBIT] [--link MBIT] [--seed SETTINGS.json]
//           [--query NAME=VALUE]... [--weather-proxy URL]
// --seed starts the program from those stored settings; --query adds to the page's address (camera=...);
// --weather-proxy sends the page's GETs of /weather/... on to that address, as scripts/serve-web does.
// With --camera, the browser's camera is Chromium's fake one playing FILE in a loop; without, the page has
// no camera at all (and the program falls back to its demo feed). The permission is granted either way.
// Each size walks in a fresh browser profile. With --reload, its page is opened once more in that profile
// (with --offline-reload, offline: all of it from the service worker's cache) with SCRIPT2 (what the
// first page stored must still be there), its log checked the same way. With --throttle, the link is
// Chromium's emulated one of MBIT Mbit/s down (40 ms latency); with --link, the server's own pacing of
// that speed; either way the time to the first screen is reported.
// The site goes out gzip-compressed, as a web host sends it, but for pictures and sound, which are compressed
// already (gzip would save 2 % of them, and cost the walk's two cores seconds of each walk). Chromium is the
// one on PATH, or CHROMIUM.
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const PACKED = new Set(['.png', '.jpg', '.jpeg', '.gif', '.ogg', '.mp3', '.mp4', '.webp']);
const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.script': 'text/plain',
};

function parse(argv) {
  const [site, script, artifacts, ...rest] = argv;
  if (!site || !script || !artifacts) throw new Error('usage: walk.js SITE SCRIPT ARTIFACTS [--size WxH]... [--expect TEXT]...');
  const o = { site, script, artifacts, sizes: [], expect: [], timeout: 240, camera: '', reload: '', expectReload: [], throttle: 0, link: 0, seed: '', query: [], offlineReload: false, weatherProxy: '' };
  for (let i = 0; i < rest.length; i += 2) {
    if (rest[i] === '--size') o.sizes.push(rest[i + 1]);
    else if (rest[i] === '--expect') o.expect.push(rest[i + 1]);
    else if (rest[i] === '--timeout') o.timeout = Number(rest[i + 1]);
    else if (rest[i] === '--camera') o.camera = path.resolve(rest[i + 1]);
    else if (rest[i] === '--reload') o.reload = path.resolve(rest[i + 1]);
    else if (rest[i] === '--offline-reload') { o.offlineReload = true; --i; }
    else if (rest[i] === '--expect-reload') o.expectReload.push(rest[i + 1]);
    else if (rest[i] === '--throttle') o.throttle = Number(rest[i + 1]);
    else if (rest[i] === '--link') o.link = Number(rest[i + 1]);
    else if (rest[i] === '--seed') o.seed = path.resolve(rest[i + 1]);
    else if (rest[i] === '--query') o.query.push(rest[i + 1]);
    else if (rest[i] === '--weather-proxy') o.weatherProxy = rest[i + 1];
    else throw new Error(`unknown option ${rest[i]}`);
  }
  if (!o.sizes.length) o.sizes.push('390x844');
  return o;
}

// With --link, the server sends what it sends as over one link of that many Mbit/s with 40 ms latency,
// shared by every answer: a check on Chromium's own throttling (--throttle) that does not depend on it.
const link = {
  rate: 0,
  free: 0,
  send(res, body) {
    const chunk = 16384;
    let at = Math.max(Date.now() + 40, link.free);
    for (let i = 0; i < body.length; i += chunk) {
      const part = body.subarray(i, i + chunk);
      at += (part.length * 8) / (link.rate * 1e3);
      const last = i + chunk >= body.length;
      setTimeout(() => (last ? res.end(part) : res.write(part)), at - Date.now());
    }
    if (!body.length) res.end();
    link.free = at;
  },
};

// Compressed once per file and version, as a host keeps its .gz beside each file.
const gzipped = new Map();
function compressed(file, modified) {
  const kept = gzipped.get(file);
  if (kept && kept.modified === modified) return kept.body;
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 6 });
  gzipped.set(file, { modified, body });
  return body;
}

function serve(site, scripts, weatherProxy = '') {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname.startsWith('/weather/')) {
      if (!weatherProxy) { res.writeHead(502); res.end(); return; }
      http.get(weatherProxy.replace(/\/$/, '') + req.url, (answer) => {
        res.writeHead(answer.statusCode, { 'Content-Type': answer.headers['content-type'] || 'application/json' });
        answer.pipe(res);
      }).on('error', () => { res.writeHead(502); res.end(); });
      return;
    }
    const script = scripts[url.pathname.slice(1)];
    let file = script || path.join(site, decodeURIComponent(url.pathname));
    if (!path.resolve(file).startsWith(path.resolve(site)) && !script) file = '';
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    // Revalidated as a web host does: the page's threads load the program's script again.
    const modified = fs.statSync(file).mtime.toUTCString();
    const common = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin', 'Cache-Control': 'no-cache', 'Last-Modified': modified };
    if (req.headers['if-modified-since'] === modified) { res.writeHead(304, common); res.end(); return; }
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && !PACKED.has(path.extname(file).toLowerCase());
    res.writeHead(200, {
      ...common,
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      ...(gzip ? { 'Content-Encoding': 'gzip' } : { 'Content-Length': fs.statSync(file).size }),
    });
    const body = gzip ? compressed(file, modified) : fs.readFileSync(file);
    if (link.rate) link.send(res, body);
    else res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

async function walk(context, port, o, size, script = 'walk.script', expect = o.expect, name = size, offline = false) {
  const [width, height] = size.split('x').map(Number);
  const out = path.join(o.artifacts, name);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: width < 800 });
  const lines = [];
  const problems = [];
  const shots = [];
  let finished;
  const done = new Promise((resolve) => { finished = resolve; });
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (text.startsWith('first screen after')) { link.atFirst = link.bytes; link.lastBeforeFirst = link.lastAt; }
    if (/\[(error|critical)\]|RuntimeError|Aborted|exception thrown/i.test(text)) problems.push(`log: ${text}`);
    const shot = /^\[info\] screenshot (\S+)/.exec(text);
    if (shot) shots.push(page.screenshot({ path: path.join(out, shot[1]) }));
    if (/the engine stopped after \d+ frames/.test(text)) finished();
  });
  page.on('pageerror', (e) => { problems.push(`page: ${e.message}`); finished(); });
  let crashed = false;
  page.on('error', (e) => { crashed = true; problems.push(`the page crashed: ${e.message}`); finished(); });
  // Bytes over the link until the first screen (with --throttle).
  const link = { bytes: 0, atFirst: 0, lastAt: 0, lastBeforeFirst: 0 };
  if (o.throttle || o.link) {
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    cdp.on('Network.loadingFinished', (e) => { link.bytes += e.encodedDataLength; link.lastAt = Date.now(); });
    if (o.throttle) {
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 40, downloadThroughput: (o.throttle * 1e6) / 8, uploadThroughput: (o.throttle * 1e6) / 8 / 4,
      });
    }
  }
  const started = Date.now();
  const extra = [...(o.seed ? ['seed=seed.json'] : []), ...o.query].map((q) => `&${q}`).join('');
  await page.goto(`http://127.0.0.1:${port}/index.html?script=${script}&lang=CN${extra}`);
  const timer = new Promise((resolve) => setTimeout(() => resolve('timeout'), o.timeout * 1000));
  if (await Promise.race([done, timer]) === 'timeout') problems.push(`the walk did not end in ${o.timeout} s`);
  await Promise.allSettled(shots);
  fs.writeFileSync(path.join(out, 'console.log'), `${lines.join('\n')}\n`);
  if (crashed) {
    for (const p of problems) console.log(`  ${p}`);
    return false;
  }
  await page.screenshot({ path: path.join(out, 'last.png') });
  // The program's own log file, debug lines included.
  const log = await page.evaluate(() => { try { return Module.FS.readFile('/walk.log', { encoding: 'utf8' }); } catch (e) { return ''; } });
  // The walk to come offline is fetched now, for the service worker to keep.
  if (o.offlineReload && !offline) await page.evaluate(() => fetch('reload.script').then((r) => r.text()));
  fs.writeFileSync(path.join(out, 'run.log'), log);
  for (const text of expect) if (!log.includes(text) && !lines.some((l) => l.includes(text))) problems.push(`the log lacks "${text}"`);
  await page.close();
  const first = lines.map((l) => /^first screen after (\d+) ms/.exec(l)).find(Boolean);
  console.log(`${name}: ${((Date.now() - started) / 1000).toFixed(1)} s, ${lines.length} log lines, ${problems.length} problems` +
    (first ? `, first screen after ${(first[1] / 1000).toFixed(2)} s` : '') +
    (first && (o.throttle || o.link) ? ` on ${o.throttle || o.link} Mbit/s (${o.throttle ? "Chromium's throttling" : 'paced by the server'}), ${(link.atFirst / 1e6).toFixed(2)} MB over the link by then, ` +
      `the last of it in after ${((link.lastBeforeFirst - started) / 1000).toFixed(2)} s` : ''));
  for (const p of problems) console.log(`  ${p}`);
  return problems.length === 0;
}

async function main() {
  const o = parse(process.argv.slice(2));
  link.rate = o.link;
  // A measured load does not wait for the server's compressing: the site's own files are ready compressed.
  if (o.link || o.throttle) {
    for (const f of fs.readdirSync(o.site)) {
      const file = path.join(o.site, f);
      if (fs.statSync(file).isFile()) compressed(file, fs.statSync(file).mtime.toUTCString());
    }
  }
  const server = await serve(o.site, {
    'walk.script': o.script, ...(o.reload ? { 'reload.script': o.reload } : {}), ...(o.seed ? { 'seed.json': o.seed } : {}),
  }, o.weatherProxy);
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
    // Each size in a profile of its own, which starts empty: what the app stores stays within the size's walks.
    const cdp = await browser.target().createCDPSession();
    for (const size of o.sizes) {
      const context = await browser.createBrowserContext();
      // The camera as a browser first has it: not yet granted, so that the app explains before it asks
      // (the fake UI then grants it when asked).
      await cdp.send('Browser.setPermission', {
        permission: { name: 'camera' }, setting: 'prompt', origin: `http://127.0.0.1:${server.address().port}`,
        browserContextId: context.id,
      });
      ok = (await walk(context, server.address().port, o, size)) && ok;
      if (o.reload) {
        ok = (await walk(context, server.address().port, o, size, 'reload.script', o.expectReload, `${size}-reload`,
          o.offlineReload)) && ok;
      }
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(ok ? `${o.sizes.length * (o.reload ? 2 : 1)} passed, 0 failed` : 'web walk failed');
  process.exit(ok ? 0 : 1);
}

if (require.main === module) main().catch((e) => { console.error(e); process.exit(1); });
module.exports = { serve, link };
