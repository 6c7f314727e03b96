// The page for every student: a phone's narrow touch screen, the keyboard alone and a screen
// reader, a link opened offline after one visit, a page opened as a file. The program's window
// is the one of page.test.mjs; what is tested here is how the page presents it and drives it.
// Where the window's controls are comes from the page's own text of the screen, as a screen
// reader would hear it. GRELVIAN_BUILD names the desktop build, GRELVIAN_SITE the page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, it } from 'node:test';

import { browserKind } from './support/browser.mjs';
import { countPixels, decodePng, enlarge, firstDifference, isRed, readPpm } from './support/pictures.mjs';
import { ProgramPage } from './support/program_page.mjs';
import { seriesReference } from './support/series_reference.mjs';
import { serveFolder } from './support/static_server.mjs';
import { buildDir, HOOK_TIMEOUT_MS, siteDir, startSite, stopSite } from './support/test_site.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const RANGE_ERROR = 'Range Error: Please enter a value between 0 and 99';
const PHONE = { width: 390, height: 844, hasTouch: true, isMobile: true };

let site;  // the scratch folder, the server and the browser
let series;

before(async () => {
  site = await startSite('grelvian-access-test-');
  series = seriesReference(buildDir, site.scratch);
}, { timeout: HOOK_TIMEOUT_MS });

after(() => stopSite(site), { timeout: HOOK_TIMEOUT_MS });

// The main window's controls as the page describes them: { edit, plot, close, chart } boxes in
// screen pixels.
async function controls(program) {
  const { windows } = await program.page.evaluate(() => window.grelvian.screenText());
  const main = windows.find((w) => w.class === 'GrelvianMain');
  const find = (test) => main.children.find(test).box;
  return {
    window: main.box,
    edit: find((c) => c.class === 'edit'),
    plot: find((c) => c.text === 'Plot'),
    close: find((c) => c.text === 'Close'),
    chart: find((c) => c.id === 1002),
  };
}

async function waitForText(program, selector, pattern, timeout = 5000) {
  await program.page.waitForFunction((selector, source) =>
    new RegExp(source).test(document.querySelector(selector).textContent),
  { timeout }, selector, pattern.source);
}

// Presses Tab until the element has the focus; fails after a few dozen presses.
async function tabTo(program, selector) {
  for (let i = 0; i < 30; ++i) {
    await program.press('Tab');
    if (await program.page.evaluate((s) => document.activeElement === document.querySelector(s), selector)) return;
  }
  assert.fail(`Tab never reached ${selector}`);
}

