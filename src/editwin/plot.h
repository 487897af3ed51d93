// Dot-mode plotting and the rebuilding of the edit window from the preview box.
#pragma once

extern int NoPreviewPlot;  // 1: PlotCell leaves the preview alone (pattern editor)

void PlotCell();
// Paints frame pixel (x, y) in `color` in the edit window and the preview (no toggle).
void PaintCell(int x, int y, int color);
void RedrawEditWindow();
// Plotting as a run starts with it (the preview is plotted too).
void ResetPlotState();
