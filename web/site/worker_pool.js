// The page's workers: one per processor the browser reports, each with its own instance of the
// batch engine (batch_worker.js), so that no memory is shared and the page needs no special
// headers. A run is a flat list of experiments, handed out in chunks of 32 to whichever worker is
// free, as the desktop's batch engine hands them to its threads; each worker holds at most two
// chunks, so that it never waits for the page between them. A new run cancels the one before:
// its chunks not yet sent are dropped, and records that still come back for it are ignored.
(function (global) {
  'use strict';

  var CHUNK = 32;
  var HELD_PER_WORKER = 2;

  // module: a promise of the compiled grelvian-batch.wasm.
  function WorkerPool(module, count) {
    this.module = module;
    this.count = Math.max(1, count || navigator.hardwareConcurrency || 1);
    this.workers = [];
    this.run = null;
    this.lastRequest = 0;
  }

  WorkerPool.prototype.start = function () {
    if (this.workers.length > 0) return;
    var pool = this;
    for (var i = 0; i < this.count; ++i) {
      var worker = {thread: new Worker('batch_worker.js'), held: 0};
      worker.thread.onmessage = this.received.bind(this, worker);
      worker.thread.onerror = function (event) {
        event.preventDefault();
        pool.fail('a worker failed: ' + (event.message || 'unknown error'));
      };
      this.workers.push(worker);
    }
    this.module.then(function (compiled) {
      pool.workers.forEach(function (worker) { worker.thread.postMessage({module: compiled}); });
    }, function (error) { pool.fail('grelvian-batch.wasm could not be loaded: ' + error.message); });
  };

  // Runs total experiments; job.experiment(index, into, at) writes the seed, discard, mutation
  // and crossover of experiment index into a Uint16Array from place at. job.records(first,
  // count, bytes) takes the records of experiments first to first + count - 1 (in any order of
  // chunks), job.progress(done, total) and job.done() say how far it is, job.failed(reason) that
  // it cannot go on. Returns a function that cancels it.
  WorkerPool.prototype.submit = function (total, job) {
    this.start();
    this.cancel();
    var run = {request: ++this.lastRequest, total: total, next: 0, done: 0, job: job};
    this.run = run;
    this.feed();
    if (total === 0) this.finish(run);
    var pool = this;
    return function () { if (pool.run === run) pool.cancel(); };
  };

  WorkerPool.prototype.cancel = function () {
    this.run = null;
  };

  WorkerPool.prototype.busy = function () { return this.run !== null; };

  WorkerPool.prototype.feed = function () {
    var run = this.run;
    if (!run) return;
    for (var round = 0; round < HELD_PER_WORKER; ++round) {
      for (var i = 0; i < this.workers.length && run.next < run.total; ++i) {
        var worker = this.workers[i];
        if (worker.held > round) continue;
        var first = run.next;
        var count = Math.min(CHUNK, run.total - first);
        var experiments = new Uint16Array(count * 4);
        for (var k = 0; k < count; ++k) run.job.experiment(first + k, experiments, k * 4);
        run.next += count;
        ++worker.held;
        worker.thread.postMessage({request: run.request, first: first, experiments: experiments},
                                  [experiments.buffer]);
      }
    }
  };

  WorkerPool.prototype.received = function (worker, event) {
    var message = event.data;
    --worker.held;
    var run = this.run;
    if (!run || message.request !== run.request) {
      this.feed();
      return;
    }
    if (message.error) {
      this.fail(message.error);
      return;
    }
    run.job.records(message.first, message.count, new Uint8Array(message.records));
    run.done += message.count;
    if (this.run !== run) return;  // the records' taker started another run
    this.feed();
    run.job.progress(run.done, run.total);
    if (run.done === run.total) this.finish(run);
  };

  WorkerPool.prototype.finish = function (run) {
    if (this.run === run) this.run = null;
    run.job.done();
  };

  WorkerPool.prototype.fail = function (reason) {
    var run = this.run;
    this.run = null;
    if (run) run.job.failed(reason);
  };

  global.GrelvianWorkerPool = WorkerPool;
})(window);