describe(`the page for every student (${browserKind()})`, () => {
  it('shows the whole window on a phone, and a tap on Plot plots', async () => {
    const program = await ProgramPage.open(site.browser, site.server.url, { viewport: PHONE });
    try {
      const pageWidth = await program.page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(pageWidth <= PHONE.width, `the page is ${pageWidth} pixels wide, more than the phone`);
      const box = await program.canvasBox();
      assert.ok(box.x >= 0 && box.x + box.width <= PHONE.width, `the screen lies at ${JSON.stringify(box)}`);
      const places = await controls(program);
      const [left, top] = await program.pagePoint(places.window[0], places.window[1]);
      const [right] = await program.pagePoint(places.window[0] + places.window[2] - 1, 0);
      assert.ok(left >= 0 && right <= PHONE.width && top >= 0, `the window spans ${left}..${right}`);

      await program.tapCentre(places.edit);
      assert.equal(await program.page.evaluate(() => document.activeElement.id), 'keys',
        'a tap in the window gives the page\'s keyboard field the focus, for the on-screen keyboard');
      await program.type('30');
      await program.tapCentre(places.plot);
      await program.wait(1500);
      assert.ok(countPixels(await program.pixels(places.chart), isRed) > 0, 'the line grows');
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  it('runs from the keyboard alone: the page\'s field and Plot drive the window', async (t) => {
    const program = await ProgramPage.open(site.browser, site.server.url);
    try {
      const places = await controls(program);
      await program.page.evaluate(() => document.activeElement.blur());
      await tabTo(program, '#drive-percentage');
      await program.type('30');
      await program.page.evaluate(() => document.getElementById('drive').addEventListener('submit',
        () => { window.plotAt = window.grelvian.ticks(); }, { capture: true, once: true }));
      await program.press('Enter');
      await program.wait(7000);
      const ticks = await program.page.evaluate(() => window.plotAt);
      const offset = series.findSeed(await program.pixels(places.chart), ticks, 30);
      t.diagnostic(`the seed was the tick count ${offset} ms after the page's Plot`);
      assert.notEqual(offset, undefined, 'the window drew grelvian-series\'s line for "30"');
      assert.match(await program.page.$eval('#screen-text', (e) => e.textContent),
        /edit box holding "30".*button Plot.*button Close/);
      // The live region says the run's seed, the one the window used, and its first and last
      // means as grelvian-series writes them for that seed.
      const said = await program.page.$eval('#drive-live', (e) => e.textContent);
      const result = /^Plotted 30 % discarded, seed (\d+): mean fitness ([\d.]+) in generation 0, ([\d.]+) in generation 59\.$/.exec(said);
      assert.ok(result, `the live region says ${said}`);
      assert.equal(Number(result[1]), (ticks + offset) & 0xffff);
      const means = execFileSync(join(buildDir, 'grelvian-series'), ['--seed', result[1], '--discard', '30'],
        { encoding: 'utf8', timeout: 60000 }).trim().split('\n');
      assert.deepEqual([result[2], result[3]], [means[0], means[59]]);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  it('reads out Range Error and its text, and the page\'s OK closes the box', async () => {
    const program = await ProgramPage.open(site.browser, site.server.url);
    try {
      await program.page.focus('#drive-percentage');
      await program.type('150');
      await program.press('Enter');
      await waitForText(program, '#drive-alert', /Range Error/);
      assert.equal((await program.page.$eval('#drive-alert-text', (e) => e.textContent)), RANGE_ERROR);
      assert.equal(await program.page.$eval('#drive-alert', (e) => e.hidden), false);
      assert.equal(await program.page.evaluate(() => document.activeElement.id), 'drive-ok');

      await program.press('Enter');
      await program.page.waitForFunction(() => document.getElementById('drive-alert').hidden,
        { timeout: 5000 });
      const { windows } = await program.page.evaluate(() => window.grelvian.screenText());
      assert.deepEqual(windows.filter((w) => w.visible).map((w) => w.class), ['GrelvianMain']);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  it('has labelled controls and no serious or critical axe-core violation, before and after a comparison', async () => {
    const program = await ProgramPage.open(site.browser, site.server.url);
    const seriousViolations = async () => {
      const results = await program.page.evaluate(() => window.axe.run(document));
      return results.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
    };
    try {
      await program.page.evaluate(axeSource);
      assert.deepEqual(await seriousViolations(), []);
      // With the four charts, the table and the population drawn.
      await program.page.$eval('#compare-seeds', (field) => { field.value = '20'; });
      await program.page.click('#compare-run');
      await program.page.waitForFunction(() => window.grelvian.comparison.state === 'done',
        { timeout: 60000 });
      assert.ok(await program.page.$$eval('#compare-charts svg', (svgs) => svgs.length) >= 4);
      assert.deepEqual(await seriousViolations(), []);
      const names = await program.page.evaluate(() => ({
        field: document.getElementById('drive-percentage').labels[0].textContent,
        canvas: document.getElementById('screen').getAttribute('aria-label'),
        keys: document.getElementById('keys').getAttribute('aria-hidden'),
      }));
      assert.match(names.field, /Percentage of the population to discard/);
      assert.equal(names.canvas, 'The Grelvian window');
      assert.equal(names.keys, null, 'the field that takes the keys is not hidden from readers');
      // What a screen reader is given, where the browser's driver can read it (Chromium's).
      if (browserKind() === 'chromium') {
        const nodes = [];
        (function walk(node) {
          nodes.push(`${node.role}: ${node.name}`);
          (node.children ?? []).forEach(walk);
        })(await program.page.accessibility.snapshot());
        for (const expected of ['image: The Grelvian window',
          'spinbutton: Percentage of the population to discard each generation (0 to 99)',
          'button: Plot', 'button: Close']) {
          assert.ok(nodes.includes(expected), `the accessibility tree holds "${expected}"`);
        }
      }
    } finally {
      await program.close();
    }
  });

  it('shows the window at device pixel ratio 2 as the desktop does at 192 dpi, pixel for pixel', async () => {
    const placed = JSON.parse(execFileSync(join(buildDir, 'tests', 'web-reference-pictures'),
      [join(buildDir, 'BKGND.BMP'), site.scratch], { encoding: 'utf8', timeout: 60000 }));
    const expected = enlarge(readPpm(join(site.scratch, 'first-paint.ppm')), 2);
    const program = await ProgramPage.open(site.browser, site.server.url, { deviceScaleFactor: 2 });
    try {
      const [x, y, width, height] = placed.window;
      const box = await program.canvasBox();
      const clip = { x: box.x + x * box.width / 800, y: box.y + y * box.height / 600, width, height };
      // The edit box's caret blinks: one of a few pictures a blink apart shows it as at the start.
      let difference;
      for (let i = 0; i < 5 && difference !== null; ++i) {
        if (i > 0) await program.wait(250);
        difference = firstDifference(expected, decodePng(await program.page.screenshot({ clip })));
      }
      assert.equal(difference, null);
    } finally {
      await program.close();
    }
  });

  it('copies a link that, opened in a new page, shows the same run and numbers', async () => {
    const address = `${site.server.url}#run=4242&run-discard=60`;
    const first = await ProgramPage.open(site.browser, address);
    const shown = (program) => program.page.waitForFunction(() =>
      /Seed 4242/.test(document.getElementById('run-title').textContent), { timeout: 15000 })
      .then(() => program.page.evaluate(() => [document.getElementById('run-title').textContent,
        document.getElementById('run-summary').textContent]));
    try {
      await first.allowClipboard(new URL(site.server.url).origin);
      const before = await shown(first);
      await first.page.click('#copy-link');
      await waitForText(first, '#copy-link-said', /Copied/);
      const link = await first.page.evaluate(() => navigator.clipboard.readText());
      assert.equal(link, address);
      const second = await ProgramPage.open(site.browser, link);
      try {
        assert.deepEqual(await shown(second), before);
      } finally {
        await second.close();
      }
    } finally {
      await first.close();
    }
  });

  it('refuses a screen smaller than the window, with a line on the page', async () => {
    const program = await ProgramPage.open(site.browser, `${site.server.url}?screen=200x150`);
    try {
      assert.deepEqual(await program.screenSize(), [800, 600]);
      assert.match(await program.page.$eval('#notice', (e) => e.textContent),
        /The screen 200x150 is smaller than the Grelvian window/);
    } finally {
      await program.close();
    }
  });

  it('opened as a file, says it needs a web server and how to start one', async () => {
    const program = await ProgramPage.open(site.browser, pathToFileURL(join(siteDir, 'index.html')).href,
      { ready: false });
    try {
      await waitForText(program, '#status', /needs to be opened from a web server/);
      assert.match(await program.page.$eval('#notice', (e) => e.textContent), /python3 -m http\.server/);
    } finally {
      await program.close();
    }
  });

  it('opens again with the server stopped, once it has been opened', async () => {
    const ownServer = await serveFolder(siteDir);
    const program = await ProgramPage.open(site.browser, ownServer.url);
    try {
      await program.page.evaluate(() => navigator.serviceWorker.ready);
      await ownServer.close();
      await program.page.reload();
      await program.page.waitForFunction(() => window.grelvian && window.grelvian.firstFrame !== null,
        { timeout: 15000 });
      assert.equal(await program.statusText(), '');
    } finally {
      await program.close();
      await ownServer.close();
    }
  });
});
