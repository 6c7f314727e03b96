// The web page's figures, in Debian's Chromium (headless, the browser's own performance metrics
// are Chromium's) against the page served from
// 127.0.0.1 by the browser tests' plain static server:
//   transfer size   what the browser fetches, each file gzipped at level 9 as a server would
//                   send it; aim: wasm + js + fonts under 1.5 MB
//   first frame     from the start of navigation to the program's first frame, waiting for
//                   input; median of fresh page loads (empty cache); aim: under 500 ms
//   idle            the page's main-thread time over 10 s with nothing to do after a whole
//                   animation, from the browser's own performance metrics; aim: under 1% of a core
//   comparison      the lesson's comparisons on the page's workers (one per processor), from
//                   Compare to the charts on show: discard 0,30,60,90 over 1000 seeds (median of
//                   three) and 100 discards (0-99) over 1000 seeds, beside grelvian-compare
//                   doing the same on every core in the same run
// usage: node bench/web/page.mjs [--site DIR] [--build DIR] [--loads N]
//   (defaults: build-web/site/, the desktop build build/, 7 loads)
// Leans on tests/web's packages (run `npm ci` there first), and on the desktop build's
// web-reference-pictures for where Plot is.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser } from '../../tests/web/support/browser.mjs';
import { ProgramPage } from '../../tests/web/support/program_page.mjs';
import { serveFolder } from '../../tests/web/support/static_server.mjs';

const here = new URL('.', import.meta.url).pathname;

function parseArguments(argv) {
  const options = { site: join(here, '../../build-web/site'), build: join(here, '../../build'), loads: 7 };
  for (let i = 0; i < argv.length; ++i) {
    const [name, inline] = argv[i].split(/=(.*)/s, 2);
    const value = () => inline ?? argv[++i];
    if (name === '--help' || name === '-h') {
      console.log('usage: node bench/web/page.mjs [--site DIR] [--build DIR] [--loads N]');
      process.exit(0);
    } else if (name === '--site') {
      options.site = value();
    } else if (name === '--build') {
      options.build = value();
    } else if (name === '--loads') {
      options.loads = Number(value());
      if (!Number.isInteger(options.loads) || options.loads < 1) {
        console.error('page.mjs: --loads takes a whole number from 1 up');
        process.exit(2);
      }
    } else {
      console.error(`page.mjs: unknown option '${argv[i]}' (try --help)`);
      process.exit(2);
    }
  }
  options.site = resolve(options.site);
  options.build = resolve(options.build);
  return options;
}

// Where the desktop build puts the Plot button on the 800 x 600 screen.
function plotButton(build) {
  const scratch = mkdtempSync(join(tmpdir(), 'grelvian-web-bench-'));
  try {
    return JSON.parse(execFileSync(join(build, 'tests', 'web-reference-pictures'),
      [join(build, 'BKGND.BMP'), scratch], { encoding: 'utf8' })).plot;
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function transferSizes(site) {
  const sizes = readdirSync(site).map((name) => {
    const bytes = readFileSync(join(site, name));
    return { name, bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  console.log('transfer size (gzip -9):');
  for (const file of sizes) {
    console.log(`  ${file.name.padEnd(28)} ${kilobytes(file.gzip).padStart(11)}  (${kilobytes(file.bytes)} plain)`);
  }
  const code = sizes.filter((f) => /\.(wasm|js|ttf)$/.test(f.name) && f.name !== 'page.js')
    .reduce((sum, f) => sum + f.gzip, 0);
  const all = sizes.filter((f) => !f.name.endsWith('.txt')).reduce((sum, f) => sum + f.gzip, 0);
  console.log(`  wasm + js + fonts: ${(code / 1e6).toFixed(3)} MB (aim: under 1.5 MB)`);
  console.log(`  everything the page loads: ${(all / 1e6).toFixed(3)} MB`);
}

async function firstFrames(browser, url, loads) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const program = await ProgramPage.open(browser, url);
    times.push(await program.page.evaluate(() => window.grelvian.firstFrame));
    await program.close();
  }
  console.log(`first frame: median ${median(times).toFixed(0)} ms over ${loads} loads ` +
    `(${times.map((t) => t.toFixed(0)).join(', ')}) (aim: under 500 ms)`);
}

async function idleTime(browser, url, plot) {
  const program = await ProgramPage.open(browser, url);
  await program.type('30');
  await program.clickCentre(plot);
  await program.wait(7000);
  const cdp = await program.page.createCDPSession();
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const started = Date.now();
  await program.wait(10000);
  const busy = (await taskSeconds()) - before;
  const seconds = (Date.now() - started) / 1000;
  console.log(`idle after an animation: ${(busy * 1000).toFixed(1)} ms of main-thread work in ` +
    `${seconds.toFixed(1)} s = ${(100 * busy / seconds).toFixed(2)}% of a core (aim: under 1%)`);
  await program.close();
}

// The page's time for a comparison, from its own clock: Compare pressed to the charts shown.
async function pageComparison(browser, url, values) {
  const program = await ProgramPage.open(browser, url, { viewport: { width: 1400, height: 1000 } });
  try {
    await program.page.$eval('#compare-values', (field, values) => { field.value = values; }, values);
    await program.page.$eval('#compare-seeds', (field) => { field.value = '1000'; });
    await program.page.click('#compare-run');
    await program.page.waitForFunction(() => ['done', 'refused', 'failed']
      .includes(window.grelvian.comparison.state), { timeout: 600000 });
    const ended = await program.page.evaluate(() => ({ ...window.grelvian.comparison }));
    if (ended.state !== 'done') throw new Error(`the comparison ${values} ended ${ended.state}: ${ended.error}`);
    return ended.finishedAt - ended.startedAt;
  } finally {
    await program.close();
  }
}

function toolComparison(build, values) {
  const started = process.hrtime.bigint();
  execFileSync(join(build, 'grelvian-compare'), [`--discard=${values}`, '--seeds=1000', '--csv=-'],
    { maxBuffer: 1 << 26 });
  return Number(process.hrtime.bigint() - started) / 1e6;
}

async function comparisons(browser, url, build) {
  const workers = await (async () => {
    const program = await ProgramPage.open(browser, url);
    const count = await program.page.evaluate(() => navigator.hardwareConcurrency);
    await program.close();
    return count;
  })();
  const four = [];
  for (let round = 0; round < 3; ++round) four.push(await pageComparison(browser, url, '0,30,60,90'));
  const fourTool = toolComparison(build, '0,30,60,90');
  console.log(`comparison of 4 discards x 1000 seeds on ${workers} workers: median ` +
    `${median(four).toFixed(0)} ms (${four.map((t) => t.toFixed(0)).join(', ')}); ` +
    `grelvian-compare ${fourTool.toFixed(0)} ms, ratio ${(median(four) / fourTool).toFixed(1)}`);
  const hundred = await pageComparison(browser, url, '0-99');
  const hundredTool = toolComparison(build, '0-99');
  console.log(`comparison of 100 discards x 1000 seeds on ${workers} workers: ${hundred.toFixed(0)} ms; ` +
    `grelvian-compare ${hundredTool.toFixed(0)} ms, ratio ${(hundred / hundredTool).toFixed(1)}`);
}

const options = parseArguments(process.argv.slice(2));
const plot = plotButton(options.build);
transferSizes(options.site);
const server = await serveFolder(options.site);
const browser = await launchBrowser('chromium');
try {
  await firstFrames(browser, server.url, options.loads);
  await idleTime(browser, server.url, plot);
  await comparisons(browser, server.url, options.build);
} finally {
  await browser.close();
  await server.close();
}
