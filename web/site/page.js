// Starts the program in the page: fetches the files it reads (its background picture beside the
// program, the fonts) into its in-memory file system while its code loads, then runs it on the
// canvas. The page's own line of text says when it is loading, when it has ended and when it
// could not start. window.grelvian tells tests and measurements what the page is doing; it also
// holds the lesson's two modules (compiled once, for the page and its workers) and the seed of
// each Plot the program runs, which the lesson's views show.
(function () {
  'use strict';

  var status = document.getElementById('status');
  var notice = document.getElementById('notice');

  // Opened from a file, the page cannot fetch the program's files: say what to do instead.
  if (location.protocol === 'file:') {
    status.textContent = 'Grelvian needs to be opened from a web server, not as a file. ' +
      'In the folder that holds this page, run the line below, then open http://localhost:8000/';
    notice.innerHTML = '<code>python3 -m http.server --bind 127.0.0.1 8000</code>';
    document.getElementById('screen-text').textContent = 'The program has not started.';
    return;
  }

  // Once the page has been opened, its files are kept for when there is no network.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('Grelvian: the page cannot be kept for offline use (' + error.message + ')');
    });
  }
  var files = [
    {url: 'BKGND.BMP', path: '/grelvian/BKGND.BMP'},
    {url: 'LiberationSans-Regular.ttf', path: '/fonts/LiberationSans-Regular.ttf'},
    {url: 'LiberationSans-Bold.ttf', path: '/fonts/LiberationSans-Bold.ttf'}
  ];

  // A file that cannot be fetched is left out, and the program does without it as it would on
  // the desktop: no picture behind the chart, the built-in font.
  function fetchFile(file) {
    return fetch(file.url).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) {
      return {path: file.path, bytes: new Uint8Array(bytes)};
    }, function (error) {
      console.warn('Grelvian: ' + file.url + ' could not be fetched (' + error.message + ')');
      return null;
    });
  }
  var fetched = Promise.all(files.map(fetchFile));

  // The program's code is fetched and compiled from the start, beside the script that runs it,
  // rather than once that script has loaded. A server that sends the module with another type
  // than application/wasm still gets it compiled, from its bytes.
  function compileFromBytes() {
    return fetch('grelvian.wasm').then(function (response) {
      if (!response.ok) throw new Error('grelvian.wasm: ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  var compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch('grelvian.wasm')).catch(compileFromBytes)
    : compileFromBytes();

  // The lesson's modules, fetched after the program's, which the first frame waits for.
  function compileModule(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  var batchModule = compileModule('grelvian-batch.wasm');
  var lessonModule = compileModule('lesson.wasm');
  var chartsModule = compileModule('grelvian-charts.wasm');

  // The charts' module (its runtime script, then an instance of the compiled code), with a
  // session made from the fonts the program reads too.
  function startCharts() {
    var loaded = new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = 'grelvian-charts.js';
      script.onload = resolve;
      script.onerror = function () { reject(new Error('grelvian-charts.js could not be loaded')); };
      document.head.appendChild(script);
    });
    return Promise.all([loaded, chartsModule, fetched]).then(function (ready) {
      var compiled = ready[1];
      var fonts = ready[2].slice(1, 3);
      if (!fonts[0] || !fonts[1]) throw new Error('the fonts could not be fetched');
      return GrelvianCharts({
        instantiateWasm: function (imports, receive) {
          WebAssembly.instantiate(compiled, imports).then(function (instance) {
            receive(instance, compiled);
          });
          return {};
        }
      }).then(function (charts) {
        // A session of its own for each view that draws charts.
        var makeSession = function () {
          var blocks = fonts.map(function (font) {
            var at = charts._malloc(font.bytes.length);
            charts.HEAPU8.set(font.bytes, at);
            return at;
          });
          var session = charts._grelvian_charts_create(blocks[0], fonts[0].bytes.length,
                                                       blocks[1], fonts[1].bytes.length);
          blocks.forEach(function (at) { charts._free(at); });
          if (!session) throw new Error('the charts could not read the fonts');
          return session;
        };
        return {module: charts, session: makeSession(), makeSession: makeSession};
      });
    });
  }

  // ?screen=1024x768 gives the program a screen of another size, if it holds the program's
  // 622 x 321 window whole. Without one, a narrow page (a phone) gets the smallest usual screen
  // that holds the window, so that the window fills more of the little room there is.
  var WINDOW = [622, 321];
  var asked = new URLSearchParams(location.search).get('screen');
  var size = /^(\d{3,4})x(\d{3,4})$/.exec(asked || '');
  if (size && (Number(size[1]) < WINDOW[0] || Number(size[2]) < WINDOW[1])) {
    notice.textContent = 'The screen ' + asked + ' is smaller than the Grelvian window (' +
      WINDOW[0] + ' x ' + WINDOW[1] + '), so the usual screen is used instead.';
    size = null;
  } else if (asked !== null && !size) {
    notice.textContent = 'The screen "' + asked + '" is not a size such as 1024x768, so the ' +
      'usual screen is used instead.';
  }
  var narrow = roomForScreen() < 800;
  var defaultSize = narrow ? [640, 480] : [800, 600];

  // The CSS pixels the page leaves for the screen across: the window's width, less the page's
  // margins.
  function roomForScreen() {
    return document.documentElement.clientWidth - 32;
  }

  var page = window.grelvian = {
    // The program's tick count, read off the same clock.
    ticks: function () { return Math.floor(performance.now()) >>> 0; },
    firstFrame: null,  // performance.now() when the first frame was out
    ended: false,
    exitStatus: null,
    batchModule: batchModule,
    // The lesson module's exports on the page's own thread.
    lesson: lessonModule.then(function (module) { return GrelvianPlainModule.instantiate(module); }),
    // The charts' module and the comparison's session, {module, session, makeSession()}, once
    // it is asked for.
    charts: null,
    startCharts: function () { return page.charts || (page.charts = startCharts()); },
    // {seed, discard} of every Plot the program has run, the latest last.
    plots: [],
    // The lesson's settings in the page's address, after the '#', as name=value pairs: what a
    // link to the page shows. update() sets some (null removes one), leaving the others.
    address: {
      read: function () { return new URLSearchParams(location.hash.slice(1)); },
      update: function (changes) {
        var values = page.address.read();
        Object.keys(changes).forEach(function (name) {
          if (changes[name] === null) values.delete(name); else values.set(name, changes[name]);
        });
        history.replaceState(null, '', '#' + values.toString().replace(/%2C/g, ','));
      }
    }
  };

  function fail(reason) {
    status.textContent = 'Grelvian could not start: ' + reason + '. Reload the page to try again.';
  }

  window.Module = {
    canvas: document.getElementById('screen'),
    keySink: document.getElementById('keys'),
    screenWidth: size ? Number(size[1]) : defaultSize[0],
    screenHeight: size ? Number(size[2]) : defaultSize[1],
    roomForScreen: roomForScreen,
    preRun: [function () {
      Module.addRunDependency('grelvian-files');
      fetched.then(function (list) {
        list.forEach(function (file) {
          if (!file) return;
          var folder = file.path.slice(0, file.path.lastIndexOf('/'));
          if (!Module.FS.analyzePath(folder).exists) Module.FS.mkdir(folder);
          Module.FS.writeFile(file.path, file.bytes);
        });
        Module.removeRunDependency('grelvian-files');
      });
    }],
    instantiateWasm: function (imports, receiveInstance) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receiveInstance(instance, module);
        });
      }).catch(function (error) { fail(error.message); });
      return {};
    },
    onFirstFrame: function (time) {
      page.firstFrame = time;
      status.textContent = '';
    },
    onEnded: function (exitStatus) {
      page.ended = true;
      page.exitStatus = exitStatus;
      status.textContent = 'Grelvian has ended. Reload the page to start it again.';
    },
    onAbort: function (what) { fail(String(what)); },
    // The seed the program has just drawn from the clock for a Plot, and the percentage it
    // accepted (-1 if the box could not be read), before it runs the experiment.
    onPlotSeed: function (seed, discard) {
      var plot = {seed: seed, discard: discard};
      page.plots.push(plot);
      window.dispatchEvent(new CustomEvent('grelvian-plot', {detail: plot}));
    }
  };

  var script = document.createElement('script');
  script.src = 'grelvian.js';
  script.onerror = function () { fail('grelvian.js could not be loaded'); };
  document.body.appendChild(script);
})();
