// The current colour: the colour marker over the colour bar and the colour picker.
#pragma once

void SelectColor(int newColor);
void PickColor(int& result);
