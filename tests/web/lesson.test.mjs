// The lesson beside the program's window, in a real browser: the comparison computed on the
// page's workers is grelvian-compare's, number for number and byte for byte; the page refuses
// what the tool refuses, in its words; it stays responsive while a large comparison runs, and a
// new one cancels it; and the seed it shows after a Plot is the one the window drew, whose run
// the population view then shows genome by genome, held against the desktop's two engines.
// GRELVIAN_BUILD names the desktop build (default build/), GRELVIAN_SITE the page (default
// build-web/site/).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { firstDifference, writePpm } from './support/pictures.mjs';
import { ProgramPage } from './support/program_page.mjs';
import { compareTool, runOnes, screenPlaces, seriesMeans } from './support/references.mjs';
import { seriesReference } from './support/series_reference.mjs';
import { buildDir, HOOK_TIMEOUT_MS, startSite, stopSite } from './support/test_site.mjs';


// Wide enough for the lesson beside the window.
const WIDE = { width: 1400, height: 1000 };
const ANIMATION_MS = 5900;
const ENDED = ['done', 'refused', 'failed'];
const DEFAULTS = { discard: 30, mutation: 2, crossover: 100 };

let site;  // the scratch folder, the server and the browser
let places;
let keepScratch = false;  // a picture was left there for a look


before(async () => {
  site = await startSite('grelvian-lesson-test-');
  places = screenPlaces(buildDir, site.scratch);
}, { timeout: HOOK_TIMEOUT_MS });

after(() => stopSite(site, keepScratch), { timeout: HOOK_TIMEOUT_MS });

// Gives a field a value as typing into it would, with its input and change events.
function setField(page, selector, value) {
  return page.$eval(selector, (field, value) => {
    field.value = value;
    field.dispatchEvent(new Event('input', { bubbles: true }));
    field.dispatchEvent(new Event('change', { bubbles: true }));
  }, String(value));
}

const textOf = (page, selector) => page.$eval(selector, (element) => element.textContent);
const countOf = (page, selector) => page.$$eval(selector, (elements) => elements.length);

// Fills the panel as a teacher would and presses Compare.
async function askComparison(page, { vary = 'discard', values, seeds = 1000, fixed = {} }) {
  await page.click(`input[name=vary][value=${vary}]`);
  await setField(page, '#compare-values', values);
  await setField(page, '#compare-seeds', seeds);
  for (const [name, value] of Object.entries({ ...DEFAULTS, ...fixed })) {
    if (name !== vary) await setField(page, `#compare-${name}`, value);
  }
  await page.click('#compare-run');
}

async function comparisonEnded(page, timeout = 100000) {
  await page.waitForFunction((ended) => ended.includes(window.grelvian.comparison.state),
    { timeout }, ENDED);
  return page.evaluate(() => ({ ...window.grelvian.comparison }));
}

