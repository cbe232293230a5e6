// The offline copy of the page: its own files, kept at install. The cache
// is named after the build's contents, so a new build installs a new worker
// whose cache replaces the old one. Online the network answers first, so an
// open page never mixes files of two builds; offline the copy does.
'use strict';
const CACHE = '@CACHE@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('praxi912-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page is asked for by its name or as the folder (index.html).
async function fromCopy(request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  if (request.mode === 'navigate') return cache.match('PRAXI912.html');
  return undefined;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(async (error) => {
    const kept = await fromCopy(request);
    if (kept) return kept;
    throw error;
  }));
});
