// The mouse driver: reset, show and hide with the nesting counter, and per-button
// press counts with the position of the last press. The pointer is never drawn into
// the framebuffer; the back-end shows the system pointer while it is visible.
#pragma once

struct MousePressInfo {
  int count = 0;  // presses since the last query for this button
  int x = 0;      // position of the last of them, screen pixels
  int y = 0;
};

// Whether a driver is installed at all (pixmora-replay --no-mouse says it is not).
void MouseDriverSetInstalled(bool installed);

// Function 0: -1 when a driver answers, else 0; hides the pointer and clears the counts.
int MouseDriverReset();
// Function 1 and 2: the counter goes up (never above visible) and down.
void MouseDriverShow();
void MouseDriverHide();
bool MouseDriverPointerVisible();
// Function 5: presses of button (0 left, 1 right, 2 middle) since the last query;
// resets the count.
MousePressInfo MouseDriverButtonPress(int button);

// Function 3: the buttons held now (bit 0 left, bit 1 right, bit 2 middle) and where the
// pointer is.
struct MouseStatusInfo {
  int buttons = 0;
  int x = 0;
  int y = 0;
};
MouseStatusInfo MouseDriverButtonStatus();
// Function 6: releases of button since its last press (or the last query), with the
// place of the last of them; resets the count.
MousePressInfo MouseDriverButtonRelease(int button);

// For the back-ends: a press at screen pixel (x,y) (the button is held from then on),
// its release, and pointer movement. A press without a release (a script's click) is
// counted but leaves the button up.
void MouseDriverRecordPress(int button, int x, int y, bool held = false);
void MouseDriverRecordRelease(int button, int x, int y);
// Releases of the button that no query has taken yet.
int MouseDriverReleasesWaiting(int button);
void MouseDriverMoveTo(int x, int y);
