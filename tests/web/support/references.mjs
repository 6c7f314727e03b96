// What the desktop build says the page's lesson must show, for the browser tests: where the
// windows and their controls are and their pictures (web-reference-pictures), the means of one
// run (grelvian-series; its charts are in series_reference.mjs), the counts of 1s of a run
// (web-reference-ones) and grelvian-compare's outputs. buildDir is the desktop build, scratch a folder for the files they write. Each program
// has a deadline, so that a test fails rather than hangs.
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { readPpm } from './pictures.mjs';

const PROGRAM_TIMEOUT_MS = 60000;

export function screenPlaces(buildDir, scratch) {
  const places = JSON.parse(execFileSync(join(buildDir, 'tests', 'web-reference-pictures'),
    [join(buildDir, 'BKGND.BMP'), scratch], { encoding: 'utf8', timeout: PROGRAM_TIMEOUT_MS }));
  places.firstPaint = readPpm(join(scratch, 'first-paint.ppm'));
  places.rangeError = readPpm(join(scratch, 'range-error.ppm'));
  return places;
}

// The 60 means of a run, as single-precision numbers.
export function seriesMeans(buildDir, seed, discard) {
  const text = execFileSync(join(buildDir, 'grelvian-series'),
    ['--seed', String(seed), '--discard', String(discard), '--csv'],
    { encoding: 'utf8', timeout: PROGRAM_TIMEOUT_MS });
  return text.trim().split('\n').slice(1).map((line) => Math.fround(Number(line.split(',')[1])));
}

// ones[g][p]: how many individuals of generation g carry a 1 at gene p.
export function runOnes(buildDir, seed, discard) {
  return JSON.parse(execFileSync(join(buildDir, 'tests', 'web-reference-ones'),
    [String(seed), String(discard)], { encoding: 'utf8', timeout: PROGRAM_TIMEOUT_MS }));
}

// grelvian-compare run with these words: { status, stderr, file (the bytes of the file named by
// output, when it wrote one) }.
export function compareTool(buildDir, words, output) {
  const run = spawnSync(join(buildDir, 'grelvian-compare'), words,
    { encoding: 'utf8', timeout: PROGRAM_TIMEOUT_MS });
  let file = null;
  if (run.status === 0 && output) file = readFileSync(output);
  return { status: run.status, stderr: run.stderr, file };
}
