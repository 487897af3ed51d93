// Animate Frames: the selection of frames, the playback loop with its rate keys and
// clicks, the save question and the restored screen.
#include "animation/animate.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "animation/save_sequence.h"
#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/cursor.h"
#include "editwin/draw_modes.h"
#include "editwin/onion_skin.h"
#include "editwin/plot.h"
#include "platform/bios/clock.h"
#include "platform/bios/keyboard.h"
#include "platform/cannot_fail.h"
#include "sets/save_sets.h"
#include "sets/set_screen.h"
#include "storage/blocks.h"
#include "storage/pages.h"
#include "ui/popup.h"

namespace {

constexpr int kStartRate = 75;
constexpr int kMinRate = 1, kMaxRate = 100;

// Chooses frames until [Esc] or the limit; returns how many were chosen.
int SelectFrames(std::vector<uint16_t>& frames, int arraySize, int limit) {
  return ChooseFrames(frames, arraySize, limit, [limit](int i) {
    ShowMessageLines("Animate: Select " + OrdinalWords[static_cast<size_t>(i)] + " frame to animate.",
                     "Max. Frames =" + NumberText(limit) + " [Esc] to end selection.");
  });
}

void PrintRate(int rate) {
  const PointerHidden hidden;
  PrintAt(kSecondMessageRow, kMessageCol + kRateColumnOffset, NumberText(rate));
}

// The pause after a frame: (100 - rate) short delays. At the highest rate each frame
// stays for one display refresh: the fastest a person can see frames change, and no
// core spins between them.
void PauseAfterFrame(int rate) {
  if (rate >= kMaxRate) {
    ClockDelayToRefresh();
    return;
  }
  for (int k = 0; k < kMaxRate - rate; ++k) ShortDelay();
}

// One poll between frames: a key if one waits, else the left button's presses.
RateStep PollRate(int rate) {
  const std::string key = KeyboardRead();
  if (!key.empty()) return RateAfterKey(rate, key);
  int count = 0, x = 0, y = 0;
  MouseButtonPress(0, count, x, y);
  if (count > 0) return RateAfterClick(rate, x, y);
  return {rate, false};
}

// Plays frames 1..count over and over until a stop; the last frame drawn stays.
void Play(const std::vector<uint16_t>& frames, int arraySize, int count) {
  int rate = kStartRate;
  ShowMessageLines("Animate: Press [<] and [>] to change rate.", "Frame rate =");
  PrintRate(rate);
  for (;;) {
    for (int i = 1; i <= count; ++i) {
      CannotFail(DrawFrameInPreview(frames, arraySize, i));
      PauseAfterFrame(rate);
      const RateStep step = PollRate(rate);
      if (step.stop) return;
      rate = step.rate;
      PrintRate(rate);
    }
  }
}

}  // namespace

RateStep RateAfterKey(int rate, std::string_view key) {
  if (key == kKeyEsc) return {rate, true};
  if (key == ">" || key == ".") ++rate;
  if (key == "<" || key == ",") --rate;
  return {std::clamp(rate, kMinRate, kMaxRate), false};
}

RateStep RateAfterClick(int rate, int x, int y) {
  if (IsOnRateDownPx(x, y)) return {std::max(rate - 1, kMinRate), false};
  if (IsOnRateUpPx(x, y)) return {std::min(rate + 1, kMaxRate), false};
  return {rate, true};
}

void AnimateFrames() {
  const int arraySize = ArrayDim(FrameWidth, FrameHeight);
  const int limit = RandomSetLimit(arraySize);
  std::vector<uint16_t> frames(static_cast<size_t>(arraySize) * static_cast<size_t>(limit) + 1, 0);
  const std::vector<uint16_t> activeCopy = CopyActiveFrame();
  // The chosen frames are shown without the onion skin; it comes back with the frame.
  PauseOnionSkin();

  const int count = SelectFrames(frames, arraySize, limit);
  if (count > 0) {
    Play(frames, arraySize, count);
    SaveAnimationSequence(frames, count, arraySize);
  }
  HideMouse();
  ClearMessageLines();
  ShowMouse();
  DrawActiveFrameBack(activeCopy);
  ResumeOnionSkin();
  RedrawEditWindow();
  ShowDrawMode();
}
