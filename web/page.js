// The page around the game: the store's mirror in the browser's storage, one tab playing at a
// time, the offline copy (service worker) and its updates, touch and back gesture, and what
// the browser test asks of the running game.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  var tabs = document.getElementById('tabs');
  var update = document.getElementById('update');

  // ---- The page's own texts ----
  // The page speaks the game's language: the stored "Language" once the store is read (and
  // after every save, so a switch in Settings follows), before that the browser's. The
  // translations come from the game's catalog (texts.js, made at build time:
  // window.bloomshotTexts = { LANG: { English: translation } }); English is the fallback.
  var TEXTS = window.bloomshotTexts || {};
  var lang = 'en';
  function tr(english) { var t = TEXTS[lang]; return (t && t[english]) || english; }
  // The language the game picks from a list of locales, best first ("pt-BR", "de_AT", "ru").
  function pickLanguage(list) {
    var codes = Object.keys(TEXTS);
    for (var i = 0; i < list.length; i++) {
      var want = String(list[i] || '').replace(/-/g, '_').toLowerCase();
      var base = want.split('_')[0];
      if (want === 'en' || base === 'en') return 'en';
      for (var k = 0; k < codes.length; k++) if (codes[k].toLowerCase() === want) return codes[k];
      for (var k2 = 0; k2 < codes.length; k2++) if (codes[k2].toLowerCase().split('_')[0] === base) return codes[k2];
    }
    return 'en';
  }
  var failure = null;   // the failure shown on the cover, in the language of the moment
  // Sets every text of the page in the language of the moment.
  function showTexts() {
    // TRANSLATORS: the browser page, over the game: another tab of the browser plays it.
    document.getElementById('tabs-text').textContent = tr('Bloomshot is open in another tab');
    document.getElementById('play-here').textContent = tr('Play here');
    // TRANSLATORS: the browser page: a newer version of the game is ready; a tap reloads it.
    update.textContent = tr('New version: reload');
    if (failure) message.textContent = failure();
  }
  function speak(code) {
    code = code === 'en' || TEXTS[code] ? code : 'en';
    lang = code;
    document.documentElement.lang = lang.replace('_', '-');
    showTexts();
  }
  // The stored "Language" in the store's file (prefs.json), if it names a language.
  function storedLanguage(bytes) {
    try {
      var entry = JSON.parse(new TextDecoder().decode(bytes)).values.Language;
      var code = entry && entry.s;
      return typeof code === 'string' && (code === 'en' || TEXTS[code]) ? code : null;
    } catch (e) { return null; }
  }
  speak(pickLanguage(navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language]));

  // `text` gives the failure's text in the language of the moment.
  function fail(text) {
    failure = text;
    message.textContent = text();
    document.getElementById('bar').style.display = 'none';
    cover.classList.remove('gone');
  }
  if (typeof WebAssembly !== 'object') {
    // TRANSLATORS: the browser page, when the browser is too old for the game.
    fail(function () { return tr('This browser cannot run the game: it has no WebAssembly. Please open it in a current browser.'); });
    return;
  }
  var gl = null;
  try { gl = document.createElement('canvas').getContext('webgl'); } catch (e) { gl = null; }
  // Without WebGL the game draws with its software renderer on the canvas.
  window.bloomshotHasWebGL = !!gl;

  // ---- Backing store ----
  // The game draws into a canvas of the device's pixels, but at most 1.25 million of them (a
  // phone's screen at pixel ratio 2): a tablet at ratio 2 would fill 3.1 million a frame, far
  // finer than the art is drawn for at that size and too slow where the browser draws in
  // software. The browser scales the canvas up to the screen.
  var MAX_PIXELS = 1250000;
  // (The window's own attributes live on the window itself in some browsers, on its prototype in others.)
  var ratioOf = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') || Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (ratioOf && ratioOf.get && ratioOf.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        var device = ratioOf.get.call(window) || 1;
        return Math.min(device, Math.max(1, Math.sqrt(MAX_PIXELS / Math.max(1, innerWidth * innerHeight))));
      }
    });
  }

  // Frame intervals, for the smoothness figures the browser test prints.
  var frames = [];
  var last = 0;
  function tick(t) { if (last) frames.push(t - last); last = t; if (frames.length > 4000) frames.shift(); requestAnimationFrame(tick); }
  requestAnimationFrame(tick);
  window.bloomshotFrameStats = function (since) {
    var a = frames.slice(since === undefined ? 60 : Math.max(0, frames.length - since)).sort(function (x, y) { return x - y; });
    if (!a.length) return null;
    return { median: a[Math.floor(a.length / 2)], p95: a[Math.floor(a.length * 0.95)], count: a.length };
  };
  window.bloomshotFrameCount = function () { return frames.length; };

  // ---- The store's mirror ----
  // The game's store folder (/data) lives in memory; every save writes it to IndexedDB, in
  // the database layout emscripten's IDBFS uses, so that progress stored by earlier builds
  // loads. Writes run one at a time; a save made while one is under way is written after it
  // (one write covers every save made meanwhile). A save waits for its write and fails when
  // the write does.
  var FOLDER = '/data', DB_NAME = '/data', DB_VERSION = 21, FILES = 'FILE_DATA';
  var db = null;
  var readProblem = '';     // the stored progress could not be read: never write over it
  var tail = Promise.resolve(null);
  var unstarted = null;     // a queued write that has not yet taken its copy of the folder
  var pending = 0;
  var lastFailed = false;
  var mayWrite = false;     // this tab plays (see below)

  function errorText(e) { return e ? (e.name ? e.name + (e.message ? ': ' + e.message : '') : String(e)) : 'unknown error'; }
  function openDb() {
    if (db) return Promise.resolve(db);
    return new Promise(function (resolve, reject) {
      var req;
      try { req = indexedDB.open(DB_NAME, DB_VERSION); } catch (e) { reject(e); return; }
      req.onupgradeneeded = function () {
        var store = req.result.objectStoreNames.contains(FILES) ? req.transaction.objectStore(FILES) : req.result.createObjectStore(FILES);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function () {
        var d = req.result;
        // Closed under us (the site's data cleared, the database deleted): open it anew next time.
        d.onclose = function () { if (db === d) db = null; };
        d.onversionchange = function () { d.close(); if (db === d) db = null; };
        db = d;
        resolve(d);
      };
      req.onerror = function () { reject(req.error); };
      req.onblocked = function () { reject(new Error('the database is blocked by another tab')); };
    });
  }
  function withTimeout(promise, ms, what) {
    return new Promise(function (resolve, reject) {
      var timer = setTimeout(function () { reject(new Error(what + ' did not answer in ' + ms / 1000 + ' s')); }, ms);
      promise.then(function (v) { clearTimeout(timer); resolve(v); }, function (e) { clearTimeout(timer); reject(e); });
    });
  }
  // Reads the stored folder into memory before the game starts.
  function loadStore() {
    return withTimeout(openDb().then(function (d) {
      return new Promise(function (resolve, reject) {
        var tx = d.transaction([FILES], 'readonly');
        var req = tx.objectStore(FILES).openCursor();
        var entries = [];
        req.onsuccess = function () {
          var c = req.result;
          if (c) { entries.push([c.primaryKey, c.value]); c.continue(); }
        };
        tx.oncomplete = function () { resolve(entries); };
        tx.onerror = tx.onabort = function () { reject(tx.error || new Error('read aborted')); };
      });
    }), 10000, 'the browser\'s storage').then(function (entries) {
      entries.sort(function (a, b) { return a[0] < b[0] ? -1 : 1; });
      entries.forEach(function (e) {
        var path = String(e[0]), v = e[1];
        if (path.indexOf(FOLDER + '/') !== 0 || !v || typeof v.mode !== 'number') return;
        try {
          if (FS.isDir(v.mode)) FS.mkdirTree(path, v.mode);
          else if (FS.isFile(v.mode) && v.contents) {
            FS.writeFile(path, new Uint8Array(v.contents));
            if (v.timestamp) FS.utime(path, +v.timestamp, +v.timestamp);
          }
        } catch (err) { console.log('bloomshot: stored file ' + path + ' not read: ' + errorText(err)); }
      });
      followStore();
    });
  }
  // The page follows the language stored in the folder in memory (after a load and each save).
  var PREFS = FOLDER + '/prefs.json';
  function followStore() {
    var code = null;
    try { if (FS.analyzePath(PREFS).exists) code = storedLanguage(FS.readFile(PREFS)); } catch (e) { code = null; }
    if (code) speak(code);
  }
  // Before the game runs (or in a tab that does not play), the language stored in the browser's
  // storage: one read of the store's file.
  function readStoredLanguage() {
    openDb().then(function (d) {
      var req = d.transaction([FILES], 'readonly').objectStore(FILES).get(PREFS);
      req.onsuccess = function () {
        var v = req.result;
        var code = v && v.contents ? storedLanguage(new Uint8Array(v.contents)) : null;
        if (code && !window.FS) speak(code);
      };
    }).catch(function () {});
  }
  // A copy of the folder as it is now.
  function folderCopy() {
    var out = [];
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, st = FS.stat(path);
        if (FS.isDir(st.mode)) { out.push([path, { timestamp: st.mtime, mode: st.mode }]); walk(path); }
        else if (FS.isFile(st.mode)) out.push([path, { timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path) }]);
      });
    })(FOLDER);
    return out;
  }
  // One write of the folder: every file put, every stored file no longer there removed, in one
  // transaction. Resolves to null when stored, else to why not; never rejects.
  function writeOnce(copy, again) {
    return openDb().then(function (d) {
      return new Promise(function (resolve) {
        var tx = d.transaction([FILES], 'readwrite');
        var store = tx.objectStore(FILES);
        var keep = {};
        copy.forEach(function (e) { keep[e[0]] = true; store.put(e[1], e[0]); });
        var keys = store.getAllKeys();
        keys.onsuccess = function () {
          keys.result.forEach(function (k) { if (String(k).indexOf(FOLDER + '/') === 0 && !keep[k]) store.delete(k); });
          if (tx.commit) tx.commit();
        };
        tx.oncomplete = function () { resolve(null); };
        tx.onerror = tx.onabort = function () { resolve(errorText(tx.error || new Error('the write was aborted'))); };
      });
    }).catch(function (e) {
      // A connection closed under us (InvalidStateError) is opened once more.
      db = null;
      if (!again && e && e.name === 'InvalidStateError') return writeOnce(copy, true);
      return errorText(e);
    });
  }
  function writeNow() {
    unstarted = null;
    if (readProblem) return Promise.resolve('the stored progress could not be read (' + readProblem + '), so it is not written over');
    if (!mayWrite) return Promise.resolve('the game is open in another tab');
    var copy;
    try { copy = folderCopy(); } catch (e) { return Promise.resolve(errorText(e)); }
    return withTimeout(writeOnce(copy), 10000, 'the browser\'s storage').catch(errorText);
  }
  window.bloomshotStore = {
    // Writes the folder as it is when this write starts; resolves to null or to why not.
    write: function () {
      followStore();
      if (unstarted) return unstarted;
      pending++;
      var p = tail.then(writeNow).then(function (why) {
        pending--;
        lastFailed = !!why;
        if (why) console.log('bloomshot: store not written: ' + why);
        return why;
      });
      unstarted = p;
      tail = p;
      return p;
    },
    // Resolves once every write asked for so far is done.
    flush: function () { return tail; }
  };
  // The level editor's saves (files in the folder) ask for a write without waiting for it.
  window.bloomshotSync = function () { if (window.FS) window.bloomshotStore.write(); };
  // True only when nothing is being written or waits to be, and the last write went through.
  window.bloomshotSynced = function () { return pending === 0 && !lastFailed; };
  // The game writes at every save. A page being hidden or closed may not live to start a write
  // that waits behind another, nor retry a failed one: it writes the folder at once (the
  // browser's storage runs the writes of one database in the order they were made).
  function flushNow() {
    if (!mayWrite || readProblem || !window.FS || !(unstarted || lastFailed)) return;
    try { writeOnce(folderCopy()).then(function (why) { if (!why && !pending) lastFailed = false; }); } catch (e) { console.log('bloomshot: store not written: ' + errorText(e)); }
  }
  document.addEventListener('visibilitychange', function () { if (document.hidden) flushNow(); });
  window.addEventListener('pagehide', flushNow);

  // ---- One tab plays ----
  // The tab that holds the lock "bloomshot-game" plays and writes the store. Another tab of
  // the game shows a notice with "Play here", which asks the playing tab to hand over: that tab stops its game at the next frame, waits for its writes, lets the
  // lock go and shows the notice itself. A tab that takes over after playing reloads, so that
  // it starts from the store as the other tab left it.
  var LOCK = 'bloomshot-game';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('bloomshot') : null;
  var letGo = null;        // lets the held lock go
  var started = false;     // this page has started its game
  var waiting = null;      // the AbortController of this tab's request in the lock's queue
  function showTabs(on) {
    tabs.classList.toggle('gone', !on);
    if (on) cover.classList.add('gone');
  }
  function holdGame() {
    // The game loop waits on this at its next frame; it never resolves (a take-over reloads).
    if (!window.bloomshotHold) window.bloomshotHold = new Promise(function () {});
  }
  function playing() {
    mayWrite = true;
    showTabs(false);
    if (started) { location.reload(); return; }
    started = true;
    startGame();
  }
  function request(options) {
    return navigator.locks.request(LOCK, options, function () {
      waiting = null;
      playing();
      return new Promise(function (resolve) { letGo = resolve; });
    }).catch(function (e) {
      // Stolen by a tab that could not wait: the lock is no longer ours.
      if (e && e.name === 'AbortError' && mayWrite) stopped();
    });
  }
  // Takes the lock when it is free. A tab reloading lets it go a moment after its new page
  // asks, so a held lock is asked for a few times before the notice shows.
  function claim(tries) {
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) { playing(); return new Promise(function (resolve) { letGo = resolve; }); }
      if (tries > 0) setTimeout(function () { claim(tries - 1); }, 250);
      else showTabs(true);
      return null;
    }).catch(function (e) { if (e && e.name === 'AbortError' && mayWrite) stopped(); });
  }
  function stopped() {
    holdGame();
    mayWrite = false;
    letGo = null;
    showTabs(true);
  }
  function handOver() {
    if (!letGo) return;
    holdGame();
    var release = letGo;
    letGo = null;
    // Once the game has stopped at its frame (or half a second on: a hidden tab's game is
    // already waiting for a frame that does not come) and its writes are done, the lock goes.
    var until = performance.now() + 500;
    (function wait() {
      if (!window.bloomshotHeld && performance.now() < until) { setTimeout(wait, 16); return; }
      window.bloomshotStore.flush().then(function () {
        release();
        stopped();
      });
    })();
  }
  function playHere() {
    if (mayWrite || waiting) return;
    if (channel) channel.postMessage({ kind: 'hand-over' });
    if (!navigator.locks) { setTimeout(claimWithoutLocks, 1500); return; }
    // In the lock's queue until the playing tab lets go.
    waiting = new AbortController();
    request({ signal: waiting.signal });
    // A playing tab that does not answer (frozen by the browser) loses the lock anyway.
    setTimeout(function () {
      if (mayWrite || !waiting) return;
      waiting.abort();
      waiting = null;
      request({ steal: true });
    }, 3000);
  }
  document.getElementById('play-here').addEventListener('click', playHere);
  // Without Web Locks (a page served over plain http from another machine) the tabs ask each
  // other over the channel: a playing tab answers "here".
  var heard = false;
  function claimWithoutLocks() {
    if (!channel) { letGo = function () {}; playing(); return; }
    heard = false;
    channel.postMessage({ kind: 'who' });
    setTimeout(function () { if (heard) showTabs(true); else { letGo = function () {}; playing(); } }, 400);
  }
  if (channel) channel.onmessage = function (e) {
    var kind = e.data && e.data.kind;
    if (kind === 'hand-over') handOver();
    else if (kind === 'who' && mayWrite) channel.postMessage({ kind: 'here' });
    else if (kind === 'here') heard = true;
  };

  // ---- The offline copy ----
  // The service worker keeps this build's files; when a newer build is served it is fetched
  // in the background and the page offers to reload into it.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      function offer(worker) {
        if (!worker || !navigator.serviceWorker.controller) return;
        update.classList.remove('gone');
        update.onclick = function () { taking = true; worker.postMessage({ kind: 'activate' }); };
      }
      if (reg.waiting) offer(reg.waiting);
      reg.addEventListener('updatefound', function () {
        var w = reg.installing;
        if (w) w.addEventListener('statechange', function () { if (w.state === 'installed') offer(w); });
      });
    }).catch(function (e) { console.log('bloomshot: no offline copy: ' + errorText(e)); });
    // The tab where "reload" was chosen reloads into the new build once it has taken over;
    // other tabs carry on with the build they run.
    var taking = false;
    navigator.serviceWorker.addEventListener('controllerchange', function () { if (taking) location.reload(); });
  }

  // ---- Sound, touch, back ----
  // Browsers allow sound only after a touch, a click or a key.
  function unlockAudio() {
    try {
      var sdl = window.Module && Module.SDL2;
      var ctx = sdl && sdl.audioContext;
      if (ctx && ctx.state === 'suspended') ctx.resume();
    } catch (e) {}
  }
  ['touchend', 'pointerdown', 'keydown'].forEach(function (ev) { window.addEventListener(ev, unlockAudio, true); });

  // One finger is the game's pointer. Touches reach the game as the mouse presses they stand
  // for (the game treats mouse and touch as one pointer), so the two read the same points.
  var finger = null;
  function asMouse(type, t) {
    canvas.dispatchEvent(new MouseEvent(type, { clientX: t.clientX, clientY: t.clientY, screenX: t.screenX, screenY: t.screenY,
                                                button: 0, buttons: type === 'mouseup' ? 0 : 1, bubbles: true, cancelable: true, view: window }));
  }
  function onTouch(e) {
    if (e.target !== canvas) return;
    e.preventDefault();
    e.stopPropagation();
    var list = e.changedTouches;
    for (var i = 0; i < list.length; i++) {
      var t = list[i];
      if (e.type === 'touchstart' && finger === null) { finger = t.identifier; asMouse('mousemove', t); asMouse('mousedown', t); }
      else if (t.identifier !== finger) continue;
      else if (e.type === 'touchmove') asMouse('mousemove', t);
      else if (e.type === 'touchend' || e.type === 'touchcancel') { asMouse('mousemove', t); asMouse('mouseup', t); finger = null; }
    }
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (ev) { window.addEventListener(ev, onTouch, { capture: true, passive: false }); });

  // The browser's back gesture is the game's back key.
  history.pushState({ bloomshot: 1 }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ bloomshot: 1 }, '');
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
    });
  });

  // For the page's test: the game as a dump shows it, and where a button is on the page. The
  // exports are called directly: the game loop is suspended between frames, and a wrapped
  // call would wait for it.
  window.bloomshotDump = function () { return JSON.parse(UTF8ToString(Module._bloomshot_dump())); };
  window.bloomshotButtonPoint = function (path) {
    var p = allocateUTF8(path);
    var r = UTF8ToString(Module._bloomshot_button_point(p));
    Module._free(p);
    if (!r) return null;
    var xy = r.split(',');
    return { x: parseFloat(xy[0]), y: parseFloat(xy[1]) };
  };

  // ---- The game ----
  function startGame() {
    cover.classList.remove('gone');
    window.Module = {
      canvas: canvas,
      // The canvas starts at the page's size; the game letter-boxes its 9:16 area inside it.
      arguments: ['--data', FOLDER, '--window', Math.max(90, innerWidth | 0) + 'x' + Math.max(160, innerHeight | 0)]
        .concat(window.bloomshotEditor ? window.bloomshotEditor.args() : []),
      preRun: [function () {
        // Progress lives in IndexedDB; load it before the game starts.
        FS.mkdir(FOLDER);
        addRunDependency('bloomshot-store');
        loadStore().catch(function (e) {
          readProblem = errorText(e);
          console.log('bloomshot: could not read the stored progress: ' + readProblem);
        }).then(function () { removeRunDependency('bloomshot-store'); });
      }],
      setStatus: function (text) {
        var m = text && text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
        if (m) fill.style.width = Math.round(100 * parseInt(m[1], 10) / parseInt(m[3], 10)) + '%';
      },
      monitorRunDependencies: function (left) { if (left === 0) fill.style.width = '100%'; },
      onRuntimeInitialized: function () { window.bloomshotStart = performance.now(); cover.classList.add('gone'); },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.log(text); },
      // TRANSLATORS: the browser page; %s is the browser's own report, in English.
      onAbort: function (what) { fail(function () { return tr('The game stopped: %s').replace('%s', String(what)); }); }
    };
    var script = document.createElement('script');
    script.src = 'bloomshot.js';
    // TRANSLATORS: the browser page, when the game's files do not arrive.
    script.onerror = function () { fail(function () { return tr('The game could not be loaded.'); }); };
    document.body.appendChild(script);
  }

  readStoredLanguage();
  if (navigator.locks) claim(4);
  else claimWithoutLocks();
})();
