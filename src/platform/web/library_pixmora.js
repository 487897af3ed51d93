// The page's side of the browser back-end (declared in web_page.h): the canvas, the
// keys and the mouse as the desktop window maps them, the waits that give the browser
// its turn (asyncify), and drive C (library_drive.js). It also offers the page
// (page.js) and the tests window.pixmora: screen(), readFile(name), files(),
// listFiles(), storedNames(), storeFile(name, bytes), deleteFiles(names) and ready.

mergeInto(LibraryManager.library, {
  $PixmoraWeb__deps: ['$FS', '$PixmoraDrive', '$PixmoraTypable', '$callUserCallback'],
  $PixmoraWeb: {
    width: 640,
    height: 350,
    snapshot: 0,   // the screen as the program last waited for a key, in the dump's layout
    rgba: 0,       // the RGBA picture the canvas is painted from
    canvas: null,
    context: null,
    image: null,
    queue: [],     // input events not yet taken by the program: [kind, a, b, c]
    dropped: [],   // paths on drive C of files dropped on the page, for the editor to open
    waiter: null,  // wakes a wait for input
    waitTimer: 0,
    drive: '',          // the folder of drive C
    stored: false,      // the browser keeps the drive
    opening: null,      // a promise of `stored` once the drive was read from the storage
    buttons: 0,         // the buttons held since a press on the canvas (bit 0 left, 1 right)

    // Keys that send no text, as the window maps them: one byte, or 0 and the scan code.
    namedKeys: {
      'Enter': [13, -1], 'Escape': [27, -1], 'Tab': [9, -1], 'Backspace': [8, -1],
      'ArrowUp': [0, 72], 'ArrowLeft': [0, 75], 'ArrowRight': [0, 77], 'ArrowDown': [0, 80],
      'Insert': [0, 82],
    },

    push: function(event) {
      var queue = PixmoraWeb.queue;
      // Of a run of movement with the same buttons held only where it ended up matters
      // (a stroke is drawn in straight lines between the places the editor sees).
      var last = queue.length > 0 ? queue[queue.length - 1] : null;
      if (event[0] === 3 && last && last[0] === 3 && last[3] === event[3]) {
        queue[queue.length - 1] = event;
      } else if (queue.length < 256) {
        queue.push(event);
      }
      PixmoraWeb.wakeWaiter();
    },

    // A wait for input ends: something came.
    wakeWaiter: function() {
      var wake = PixmoraWeb.waiter;
      if (wake) {
        PixmoraWeb.waiter = null;
        clearTimeout(PixmoraWeb.waitTimer);
        callUserCallback(wake);
      }
    },

    // The key a keydown event types, as [first byte, second byte or -1], or null.
    keyOf: function(e) {
      var ctrl = e.ctrlKey && !e.altKey;  // Ctrl with Alt is AltGr on some layouts
      if (ctrl && !e.metaKey && /^[a-zA-Z]$/.test(e.key)) {
        return [e.key.toLowerCase().charCodeAt(0) - 96, -1];  // Ctrl+A is 1 ... Ctrl+Z 26
      }
      var named = PixmoraWeb.namedKeys[e.key];
      if (named) return named;
      if (ctrl || e.metaKey || e.key.length !== 1) return null;
      var code = e.key.charCodeAt(0);
      return code >= 32 && code < 127 ? [code, -1] : null;  // the PC's keys type ASCII
    },

    toggleFullScreen: function() {
      var box = document.getElementById('screen-box') || PixmoraWeb.canvas;
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (box.requestFullscreen) {
        box.requestFullscreen().catch(function() {});
      }
    },

    onKeyDown: function(e) {
      // Keys for the page's own controls (a question it asks) are theirs.
      if (e.target && e.target.closest && e.target.closest('input, dialog')) return;
      if (e.key === 'F11' || (e.key === 'Enter' && e.altKey)) {
        e.preventDefault();
        if (!e.repeat) PixmoraWeb.toggleFullScreen();
        return;
      }
      var key = PixmoraWeb.keyOf(e);
      if (!key) return;
      e.preventDefault();  // Tab, Backspace, Space and Ctrl+letters stay the editor's
      PixmoraWeb.push([1, key[0], key[1], 0]);
    },

    // The screen pixel under a point of the canvas, held to the screen's edge.
    pointOf: function(e) {
      var box = PixmoraWeb.canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - box.left) * PixmoraWeb.width / box.width);
      var y = Math.floor((e.clientY - box.top) * PixmoraWeb.height / box.height);
      return [Math.min(Math.max(x, 0), PixmoraWeb.width - 1), Math.min(Math.max(y, 0), PixmoraWeb.height - 1)];
    },

    buttonOf: function(e) { return e.button === 0 ? 0 : e.button === 2 ? 1 : e.button === 1 ? 2 : -1; },

    // A press on the canvas holds its button until it is let go, over the canvas or
    // anywhere else: meanwhile every movement, also outside the canvas (held to the
    // screen's edge), goes to the editor with the buttons held.
    onMouseDown: function(e) {
      var button = PixmoraWeb.buttonOf(e);
      if (button < 0) return;
      e.preventDefault();
      PixmoraWeb.canvas.focus();
      PixmoraWeb.buttons |= 1 << button;
      var p = PixmoraWeb.pointOf(e);
      PixmoraWeb.push([2, button, p[0], p[1]]);
    },

    onMouseUp: function(e) {
      var button = PixmoraWeb.buttonOf(e);
      if (button < 0 || !(PixmoraWeb.buttons & (1 << button))) return;
      PixmoraWeb.buttons &= ~(1 << button);
      var p = PixmoraWeb.pointOf(e);
      PixmoraWeb.push([4, button, p[0], p[1]]);
    },

    // The browser's buttons held now (e.buttons: 1 left, 2 right) as the editor's bits,
    // of those pressed on the canvas: one let go where the page saw no release (outside
    // the window) is let go here.
    onMouseMove: function(e) {
      if (e.target !== PixmoraWeb.canvas && !PixmoraWeb.buttons) return;
      var held = ((e.buttons & 1) ? 1 : 0) | ((e.buttons & 2) ? 2 : 0);
      PixmoraWeb.buttons &= held;
      var p = PixmoraWeb.pointOf(e);
      PixmoraWeb.push([3, p[0], p[1], PixmoraWeb.buttons]);
    },

    listen: function() {
      var canvas = PixmoraWeb.canvas;
      window.addEventListener('keydown', PixmoraWeb.onKeyDown);
      canvas.addEventListener('mousedown', PixmoraWeb.onMouseDown);
      window.addEventListener('mouseup', PixmoraWeb.onMouseUp);
      window.addEventListener('mousemove', PixmoraWeb.onMouseMove);
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      // Closing the tab asks first, as closing the window does: what was not saved is lost.
      window.addEventListener('beforeunload', function(e) {
        if (window.pixmora.askBeforeLeaving === false) return;
        e.preventDefault();
        e.returnValue = '';
      });
    },

    // The RGBA picture as an ImageData over the program's memory (made again when the
    // memory grew, which replaces its buffer).
    imageData: function() {
      var bytes = PixmoraWeb.width * PixmoraWeb.height * 4;
      if (!PixmoraWeb.image || PixmoraWeb.image.data.buffer !== HEAPU8.buffer) {
        var view = new Uint8ClampedArray(HEAPU8.buffer, PixmoraWeb.rgba, bytes);
        PixmoraWeb.image = new ImageData(view, PixmoraWeb.width, PixmoraWeb.height);
      }
      return PixmoraWeb.image;
    },

    // The screen in the layout of pixmora-replay's dump (640 x 350 attribute numbers,
    // row by row, then the 16 palette registers), as the program last waited for a key:
    // like the dump, it never catches the cursor's blink half way.
    screen: function() {
      var bytes = PixmoraWeb.width * PixmoraWeb.height + 16;
      return HEAPU8.slice(PixmoraWeb.snapshot, PixmoraWeb.snapshot + bytes);
    },

    // Drive C's files (regular files of its folder; the editor's temporary files, which
    // begin with ".", are not shown).
    files: function() {
      var names = FS.readdir(PixmoraWeb.drive).filter(function(name) {
        if (name.charAt(0) === '.') return false;
        return FS.isFile(FS.stat(PixmoraWeb.drive + '/' + name).mode);
      });
      return names.sort().map(function(name) {
        return { name: name, size: FS.stat(PixmoraWeb.drive + '/' + name).size };
      });
    },

    // The listing after the drive was read again from the storage (what other tabs
    // stored and deleted included): a promise.
    listFiles: function() {
      return PixmoraDrive.refresh().then(function() { return PixmoraWeb.files(); });
    },

    readFile: function(name) {
      if (typeof name !== 'string' || name.indexOf('/') >= 0 || name === '.' || name === '..') return null;
      try {
        var path = PixmoraWeb.drive + '/' + name;
        if (!FS.isFile(FS.stat(path).mode)) return null;
        return FS.readFile(path);
      } catch (e) {
        return null;
      }
    },

    // Why a name cannot be a loadable file of drive C, or '' when it can: the file
    // lists show names of at most 12 characters that can be typed back into the
    // editor's fields (IsTypableCharacter, whose table the build writes into
    // typable_table.js), without "\", ":", wildcards, or a "." at the start.
    nameProblem: function(name) {
      if (name.length === 0 || name === '.' || name === '..') return 'it has no name';
      if (name.length > 12) return 'a name on drive C has at most 12 characters (as 8.3)';
      if (name.charAt(0) === '.' || name.charAt(0) === ' ' || name.charAt(name.length - 1) === ' ') {
        return 'a name may not begin with "." or begin or end with a blank';
      }
      for (var i = 0; i < name.length; ++i) {
        var code = name.charCodeAt(i);
        if (PixmoraTypable.codes[code] !== 1 || '\\:*?'.indexOf(name.charAt(i)) >= 0) {
          return 'the name holds "' + name.charAt(i) + '", which a DOS name cannot';
        }
      }
      return '';
    },

    // The page's copy of bytes onto drive C as `name` (a checked name): a promise of ''
    // once the storage committed it, else of why not.
    store: function(name, bytes) {
      if (!PixmoraWeb.stored) return Promise.resolve('this browser keeps no files for this page');
      var path = PixmoraWeb.drive + '/' + name;
      var temporary = PixmoraWeb.drive + '/.upload.tmp';
      try {
        FS.writeFile(temporary, bytes);
        FS.rename(temporary, path);
      } catch (e) {
        return Promise.resolve('it cannot be written on drive C');
      }
      return PixmoraDrive.store([name]).then(function(kept) {
        return kept ? '' : 'the browser\'s storage refused it (full, or kept from this page)';
      });
    },

    // The page's deletion of files of drive C, all or none.
    remove: function(names) {
      var missing = names.filter(function(name) { return PixmoraWeb.readFile(name) === null; });
      if (missing.length > 0) return Promise.resolve(missing.join(' and ') + ' is not on drive C');
      names.forEach(function(name) { FS.unlink(PixmoraWeb.drive + '/' + name); });
      return PixmoraDrive.store(names).then(function(kept) {
        return kept ? '' : 'the browser\'s storage refused the change';
      });
    },
  },

  pixmora_web_start__deps: ['$PixmoraWeb'],
  pixmora_web_start: function(snapshot, rgba) {
    PixmoraWeb.snapshot = snapshot;
    PixmoraWeb.rgba = rgba;
    PixmoraWeb.canvas = document.getElementById('screen');
    PixmoraWeb.context = PixmoraWeb.canvas.getContext('2d', { alpha: false });
    PixmoraWeb.listen();
    var api = window.pixmora = window.pixmora || {};
    api.screen = PixmoraWeb.screen;
    api.readFile = PixmoraWeb.readFile;
    // Opens a file of drive C in the editor as a file dropped on the window opens, at its
    // next key read in the main screen.
    api.openFile = function(name) {
      PixmoraWeb.dropped.push(PixmoraWeb.drive + '/' + name);
      PixmoraWeb.wakeWaiter();
    };
    api.files = PixmoraWeb.files;
    api.listFiles = PixmoraWeb.listFiles;
    api.storedNames = PixmoraDrive.storedNames;
    api.stored = PixmoraWeb.stored;
    api.nameProblem = PixmoraWeb.nameProblem;
    // Copies bytes onto drive C under `name` (replacing a file of that name); a promise
    // of '' once the storage committed it, else of why not.
    api.storeFile = function(name, bytes) {
      var problem = PixmoraWeb.nameProblem(name);
      if (problem) return Promise.resolve(problem);
      return PixmoraWeb.opening.then(function() { return PixmoraWeb.store(name, bytes); });
    };
    // Deletes files of drive C, together in one transaction; a promise of '' once the
    // storage committed the deletion, else of why not (and then none is deleted).
    api.deleteFiles = function(names) {
      return PixmoraDrive.refresh().then(function() { return PixmoraWeb.remove(names); });
    };
    api.deleteFile = function(name) { return api.deleteFiles([name]); };
  },

  pixmora_web_status__deps: ['$PixmoraWeb'],
  pixmora_web_status: function(idleReads) {
    // For tests: a read that found no key waiting means every key before it was taken.
    window.pixmora.idleReads = function() { return HEAPU32[idleReads >> 2]; };
    window.pixmora.queued = function() { return PixmoraWeb.queue.length + PixmoraWeb.dropped.length; };
  },

  pixmora_web_put__deps: ['$PixmoraWeb'],
  pixmora_web_put: function(x, y, w, h) {
    PixmoraWeb.context.putImageData(PixmoraWeb.imageData(), 0, 0, x, y, w, h);
    // The page is ready when the intro's first picture is on the canvas.
    if (window.pixmora.readyAtMs === undefined) window.pixmora.readyAtMs = performance.now();
  },

  pixmora_web_next_event__deps: ['$PixmoraWeb'],
  pixmora_web_next_event: function(out) {
    var event = PixmoraWeb.queue.shift();
    if (!event) return 0;
    HEAP32[out >> 2] = event[1];
    HEAP32[(out >> 2) + 1] = event[2];
    HEAP32[(out >> 2) + 2] = event[3];
    return event[0];
  },

  pixmora_web_take_dropped__deps: ['$PixmoraWeb'],
  pixmora_web_take_dropped: function(out, size) {
    var path = PixmoraWeb.dropped.shift();
    if (path === undefined) return 0;
    if (lengthBytesUTF8(path) + 1 > size) return -1;
    stringToUTF8(path, out, size);
    return 1;
  },

  pixmora_web_sleep__deps: ['$PixmoraWeb'],
  pixmora_web_sleep: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      setTimeout(function() { callUserCallback(wakeUp); }, ms);
    });
  },

  pixmora_web_wait_for_input__deps: ['$PixmoraWeb'],
  pixmora_web_wait_for_input: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (PixmoraWeb.queue.length > 0) return wakeUp();
      PixmoraWeb.waiter = wakeUp;
      PixmoraWeb.waitTimer = setTimeout(function() {
        PixmoraWeb.waiter = null;
        callUserCallback(wakeUp);
      }, ms);
    });
  },

  pixmora_web_pointer__deps: ['$PixmoraWeb'],
  pixmora_web_pointer: function(visible) {
    PixmoraWeb.canvas.style.cursor = visible ? 'default' : 'none';
  },

  pixmora_web_ready__deps: ['$PixmoraWeb'],
  pixmora_web_ready: function() {
    window.pixmora.ready = true;
    if (window.pixmora.onReady) window.pixmora.onReady();
  },

  pixmora_web_ended__deps: ['$PixmoraWeb'],
  pixmora_web_ended: function(code) {
    window.pixmora.askBeforeLeaving = false;
    window.pixmora.ended = code;
    if (window.pixmora.onEnded) window.pixmora.onEnded(code);
  },

  // The storage opens while the intro is drawn; the program waits for it only once its
  // first picture is on the canvas.
  pixmora_web_begin_drive__deps: ['$PixmoraWeb', '$PixmoraDrive'],
  pixmora_web_begin_drive: function(dir) {
    var path = UTF8ToString(dir);
    PixmoraWeb.drive = path;
    FS.mkdir(path);
    PixmoraWeb.opening = PixmoraDrive.open(path).then(function(stored) {
      PixmoraWeb.stored = stored;
      window.pixmora.stored = stored;
      if (window.pixmora.onStart) window.pixmora.onStart();
      return stored;
    });
  },

  pixmora_web_mount_drive__deps: ['$PixmoraWeb'],
  pixmora_web_mount_drive: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      PixmoraWeb.opening.then(function(stored) {
        callUserCallback(function() { wakeUp(stored ? 1 : 0); });
      });
    });
  },

  pixmora_web_keep_drive__deps: ['$PixmoraWeb', '$PixmoraDrive'],
  pixmora_web_keep_drive: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var names = PixmoraDrive.changed();
      var kept = !PixmoraWeb.stored ? Promise.resolve(false) :
        names.length === 0 ? Promise.resolve(true) : PixmoraDrive.store(names);
      kept.then(function(ok) {
        callUserCallback(function() { wakeUp(ok ? 1 : 0); });
      });
    });
  },

  pixmora_web_refresh_drive__deps: ['$PixmoraWeb', '$PixmoraDrive'],
  pixmora_web_refresh_drive: function(dir) {
    var path = UTF8ToString(dir);
    if (!PixmoraWeb.stored || path !== PixmoraWeb.drive) return;
    return Asyncify.handleSleep(function(wakeUp) {
      PixmoraDrive.refresh().then(function() {
        callUserCallback(function() { wakeUp(); });
      });
    });
  },

  // What the storage still takes, less room for its own bookkeeping.
  pixmora_web_free_bytes__deps: ['$PixmoraWeb'],
  pixmora_web_free_bytes: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var margin = 64 * 1024;
      var answer = function(bytes) { callUserCallback(function() { wakeUp(bytes); }); };
      if (!PixmoraWeb.stored) return answer(0);
      if (!navigator.storage || !navigator.storage.estimate) return answer(-1);
      navigator.storage.estimate().then(function(estimate) {
        answer(Math.max(0, estimate.quota - estimate.usage - margin));
      }, function() { answer(-1); });
    });
  },
});
