// The population view: one run's 100 genomes, generation by generation, as a grid of bits
// (a row per individual, best at the top, gene 15 on the left), the share discarded marked, with
// a slider and a play button; and, under the program's window, the seed of its last Plot with a
// link that replays that run here. The run comes from the program's own engine in the lesson's
// module (lesson_replay), for the seed and percentages given; its mean-fitness curve is the
// charts' own chart of a comparison of that one seed, made from the run's means and counts of 1s.
//
// The run's place in the address: #run=SEED&run-discard=D (and run-mutation, run-crossover when
// they are not 2 and 100), so that a link opens the same run.
(function () {
  'use strict';

  // Opened from a file the page starts nothing, and says so (page.js).
  if (!window.grelvian || !window.grelvian.lesson) return;

  var GENERATIONS = 60;
  var INDIVIDUALS = 100;
  var GENES = 16;
  var CELL_WIDTH = 14;  // canvas pixels per gene, the last one a gap
  var CELL_HEIGHT = 4;  // canvas pixels per individual
  var PLAY_STEP_MS = 150;
  var COLOURS = {one: '#1d3f7a', zero: '#e9eef7', discardedOne: '#7a3434', discardedZero: '#f1d9d9',
                 gap: '#ffffff', pointed: '#f2b705'};

  var form = document.getElementById('run-form');
  var fields = {
    seed: document.getElementById('run-seed'),
    discard: document.getElementById('run-discard'),
    mutation: document.getElementById('run-mutation'),
    crossover: document.getElementById('run-crossover')
  };
  var title = document.getElementById('run-title');
  var slider = document.getElementById('run-generation');
  var shownGeneration = document.getElementById('run-generation-shown');
  var play = document.getElementById('run-play');
  var canvas = document.getElementById('run-genomes');
  var summary = document.getElementById('run-summary');
  var pointedLine = document.getElementById('run-pointed');
  var context = canvas.getContext('2d');
  canvas.width = GENES * CELL_WIDTH;
  canvas.height = INDIVIDUALS * CELL_HEIGHT;
  canvas.dataset.cellWidth = CELL_WIDTH;
  canvas.dataset.cellHeight = CELL_HEIGHT;

  var view = {run: null, generation: 0, pointed: null, timer: 0};
  var page = window.grelvian;
  page.population = view;

  function fitnessText(genome) { return (genome / 65536).toFixed(5); }

  function bitsText(genome) {
    var text = '';
    for (var gene = GENES - 1; gene >= 0; --gene) text += (genome >> gene) & 1;
    return text;
  }

  // The genome of rank (0 the lowest) in the generation shown.
  function genomeAt(rank) { return view.run.genomes[view.generation * INDIVIDUALS + rank]; }

  function draw() {
    context.fillStyle = COLOURS.gap;
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (!view.run) return;
    for (var row = 0; row < INDIVIDUALS; ++row) {
      var rank = INDIVIDUALS - 1 - row;
      var genome = genomeAt(rank);
      var discarded = rank < view.run.discard;
      for (var column = 0; column < GENES; ++column) {
        var one = (genome >> (GENES - 1 - column)) & 1;
        context.fillStyle = discarded ? (one ? COLOURS.discardedOne : COLOURS.discardedZero)
                                      : (one ? COLOURS.one : COLOURS.zero);
        context.fillRect(column * CELL_WIDTH, row * CELL_HEIGHT, CELL_WIDTH - 1, CELL_HEIGHT);
      }
    }
    if (view.pointed !== null) {
      context.strokeStyle = COLOURS.pointed;
      context.lineWidth = 1;
      var top = (INDIVIDUALS - 1 - view.pointed) * CELL_HEIGHT;
      context.strokeRect(0.5, top + 0.5, canvas.width - 1, CELL_HEIGHT - 1);
    }
  }

  function describe() {
    if (!view.run) return;
    var g = view.generation;
    var best = genomeAt(INDIVIDUALS - 1);
    var worst = genomeAt(0);
    summary.textContent = 'Generation ' + g + ': mean fitness ' +
      view.run.means[g].toFixed(6) + ' (the red line\'s point ' + g + '); best ' +
      bitsText(best) + ' = ' + best + ', fitness ' + fitnessText(best) + '; worst ' +
      bitsText(worst) + ', fitness ' + fitnessText(worst) + '; ' + view.run.discard +
      ' discarded.';
    if (view.pointed === null) {
      pointedLine.textContent = '';
    } else {
      var genome = genomeAt(view.pointed);
      pointedLine.textContent = 'Rank ' + (INDIVIDUALS - view.pointed) + ' of 100: ' +
        bitsText(genome) + ' = ' + genome + ', fitness ' + fitnessText(genome) +
        (view.pointed < view.run.discard ? ', discarded' : ', a possible parent');
    }
  }

  // The chart's point of the generation shown, found by what it stands for.
  function markGeneration() {
    var marks = document.querySelectorAll('#run-chart svg circle');
    for (var i = 0; i < marks.length; ++i) {
      var title = marks[i].querySelector('title');
      var here = title && title.textContent.indexOf('generation ' + view.generation + ':') >= 0;
      marks[i].classList.toggle('pointed', Boolean(here));
    }
  }

  function showGeneration(generation) {
    view.generation = Math.max(0, Math.min(GENERATIONS - 1, generation));
    slider.value = view.generation;
    shownGeneration.textContent = view.generation;
    draw();
    describe();
    markGeneration();
  }

  // The run's chart: its means and, per generation and gene, the count of 1s, as the batch
  // engine's record of the run, summarised by the charts as a comparison of its one seed.
  var RECORD_BYTES = 1200;
  function chartRun(run) {
    return page.startCharts().then(function (charts) {
      var module = charts.module;
      if (!view.chartSession) view.chartSession = charts.makeSession();
      var options = ['--discard=' + run.discard, '--mutation=' + run.mutation,
                     '--crossover=' + run.crossover, '--seeds=' + run.seed + '-' + run.seed];
      if (module.ccall('grelvian_charts_configure', 'number', ['number', 'string'],
                       [view.chartSession, options.join('\n')]) !== 1) {
        throw new Error(module.UTF8ToString(module._grelvian_charts_error(view.chartSession)));
      }
      var record = new Uint8Array(RECORD_BYTES);
      new Float32Array(record.buffer, 0, GENERATIONS).set(run.means);
      for (var g = 0; g < GENERATIONS; ++g) {
        for (var rank = 0; rank < INDIVIDUALS; ++rank) {
          var genome = run.genomes[g * INDIVIDUALS + rank];
          for (var gene = 0; gene < GENES; ++gene) {
            record[GENERATIONS * 4 + g * GENES + gene] += (genome >> gene) & 1;
          }
        }
      }
      module.HEAPU8.set(record, module._grelvian_charts_results(view.chartSession, 0));
      module._grelvian_charts_summarise(view.chartSession, 0);
      var svg = module.UTF8ToString(module.ccall('grelvian_charts_svg', 'number',
                                                 ['number', 'string'], [view.chartSession, 'means']));
      if (view.run === run) {
        document.getElementById('run-chart').innerHTML = svg;
        markGeneration();
      }
    }).catch(function (error) {
      document.getElementById('run-chart').textContent = 'The run\'s chart cannot be drawn: ' +
        error.message;
    });
  }

  function stop() {
    clearInterval(view.timer);
    view.timer = 0;
    play.textContent = 'Play';
    play.setAttribute('aria-pressed', 'false');
  }

  function start() {
    if (!view.run) return;
    if (view.generation >= GENERATIONS - 1) showGeneration(0);
    play.textContent = 'Pause';
    play.setAttribute('aria-pressed', 'true');
    view.timer = setInterval(function () {
      showGeneration(view.generation + 1);
      if (view.generation >= GENERATIONS - 1) stop();
    }, PLAY_STEP_MS);
  }

  function readWhole(field, low, high) {
    var text = field.value.trim();
    if (!/^\d{1,5}$/.test(text)) return null;
    var value = Number(text);
    return value >= low && value <= high ? value : null;
  }

  // The run's part of the page's address.
  function runAddress(run) {
    return {'run': String(run.seed), 'run-discard': String(run.discard),
            'run-mutation': run.mutation !== 2 ? String(run.mutation) : null,
            'run-crossover': run.crossover !== 100 ? String(run.crossover) : null};
  }

  // A link to the page as it is, showing the run.
  function runLink(run) {
    var values = page.address.read();
    var parts = runAddress(run);
    Object.keys(parts).forEach(function (name) {
      if (parts[name] === null) values.delete(name); else values.set(name, parts[name]);
    });
    return '#' + values.toString().replace(/%2C/g, ',');
  }

  // Replays the run and shows its first generation.
  function showRun(run) {
    stop();
    return page.lesson.then(function (lesson) {
      var handle = lesson.lesson_replay_new();
      try {
        lesson.lesson_replay(handle, run.seed, run.discard, run.mutation, run.crossover);
        run.genomes = new Uint16Array(lesson.memory.buffer, handle,
                                      GENERATIONS * INDIVIDUALS).slice();
        run.means = new Float32Array(lesson.memory.buffer, lesson.lesson_replay_means(handle),
                                     GENERATIONS).slice();
      } finally {
        lesson.lesson_replay_free(handle);
      }
      view.run = run;
      view.pointed = null;
      fields.seed.value = run.seed;
      fields.discard.value = run.discard;
      fields.mutation.value = run.mutation;
      fields.crossover.value = run.crossover;
      title.textContent = 'Seed ' + run.seed + ', discard ' + run.discard + ' %, mutation ' +
        run.mutation + ' %, crossover ' + run.crossover + ' %';
      document.dispatchEvent(new CustomEvent('grelvian-run-shown', {detail: run}));
      showGeneration(0);
      chartRun(run);
    }, function (error) {
      title.textContent = 'The run cannot be shown: ' + error.message;
    });
  }

  form.addEventListener('submit', function (event) {
    event.preventDefault();
    var run = {
      seed: readWhole(fields.seed, 0, 65535),
      discard: readWhole(fields.discard, 0, 99),
      mutation: readWhole(fields.mutation, 0, 100),
      crossover: readWhole(fields.crossover, 0, 100)
    };
    for (var name in run) {
      if (run[name] === null) {
        fields[name].setCustomValidity('a whole number from ' + fields[name].min + ' to ' +
                                       fields[name].max);
        fields[name].reportValidity();
        return;
      }
      fields[name].setCustomValidity('');
    }
    page.address.update(runAddress(run));
    showRun(run);
  });

  slider.addEventListener('input', function () {
    stop();
    showGeneration(Number(slider.value));
  });
  play.addEventListener('click', function () {
    if (view.timer) stop(); else start();
  });

  function point(rank) {
    view.pointed = rank === null ? null : Math.max(0, Math.min(INDIVIDUALS - 1, rank));
    draw();
    describe();
  }
  canvas.addEventListener('mousemove', function (event) {
    if (!view.run) return;
    var box = canvas.getBoundingClientRect();
    var row = Math.floor((event.clientY - box.top) * canvas.height / box.height / CELL_HEIGHT);
    point(INDIVIDUALS - 1 - row);
  });
  canvas.addEventListener('mouseleave', function () { point(null); });
  // Up and down move along the ranks, Home and End go to the best and the worst.
  canvas.addEventListener('keydown', function (event) {
    if (!view.run) return;
    var steps = {ArrowUp: 1, ArrowDown: -1};
    if (event.key in steps) {
      point(view.pointed === null ? INDIVIDUALS - 1 : view.pointed + steps[event.key]);
    } else if (event.key === 'Home') {
      point(INDIVIDUALS - 1);
    } else if (event.key === 'End') {
      point(0);
    } else {
      return;
    }
    event.preventDefault();
  });
  canvas.addEventListener('blur', function () { point(null); });

  // The run of an address: #run=SEED&run-discard=D...
  function runOfAddress() {
    var values = page.address.read();
    if (!values.has('run')) return null;
    var number = function (name, fallback, high) {
      var text = values.get(name);
      if (text === null) return fallback;
      return /^\d{1,5}$/.test(text) && Number(text) <= high ? Number(text) : null;
    };
    var run = {seed: number('run', null, 65535), discard: number('run-discard', 0, 99),
               mutation: number('run-mutation', 2, 100), crossover: number('run-crossover', 100, 100)};
    for (var name in run) if (run[name] === null) return null;
    return run;
  }

  function followAddress(scroll) {
    var run = runOfAddress();
    if (!run) return;
    showRun(run).then(function () {
      if (scroll) document.getElementById('population').scrollIntoView({block: 'start'});
    });
  }
  window.addEventListener('hashchange', function () { followAddress(true); });

  // The seed of the window's last Plot, and the link that replays it here.
  var lastPlot = document.getElementById('last-plot');
  window.addEventListener('grelvian-plot', function (event) {
    var plot = event.detail;
    document.getElementById('plot-seed').textContent = 'seed ' + plot.seed;
    document.getElementById('plot-discard').textContent =
      plot.discard >= 0 ? 'discard ' + plot.discard + ' %' : 'discard unknown';
    var link = document.getElementById('plot-replay');
    if (plot.discard >= 0) {
      link.href = runLink({seed: plot.seed, discard: plot.discard, mutation: 2, crossover: 100});
      link.hidden = false;
    } else {
      link.hidden = true;
    }
    lastPlot.hidden = false;
  });

  draw();
  if (runOfAddress()) {
    followAddress(false);
  } else {
    showRun({seed: readWhole(fields.seed, 0, 65535) || 1, discard: 30, mutation: 2, crossover: 100});
  }
})();
