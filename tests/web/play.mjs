// Plays the browser build in Debian's Chromium, headless, at a phone's size with touch: the
// installable page (manifest, icons, compressed files, the offline copy), the title screen, a
// purchase, a level shot by touch drags, saves that cannot reach storage, a reload right after
// a save, two tabs of the game, the page's texts in the game's language, Quit, the frame figures at a phone's and a tablet's size, and
// at last a level played offline with the server stopped.
// Usage: node tests/web/play.mjs URL OUTDIR     (scripts/test-web.sh serves the page and runs it;
//        BLOOMSHOT_SERVER_PID is the server the test stops to go offline)
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';

const url = process.argv[2];
const out = process.argv[3] || 'build-web/test';
const serverPid = parseInt(process.env.BLOOMSHOT_SERVER_PID || '0', 10);
const site = process.env.BLOOMSHOT_SITE || '';  // the served folder, changed to serve a new build
mkdirSync(out, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const args = ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
const browser = await chromium.launch({ executablePath: findChromium(), args });
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const tablet = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const errors = [];
const missing = [];
const logs = [];
function watch(page, name) {
  page.on('pageerror', (e) => errors.push(`${name}: ${e.message}`));
  page.on('console', (m) => {
    logs.push(`${name}: ${m.text()}`);
    if (/error|abort|not saved|not written/i.test(m.text())) console.log(`page ${name}:`, m.text());
  });
  page.on('response', (r) => { if (r.status() >= 400) missing.push(`${r.status()} ${r.url()}`); });
  return page;
}
let current = null;
const fail = async (what) => {
  if (current) await current.screenshot({ path: `${out}/failure.png` }).catch(() => {});
  console.error(`web test: ${what}`);
  if (errors.length) console.error('page errors:\n' + errors.join('\n'));
  await browser.close();
  process.exit(1);
};
const check = async (ok, what) => { if (!ok) await fail(what); };
const dump = (page) => page.evaluate(() => window.bloomshotDump());
async function waitFor(page, what, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const d = await dump(page).catch(() => null);
    if (d && test(d)) return d;
    if (Date.now() > until) await fail(`timed out waiting for ${what}; last state: ${JSON.stringify(d && { scene: d.scene, state: d.state, panels: d.panels, buttons: d.buttons })}`);
    await page.waitForTimeout(100);
  }
}
// Taps the first shown button whose path passes `match`, where a finger would.
async function tap(page, what, match, seconds = 20) {
  const d = await waitFor(page, `a button ${what}`, (d) => (d.buttons || []).some(match), seconds);
  const path = d.buttons.find(match);
  const p = await page.evaluate((path) => window.bloomshotButtonPoint(path), path);
  if (!p) await fail(`button ${path} has no place on the page`);
  await page.touchscreen.tap(p.x, p.y);
  return path;
}
// Taps the scene object called `name` (a level node on the map) where a finger would.
async function tapObject(page, name, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const p = await page.evaluate((n) => window.bloomshotButtonPoint(n), name);
    if (p) { await page.touchscreen.tap(p.x, p.y); return; }
    if (Date.now() > until) await fail(`no ${name} on the page`);
    await page.waitForTimeout(100);
  }
}
const named = (...names) => (path) => names.some((n) => path === n || path.endsWith('/' + n));
const shown = (d, name) => (d.buttons || []).some((b) => b === name || b.includes('/' + name + '/') || b.startsWith(name + '/'));

