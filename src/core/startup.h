// Start-up, the main screen and the main loop.
#pragma once

[[noreturn]] void StartUp();
void InitEditorState();
void MakeCursorImages();
void DrawMainScreen();
void DrawCommandList();
void ShowStatusLine();
void MainLoopPass();
