// The web back-end's input: the page's events become keys and the mouse driver's
// presses and movement.
#pragma once

// Takes every event the page has queued; true when there was one.
bool WebTakeInput();