// A finger put down, moved in steps and lifted: the way a player aims and shoots.
const sessions = new WeakMap();
async function drag(page, from, to, steps = 10) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  const cdp = sessions.get(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y }] });
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }] });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
// The game starts on the title screen, or on the map when a level was left in the middle (it
// offers to resume it).
const resumeOffered = (d) => d.scene === 'map' && (d.buttons || []).some(named('Resume'));
async function start(page, what = 'the title screen') {
  current = page;
  await page.waitForFunction(() => window.bloomshotStart, null, { timeout: 60000 }).catch(() => fail(`the game did not start for ${what}`));
  return waitFor(page, what, (d) => (d.scene === 'menu' && (d.buttons || []).length > 0) || resumeOffered(d), 30);
}
// Into level 1 from the title screen, or back into the level the map offers to resume.
async function toLevel1(page) {
  if ((await dump(page)).scene === 'menu') await tap(page, 'to play', named('PlayMain', 'Play'));
  await waitFor(page, 'the map', (d) => d.scene === 'map' && (d.map || []).length > 0, 20);
  await page.waitForTimeout(600);
  if (resumeOffered(await dump(page))) {
    await tap(page, 'to resume the level', named('Resume'));
    return waitFor(page, 'the level resumed', (d) => d.scene === 'game' && d.state === 'Playing' && d.can_shoot, 30);
  }
  await tapObject(page, 'Level1');
  await tap(page, 'to play level 1', (p) => /MenuPlay\/.*Play/.test(p) || p === 'MenuPlay/Play');
  await waitFor(page, 'the level', (d) => d.scene === 'game', 20);
  await tap(page, 'to close the goal panel', named('PreTutorial/Play'), 30);
  return waitFor(page, 'play', (d) => d.state === 'Playing' && d.can_shoot, 30);
}
// Shoots `fractions.length` balls by drags from low in the middle to a point across the
// field; returns the state after the last shot has been counted.
async function shoot(page, fractions) {
  const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { w: r.width, h: r.height }; });
  const first = await dump(page);
  for (const fx of fractions) {
    await waitFor(page, 'a ball to shoot', (d) => d.can_shoot && d.state === 'Playing', 30);
    await drag(page, { x: box.w * 0.5, y: box.h * 0.6 }, { x: box.w * fx, y: box.h * 0.4 });
    await page.waitForTimeout(900);
  }
  return waitFor(page, `${fractions.length} moves spent`, (d) => d.moves <= first.moves - fractions.length, 20);
}
// Frame intervals over `ms` of whatever runs meanwhile (`during`, or the page left alone).
async function frames(page, ms, during) {
  const before = await page.evaluate(() => window.bloomshotFrameCount());
  const started = Date.now();
  if (during) await during();
  const rest = ms - (Date.now() - started);
  if (rest > 0) await page.waitForTimeout(rest);
  const n = (await page.evaluate(() => window.bloomshotFrameCount())) - before;
  return page.evaluate((n) => window.bloomshotFrameStats(n), n);
}
const figures = [];
async function record(what, f) {
  await check(f && f.count > 20, `too few frames for ${what}: ${JSON.stringify(f)}`);
  figures.push(`${what}: median ${f.median.toFixed(1)} ms, 95th percentile ${f.p95.toFixed(1)} ms over ${f.count} frames`);
  console.log(`web test: frames, ${figures[figures.length - 1]}`);
  // The aim is 17 ms and 20 ms; a busy machine must not fail the test, twice those does.
  await check(f.median <= 34 && f.p95 <= 40, `${what}: frames too slow (median ${f.median}, 95th percentile ${f.p95}; at most 34 and 40)`);
}
const synced = (page) => page.waitForFunction(() => window.bloomshotSynced && window.bloomshotSynced(), null, { timeout: 10000 });
const tabsNotice = (page) => page.evaluate(() => !document.getElementById('tabs').classList.contains('gone'));
async function buyGems(page) {
  const before = (await dump(page)).prefs.Gems;
  await tap(page, 'to open the gem shop', named('BuyGems'));
  await tap(page, 'for 10 gems', named('Pack1'));
  await tap(page, 'to confirm the test purchase', (p) => /Test purchase\/Buy$/.test(p));
  return waitFor(page, 'the gems bought', (d) => d.prefs.Gems === before + 10, 10);
}

