// Drawing by dragging in dot mode: while the left button stays down after a click
// that plotted in the edit window, every cell the pointer enters is painted.
#pragma once

// Follows the stroke from the cursor's cell (the one the click plotted) until the
// button is let go: each cell the pointer enters within the frame is painted in the
// current colour, and the cells between two places of the pointer are joined by the
// line rule, so a fast stroke leaves no gap. Returns at once after a click that holds
// nothing (a script's click, or no driver). The cursor ends on the last cell painted.
void FollowStroke();
