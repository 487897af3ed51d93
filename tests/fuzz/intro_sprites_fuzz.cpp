// Feeds arbitrary bytes to the intro's sprite load and draws the still title from what
// it gives: the bytes are PMAUX.PM as the load reads it. Nothing may read or write
// outside the sprite table or the screen, a refused file must leave the table as it
// was, and a title that cannot be drawn must leave the screen clear.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <span>
#include <vector>

#include "core/state.h"
#include "intro/intro_sprites.h"
#include "platform/ega/screen.h"

namespace {

// The harness's own helpers are not traced: loops whose counts depend on the input
// would count as coverage of their own and fill the corpus with inputs that differ
// only there.
#define PIXMORA_UNTRACED __attribute__((no_sanitize("coverage")))

std::vector<uint16_t>& Table() {
  static std::vector<uint16_t> table(kIntroTableWords, 0);
  return table;
}

// The bytes of the table a load of `file` can write: its data, at most the table.
PIXMORA_UNTRACED size_t ReachableBytes(std::span<const uint8_t> file) {
  if (file.size() < 7) return 0;
  const size_t announced = static_cast<size_t>(file[5] | (file[6] << 8));
  return std::min({announced, file.size() - 7, kIntroTableBytes});
}

PIXMORA_UNTRACED bool IsZero(const std::vector<uint16_t>& table, size_t bytes) {
  static const std::vector<uint16_t> kEmpty(kIntroTableWords, 0);
  return std::memcmp(table.data(), kEmpty.data(), bytes) == 0;
}

PIXMORA_UNTRACED bool AnnouncesTooMuch(std::span<const uint8_t> file) {
  return file.size() >= 7 && static_cast<size_t>(file[5] | (file[6] << 8)) > kIntroTableBytes;
}

struct Rect {
  int x1, y1, x2, y2;
};
constexpr int kTitleImages = 1 + kIntroUpperTitleCount + kIntroLowerTitleCount;

// The rectangle of each title image's block at its place, clipped to the screen: all
// the title can draw on. Clearing or checking the whole screen for every input would
// cost more than the load.
PIXMORA_UNTRACED int TitleRects(const std::vector<uint16_t>& table, std::array<Rect, kTitleImages>& rects) {
  std::array<int, kTitleImages> image{}, x{}, y{};
  image[0] = kIntroEmblemImage, x[0] = kIntroEmblemX, y[0] = kIntroEmblemY;
  for (int j = 0; j < kIntroUpperTitleCount; ++j) {
    image[1 + j] = kIntroUpperTitleFirst + j, x[1 + j] = kIntroUpperTitleX + kIntroTitlePitchPx * j;
    y[1 + j] = kIntroUpperTitleY;
  }
  for (int j = 0; j < kIntroLowerTitleCount; ++j) {
    const int k = 1 + kIntroUpperTitleCount + j;
    image[k] = kIntroLowerTitleFirst + j, x[k] = kIntroLowerTitleX + kIntroTitlePitchPx * j, y[k] = kIntroLowerTitleY;
  }
  int count = 0;
  for (int k = 0; k < kTitleImages; ++k) {
    const size_t at = static_cast<size_t>(kIntroImageWords) * static_cast<size_t>(image[k]);
    const int w = table[at], h = table[at + 1];
    if (w <= 0 || h <= 0) continue;
    rects[count++] = {x[k], y[k], std::min(x[k] + w, kScreenWidthPx) - 1, std::min(y[k] + h, kScreenHeightPx) - 1};
  }
  return count;
}

// The box around every rectangle, checked row by row (whole spans at once): blocks
// from the fuzzer may each be as large as the screen.
PIXMORA_UNTRACED bool IsTitleClear(const std::vector<uint16_t>& table) {
  static const uint8_t kBlankRow[kScreenWidthPx] = {};
  std::array<Rect, kTitleImages> rects{};
  const int count = TitleRects(table, rects);
  if (count == 0) return true;
  Rect box = rects[0];
  for (int k = 1; k < count; ++k) {
    box = {std::min(box.x1, rects[k].x1), std::min(box.y1, rects[k].y1), std::max(box.x2, rects[k].x2),
           std::max(box.y2, rects[k].y2)};
  }
  for (int y = box.y1; y <= box.y2; ++y) {
    if (std::memcmp(ScreenRow(y) + box.x1, kBlankRow, static_cast<size_t>(box.x2 - box.x1 + 1)) != 0) return false;
  }
  return true;
}

PIXMORA_UNTRACED void ClearTitle(const std::vector<uint16_t>& table) {
  std::array<Rect, kTitleImages> rects{};
  const int count = TitleRects(table, rects);
  for (int k = 0; k < count; ++k) ScreenFillRect(rects[k].x1, rects[k].y1, rects[k].x2, rects[k].y2, 0);
}

}  // namespace

// libFuzzer compares every input with its copy after the run; for inputs of 28 KB,
// ASan's check of that memcmp took a third of the time. The code under test calls no
// memcmp, so nothing of it goes unchecked.
extern "C" const char* __asan_default_options() { return "intercept_memcmp=0"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ScreenReset();
  return 0;
}

// Each input starts from a table of zeros and a clear screen; only what the input's
// load and title wrote is reset afterwards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  std::vector<uint16_t>& table = Table();
  const size_t reachable = ReachableBytes(file);
  if (!ParseIntroSprites(file, table)) {
    if (!IsZero(table, reachable)) __builtin_trap();  // a refused file leaves the table alone
    return 0;
  }
  if (file.empty() || file[0] != 0xFD || AnnouncesTooMuch(file)) __builtin_trap();
  ErrorFlag = 0;
  DrawIntroTitle(table, kIntroImageWords);
  // A title that cannot be drawn clears the screen itself.
  if (ErrorFlag == 1 && !IsTitleClear(table)) __builtin_trap();
  if (ErrorFlag != 1) ClearTitle(table);
  std::memset(table.data(), 0, (reachable + 1) / 2 * 2);
  return 0;
}