// ---- Frames at a tablet's size, first: one game at a time in the browser, as on a tablet ----
const tabletCtx = await browser.newContext(tablet);
const t = watch(await tabletCtx.newPage(), 'tablet');
current = t;
await t.goto(url);
await start(t);
// The offline copy is made in the background at the first visit; measured after it.
await t.evaluate(() => navigator.serviceWorker.ready);
await t.waitForTimeout(500);
await record('title 768x1024', await frames(t, 3000));
await toLevel1(t);
await record('play 768x1024', await frames(t, 3000, async () => { await shoot(t, [0.3, 0.5, 0.7]); }));
await t.screenshot({ path: `${out}/tablet.png` });
const backing = await t.evaluate(() => { const c = document.getElementById('canvas'); return `${c.width}x${c.height}`; });
console.log(`web test: tablet canvas ${backing} pixels`);
await tabletCtx.close();

// ---- The page: manifest, icons, compressed files, no missing file ----
const phoneCtx = await browser.newContext(phone);
const a = watch(await phoneCtx.newPage(), 'A');
current = a;
const encodings = {};
a.on('response', (r) => { const n = new URL(r.url()).pathname.split('/').pop(); encodings[n] = r.headers()['content-encoding'] || ''; });
const started = Date.now();
await a.goto(url);
const title = await start(a);
const startMs = Date.now() - started;
console.log(`web test: title screen after ${startMs} ms (buttons: ${title.buttons.join(', ')})`);
for (const f of ['bloomshot.wasm', 'bloomshot.data', 'bloomshot.js'])
  await check(['br', 'gzip'].includes(encodings[f]), `${f} was not sent compressed (Content-Encoding "${encodings[f]}")`);
const manifest = await a.evaluate(async () => {
  const link = document.querySelector('link[rel=manifest]');
  const m = await (await fetch(link.href)).json();
  const sizes = [];
  for (const icon of m.icons) {
    const img = new Image();
    img.src = new URL(icon.src, link.href).href;
    await img.decode();
    sizes.push(`${img.naturalWidth}x${img.naturalHeight} ${icon.purpose}`);
  }
  return { m, sizes };
});
const m = manifest.m;
await check(m.name === 'Bloomshot' && m.short_name && m.display === 'standalone' && m.orientation === 'portrait' &&
            m.theme_color && m.background_color && m.start_url, `the manifest lacks a field: ${JSON.stringify(m)}`);
for (const want of ['192x192 maskable', '512x512 maskable', '192x192 any', '512x512 any'])
  await check(manifest.sizes.includes(want), `no ${want} icon (icons: ${manifest.sizes.join(', ')})`);
const favicon = await a.evaluate(async () => { const r = await fetch('/favicon.ico'); return `${r.status} ${r.headers.get('content-type')}`; });
await check(favicon === '200 image/x-icon', `favicon.ico: ${favicon}`);
console.log(`web test: manifest ${m.name}, ${m.display}, ${m.orientation}; icons ${manifest.sizes.join(', ')}`);

// The offline copy: the worker controls the page and keeps every file of this build.
const worker = await a.evaluate(async () => {
  const reg = await navigator.serviceWorker.ready;
  for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
  const names = (await caches.keys()).filter((n) => n.startsWith('bloomshot-'));
  const kept = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.split('/').pop()) : [];
  return { active: !!reg.active, controlled: !!navigator.serviceWorker.controller, names, kept };
});
await check(worker.active && worker.controlled, `the service worker does not control the page: ${JSON.stringify(worker)}`);
await check(worker.names.length === 1, `expected one cache of this build, found ${JSON.stringify(worker.names)}`);
for (const f of ['', 'index.html', 'page.js', 'bloomshot.js', 'bloomshot.wasm', 'bloomshot.data'])
  await check(worker.kept.includes(f), `the offline copy lacks "${f}" (it keeps ${worker.kept.join(', ')})`);
