// The editor's side of the mouse driver: reset, show, hide, button presses, and the
// HideMouse/ShowMouse brackets that act only when a driver is present.
#pragma once

void MouseReset(int& status);
void MouseShowCursor();
void MouseHideCursor();
void MouseButtonPress(int button, int& count, int& x, int& y);
void HideMouse();
void ShowMouse();
