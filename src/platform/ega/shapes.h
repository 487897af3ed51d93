// Circle and ellipse outlines on the screen, drawn only inside a clip rectangle.
#pragma once

#include "platform/ega/screen.h"

// Circle outline centred at (cx,cy), horizontal radius r, vertical radius r*aspect;
// only pixels inside `clip` are drawn. The vertical radius is rounded to the nearest
// pixel; r = 0 draws the centre pixel.
void ScreenCircle(int cx, int cy, int r, double aspect, int color, ScreenRect clip);
// Ellipse outline with radii rx, ry (rx = ry = 0 is one pixel; ry = 0 a horizontal line,
// rx = 0 a vertical one). Negative radii count as their size; radii are capped at 16383.
void ScreenEllipse(int cx, int cy, int rx, int ry, int color, ScreenRect clip);
