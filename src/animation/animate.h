// Animate Frames: choosing frames from the storage pages and playing them in the
// preview box at a rate the user changes while they play.
#pragma once

#include <string_view>

// The [A] command.
void AnimateFrames();

// The rate after one key or none (""), and whether the key stops playback.
struct RateStep {
  int rate;
  bool stop;
};
RateStep RateAfterKey(int rate, std::string_view key);
// The rate after a left-button press at (x, y): "[<]" lowers it, "[>]" raises it, any
// other place stops playback.
RateStep RateAfterClick(int rate, int x, int y);
