// The onion skin's benchmark: the processor time of rebuilding the edit window of a
// 48x32 frame (cleared, then redrawn from the preview with the dots) and of one
// dot-mode plot, with the onion skin off and on, its reference on the page shown and
// on a stored page, measured in-process on the headless back-end. Prints one line per
// figure: name, milliseconds (median of many rounds).
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "core/layout.h"
#include "core/state.h"
#include "editwin/onion_skin.h"
#include "editwin/plot.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "storage/onion_reference.h"
#include "storage/pages.h"

#include "bench_editor.h"

namespace {

// Half the pixels of the rectangle's 48x32 corner colour 0, the others any colour: the
// dots of a frame drawn over another are as many as the cells of colour.
void DrawNoise(int x0, int y0, std::mt19937& random) {
  for (int y = 0; y < kMaxFrameHeight; ++y) {
    for (int x = 0; x < kMaxFrameWidth; ++x) {
      ScreenSetPixel(x0 + x, y0 + y, random() % 2 == 0 ? 0 : static_cast<int>(1 + random() % 15));
    }
  }
}

constexpr int kRounds = 2000;

double RebuildMs() {
  std::vector<double> times;
  for (int i = 0; i < kRounds; ++i) {
    const double t0 = CpuMs();
    ScreenFillRect(1, 1, kCellSizePx * FrameWidth, kCellSizePx * FrameHeight, 0);
    RedrawEditWindow();
    times.push_back(CpuMs() - t0);
  }
  return Median(times);
}

// Plots go over the frame in a fixed walk; each plot toggles its cell.
double PlotMs(std::mt19937& random) {
  std::vector<double> times;
  for (int i = 0; i < kRounds; ++i) {
    CursorX = static_cast<int>(1 + random() % kMaxFrameWidth);
    CursorY = static_cast<int>(1 + random() % kMaxFrameHeight);
    CurrentColor = static_cast<int>(random() % 16);
    const double t0 = CpuMs();
    PlotCell();
    times.push_back(CpuMs() - t0);
  }
  return Median(times);
}

}  // namespace

int main() {
  StartEditor();
  std::mt19937 random(1);
  DrawNoise(kActiveFrameX, kActiveFrameY, random);
  // The references: slot 1 of page 1 (on screen) and slot 1 of page 2 (stored).
  DrawNoise(FrameSlots[1].x, FrameSlots[1].y, random);
  (void)DrawOnPage(2, [&random] {
    DrawNoise(FrameSlots[1].x, FrameSlots[1].y, random);
    return true;
  });
  RedrawEditWindow();
  const double rebuildOff = RebuildMs();
  const double plotOff = PlotMs(random);
  KeyboardPush(kKeyEnter);  // the picker takes slot 1
  ToggleOnionSkin();
  if (!IsOnionSkinOn()) return 1;
  const double rebuildOn = RebuildMs();
  const double plotOn = PlotMs(random);
  for (int k = 0; k < 48; ++k) ShowNextOnionFrame();  // slot 1 of page 2
  if (OnionReferencePage() != 2 || OnionReferenceSlot() != 1) return 1;
  const double rebuildStored = RebuildMs();
  const double plotStored = PlotMs(random);
  std::printf("rebuild_off_ms %.4f\nrebuild_on_ms %.4f\nrebuild_stored_ms %.4f\n", rebuildOff, rebuildOn,
              rebuildStored);
  std::printf("plot_off_us %.2f\nplot_on_us %.2f\nplot_stored_us %.2f\n", 1000 * plotOff, 1000 * plotOn,
              1000 * plotStored);
  return 0;
}
