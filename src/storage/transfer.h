// Commands that move frames between the active frame and the frame slots.
#pragma once

void GetFrame();
void PutFrame();
void ExchangeFrames();
void DuplicateFrame();
void EraseFrame();
void OverlayFrames();
