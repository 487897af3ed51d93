// Move Image: the active frame shifted a pixel at a time by the arrow keys or clicks
// on the edit window's edges.
#pragma once

void MoveImage();
