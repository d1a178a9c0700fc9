// Plays the browser build in headless Chromium, as a player would, and checks what the page
// shows. Run by scripts/web/test.sh (bash scripts/dev web-test):
//   node test.cjs SITE_DIR DESKTOP_SHOT.png OUT_DIR
// 1. keys: boot, the home page, a click on the start button, level 1 rolled right with the
//    arrow key to the gate; the ball must move and the level be won; the record is saved;
// 2. a reload keeps the record;
// 3. touch, on a phone-sized landscape screen at 3x density: a tap on start, one finger
//    holding "right" while a second one taps "jump", to the gate;
// 4. level 1 after 4 s against the desktop's headless screenshot of the same moment;
// 5. level 5 for 10 s with --profile: the frame times the game measures in the browser.
"use strict";
const http = require("http");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [siteDir, desktopShot, outDir] = process.argv.slice(2);
if (!siteDir || !desktopShot || !outDir) {
  console.error("usage: node test.cjs SITE_DIR DESKTOP_SHOT.png OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png" };

function serve() {
  const server = http.createServer(function (req, res) {
    const url = decodeURIComponent(req.url.split("?")[0]);
    const file = url === "/__desktop.png" ? desktopShot : path.join(siteDir, url === "/" ? "index.html" : url);
    if (!path.resolve(file).startsWith(path.resolve(siteDir)) && file !== desktopShot) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, function (err, body) {
      if (err) return res.writeHead(404).end();
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      res.end(body);
    });
  });
  return new Promise(function (resolve) {
    server.listen(0, "127.0.0.1", function () { resolve(server); });
  });
}

const failures = [];
function check(ok, what) {
  console.log((ok ? "ok    " : "FAIL  ") + what);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One page of the game with its console read as trace lines.
async function open(context, base, args, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const run = { page, lines: [], events: [], errors: [] };
  page.on("console", function (msg) {
    const text = msg.text();
    run.lines.push(text);
    if (text.startsWith("{")) {
      try { run.events.push(JSON.parse(text)); } catch (e) { /* a line that only looks like JSON */ }
    }
    if (msg.type() === "error") run.errors.push(text);
  });
  page.on("pageerror", function (err) { run.errors.push("page error: " + err.message); });
  await page.goto(base + "/?args=" + encodeURIComponent(args.join(" ")), { waitUntil: "load" });
  return run;
}

async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await sleep(50);
  }
}

// Waits for the home page. A new player is first asked for advert consent: the form is
// accepted with Enter (its main button), pressed about once a second until home shows.
async function untilHome(run, what, seconds) {
  let lastPress = Date.now();
  return until(what, async () => {
    if (eventIs(run, "page", "Home")) return true;
    if (Date.now() - lastPress > 1000) {
      lastPress = Date.now();
      await run.page.keyboard.press("Enter");
    }
    return false;
  }, seconds);
}

const eventIs = (run, kind, text) => run.events.some((e) => e.event === kind && (text === undefined || e.text === text));

// Presses the start button until level 1 opens: the home page takes a moment to settle
// (its entrance, an advert closing) before a press reaches the button.
async function startLevel(run, press) {
  for (let attempt = 0; attempt < 4; ++attempt) {
    await sleep(attempt === 0 ? 1000 : 500);
    const start = await widget(run, "Home/Canvas/Pages/Home/Actions/HomeActions/btn_StartGame");
    await press(start);
    try {
      return await until("level 1", () => eventIs(run, "scene", "InGame"), 5);
    } catch (e) { /* pressed too early: again */ }
  }
  throw new Error("the start button never opened level 1");
}

async function widget(run, name) {
  const text = await until(name + " on screen", () => run.page.evaluate(
    (n) => window.Module && Module.ccall && Module.ccall("rq_widget_rect", "string", ["string"], [n]), name), 20);
  const [x, y, w, h] = JSON.parse(text);
  return { x: x + w / 2, y: y + h / 2 };
}

function ballTrack(run) {
  return run.events.filter((e) => e.event === "probe" && Array.isArray(e.ball)).map((e) => e.ball);
}

