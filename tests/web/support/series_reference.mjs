// grelvian-series of the desktop build as the reference for the page's charts: the chart it
// draws for a seed and discard percentage, and the seed of a chart the page drew after a click.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { decodePng, firstDifference } from './pictures.mjs';

export function seriesReference(buildDir, scratch) {
  // The chart as grelvian-series draws it for a seed and discard percentage.
  function chart(seed, discard) {
    const file = join(scratch, 'chart.png');
    execFileSync(join(buildDir, 'grelvian-series'),
      ['--seed', String(seed), '--discard', String(discard), '--png', file, '--scale', '1'],
      { timeout: 60000 });
    return decodePng(readFileSync(file));
  }

  // The seed is the low 16 bits of the tick count when the program handled the click, a moment
  // after the page's clock was read as the button went up: the seeds from that reading on, and a
  // few before it in case the two readings round apart. Returns how many milliseconds after the
  // reading the seed's tick count was, or undefined when no seed near it draws this chart.
  function findSeed(picture, ticksAtClick, discard) {
    const offsets = [];
    for (let offset = 0; offset <= 300; ++offset) offsets.push(offset);
    for (let offset = 1; offset <= 20; ++offset) offsets.push(-offset);
    return offsets.find((offset) => firstDifference(
      chart((ticksAtClick + offset) & 0xffff, discard), picture) === null);
  }

  return { chart, findSeed };
}
