// Image blocks: copying a screen rectangle into the four-plane block layout (the layout
// of BASIC's graphics GET arrays and of the frame files) and putting one back with one of
// the five put actions; and the same layout between plain pixel buffers and blocks.
#include "platform/ega/image_block.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "platform/ega/screen.h"

namespace {

constexpr int kHeaderWords = 2;
// Every block that fits on the screen has rows of at most 80 bytes per plane.
constexpr int kMaxBytesPerPlane = (kScreenWidthPx + 7) / 8;

int BytesPerPlane(int64_t w) { return static_cast<int>((w + 7) / 8); }

int64_t BlockWords(int64_t w, int64_t h) { return kHeaderWords + 2 * h * BytesPerPlane(w); }

// Bytes 2k and 2k+1 of the layout are the low and high byte of word k, as in BASIC's
// integer arrays. A row is 4*B bytes and starts at an even byte, so it is 2*B whole words.
// On a little-endian host the words already hold the bytes in that order: one copy.
void PlaneBytesToWords(const uint8_t* bytes, int count, uint16_t* words) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(words, bytes, static_cast<size_t>(count / 2) * 2);
    return;
  }
  for (int k = 0; k < count / 2; ++k) {
    words[k] = static_cast<uint16_t>(bytes[2 * k] | bytes[2 * k + 1] << 8);
  }
}

void PlaneWordsToBytes(const uint16_t* words, int count, uint8_t* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, words, static_cast<size_t>(count / 2) * 2);
    return;
  }
  for (int k = 0; k < count / 2; ++k) {
    bytes[2 * k] = static_cast<uint8_t>(words[k] & 0xFF);
    bytes[2 * k + 1] = static_cast<uint8_t>(words[k] >> 8);
  }
}

// The layout bytes of a row of `count` bytes: the words themselves on a little-endian
// host (bytes may alias any object), else their bytes converted into `scratch`.
const uint8_t* PlaneBytesOf(const uint16_t* words, int count, uint8_t* scratch) {
  if constexpr (std::endian::native == std::endian::little) {
    return reinterpret_cast<const uint8_t*>(words);
  }
  PlaneWordsToBytes(words, count, scratch);
  return scratch;
}

// Eight pixels as the bytes of one 64-bit number, pixel j in bits 8j..8j+7.
uint64_t LoadEight(const uint8_t* pixels, int count) {
  uint64_t v = 0;
  if (count == 8 && std::endian::native == std::endian::little) {
    std::memcpy(&v, pixels, 8);  // one load for the whole group
    return v;
  }
  for (int j = 0; j < count; ++j) v |= uint64_t{pixels[j]} << (8 * j);
  return v;
}

void StoreEight(uint64_t v, uint8_t* pixels, int count) {
  if (count == 8 && std::endian::native == std::endian::little) {
    std::memcpy(pixels, &v, 8);
    return;
  }
  for (int j = 0; j < count; ++j) pixels[j] = static_cast<uint8_t>(v >> (8 * j));
}

// Bit p of each of the eight pixels into one plane byte, pixel 0 in bit 7: the multiply
// moves the bit of byte j to bit 63-j and nothing else lands in the top byte.
uint8_t GatherPlane(uint64_t eight, int p) {
  const uint64_t bits = (eight >> p) & 0x0101010101010101ULL;
  return static_cast<uint8_t>((bits * 0x8040201008040201ULL) >> 56);
}

// The inverse: plane byte b spread to one bit 0 per pixel byte, bit 7 to pixel 0.
struct SpreadTable {
  std::array<uint64_t, 256> of{};
  constexpr SpreadTable() {
    for (int b = 0; b < 256; ++b) {
      for (int j = 0; j < 8; ++j) of[static_cast<size_t>(b)] |= uint64_t((b >> (7 - j)) & 1) << (8 * j);
    }
  }
};
constexpr SpreadTable kSpread;

