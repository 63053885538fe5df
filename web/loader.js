// Starts the game on the page: checks for WebGL 2, shows the loading bar, takes the
// desktop command line from ?args=, keeps the settings folder in the browser's storage,
// starts sound on the first touch, and loads quietstep.js.
"use strict";
(() => {
  const cover = document.getElementById("cover");
  const bar = document.querySelector("#bar div");
  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");

  const stop = (title, text) => {
    document.getElementById("bar").classList.add("hidden");
    status.classList.add("hidden");
    message.innerHTML = "";
    const h = document.createElement("h1");
    h.textContent = title;
    const p = document.createElement("p");
    p.textContent = text;
    message.append(h, p);
    message.classList.remove("hidden");
    cover.classList.remove("hidden");
    window.qsPage = { state: "stopped", reason: title };
  };

  // The game draws with WebGL 2 only; say so plainly rather than show a black page.
  const probe = document.createElement("canvas");
  if (!probe.getContext("webgl2")) {
    stop("Quietstep needs WebGL 2",
         "This browser or device does not offer WebGL 2, which the game draws with. " +
         "Try an up-to-date Chrome, Firefox, Edge or Safari, and check that hardware " +
         "acceleration is not turned off in the browser's settings.");
    return;
  }

  // ?args= holds the desktop command line, URL-encoded; words are split at spaces,
  // and a word in double quotes may hold spaces.
  const words = (line) => {
    const out = [];
    const re = /"([^"]*)"|(\S+)/g;
    let m;
    while ((m = re.exec(line)) !== null) out.push(m[1] !== undefined ? m[1] : m[2]);
    return out;
  };
  const args = words(new URLSearchParams(location.search).get("args") || "");

  const page = { state: "loading", exitCode: null, trace: [] };
  window.qsPage = page;

  const setProgress = (fraction, text) => {
    bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    if (text) status.textContent = text;
  };

  // Browsers start sound only after the player touches the page.
  const wakeAudio = () => {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  };
  for (const type of ["pointerdown", "touchstart", "touchend", "keydown", "mousedown"])
    window.addEventListener(type, wakeAudio, { capture: true, passive: true });

  // A tab put away may be killed without warning: write the settings out then too
  // (every store commit already writes them; this catches one still under way).
  const flush = () => { if (Module.qsSyncSettings) Module.qsSyncSettings(); };
  document.addEventListener("visibilitychange", () => { if (document.hidden) flush(); });
  window.addEventListener("pagehide", flush);

  window.Module = {
    canvas,
    arguments: args,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    preRun: [() => {
      // SDL's per-user folder (SDL_GetPrefPath) is /libsdl/<org>/<app>/ in a browser;
      // it is read back from IndexedDB before the game starts.
      FS.mkdir("/libsdl");
      FS.mount(IDBFS, {}, "/libsdl");
      Module.addRunDependency("settings");
      FS.syncfs(true, (err) => {
        if (err) console.error("Settings: cannot read the browser's storage: " + err);
        Module.removeRunDependency("settings");
      });
    }],
    // The file packager reports "Downloading data... (done/total)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) setProgress(0.1 + 0.8 * Number(m[1]) / Number(m[2]), "Loading the game…");
      else if (text) setProgress(0.95, "Starting…");
    },
    onRuntimeInitialized: () => {
      setProgress(1);
      cover.classList.add("hidden");
      page.state = "running";
      canvas.focus();
    },
    onRunEnded: (code) => {
      page.state = "ended";
      page.exitCode = code;
    },
    onAbort: (what) => stop("Quietstep stopped", "Something went wrong: " + what + ". Reloading the page starts it again."),
  };

  setProgress(0.05, "Loading the game…");
  const script = document.createElement("script");
  script.src = "quietstep.js";
  script.onerror = () => stop("Quietstep could not load", "The game's files did not arrive. Check the connection and reload.");
  document.body.appendChild(script);

  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
})();
