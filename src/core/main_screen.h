// The main screen: its drawing, the command list and the status line.
#pragma once

void DrawMainScreen();
void DrawCommandList();
void ShowStatusLine();
