// Present so the page can be installed to the home screen. It keeps nothing: every
// request goes to the network as usual, so an installed game is always the served one.
self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
