// The offline copy: keeps this build's files under its version and serves them first, so the
// game starts without a network. A newer build (another version, written into this file when
// the page is built) installs beside the old one and waits until the page asks it to take over.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'bloomshot-' + VERSION;
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Asked anew from the server, not from the browser's cache, so the copy is of this build.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('bloomshot-') === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data && event.data.kind === 'activate') self.skipWaiting();
  if (event.data && event.data.kind === 'version' && event.source) event.source.postMessage({ kind: 'version', version: VERSION });
});

self.addEventListener('fetch', function (event) {
  var req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  var key = req.mode === 'navigate' ? new URL('./', self.location).href : req;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (hit) { return hit || fetch(req); });
  }));
});
