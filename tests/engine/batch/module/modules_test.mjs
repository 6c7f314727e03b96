// The WebAssembly modules against the desktop: every experiment of the shared table run by the
// batch engine's module on each of its paths, with the counts of 1s, must give the native batch
// engine's results byte for byte, and the program engine's module (built as the page builds it)
// the same 60 means. Run by ctest:
//   node modules_test.mjs MODULE_FOLDER REFERENCE_PROGRAM
// Exits 1 naming the first difference, 0 when everything is equal.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [folder, referenceProgram] = process.argv.slice(2);
const require = createRequire(import.meta.url);

// Node has fetch, which this Emscripten's loader would try on a file path: hand it the bytes.
async function load(name) {
  const create = require(path.resolve(folder, `${name}.js`));
  return create({ wasmBinary: readFileSync(path.resolve(folder, `${name}.wasm`)) });
}

function fail(message) {
  console.error(`modules_test: ${message}`);
  process.exit(1);
}

const reference = execFileSync(referenceProgram, { maxBuffer: 1 << 26 });
const count = reference.readUInt32LE(0);
const experimentBytes = reference.subarray(4, 4 + 8 * count);
const resultSize = 1200;
const expected = reference.subarray(4 + 8 * count);
if (expected.length !== count * resultSize) fail('the reference program wrote too little');

const batch = await load('grelvian-batch');
if (batch._grelvian_batch_experiment_size() !== 8 ||
    batch._grelvian_batch_result_size() !== resultSize) {
  fail('the module lays its records out differently from the desktop');
}
if (batch._grelvian_batch_vector_path() !== 1) fail('the module was built without its vector path');
const experiments = batch._malloc(8 * count);
const results = batch._malloc(resultSize * count);
batch.HEAPU8.set(experimentBytes, experiments);
const describe = (index) => {
  const e = experimentBytes.subarray(8 * index, 8 * index + 8);
  const view = new DataView(e.buffer, e.byteOffset, 8);
  return `seed ${view.getUint16(0, true)}, discard ${view.getInt16(2, true)}, ` +
    `mutation ${view.getInt16(4, true)}, crossover ${view.getInt16(6, true)}`;
};
for (const [name, pathNumber] of [['portable', 1], ['vector', 2]]) {
  batch.HEAPU8.fill(0xAA, results, results + resultSize * count);
  if (batch._grelvian_batch_run(experiments, count, results, 1, pathNumber) !== 1) {
    fail(`the ${name} path refused the table`);
  }
  const actual = batch.HEAPU8.subarray(results, results + resultSize * count);
  for (let index = 0; index < count; ++index) {
    const at = index * resultSize;
    if (Buffer.compare(actual.subarray(at, at + resultSize),
      expected.subarray(at, at + resultSize)) !== 0) {
      fail(`the ${name} path differs from the desktop for ${describe(index)}`);
    }
  }
}
// A discard out of range is refused before anything runs.
batch.HEAP16[(experiments >> 1) + 1] = 100;
if (batch._grelvian_batch_run(experiments, count, results, 0, 0) !== 0) {
  fail('a discard of 100 was not refused');
}

const engine = await load('grelvian-engine');
const means = engine._malloc(60 * 4);
const view = new DataView(experimentBytes.buffer, experimentBytes.byteOffset, 8 * count);
for (let index = 0; index < count; ++index) {
  const at = 8 * index;
  engine._grelvian_engine_run(view.getUint16(at, true), 1, view.getInt16(at + 2, true),
    view.getInt16(at + 4, true), view.getInt16(at + 6, true), means);
  const actual = engine.HEAPU8.subarray(means, means + 240);
  if (Buffer.compare(actual, expected.subarray(index * resultSize, index * resultSize + 240)) !== 0) {
    fail(`the program engine's means differ from the desktop for ${describe(index)}`);
  }
}
console.log(`modules_test: ${count} experiments equal on both modules and both batch paths`);
