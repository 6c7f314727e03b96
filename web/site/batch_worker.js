// One of the page's workers: its own instance of the batch engine's module (grelvian-batch.js and
// .wasm), which runs the chunks of experiments the page sends, one after the other on this
// thread, and sends back their records. The page compiles the module once and hands it over;
// chunks that come before the instance is ready wait in order.
//
// Messages in:  {module}  then  {request, first, experiments: Uint16Array of seed, discard,
//               mutation, crossover per experiment}
// Messages out: {request, first, count, records: ArrayBuffer of count records of 1200 bytes}
//               or {request, first, error}
'use strict';

importScripts('grelvian-batch.js');

var engine = null;
var failure = null;
var waiting = [];
var room = {experiments: 0, results: 0, count: 0};

function refuse(chunk) {
  postMessage({request: chunk.request, first: chunk.first, error: failure});
}

// Room in the module's memory for count experiments and their results, kept for the next chunk.
function roomFor(count) {
  if (room.count < count) {
    if (room.count > 0) {
      engine._free(room.experiments);
      engine._free(room.results);
    }
    room.experiments = engine._malloc(count * engine._grelvian_batch_experiment_size());
    room.results = engine._malloc(count * engine._grelvian_batch_result_size());
    room.count = count;
  }
  return room;
}

function run(chunk) {
  if (failure) {
    refuse(chunk);
    return;
  }
  var count = chunk.experiments.length / 4;
  var place = roomFor(count);
  engine.HEAPU16.set(chunk.experiments, place.experiments >> 1);
  if (!engine._grelvian_batch_run(place.experiments, count, place.results, 1, 0)) {
    postMessage({request: chunk.request, first: chunk.first,
                 error: 'the batch engine refused the experiments'});
    return;
  }
  var size = count * engine._grelvian_batch_result_size();
  var bytes = engine.HEAPU8.slice(place.results, place.results + size);
  postMessage({request: chunk.request, first: chunk.first, count: count, records: bytes.buffer},
              [bytes.buffer]);
}

onmessage = function (event) {
  var message = event.data;
  if (message.module) {
    GrelvianBatch({
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(message.module, imports).then(function (instance) {
          receive(instance, message.module);
        }, function (error) {
          failure = 'the batch engine could not start: ' + error;
          waiting.splice(0).forEach(refuse);
        });
        return {};
      }
    }).then(function (instance) {
      engine = instance;
      waiting.splice(0).forEach(run);
    });
    return;
  }
  if (engine || failure) {
    run(message);
  } else {
    waiting.push(message);
  }
};
