// The web back-end's pictures: what changed on the screen goes into the page's canvas.
#pragma once

// Hands the canvas the screen's memory; the first picture is the whole screen.
void WebPresentStart();
// Puts the rectangles that changed since the last picture into the canvas.
void WebPresent();
// The program waits for a key: the screen as it is now becomes what the page's
// screen() reports (as pixmora-replay dumps the screen at a key read).
void WebTakeSnapshot();
