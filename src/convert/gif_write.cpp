// Animated GIF writing on giflib's encoder, into memory (the caller writes the bytes
// through the DOS file services, so a failed write keeps the old file).
#include "convert/gif_write.h"

#include <gif_lib.h>

#include <algorithm>

#include "platform/ega/image_block.h"

namespace {

struct Rectangle {
  int x = 0, y = 0, width = 1, height = 1;
};

// The smallest rectangle holding every pixel in which `frame` differs from `before`
// (the two of one size); one pixel at the corner when none differs, since a GIF's
// image holds at least one.
Rectangle ChangedRectangle(const BlockPixels& before, const BlockPixels& frame) {
  int left = frame.width, right = -1, top = frame.height, bottom = -1;
  for (int y = 0; y < frame.height; ++y) {
    const auto row = static_cast<size_t>(y) * static_cast<size_t>(frame.width);
    for (int x = 0; x < frame.width; ++x) {
      if (before.pixels[row + static_cast<size_t>(x)] == frame.pixels[row + static_cast<size_t>(x)]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

int WriteToVector(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

// NETSCAPE2.0: the loop count the browsers honour, as sub-block 1; it counts the
// repeats after the first play (0: for ever). Playing once takes no extension.
bool PutLoopExtension(GifFileType* gif, int plays) {
  if (plays == 1) return true;
  const int loopCount = plays == 0 ? 0 : plays - 1;
  const GifByteType loop[3] = {1, static_cast<GifByteType>(loopCount & 0xFF),
                               static_cast<GifByteType>((loopCount >> 8) & 0xFF)};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const BlockPixels& frame, const Rectangle& area, const GifTiming& timing) {
  GraphicsControlBlock control{};
  // The next frame draws its rectangle over this one; with attribute 0 transparent the
  // area goes back to the background first.
  control.DisposalMode = timing.transparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
  control.DelayTime = timing.delay;
  control.TransparentColor = timing.transparent ? 0 : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) return false;
  if (EGifPutImageDesc(gif, area.x, area.y, area.width, area.height, false, nullptr) != GIF_OK) return false;
  std::vector<GifPixelType> line(static_cast<size_t>(area.width));
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto from = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width + area.x;
    std::copy(from, from + area.width, line.begin());
    if (EGifPutLine(gif, line.data(), area.width) != GIF_OK) return false;
  }
  return true;
}

bool PutAnimation(GifFileType* gif, const std::vector<BlockPixels>& frames, const std::array<uint32_t, 16>& colours,
                  const GifTiming& timing) {
  GifColorType table[16];
  for (size_t i = 0; i < colours.size(); ++i) {
    table[i] = {static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
                static_cast<GifByteType>(colours[i])};
  }
  ColorMapObject* map = GifMakeMapObject(16, table);
  if (map == nullptr) return false;
  EGifSetGifVersion(gif, true);  // GIF89a: the extensions below
  const BlockPixels& first = frames.front();
  const bool described = EGifPutScreenDesc(gif, first.width, first.height, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  if (!described || !PutLoopExtension(gif, timing.plays)) return false;
  const Rectangle whole{0, 0, first.width, first.height};
  if (!PutFrame(gif, first, whole, timing)) return false;
  for (size_t k = 1; k < frames.size(); ++k) {
    const Rectangle area = timing.transparent ? whole : ChangedRectangle(frames[k - 1], frames[k]);
    if (!PutFrame(gif, frames[k], area, timing)) return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeAnimatedGif(const std::vector<BlockPixels>& frames, const std::array<uint32_t, 16>& colours,
                                       const GifTiming& timing) {
  std::vector<uint8_t> out;
  if (frames.empty() || frames.front().width < 1 || frames.front().height < 1) return out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  if (gif == nullptr) return out;
  const bool written = PutAnimation(gif, frames, colours, timing);
  const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
  if (!written || !closed) out.clear();
  return out;
}
