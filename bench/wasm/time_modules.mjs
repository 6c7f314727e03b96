// The WebAssembly side of bench-wasm: loads both modules, then for each line on standard input
// ("batch COUNT" or "engine COUNT") runs that many experiments (seeds 1 on, discard 30, the
// program's percentages) and answers with the seconds they took, one line each. The benchmark
// starts it pinned to its own core and times the native side between the lines.
//   node time_modules.mjs MODULE_FOLDER
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { createInterface } from 'node:readline';

const folder = process.argv[2];
const require = createRequire(import.meta.url);
// Node has fetch, which this Emscripten's loader would try on a file path: hand it the bytes.
const load = (name) => require(path.resolve(folder, `${name}.js`))({
  wasmBinary: readFileSync(path.resolve(folder, `${name}.wasm`)),
});
const batch = await load('grelvian-batch');
const engine = await load('grelvian-engine');

const MOST = 100000;
const experiments = batch._malloc(8 * MOST);
const results = batch._malloc(1200 * MOST);
for (let index = 0; index < MOST; ++index) {
  const at = (experiments >> 1) + 4 * index;
  batch.HEAPU16.set([(index + 1) & 0xFFFF, 30, 2, 100], at);
}
const means = engine._malloc(240 * 2000);

const run = {
  batch: (count) => batch._grelvian_batch_run(experiments, count, results, 0, 0),
  engine: (count) => engine._grelvian_engine_run(1, count, 30, 2, 100, means),
};
for await (const line of createInterface({ input: process.stdin })) {
  const [what, countText] = line.trim().split(' ');
  const count = Math.min(Number(countText), what === 'batch' ? MOST : 2000);
  const start = performance.now();
  run[what](count);
  console.log(((performance.now() - start) / 1000).toFixed(6));
}
