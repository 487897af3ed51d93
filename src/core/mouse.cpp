// The editor's calls of the mouse driver and the HideMouse/ShowMouse brackets.
#include "core/mouse.h"

#include "core/state.h"
#include "platform/bios/mouse_driver.h"

// Passes calls on to the mouse driver, with the queries and HideMouse/ShowMouse gated on
// MousePresent being -1, while MouseReset runs ungated because InitEditorState derives
// MousePresent from its status.
void MouseReset(int& status) { status = MouseDriverReset(); }

void MouseShowCursor() { MouseDriverShow(); }

void MouseHideCursor() { MouseDriverHide(); }

void MouseButtonPress(int button, int& count, int& x, int& y) {
  // Without a driver nothing answers: no press, at (0,0).
  if (MousePresent != -1) {
    count = 0;
    x = 0;
    y = 0;
    return;
  }
  const MousePressInfo info = MouseDriverButtonPress(button);
  count = info.count;
  x = info.x;
  y = info.y;
}

void MouseButtonStatus(int& buttons, int& x, int& y) {
  const MouseStatusInfo info = MousePresent == -1 ? MouseDriverButtonStatus() : MouseStatusInfo{};
  buttons = info.buttons;
  x = info.x;
  y = info.y;
}

void MouseButtonRelease(int button, int& count, int& x, int& y) {
  // All three outputs are overwritten even without a driver, so a caller's old values do not
  // survive.
  const MousePressInfo info = MousePresent == -1 ? MouseDriverButtonRelease(button) : MousePressInfo{};
  count = info.count;
  x = info.x;
  y = info.y;
}

void HideMouse() {
  // Does nothing without a driver, so drawing code can bracket its work unconditionally.
  if (MousePresent == -1) MouseHideCursor();
}

void ShowMouse() {
  if (MousePresent == -1) MouseShowCursor();
}
