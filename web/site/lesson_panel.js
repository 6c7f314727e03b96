// The comparison panel: the settings a teacher picks (which parameter varies and its values, the
// seeds, the other two parameters), read by grelvian-compare's own option code in the charts'
// module, so that a list it refuses is refused here in its words; the runs on the page's workers
// with a progress bar, a new comparison cancelling the one running; and the charts (mean fitness,
// heatmap, allele map, diversity) as the SVG the charts' code writes, with the CSV, the very bytes
// grelvian-compare writes for the same options. Pointing at or moving along a chart's marks with
// the arrow keys shows the values each stands for.
//
// The settings' place in the address: #vary=discard&values=0,30,60,90&seeds=1000 and the two
// fixed parameters; a link with them runs the same comparison when it is opened.
(function () {
  'use strict';

  // Opened from a file the page starts nothing, and says so (page.js).
  if (!window.grelvian || !window.grelvian.lesson) return;

  var RECORD_BYTES = 1200;
  var EXPERIMENT_FIELDS = 4;
  var MOST_SEEDS = 10000;
  var TABLE_GENERATIONS = [0, 1, 5, 10, 20, 40, 59];
  var PRESETS = {
    discard: ['0,30,60,90', '0-90:10', '0-99'],
    mutation: ['0,1,2,5,10', '0-10'],
    crossover: ['0,50,100', '0-100:10']
  };
  var PARAMETERS = ['discard', 'mutation', 'crossover'];
  // The charts, as the module names them, with their sections' titles and the CSV form of each.
  var CHARTS = [
    {kind: 'means', title: 'Mean fitness', file: 'means', csvForm: 0},
    {kind: 'heatmap', title: 'Heatmap', file: 'heatmap', csvForm: 0},
    {kind: 'alleles', title: 'Allele map: the share of 1s at each gene', file: 'alleles',
     csvForm: 1},
    {kind: 'diversity', title: 'Diversity', file: 'diversity', csvForm: 0}
  ];

  var page = window.grelvian;
  var form = document.getElementById('compare-form');
  var valuesField = document.getElementById('compare-values');
  var presets = document.getElementById('compare-presets');
  var seedsField = document.getElementById('compare-seeds');
  var fixed = {
    discard: document.getElementById('compare-discard'),
    mutation: document.getElementById('compare-mutation'),
    crossover: document.getElementById('compare-crossover')
  };
  var errorLine = document.getElementById('compare-error');
  var progress = document.getElementById('compare-progress');
  var progressText = document.getElementById('compare-progress-text');
  var results = document.getElementById('compare-results');
  var chartsBox = document.getElementById('compare-charts');
  var table = document.getElementById('compare-table');

  var pool = new GrelvianWorkerPool(page.batchModule);
  // What tests and measurements read: the state of the last comparison asked for ('asked',
  // 'refused', 'running', 'done' or 'failed'), its runs done and to do, and its times.
  var status = page.comparison = {state: 'idle', done: 0, total: 0, startedAt: 0, finishedAt: 0,
                                  error: ''};
  var current = null;  // the comparison on show or running: {charts, options, files...}

  function varied() { return form.elements.vary.value; }

  function showPresets() {
    presets.textContent = '';
    PRESETS[varied()].forEach(function (list) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = list;
      button.setAttribute('aria-label', 'Values ' + list);
      button.addEventListener('click', function () {
        valuesField.value = list;
        valuesField.focus();
      });
      presets.appendChild(button);
    });
    PARAMETERS.forEach(function (name) {
      document.getElementById('compare-' + name + '-label').hidden = name === varied();
      fixed[name].disabled = name === varied();
    });
  }

  // grelvian-compare's options for the form, one a line.
  function options() {
    var list = PARAMETERS.map(function (name) {
      var value = name === varied() ? valuesField.value : fixed[name].value;
      return '--' + name + '=' + value.trim();
    });
    list.push('--seeds=' + seedsField.value.trim());
    return list.join('\n');
  }

  function setStatus(state, error) {
    status.state = state;
    status.error = error || '';
    errorLine.textContent = status.error;
    form.setAttribute('aria-busy', state === 'running' ? 'true' : 'false');
  }

  var progressQueued = false;
  function showProgress() {
    if (progressQueued) return;
    progressQueued = true;
    requestAnimationFrame(function () {
      progressQueued = false;
      progress.max = Math.max(1, status.total);
      progress.value = status.done;
      progressText.textContent = status.done.toLocaleString('en') + ' of ' +
        status.total.toLocaleString('en') + ' runs';
    });
  }

  // Keeps a chunk's records until their setting is whole, then hands the setting to the charts'
  // session to summarise.
  function takeRecords(comparison, first, count, bytes) {
    var charts = comparison.charts.module;
    var done = 0;
    while (done < count) {
      var index = first + done;
      var setting = Math.floor(index / comparison.seeds);
      var seedIndex = index % comparison.seeds;
      var run = Math.min(count - done, comparison.seeds - seedIndex);
      var held = comparison.records[setting] ||
        (comparison.records[setting] = {bytes: new Uint8Array(comparison.seeds * RECORD_BYTES),
                                        count: 0});
      held.bytes.set(bytes.subarray(done * RECORD_BYTES, (done + run) * RECORD_BYTES),
                     seedIndex * RECORD_BYTES);
      held.count += run;
      if (held.count === comparison.seeds) {
        var session = comparison.charts.session;
        // The place first: making it may grow the module's memory, which leaves a view of the
        // memory taken before the call detached.
        var place = charts._grelvian_charts_results(session, setting);
        charts.HEAPU8.set(held.bytes, place);
        if (!charts._grelvian_charts_summarise(session, setting)) {
          throw new Error('the charts refused the results of setting ' + setting);
        }
        comparison.records[setting] = null;
      }
      done += run;
    }
  }

  function numberText(value) { return Number(value).toFixed(4); }

  // The table of means at a few generations, read from the tool's CSV.
  function showTable(comparison) {
    var lines = comparison.files.csv.trim().split('\n');
    var header = lines[0].split(',');
    var column = function (name) { return header.indexOf(name); };
    var name = comparison.variedName;
    var rows = {};
    var order = [];
    lines.slice(1).forEach(function (line) {
      var fields = line.split(',');
      var key = fields[column(name)];
      if (!rows[key]) {
        rows[key] = {};
        order.push(key);
      }
      rows[key][fields[column('generation')]] = fields;
    });
    table.tHead.textContent = '';
    var headRow = table.tHead.insertRow();
    var cell = function (row, text, heading) {
      var element = document.createElement(heading ? 'th' : 'td');
      if (heading) element.scope = heading;
      element.textContent = text;
      row.appendChild(element);
    };
    cell(headRow, name[0].toUpperCase() + name.slice(1) + ' %', 'col');
    TABLE_GENERATIONS.forEach(function (generation) { cell(headRow, 'Gen. ' + generation, 'col'); });
    cell(headRow, 'Band at gen. 59', 'col');
    var body = table.tBodies[0];
    body.textContent = '';
    order.forEach(function (key) {
      var row = body.insertRow();
      cell(row, key, 'row');
      TABLE_GENERATIONS.forEach(function (generation) {
        cell(row, numberText(rows[key][generation][column('mean')]));
      });
      var last = rows[key][59];
      cell(row, numberText(last[column('p10')]) + ' to ' + numberText(last[column('p90')]));
    });
  }

  // A chart's marks (its points and cells, each with a title saying what it stands for) told on
  // pointing and, with the chart focused, along the arrow keys.
  function followMarks(figure, readout) {
    var marks = Array.prototype.slice.call(figure.querySelectorAll('svg circle, svg rect'))
      .filter(function (mark) { return mark.querySelector('title'); });
    var at = -1;
    var tell = function (index) {
      if (at >= 0) marks[at].classList.remove('pointed');
      at = index;
      if (at < 0) {
        readout.textContent = '';
        return;
      }
      marks[at].classList.add('pointed');
      readout.textContent = marks[at].querySelector('title').textContent;
    };
    figure.addEventListener('mouseover', function (event) {
      var index = marks.indexOf(event.target);
      if (index >= 0) tell(index);
    });
    figure.addEventListener('keydown', function (event) {
      if (marks.length === 0) return;
      var steps = {ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1};
      if (event.key in steps) {
        tell(Math.max(0, Math.min(marks.length - 1, at + steps[event.key])));
      } else if (event.key === 'Home') {
        tell(0);
      } else if (event.key === 'End') {
        tell(marks.length - 1);
      } else {
        return;
      }
      event.preventDefault();
    });
    figure.addEventListener('focus', function () { if (at < 0 && marks.length) tell(0); });
  }

  function download(name, type, content) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(content instanceof Blob ? content
                                                             : new Blob([content], {type: type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  // The SVG drawn on a canvas of its own size, as a PNG file.
  function exportPng(svg, name) {
    var image = new Image();
    var source = URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
    image.onload = function () {
      var canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      canvas.getContext('2d').drawImage(image, 0, 0);
      URL.revokeObjectURL(source);
      canvas.toBlob(function (png) { download(name, 'image/png', png); }, 'image/png');
    };
    image.src = source;
  }

  function showCharts(comparison) {
    chartsBox.textContent = '';
    var base = 'grelvian-' + comparison.variedName;
    CHARTS.forEach(function (chart) {
      var svg = comparison.files[chart.kind];
      var section = document.createElement('section');
      section.className = 'chart';
      section.setAttribute('aria-label', chart.title);
      var heading = document.createElement('h3');
      heading.textContent = chart.title;
      section.appendChild(heading);
      var figure = document.createElement('figure');
      figure.className = 'chart-figure';
      figure.tabIndex = 0;
      figure.dataset.chart = chart.kind;
      figure.setAttribute('aria-describedby', 'readout-' + chart.kind);
      figure.innerHTML = svg;
      section.appendChild(figure);
      var readout = document.createElement('p');
      readout.id = 'readout-' + chart.kind;
      readout.className = 'readout';
      readout.setAttribute('aria-live', 'polite');
      section.appendChild(readout);
      followMarks(figure, readout);
      var exports = document.createElement('p');
      exports.className = 'exports';
      exports.textContent = 'Export: ';
      var name = base + '-' + chart.file;
      [['SVG', function () { download(name + '.svg', 'image/svg+xml', svg); }],
       ['PNG', function () { exportPng(svg, name + '.png'); }],
       ['CSV', function () {
         download(name + '.csv', 'text/csv', chart.csvForm ? comparison.files.allelesCsv
                                                            : comparison.files.csv);
       }]].forEach(function (entry) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = entry[0];
        button.dataset.export = chart.kind + '-' + entry[0].toLowerCase();
        button.setAttribute('aria-label', 'Export the ' + chart.title.toLowerCase() + ' as ' +
                            entry[0]);
        button.addEventListener('click', entry[1]);
        exports.appendChild(button);
      });
      section.appendChild(exports);
      chartsBox.appendChild(section);
    });
  }

  function finish(comparison) {
    var charts = comparison.charts.module;
    var session = comparison.charts.session;
    var text = function (pointer) { return charts.UTF8ToString(pointer); };
    comparison.files = {csv: text(charts._grelvian_charts_csv(session, 0)),
                        allelesCsv: text(charts._grelvian_charts_csv(session, 1))};
    CHARTS.forEach(function (chart) {
      comparison.files[chart.kind] = charts.ccall('grelvian_charts_svg', 'number', ['number', 'string'],
                                                  [session, chart.kind]);
      comparison.files[chart.kind] = text(comparison.files[chart.kind]);
    });
    showCharts(comparison);
    showTable(comparison);
    results.hidden = false;
  }

  function compare(charts, optionLines) {
    pool.cancel();
    current = null;
    var module = charts.module;
    var count = module.ccall('grelvian_charts_configure', 'number', ['number', 'string'],
                             [charts.session, optionLines]);
    if (count < 0) {
      setStatus('refused', module.UTF8ToString(module._grelvian_charts_error(charts.session)));
      return;
    }
    var seeds = module._grelvian_charts_seed_count(charts.session);
    if (seeds > MOST_SEEDS) {
      setStatus('refused', 'The page runs at most ' + MOST_SEEDS.toLocaleString('en') +
                ' seeds at a time.');
      return;
    }
    var at = module._grelvian_charts_experiments(charts.session);
    var experiments = new Uint16Array(module.HEAPU8.buffer, at, count * EXPERIMENT_FIELDS).slice();
    var comparison = {charts: charts, seeds: seeds, experiments: experiments, records: [],
                      variedName: 'discard'};
    // The tool varies the parameter with several values, and the discard when none has.
    PARAMETERS.forEach(function (name, field) {
      if (module._grelvian_charts_setting_count(charts.session) > 1 &&
          experiments[field + 1] !== experiments[seeds * EXPERIMENT_FIELDS + field + 1]) {
        comparison.variedName = name;
      }
    });
    current = comparison;
    status.total = count;
    status.done = 0;
    status.startedAt = performance.now();
    status.finishedAt = 0;
    setStatus('running');
    showProgress();
    pool.submit(count, {
      experiment: function (index, into, place) {
        into.set(experiments.subarray(index * EXPERIMENT_FIELDS, (index + 1) * EXPERIMENT_FIELDS),
                 place);
      },
      records: function (first, done, bytes) {
        try {
          takeRecords(comparison, first, done, bytes);
        } catch (error) {
          pool.cancel();
          setStatus('failed', 'The comparison stopped: ' + error.message);
        }
      },
      progress: function (done) {
        status.done = done;
        showProgress();
      },
      done: function () {
        finish(comparison);
        status.finishedAt = performance.now();
        setStatus('done');
      },
      failed: function (reason) { setStatus('failed', 'The comparison stopped: ' + reason); }
    });
  }

  // The form's settings into the address, so that a link to the page runs the same comparison.
  function remember() {
    var changes = {vary: varied(), values: valuesField.value.trim(),
                   seeds: seedsField.value.trim()};
    PARAMETERS.forEach(function (name) {
      changes[name] = name === varied() ? null : fixed[name].value.trim();
    });
    page.address.update(changes);
  }

  form.addEventListener('change', function (event) {
    if (event.target.name !== 'vary') return;
    valuesField.value = PRESETS[varied()][0];
    showPresets();
  });
  form.addEventListener('submit', function (event) {
    event.preventDefault();
    setStatus('asked');
    remember();
    var optionLines = options();
    page.startCharts().then(function (charts) { compare(charts, optionLines); }, function (error) {
      setStatus('failed', 'The charts could not be loaded: ' + error.message);
    });
  });

  // A link with settings runs them.
  function followAddress() {
    var values = page.address.read();
    if (!values.has('values')) return;
    var vary = values.get('vary');
    if (PARAMETERS.indexOf(vary) < 0) vary = 'discard';
    form.elements.vary.value = vary;
    showPresets();
    valuesField.value = values.get('values');
    if (values.has('seeds')) seedsField.value = values.get('seeds');
    PARAMETERS.forEach(function (name) {
      if (name !== vary && values.has(name)) fixed[name].value = values.get(name);
    });
    form.requestSubmit();
  }

  showPresets();
  followAddress();
})();
