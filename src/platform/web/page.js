// The page around the editor: the program's start (Module), and beside the canvas the
// files of drive C: "Open files..." copies chosen files onto it (asking before it
// replaces one), and so does a drop of files on the page (a single frame or set then
// opens in the editor), "Download..." lists them to save each one byte for byte, "Delete"
// lists them to remove one (asking first). The editor's own file picker then finds
// what was copied. Every list is read from the storage as it is now, so it shows what
// other tabs of the page saved and deleted.
'use strict';

(function() {
  // The largest file any of the editor's loaders reads: a memory-image file is a 7-byte
  // header and at most 65,535 data bytes.
  var MOST_BYTES = 7 + 65535;
  var pixmora = window.pixmora = window.pixmora || { ready: false };

  function say(text, refused) {
    if (document.readyState === 'loading') {  // page.js runs before the page's elements are there
      return document.addEventListener('DOMContentLoaded', function() { say(text, refused); });
    }
    var list = document.getElementById('messages');
    var item = document.createElement('li');
    item.textContent = text;
    if (refused) item.className = 'refused';
    list.insertBefore(item, list.firstChild);
    while (list.children.length > 8) list.removeChild(list.lastChild);
  }
  pixmora.say = say;

  // Asks a question in the page's own dialog: a promise of the choice taken (one of
  // `choices`, each [key, label], the last of them the one that loses nothing), or of
  // 'cancel' when it is closed with Esc.
  function ask(question, choices) {
    var dialog = document.getElementById('question');
    document.getElementById('question-text').textContent = question;
    var box = document.getElementById('question-choices');
    box.textContent = '';
    return new Promise(function(resolve) {
      var answer = function(key) {
        dialog.onclose = null;
        if (dialog.open) dialog.close();
        document.getElementById('screen').focus();
        resolve(key);
      };
      choices.forEach(function(choice) {
        var button = document.createElement('button');
        button.type = 'button';
        button.dataset.choice = choice[0];
        button.textContent = choice[1];
        button.addEventListener('click', function() { answer(choice[0]); });
        box.appendChild(button);
      });
      dialog.onclose = function() { answer('cancel'); };
      dialog.showModal();
      box.lastChild.focus();  // the choice that loses nothing, for a hasty Enter
    });
  }
  pixmora.ask = ask;

  function stopped(what) { say('The editor stopped with an error: ' + what, true); }

  // The program's code, fetched once (the page's preload) and compiled while the rest
  // of the page loads, piece by piece as it arrives; a host that does not send
  // it as application/wasm gets it compiled once it is all there.
  var response = fetch('pixmora.wasm', { credentials: 'same-origin' }).then(function(r) {
    if (!r.ok) throw new Error('pixmora.wasm could not be loaded (' + r.status + ')');
    return r;
  });
  var compiled = (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response) : Promise.reject())
    .catch(function(why) {
      return response.then(function(r) {
        if (r.bodyUsed) throw why;
        return r.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
      });
    });

  window.Module = {
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    onAbort: stopped,
    // The program starts once the page's elements (its canvas) are there.
    preRun: [function() {
      if (document.readyState !== 'loading') return;
      window.Module.addRunDependency('page');
      document.addEventListener('DOMContentLoaded', function() { window.Module.removeRunDependency('page'); });
    }],
    instantiateWasm: function(imports, receive) {
      compiled.then(function(module) {
        return WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); });
      }).catch(stopped);
      return {};
    },
  };

  pixmora.onStart = function() {
    if (!pixmora.stored) {
      say('This browser keeps no files for this page (a private window?): ' +
          'the editor\'s saves end in its disk-full message.', true);
    }
    document.getElementById('screen').focus();
  };
  pixmora.onEnded = function() {
    say('Pixmora has ended. Reload the page to start it again.');
  };

  // The last part of a name a browser gave ("/" and "\" never lead anywhere else).
  function baseName(name) {
    var parts = String(name).split(/[\/\\]/);
    return parts[parts.length - 1];
  }

  // Whether the file may go onto drive C under `name`: a file of that name there is
  // replaced only when the user says so.
  function mayCopy(name) {
    return pixmora.listFiles().then(function(files) {
      if (!files.some(function(entry) { return entry.name === name; })) return true;
      return ask(name + ' is already on drive C. Replace it with the chosen file?',
                 [['replace', 'Replace'], ['keep', 'Keep the one on drive C']]).then(function(choice) {
        if (choice !== 'replace') say(name + ': not copied: drive C keeps its own ' + name + '.');
        return choice === 'replace';
      });
    });
  }

  // A promise of whether the file is now on drive C as it was chosen.
  function copyOne(file) {
    var name = baseName(file.name);
    if (file.size > MOST_BYTES) {
      say(file.name + ': not copied: at ' + file.size + ' bytes it is larger than any file the editor loads (' +
          MOST_BYTES + ' bytes)', true);
      return Promise.resolve(false);
    }
    var problem = pixmora.nameProblem(name);
    if (problem) {
      say(file.name + ': not copied: ' + problem, true);
      return Promise.resolve(false);
    }
    return mayCopy(name).then(function(copy) {
      if (!copy) return false;
      return file.arrayBuffer().then(function(buffer) {
        return pixmora.storeFile(name, new Uint8Array(buffer));
      }).then(function(why) {
        if (why) say(name + ': not copied: ' + why, true);
        else say(name + ' is on drive C (' + file.size + ' bytes).');
        return !why;
      }, function() {
        say(file.name + ': not copied: the browser could not read it', true);
        return false;
      });
    });
  }

  // Copies files (File objects) onto drive C one after the other, as "Open files..."
  // chose them; a promise of the names copied, once all are done.
  function copyFiles(files) {
    var copied = [];
    return files.reduce(function(done, file) {
      return done.then(function() { return copyOne(file); }).then(function(ok) {
        if (ok) copied.push(baseName(file.name));
      });
    }, Promise.resolve()).then(function() {
      if (!listBox().hidden) showList(listBox().dataset.mode);
      return copied;
    });
  }
  pixmora.copyFiles = copyFiles;

  // The frame file to open of the files dropped, when they are one frame file or a
  // set (its frame file and its SET file) and all were copied; else null.
  function frameToOpen(names, copied) {
    if (names.length === 0 || copied.length !== names.length) return null;
    var frames = names.filter(function(name) { return !isSetFile(name); });
    var sets = names.filter(isSetFile);
    if (frames.length !== 1 || sets.length > 1) return null;
    if (sets.length === 1 && stemOf(sets[0]) !== stemOf(frames[0])) return null;
    return frames[0];
  }

  // Files dropped on the page go onto drive C as "Open files..." copies them; a single
  // frame or set also opens in the editor, which asks first when the active frame
  // would be lost.
  function dropFiles(files) {
    var names = files.map(function(file) { return baseName(file.name); });
    return copyFiles(files).then(function(copied) {
      var frame = frameToOpen(names, copied);
      if (frame && pixmora.openFile) pixmora.openFile(frame);
      document.getElementById('screen').focus();
    });
  }
  pixmora.dropFiles = dropFiles;

  function copyChosen(input) {
    var files = Array.prototype.slice.call(input.files);
    input.value = '';
    copyFiles(files);
  }

  function listBox() { return document.getElementById('file-list'); }

  function download(entry) {
    var bytes = pixmora.readFile(entry.name);
    if (!bytes) return say(entry.name + ' is no longer on drive C.', true);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = entry.name;
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  }

  // The part of a name before its first ".", as a SET file's name is made from its
  // frame file's name (FROG.PIC has FROG.SET).
  function stemOf(name) { return name.split('.')[0].toUpperCase(); }
  function isSetFile(name) { return /\.SET$/i.test(name) && name.indexOf('.') === name.length - 4; }

  // The other files of a set that `name` belongs to: for a SET file its frame files,
  // for a frame file its SET file.
  function setPartners(name, names) {
    return names.filter(function(other) {
      if (other === name || stemOf(other) !== stemOf(name)) return false;
      return isSetFile(name) ? !isSetFile(other) : isSetFile(other);
    });
  }

  // The files to delete for `name`, as the user answered: [] when nothing is.
  function askDelete(name, names) {
    var partners = setPartners(name, names);
    var question = 'Delete ' + name + ' from drive C?';
    if (partners.length === 0) {
      return ask(question, [['delete', 'Delete'], ['cancel', 'Cancel']]).then(function(choice) {
        return choice === 'delete' ? [name] : [];
      });
    }
    var others = partners.join(' and ');
    question += isSetFile(name) ? ' It is the SET file of ' + others + ', which does not load as a set without it.' :
                                  ' Its set has the SET file ' + others + ' as well.';
    return ask(question, [['both', 'Delete ' + name + ' and ' + others], ['one', 'Delete only ' + name],
                          ['cancel', 'Cancel']]).then(function(choice) {
      return choice === 'both' ? [name].concat(partners) : choice === 'one' ? [name] : [];
    });
  }

  function remove(entry) {
    pixmora.listFiles().then(function(files) {
      var names = files.map(function(f) { return f.name; });
      if (names.indexOf(entry.name) < 0) {
        say(entry.name + ' is no longer on drive C.', true);
        return showList('delete');
      }
      return askDelete(entry.name, names).then(function(doomed) {
        if (doomed.length === 0) return showList('delete');
        return pixmora.deleteFiles(doomed).then(function(why) {
          if (why) say(doomed.join(' and ') + ': not deleted: ' + why, true);
          else say(doomed.join(' and ') + (doomed.length > 1 ? ' were' : ' was') + ' deleted from drive C.');
          return showList('delete');
        });
      });
    });
  }

  // The files of drive C, each a button that downloads it or deletes it.
  function showList(mode) {
    return (pixmora.listFiles ? pixmora.listFiles() : Promise.resolve([])).then(function(files) {
      fillList(mode, files);
    });
  }

  function fillList(mode, files) {
    var box = listBox();
    box.textContent = '';
    box.dataset.mode = mode;
    box.hidden = false;
    if (files.length === 0) box.textContent = 'Drive C holds no files.';
    files.forEach(function(entry) {
      var button = document.createElement('button');
      button.type = 'button';
      button.className = mode === 'delete' ? 'delete-file' : 'download-file';
      button.dataset.name = entry.name;
      button.textContent = (mode === 'delete' ? 'Delete ' : '') + entry.name;
      var size = document.createElement('span');
      size.className = 'size';
      size.textContent = entry.size + ' bytes';
      button.appendChild(size);
      button.addEventListener('click', function() {
        if (mode === 'delete') remove(entry);
        else download(entry);
      });
      box.appendChild(button);
    });
  }

  function toggleList(mode) {
    var box = listBox();
    if (!box.hidden && box.dataset.mode === mode) box.hidden = true;
    else showList(mode);
  }

  // A button gives the keys back to the editor once it is used.
  function onClick(id, action) {
    document.getElementById(id).addEventListener('click', function(e) {
      action();
      e.currentTarget.blur();
      document.getElementById('screen').focus();
    });
  }

  document.addEventListener('DOMContentLoaded', function() {
    var input = document.getElementById('file-input');
    input.addEventListener('change', function() { copyChosen(input); });
    onClick('open-files', function() { input.click(); });
    onClick('download', function() { toggleList('download'); });
    onClick('delete', function() { toggleList('delete'); });
    // A drop anywhere on the page: the browser would otherwise open the file itself.
    document.addEventListener('dragover', function(e) {
      if (!e.dataTransfer || Array.prototype.indexOf.call(e.dataTransfer.types, 'Files') < 0) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', function(e) {
      if (!e.dataTransfer || e.dataTransfer.files.length === 0) return;
      e.preventDefault();
      dropFiles(Array.prototype.slice.call(e.dataTransfer.files));
    });
  });
})();
