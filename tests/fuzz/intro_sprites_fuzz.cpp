// Feeds arbitrary bytes to the intro's sprite load and draws the still title from what
// it gives: the bytes are PMAUX.PM as the load reads it. Nothing may read or write
// outside the sprite table or the screen, a refused file must leave the table as it
// was, and a title that cannot be drawn must leave the screen clear.
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/state.h"
#include "intro/intro_sprites.h"
#include "platform/screen.h"

namespace {

std::vector<uint16_t>& Table() {
  static std::vector<uint16_t> table(kIntroTableWords, 0);
  return table;
}

// Whole rows and the whole table are compared at once: a traced comparison per pixel
// would cost the fuzzer most of its time.
bool IsScreenClear() {
  static const uint8_t kBlankRow[kScreenWidthPx] = {};
  for (int y = 0; y < kScreenHeightPx; ++y) {
    if (std::memcmp(ScreenRow(y), kBlankRow, sizeof kBlankRow) != 0) return false;
  }
  return true;
}

bool IsTableEmpty(const std::vector<uint16_t>& table) {
  static const std::vector<uint16_t> kEmpty(kIntroTableWords, 0);
  return std::memcmp(table.data(), kEmpty.data(), kIntroTableWords * sizeof(uint16_t)) == 0;
}

bool AnnouncesTooMuch(std::span<const uint8_t> file) {
  return file.size() >= 7 && static_cast<size_t>(file[5] | (file[6] << 8)) > kIntroTableBytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ScreenReset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  std::vector<uint16_t>& table = Table();
  std::memset(table.data(), 0, kIntroTableWords * sizeof(uint16_t));
  if (!ParseIntroSprites(file, table)) {
    if (!IsTableEmpty(table)) __builtin_trap();  // a refused file leaves the table alone
    return 0;
  }
  if (file.empty() || file[0] != 0xFD || AnnouncesTooMuch(file)) __builtin_trap();
  ErrorFlag = 0;
  DrawIntroTitle(table, kIntroImageWords);
  if (ErrorFlag == 1) {
    if (!IsScreenClear()) __builtin_trap();
    return 0;
  }
  // A block may be of any size that fits the screen: all of it is cleared for the next input.
  ScreenClear();
  return 0;
}
