// The web build in a real browser (Chromium, headless, a phone's touch screen): the title
// appears, a tap starts the game, a train is composed and played on a stage, the play scene
// shows the train on its track, two fingers are two touches, a hidden page saves the time
// played, the saved train is still there after a reload, a second visit starts with the
// network off, and a new version takes over only once the old one's pages are closed.
// Prints the numbers it measured as one JSON line.
//
//   node tests/web/browser_test.mjs SITE_DIR OUT_DIR     (scripts/web_test.sh runs it)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { coloursAround, decodePng } from './png.mjs';

const [siteArg, outDir] = process.argv.slice(2);
assert.ok(siteArg && outDir, 'usage: browser_test.mjs SITE_DIR OUT_DIR');
const site = path.resolve(siteArg);
fs.mkdirSync(outDir, { recursive: true });

// --- a server for the site, that can be switched off or given another version ----------
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
let serving = site;  // null: the network is down, connections are dropped
const server = http.createServer((req, res) => {
  if (!serving) { req.socket.destroy(); return; }
  const root = serving;
  let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
// localhost is a secure origin: the service worker may run.
const url = `http://localhost:${server.address().port}/?lang=en`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kivuto-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.KIVUTO_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // A phone held sideways (at one drawing pixel per CSS pixel, which the software renderer can keep up with).
  hasTouch: true,
  isMobile: true,
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 1,
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'],
});
let page = context.pages()[0] || await context.newPage();
const errors = [];
const watch = (p) => {
  p.on('pageerror', (e) => errors.push(e.message));
  // WebGL's complaints are warnings to the console, but a call it refuses is a fault of ours.
  p.on('console', (m) => { if (m.type() === 'error' || /GL_INVALID|WebGL: /.test(m.text())) errors.push(m.text()); });
};
watch(page);

const results = {};
const step = (name) => console.log(`web test: ${name}`);

