// The undo history's benchmark: the processor time of recording and of undoing the
// largest step, Wipe All Pages over six pages full of pixels, and of the comparison that
// every key makes when it changed nothing, measured in-process on the headless
// back-end. Prints one line per figure: name, milliseconds.
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "core/cursor_images.h"
#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/inverse.h"
#include "editwin/draw_modes.h"
#include "history/undo.h"
#include "palette/palette.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "storage/pages.h"

#include "bench_editor.h"

namespace {

// Every pixel of every page random: the wipe then changes nearly every byte.
void FillPagesWithNoise() {
  std::mt19937 random(1);
  for (int page = 1; page <= 6; ++page) {
    (void)DrawOnPage(page, [&random] {
      for (int y = kStorageY1; y <= kStorageY2; ++y) {
        for (int x = kStorageX1; x <= kStorageX2; ++x) ScreenSetPixel(x, y, static_cast<int>(random() % 16));
      }
      return true;
    });
  }
}

}  // namespace

int main() {
  StartEditor();
  FillPagesWithNoise();
  NextPage();
  NextPage();  // made from page 3, so that undo also turns back to it
  ResetHistory();
  constexpr int kRounds = 200;
  std::vector<double> record, undo, redo;
  for (int i = 0; i < kRounds; ++i) {
    KeyboardPush("y");
    WipeAllPages();
    double t0 = CpuMs();
    RecordStep("Wipe All Pages");
    record.push_back(CpuMs() - t0);
    t0 = CpuMs();
    UndoStep();
    undo.push_back(CpuMs() - t0);
    t0 = CpuMs();
    RedoStep();
    redo.push_back(CpuMs() - t0);
    UndoStep();
  }
  // What every key costs that changes nothing: the comparison alone.
  std::vector<double> unchanged;
  for (int i = 0; i < kRounds; ++i) {
    const double t0 = CpuMs();
    RecordStep("Nothing");
    unchanged.push_back(CpuMs() - t0);
  }
  const double stepKb = static_cast<double>(HistoryBytes()) / 1024.0;
  // The steps the window part of the benchmark makes: 100 Inverse Images of the frame.
  ResetHistory();
  for (int i = 0; i < 100; ++i) {
    InverseImage();
    RecordStep("Shapes & Things");
  }
  std::printf("record_ms %.3f\nundo_ms %.3f\nredo_ms %.3f\nunchanged_ms %.3f\nstep_kb %.0f\n", Median(record),
              Median(undo), Median(redo), Median(unchanged), stepKb);
  std::printf("inversions_kb %.0f\ninversion_steps %zu\n", static_cast<double>(HistoryBytes()) / 1024.0,
              UndoStepCount());
  return 0;
}
