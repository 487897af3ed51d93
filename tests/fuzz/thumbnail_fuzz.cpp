// Feeds arbitrary bytes to pixmora-convert's thumbnail, byte level: an input that
// begins with the memory-image mark is a single-frame file; any other first byte says
// how many of the following bytes are the SET file, the rest being its frame file (the
// set load's inputs). The checks, the decode of the frames shown and the scaling run
// as the command runs them. A thumbnail that is made must fit its size and hold only
// attributes; a fault makes none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "convert/thumbnail.h"
#include "formats/memory_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> all(data, size);
  ThumbnailSource source;
  if (data[0] == kMemoryImageMark) {
    source = ThumbnailOfBytes(all, std::nullopt);
  } else {
    const std::span<const uint8_t> input = all.subspan(1);
    const size_t setLength = std::min<size_t>(data[0], input.size());
    source = ThumbnailOfBytes(input.subspan(setLength), input.first(setLength));
  }
  if (!source.fault.empty()) return 0;
  const BlockPixels& picture = source.picture;
  if (picture.width < 1 || picture.height < 1) __builtin_trap();
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) __builtin_trap();
  const int longest = 1 + static_cast<int>(size % 256);
  const BlockPixels scaled = ScaleForThumbnail(picture, longest);
  if (scaled.width < 1 || scaled.height < 1 || std::max(scaled.width, scaled.height) > longest) __builtin_trap();
  if (std::any_of(scaled.pixels.begin(), scaled.pixels.end(), [](uint8_t a) { return a > 15; })) __builtin_trap();
  return 0;
}
