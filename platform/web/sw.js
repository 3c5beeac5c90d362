// Keeps the page playable without the network: every file of the page is
// put in the cache when the worker is installed, and each later answer from
// the network replaces its copy. The network is asked first, so a new build
// is never mixed with pieces of an old one while it can be reached; only
// without it do the cached files answer.
'use strict';

const kCache = 'quillmere';
const kFiles = [
  './', 'index.html', 'sound.js', 'quillmere.js', 'quillmere.wasm', 'assets-first.js', 'assets-first.data',
  'assets-rest.js', 'assets-rest.data', 'manifest.webmanifest', 'Window_Icon.png', 'icons/icon-180.png',
  'icons/icon-192.png', 'icons/icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request);
      // The game's flags are in the address's query; the file is the same.
      if (response.ok) await cache.put(new URL(request.url).pathname, response.clone());
      return response;
    } catch (e) {
      const cached = await cache.match(request, {ignoreSearch: true});
      if (cached) return cached;
      throw e;
    }
  })());
});
