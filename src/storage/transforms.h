// Transforms of the whole active frame.
#pragma once

void HorizontalFlip();
void VerticalFlip();
void RotateImage();
