// frame-time for the browser build: the page's frame time in headless Chromium on
// SwiftShader's WebGL 2, a level played through its solution (or the main menu), at a
// window size in device pixels. The time reported is between the browser's frames
// (requestAnimationFrame), the pace the player sees: median, spread of the runs'
// medians, 99th percentile and the share of frames that missed 60 per second, after a
// warm-up. Chromium's own CPU time a frame (every process of it) is printed too, since
// on a shared machine the wall time counts other people's work.
//
//   scripts/build-web && (cd web/test && npm ci)
//   taskset -c 0,1 node bench/web/frame_time.mjs --size 720x1480 --stage 44 [--runs 3] [--seconds 10]
//   ... --size 1280x720 --what menu [--quality low]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = fileURLToPath(new URL(".", import.meta.url));
const root = resolve(here, "../..");
const require = createRequire(join(root, "web/test/package.json"));
const puppeteer = require("puppeteer-core");
const { serve } = await import(join(root, "web/serve.mjs"));

const argv = process.argv.slice(2);
const option = (name, fallback) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : fallback; };
const [width, height] = option("--size", "720x1480").split("x").map(Number);
const what = option("--what", "level");
const stage = Number(option("--stage", "44"));
const runs = Number(option("--runs", "3"));
const seconds = Number(option("--seconds", "10"));
const quality = option("--quality", "");
const chromium = option("--chromium", process.env.QS_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim());
const pageDir = resolve(option("--page", join(root, "build/web")));

const flags = ["--headless=new", "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--ignore-gpu-blocklist", "--mute-audio"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");

const stem = `L${String(stage).padStart(2, "0")}`;
const args = (what === "menu" ? "--memory-settings" : `--memory-settings --scene GamePlay --stage ${stage} --script content/levels/${stem}.solution`) +
             (quality ? ` --quality ${quality}` : "");

// CPU time (user + system) of a process tree, in ms, from /proc.
function treeCpuMs(pid) {
  const tick = 1000 / 100;
  let total = 0;
  const visit = (p) => {
    try {
      const stat = readFileSync(`/proc/${p}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      total += (Number(fields[11]) + Number(fields[12])) * tick;
      for (const t of readFileSync(`/proc/${p}/task/${p}/children`, "utf8").trim().split(/\s+/).filter(Boolean)) visit(t);
    } catch { /* gone */ }
  };
  visit(pid);
  return total;
}

const server = await serve(pageDir, 0);
const origin = `http://127.0.0.1:${server.address().port}/`;
const medians = [], all = [], cpu = [];
for (let run = 0; run < runs; ++run) {
  const profile = mkdtempSync(join(tmpdir(), "qs-bench-"));
  const browser = await puppeteer.launch({ executablePath: chromium, args: flags, userDataDir: profile });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: width < height, hasTouch: width < height });
    await page.goto(origin + "?args=" + encodeURIComponent(args), { waitUntil: "load" });
    await page.waitForFunction(() => window.qsPage && window.qsPage.state === "running", { timeout: 120000 });
    await new Promise((r) => setTimeout(r, 2000));  // warm-up: first frames, quality choice
    const pid = browser.process().pid;
    const cpu0 = treeCpuMs(pid);
    const deltas = await page.evaluate((ms) => new Promise((done) => {
      const out = [];
      let last = 0;
      const end = performance.now() + ms;
      const tick = (t) => {
        if (last) out.push(t - last);
        last = t;
        if (t < end) requestAnimationFrame(tick); else done(out);
      };
      requestAnimationFrame(tick);
    }), seconds * 1000);
    cpu.push((treeCpuMs(pid) - cpu0) / deltas.length);
    deltas.sort((a, b) => a - b);
    medians.push(deltas[Math.floor(deltas.length / 2)]);
    all.push(...deltas);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
server.close();
all.sort((a, b) => a - b);
medians.sort((a, b) => a - b);
const missed = all.filter((d) => d > 1000 / 60 * 1.5).length / all.length;
console.log(`${what}${what === "level" ? " " + stem : ""} at ${width}x${height}, SwiftShader WebGL 2, ${runs} runs of ${seconds} s:`);
console.log(`  median ${medians[Math.floor(medians.length / 2)].toFixed(1)} ms (runs ${medians.map((m) => m.toFixed(1)).join(" / ")}),` +
            ` p99 ${all[Math.floor(all.length * 0.99)].toFixed(1)} ms, ${(missed * 100).toFixed(0)}% of frames missed 60 fps,` +
            ` Chromium CPU ${(cpu.reduce((a, b) => a + b, 0) / cpu.length).toFixed(1)} ms a frame`);
