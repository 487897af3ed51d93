// The floor for the web build's idle CPU: a page that draws only what the editor's
// idle main screen draws, the cursor's 6x6 cell, at the same times (colour 15, 15 ms,
// colour 0, 15 ms, the cell's own colour, 30 ms), into a canvas scaled as the editor's.
'use strict';
document.addEventListener('DOMContentLoaded', function() {
  var context = document.getElementById('screen').getContext('2d', { alpha: false });
  context.fillStyle = '#000';
  context.fillRect(0, 0, 640, 350);
  window.firstPictureMs = performance.now();  // the editor's page gives readyAtMs
  var phases = [['#fff', 15], ['#000', 15], ['#555', 30]];
  var next = 0;
  function step() {
    var phase = phases[next];
    next = (next + 1) % phases.length;
    context.fillStyle = phase[0];
    context.fillRect(1, 1, 6, 6);
    setTimeout(step, phase[1]);
  }
  step();
});
