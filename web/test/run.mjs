// The browser build's checks, in the system's Chromium on SwiftShader's WebGL 2, against
// the page served from loopback:
//   node web/test/run.mjs PAGE_DIR [--source REPO] [--only NAME] [--native BIN] [--chromium PATH]
// Prints one line a check and exits non-zero when any fails. scripts/test-web runs it.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../serve.mjs";

const argv = process.argv.slice(2);
const pageDir = resolve(argv[0] || "build/web");
const option = (name) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : undefined; };
const only = option("--only");
const native = option("--native") && resolve(option("--native"));
const source = resolve(option("--source") || resolve(pageDir, "../.."));
const chromium = option("--chromium") || process.env.QS_CHROMIUM || findOnPath(["chromium", "chromium-browser", "google-chrome"]);

function findOnPath(names) {
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch { /* next */ }
  }
  throw new Error("no Chromium on PATH (set QS_CHROMIUM)");
}

// Kept off the network: nothing but the loopback page is fetched.
const flags = ["--headless=new", "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--ignore-gpu-blocklist", "--autoplay-policy=user-gesture-required", "--mute-audio"];
// Chromium will not start as root with its sandbox; nobody plays as root.
if (process.getuid?.() === 0) flags.push("--no-sandbox");

const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const server = await serve(pageDir, 0);
const origin = `http://127.0.0.1:${server.address().port}/`;
const profiles = [];
const results = [];

const launch = (profile, extra = []) =>
  puppeteer.launch({ executablePath: chromium, args: [...flags, ...extra], userDataDir: profile, protocolTimeout: 600000 });
const newProfile = () => { const p = mkdtempSync(join(tmpdir(), "qs-web-profile-")); profiles.push(p); return p; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Opens the page with a command line; the game's stdout (the trace with --trace -)
// collects in lines.
async function open(browser, args, viewport = phone) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const lines = [];
  const errors = [];
  page.on("console", (m) => { if (m.type() === "log") lines.push(m.text()); });
  page.on("pageerror", (e) => errors.push(e.message));
  const query = args ? "?args=" + encodeURIComponent(args) : "";
  await page.goto(origin + query, { waitUntil: "load" });
  return { page, lines, errors };
}
const state = (page) => page.evaluate(() => window.qsPage && window.qsPage.state);
async function until(what, test, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await sleep(100);
  }
}
const traced = (lines, fragment) => lines.some((l) => l.includes(fragment));

// The page's picture as RGBA, decoded in the page from a screenshot.
async function picture(page) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width; c.height = img.height;
    const ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    return { width: c.width, height: c.height, data: Array.from(ctx.getImageData(0, 0, c.width, c.height).data) };
  }, png);
}
function colours(pic) {
  const seen = new Set();
  for (let i = 0; i < pic.data.length; i += 4 * 7) seen.add((pic.data[i] >> 3) << 10 | (pic.data[i + 1] >> 3) << 5 | pic.data[i + 2] >> 3);
  return seen.size;
}
// The middle of the consent panel's green "Yes" button, in CSS pixels.
function greenButton(pic, scale) {
  let n = 0, sx = 0, sy = 0;
  for (let y = 0; y < pic.height; y += 2)
    for (let x = 0; x < pic.width; x += 2) {
      const i = (y * pic.width + x) * 4, r = pic.data[i], g = pic.data[i + 1], b = pic.data[i + 2];
      if (g > 140 && g - r > 60 && g - b > 40) { ++n; sx += x; sy += y; }
    }
  return n > 50 ? { x: sx / n / scale, y: sy / n / scale } : null;
}

