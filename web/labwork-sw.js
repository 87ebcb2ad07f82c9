// Keeps the work in the browser, so that once loaded it starts again without the network: the files of
// one build (named by their content, so never changed under a name) are kept on installing and answered
// from what is kept; the page is asked of the server first, so that a new build is found when there is
// one, and taken from what is kept when the server cannot be reached. The site puts the build's file
// names and its own name in.
'use strict';

const files = [];
const build = '';
const keep = `labwork-${build}`;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(keep).then((cache) => cache.addAll(['./', ...files])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith('labwork-') && n !== keep)
            .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
        return;
    if (request.mode === 'navigate') {
        event.respondWith(fetch(request).catch(() => caches.open(keep).then((cache) => cache.match('./'))
            .then((page) => page || Response.error())));
        return;
    }
    event.respondWith(caches.open(keep).then((cache) => cache.match(request))
        .then((kept) => kept || fetch(request)));
});
