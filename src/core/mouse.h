// The editor's side of the mouse driver: reset, show, hide, button presses, and the
// HideMouse/ShowMouse brackets that act only when a driver is present, and the scoped
// guard PointerHidden that pairs them.
#pragma once

void MouseReset(int& status);
void MouseShowCursor();
void MouseHideCursor();
void MouseButtonPress(int button, int& count, int& x, int& y);
// The held buttons (bit 0 left, bit 1 right) and the pointer; the releases of a button
// since its last press (the place of the last one). Without a driver: none, at (0,0).
void MouseButtonStatus(int& buttons, int& x, int& y);
void MouseButtonRelease(int button, int& count, int& x, int& y);
void HideMouse();
void ShowMouse();

// The pointer hidden for as long as the guard lives: HideMouse when it is made,
// ShowMouse when it goes, on every way out of the scope.
class PointerHidden {
 public:
  PointerHidden() { HideMouse(); }
  ~PointerHidden() { ShowMouse(); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;
};