console.log(`web test: service worker in control, cache ${worker.names[0]} with ${worker.kept.length} files`);

await a.waitForTimeout(500);
await a.screenshot({ path: `${out}/title.png` });
await record('title 390x844', await frames(a, 3000));

// ---- A purchase, then a level shot by touch drags ----
await tap(a, 'to play', named('PlayMain', 'Play'));
await waitFor(a, 'the map', (d) => d.scene === 'map' && (d.map || []).length > 0, 20);
await a.waitForTimeout(600);
const bought = await buyGems(a);
await synced(a);
console.log(`web test: bought 10 gems, Gems ${bought.prefs.Gems}`);

// ---- Saves that cannot reach storage: the game says so, plays on, and loses nothing ----
await a.evaluate(() => {
  window.__put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () { throw new DOMException('the disk is full', 'QuotaExceededError'); };
});
const failedAt = logs.length;
const unsaved = await buyGems(a);
await a.waitForFunction(() => !window.bloomshotSynced(), null, { timeout: 5000 });
await check(logs.slice(failedAt).some((l) => /prefs: not saved, the browser's storage cannot be written.*QuotaExceededError/.test(l)),
            'a save that could not reach storage was not reported as failed');
// The desktop's "Notice" says so, over a game that plays on.
await waitFor(a, 'the Notice of the failed save', (d) => d.scene === 'map' && shown(d, 'Notice'), 5);
await a.waitForTimeout(300);
await a.screenshot({ path: `${out}/save-failed.png` });
console.log('web test: a save that could not reach storage failed and the Notice says so');
await a.evaluate(() => { IDBObjectStore.prototype.put = window.__put; });
await tap(a, 'to close the notice', named('Notice/OK'));
await waitFor(a, 'the map without the Notice', (d) => d.scene === 'map' && !shown(d, 'Notice'), 5);
// The site's data cleared while the game runs: the next save opens the storage anew.
const cdp = await phoneCtx.newCDPSession(a);
await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
await cdp.detach();
const afterClear = await buyGems(a);
await synced(a);
await check(afterClear.prefs.Gems === unsaved.prefs.Gems + 10, 'gems lost around the failed save');

// A reload right after a saving tap keeps it.
const saving = await buyGems(a);
await a.reload();
const reloaded = await start(a, 'the title screen after a reload right after a save');
await check(reloaded.prefs.Gems === saving.prefs.Gems, `a reload right after a save lost it: Gems ${saving.prefs.Gems} before, ${reloaded.prefs.Gems} after`);
console.log(`web test: a failed save, the site's data cleared, a reload right after a save: Gems ${reloaded.prefs.Gems} kept`);

const playing = await toLevel1(a);
let shot;
await record('play 390x844', await frames(a, 3000, async () => { shot = await shoot(a, [0.3, 0.5, 0.7]); }));
await a.screenshot({ path: `${out}/level.png` });
console.log(`web test: three shots by touch drags, moves ${playing.moves} -> ${shot.moves}, score ${shot.score}`);
await synced(a);
const gems = shot.prefs.Gems;

// ---- Two tabs: one plays, the other offers to take over; the purchase survives ----
const b = watch(await phoneCtx.newPage(), 'B');
current = b;
await b.goto(url);
await b.waitForFunction(() => !document.getElementById('tabs').classList.contains('gone'), null, { timeout: 10000 });
await check(!(await b.evaluate(() => !!window.bloomshotStart)), 'the second tab started a game');
await b.screenshot({ path: `${out}/another-tab.png` });
await b.locator('#play-here').tap();
const inB = await start(b, 'the title screen in the tab that took over');
await a.waitForFunction(() => !document.getElementById('tabs').classList.contains('gone'), null, { timeout: 10000 });
await check(inB.prefs.Gems === gems, `the tab that took over has Gems ${inB.prefs.Gems}, the other left ${gems}`);
await a.screenshot({ path: `${out}/handed-over.png` });
await check(await a.evaluate(() => window.bloomshotHeld === true), 'the game still runs in the tab that handed over');
await toLevel1(b);
await shoot(b, [0.4, 0.6]);
await b.waitForTimeout(2500);  // the last shot's turn ends and is saved
await synced(b);
const leftB = await dump(b);
await b.reload();
const bAgain = await start(b, 'the map offering to resume after the reload in the second tab');
await check(bAgain.prefs.Gems === gems, `two tabs lost the purchase: Gems ${gems} bought, ${bAgain.prefs.Gems} after shots in the other tab and a reload`);
await check(await tabsNotice(a), 'the first tab plays again after the second reloaded');
console.log(`web test: two tabs: one plays, the other shows the notice; Gems ${bAgain.prefs.Gems} kept`);
// The level left in the middle is offered again and goes on with the moves it had.
await check(resumeOffered(bAgain), 'the map does not offer to resume the level left in the middle');
const resumed = await toLevel1(b);
await check(resumed.moves === leftB.moves, `the level was left with ${leftB.moves} moves and resumed with ${resumed.moves}`);
console.log(`web test: the level left before the reload resumed with its ${resumed.moves} moves`);

// ---- Quit goes back to the title screen ----
// Out of the level (the pause panel's "To the map") and from the map to the title screen.
for (let i = 0; i < 8 && !((d) => d.scene === 'menu' && !shown(d, 'MenuPause'))(await dump(b)); i++) {
  const d = await dump(b);
  const map = (d.buttons || []).find((p) => /MenuPause\/.*Map$/.test(p));
  if (map) await tap(b, 'to the map', (p) => p === map);
  else await b.keyboard.press('Escape');
  await b.waitForTimeout(1200);
}
await waitFor(b, 'the title screen', (d) => d.scene === 'menu', 10);
await b.keyboard.press('Escape');
await waitFor(b, 'the exit panel', (d) => shown(d, 'exit_panel'), 10);
await b.waitForTimeout(500);
await b.screenshot({ path: `${out}/exit-panel.png` });
await tap(b, 'to quit', (p) => /exit_panel\/.*Quit$/.test(p));
await tap(b, 'to quit again', (p) => /newgame_panel\/.*Quit$/.test(p));
await waitFor(b, 'the title screen after Quit', (d) => d.scene === 'menu' && !shown(d, 'newgame_panel') && !shown(d, 'exit_panel'), 10);
await b.waitForTimeout(300);
await check(await b.evaluate(() => window.bloomshotFrameCount() > 0), 'the page stopped');
console.log('web test: Quit went back to the title screen');

// ---- Two tabs where there are no Web Locks (plain http from another machine) ----
const plainCtx = await browser.newContext(phone);
await plainCtx.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true }));
const p1 = watch(await plainCtx.newPage(), 'no-locks 1');
await p1.goto(url);
await start(p1);
const p2 = watch(await plainCtx.newPage(), 'no-locks 2');
current = p2;
await p2.goto(url);
const tabsWait = { polling: 100, timeout: 10000 };
await p2.waitForFunction(() => !document.getElementById('tabs').classList.contains('gone'), null, tabsWait);
await p2.locator('#play-here').tap();
await start(p2, 'the title screen in the tab that took over without Web Locks');
await p1.waitForFunction(() => !document.getElementById('tabs').classList.contains('gone') && window.bloomshotHeld, null, tabsWait);
console.log('web test: without Web Locks the tabs hand over the same way');
await plainCtx.close();

