// The page around the program (joined to the program's script at build
// time): the canvas that shows the screen, the key events, the program's
// directory in the browser's storage, upload and download of its files,
// and the text screen under the canvas.
//
// Query parameters: keys=NAME plays the key script NAME.keys, uploaded or
// shipped (its keys first, then the keyboard's); scale=N shows each pixel as NxN; aspect=4:3
// starts in the shape of the original monitor.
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

  function element(id) { return document.getElementById(id); }

  function status(text) {
    var line = element('status');
    if (line) line.textContent = text;
  }

  // ---- the screen ----

  function screenFactor(area, size) { return Math.max(1, Math.floor(area / size)); }

  function fitScreen() {
    if (!screen) return;
    var monitor = element('aspect') && element('aspect').checked;
    var shownHeight = monitor ? 480 : kHeight;
    var forced = parseInt(params.get('scale') || '', 10);
    var factor;
    if (forced >= 1 && forced <= 8) {
      factor = forced;
    } else {
      var below = element('below') ? element('below').offsetHeight : 0;
      factor = Math.min(screenFactor(window.innerWidth - 16, kWidth),
                        screenFactor(window.innerHeight - below - 24, shownHeight));
    }
    screen.style.width = (kWidth * factor) + 'px';
    screen.style.height = (shownHeight * factor) + 'px';
  }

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
      var url = canvas.toDataURL('image/png');
      var text = atob(url.substring(url.indexOf(',') + 1));
      var bytes = _malloc(text.length);
      if (!bytes) return 0;
      for (var i = 0; i < text.length; ++i) HEAPU8[bytes + i] = text.charCodeAt(i);
      HEAP32[size >> 2] = text.length;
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
  // (at the dots per inch of velkant-escp), then downloaded.
  var kPreviewDpi = 240;
  function printPreview() {
    if (!isFile(kDir + '/LPT1.PRN')) { status('Nothing has been printed yet (F7 in the workspace).'); return; }
    var stack = stackSave();
    var stream = allocateUTF8OnStack('LPT1.PRN');
    var picture = allocateUTF8OnStack('LPT1.png');
    var failed = Module._velkant_print_preview(stream, picture, kPreviewDpi);
    stackRestore(stack);
    if (failed) { status('LPT1.PRN holds something the preview cannot draw.'); return; }
    status('LPT1.png shows the printed page.');
    listFiles();
    download('LPT1.png');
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

  // ---- start and end ----

  // The script keys=NAME names: NAME.keys uploaded into the program's
  // directory, or else the one shipped with the page.
  function chosenScript() {
    var name = params.get('keys');
    if (name === null) return null;
    if (!/^[A-Za-z0-9_-]{1,40}$/.test(name)) {
      status('"' + name + '" cannot name a key script.');
      return null;
    }
    var uploaded = kDir + '/' + name + '.keys';
    return isFile(uploaded) ? uploaded : kScripts + '/' + name + '.keys';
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
    document.addEventListener('visibilitychange', function () { if (document.hidden) sync(); });
  }

  Module.print = textScreen;
  Module.printErr = function (text) { console.warn(text); };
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
  Module.onRuntimeInitialized = function () {
    copyShipped();
    listFiles();
    sync();
  };
  Module.onExit = function (code) {
    ended = true;
    page.exitCode = code;
    status((code === 0 ? 'The program has ended.' : 'The program has ended with status ' + code + '.') +
           ' Reload the page to start it again.');
    sync();
  };
  setInterval(function () { if (!ended) sync(); }, 3000);
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', wireControls);
  else
    wireControls();
  return page;
})();
