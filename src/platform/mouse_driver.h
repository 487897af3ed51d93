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
// Function 5: presses of button (0 left, 1 right) since the last query; resets the count.
MousePressInfo MouseDriverButtonPress(int button);

// For the back-ends: a press at screen pixel (x,y), and pointer movement.
void MouseDriverRecordPress(int button, int x, int y);
void MouseDriverMoveTo(int x, int y);
