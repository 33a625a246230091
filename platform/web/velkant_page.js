// The page around the program (joined to the program's script at build
// time): the canvas that shows the screen, the key events, the program's
// directory in the browser's storage, upload and download of its files,
// and the text screen under the canvas.
//
// Query parameters: keys=NAME plays the key script NAME.keys, uploaded or
// shipped (its keys first, then the keyboard's); scale=N shows each pixel
// as NxN at most; aspect=4:3 starts in the shape of the original monitor.
Module.velkantPage = (function () {
  'use strict';
  var kDir = '/velkant';         // the program's directory, kept in IndexedDB
  var kShipped = '/shipped';     // fonts, samples, configuration and help
  var kScripts = '/scripts';     // key scripts the page can play
  var kWidth = 640, kHeight = 350;
  var kMaxUpload = 1 << 20;
  // Shipped files the user's own copies win over (a changed configuration,
  // a sample saved over); the rest is always the page's.
  var kUserOwned = /\.(dat|csv|cfg)$/i;

  var page = {};
  var params = new URLSearchParams(window.location.search);
  var keys = [];
  var screen = null, context = null, image = null;
  var syncing = null, syncAgain = false;
  var ended = false;
  var failureSaid = false;  // the status line says what went wrong

  function element(id) { return document.getElementById(id); }

  // The status line: the page's last word, or else how the keyboard goes.
  var kKeyboardNote = 'Every key goes to the program; F11 and F12 stay with the browser.';
  var lastStatus = kKeyboardNote;
  function status(text) {
    lastStatus = text;
    var line = element('status');
    if (line) line.textContent = text;
    fitScreen();  // a longer sentence may take another line
  }
  // Loading progress while the files arrive; the page's word when it is done.
  Module.setStatus = function (text) {
    if (failureSaid) return;  // a failure said stays said
    var line = element('status');
    if (line) line.textContent = text || lastStatus;
    fitScreen();
  };

  // ---- the screen ----

  // The picture at `factor` (the controls as wide as the picture), and
  // whether the page then fits the window without scroll bars.
  function showAt(factor) {
    var shownHeight = element('aspect') && element('aspect').checked ? 480 : kHeight;
    var width = Math.floor(kWidth * factor);
    screen.style.width = width + 'px';
    screen.style.height = Math.floor(shownHeight * factor) + 'px';
    var below = element('below');
    if (below) below.style.width = Math.max(width, 320) + 'px';
  }

  function pageFits() {
    var root = document.documentElement;
    return root.scrollWidth <= window.innerWidth && root.scrollHeight <= window.innerHeight;
  }

  // The largest whole factor at which the picture and the controls under
  // it fit the window, up to ?scale=N (8 without it); below 1 when not even
  // that fits. Recomputed whenever the window or the page's parts change.
  function fitScreen() {
    if (!screen) return;
    var asked = parseInt(params.get('scale') || '', 10);
    var factor = asked >= 1 && asked <= 8 ? asked : 8;
    for (; factor >= 1; --factor) {
      showAt(factor);
      if (pageFits()) return;
    }
    for (factor = 0.9; factor > 0.2; factor -= 0.05) {
      showAt(factor);
      if (pageFits()) return;
    }
  }
  page.fitScreen = fitScreen;

  page.openScreen = function () {
    screen = element('screen');
    if (!screen) return false;
    screen.width = kWidth;
    screen.height = kHeight;
    context = screen.getContext('2d');
    if (!context) return false;
    image = context.createImageData(kWidth, kHeight);
    fitScreen();
    screen.focus();
    return true;
  };

  // Graphics closed: the screen goes dark, as the monitor did in text mode.
  page.closeScreen = function () {
    if (!context) return;
    context.fillStyle = '#000';
    context.fillRect(0, 0, kWidth, kHeight);
  };

  // Colour numbers through the palette (0xRRGGBB) into RGBA.
  function paint(target, pixels, count, palette) {
    var colours = HEAPU32.subarray(palette >> 2, (palette >> 2) + 16);
    var source = HEAPU8.subarray(pixels, pixels + count);
    for (var i = 0, j = 0; i < count; ++i, j += 4) {
      var c = colours[source[i] & 15];
      target[j] = (c >> 16) & 255;
      target[j + 1] = (c >> 8) & 255;
      target[j + 2] = c & 255;
      target[j + 3] = 255;
    }
  }

  page.present = function (pixels, palette) {
    if (!context) return;
    paint(image.data, pixels, kWidth * kHeight, palette);
    context.putImageData(image, 0, 0);
    page.palette = Array.from(HEAPU32.subarray(palette >> 2, (palette >> 2) + 16));
    if (page.firstPictureMs === undefined) page.firstPictureMs = performance.now();
  };

  // What a canvas shows, as a PNG file's bytes.
  function pngBytes(canvas) {
    var url = canvas.toDataURL('image/png');
    var text = atob(url.substring(url.indexOf(',') + 1));
    var png = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) png[i] = text.charCodeAt(i);
    return png;
  }

  // A picture through the canvas's PNG encoder, into memory from malloc.
  page.encodePng = function (pixels, width, height, palette, size) {
    try {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var c = canvas.getContext('2d');
      var picture = c.createImageData(width, height);
      paint(picture.data, pixels, width * height, palette);
      c.putImageData(picture, 0, 0);
      var png = pngBytes(canvas);
      var bytes = _malloc(png.length);
      if (!bytes) return 0;
      HEAPU8.set(png, bytes);
      HEAP32[size >> 2] = png.length;
      return bytes;
    } catch (e) {
      return 0;
    }
  };

  // ---- the keyboard ----

  // Keys the browser keeps: full screen and its developer tools.
  function browsersOwn(event) {
    return event.code === 'F11' || event.code === 'F12' || event.metaKey;
  }

  function isFormControl(target) {
    return target && /^(INPUT|SELECT|TEXTAREA|BUTTON)$/.test(target.tagName);
  }

  // The character a key typed: one character, and none with Ctrl or a
  // plain Alt (AltGr types).
  function typedText(event, altGr) {
    if ((event.ctrlKey && !altGr) || (event.altKey && !altGr)) return '';
    return Array.from(event.key).length === 1 ? event.key : '';
  }

  function onKeyDown(event) {
    if (ended || isFormControl(event.target) || browsersOwn(event)) return;
    event.preventDefault();
    var altGr = event.getModifierState && event.getModifierState('AltGraph');
    var mods = (event.shiftKey ? 1 : 0) | (event.ctrlKey && !altGr ? 2 : 0) |
               (event.altKey && !altGr ? 4 : 0) |
               (event.getModifierState && event.getModifierState('NumLock') ? 8 : 0);
    keys.push({code: event.code, text: typedText(event, altGr), mods: mods, at: performance.now()});
    if (keys.length > 64) keys.shift();
    if (wake) wake();
    scheduleSync(400);
  }

  // Whether the program has taken every key and shows what it drew, and
  // how long the slowest key took from the key-down to its picture.
  var settled = false, keyTakenAt = null;
  page.slowestKeyMs = 0;
  page.waits = function () {
    settled = true;
    if (keyTakenAt !== null) {
      page.slowestKeyMs = Math.max(page.slowestKeyMs, performance.now() - keyTakenAt);
      keyTakenAt = null;
    }
  };
  page.waitingForKeys = function () { return keys.length === 0 && settled; };

  // The program's wait for the page, ended early by a key.
  var wake = null;
  page.sleep = function (ms) {
    return new Promise(function (resolve) {
      var timer = setTimeout(done, ms);
      function done() {
        clearTimeout(timer);
        wake = null;
        resolve();
      }
      wake = done;
    });
  };

  page.nextKey = function (code, codeSize, text, textSize) {
    if (keys.length === 0) return -1;
    var key = keys.shift();
    settled = false;
    if (keyTakenAt === null) keyTakenAt = key.at;
    stringToUTF8(key.code, code, codeSize);
    stringToUTF8(key.text, text, textSize);
    return key.mods;
  };

  // ---- the program's directory ----

  function exists(path) { return FS.analyzePath(path).exists; }

  function isFile(path) {
    try { return FS.isFile(FS.stat(path).mode); } catch (e) { return false; }
  }

  function copyShipped() {
    FS.readdir(kShipped).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var target = kDir + '/' + name;
      if (kUserOwned.test(name) && exists(target)) return;
      FS.writeFile(target, FS.readFile(kShipped + '/' + name));
    });
  }

  // Writes the directory to IndexedDB; a call while one runs asks for one more.
  function sync() {
    if (syncing) { syncAgain = true; return syncing; }
    syncing = new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) status('The browser did not keep the files: ' + error);
        listFiles();
        resolve();
      });
    }).then(function () {
      syncing = null;
      if (syncAgain) { syncAgain = false; return sync(); }
    });
    return syncing;
  }
  page.sync = sync;

  var syncTimer = null;
  function scheduleSync(ms) {
    if (syncTimer) clearTimeout(syncTimer);
    syncTimer = setTimeout(function () { syncTimer = null; sync(); }, ms);
  }

  function listFiles() {
    var list = element('files');
    if (!list) return;
    var chosen = list.value;
    while (list.firstChild) list.removeChild(list.firstChild);
    FS.readdir(kDir).filter(function (name) {
      return !/\.part$/.test(name) && isFile(kDir + '/' + name);
    }).sort().forEach(function (name) {
      var option = document.createElement('option');
      option.value = option.textContent = name;
      list.appendChild(option);
    });
    if (chosen) list.value = chosen;
    fitScreen();  // a longer name widens the list
  }
  page.listFiles = listFiles;

  // A name the program's directory can hold: the base name, letters,
  // digits, '.', '_' and '-' only; a name left without its stem (one in
  // Cyrillic, say) becomes UPLOAD with its extension.
  function safeName(name) {
    var base = name.replace(/^.*[\\/]/, '').replace(/[^A-Za-z0-9._-]/g, '');
    var dot = base.lastIndexOf('.');
    var stem = (dot >= 0 ? base.substring(0, dot) : base).substring(0, 56);
    var extension = dot >= 0 ? base.substring(dot).substring(0, 8) : '';
    if (/^\.*$/.test(stem)) stem = 'UPLOAD';
    base = stem + extension;
    return /^[A-Za-z0-9_-]/.test(base) && !/\.$/.test(base) ? base : '';
  }
  page.safeName = safeName;

  function upload(file) {
    var name = safeName(file.name);
    if (!name) { status('That file name cannot be used.'); return; }
    if (file.size > kMaxUpload) { status(file.name + ' is larger than 1 MB.'); return; }
    if (isFile(kDir + '/' + name) && !window.confirm('Replace ' + name + ' in the program\'s directory?')) return;
    var reader = new FileReader();
    reader.onload = function () {
      FS.writeFile(kDir + '/' + name, new Uint8Array(reader.result));
      status(name + ' is in the program\'s directory: F3 lists it.');
      sync();
    };
    reader.readAsArrayBuffer(file);
  }

  function download(name) {
    if (!name || !isFile(kDir + '/' + name)) return;
    var blob = new Blob([FS.readFile(kDir + '/' + name)], {type: 'application/octet-stream'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  // The print preview: what the program printed to LPT1 drawn on paper
  // (at the dots per inch of velkant-escp) as LPT1.png, then downloaded.
  // The drawing is done by a module of its own (velkant_preview.js),
  // loaded at the first use: it shares no memory with the program, which
  // goes on where it is (waiting for a key, printing, showing a message).
  var kPreviewDpi = 240;
  var previewModule = null;

  function loadPreview() {
    if (!previewModule) {
      previewModule = new Promise(function (resolve, reject) {
        var script = document.createElement('script');
        script.src = 'velkant_preview.js';
        script.onload = function () { VelkantPreview().then(resolve, reject); };
        script.onerror = function () { reject(new Error('velkant_preview.js could not be loaded')); };
        document.head.appendChild(script);
      });
      previewModule.catch(function () { previewModule = null; });  // the next click tries again
    }
    return previewModule;
  }

  // The stream on paper: {width, height, dots} or {refusedAt}.
  function drawStream(preview, stream) {
    var bytes = preview._malloc(Math.max(stream.length, 1));
    var sizes = preview._malloc(12);
    try {
      preview.HEAPU8.set(stream, bytes);
      var dots = preview._velkant_preview_render(bytes, stream.length, kPreviewDpi, sizes, sizes + 4, sizes + 8);
      var width = preview.HEAP32[sizes >> 2], height = preview.HEAP32[(sizes >> 2) + 1];
      if (!dots) return {refusedAt: preview.HEAP32[(sizes >> 2) + 2]};
      return {width: width, height: height, dots: preview.HEAPU8.slice(dots, dots + width * height)};
    } finally {
      preview._free(sizes);
      preview._free(bytes);
    }
  }

  // Black dots on white paper as a PNG file's bytes.
  function paperPng(paper) {
    var canvas = document.createElement('canvas');
    canvas.width = paper.width;
    canvas.height = paper.height;
    var c = canvas.getContext('2d');
    var picture = c.createImageData(paper.width, paper.height);
    var rgba = picture.data;
    for (var i = 0, j = 0; i < paper.dots.length; ++i, j += 4) {
      var shade = paper.dots[i] ? 0 : 255;
      rgba[j] = rgba[j + 1] = rgba[j + 2] = shade;
      rgba[j + 3] = 255;
    }
    c.putImageData(picture, 0, 0);
    return pngBytes(canvas);
  }

  function printPreview() {
    if (!isFile(kDir + '/LPT1.PRN')) {
      status('Nothing has been printed yet (F7 in the workspace).');
      return Promise.resolve(false);
    }
    var stream = FS.readFile(kDir + '/LPT1.PRN');
    status('Drawing LPT1.PRN...');
    return loadPreview().then(function (preview) {
      var paper = drawStream(preview, stream);
      if (paper.refusedAt !== undefined) {
        status('LPT1.PRN holds something the preview cannot draw (at byte ' + paper.refusedAt + ').');
        return false;
      }
      FS.writeFile(kDir + '/LPT1.png', paperPng(paper));
      status('LPT1.png shows the printed page.');
      listFiles();
      download('LPT1.png');
      sync();
      return true;
    }).catch(function (error) {
      status('The print preview could not be drawn: ' + (error && error.message ? error.message : error) + '.');
      return false;
    });
  }
  page.printPreview = printPreview;

  // ---- the text screen ----

  function textScreen(text) {
    var area = element('console');
    if (!area) return;
    // Clearing the screen clears the area; colours are left out.
    var cleared = text.lastIndexOf('\x1b[2J');
    if (cleared >= 0) {
      area.value = '';
      text = text.substring(cleared + 4);
    }
    area.value += text.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '') + '\n';
    area.scrollTop = area.scrollHeight;
  }

  // The program has ended: the text area grows to show all it wrote (the
  // exit screen's farewell whole), and the picture makes room for it.
  function showWholeText() {
    var area = element('console');
    if (!area || area.value === '') return;
    area.value = area.value.replace(/\n+$/, '');  // what followed the last line was colours only
    area.rows = Math.max(area.rows, area.value.split('\n').length);
    area.scrollTop = 0;
    fitScreen();
  }

  // ---- start and end ----

  // The script keys=NAME names: NAME.keys uploaded into the program's
  // directory, or else the one shipped with the page; null (the program
  // takes the keyboard) when there is none, said in the status line.
  function chosenScript() {
    var name = params.get('keys');
    if (name === null) return null;
    if (!/^[A-Za-z0-9_-]{1,40}$/.test(name)) {
      status('"' + name + '" cannot name a key script (letters, digits, - and _ only): the keyboard is yours.');
      return null;
    }
    var uploaded = kDir + '/' + name + '.keys';
    if (isFile(uploaded)) return uploaded;
    if (isFile(kScripts + '/' + name + '.keys')) return kScripts + '/' + name + '.keys';
    status('There is no key script ' + name + '.keys (upload it below): the keyboard is yours.');
    return null;
  }

  // What the program says on its error output; a key script's fault
  // ("FILE:LINE:COLUMN: what") is kept for the status line.
  var scriptFault = null;
  function errorOutput(text) {
    console.warn(text);
    var fault = /^(?:.*\/)?([^/:]+\.keys):(\d+):(\d+): (.*)$/.exec(text);
    if (fault) {
      scriptFault = 'The key script ' + fault[1] + ' has a fault in line ' + fault[2] + ', column ' + fault[3] +
                    ': ' + fault[4] + '.';
    }
  }

  // Something went wrong outside the program's own messages: the page's
  // files did not load, or the program stopped on an error.
  function failed(what) {
    if (failureSaid || page.exitCode !== undefined) return;
    failureSaid = true;
    status((page.firstPictureMs === undefined ? 'The program could not be loaded (' : 'The program stopped (') +
           what + '). Reload the page to try again.');
  }

  function wireControls() {
    var aspect = element('aspect');
    if (aspect) {
      aspect.checked = params.get('aspect') === '4:3';
      aspect.addEventListener('change', function () { fitScreen(); aspect.blur(); if (screen) screen.focus(); });
    }
    var chooser = element('upload-file');
    if (chooser) chooser.addEventListener('change', function () {
      if (chooser.files.length > 0) upload(chooser.files[0]);
      chooser.value = '';
      if (screen) screen.focus();
    });
    var button = element('download');
    if (button) button.addEventListener('click', function () {
      download(element('files').value);
      button.blur();
      if (screen) screen.focus();
    });
    var preview = element('preview');
    if (preview) preview.addEventListener('click', function () {
      printPreview();
      preview.blur();
      if (screen) screen.focus();
    });
    window.addEventListener('resize', fitScreen);
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('visibilitychange', function () { if (document.hidden && started) sync(); });
  }

  Module.print = textScreen;
  Module.printErr = errorOutput;
  Module.onAbort = function (what) { failed(String(what || 'it was stopped')); };
  window.addEventListener('error', function (event) {
    var source = event.target && event.target.src;
    if (source) {  // a file of the page (the preview's own says so when asked for)
      if (page.firstPictureMs === undefined) failed(source.replace(/^.*\//, '') + ' did not arrive');
    } else if (event.message) {  // an error while running
      failed(event.message.replace(/^Uncaught /, ''));
    }
  }, true);
  window.addEventListener('unhandledrejection', function (event) {
    var reason = event.reason;
    failed(reason && reason.message ? reason.message : String(reason));
  });
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(kDir);
    FS.mount(IDBFS, {}, kDir);
    FS.chdir(kDir);
    addRunDependency('velkant-directory');
    FS.syncfs(true, function (error) {
      if (error) status('The browser\'s storage is not available: files last only until the page closes.');
      // The program reads its settings when it starts, before main.
      ENV.VELKANT_LPT1 = kDir + '/LPT1.PRN';
      var script = chosenScript();
      if (script) {
        ENV.VELKANT_KEYS = script;
        ENV.VELKANT_KEYS_THEN = 'keyboard';
      }
      removeRunDependency('velkant-directory');
    });
  });
  var started = false;  // the program's directory is there
  Module.onRuntimeInitialized = function () {
    started = true;
    copyShipped();
    listFiles();
    sync();
  };
  Module.onExit = function (code) {
    ended = true;
    page.exitCode = code;
    if (code !== 0 && scriptFault)
      status(scriptFault + ' Reload the page without ?keys= to use the keyboard.');
    else
      status((code === 0 ? 'The program has ended.' : 'The program has ended with status ' + code + '.') +
             ' Reload the page to start it again.');
    showWholeText();
    sync();
  };
  setInterval(function () { if (started && !ended) sync(); }, 3000);
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', wireControls);
  else
    wireControls();
  return page;
})();
