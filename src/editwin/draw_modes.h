// The three drawing modes, the mode's name on the message line, and the point picker.
#pragma once

void PlotAtCursor();
void ShowDrawMode();
void PickPoint();
// Line mode forgets its start point; continuous line mode forgets its chain.
void ResetLineMode();
void ResetContinuousMode();
// Both, as a run starts.
void ResetDrawModesState();
// After any change of the frame's size: the line start and the continuous line's last
// point are kept where they lie inside the new frame and forgotten where they do not,
// so that no line is ever drawn from beyond the frame.
void KeepStoredPointsInFrame();
