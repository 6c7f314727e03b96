// The web page in a real browser (Debian's Chromium, headless), served by a plain static server
// on 127.0.0.1: it must be the desktop program pixel for pixel and behave as it does. The
// desktop build is the reference: its headless driver's pictures (web-reference-pictures) and
// grelvian-series. GRELVIAN_BUILD names the desktop build (default build/), GRELVIAN_SITE the
// page (default build-web/site/). A picture that differs is written to the scratch folder named
// in the failure.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { countPixels, firstDifference, isRed, readPpm, writePpm } from './support/pictures.mjs';
import { ProgramPage } from './support/program_page.mjs';
import { seriesReference } from './support/series_reference.mjs';
import { buildDir, HOOK_TIMEOUT_MS, PROGRAM_TIMEOUT_MS, startSite, stopSite } from './support/test_site.mjs';


const DESKTOP = [0x00, 0x80, 0x80];
// One point every 100 ms after the first: the whole line takes 5.9 s.
const ANIMATION_MS = 5900;

let site;  // the scratch folder, the server and the browser
let reference;  // where the windows and their controls are on the screen, and their pictures
let series;  // grelvian-series's charts
let keepScratch = false;  // a picture was left there for a look

function keep(name, picture) {
  writePpm(join(site.scratch, name), picture);
  keepScratch = true;
}

// Fails with the first wrong pixel, and keeps the page's picture for a look.
function assertSamePicture(actual, expected, name) {
  const difference = firstDifference(expected, actual);
  if (difference) keep(`${name}-actual.ppm`, actual);
  assert.equal(difference, null, `${name}: ${difference} (the page's picture is in ${site.scratch})`);
}

async function redInChart(program, area = reference.chart) {
  return countPixels(await program.pixels(area), isRed);
}

// Clicks Plot; resolves to the page's tick count when the button went up, read before the
// program sees the release (the page's listener runs first).
async function clickPlot(program) {
  await program.page.evaluate(() => window.addEventListener('mouseup', () => {
    window.plotClickedAt = window.grelvian.ticks();
  }, { capture: true, once: true }));
  await program.clickCentre(reference.plot);
  return program.page.evaluate(() => window.plotClickedAt);
}

// Types a percentage into the box (which has the focus at the start) and clicks Plot.
async function plot(program, text) {
  await program.type(text);
  return clickPlot(program);
}

before(async () => {
  site = await startSite('grelvian-web-test-');
  const placed = execFileSync(join(buildDir, 'tests', 'web-reference-pictures'),
    [join(buildDir, 'BKGND.BMP'), site.scratch], { encoding: 'utf8', timeout: PROGRAM_TIMEOUT_MS });
  reference = JSON.parse(placed);
  reference.firstPaint = readPpm(join(site.scratch, 'first-paint.ppm'));
  reference.rangeError = readPpm(join(site.scratch, 'range-error.ppm'));
  series = seriesReference(buildDir, site.scratch);
}, { timeout: HOOK_TIMEOUT_MS });

after(() => stopSite(site, keepScratch), { timeout: HOOK_TIMEOUT_MS });

