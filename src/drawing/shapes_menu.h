// The SHAPES & THINGS menu: the shape tools, the drawing modes and the entries of the
// other drawing and palette tools.
#pragma once

void ShapesMenu();
// Reads keys and clicks until one chooses: the item number 1..16 (0 or less, or 17,
// for a click beside the items), or AbortFlag = 1.
int ReadShapesChoice();
