// The level editor's side of the page: "?editor" in the address opens the editor scene
// ("?editor&level=N" level N); its "Open" and "Download" buttons use the device's files; its
// check plays the level in Web Workers (web/check-worker.js), one module instance of the game
// per game, a few at a time.
(function () {
  var query = new URLSearchParams(location.search);
  var on = query.has('editor');
  // A level number the game takes; any other value opens the editor on its first free level.
  function levelNumber(text) {
    var n = /^\d{1,6}$/.test(text || '') ? parseInt(text, 10) : 0;
    return n >= 1 ? n : 0;
  }
  var level = levelNumber(query.get('level'));

  // What the game and its wasm need in a worker: compiled once, handed to every worker.
  var assets = null;
  function loadAssets() {
    if (!assets) {
      assets = Promise.all([
        fetch('bloomshot.wasm').then(function (r) { return r.arrayBuffer(); }).then(function (b) { return WebAssembly.compile(b); }),
        fetch('bloomshot.data').then(function (r) { return r.arrayBuffer(); })
      ]);
      assets.catch(function () { assets = null; });
    }
    return assets;
  }

  var check = null;
  function runNext(c) {
    if (c !== check || c.error) return;
    while (c.busy < c.workers && c.next < c.games.length) {
      var game = c.games[c.next++];
      c.busy++;
      play(c, game);
    }
  }
  function play(c, game) {
    var w = new Worker('check-worker.js');
    c.live.push(w);
    function done(result) {
      w.terminate();
      c.live.splice(c.live.indexOf(w), 1);
      if (c !== check) return;
      c.busy--;
      c.results.push(result);
      runNext(c);
    }
    w.onmessage = function (e) { done(Object.assign({ kind: game.kind, seed: game.seed }, e.data)); };
    w.onerror = function (e) {
      e.preventDefault();
      done({ kind: game.kind, seed: game.seed, error: 'the game stopped in its worker: ' + (e.message || 'no reason given') });
    };
    w.postMessage({ wasm: c.wasm, data: c.data, level: c.level, text: c.text, specials: c.specials, args: game.args });
  }

  window.bloomshotEditor = {
    // The game's command line for the address.
    args: function () {
      if (!on) return [];
      return level > 0 ? ['--edit', String(level)] : ['--scene', 'editor'];
    },
    // Starts the check of a job from the game ({level, text, specials, games: [{kind, seed,
    // args}]}); answers how many games run at a time, 0 when the page cannot run them.
    checkStart: function (jobText) {
      if (typeof Worker !== 'function' || typeof WebAssembly !== 'object') return 0;
      var job = JSON.parse(jobText);
      // A core for the page itself; a phone has little memory for more instances.
      var workers = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
      var c = { level: job.level, text: job.text, specials: job.specials, games: job.games, next: 0, busy: 0,
                workers: workers, results: [], live: [], error: '' };
      if (check) window.bloomshotEditor.checkStop();
      check = c;
      loadAssets().then(function (a) { c.wasm = a[0]; c.data = a[1]; runNext(c); },
                        function (e) { c.error = 'the game could not be loaded for the check: ' + e; });
      return workers;
    },
    // The results that came in since the last call, as JSON text.
    checkTake: function () {
      if (!check) return JSON.stringify({ results: [], error: 'no check runs' });
      var r = { results: check.results, error: check.error };
      check.results = [];
      return JSON.stringify(r);
    },
    checkStop: function () {
      if (!check) return;
      check.live.forEach(function (w) { w.terminate(); });
      check = null;
    },
    // "Open": the level's files from the device (N.txt, N.specials, or both).
    openFiles: function () {
      var input = document.createElement('input');
      input.type = 'file';
      input.multiple = true;
      input.accept = '.txt,.specials';
      input.style.display = 'none';
      input.addEventListener('change', function () {
        var files = Array.prototype.slice.call(input.files || []);
        input.remove();
        var txt = files.find(function (f) { return /\.txt$/i.test(f.name); });
        var specials = files.find(function (f) { return /\.specials$/i.test(f.name); });
        if (!txt && !specials) return;
        var named = (txt || specials).name.match(/(\d+)\.[a-z]+$/i);
        var n = levelNumber(named && named[1]);
        Promise.all([txt ? txt.text() : null, specials ? specials.text() : null]).then(function (t) {
          var p = t.map(function (s) { return s === null ? 0 : allocateUTF8(s); });
          Module._bloomshot_editor_open(n, p[0], p[1]);
          p.forEach(function (q) { if (q) Module._free(q); });
        }, function (e) { console.log('bloomshot: the files could not be read: ' + e); });
      });
      document.body.appendChild(input);
      input.click();
    },
    // "Download": one of the level's files, as the editor would save it.
    download: function (name, text) {
      var url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.style.display = 'none';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    }
  };
})();
