// The site's service worker: the first visit keeps a copy of every file of this version,
// later visits are served from it (with the network off too). A new version has a new
// cache name. It waits until no page of the old one is open before it takes over (and
// removes the old copies): a page must never get its program from one version and the
// program's data from the next.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'kivuto-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('kivuto-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry options (?lang=en): it is still the one page.
  const navigation = request.mode === 'navigate';
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(navigation ? './' : request, { ignoreSearch: navigation }))
      .then((hit) => hit || fetch(request)));
});
