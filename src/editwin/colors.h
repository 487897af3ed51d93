// The current colour: the colour marker over the colour bar and the colour picker.
#pragma once

#include <string_view>

// The colour-step keys, the same wherever a colour is chosen: ">" or "." one colour up,
// "<" or "," one down; +1, -1, or 0 for any other key.
int StepColorByKey(std::string_view key);
void SelectColor(int newColor);
// Selects the colour delta away from the current one, if it is one of the 16.
void StepColor(int delta);
// The eyedropper: the colour of frame pixel (x, y) of the active frame becomes the
// current colour; nothing for a pixel outside the frame.
void TakeColorOfPixel(int x, int y);
void PickColor(int& result);
