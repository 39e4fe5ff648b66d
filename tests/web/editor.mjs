// The level editor in the browser build, headless Chromium at a phone's size: "?editor" opens
// it, a few cells painted and saved are there again after a reload (the browser's store), a
// check with one seed plays its games in the page's workers to the end, "Download" hands over
// the level's file and "Open" reads one from the device.
// Usage: node tests/web/editor.mjs URL OUTDIR     (scripts/test-web.sh serves the page and runs it)
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';

const url = process.argv[2];
const out = process.argv[3] || 'build-web/test';
mkdirSync(out, { recursive: true });
const chromiumPath = process.env.CHROMIUM ||
  ['chromium', 'chromium-browser', 'google-chrome'].map((n) => { try { return execFileSync('which', [n]).toString().trim(); } catch { return ''; } }).find(Boolean);
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking'] });
const page = await (await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true })).newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));

async function fail(what) {
  await page.screenshot({ path: `${out}/editor-failure.png` }).catch(() => {});
  console.error(`web editor test: ${what}` + (errors.length ? '\npage errors:\n' + errors.join('\n') : ''));
  await browser.close();
  process.exit(1);
}
async function editor(what, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const d = await page.evaluate(() => window.bloomshotDump()).catch(() => null);
    if (d && d.scene === 'editor' && d.editor && test(d.editor)) return d.editor;
    if (Date.now() > until) await fail(`timed out waiting for ${what}; editor: ${JSON.stringify(d && d.editor)}`);
    await page.waitForTimeout(100);
  }
}
// Taps a button (or a scene object: a cell of the field) where a finger would.
async function tap(path) {
  const p = await page.evaluate((path) => window.bloomshotButtonPoint(path), path);
  if (!p) await fail(`${path} has no place on the page`);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(150);
}
async function open(address) {
  await page.goto(address);
  await page.waitForFunction(() => window.bloomshotStart, null, { timeout: 60000 });
  return editor('the editor', () => true);
}

const first = await open(`${url}?editor`);
const level = first.level;
// A top row of red (the game wants every top cell filled) and a blue cell below it.
await tap('Palette/Red');
for (let c = 0; c < 11; c++) await tap(`Cell 0,${c}`);
await tap('Palette/Blue');
await tap('Cell 1,4');
const painted = await editor('the painting', (e) => e.grid.length >= 2 && e.grid[0] === '33333333333' && e.grid[1][4] === '1');
await tap('Bottom/Save');
await editor('the save', (e) => /^saved /.test(e.status));
await page.waitForFunction(() => window.bloomshotSynced(), null, { timeout: 10000 });
await page.screenshot({ path: `${out}/editor.png` });
console.log(`web editor test: level ${level} painted and saved (${painted.grid.join(' ')})`);

const again = await open(`${url}?editor&level=${level}`);
if (JSON.stringify(again.grid) !== JSON.stringify(painted.grid))
  await fail(`the level read back after the reload is ${JSON.stringify(again.grid)}, saved was ${JSON.stringify(painted.grid)}`);
console.log('web editor test: the level is kept across the reload');

// One seed: the format check and a game of each kind, in the workers.
for (let i = 0; i < 10 && (await editor('the seeds', () => true)).seeds > 1; i++) await tap('Bottom/Seeds/Minus');
await editor('one seed', (e) => e.seeds === 1);
await tap('Bottom/Check');
const running = await editor('the check to start', (e) => e.check && (e.check.running || e.check.finished));
await page.screenshot({ path: `${out}/editor-checking.png` });
const checked = await editor('the check to end', (e) => e.check && !e.check.running, 240);
await page.waitForTimeout(300);
await page.screenshot({ path: `${out}/editor-checked.png` });
if (!checked.check.finished || checked.check.error) await fail(`the check did not finish: ${JSON.stringify(checked.check)}`);
if (checked.check.done !== checked.check.total || checked.check.total !== (checked.check.novice_known ? 5 : 4) ||
    checked.check.games !== 1 || checked.check.flags.includes('format') || checked.check.flags.includes('error'))
  await fail(`the check played ${checked.check.done} of ${checked.check.total} games: ${JSON.stringify(checked.check)}`);
console.log(`web editor test: check of ${checked.check.total} games in the workers (total when it started: ${running.check.total}), ` +
            `strong player ${checked.check.wins} of ${checked.check.games}, flags: ${checked.check.flags.join(', ') || 'none'}`);

// "Download": the level text as saved; no specials file for a level without specials.
const downloads = [];
page.on('download', (d) => downloads.push(d));
await tap('Palette/Download');
await page.waitForTimeout(1000);
if (downloads.length !== 1 || downloads[0].suggestedFilename() !== `${level}.txt`)
  await fail(`Download gave ${JSON.stringify(downloads.map((d) => d.suggestedFilename()))}`);
const text = readFileSync(await downloads[0].path(), 'utf8');
if (!text.includes('\n3 3 3 3 3 3 3 3 3 3 3') || !text.includes('\n0 0 0 0 1 0 0 0 0 0 0'))
  await fail(`the downloaded level text has not the painted rows:\n${text}`);

// "Open": a round level and its specials from the device.
const chooser = page.waitForEvent('filechooser', { timeout: 10000 }).catch(() => null);
await tap('Palette/Open');
const files = await chooser;
if (!files) await fail('Open offered no file chooser');
await files.setFiles([
  { name: '77.txt', mimeType: 'text/plain', buffer: Buffer.from(text.replace(/^MODE 0/m, 'MODE 1')) },
  { name: '77.specials', mimeType: 'text/plain', buffer: Buffer.from('light 0 4\n') }]);
const opened = await editor('the opened files', (e) => e.level === 77);
if (opened.mode !== 'round' || opened.specials !== 1 || JSON.stringify(opened.grid) !== JSON.stringify(painted.grid))
  await fail(`the opened level is ${JSON.stringify(opened)}`);
await page.screenshot({ path: `${out}/editor-opened.png` });
if (errors.length) await fail('the page reported errors');
console.log('web editor test: Download gave the level text, Open read a level and its specials');
console.log('1 passed, 0 failed');
await browser.close();
