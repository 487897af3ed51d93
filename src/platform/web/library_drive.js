// Drive C in the browser's storage (declared in web_page.h): a folder in the program's
// memory, kept file by file in an IndexedDB database that every tab of the page shares.
// Each change is stored by itself: a save writes the files it changed, a deletion
// deletes its file, in one transaction each; nothing ever replaces the whole drive. A
// tab reads the storage again before its editor lists or opens a file, so it sees what
// other tabs saved and deleted. The database is laid out as the drives stored by
// earlier versions (one entry per path "/c/NAME": timestamp, mode, contents).

mergeInto(LibraryManager.library, {
  $PixmoraDrive__deps: ['$FS'],
  $PixmoraDrive: {
    folder: '',     // the drive's folder in the program's memory
    db: null,       // the open database; null when the browser refuses this page its storage
    known: {},      // name: the timestamp (ms) of the stored file this tab's folder holds
    queue: null,    // the storage's work, one piece after the other (a promise)
    VERSION: 21,
    STORE: 'FILE_DATA',
    // A transaction that neither committed nor failed by then is aborted.
    LIMIT_MS: 10000,

    keyOf: function(name) { return PixmoraDrive.folder + '/' + name; },

    // The file name of a stored entry of the drive's own folder, or null.
    nameOf: function(key) {
      var prefix = PixmoraDrive.folder + '/';
      if (typeof key !== 'string' || key.indexOf(prefix) !== 0) return null;
      var name = key.substring(prefix.length);
      return name && name.indexOf('/') < 0 && name.charAt(0) !== '.' ? name : null;
    },

    // The folder's regular files that the storage keeps (the editor's temporary files,
    // which begin with ".", stay in memory): name -> timestamp in ms.
    localFiles: function() {
      var files = {};
      FS.readdir(PixmoraDrive.folder).forEach(function(name) {
        if (name.charAt(0) === '.') return;
        var stat = FS.stat(PixmoraDrive.folder + '/' + name);
        if (FS.isFile(stat.mode)) files[name] = stat.mtime.getTime();
      });
      return files;
    },

    // Work on the storage, after the work before it; a promise of its result.
    later: function(work) {
      var result = (PixmoraDrive.queue || Promise.resolve()).then(work);
      PixmoraDrive.queue = result.catch(function() {});
      return result;
    },

    // One transaction: work(store, keep) makes its requests, keep(value) sets what the
    // promise gives once the transaction committed: { ok: true, value: value }, or
    // { ok: false } when it failed, was aborted or could not begin. One that has not
    // ended in LIMIT_MS is aborted, so nothing waits for it forever.
    transaction: function(mode, work) {
      return new Promise(function(resolve) {
        var ended = false, value, transaction, timer;
        var end = function(ok) {
          if (ended) return;
          ended = true;
          clearTimeout(timer);
          resolve(ok ? { ok: true, value: value } : { ok: false });
        };
        var abort = function() {
          try { transaction.abort(); } catch (ignored) { end(false); }
        };
        try {
          transaction = PixmoraDrive.db.transaction([PixmoraDrive.STORE], mode);
          transaction.oncomplete = function() { end(true); };
          transaction.onabort = function() { end(false); };
          work(transaction.objectStore(PixmoraDrive.STORE), function(v) { value = v; });
        } catch (e) {
          if (transaction) abort();
          return end(false);
        }
        timer = setTimeout(abort, PixmoraDrive.LIMIT_MS);
      });
    },

    // Puts a stored entry into the folder as the file `name`.
    writeLocal: function(name, entry) {
      var path = PixmoraDrive.keyOf(name);
      FS.writeFile(path, entry.contents);
      var ms = entry.timestamp.getTime();
      FS.utime(path, ms, ms);
      PixmoraDrive.known[name] = ms;
    },

    removeLocal: function(name) {
      try { FS.unlink(PixmoraDrive.keyOf(name)); } catch (ignored) {}
      delete PixmoraDrive.known[name];
    },

    // Opens the database (made when it is new) and reads the drive from it, before any
    // other work on the storage; a promise of whether the browser keeps it. IndexedDB
    // may refuse, throw or never answer (some private windows).
    open: function(folder) {
      PixmoraDrive.folder = folder;
      var opened = new Promise(function(resolve) {
        var answered = false;
        var answer = function(db) {
          if (answered) return;  // a late answer after the time ran out is not taken
          answered = true;
          clearTimeout(timer);
          PixmoraDrive.db = db;
          resolve(!!db);
        };
        var timer = setTimeout(function() { answer(null); }, PixmoraDrive.LIMIT_MS);
        try {
          var request = indexedDB.open(folder, PixmoraDrive.VERSION);
          request.onupgradeneeded = function() {
            var db = request.result;
            var store = db.objectStoreNames.contains(PixmoraDrive.STORE) ?
              request.transaction.objectStore(PixmoraDrive.STORE) : db.createObjectStore(PixmoraDrive.STORE);
            if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
          };
          request.onsuccess = function() { answer(request.result); };
          request.onerror = function(e) { e.preventDefault(); answer(null); };
          request.onblocked = function() { answer(null); };
        } catch (e) {
          answer(null);
        }
      }).then(function(ok) {
        return ok ? PixmoraDrive.readAll().then(function() { return true; }) : false;
      });
      PixmoraDrive.queue = opened.catch(function() {});
      return opened;
    },

    // Brings the folder up to date with the storage: what another tab stored comes in,
    // what it deleted goes. The timestamps come first (no contents); only the files
    // that changed are read. A promise of whether the storage answered.
    refresh: function() { return PixmoraDrive.later(PixmoraDrive.readAll); },

    // The refresh itself, for work already in the queue.
    readAll: function() {
      if (!PixmoraDrive.db) return Promise.resolve(false);
      return PixmoraDrive.transaction('readonly', function(store, keep) {
        var stored = {}, entries = {};
        store.index('timestamp').openKeyCursor().onsuccess = function(event) {
          var cursor = event.target.result;
          if (cursor) {
            var name = PixmoraDrive.nameOf(cursor.primaryKey);
            if (name) stored[name] = cursor.key.getTime();
            return cursor.continue();
          }
          Object.keys(stored).forEach(function(name) {
            if (PixmoraDrive.known[name] === stored[name]) return;
            store.get(PixmoraDrive.keyOf(name)).onsuccess = function(e) { entries[name] = e.target.result; };
          });
          keep({ stored: stored, entries: entries });
        };
      }).then(function(result) {
        if (!result.ok) return false;
        Object.keys(PixmoraDrive.known).forEach(function(name) {
          if (!(name in result.value.stored)) PixmoraDrive.removeLocal(name);
        });
        Object.keys(result.value.entries).forEach(function(name) {
          var entry = result.value.entries[name];
          if (entry && FS.isFile(entry.mode)) PixmoraDrive.writeLocal(name, entry);
        });
        return true;
      });
    },

    // The files this tab changed since it last stored or read them: written, or gone.
    changed: function() {
      var local = PixmoraDrive.localFiles(), names = [];
      Object.keys(local).forEach(function(name) {
        if (PixmoraDrive.known[name] !== local[name]) names.push(name);
      });
      Object.keys(PixmoraDrive.known).forEach(function(name) {
        if (!(name in local)) names.push(name);
      });
      return names;
    },

    // Stores the named files as the folder holds them now (a file no longer there is
    // deleted), all in one transaction; a promise of whether it committed. When it did
    // not, the folder's copies of them are read back from the storage: they are again
    // what the storage holds.
    store: function(names) {
      return PixmoraDrive.later(function() {
        if (!PixmoraDrive.db) return false;
        var written = {};
        return PixmoraDrive.transaction('readwrite', function(store) {
          names.forEach(function(name) {
            var path = PixmoraDrive.keyOf(name), stat = null;
            try { stat = FS.stat(path); } catch (ignored) {}
            if (stat && FS.isFile(stat.mode)) {
              written[name] = stat.mtime.getTime();
              store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }, path);
            } else {
              store.delete(path);
            }
          });
        }).then(function(result) {
          if (!result.ok) return PixmoraDrive.readBack(names).then(function() { return false; });
          names.forEach(function(name) {
            if (name in written) PixmoraDrive.known[name] = written[name];
            else delete PixmoraDrive.known[name];
          });
          return true;
        });
      });
    },

    // The folder's copies of the named files as the storage holds them.
    readBack: function(names) {
      return PixmoraDrive.transaction('readonly', function(store, keep) {
        var entries = {};
        names.forEach(function(name) {
          store.get(PixmoraDrive.keyOf(name)).onsuccess = function(e) { entries[name] = e.target.result; };
        });
        keep(entries);
      }).then(function(result) {
        if (!result.ok) return;
        names.forEach(function(name) {
          var entry = result.value[name];
          if (entry && FS.isFile(entry.mode)) PixmoraDrive.writeLocal(name, entry);
          else PixmoraDrive.removeLocal(name);
        });
      });
    },

    // The names the storage holds now, sorted (what a reload would find).
    storedNames: function() {
      return PixmoraDrive.later(function() {
        if (!PixmoraDrive.db) return [];
        return PixmoraDrive.transaction('readonly', function(store, keep) {
        var names = [];
        store.openKeyCursor().onsuccess = function(event) {
          var cursor = event.target.result;
          if (!cursor) return keep(names.sort());
          var name = PixmoraDrive.nameOf(cursor.key);
          if (name) names.push(name);
          cursor.continue();
        };
        }).then(function(result) { return result.ok ? result.value : []; });
      });
    },
  },
});
