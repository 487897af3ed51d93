// The main screen: its drawing, the command list and the status line.
#pragma once

void DrawMainScreen();
void DrawCommandList();
// The lines of the storage grid (the empty page's, drawn over what it holds).
void DrawStorageGrid();
void ShowStatusLine();
// The right and bottom edges of the frame of the current size inside the edit window.
void DrawFrameBoundaryLines(int color);