// --- what the game says -----------------------------------------------------------------
const status = () => page.evaluate(() => (window.Module && Module.kivutoProbe ? Module.kivutoProbe.status() : null));
const locate = (nodePath) => page.evaluate((p) => Module.kivutoProbe.locate(p), nodePath);
async function waitFor(what, test, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; game: ${JSON.stringify(await status())}`);
    await page.waitForTimeout(200);
  }
}
const waitScene = (name, seconds) => waitFor(`scene ${name}`, async () => (await status())?.scene === name, seconds);
// Taps a node as a finger would, again while the scene ignores touches (a change under
// way), until the scene shows the tap's effect.
async function tapUntil(nodePath, done, what, tries = 20) {
  for (let i = 0; i < tries; ++i) {
    const at = await locate(nodePath);
    if (at) await page.touchscreen.tap(at[0], at[1]);
    const until = Date.now() + 1500;
    while (Date.now() < until) {
      if (await done()) return;
      await page.waitForTimeout(150);
    }
  }
  throw new Error(`tapping ${nodePath} did not ${what}; game: ${JSON.stringify(await status())}`);
}
// The path of the first node of that name, looking breadth-first from the scene's top.
async function findNode(name, depth = 4) {
  let level = [''];
  for (let d = 0; d < depth; ++d) {
    const next = [];
    for (const parent of level)
      for (const child of await page.evaluate((p) => Module.kivutoProbe.children(p), parent)) {
        const childPath = parent ? `${parent}/${child}` : child;
        if (child === name) return childPath;
        next.push(childPath);
      }
    level = next;
  }
  throw new Error(`no node named ${name}`);
}
const shown = async (nodePath) => (await locate(nodePath)) !== null;
async function screenshot(name) {
  const file = path.join(outDir, name);
  const png = await page.screenshot({ path: file });
  return decodePng(png);
}
const saves = () => page.evaluate(() => (Module.kivutoSaves ? { ...Module.kivutoSaves } : { done: 0, busy: false }));
const savedFiles = () => page.evaluate(() => new Promise((resolve) => {
  const open = indexedDB.open('/kivuto');
  open.onerror = () => resolve([]);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { resolve([]); return; }
    const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => resolve(keys.result.map(String));
    keys.onerror = () => resolve([]);
  };
}));

// The text of the first file in IndexedDB that holds `needle`, or null.
const savedTextWith = (needle) => page.evaluate((n) => new Promise((resolve) => {
  const open = indexedDB.open('/kivuto');
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(null); return; }
    const all = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAll();
    all.onsuccess = () => {
      for (const entry of all.result)
        if (entry && entry.contents) {
          const text = new TextDecoder().decode(entry.contents);
          if (text.includes(n)) { resolve(text); return; }
        }
      resolve(null);
    };
    all.onerror = () => resolve(null);
  };
}), needle);
// The page as the browser shows it when the tab goes to the background, and back.
const setHidden = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

const start = 'Canvas/StartButton';
const chooser = 'Canvas/SubPanelSelectTrain/Dialog/ScrollView/Content';
const complete = 'Canvas/PanelCreateTrain/Header/ButtonComplete';
const listedTrain = 'StageForUserTrains/TrainsAndRails/Train2Ds/Train2D';
const go = 'Canvas/UI_RelatedSpriteForSelect/TrainSelectButton/SelectButton';
const stage = 'Canvas/SubPanelSelectStage/Dialog/Pages/Content/Page1/stage1';

try {
  // --- the title -------------------------------------------------------------------------
  step('the title appears');
  await page.goto(url);
  await waitFor('the game', status, 90);
  await waitScene('Title', 60);
  await waitFor('the start button', () => shown(start));
  const title = await status();
  results.first_frame_s = title.startup_s.first_frame;
  results.device = await page.evaluate(() => (matchMedia('(pointer: coarse)').matches ? 'touch' : 'computer'));
  await page.waitForTimeout(6000);  // the title's trains pass, its name comes in
  const titleShot = await screenshot('web_title.png');
  assert.ok(coloursAround(titleShot, titleShot.width / 2, titleShot.height / 2, 400) > 20, 'the title shows a picture');

  // --- a tap starts the game (and its sound); a train is composed -------------------------
  step('a tap starts the game');
  // Emscripten's OpenAL keeps its contexts in AL. Headless Chromium lets them run before any
  // gesture whatever its autoplay switch, so this sees the sound running, not its unlocking.
  const audio = () => page.evaluate(() => (typeof AL === 'undefined' ? [] : Object.values(AL.contexts).map((c) => c.audioCtx.state)));
  await tapUntil(start, async () => (await status()).scene !== 'Title', 'leave the title');
  await waitFor('the sound to run after the first touch', async () => (await audio()).includes('running'), 10);
  await waitScene('Creation', 60);
  step('a train is composed');
  const savesBefore = (await saves()).done;
  // The middle car of the first train offered: rear, middle and lead fill each row.
  const cars = await waitFor('the car chooser', () => page.evaluate((p) => Module.kivutoProbe.children(p), chooser)
    .then((names) => (names.length >= 3 ? names : null)));
  const car = `${chooser}/${cars[1]}`;
  await waitFor('the car chooser', () => shown(car));
  await tapUntil(car, async () => !(await shown(car)), 'add a car');
  await page.waitForTimeout(1200);
  await tapUntil(complete, () => shown(listedTrain), 'store the train');
  await waitFor('the train saved to IndexedDB', async () => {
    const s = await saves();
    return s.done > savesBefore && !s.busy;
  });
  const files = await savedFiles();
  assert.ok(files.some((f) => /UserTrains/.test(f)), `the stored trains are in IndexedDB: ${files.join(', ')}`);

  // --- played on a stage -----------------------------------------------------------------
  step('played on a stage');
  await page.waitForTimeout(2500);  // the list slides in
  await screenshot('web_creation.png');
  await tapUntil(go, () => shown(stage), 'open the stage choice');
  await tapUntil(stage, async () => (await status()).scene !== 'Creation', 'choose a stage');
  await waitScene('Game', 120);
  await page.waitForTimeout(6000);  // the cover lifts, the train sets off
  const f0 = (await status()).frames;
  const t0 = Date.now();
  await page.waitForTimeout(5000);
  results.play_fps = Math.round(((await status()).frames - f0) / ((Date.now() - t0) / 1000) * 10) / 10;
  const play = await screenshot('web_play.png');
  // The first body of the train (the coupler at its end, on the track beside the car).
  const train = await locate(`${await findNode('Train')}/Wagon`);
  assert.ok(train, 'the play scene has a train on screen');
  results.train_at = train.map(Math.round);
  assert.ok(coloursAround(play, play.width / 2, play.height / 2, 250) > 30, 'the play scene shows a picture');
  // The train and its track around it: far more colours than the grass alone.
  results.colours_at_train = coloursAround(play, train[0], train[1], 30);
  assert.ok(results.colours_at_train > 12, `the train is drawn where it is (${results.colours_at_train} colours)`);

  // --- fingers: two at once are two touches ----------------------------------------------
  step('two fingers are two touches');
  const cdp = await context.newCDPSession(page);
  const fingers = [{ x: 300, y: 200, id: 1 }, { x: 600, y: 300, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
  await waitFor('two touches', async () => (await status()).touches === 2, 5);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers.map((f) => ({ ...f, x: f.x + 40 })) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFor('no touches', async () => (await status()).touches === 0, 5);
  await cdp.detach();

  // --- hiding the page pauses the game, which saves the time played ------------------------
  step('a hidden page saves the time played');
  assert.equal(await savedTextWith('prefKeyPlayTimeSeconds'), null, 'no time is saved while playing');
  await waitFor('saving to finish', async () => !(await saves()).busy);
  const beforeHide = (await saves()).done;
  await setHidden(true);
  await waitFor('the pause saved to IndexedDB', async () => {
    const s = await saves();
    return s.done > beforeHide && !s.busy;
  }, 10);
  const prefs = await savedTextWith('prefKeyPlayTimeSeconds');
  assert.ok(prefs, 'the time played is in IndexedDB once the page is hidden');
  await setHidden(false);
  const resumed = (await status()).frames;
  await waitFor('frames after the page is shown', async () => (await status()).frames > resumed + 10, 10);

  // --- a reload keeps the saved train ----------------------------------------------------
  step('the saved train survives a reload');
  await waitFor('saving to finish', async () => !(await saves()).busy);
  await page.reload();
  await waitFor('the game', status, 90);
  await waitScene('Title', 60);
  await waitFor('the start button', () => shown(start));
  await tapUntil(start, async () => (await status()).scene !== 'Title', 'leave the title');
  await waitScene('Creation', 60);
  await waitFor('the stored train in the list', () => shown(listedTrain), 20);
  await page.waitForTimeout(2500);
  await screenshot('web_reloaded.png');

  // --- a second visit without the network ------------------------------------------------
  step('a visit with the network off');
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  serving = null;
  await context.setOffline(true);
  await page.reload();
  await waitFor('the game', status, 90);
  await waitScene('Title', 60);
  await page.waitForTimeout(1500);
  const offline = await screenshot('web_offline.png');
  assert.ok(coloursAround(offline, offline.width / 2, offline.height / 2, 400) > 20, 'the title shows offline');

  // --- a new version: the open page keeps the old one whole, the next visit gets the new ----
  step('a new version takes over when the old pages are closed');
  const next = fs.mkdtempSync(path.join(os.tmpdir(), 'kivuto-site-'));
  fs.cpSync(site, next, { recursive: true });
  const marker = '<meta name="kivuto-test" content="next">';
  fs.writeFileSync(path.join(next, 'index.html'),
    fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace('<title>Kivuto</title>', `<title>Kivuto</title>${marker}`));
  fs.writeFileSync(path.join(next, 'sw.js'),
    fs.readFileSync(path.join(site, 'sw.js'), 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
  serving = next;
  await context.setOffline(false);
  await page.reload();
  await waitScene('Title', 60);
  const isNext = (p) => p.evaluate(() => document.querySelector('meta[name=kivuto-test]') !== null);
  assert.equal(await isNext(page), false, 'the open page stays on its version');
  await waitFor('the new version to wait', () => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    if (!r) return false;
    if (!r.waiting && !r.installing) await r.update();
    return r.waiting !== null;
  }), 90);
  const reopen = async () => {
    await page.close();
    // A moment with no page of ours open is what lets the waiting version take over; a
    // reload overlaps the old page with the new one and keeps the old version in charge.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    page = await context.newPage();
    watch(page);
    await page.goto(url);
  };
  await reopen();
  await waitFor('the new version', async () => {
    if (await isNext(page)) return true;
    await reopen();
    return false;
  }, 90);
  await waitFor('the game', status, 90);
  await waitScene('Title', 60);
  assert.deepEqual(await page.evaluate(() => caches.keys()), ['kivuto-next'], 'only the new version is kept');
  fs.rmSync(next, { recursive: true, force: true });

  assert.deepEqual(errors.filter((e) => !/favicon/.test(e)), [], 'no errors on the page');
  console.log(JSON.stringify({ result: 'pass', ...results }));
} catch (e) {
  console.error(`web test failed: ${e.message}; measured so far: ${JSON.stringify(results)}`);
  if (errors.length) console.error(`page errors:\n  ${errors.join('\n  ')}`);
  await page.screenshot({ path: path.join(outDir, 'web_failure.png') }).catch(() => {});
  process.exitCode = 1;
} finally {
  await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
