// Plays the browser build in Debian's Chromium, headless, at a phone's size with touch: title
// screen, map, a level, three shots, a reload, the stored progress checked after it and the
// level resumed from the map's offer.
// Usage: node tests/web/play.mjs URL OUTDIR     (scripts/test-web.sh serves the page and runs it)
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';

const url = process.argv[2];
const out = process.argv[3] || 'build-web/test';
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
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const page = await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
page.on('console', (m) => { if (/error|abort/i.test(m.text()) && !/favicon|404/.test(m.text())) console.log('page:', m.text()); });

const fail = async (what) => {
  await page.screenshot({ path: `${out}/failure.png` }).catch(() => {});
  console.error(`web test: ${what}`);
  if (errors.length) console.error('page errors:\n' + errors.join('\n'));
  await browser.close();
  process.exit(1);
};
const dump = () => page.evaluate(() => window.bloomshotDump());
async function waitFor(what, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const d = await dump().catch(() => null);
    if (d && test(d)) return d;
    if (Date.now() > until) await fail(`timed out waiting for ${what}; last state: ${JSON.stringify(d && { scene: d.scene, state: d.state, panels: d.panels, buttons: d.buttons })}`);
    await page.waitForTimeout(100);
  }
}
// Taps the first shown button whose path passes `match`, where a finger would.
async function tap(what, match, seconds = 20) {
  const d = await waitFor(`a button ${what}`, (d) => (d.buttons || []).some(match), seconds);
  const path = d.buttons.find(match);
  const p = await page.evaluate((path) => window.bloomshotButtonPoint(path), path);
  if (!p) await fail(`button ${path} has no place on the page`);
  await page.touchscreen.tap(p.x, p.y);
  return path;
}
// Taps the scene object called `name` (a level node on the map) where a finger would.
async function tapObject(name, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const p = await page.evaluate((n) => window.bloomshotButtonPoint(n), name);
    if (p) { await page.touchscreen.tap(p.x, p.y); return; }
    if (Date.now() > until) await fail(`no ${name} on the page`);
    await page.waitForTimeout(100);
  }
}
const named = (...names) => (path) => names.some((n) => path === n || path.endsWith('/' + n));

const started = Date.now();
await page.goto(url);
await page.waitForFunction(() => window.bloomshotStart, null, { timeout: 60000 });
const title = await waitFor('the title screen', (d) => d.scene === 'menu' && (d.buttons || []).length > 0, 30);
const startMs = Date.now() - started;
await page.waitForTimeout(500);
await page.screenshot({ path: `${out}/title.png` });
console.log(`web test: title screen after ${startMs} ms (buttons: ${title.buttons.join(', ')})`);

await tap('to play', named('PlayMain', 'Play'));
await waitFor('the map', (d) => d.scene === 'map' && (d.map || []).length > 0, 20);
await page.waitForTimeout(600);
await tapObject('Level1');
await tap('to play level 1', (p) => /MenuPlay\/.*Play/.test(p) || p === 'MenuPlay/Play');
await waitFor('the level', (d) => d.scene === 'game', 20);
await tap('to close the goal panel', named('PreTutorial/Play'), 30);
const playing = await waitFor('play', (d) => d.state === 'Playing' && d.can_shoot, 30);
const movesBefore = playing.moves;

// Three shots: a tap above the catapult, left, middle and right of it.
const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { w: r.width, h: r.height }; });
for (const fx of [0.3, 0.5, 0.7]) {
  await waitFor('a ball to shoot', (d) => d.can_shoot && d.state === 'Playing', 30);
  await page.touchscreen.tap(box.w * fx, box.h * 0.4);
  await page.waitForTimeout(1200);
}
const afterShots = await waitFor('three moves spent', (d) => d.moves <= movesBefore - 3, 20);
await page.screenshot({ path: `${out}/level.png` });
const frames = await page.evaluate(() => window.bloomshotFrameStats());
console.log(`web test: three shots, moves ${movesBefore} -> ${afterShots.moves}, score ${afterShots.score}`);

// Progress must survive a reload: the store is written to IndexedDB after each save. The level
// was left in the middle, so the map offers to resume it, and the resumed level goes on with the
// moves it had.
await page.waitForTimeout(2500);  // the last shot's turn ends and is saved
await page.waitForFunction(() => window.bloomshotSynced && window.bloomshotSynced(), null, { timeout: 10000 });
const left = await dump();
const before = left.prefs;
await page.reload();
await page.waitForFunction(() => window.bloomshotStart, null, { timeout: 60000 });
const again = await waitFor('the map offering to resume after the reload',
  (d) => d.scene === 'map' && (d.buttons || []).includes('ResumeAttempt/Image/Resume'), 30);
for (const key of ['OpenLevel', 'Lauched']) {
  if (before[key] === undefined) await fail(`the store had no ${key} before the reload`);
  if (JSON.stringify(again.prefs[key]) !== JSON.stringify(before[key]))
    await fail(`${key} was ${JSON.stringify(before[key])} before the reload and ${JSON.stringify(again.prefs[key])} after`);
}
await page.waitForTimeout(800);
await page.screenshot({ path: `${out}/after-reload.png` });
await tap('to resume the level', named('ResumeAttempt/Image/Resume'));
const resumed = await waitFor('the level resumed', (d) => d.scene === 'game' && d.state === 'Playing' && d.can_shoot, 30);
if (resumed.moves !== left.moves) await fail(`the level was left with ${left.moves} moves and resumed with ${resumed.moves}`);
await page.waitForTimeout(500);
await page.screenshot({ path: `${out}/resumed.png` });

if (errors.length) await fail('the page reported errors');
console.log(`web test: progress kept across the reload (OpenLevel ${JSON.stringify(again.prefs.OpenLevel)}), level resumed with ${resumed.moves} moves`);
console.log(`web test: frame interval median ${frames.median.toFixed(1)} ms, 95th percentile ${frames.p95.toFixed(1)} ms over ${frames.count} frames`);
console.log(`web test: screenshots in ${out}`);
console.log('1 passed, 0 failed');
await browser.close();