// ---- The page speaks the game's language: the browser's, then the stored "Language" ----
const deCtx = await browser.newContext({ ...phone, locale: 'de-DE' });
const de1 = watch(await deCtx.newPage(), 'German 1');
await de1.goto(url);
await start(de1);
const de2 = watch(await deCtx.newPage(), 'German 2');
current = de2;
await de2.goto(url);
await de2.waitForFunction(() => !document.getElementById('tabs').classList.contains('gone'), null, tabsWait);
const notice = (page) => page.evaluate(() => [document.getElementById('tabs-text').textContent, document.getElementById('play-here').textContent]);
const inGerman = await notice(de2);
await check(inGerman[0] === 'Bloomshot ist schon in einem anderen Tab offen' && inGerman[1] === 'Hier spielen',
            `with a German browser the other tab's notice reads "${inGerman.join('" / "')}"`);
await de2.screenshot({ path: `${out}/another-tab-de.png` });
// A stored "Language" wins over the browser's: the playing tab follows it at its next save,
// the other tab reads it from the browser's storage when it loads.
await de1.evaluate(() => {
  const path = '/data/prefs.json';
  const doc = FS.analyzePath(path).exists ? JSON.parse(new TextDecoder().decode(FS.readFile(path))) : { version: 1, values: {} };
  doc.values.Language = { s: 'ru' };
  FS.writeFile(path, JSON.stringify(doc));
  return window.bloomshotStore.write();
});
await check(await de1.evaluate(() => document.documentElement.lang) === 'ru', 'the playing tab did not follow the stored Language');
await de2.reload();
await de2.waitForFunction(() => document.getElementById('tabs-text').textContent === 'Bloomshot уже открыт в другой вкладке', null, tabsWait)
  .catch(async () => fail(`with "ru" stored the other tab's notice reads "${(await notice(de2)).join('" / "')}"`));
