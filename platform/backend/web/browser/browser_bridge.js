// The JavaScript half of the browser backend, linked into the page's script by Emscripten: the
// canvas that shows the program's screen, the input the page collects for it, the wait that
// hands control back to the browser, and the page's clipboard. Declared for C in
// browser_bridge.h; knows nothing of windows, which the C++ half keeps.
//
// The canvas holds one pixel per program pixel and is shown enlarged by a whole factor of screen
// pixels (CSS image-rendering: pixelated), so that lines and glyphs stay crisp: the largest whole
// factor that the page's width leaves room for, and where not even one screen pixel per program
// pixel fits (a phone), scaled down smoothly to the width there is. The mouse is mapped back
// through the shown size, so either way a click lands on the program pixel under it.

mergeInto(LibraryManager.library, {
  $GrelvianBridge: {
    canvas: null,
    context: null,
    keySink: null,
    queue: [],
    wake: null,
    clipboard: '',
    // A paste chord waits for the browser's paste event, which carries the clipboard's text.
    heldPaste: null,
    heldPasteTimer: 0,

    EVENT_SIZE: 92,
    KINDS: {move: 1, down: 2, up: 3, keyDown: 4, keyUp: 5, text: 6},

    scaleCanvas: function () {
      var B = GrelvianBridge;
      var ratio = window.devicePixelRatio || 1;
      // CSS pixels the page leaves for the screen.
      var room = Module['roomForScreen'] ? Module['roomForScreen']() : window.innerWidth;
      var width = B.canvas.width;
      var factor = Math.max(1, Math.floor(ratio));
      while (factor > 1 && width * factor / ratio > room) --factor;
      var shown = width * factor / ratio;
      var fitted = shown > room && room > 0;
      if (fitted) shown = room;
      B.canvas.style.width = shown + 'px';
      B.canvas.style.height = (shown * B.canvas.height / width) + 'px';
      B.canvas.style.imageRendering = fitted ? 'auto' : 'pixelated';
    },

    modifiers: function (e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    },

    push: function (event) {
      var B = GrelvianBridge;
      B.queue.push(event);
      if (B.wake) B.wake();
    },

    // Program pixels of the screen under a mouse event, wherever on the page it happened.
    pushMouse: function (kind, e) {
      var B = GrelvianBridge;
      var box = B.canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0) return;
      B.push({
        kind: kind,
        x: Math.floor((e.clientX - box.left) * B.canvas.width / box.width),
        y: Math.floor((e.clientY - box.top) * B.canvas.height / box.height),
        button: e.button || 0,
        clicks: e.detail || 1,
        modifiers: B.modifiers(e)
      });
    },

    keyEvent: function (kind, e) {
      var characters = Array.from(e.key);
      return {
        kind: kind,
        modifiers: GrelvianBridge.modifiers(e),
        character: characters.length === 1 ? characters[0].codePointAt(0) : 0,
        key: e.key,
        code: e.code
      };
    },

    releaseHeldPaste: function () {
      var B = GrelvianBridge;
      if (!B.heldPaste) return;
      clearTimeout(B.heldPasteTimer);
      var held = B.heldPaste;
      B.heldPaste = null;
      B.push(held);
    },

    writeString: function (text, pointer, size) {
      stringToUTF8(text.length < size ? text : text.slice(0, size - 1), pointer, size);
    },

    listen: function () {
      var B = GrelvianBridge;
      var canvas = B.canvas;
      var held = 0;  // buttons down that went down on the canvas

      canvas.addEventListener('mousedown', function (e) {
        e.preventDefault();
        B.keySink.focus({preventScroll: true});
        held |= 1 << e.button;
        B.pushMouse(B.KINDS.down, e);
      });
      // Moves and releases are followed over the whole page, so that a drag that leaves the
      // canvas still reaches the window that holds the pointer.
      window.addEventListener('mousemove', function (e) {
        if (held || e.target === canvas) B.pushMouse(B.KINDS.move, e);
      });
      window.addEventListener('mouseup', function (e) {
        if (!(held & (1 << e.button)) && e.target !== canvas) return;
        held &= ~(1 << e.button);
        B.pushMouse(B.KINDS.up, e);
      });
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

      var sink = B.keySink;
      sink.addEventListener('keydown', function (e) {
        if (e.isComposing || e.key === 'Dead' || e.key === 'Process') return;
        var event = B.keyEvent(B.KINDS.keyDown, e);
        var paste = (e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'v' || e.key === 'V');
        if (paste) {
          // Left to the browser, which then fires the paste event with its clipboard's text;
          // should none come, the page's own clipboard is pasted.
          B.releaseHeldPaste();
          B.heldPaste = event;
          B.heldPasteTimer = setTimeout(B.releaseHeldPaste, 100);
          return;
        }
        // The page's own keys (reload, the developer tools) stay the browser's.
        if (e.metaKey || (e.ctrlKey && (e.key === 'r' || e.key === 'R' || e.key === 'F5'))) return;
        if (/^F[0-9]+$/.test(e.key)) return;
        e.preventDefault();
        B.push(event);
      });
      sink.addEventListener('keyup', function (e) {
        if (e.isComposing) return;
        B.push(B.keyEvent(B.KINDS.keyUp, e));
      });
      sink.addEventListener('paste', function (e) {
        e.preventDefault();
        var text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
        if (text) B.clipboard = text;
        B.releaseHeldPaste();
      });
      // Text an input method or a dead key composed, which no key press typed.
      var takeText = function () {
        var text = sink.value;
        sink.value = '';
        Array.from(text).forEach(function (character) {
          B.push({kind: B.KINDS.text, character: character.codePointAt(0), modifiers: 0});
        });
      };
      sink.addEventListener('compositionend', takeText);
      sink.addEventListener('input', function (e) { if (!e.isComposing) takeText(); });

      window.addEventListener('resize', B.scaleCanvas);
    }
  },

  grelvian_bridge_open__deps: ['$GrelvianBridge'],
  grelvian_bridge_open: function (width, height) {
    var B = GrelvianBridge;
    B.canvas = Module['canvas'] || document.getElementById('screen');
    B.canvas.width = width;
    B.canvas.height = height;
    B.context = B.canvas.getContext('2d');
    // The keyboard goes to a text box out of sight, where input methods can compose text.
    B.keySink = Module['keySink'] || document.getElementById('keys');
    B.scaleCanvas();
    B.listen();
    B.keySink.focus({preventScroll: true});
    // The page's own controls (its labelled field and buttons for the keyboard and screen
    // readers) type and click into the screen as a user would: the same events, the same queue.
    Module['sendInput'] = function (event) { B.push(event); };
    Module['rescaleScreen'] = B.scaleCanvas;
  },

  grelvian_bridge_screen_width: function () { return Module['screenWidth'] || 800; },
  grelvian_bridge_screen_height: function () { return Module['screenHeight'] || 600; },

  grelvian_bridge_paint__deps: ['$GrelvianBridge'],
  grelvian_bridge_paint: function (rgba, x, y, width, height) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    GrelvianBridge.context.putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), x, y);
    if (Module['onPaint']) Module['onPaint']();
  },

  grelvian_bridge_now: function () { return performance.now(); },

  grelvian_bridge_take_event__deps: ['$GrelvianBridge'],
  grelvian_bridge_take_event: function (pointer) {
    var B = GrelvianBridge;
    if (B.queue.length === 0) return 0;
    var e = B.queue.shift();
    var fields = [e.kind, e.x || 0, e.y || 0, e.button || 0, e.clicks || 0, e.modifiers || 0,
                  e.character || 0];
    for (var i = 0; i < fields.length; ++i) HEAP32[(pointer >> 2) + i] = fields[i];
    B.writeString(e.key || '', pointer + 28, 32);
    B.writeString(e.code || '', pointer + 60, 32);
    return 1;
  },

  grelvian_bridge_wait__deps: ['$GrelvianBridge'],
  grelvian_bridge_wait: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      var B = GrelvianBridge;
      var timer = 0;
      var done = false;
      var finish = function () {
        if (done) return;
        done = true;
        clearTimeout(timer);
        B.wake = null;
        // The program goes on after the event handler that woke it has returned.
        queueMicrotask(function () { wakeUp(); });
      };
      if (B.queue.length > 0) {
        finish();
        return;
      }
      if (milliseconds >= 0) timer = setTimeout(finish, milliseconds);
      B.wake = finish;
    });
  },

  grelvian_bridge_clipboard__deps: ['$GrelvianBridge'],
  grelvian_bridge_clipboard: function (pointer, capacity) {
    var characters = Array.from(GrelvianBridge.clipboard);
    var count = Math.min(characters.length, capacity);
    for (var i = 0; i < count; ++i) HEAPU32[(pointer >> 2) + i] = characters[i].codePointAt(0);
    return characters.length;
  },

  grelvian_bridge_set_clipboard__deps: ['$GrelvianBridge'],
  grelvian_bridge_set_clipboard: function (pointer, count) {
    var text = '';
    for (var i = 0; i < count; ++i) text += String.fromCodePoint(HEAPU32[(pointer >> 2) + i]);
    GrelvianBridge.clipboard = text;
    // The browser's clipboard too, where the page may write it; the page's own one otherwise.
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {});
    }
  },

  grelvian_bridge_first_frame: function () {
    if (Module['onFirstFrame']) Module['onFirstFrame'](performance.now());
  },

  grelvian_bridge_ended: function (status) {
    if (Module['onEnded']) Module['onEnded'](status);
  }
});
