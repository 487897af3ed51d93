// The page around the editor: the program's start (Module), and beside the canvas the
// files of drive C: "Open files..." copies chosen files onto it, "Download..." lists
// them to save each one byte for byte, "Delete" lists them to remove one. The editor's
// own file picker then finds what was copied.
'use strict';

(function() {
  // The largest file any of the editor's loaders reads: a memory-image file is a 7-byte
  // header and at most 65,535 data bytes.
  var MOST_BYTES = 7 + 65535;
  var pixmora = window.pixmora = window.pixmora || { ready: false };

  function say(text, refused) {
    var list = document.getElementById('messages');
    var item = document.createElement('li');
    item.textContent = text;
    if (refused) item.className = 'refused';
    list.insertBefore(item, list.firstChild);
    while (list.children.length > 8) list.removeChild(list.lastChild);
  }
  pixmora.say = say;

  window.Module = {
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    onAbort: function(what) { say('The editor stopped with an error: ' + what, true); },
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

  function copyOne(file) {
    var name = baseName(file.name);
    if (file.size > MOST_BYTES) {
      say(file.name + ': not copied: at ' + file.size + ' bytes it is larger than any file the editor loads (' +
          MOST_BYTES + ' bytes)', true);
      return Promise.resolve();
    }
    var problem = pixmora.nameProblem(name);
    if (problem) {
      say(file.name + ': not copied: ' + problem, true);
      return Promise.resolve();
    }
    return file.arrayBuffer().then(function(buffer) {
      return pixmora.storeFile(name, new Uint8Array(buffer));
    }).then(function(why) {
      if (why) say(name + ': not copied: ' + why, true);
      else say(name + ' is on drive C (' + file.size + ' bytes).');
    }, function() {
      say(file.name + ': not copied: the browser could not read it', true);
    });
  }

  function copyChosen(input) {
    var files = Array.prototype.slice.call(input.files);
    input.value = '';
    files.reduce(function(done, file) { return done.then(function() { return copyOne(file); }); }, Promise.resolve())
      .then(function() { if (!listBox().hidden) showList(listBox().dataset.mode); });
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

  function remove(entry) {
    pixmora.deleteFile(entry.name).then(function(why) {
      if (why) say(entry.name + ': not deleted: ' + why, true);
      else say(entry.name + ' was deleted from drive C.');
      showList('delete');
    });
  }

  // The files of drive C, each a button that downloads it or deletes it.
  function showList(mode) {
    var box = listBox();
    box.textContent = '';
    box.dataset.mode = mode;
    box.hidden = false;
    var files = pixmora.files ? pixmora.files() : [];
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
  });
})();
