'use strict';
// Keeps what the app has fetched for offline use: cache first, then the network (whose answer is kept).
// A new build changes the cache's name, and the old caches are dropped when it takes over.
const CACHE = 'globe-@GLOBE_WEB_BUILD_ID@';
// What the first screen needs, kept at once so the app starts offline; the modules' files are kept as
// they are fetched.
const FIRST = ['./', 'index.html', 'camera.js', 'pack.js', 'photo.js', 'manifest.webmanifest', 'icon.svg', 'globe-ar.js',
  'globe-ar.worker.js', 'globe-ar.wasm', 'globe-ar.data', 'pack/index.json'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FIRST)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // What the page asks never to be stored (the weather through the site's proxy) goes to the network alone.
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin || request.cache === 'no-store') return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // The page itself is one, whatever its address asks of the program (?lang=EN and the like).
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (kept) return kept;
    const answer = await fetch(request);
    if (answer.ok && answer.status === 200) cache.put(request, answer.clone());
    return answer;
  }));
});
