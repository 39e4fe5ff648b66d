// One game of the level editor's check, in a module instance of the game of its own: the
// level's files go into the instance's file system, the game plays headless with the options
// it is given and its dump's outcome goes back to the page.
self.onmessage = function (e) {
  var job = e.data;
  var answered = false;
  function answer(r) { if (!answered) { answered = true; self.postMessage(r); } }
  function finish() {
    var d = null;
    try { d = JSON.parse(FS.readFile('/out.json', { encoding: 'utf8' })); } catch (err) { d = null; }
    if (!d) { answer({ error: 'no dump' }); return; }
    answer({ state: d.state || '', score: d.score || 0, shots: d.shots || 0, stars: d.stars || 0, error: d.error || '' });
  }
  self.Module = {
    arguments: job.args,
    // The compiled game and its packed data come from the page, fetched once for every game.
    instantiateWasm: function (imports, receive) {
      WebAssembly.instantiate(job.wasm, imports).then(function (instance) { receive(instance, job.wasm); });
      return {};
    },
    getPreloadedPackage: function () { return job.data; },
    preRun: [function () {
      FS.mkdir('/check');
      FS.writeFile('/check/' + job.level + '.txt', job.text);
      if (job.specials !== null) FS.writeFile('/check/' + job.level + '.specials', job.specials);
    }],
    // A headless game runs to its end inside main.
    postRun: [finish],
    print: function () {},
    printErr: function () {},
    onAbort: function (what) { answer({ error: 'the game stopped: ' + what }); }
  };
  importScripts('bloomshot.js');
};
