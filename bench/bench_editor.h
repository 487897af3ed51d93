// What the in-process benchmarks share: the processor clock, an editor started on the
// headless back-end as the program starts it, and the median of a run of figures.
#pragma once

#include <time.h>

#include <algorithm>
#include <vector>

#include "app/startup.h"
#include "core/cursor_images.h"
#include "core/main_screen.h"
#include "editwin/draw_modes.h"
#include "palette/palette.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "storage/pages.h"

inline double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The main screen with empty pages, as after the intro.
inline void StartEditor() {
  ScreenReset();
  TextSetRows(43);
  KeyboardReset();
  ResetEditor();
  AllocateCursorImages();
  MakeCursorImages();
  ApplyDefaultPalette();
  DrawMainScreen();
  InitStoragePages();
  ShowDrawMode();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
