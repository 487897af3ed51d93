// The magnified edit window: the cell cursor, plotting, rebuilding from the preview,
// and the choice of the current colour.
#pragma once

extern int NoPreviewPlot;  // 1: PlotCell leaves the preview alone (pattern editor)

void DrawCursor();
void BlinkCursor();
void ShortDelay();
void ShowCursorPosition();
void PlotCell();
void RedrawEditWindow();
void SelectColor(int newColor);
void PickColor(int& result);
// Forget the last shown coordinates so that the next ShowCursorPosition prints.
void ResetCursorDisplay();