console.log('web test: the page speaks German with a German browser, Russian once Russian is stored');
await deCtx.close();

// ---- A new build served: the worker fetches it beside the old and the page offers it ----
await check(site !== '', 'no served folder to change (BLOOMSHOT_SITE)');
const swText = readFileSync(`${site}/sw.js`, 'utf8');
const oldVersion = swText.match(/var VERSION = '([^']*)'/)[1];
writeFileSync(`${site}/sw.js`, swText.replace(`var VERSION = '${oldVersion}'`, `var VERSION = '${oldVersion}-next'`));
for (const packed of ['sw.js.gz', 'sw.js.br']) rmSync(`${site}/${packed}`, { force: true });
await b.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
await b.waitForSelector('#update:not(.gone)', { timeout: 20000 });
await b.screenshot({ path: `${out}/new-version.png` });
// Taking it reloads the page into the new build.
await Promise.all([b.waitForEvent('load', { timeout: 30000 }), b.locator('#update').tap()]);
const updated = await start(b, 'the title screen of the new build');
const caches2 = await b.evaluate(() => caches.keys());
await check(caches2.length === 1 && caches2[0] === `bloomshot-${oldVersion}-next` && updated.prefs.Gems === gems,
            `after the reload into the new build: caches ${caches2.join(', ')}, Gems ${updated.prefs.Gems}`);
console.log(`web test: a new build was offered ("New version: reload"), taken, and the old copy removed`);

// ---- Offline: the server stopped, the browser offline, the page reloaded and a level played ----
current = b;
await check(serverPid > 0, 'no server PID to stop (BLOOMSHOT_SERVER_PID)');
process.kill(serverPid, 'SIGTERM');
await phoneCtx.setOffline(true);
await b.reload();
const offline = await start(b, 'the game offline');
await check(offline.prefs.Gems === gems, `offline the store shows Gems ${offline.prefs.Gems}, not ${gems}`);
await toLevel1(b);
const offShot = await shoot(b, [0.5]);
await b.screenshot({ path: `${out}/offline.png` });
console.log(`web test: offline: reloaded and played level 1 (moves ${offShot.moves}), Gems ${offline.prefs.Gems}`);

await check(missing.length === 0, `files missing: ${missing.join(', ')}`);
await check(errors.length === 0, 'the page reported errors');
console.log('web test: ' + figures.join('; '));
console.log(`web test: screenshots in ${out}`);
console.log('1 passed, 0 failed');
await browser.close();
