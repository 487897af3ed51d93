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
