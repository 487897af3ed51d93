// For the screen's tests: everything drawn since the last take as one rectangle (empty
// when nothing was), taken as the back-ends take it.
#pragma once

#include <algorithm>

#include "platform/ega/screen.h"

inline ScreenRect TakeDirtyUnion() {
  ScreenRect all{};
  for (const ScreenRect& r : ScreenTakeDirtyRects()) {
    all = all.IsEmpty() ? r
                        : ScreenRect{std::min(all.x1, r.x1), std::min(all.y1, r.y1), std::max(all.x2, r.x2),
                                     std::max(all.y2, r.y2)};
  }
  return all;
}