async function savedLevel(run) {
  const text = await run.page.evaluate(() => Module.ccall("rq_pref_text", "string", ["string"], ["PlayerData"]));
  try {
    const data = JSON.parse(text);
    const theme = (data.LstTheme || []).find((t) => t.Theme === 0);
    return theme ? theme.Level : 0;
  } catch (e) {
    console.log("      the stored record: " + JSON.stringify(text).slice(0, 300));
    return -1;
  }
}

// The last things that happened, for a check that failed.
function recent(run) {
  return run.events.filter((e) => e.event !== "probe" && e.event !== "analytics").slice(-8).map((e) => JSON.stringify(e)).join("\n      ");
}

// Every commit of the store starts a copy to IndexedDB; wait until the last one is done.
async function waitSaved(run) {
  await until("the save to reach IndexedDB", () => run.page.evaluate(() => Module.rqSaves > 0 && !Module.rqSaving), 10);
}

async function playByKeys(browser, base) {
  console.log("-- keys, 1280x720");
  const context = await browser.createBrowserContext();
  const run = await open(context, base, ["--trace"], { width: 1280, height: 720, deviceScaleFactor: 1 });
  const t0 = Date.now();
  await untilHome(run, "the home page", 60);
  check(true, `boot to the home page in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  const audio = await run.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  await startLevel(run, (at) => run.page.mouse.click(at.x, at.y));
  check(true, "the start button opens level 1");
  await sleep(1500);
  await run.page.keyboard.down("ArrowRight");
  try {
    await until("the gate", () => eventIs(run, "gate", "finish"), 60);
  } finally {
    await run.page.keyboard.up("ArrowRight");
  }
  const track = ballTrack(run);
  const moved = track.length > 1 ? track[track.length - 1][0] - track[0][0] : 0;
  check(moved > 5, `the ball rolled right with the arrow key (${moved.toFixed(1)} units)`);
  await until("the win page", () => eventIs(run, "page", "HomeWin"), 20);
  check(true, "level 1 won");
  const state = await run.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  check(state === "running", `sound on after the first click (audio ${audio} then ${state})`);
  let level = 0;
  try {
    level = await until("the record to hold level 1", async () => { const l = await savedLevel(run); return l >= 1 ? l : 0; }, 15);
  } catch (e) { /* reported just below */ }
  check(level >= 1, "the record holds level 1 as done");
  await waitSaved(run);

  console.log("-- reload");
  run.events.length = 0;
  await run.page.reload({ waitUntil: "load" });
  await untilHome(run, "the home page after the reload", 60);
  check((await savedLevel(run)) >= 1, "the record survived the reload");
  check(run.errors.length === 0, "no errors on the console" + (run.errors.length ? ": " + run.errors.slice(0, 5).join(" | ") : ""));
  await context.close();
}

async function playByTouch(browser, base) {
  console.log("-- touch, a phone in landscape (844x390 at 3x)");
  const context = await browser.createBrowserContext();
  const run = await open(context, base, ["--trace"],
    { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
  await untilHome(run, "the home page", 60);
  const size = await run.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === 844 * 3 && size[1] === 390 * 3, `the canvas fills the screen at its density (${size.join("x")})`);
  const touch = run.page.touchscreen;
  await startLevel(run, (at) => touch.tap(at.x, at.y));
  check(true, "a tap on the start button opens level 1");
  await sleep(1500);
  const right = await widget(run, "btn_Right");
  const jump = await widget(run, "btn_Jump");
  const holdRight = await touch.touchStart(right.x, right.y);
  await sleep(1500);
  const before = ballTrack(run);
  // A second finger on "jump" while the first one still holds "right".
  const tapJump = await touch.touchStart(jump.x, jump.y);
  await sleep(200);
  const held = await run.page.evaluate(() => ["btn_Right", "btn_Jump"].map(
    (n) => Module.ccall("rq_widget_pressed", "number", ["string"], [n])));
  await tapJump.end();
  try {
    await until("the gate", () => eventIs(run, "gate", "finish"), 60);
  } catch (e) {
    console.log("      " + recent(run));
    throw e;
  } finally {
    await holdRight.end();
  }
  const track = ballTrack(run);
  const moved = track.length > 1 ? track[track.length - 1][0] - track[0][0] : 0;
  check(moved > 5, `the ball rolled right under a finger (${moved.toFixed(1)} units)`);
  check(held[0] === 1 && held[1] === 1, `two fingers hold "right" and "jump" at once (held: ${held.join(", ")})`);
  // The probe samples every half second: a jump shows as a climb or an upward speed in the
  // samples of the next two seconds.
  const after = run.events.filter((e) => e.event === "probe" && Array.isArray(e.ball)).slice(before.length, before.length + 4);
  const jumped = after.some((e) => (Array.isArray(e.vel) && e.vel[1] > 1) || e.ball[1] > before[before.length - 1][1] + 0.3);
  check(jumped, "the ball jumped while rolling");
  await until("the win page", () => eventIs(run, "page", "HomeWin"), 20);
  check(true, "level 1 won by touch");
  await run.page.screenshot({ path: path.join(outDir, "phone-win.png") });
  check(run.errors.length === 0, "no errors on the console" + (run.errors.length ? ": " + run.errors.slice(0, 5).join(" | ") : ""));
  await context.close();
}

async function compareWithDesktop(browser, base) {
  console.log("-- level 1 at 4 s against the desktop");
  const context = await browser.createBrowserContext();
  const run = await open(context, base, ["--level", "0", "--seconds", "4", "--screenshot", "/tmp/level1.png"],
    { width: 1280, height: 720, deviceScaleFactor: 1 });
  // A fresh record asks for advert consent over the level first; Enter accepts it (and,
  // with no page showing, Enter presses nothing else, so the level plays on untouched).
  let lastPress = 0;
  await until("the timed run to end", async () => {
    if (run.events.some((e) => e.scene && e.sim_s !== undefined)) return true;
    if (Date.now() - lastPress > 250) {
      lastPress = Date.now();
      await run.page.keyboard.press("Enter").catch(() => {});
    }
    return false;
  }, 90);
  const png = await run.page.evaluate(() => Array.from(FS.readFile("/tmp/level1.png")));
  fs.writeFileSync(path.join(outDir, "web-level1.png"), Buffer.from(png));
  await run.page.screenshot({ path: path.join(outDir, "web-level1-page.png") });
  // Both pictures decoded and compared by the page itself.
  const result = await run.page.evaluate(async function (webBytes) {
    const load = (src) => new Promise((ok, bad) => { const i = new Image(); i.onload = () => ok(i); i.onerror = bad; i.src = src; });
    const web = await load(URL.createObjectURL(new Blob([new Uint8Array(webBytes)], { type: "image/png" })));
    const desk = await load("/__desktop.png");
    if (web.width !== desk.width || web.height !== desk.height)
      return { error: `sizes differ: ${web.width}x${web.height} against ${desk.width}x${desk.height}` };
    const pixels = (img) => {
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const a = pixels(web), b = pixels(desk);
    let sum = 0, off = 0;
    for (let i = 0; i < a.length; i += 4) {
      const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
      sum += d;
      if (d > 40) off++;
    }
    const n = a.length / 4;
    return { mean: sum / n, off: off / n };
  }, png);
  if (result.error) return check(false, "screenshot comparison: " + result.error);
  check(result.mean < 6 && result.off < 0.03,
    `level 1 looks like the desktop build (mean difference ${result.mean.toFixed(2)} of 255, ` +
    `${(result.off * 100).toFixed(2)}% of pixels clearly different)`);
  await context.close();
}

async function profileLevel5(browser, base) {
  console.log("-- level 5 for 10 s, profiled");
  const context = await browser.createBrowserContext();
  const run = await open(context, base, ["--level", "4", "--seconds", "10", "--profile"],
    { width: 1280, height: 720, deviceScaleFactor: 1 });
  const summary = await until("the profiled run to end", () => run.events.find((e) => e.scene && e.sim_s !== undefined), 120);
  fs.writeFileSync(path.join(outDir, "level5-profile.json"), JSON.stringify(summary, null, 1));
  console.log("      " + JSON.stringify(summary));
  check(summary.scene === "InGame", "level 5 plays in the browser");
  await context.close();
}

(async function main() {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rq-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.RQ_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio"],
  });
  try {
    await playByKeys(browser, base);
    await playByTouch(browser, base);
    await compareWithDesktop(browser, base);
    await profileLevel5(browser, base);
  } catch (e) {
    check(false, e.message);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures.length ? `web-test: ${failures.length} check(s) failed` : "web-test: every check passed");
  process.exit(failures.length ? 1 : 0);
})();
