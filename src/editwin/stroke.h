// Drawing by dragging in dot mode: a press that the button's next move makes a stroke
// paints every cell the pointer enters; one let go in its own cell is a click.
#pragma once

// A left press at screen pixel (mx, my) in the edit window, or beside it where a click
// does nothing, in dot mode. It is decided by what the button does next: let go in the
// press's cell (or not held at all, as a script's click or a press without a driver),
// it is a click, which plots the cell as PlotCell does (a pixel of the current colour
// is cleared); moved into another cell while held, it is a stroke: the press's cell and
// every cell entered are painted in the current colour (never cleared), the cells
// between two places of the pointer joined by the line rule so a fast stroke leaves no
// gap, until the button is let go. Cells beyond the frame are passed over: a stroke
// that starts beside the frame paints from the first cell of it that it enters. The
// cursor ends on the last cell painted. False when a click left the cursor beyond the
// frame, which ends the main loop's pass.
bool FollowPress(int mx, int my);