describe('the web page', () => {
  it('first shows the desktop window, pixel for pixel, on a plain desktop', async () => {
    const program = await ProgramPage.open(site.browser, site.server.url);
    try {
      assertSamePicture(await program.pixels(reference.window), reference.firstPaint, 'first-paint');
      for (const corner of [[0, 0, 1, 1], [799, 599, 1, 1]]) {
        assert.deepEqual([...(await program.pixels(corner)).rgb], DESKTOP);
      }
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  it('grows the line of grelvian-series for the seed it used over about six seconds', async (t) => {
    const program = await ProgramPage.open(site.browser, site.server.url);
    try {
      const ticks = await plot(program, '30');
      const started = Date.now();
      const counts = [];
      // Until the line has stood still for a second after the animation's time.
      while (Date.now() - started < 20000) {
        await program.wait(250);
        counts.push({ at: Date.now() - started, red: await redInChart(program) });
        const last = counts.at(-1);
        const stillSince = counts.find((sample) => sample.red === last.red);
        if (last.at > ANIMATION_MS && last.at - stillSince.at >= 1000) break;
      }
      const final = counts.at(-1).red;
      const finishedAt = counts.find((sample) => sample.red === final).at;
      assert.ok(counts.every((sample, i) => i === 0 || sample.red >= counts[i - 1].red),
        `the line never shrinks: ${JSON.stringify(counts)}`);
      const halfway = counts.find((sample) => sample.at >= ANIMATION_MS / 2).red;
      assert.ok(halfway > 0 && halfway < final, `half-grown halfway: ${JSON.stringify(counts)}`);
      assert.ok(finishedAt >= ANIMATION_MS - 500, `the line was whole after ${finishedAt} ms`);

      const chart = await program.pixels(reference.chart);
      const offset = series.findSeed(chart, ticks, 30);
      if (offset === undefined) keep('chart-actual.ppm', chart);
      t.diagnostic(`the seed was the tick count ${offset} ms after the release`);
      assert.notEqual(offset, undefined,
        `the chart is grelvian-series's for no seed near tick ${ticks} (the page's is in ${site.scratch})`);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  it('pastes the browser\'s clipboard, takes composed text, and copies into the clipboard', async (t) => {
    const program = await ProgramPage.open(site.browser, site.server.url);
    try {
      await program.allowClipboard(new URL(site.server.url).origin);
      await program.page.evaluate(() => navigator.clipboard.writeText('4'));
      await program.press('Control+V');
      // As an input method commits it: text with no key press of its own.
      await program.page.keyboard.sendCharacter('2');
      await program.wait(200);
      await program.press('Control+A');
      await program.press('Control+C');
      await program.wait(200);
      assert.equal(await program.page.evaluate(() => navigator.clipboard.readText()), '42');

      const ticks = await clickPlot(program);
      await program.wait(ANIMATION_MS + 1000);
      const chart = await program.pixels(reference.chart);
      const offset = series.findSeed(chart, ticks, 42);
      t.diagnostic(`the seed was the tick count ${offset} ms after the release`);
      assert.notEqual(offset, undefined, 'the chart is that of "42"');
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  for (const { way, dismiss } of [
    { way: 'Return', dismiss: (program) => program.press('Enter') },
    { way: 'a click on OK', dismiss: (program) => program.clickCentre(reference.ok) },
  ]) {
    it(`shows Range Error over the growing line and closes it on ${way}, the keyboard back on Plot`,
      async () => {
        const program = await ProgramPage.open(site.browser, site.server.url);
        try {
          await plot(program, '30');
          await program.wait(1000);
          // "30x" is refused.
          await program.clickCentre(reference.percentage);
          await program.press('End');
          await plot(program, 'x');
          await program.wait(300);
          assertSamePicture(await program.pixels(reference.box), reference.rangeError, 'range-error');

          // The chart's part right of the box goes on growing behind it.
          const box = reference.box;
          const chart = reference.chart;
          const uncovered = [box[0] + box[2], chart[1], chart[0] + chart[2] - box[0] - box[2], chart[3]];
          const before = await redInChart(program, uncovered);
          await program.wait(1500);
          assert.ok(await redInChart(program, uncovered) > before, 'the line grows behind the box');

          await dismiss(program);
          await program.wait(300);
          assert.notEqual(firstDifference(reference.rangeError, await program.pixels(reference.box)),
            null, 'the box is gone');
          // The focus is back on Plot, which the click gave it, as on the desktop: Space
          // presses it, and the text is refused again.
          await program.press(' ');
          await program.wait(300);
          assertSamePicture(await program.pixels(reference.box), reference.rangeError, 'range-error-again');
          await program.press('Enter');
          await program.wait(300);
          assert.notEqual(firstDifference(reference.rangeError, await program.pixels(reference.box)),
            null, 'the box is gone again');
          assert.deepEqual(program.errors, []);
        } finally {
          await program.close();
        }
      });
  }

  for (const deviceScaleFactor of [1, 2, 1.5]) {
    it(`ends on Close, leaving the bare desktop and a line saying how to start again (density ${deviceScaleFactor})`,
      async () => {
        const program = await ProgramPage.open(site.browser, site.server.url, { deviceScaleFactor });
        try {
          // One canvas pixel per program pixel, shown as a whole number of screen pixels each.
          const shown = await program.canvasBox();
          const factor = Math.max(1, Math.floor(deviceScaleFactor));
          assert.ok(Math.abs(shown.width * deviceScaleFactor - 800 * factor) < 0.5,
            `the canvas is ${shown.width} CSS pixels wide`);

          await program.clickCentre(reference.close);
          await program.page.waitForFunction(() => window.grelvian.ended, { timeout: 5000 });
          const screen = await program.pixels([0, 0, 800, 600]);
          assert.equal(countPixels(screen, (r, g, b) => r === DESKTOP[0] && g === DESKTOP[1] &&
            b === DESKTOP[2]), 800 * 600, 'only the desktop is left');
          assert.match(await program.statusText(), /Reload the page to start it again/);
          assert.deepEqual(program.errors, []);
        } finally {
          await program.close();
        }
      });
  }
});