async function check(name, body) {
  if (only && !name.startsWith(only)) return;
  const start = Date.now();
  try {
    const note = await body();
    results.push({ name, ok: true });
    console.log(`ok    ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)${note ? ": " + note : ""}`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL  ${name}: ${e.message}`);
  }
}
const expect = (cond, why) => { if (!cond) throw new Error(why); };

await check("renders", async () => {
  const browser = await launch(newProfile());
  try {
    const { page, errors } = await open(browser, "");
    await until("the game to start", async () => (await state(page)) === "running");
    await sleep(3000);
    const pic = await picture(page);
    expect(errors.length === 0, "page errors: " + errors.join("; "));
    expect(pic.width === 720 && pic.height === 1480, `a ${pic.width}x${pic.height} picture`);
    const n = colours(pic);
    expect(n > 20, `only ${n} colours: nothing drawn`);
    return `${n} colours at 720x1480`;
  } finally { await browser.close(); }
});

await check("touch passes consent and a drag moves the player", async () => {
  const browser = await launch(newProfile());
  try {
    const { page, lines } = await open(browser, "--trace -");
    await until("the consent question", async () => traced(lines, '"op":"has-consent","value":false'));
    const yes = await until("the Yes button", async () => greenButton(await picture(page), phone.deviceScaleFactor), 20000);
    await page.touchscreen.tap(yes.x, yes.y);
    await until("consent", async () => traced(lines, '"name":"Yes"'), 10000);

    // Where the player stands when nothing moves it, then a drag on the joystick's side.
    const still = await open(browser, "--headless --memory-settings --scene GamePlay --stage 0 --frames 30 --dump /dump.json");
    await until("the still run", async () => (await state(still.page)) === "ended");
    const at = async (p) => JSON.parse(await p.evaluate(() => Module.FS.readFile("/dump.json", { encoding: "utf8" })))
      .objects.find((o) => o.tag === "Player").position;
    const spawn = await at(still.page);
    const play = await open(browser, "--memory-settings --scene GamePlay --stage 0 --seconds 9 --dump /dump.json --trace -");
    await until("the level", async () => (await state(play.page)) === "running");
    await sleep(2500);
    const x = phone.width * 0.5, y = phone.height * 0.72;
    await play.page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 20; ++i) { await play.page.touchscreen.touchMove(x, y - i * 4); await sleep(30); }
    await sleep(2500);
    await play.page.touchscreen.touchEnd();
    await until("the level's run to end", async () => (await state(play.page)) === "ended", 120000);
    const end = await at(play.page);
    const moved = Math.hypot(end[0] - spawn[0], end[2] - spawn[2]);
    expect(moved > 1, `the player moved ${moved.toFixed(2)} m (from ${spawn} to ${end})`);
    return `player walked ${moved.toFixed(1)} m`;
  } finally { await browser.close(); }
});

// What the game says of its screen with --trace-screen: where the player stands (and
// which way the camera looks) and which buttons a finger could tap, read from the trace
// as it comes.
function screenOf(lines) {
  const s = { player: null, players: 0, buttons: [], at: 0, next: [], pending: 0 };
  s.update = () => {
    for (; s.at < lines.length; ++s.at) {
      const l = lines[s.at];
      if (!l.startsWith('{"t"')) continue;
      const e = JSON.parse(l);
      if (e.kind === "scene") s.player = null;  // a new scene: no player until it says
      else if (e.kind === "player") { s.player = e; ++s.players; }
      else if (e.kind === "buttons") { s.pending = e.count; s.next = []; if (!e.count) s.buttons = []; }
      else if (e.kind === "button" && s.next.length < s.pending) {
        s.next.push(e);
        if (s.next.length === s.pending) s.buttons = s.next;
      }
    }
    return s;
  };
  s.button = (name) => s.update().buttons.find((b) => b.name === name);
  return s;
}

// A finger's tap on the button of that name where the game says it is, again if the
// game did not take it (a panel still sliding in).
async function tapButton(page, lines, screen, name, ms = 60000) {
  for (let attempt = 0; attempt < 4; ++attempt) {
    const b = await until(`the ${name} button`, async () => screen.button(name), ms)
      .catch((e) => { throw new Error(`${e.message} (buttons: ${screen.buttons.map((o) => o.name).join(", ")})`); });
    const clicks = lines.filter((l) => l.includes(`"kind":"click","name":"${name}"`)).length;
    // The middle of what shows of it: a button half off the screen is tapped on its half.
    const left = Math.max(0, b.x - b.w / 2), right = Math.min(phone.width, b.x + b.w / 2);
    const top = Math.max(0, b.y - b.h / 2), bottom = Math.min(phone.height, b.y + b.h / 2);
    if (right - left < 8 || bottom - top < 8) throw new Error(`the ${name} button is off the screen (${b.x}, ${b.y}, ${b.w} x ${b.h})`);
    await page.touchscreen.tap((left + right) / 2, (top + bottom) / 2);
    try {
      await until(`a click on ${name}`, async () => lines.filter((l) => l.includes(`"kind":"click","name":"${name}"`)).length > clicks, 8000);
      return;
    } catch { /* once more */ }
  }
  throw new Error(`taps on ${name} did nothing (buttons: ${screen.update().buttons.map((b) => `${b.name} at ${b.x},${b.y}`).join("; ")})`);
}

// The stick's (x, z) that walks along a direction on the ground, as the camera turns it.
const toStick = (dx, dz, yaw) => {
  const s = Math.sin(yaw * Math.PI / 180), c = Math.cos(yaw * Math.PI / 180);
  return { x: dx * c - dz * s, z: dx * s + dz * c };
};

// Walks the player through the points of a route with one finger held down and pulled
// as a player pulls it: at each traced position, towards the next point, slower when
// near it. Returns when the last point is reached or done() says so.
async function walk(page, screen, route, done, ms = 240000) {
  const radius = 80;  // the joystick's drag for full tilt, in CSS px
  const origin = { x: phone.width * 0.5, y: phone.height * 0.6 };
  const end = Date.now() + ms;
  let seen = screen.update().players;
  await page.touchscreen.touchStart(origin.x, origin.y);
  // Where the player last made headway, and when: a finger that went down while the
  // level was still opening (its hint over it) steers nothing, and is put down again.
  let moved = { x: screen.player.x, z: screen.player.z, at: Date.now() };
  try {
    for (const [tx, tz] of route) {
      for (;;) {
        await until("the player's place", async () => screen.update().players > seen || done(), 20000);
        if (done()) return;
        seen = screen.players;
        const p = screen.player;
        const dx = tx - p.x, dz = tz - p.z, dist = Math.hypot(dx, dz);
        if (dist < 0.5) break;
        if (Date.now() > end) throw new Error(`the player got stuck at (${p.x}, ${p.z}) on the way to (${tx}, ${tz})`);
        if (Math.hypot(p.x - moved.x, p.z - moved.z) > 0.1) moved = { x: p.x, z: p.z, at: Date.now() };
        else if (Date.now() - moved.at > 2000) {
          await page.touchscreen.touchEnd();
          await page.touchscreen.touchStart(origin.x, origin.y);
          moved.at = Date.now();
        }
        const tilt = Math.min(1, Math.max(0.35, dist / 2));
        const v = toStick(dx / dist * tilt, dz / dist * tilt, p.yaw);
        await page.touchscreen.touchMove(origin.x + v.x * radius, origin.y - v.z * radius);
      }
    }
  } finally { await page.touchscreen.touchEnd(); }
}
// The points a level's solution walks through, in order.
const routeOf = (stem) => readFileSync(join(source, `content/levels/${stem}.solution`), "utf8").split("\n")
  .map((l) => /^\s*[\d.]+\s+goto\s+(-?[\d.]+)\s+(-?[\d.]+)/.exec(l)).filter(Boolean).map((m) => [Number(m[1]), Number(m[2])]);

await check("touch alone plays from the menu through two levels at 720x1480", async () => {
  const browser = await launch(newProfile());
  try {
    const { page, lines, errors } = await open(browser, "--trace - --trace-screen 0.1");
    const screen = screenOf(lines);
    await tapButton(page, lines, screen, "Yes");
    // A fresh install opens the menu with the day's reward on offer.
    await tapButton(page, lines, screen, "Claim");
    await tapButton(page, lines, screen, "RewardOk");
    await tapButton(page, lines, screen, "CloseRewards");
    await tapButton(page, lines, screen, "Play");
    const won = [];
    for (const stage of [0, 1]) {
      const stem = `L${String(stage).padStart(2, "0")}`;
      const wins = () => traced(lines, `"key":"CurrentSelectedLevel","value":${stage + 1}`);
      await until(`${stem} to start`, async () => screen.update().player, 60000);
      await walk(page, screen, routeOf(stem), wins);
      await until(`${stem} won`, async () => wins(), 30000);
      expect(!traced(lines, "GameOverPanel"), `the player died on ${stem}`);
      won.push(stem);
      // The win panel: cards turned until the way on shows.
      const end = Date.now() + 60000;
      for (let turned = 0; !screen.button("Next");) {
        expect(Date.now() < end, `no Next after ${turned} cards (buttons: ${screen.buttons.map((o) => o.name).join(", ")})`);
        if (turned < 4 && screen.button("Card")) {
          // The cards may go while the finger is on its way: the way on shows then.
          await tapButton(page, lines, screen, "Card", 2000).catch(() => {});
          ++turned;
        } else {
          await sleep(200);
        }
      }
      await tapButton(page, lines, screen, "Next");
    }
    expect(errors.length === 0, "page errors: " + errors.join("; "));
    return `won ${won.join(" and ")} by touch`;
  } finally { await browser.close(); }
});

// A standard pad as the browser reports it, put in the page before the game starts:
// window.qsPad.set(x, y) tilts its left stick (y down, as browsers give it).
const fakePad = () => {
  const pad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 0,
                axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  window.qsPad = { set: (x, y) => { pad.axes = [x, y, 0, 0]; pad.timestamp = performance.now(); } };
  Object.defineProperty(navigator, "getGamepads", { value: () => [pad], configurable: true });
};

await check("a gamepad's stick moves the player and its drift does not", async () => {
  const browser = await launch(newProfile());
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.evaluateOnNewDocument(fakePad);
    const lines = [];
    page.on("console", (m) => { if (m.type() === "log") lines.push(m.text()); });
    const args = "--memory-settings --scene GamePlay --stage 0 --trace - --trace-screen 0.2";
    await page.goto(origin + "?args=" + encodeURIComponent(args), { waitUntil: "load" });
    const screen = screenOf(lines);
    await until("the level", async () => screen.update().player, 60000);
    expect(traced(lines, "Gamepad: "), "the pad was not opened");
    await sleep(1500);  // the player is held for a moment at a level's start
    const at = () => ({ x: screen.update().player.x, z: screen.update().player.z });
    const from = at();
    // Straight from rest to full tilt between two frames, and held there: no motion
    // after the first reading, as a stick pushed hard and kept still gives.
    await page.evaluate(() => window.qsPad.set(0, -1));
    const gone = await until("the player to walk", async () => {
      const p = at();
      return Math.hypot(p.x - from.x, p.z - from.z) > 1 ? p : null;
    }, 15000);
    // Let go: a worn stick resting just off centre must not creep the player on.
    await page.evaluate(() => window.qsPad.set(0.08, 0.05));
    await sleep(1200);
    const rest = at();
    await sleep(1000);
    const crept = Math.hypot(at().x - rest.x, at().z - rest.z);
    expect(crept < 0.05, `the player crept ${crept.toFixed(2)} m with the stick at rest`);
    return `walked ${Math.hypot(gone.x - from.x, gone.z - from.z).toFixed(1)} m on the stick`;
  } finally { await browser.close(); }
});

await check("settings survive a reload and a new browser", async () => {
  const profile = newProfile();
  let browser = await launch(profile);
  try {
    const first = await open(browser, "--trace -");
    await until("the consent question", async () => traced(first.lines, '"op":"has-consent","value":false'));
    const yes = await until("the Yes button", async () => greenButton(await picture(first.page), phone.deviceScaleFactor), 20000);
    await first.page.touchscreen.tap(yes.x, yes.y);
    await until("the consent written to the browser's storage",
                async () => first.page.evaluate(() => (Module.qsSettingsWrites || 0) > 0 && !document.hidden), 20000);
    await sleep(500);
    first.lines.length = 0;
    await first.page.reload({ waitUntil: "load" });
    await until("the answer after a reload", async () => traced(first.lines, '"op":"has-consent"'));
    expect(traced(first.lines, '"op":"has-consent","value":true'), "the consent was forgotten on reload");
    await browser.close();
    browser = await launch(profile);
    const again = await open(browser, "--trace -");
    await until("the answer in a new browser", async () => traced(again.lines, '"op":"has-consent"'));
    expect(traced(again.lines, '"op":"has-consent","value":true'), "the consent was forgotten by a new browser");
  } finally { await browser.close(); }
});

// A promotion host of another origin, as a real one would be: the list and its icons
// with CORS headers (a page may read nothing else), the icons on the list's own origin.
async function promotionHost() {
  const icons = join(source, "content/promotion/icons");
  const host = createServer((req, res) => {
    const cors = { "Access-Control-Allow-Origin": "*" };
    const path = new URL(req.url, "http://x").pathname;
    const base = `http://127.0.0.1:${host.address().port}`;
    if (path === "/promo/QVData_ThreePlus.txt") {
      const list = readFileSync(join(source, "content/promotion/QVData_ThreePlus.txt"), "utf8")
        .replaceAll("content:promotion/icons/", `${base}/promo/icons/`);
      res.writeHead(200, { ...cors, "Content-Type": "text/plain" }).end(list);
    } else if (/^\/promo\/icons\/[a-z]+\.png$/.test(path)) {
      try {
        const png = readFileSync(join(icons, path.slice("/promo/icons/".length)));
        res.writeHead(200, { ...cors, "Content-Type": "image/png" }).end(png);
      } catch { res.writeHead(404, cors).end(); }
    } else {
      res.writeHead(404, cors).end();
    }
  });
  await new Promise((ok) => host.listen(0, "127.0.0.1", ok));
  return host;
}

