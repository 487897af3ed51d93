// The editor's side of the mouse driver: reset, show, hide, button presses, and the
// HideMouse/ShowMouse brackets that act only when a driver is present.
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
