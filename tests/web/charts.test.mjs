// The page's charts module (grelvian-charts.js in the site) under Node, against the desktop: fed
// the native batch engine's results for the experiments it lists, it must write the very SVG and
// CSV bytes that grelvian-compare writes for the same options, and refuse what the tool refuses
// with the tool's words. GRELVIAN_BUILD names the desktop build (default build/), GRELVIAN_SITE
// the page (default build-web/site/).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';

const here = new URL('.', import.meta.url).pathname;
const buildDir = resolve(process.env.GRELVIAN_BUILD ?? join(here, '../../build'));
const siteDir = resolve(process.env.GRELVIAN_SITE ?? join(here, '../../build-web/site'));
const RESULT_SIZE = 1200;

let charts;
let scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'grelvian-charts-'));
  const create = createRequire(import.meta.url)(join(siteDir, 'grelvian-charts.js'));
  // Node has fetch, which this Emscripten's loader would try on a file path: hand it the bytes.
  charts = await create({ wasmBinary: readFileSync(join(siteDir, 'grelvian-charts.wasm')) });
});
after(() => rmSync(scratch, { recursive: true, force: true }));

function copyIn(bytes) {
  const at = charts._malloc(bytes.length);
  charts.HEAPU8.set(bytes, at);
  return at;
}

function session() {
  const regular = readFileSync(join(siteDir, 'LiberationSans-Regular.ttf'));
  const bold = readFileSync(join(siteDir, 'LiberationSans-Bold.ttf'));
  const at = [copyIn(regular), copyIn(bold)];
  const made = charts._grelvian_charts_create(at[0], regular.length, at[1], bold.length);
  at.forEach((block) => charts._free(block));
  assert.notEqual(made, 0, 'the module could not read the fonts');
  return made;
}

const call = (name, returns, types, args) => charts.ccall(name, returns, types, args);
const text = (pointer) => charts.UTF8ToString(pointer);

describe('the charts module', () => {
  const cases = [
    ['--discard=0,30,60,90', '--seeds=40'],
    ['--mutation=0-10:5', '--discard=45', '--seeds=7-19', '--size=640x400', '--y-range=auto'],
  ];
  for (const options of cases) {
    it(`writes grelvian-compare's bytes for ${options.join(' ')}`, () => {
      const reference = execFileSync(join(buildDir, 'tests', 'web-charts-reference'), options,
        { maxBuffer: 1 << 28, timeout: 60000 });
      const count = reference.readUInt32LE(0);
      const experiments = reference.subarray(4, 4 + 8 * count);
      const results = reference.subarray(4 + 8 * count);

      const made = session();
      assert.equal(call('grelvian_charts_configure', 'number', ['number', 'string'],
        [made, options.join('\n')]), count);
      const listed = charts._grelvian_charts_experiments(made);
      assert.deepEqual(Buffer.from(charts.HEAPU8.subarray(listed, listed + 8 * count)),
        Buffer.from(experiments));
      const settings = charts._grelvian_charts_setting_count(made);
      const seeds = charts._grelvian_charts_seed_count(made);
      assert.equal(settings * seeds, count);
      for (let setting = 0; setting < settings; ++setting) {
        const into = charts._grelvian_charts_results(made, setting);
        const bytes = seeds * RESULT_SIZE;
        charts.HEAPU8.set(results.subarray(setting * bytes, (setting + 1) * bytes), into);
        assert.equal(charts._grelvian_charts_summarise(made, setting), 1);
      }

      const tool = join(buildDir, 'grelvian-compare');
      const file = (name) => join(scratch, name);
      execFileSync(tool, [...options, `--svg=${file('means.svg')}`,
        `--heatmap=${file('heatmap.svg')}`, `--alleles=${file('alleles.svg')}`,
        `--diversity=${file('diversity.svg')}`, `--csv=${file('alleles.csv')}`], { timeout: 60000 });
      execFileSync(tool, [...options, `--csv=${file('means.csv')}`], { timeout: 60000 });
      for (const kind of ['means', 'heatmap', 'alleles', 'diversity']) {
        assert.equal(text(call('grelvian_charts_svg', 'number', ['number', 'string'], [made, kind])),
          readFileSync(file(`${kind}.svg`), 'utf8'), `the ${kind} picture`);
      }
      assert.equal(text(charts._grelvian_charts_csv(made, 0)), readFileSync(file('means.csv'), 'utf8'));
      assert.equal(text(charts._grelvian_charts_csv(made, 1)), readFileSync(file('alleles.csv'), 'utf8'));
      charts._grelvian_charts_destroy(made);
    });
  }

  it("refuses settings with grelvian-compare's words", () => {
    const made = session();
    assert.equal(call('grelvian_charts_configure', 'number', ['number', 'string'],
      [made, '--discard=0,100']), -1);
    assert.match(text(charts._grelvian_charts_error(made)), /^--discard accepts values from 0 to 99/);
    assert.equal(call('grelvian_charts_configure', 'number', ['number', 'string'],
      [made, '--discard=0,10\n--mutation=1,2']), -1);
    assert.match(text(charts._grelvian_charts_error(made)), /only one of --discard/);
    // Nothing to draw until every setting is summarised.
    assert.equal(call('grelvian_charts_configure', 'number', ['number', 'string'],
      [made, '--seeds=3']), 12);
    assert.equal(text(call('grelvian_charts_svg', 'number', ['number', 'string'], [made, 'means'])), '');
    charts._grelvian_charts_destroy(made);
  });
});
