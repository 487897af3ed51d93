// The magnified edit window: the cell cursor, plotting, rebuilding from the preview,
// and the choice of the current colour.
#pragma once

#include <string_view>

extern int NoPreviewPlot;  // 1: PlotCell leaves the preview alone (pattern editor)

void DrawCursor();
void BlinkCursor();
void ShortDelay();
void ShowCursorPosition();
void PlotCell();
void RedrawEditWindow();
void SelectColor(int newColor);
void PickColor(int& result);
// The arrow keys move the cursor, then the cursor wraps to the opposite edge of the
// frame for any key; true when it wrapped.
bool MoveCursorByKey(std::string_view key);
// Puts the cursor on the edit window cell under screen pixel (mx, my), which may lie
// outside a frame smaller than the window.
void MoveCursorToCell(int mx, int my);
// Forget the last shown coordinates so that the next ShowCursorPosition prints.
void ResetCursorDisplay();
