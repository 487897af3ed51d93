// Quit To Dos.
#pragma once

// Returns only when the user declines.
void QuitToDos();
