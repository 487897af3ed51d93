// Frame Boundaries: the frame size asked for, the active frame cropped to it.
#pragma once

void FrameBoundaries();