// One screen row of w pixels into its four plane strips; bits past the last pixel stay 0.
void PackRow(const uint8_t* pixels, int w, uint8_t* rowBytes) {
  const int b = BytesPerPlane(w);
  for (int i = 0; i < b; ++i) {
    const uint64_t eight = LoadEight(pixels + 8 * i, std::min(8, w - 8 * i));
    for (int p = 0; p < 4; ++p) rowBytes[p * b + i] = GatherPlane(eight, p);
  }
}

// The eight pixels of byte i of a row's plane strips (each strip b bytes long).
uint64_t UnpackEight(const uint8_t* rowBytes, int b, int i) {
  uint64_t eight = 0;
  for (int p = 0; p < 4; ++p) eight |= kSpread.of[rowBytes[p * b + i]] << p;
  return eight;
}

void UnpackRow(const uint8_t* rowBytes, int w, uint8_t* colors) {
  const int b = BytesPerPlane(w);
  for (int i = 0; i < b; ++i) StoreEight(UnpackEight(rowBytes, b, i), colors + 8 * i, std::min(8, w - 8 * i));
}

// A row of the layout as words: 2*B whole words from a word boundary.
void RowToWords(const uint8_t* rowBytes, int w, uint16_t* words) { PlaneBytesToWords(rowBytes, 4 * BytesPerPlane(w), words); }
void WordsToRow(const uint16_t* words, int w, uint8_t* rowBytes) { PlaneWordsToBytes(words, 4 * BytesPerPlane(w), rowBytes); }

// The put action over eight pixels at once, each a byte of `screen` and of `block`.
// Block pixels are 0..15, so 15 - p is p ^ 15 in every byte.
uint64_t CombineEight(uint64_t screen, uint64_t block, PutAction action) {
  switch (action) {
    case PutAction::Copy:
      return block;
    case PutAction::Xor:
      return screen ^ block;
    case PutAction::Or:
      return screen | block;
    case PutAction::And:
      return screen & block;
    case PutAction::InvertedCopy:
      return block ^ 0x0F0F0F0F0F0F0F0FULL;
  }
  return block;
}

// One row of the block put over the screen row at `screen`, eight pixels at a time;
// true when any pixel came out different. Bytes past the row's last pixel are neither
// compared nor stored.
bool PutRow(const uint8_t* rowBytes, int w, PutAction action, uint8_t* screen) {
  const int b = BytesPerPlane(w);
  bool changed = false;
  for (int i = 0; i < b; ++i) {
    const int count = std::min(8, w - 8 * i);
    const uint64_t old = LoadEight(screen + 8 * i, count);
    const uint64_t mask = count == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1;
    const uint64_t now = CombineEight(old, UnpackEight(rowBytes, b, i), action) & mask;
    if (now != old) {
      StoreEight(now, screen + 8 * i, count);
      changed = true;
    }
  }
  return changed;
}

}  // namespace

int ImageBlockWords(int w, int h) {
  const int64_t words = BlockWords(std::max(w, 0), std::max(h, 0));
  return static_cast<int>(std::min<int64_t>(words, INT_MAX));
}

