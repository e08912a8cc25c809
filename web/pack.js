'use strict';
// The content pack in pieces (pack-split.js writes them): the first screen's files come with the page;
// a module's bundles are fetched when the program opens it (GlobePack.ready, asked each frame until
// true, with the download's progress on the page), and then its background files one by one, narration
// clip by clip. Everything lands in the program's file system under /pack; the service worker keeps it.
const GlobePack = {
  index: null,
  have: new Set(),
  loading: new Map(),
  queue: [],
  queued: new Set(),
  got: new Set(),
  // The queued files by the names the program misses them by: "assets/" + a packaged file's name, and
  // "resources/" + a resource's path, which has no extension.
  byName: new Map(),
  fetching: 0,
  failed: '',
  // Bytes of the bundles being fetched for the module that waits, for the progress bar.
  shown: null,

  // Asked for with the page, needed before the program starts.
  indexAnswer: fetch('pack/index.json'),

  start(module) {
    module.addRunDependency('pack-index');
    GlobePack.indexAnswer.then((r) => {
      if (!r.ok) throw new Error(`pack/index.json: ${r.status}`);
      return r.json();
    }).then((index) => {
      GlobePack.index = index;
      module.removeRunDependency('pack-index');
    }).catch((e) => GlobePack.status(`无法载入内容 · The content cannot be loaded (${e.message})`));
  },

  // True once every bundle the module waits for is in, and for a module that scans once the browser has
  // answered for its camera; otherwise starts what is missing.
  ready(module) {
    const needs = (GlobePack.index && GlobePack.index.modules[module]) || [];
    const missing = needs.filter((b) => !GlobePack.have.has(b));
    const camera = needs.includes('tracker') && Module.wantsCamera && !Module.globeCamera;
    if (camera && !GlobePack.cameraAsked) {
      GlobePack.cameraAsked = BrowserCamera.open().then((c) => { Module.globeCamera = c; });
    }
    if (!missing.length && camera) {
      GlobePack.status('请允许使用相机来扫描地球仪 · Allow the camera to scan the globe');
      GlobePack.shown = GlobePack.shown || { bundles: [], total: 0 };
      return false;
    }
    if (!missing.length) {
      if (GlobePack.shown) { GlobePack.shown = null; GlobePack.status(''); }
      return true;
    }
    const bundles = missing.map((b) => GlobePack.index.bundles[b]);
    GlobePack.shown = { bundles, total: bundles.reduce((s, b) => s + b.size, 0) };
    for (const b of missing) if (!GlobePack.loading.has(b)) GlobePack.loading.set(b, GlobePack.fetchBundle(b));
    GlobePack.progress();
    return false;
  },

  // Fetches a module's bundles ahead, without a word: the entry screen's once the first screen is up.
  prefetch(module) {
    for (const b of (GlobePack.index && GlobePack.index.modules[module]) || [])
      if (!GlobePack.have.has(b) && !GlobePack.loading.has(b)) GlobePack.loading.set(b, GlobePack.fetchBundle(b));
  },

  async fetchBundle(name) {
    const bundle = GlobePack.index.bundles[name];
    bundle.received = 0;
    try {
      const answer = await fetch(bundle.url);
      if (!answer.ok) throw new Error(`${bundle.url}: ${answer.status}`);
      const data = new Uint8Array(bundle.size);
      const reader = answer.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        data.set(value, bundle.received);
        bundle.received += value.length;
        GlobePack.progress();
      }
      if (bundle.received !== bundle.size) throw new Error(`${bundle.url}: ${bundle.received} of ${bundle.size} bytes`);
      for (const [file, from, to] of bundle.files) GlobePack.write(file, data.subarray(from, to));
      GlobePack.have.add(name);
      GlobePack.failed = '';
      console.log(`pack: ${name} in (${(bundle.size / 1e6).toFixed(1)} MB)`);
      for (const group of GlobePack.index.files) if (group.after === name) GlobePack.enqueue(group.list);
    } catch (e) {
      // Asked again on the next frame: a connection that comes back carries on.
      GlobePack.failed = e.message;
      console.warn(`pack: ${name} failed: ${e.message}`);
      await new Promise((resolve) => setTimeout(resolve, 2000));
    } finally {
      GlobePack.loading.delete(name);
      GlobePack.progress();
    }
  },

  write(file, bytes) {
    const where = `/pack/${file}`;
    Module.FS.mkdirTree(where.slice(0, where.lastIndexOf('/')));
    Module.FS.writeFile(where, bytes);
  },

  // Background files, the language the page asks for first.
  enqueue(list) {
    const lang = (new URLSearchParams(location.search).get('lang') ||
      (navigator.language.startsWith('zh') ? 'CN' : 'EN')).toUpperCase();
    const other = lang === 'CN' ? 'EN' : 'CN';
    const rank = (f) => (f.includes(`_${other}`) ? 1 : 0);
    for (const entry of [...list].sort((a, b) => rank(a[0]) - rank(b[0]))) {
      if (GlobePack.queued.has(entry[0]) || GlobePack.got.has(entry[0])) continue;
      GlobePack.queued.add(entry[0]);
      GlobePack.queue.push(entry);
      const f = entry[0];
      GlobePack.byName.set(f.startsWith('resources/') ? f.replace(/\.[^./]*$/, '') : f, entry);
    }
    GlobePack.pump();
  },

  // The program missed a file: true when it is on its way, and then it is fetched next.
  want(name) {
    const entry = GlobePack.byName.get(`assets/${name}`) || GlobePack.byName.get(`resources/${name}`);
    if (!entry || !GlobePack.queued.has(entry[0])) return false;
    const at = GlobePack.queue.indexOf(entry);
    if (at > 0) GlobePack.queue.unshift(...GlobePack.queue.splice(at, 1));
    return true;
  },

  pump() {
    while (GlobePack.fetching < 2 && GlobePack.queue.length) {
      const [file, size] = GlobePack.queue.shift();
      ++GlobePack.fetching;
      fetch(`pack/files/${file}`).then((r) => {
        if (!r.ok) throw new Error(`${r.status}`);
        return r.arrayBuffer();
      }).then((data) => {
        if (data.byteLength !== size) throw new Error(`${data.byteLength} of ${size} bytes`);
        GlobePack.write(file, new Uint8Array(data));
        GlobePack.got.add(file);
        GlobePack.queued.delete(file);
      }).catch((e) => {
        // Fetched again when its module next opens.
        GlobePack.queued.delete(file);
        console.warn(`pack: ${file} failed: ${e.message}`);
      }).finally(() => {
        --GlobePack.fetching;
        if (!GlobePack.queue.length && !GlobePack.fetching) console.log('pack: background files in');
        GlobePack.pump();
      });
    }
  },

  progress() {
    const s = GlobePack.shown;
    if (!s) return;
    const got = s.bundles.reduce((n, b) => n + (GlobePack.have.has(GlobePack.nameOf(b)) ? b.size : b.received || 0), 0);
    const mb = (n) => (n / 1e6).toFixed(1);
    GlobePack.status(GlobePack.failed
      ? `需要联网下载 · Waiting for the network to download this part (${GlobePack.failed})`
      : `正在下载… Downloading… ${mb(got)} / ${mb(s.total)} MB`, s.total ? got / s.total : 0);
  },

  nameOf(bundle) {
    return Object.keys(GlobePack.index.bundles).find((n) => GlobePack.index.bundles[n] === bundle);
  },

  // The page's status line and bar; no text hides them.
  status(text, fraction) {
    const box = document.getElementById('status');
    box.style.display = text ? '' : 'none';
    if (!text) return;
    document.getElementById('text').textContent = text;
    if (fraction !== undefined) document.getElementById('fill').style.width = `${100 * fraction}%`;
  },
};
