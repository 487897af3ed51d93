// Dot-mode plotting and the rebuilding of the edit window from the preview box.
#pragma once

extern int NoPreviewPlot;  // 1: PlotCell leaves the preview alone (pattern editor)

void PlotCell();
void RedrawEditWindow();
// Plotting as a run starts with it (the preview is plotted too).
void ResetPlotState();