bool ImageBlockEncode(const BlockPixels& image, std::span<uint16_t> block) {
  const int w = image.width, h = image.height;
  if (w < 0 || h < 0 || w > 0xFFFF || h > 0xFFFF) return false;
  if (image.pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
  if (BlockWords(w, h) > static_cast<int64_t>(block.size())) return false;
  block[0] = static_cast<uint16_t>(w);
  block[1] = static_cast<uint16_t>(h);
  std::vector<uint8_t> rowBytes(static_cast<size_t>(4 * BytesPerPlane(w)));
  uint16_t* rowWords = block.data() + kHeaderWords;
  for (int y = 0; y < h; ++y) {
    PackRow(image.pixels.data() + static_cast<size_t>(y) * w, w, rowBytes.data());
    RowToWords(rowBytes.data(), w, rowWords);
    rowWords += rowBytes.size() / 2;
  }
  return true;
}

bool ImageBlockDecode(std::span<const uint16_t> block, BlockPixels& image) {
  if (block.size() < kHeaderWords) return false;
  const int w = block[0], h = block[1];
  // A block of no pixels has no rows to read: it is refused, never read.
  if (w == 0 || h == 0) return false;
  if (BlockWords(w, h) > static_cast<int64_t>(block.size())) return false;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  // A block of width 0 has rows of no bytes: nothing to copy, not even from nowhere.
  if (w == 0 || h == 0) return true;
  std::vector<uint8_t> rowBytes(static_cast<size_t>(4 * BytesPerPlane(w)));
  const uint16_t* rowWords = block.data() + kHeaderWords;
  for (int y = 0; y < h; ++y) {
    WordsToRow(rowWords, w, rowBytes.data());
    UnpackRow(rowBytes.data(), w, image.pixels.data() + static_cast<size_t>(y) * w);
    rowWords += rowBytes.size() / 2;
  }
  return true;
}

int ImageBlockPixel(std::span<const uint16_t> block, int x, int y) {
  if (block.size() < kHeaderWords) return -1;
  const int w = block[0], h = block[1];
  if (x < 0 || y < 0 || x >= w || y >= h || BlockWords(w, h) > static_cast<int64_t>(block.size())) return -1;
  const int b = BytesPerPlane(w);
  // Byte offset of the pixel's byte in plane 0; plane p lies p*B bytes further on.
  const size_t first = 2 * kHeaderWords + static_cast<size_t>(y) * 4 * b + static_cast<size_t>(x / 8);
  int color = 0;
  for (int p = 0; p < 4; ++p) {
    const size_t at = first + static_cast<size_t>(p * b);
    const int byte = (at % 2 == 0 ? block[at / 2] : block[at / 2] >> 8) & 0xFF;
    color |= ((byte >> (7 - x % 8)) & 1) << p;
  }
  return color;
}

bool ScreenGetBlock(int x1, int y1, int x2, int y2, std::span<uint16_t> block) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (left < 0 || top < 0 || right >= kScreenWidthPx || bottom >= kScreenHeightPx) return false;
  const int w = right - left + 1, h = bottom - top + 1;
  if (BlockWords(w, h) > static_cast<int64_t>(block.size())) return false;

  block[0] = static_cast<uint16_t>(w);
  block[1] = static_cast<uint16_t>(h);
  const int rowByteCount = 4 * BytesPerPlane(w);
  uint8_t rowBytes[4 * kMaxBytesPerPlane];
  uint16_t* rowWords = block.data() + kHeaderWords;
  for (int y = top; y <= bottom; ++y) {
    PackRow(ScreenRow(y) + left, w, rowBytes);
    PlaneBytesToWords(rowBytes, rowByteCount, rowWords);
    rowWords += rowByteCount / 2;
  }
  return true;
}

bool ScreenPutBlock(int x, int y, std::span<const uint16_t> block, PutAction action) {
  if (block.size() < kHeaderWords) return false;
  const int w = block[0], h = block[1];
  if (w == 0 || h == 0) return false;
  if (BlockWords(w, h) > static_cast<int64_t>(block.size())) return false;
  if (x < 0 || y < 0 || int64_t{x} + w > kScreenWidthPx || int64_t{y} + h > kScreenHeightPx) return false;

  const int rowByteCount = 4 * BytesPerPlane(w);
  uint8_t rowBytes[4 * kMaxBytesPerPlane];
  const uint16_t* rowWords = block.data() + kHeaderWords;
  // Only rows that come out different count as drawn: a frame put again over itself
  // (playback of one frame) changes nothing to show or to undo.
  int firstChanged = h, lastChanged = -1;
  for (int row = 0; row < h; ++row) {
    if (PutRow(PlaneBytesOf(rowWords, rowByteCount, rowBytes), w, action, ScreenRow(y + row) + x)) {
      firstChanged = std::min(firstChanged, row);
      lastChanged = row;
    }
    rowWords += rowByteCount / 2;
  }
  if (lastChanged >= 0) ScreenMarkDirty({x, y + firstChanged, x + w - 1, y + lastChanged});
  return true;
}
