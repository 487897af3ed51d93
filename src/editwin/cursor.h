// The blinking cell cursor of the edit window, its movement, the short delay that
// paces the blink, and the coordinate display.
#pragma once

#include <string_view>

void DrawCursor();
void BlinkCursor();
// One pass of the blink, as every loop that shows the cursor makes it: the cell shows
// colour 15 (DrawCursor), then colour 0, then its own contents again (BlinkCursor),
// each for a short delay.
void CursorBlinkPass();
void ShortDelay();
void ShowCursorPosition();
// The arrow keys move the cursor, then the cursor wraps to the opposite edge of the
// frame for any key; true when it wrapped.
bool MoveCursorByKey(std::string_view key);
// Puts the cursor on the edit window cell under screen pixel (mx, my), which may lie
// outside a frame smaller than the window.
void MoveCursorToCell(int mx, int my);
// Forget the last shown coordinates so that the next ShowCursorPosition prints.
void ResetCursorDisplay();