await check("the promotion list and its icons come over fetch", async () => {
  const host = await promotionHost();
  const list = `http://127.0.0.1:${host.address().port}/promo/QVData_ThreePlus.txt?dl=1`;
  const browser = await launch(newProfile());
  try {
    const { page, lines } = await open(browser, `--trace - --promotion-url ${list}`);
    await until("the list", async () => traced(lines, `"kind":"http","op":"get","url":"${list}","status":200`), 30000);
    await until("the consent question", async () => traced(lines, '"op":"has-consent","value":false'));
    const yes = await until("the Yes button", async () => greenButton(await picture(page), phone.deviceScaleFactor), 20000);
    await page.touchscreen.tap(yes.x, yes.y);
    await until("an icon", async () => lines.some((l) => /"kind":"http".*\/promo\/icons\/[a-z]+\.png","status":200/.test(l)), 30000);
    return `${lines.filter((l) => l.includes('"kind":"http"')).length} downloads`;
  } finally {
    await browser.close();
    host.close();
  }
});

// A promotion host that misbehaves as the fetch client must withstand: lists past the
// data file's cap (declared, or only counted as they stream), one that never answers,
// and a list whose icons live on a host it may not name. Each path says what it does.
const kListCap = 256 * 1024;  // the promotion data file's cap, in bytes
async function unrulyHost() {
  const list = readFileSync(join(source, "content/promotion/QVData_ThreePlus.txt"), "utf8");
  const held = [];
  const host = createServer((req, res) => {
    const cors = { "Access-Control-Allow-Origin": "*", "Content-Type": "text/plain" };
    const path = new URL(req.url, "http://x").pathname;
    const sized = /^\/(declared|streamed)\/(\d+)$/.exec(path);
    if (sized) {
      // A list padded with spaces to the size asked for.
      const body = Buffer.alloc(Number(sized[2]), " ");
      body.write(list);
      if (sized[1] === "declared") res.writeHead(200, { ...cors, "Content-Length": body.length }).end(body);
      else { res.writeHead(200, cors); res.write(body.subarray(0, 1000)); setTimeout(() => res.end(body.subarray(1000)), 100); }
    } else if (path === "/silent") {
      held.push(res);  // the connection is taken, and nothing ever comes back
    } else if (path === "/elsewhere") {
      res.writeHead(200, cors).end(list.replaceAll("content:promotion/icons/", `${host.elsewhere}/icons/`));
    } else {
      res.writeHead(404, cors).end();
    }
  });
  await new Promise((ok) => host.listen(0, "127.0.0.1", ok));
  host.stop = () => { for (const r of held) r.destroy(); host.close(); };
  return host;
}

await check("the fetch client's caps and timeouts hold in the browser", async () => {
  const host = await unrulyHost();
  const seen = [];
  const elsewhere = createServer((req, res) => { seen.push(req.url); res.writeHead(404).end(); });
  await new Promise((ok) => elsewhere.listen(0, "127.0.0.1", ok));
  host.elsewhere = `http://127.0.0.1:${elsewhere.address().port}`;
  const base = `http://127.0.0.1:${host.address().port}`;
  const browser = await launch(newProfile());
  const notes = [];
  try {
    // The list's outcome, as the game traces it.
    const fetched = async (path, ms = 30000) => {
      const { page, lines } = await open(browser, `--trace - --memory-settings --promotion-url ${base}${path}`);
      const started = Date.now();
      const line = await until(`the download of ${path}`, async () => lines.find((l) => l.includes(`"kind":"http","op":"get","url":"${base}${path}"`)), ms);
      return { page, lines, line: JSON.parse(line), after: Date.now() - started };
    };
    const cases = [
      { path: `/declared/${kListCap + 1}`, error: `the body is larger than the cap of ${kListCap} bytes` },
      { path: `/streamed/${kListCap + 1}`, error: `the body is larger than the cap of ${kListCap} bytes` },
      { path: `/streamed/${kListCap}`, error: "" },
      { path: "/silent", error: "no answer within 10000 ms" },
    ];
    for (const c of cases) {
      const { page, line, after } = await fetched(c.path);
      expect(line.error === c.error, `${c.path}: "${line.error}", not "${c.error}"`);
      if (!c.error) expect(line.bytes === kListCap, `${c.path}: ${line.bytes} bytes`);
      // No sooner than the connect timeout (the game's clock may lag the wall's, never lead).
      if (c.path === "/silent") { expect(after >= 9500, `gave up after ${after} ms`); notes.push(`silent host dropped after ${(after / 1000).toFixed(1)} s`); }
      await page.close();
    }
    // Icons named on another host than the list's are never asked for.
    const { page, lines, line } = await fetched("/elsewhere");
    expect(!line.error, `the list did not arrive: ${line.error}`);
    await until("the icons refused", async () => traced(lines, "is not fetched"), 30000);
    await sleep(2000);
    expect(seen.length === 0, `the other host was asked for ${seen.join(", ")}`);
    await page.close();
    return notes.join("; ");
  } finally {
    await browser.close();
    host.stop();
    elsewhere.close();
  }
});

await check("sound starts with the first touch", async () => {
  // A page opened by the driver counts as the player's doing under the default policy;
  // this one asks for a touch on the page itself, as a phone's browser does.
  const browser = await launch(newProfile(), ["--autoplay-policy=document-user-activation-required"]);
  try {
    const { page, lines } = await open(browser, "--trace -");
    await until("the consent question", async () => traced(lines, '"op":"has-consent","value":false'));
    const sound = () => page.evaluate(() => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    const before = await sound();
    expect(before === "suspended", `the sound was ${before} before any touch`);
    // A touch on the dialog's backdrop, clear of its buttons: any touch will do.
    await page.touchscreen.tap(phone.width / 2, 30);
    await until("the sound running", async () => (await sound()) === "running", 10000);
  } finally { await browser.close(); }
});

await check("a missing WebGL 2 shows the message", async () => {
  const browser = await launch(newProfile(), ["--disable-webgl2"]);
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.goto(origin, { waitUntil: "load" });
    const text = await page.$eval("#message", (m) => (m.classList.contains("hidden") ? "" : m.innerText));
    expect(/WebGL 2/.test(text), "no message about WebGL 2 on the page");
    expect(await page.evaluate(() => typeof window.Module === "undefined"), "the game was started anyway");
  } finally { await browser.close(); }
});

// Every shipped level's solution, played headless in the page, must win it, as the
// desktop's solution tests ask; the trace is set beside a native build's where one is
// at hand.
const levels = readdirSync(join(source, "content/levels")).filter((f) => /^L\d\d\.level$/.test(f)).sort();
const levelArgs = (stem) => {
  const n = Number(stem.slice(1));
  // From stage 49 on the game draws among levels; the designer's --level plays it as is.
  const where = n >= 49 ? `--level content/levels/${stem}.level --stage ${n}` : `--scene GamePlay --stage ${n}`;
  return { n, args: `--headless --memory-settings ${where} --script content/levels/${stem}.solution --trace -` };
};
{
  const browser = only && !"solutions".startsWith(only.slice(0, 9)) ? null : await launch(newProfile());
  for (const file of levels) {
    const stem = file.replace(".level", "");
    await check(`solutions/${stem}`, async () => {
      const { n, args } = levelArgs(stem);
      const { page, lines, errors } = await open(browser, args);
      try {
        await until("the run to end", async () => (await state(page)) === "ended", 180000);
        expect(errors.length === 0, "page errors: " + errors.join("; "));
        expect(traced(lines, `"key":"CurrentSelectedLevel","value":${n + 1}`), "the level was not won");
        expect(!traced(lines, "GameOverPanel"), "the game was lost");
        // wasm's libm and Bullet's scalar build round differently from the native
        // build's, so a trace may part from the native one without a fault; where it
        // does, the line is shown (the win above is what must hold).
        let same = "";
        if (native) {
          const want = execFileSync(native, args.split(" "), { cwd: source, encoding: "utf8", maxBuffer: 1 << 26 })
            .split("\n").filter((l) => l.startsWith("{"));
          const got = lines.filter((l) => l.startsWith("{"));
          const i = want.findIndex((l, k) => l !== got[k]);
          same = i < 0 && want.length === got.length ? ", as native"
               : `, parts from native at line ${i + 1} (native ${want[i] || "ends"} / browser ${got[i] || "ends"})`;
        }
        return `${lines.length} trace lines${same}`;
      } finally { await page.close(); }
    });
  }
  if (browser) await browser.close();
}

server.close();
for (const p of profiles) rmSync(p, { recursive: true, force: true });
const failed = results.filter((r) => !r.ok);
console.log(`${results.length - failed.length} of ${results.length} browser checks passed`);
process.exit(failed.length ? 1 : 0);