// Clicks an export button and returns the file the page hands the browser to save, as bytes.
async function exported(page, selector) {
  await page.evaluate(() => {
    window.savedFile = null;
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (this.download) window.savedFile = fetch(this.href).then((response) => response.arrayBuffer());
      else click.call(this);
    };
  });
  await page.click(selector);
  await page.waitForFunction(() => window.savedFile !== null, { timeout: 10000 });
  const encoded = await page.evaluate(async () => {
    const bytes = new Uint8Array(await window.savedFile);
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
  return Buffer.from(encoded, 'base64');
}

// grelvian-compare's words for the same settings, with its CSV into output.
function toolWords({ vary = 'discard', values, seeds = 1000, fixed = {} }, output) {
  const settings = { ...DEFAULTS, ...fixed, [vary]: values };
  return [...['discard', 'mutation', 'crossover'].map((name) => `--${name}=${settings[name]}`),
    `--seeds=${seeds}`, `--csv=${output}`];
}

// The first line where two texts differ, for a failure that can be read.
function firstDifferentLine(expected, actual) {
  const wanted = expected.split('\n');
  const got = actual.split('\n');
  const line = wanted.findIndex((text, i) => text !== got[i]);
  return line < 0 ? `${got.length - wanted.length} lines more` :
    `line ${line + 1} is ${JSON.stringify(got[line])}, not ${JSON.stringify(wanted[line])}`;
}

describe('the lesson beside the window', () => {
  it('computes discard 0,30,60,90 over 1000 seeds on its workers and exports grelvian-compare\'s SVG and CSV byte for byte',
    async (t) => {
      const program = await ProgramPage.open(site.browser, site.server.url, { viewport: WIDE });
      try {
        const settings = { values: '0,30,60,90', seeds: 1000 };
        await askComparison(program.page, settings);
        const ended = await comparisonEnded(program.page);
        assert.equal(ended.state, 'done', ended.error);
        assert.equal(ended.total, 4000);
        t.diagnostic(`4000 runs on ${await program.page.evaluate(() => navigator.hardwareConcurrency)} ` +
          `workers in ${(ended.finishedAt - ended.startedAt).toFixed(0)} ms`);

        const files = {};
        for (const kind of ['means', 'heatmap', 'alleles', 'diversity']) files[kind] = join(site.scratch, `${kind}.svg`);
        const csv = join(site.scratch, 'compare.csv');
        const allelesCsv = join(site.scratch, 'alleles.csv');
        const pictures = compareTool(buildDir, [...toolWords(settings, csv), `--svg=${files.means}`,
          `--heatmap=${files.heatmap}`, `--diversity=${files.diversity}`]);
        assert.equal(pictures.status, 0, pictures.stderr);
        const alleles = compareTool(buildDir, [...toolWords(settings, allelesCsv), `--alleles=${files.alleles}`]);
        assert.equal(alleles.status, 0, alleles.stderr);
        const expected = [['means-csv', csv], ['alleles-csv', allelesCsv],
          ...Object.entries(files).map(([kind, file]) => [`${kind}-svg`, file])];
        for (const [button, file] of expected) {
          const bytes = await exported(program.page, `[data-export="${button}"]`);
          const wanted = readFileSync(file);
          assert.ok(bytes.equals(wanted),
            `${button} differs: ${firstDifferentLine(wanted.toString(), bytes.toString())}`);
        }
        // Each chart is in the page as the SVG itself, with its title.
        for (const kind of Object.keys(files)) {
          assert.equal(await program.page.$eval(`[data-chart="${kind}"] svg title`, (title) => title.textContent),
            /<title id="title">([^<]*)</.exec(readFileSync(files[kind], 'utf8'))[1].replace(/&amp;/g, '&'));
        }
        // Focused, a chart tells the values of its marks along the arrow keys.
        await program.page.focus('[data-chart="means"]');
        await program.page.keyboard.press('ArrowRight');
        assert.match(await textOf(program.page, '#readout-means'), /generation \d+: mean fitness [01]\.\d+/);
        const png = await exported(program.page, '[data-export="means-png"]');
        assert.equal(png.subarray(1, 4).toString(), 'PNG');
        assert.equal(await countOf(program.page, '#compare-table tbody tr'), 4);
        assert.deepEqual(program.errors, []);
      } finally {
        await program.close();
      }
    });

  it('refuses what grelvian-compare refuses, in its words', async () => {
    const program = await ProgramPage.open(site.browser, site.server.url, { viewport: WIDE });
    try {
      for (const settings of [
        { values: '0,x' },
        { values: '30,30' },
        { values: '0-99:0' },
        { vary: 'mutation', values: '0-101' },
        { values: '0,30', fixed: { mutation: '2.5' } },
        { values: '0,30', seeds: '1-' },
      ]) {
        await askComparison(program.page, settings);
        const ended = await comparisonEnded(program.page);
        const tool = compareTool(buildDir, toolWords(settings, join(site.scratch, 'refused.csv')));
        assert.equal(tool.status, 2, JSON.stringify(settings));
        assert.equal(ended.state, 'refused', JSON.stringify(settings));
        assert.equal(`grelvian-compare: ${ended.error}\n`, tool.stderr);
        assert.equal(await textOf(program.page, '#compare-error'), ended.error);
      }
      // The tool takes up to 65535 seeds; the page, which runs them on a student's machine, fewer.
      await askComparison(program.page, { values: '30', seeds: 10001 });
      const ended = await comparisonEnded(program.page);
      assert.equal(ended.state, 'refused');
      assert.match(ended.error, /at most 10,000 seeds/);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  // Ten times the runs of the lesson's largest usual comparison, so that on a fast machine too
  // they are still running when the clicks have been answered; the new comparison cancels them.
  it('answers a click within 100 ms while 100 x 10,000 runs compute, and a new comparison cancels them',
    async (t) => {
      const program = await ProgramPage.open(site.browser, site.server.url, { viewport: WIDE });
      const { page } = program;
      try {
        await askComparison(page, { values: '0-99', seeds: 10000 });
        await page.waitForFunction(() => window.grelvian.comparison.done >= 1000, { timeout: 60000 });
        // From the moment the browser took the click to the end of the page's handling of it,
        // measured in the page from the click's own time stamp by a listener that runs after the
        // page's own.
        const presets = await page.$$('#compare-presets button');
        const delays = [];
        for (let i = 0; i < 6; ++i) {
          const button = presets[i % 2];
          await button.evaluate((element) => {
            window.answeredIn = null;
            element.addEventListener('click', (event) => {
              window.answeredIn = performance.now() - event.timeStamp;
            }, { once: true });
          });
          const box = await button.boundingBox();
          await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
          await page.waitForFunction(() => window.answeredIn !== null, { timeout: 10000 });
          delays.push(await page.evaluate(() => window.answeredIn));
        }
        assert.equal(await page.$eval('#compare-values', (field) => field.value),
          await presets[1].evaluate((element) => element.textContent), 'the last click took effect');
        const running = await page.evaluate(() => ({ ...window.grelvian.comparison }));
        t.diagnostic(`clicks answered in ${delays.map((d) => d.toFixed(0)).join(', ')} ms, ` +
          `${running.done} of ${running.total} runs done`);
        assert.equal(running.state, 'running', 'the clicks came while the runs went on');
        // The median, so that one click the machine's other work delayed does not decide it.
        const median = [...delays].sort((a, b) => a - b)[delays.length >> 1];
        assert.ok(median < 100, `the clicks took ${median.toFixed(0)} ms in the middle`);

        await askComparison(page, { values: '30', seeds: 40 });
        const ended = await comparisonEnded(page);
        assert.equal(ended.state, 'done', ended.error);
        assert.equal(ended.total, 40);
        await program.wait(500);
        assert.equal(await page.evaluate(() => window.grelvian.comparison.done), 40,
          'nothing of the cancelled comparison comes in');
        assert.equal(await countOf(page, '#compare-table tbody tr'), 1);
        assert.deepEqual(program.errors, []);
      } finally {
        await program.close();
      }
    });

  it('shows the seed the window drew for a Plot, and replays that run genome by genome', async () => {
    const program = await ProgramPage.open(site.browser, site.server.url, { viewport: WIDE });
    const { page } = program;
    try {
      await program.type('30');
      await program.clickCentre(places.plot);
      await page.waitForFunction(() => document.getElementById('plot-seed').textContent !== '',
        { timeout: 5000 });
      const seedText = await textOf(page, '#plot-seed');
      const seed = Number(/^seed (\d+)$/.exec(seedText)?.[1]);
      assert.ok(Number.isInteger(seed) && seed <= 65535, `"${seedText}" names a seed`);
      assert.equal(await textOf(page, '#plot-discard'), 'discard 30 %');

      // The whole line takes the animation's time; a busy machine may take longer.
      const expected = seriesReference(buildDir, site.scratch).chart(seed, 30);
      const started = Date.now();
      let chart;
      let difference;
      do {
        await program.wait(500);
        chart = await program.pixels(places.chart);
        difference = firstDifference(expected, chart);
      } while (difference && Date.now() - started < ANIMATION_MS + 10000);
      if (difference) {
        writePpm(join(site.scratch, 'chart-actual.ppm'), chart);
        keepScratch = true;
      }
      assert.equal(difference, null,
        `the window's chart is grelvian-series's for seed ${seed} (the page's is in ${site.scratch})`);

      await page.click('#plot-replay');
      await page.waitForFunction((seed) => document.getElementById('run-title').textContent
        .startsWith(`Seed ${seed}, discard 30 %, mutation 2 %, crossover 100 %`), {}, seed);
      assert.match(new URL(page.url()).hash, new RegExp(`run=${seed}&run-discard=30`));
      const means = seriesMeans(buildDir, seed, 30);
      const ones = runOnes(buildDir, seed, 30);
      for (const generation of [0, 1, 17, 59]) {
        await setField(page, '#run-generation', generation);
        const rows = await readGenomes(page);
        const values = rows.map((row) => row.value);
        assert.ok(values.every((value, i) => i === 0 || value <= values[i - 1]),
          `generation ${generation} is shown best first`);
        assert.deepEqual(rows.map((row) => row.discarded),
          rows.map((row, i) => i >= 70), `the lowest 30 of generation ${generation} are marked`);
        const counted = Array.from({ length: 16 }, (_, gene) =>
          values.filter((value) => (value >> gene) & 1).length);
        assert.deepEqual(counted, ones[generation], `the 1s of generation ${generation}`);
        const sum = values.reduce((total, value) => total + value, 0);
        assert.equal(Math.fround(sum / 65536 * Math.fround(0.01)), means[generation],
          `the mean of generation ${generation}`);
        // The run's chart, the charts' own, marks the generation shown.
        await page.waitForFunction(() => document.querySelector('#run-chart svg .pointed'),
          { timeout: 10000 });
        const pointed = await textOf(page, '#run-chart svg .pointed title');
        assert.match(pointed, new RegExp(`generation ${generation}: mean fitness ` +
          `${means[generation].toFixed(3)}`), 'the point of the generation shown');
      }
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });
});

// The population view's grid as drawn, top row first: each row's genome (the darker cells are
// 1s, gene 15 on the left) and whether it is drawn as discarded (in red).
async function readGenomes(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('run-genomes');
    const cellWidth = Number(canvas.dataset.cellWidth);
    const cellHeight = Number(canvas.dataset.cellHeight);
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rows = [];
    for (let row = 0; row < canvas.height / cellHeight; ++row) {
      let value = 0;
      let red = 0;
      for (let column = 0; column < 16; ++column) {
        const at = (((row * cellHeight + (cellHeight >> 1)) * canvas.width) +
          column * cellWidth + (cellWidth >> 1)) * 4;
        const [r, g, b] = [pixels[at], pixels[at + 1], pixels[at + 2]];
        if (r + g + b < 384) value |= 1 << (15 - column);
        if (r > b + 20) ++red;
      }
      rows.push({ value, discarded: red === 16 });
    }
    return rows;
  });
}
