// Loading the intro's sprite file and drawing the still title from it.
#include "intro/intro_sprites.h"

#include <array>

#include "core/state.h"
#include "formats/memory_image.h"
#include "palette/palette.h"
#include "platform/dos/data_files.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"

namespace {

// Reading more than a header and a full table can never make a good file.
constexpr size_t kMostFileBytes = 7 + kIntroTableBytes;

}  // namespace

void IntroErrorHandler() {
  ErrorFlag = 1;
  ScreenClear();
}

bool ParseIntroSprites(std::span<const uint8_t> file, std::vector<uint16_t>& table) {
  const auto data = MemoryImageData(file, table.size() * 2);
  if (!data) return false;
  BytesToWords(*data, table);
  return true;
}

bool PutIntroImage(const std::vector<uint16_t>& table, int stride, int image, int x, int y, bool exclusiveOr) {
  const long start = static_cast<long>(stride) * image;
  if (stride < 0 || image < 0 || start >= static_cast<long>(table.size())) return false;
  // Like a put from an index into the array: the block may run on to the table's end.
  const std::span<const uint16_t> block = std::span(table).subspan(static_cast<size_t>(start));
  return ScreenPutBlock(x, y, block, exclusiveOr ? PutAction::Xor : PutAction::Copy);
}

int LoadIntroSprites(std::vector<uint16_t>& table) {
  ApplyProgramPalette();
  ErrorFlag = 0;
  std::vector<uint8_t> file;
  // The file is read once; the checks and the copy work on its bytes.
  if (!DataFileRead(kIntroSpriteFile, kMostFileBytes, file) || !ParseIntroSprites(file, table)) {
    IntroErrorHandler();
    return kIntroImageWords;
  }
  DrawIntroTitle(table, kIntroImageWords);
  return kIntroImageWords;
}

void DrawIntroTitle(const std::vector<uint16_t>& table, int stride) {
  struct Place {
    int image, x, y;
  };
  // A fixed list: the title is drawn on every start, so it asks nothing of the heap.
  std::array<Place, 1 + kIntroUpperTitleCount + kIntroLowerTitleCount> places{};
  places[0] = {kIntroEmblemImage, kIntroEmblemX, kIntroEmblemY};
  for (int j = 0; j < kIntroUpperTitleCount; ++j) {
    places[static_cast<size_t>(1 + j)] = {kIntroUpperTitleFirst + j, kIntroUpperTitleX + kIntroTitlePitchPx * j,
                                          kIntroUpperTitleY};
  }
  for (int j = 0; j < kIntroLowerTitleCount; ++j) {
    places[static_cast<size_t>(1 + kIntroUpperTitleCount + j)] = {
        kIntroLowerTitleFirst + j, kIntroLowerTitleX + kIntroTitlePitchPx * j, kIntroLowerTitleY};
  }
  for (const Place& place : places) {
    if (!PutIntroImage(table, stride, place.image, place.x, place.y, true)) {
      IntroErrorHandler();
      return;
    }
  }
}
