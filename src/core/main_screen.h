// The main screen: its drawing, the command list and the status line.
#pragma once

void DrawMainScreen();
void DrawCommandList();
// The lines of the storage grid (the empty page's, drawn over what it holds).
void DrawStorageGrid();
void ShowStatusLine();
