// Keyboard and mouse command dispatch of the main loop, and Quit.
#pragma once

void HandleKey();
void HandleMouse();
// Returns only when the user declines.
void QuitToDos();
