// The program's screen for the keyboard and for screen readers, beside the canvas that shows it:
// a labelled field and buttons that type into the window's edit box and press its buttons as a
// user would (the same input events, so the program runs exactly as if clicked), a live region
// that reads out a message box while it is open, with an OK of its own, and a text description
// of what the canvas shows. What the screen holds comes from the program's windows themselves
// (grelvian_screen_text), never from a copy of their layout here. The window's own keyboard
// behaviour is left as it is.
(function () {
  'use strict';
  if (!window.Module) return;  // the program is not started (a page opened from a file)

  var form = document.getElementById('drive');
  var field = document.getElementById('drive-percentage');
  var closeButton = document.getElementById('drive-close');
  var alertBox = document.getElementById('drive-alert');
  var alertText = document.getElementById('drive-alert-text');
  var okButton = document.getElementById('drive-ok');
  var live = document.getElementById('drive-live');
  var canvasText = document.getElementById('screen-text');

  var KINDS = {move: 1, down: 2, up: 3, keyDown: 4, keyUp: 5, text: 6};
  var CONTROL = 2;
  var screen = {windows: []};
  var shownBox = '';

  function readScreen() {
    if (!window.Module || !Module._grelvian_screen_text) return;
    screen = JSON.parse(Module.UTF8ToString(Module._grelvian_screen_text()));
  }

  function visible(window) { return window.visible; }

  // The top-level window that holds an edit box: the program's main window.
  function mainWindow() {
    return screen.windows.filter(visible).find(function (w) {
      return w.children.some(function (child) { return child.class === 'edit'; });
    });
  }

  function messageBox() {
    return screen.windows.filter(visible).find(function (w) { return w.lines.length > 0; });
  }

  function child(window, test) {
    return window && window.children.find(function (c) { return c.visible && test(c); });
  }

  function button(window, text) {
    return child(window, function (c) { return c.class === 'button' && c.text === text; });
  }

  function send(event) { Module.sendInput(event); }

  function clickCentre(box) {
    var x = box[0] + Math.floor(box[2] / 2);
    var y = box[1] + Math.floor(box[3] / 2);
    send({kind: KINDS.move, x: x, y: y});
    send({kind: KINDS.down, x: x, y: y, button: 0, clicks: 1});
    send({kind: KINDS.up, x: x, y: y, button: 0, clicks: 1});
  }

  function key(kind, name, code, modifiers) {
    var characters = Array.from(name);
    send({kind: kind, modifiers: modifiers, key: name, code: code,
          character: characters.length === 1 ? characters[0].codePointAt(0) : 0});
  }

  // Click in the box, select what it holds, type the text over it, click Plot.
  function plot(text) {
    readScreen();
    var main = mainWindow();
    var edit = child(main, function (c) { return c.class === 'edit'; });
    var plotButton = button(main, 'Plot');
    if (messageBox()) {
      say(describeBox(messageBox()) + ' Press OK first.');
      return;
    }
    if (!edit || !plotButton) {
      say('The Grelvian window is not there to type into.');
      return;
    }
    clickCentre(edit.box);
    key(KINDS.keyDown, 'Control', 'ControlLeft', CONTROL);
    key(KINDS.keyDown, 'a', 'KeyA', CONTROL);
    key(KINDS.keyUp, 'a', 'KeyA', CONTROL);
    key(KINDS.keyUp, 'Control', 'ControlLeft', 0);
    Array.from(text).forEach(function (character) {
      send({kind: KINDS.text, character: character.codePointAt(0), modifiers: 0});
    });
    clickCentre(plotButton.box);
    say('Plot pressed with ' + (text === '' ? 'an empty box' : text) + '.');
  }

  function say(text) {
    // A change of text is what a live region announces; the same words twice are said twice.
    live.textContent = live.textContent === text ? text + '\u00a0' : text;
  }

  function asSeriesWrites(value) {
    return value.toPrecision(9).replace(/(\.\d*?)0+$/, '$1').replace(/\.$/, '');
  }

  function describeBox(box) {
    return box.text + ': ' + box.lines.join(' ');
  }

  // Keeps the live region, the page's OK and the canvas's description in step with the screen.
  function update() {
    readScreen();
    var box = messageBox();
    var boxText = box ? describeBox(box) : '';
    if (boxText !== shownBox) {
      shownBox = boxText;
      alertBox.hidden = !box;
      alertText.textContent = boxText;
      if (box && document.activeElement && form.contains(document.activeElement)) okButton.focus();
    }
    var main = mainWindow();
    if (main) {
      var parts = main.children.filter(visible).map(function (c) {
        if (c.class === 'edit') return c.text ? 'an edit box holding "' + c.text + '"' : 'an empty edit box';
        if (c.class === 'button') return 'the button ' + c.text;
        return c.text ? '"' + c.text + '"' : 'a drawing area';
      });
      canvasText.textContent = 'The Grelvian window, ' + main.box[2] + ' by ' + main.box[3] +
        ' pixels: ' + parts.join(', ') + (box ? '; over it the box ' + boxText : '') + '.';
    }
  }

  var pending = 0;
  function updateSoon() {
    if (pending) return;
    pending = setTimeout(function () { pending = 0; update(); }, 100);
  }

  form.addEventListener('submit', function (event) {
    event.preventDefault();
    plot(field.value);
  });
  okButton.addEventListener('click', function () {
    readScreen();
    var ok = button(messageBox(), 'OK');
    if (ok) clickCentre(ok.box);
    field.focus();
  });
  closeButton.addEventListener('click', function () {
    readScreen();
    var close = button(mainWindow(), 'Close');
    if (close) clickCentre(close.box);
  });

  // After each Plot, the run's result: its seed (which the page hears from the program) and its
  // first and last mean fitness, from the program's own engine in the lesson's module, written
  // as grelvian-series writes them (nine significant digits, no trailing zeros).
  window.addEventListener('grelvian-plot', function (event) {
    var plot = event.detail;
    if (plot.discard < 0 || !window.grelvian.lesson) return;
    window.grelvian.lesson.then(function (lesson) {
      var handle = lesson.lesson_replay_new();
      var means;
      try {
        lesson.lesson_replay(handle, plot.seed, plot.discard, 2, 100);
        means = new Float32Array(lesson.memory.buffer, lesson.lesson_replay_means(handle), 60).slice();
      } finally {
        lesson.lesson_replay_free(handle);
      }
      say('Plotted ' + plot.discard + ' % discarded, seed ' + plot.seed + ': mean fitness ' +
          asSeriesWrites(means[0]) + ' in generation 0, ' + asSeriesWrites(means[59]) +
          ' in generation 59.');
    });
  });

  // The page's address holds the lesson's settings and the run shown, so the link reopens them.
  var copyLink = document.getElementById('copy-link');
  var copySaid = document.getElementById('copy-link-said');
  copyLink.addEventListener('click', function () {
    var link = location.href;
    var shown = function (text) { copySaid.textContent = text; };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(function () {
        shown('Copied: ' + link);
      }, function () {
        shown('This browser did not let the page copy. The link: ' + link);
      });
    } else {
      shown('The link: ' + link);
    }
  });

  var previousPaint = Module.onPaint;
  Module.onPaint = function () {
    if (previousPaint) previousPaint();
    updateSoon();
  };
  window.grelvian.screenText = function () {
    readScreen();
    return screen;
  };
})();
