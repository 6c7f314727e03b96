// Runs the lesson's plain WebAssembly module (lesson.wasm) without a runtime script: the few
// imports it makes (a write to standard error, which only a failed check makes, and an end that
// never comes), and its texts in and out of its memory. Leans on nothing but WebAssembly and
// TextEncoder/TextDecoder.
(function (global) {
  'use strict';

  var encoder = new TextEncoder();
  var decoder = new TextDecoder();

  // Resolves to the instance's exports, ready to call. module: a compiled WebAssembly.Module.
  function instantiate(module) {
    var memory = null;
    var errorText = '';
    var imports = {
      env: {emscripten_notify_memory_growth: function () {}},
      wasi_snapshot_preview1: {
        fd_write: function (fd, vectors, count, writtenAt) {
          var view = new DataView(memory.buffer);
          var written = 0;
          for (var i = 0; i < count; ++i) {
            var at = view.getUint32(vectors + 8 * i, true);
            var length = view.getUint32(vectors + 8 * i + 4, true);
            errorText += decoder.decode(new Uint8Array(memory.buffer, at, length));
            written += length;
          }
          view.setUint32(writtenAt, written, true);
          var end = errorText.lastIndexOf('\n');
          if (end >= 0) {
            console.error('Grelvian: ' + errorText.slice(0, end));
            errorText = errorText.slice(end + 1);
          }
          return 0;
        },
        fd_close: function () { return 0; },
        fd_seek: function () { return 70; },  // not seekable
        proc_exit: function (status) {
          throw new Error('the lesson\'s module ended with status ' + status);
        }
      }
    };
    return WebAssembly.instantiate(module, imports).then(function (instance) {
      memory = instance.exports.memory;
      instance.exports._initialize();
      return instance.exports;
    });
  }

  // A copy of the module's text of size bytes at pointer.
  function readText(exports, pointer, size) {
    return decoder.decode(new Uint8Array(exports.memory.buffer, pointer, size));
  }

  // Calls use(pointer) with text as a NUL-terminated string in the module's memory.
  function withText(exports, text, use) {
    var bytes = encoder.encode(text);
    var pointer = exports.malloc(bytes.length + 1);
    try {
      var view = new Uint8Array(exports.memory.buffer, pointer, bytes.length + 1);
      view.set(bytes);
      view[bytes.length] = 0;
      return use(pointer);
    } finally {
      exports.free(pointer);
    }
  }

  global.GrelvianPlainModule = {instantiate: instantiate, readText: readText, withText: withText};
})(typeof self !== 'undefined' ? self : globalThis);
