// Fixture frame sets for the set and animation scenarios: frames whose rows have
// known colours, their frame and SET files, and the script pieces that load them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scenarios/files_script.h"
#include "scenarios/storage_script.h"

namespace sets_script {

using files_script::Bytes;

// Row y (from 0) of frame k (from 1) has the colour (k + y) % 16 across its width.
inline int FixtureColor(int frame, int row) { return (frame + row) % 16; }

inline void AppendWord(Bytes& bytes, int word) {
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<uint8_t>((word >> 8) & 0xFF));
}

// The image block of fixture frame k of w x h: width, height, then per row four plane
// strips (bit 0 first) of ceil(w/8) bytes; padded with zero words to arraySize.
inline Bytes FixtureBlock(int frame, int w, int h, int arraySize) {
  Bytes block;
  AppendWord(block, w);
  AppendWord(block, h);
  const int strip = (w + 7) / 8;
  for (int y = 0; y < h; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int i = 0; i < strip; ++i) {
        const int bitsLeft = w - 8 * i;
        const auto full = static_cast<uint8_t>(bitsLeft >= 8 ? 0xFF : 0xFF << (8 - bitsLeft));
        block.push_back((FixtureColor(frame, y) >> plane & 1) ? full : 0);
      }
    }
  }
  const size_t words = static_cast<size_t>(2 * arraySize);
  if (words > block.size()) block.insert(block.end(), words - block.size(), uint8_t{0});
  return block;
}

inline int BlockWords(int w, int h) { return 2 + 2 * h * ((w + 7) / 8); }

inline Bytes FixtureFrameFile(int count, int w, int h) {
  Bytes data;
  for (int k = 1; k <= count; ++k) {
    const Bytes block = FixtureBlock(k, w, h, BlockWords(w, h));
    data.insert(data.end(), block.begin(), block.end());
  }
  return files_script::MemoryImage(data);
}

// A palette that is not the default one, so that taking it over shows.
inline constexpr std::array<int, 16> kSetPalette{0, 9, 18, 27, 36, 45, 54, 7, 8, 1, 2, 3, 4, 5, 6, 63};

inline Bytes SetFile(int count, int w, int h, int arraySize, const std::array<int, 16>& palette = kSetPalette) {
  Bytes file{0xFD, 0, 0, 0, 0};
  AppendWord(file, 40);
  for (int word : {count, w, h, arraySize}) AppendWord(file, word);
  for (int colour : palette) AppendWord(file, colour);
  return file;
}

// Writes NAME.PIC and NAME.SET of a fixture set onto the disk.
inline void WriteFixtureSet(const std::filesystem::path& disk, const std::string& stem, int count, int w, int h) {
  files_script::WriteFile(disk / (stem + ".PIC"), FixtureFrameFile(count, w, h));
  files_script::WriteFile(disk / (stem + ".SET"), SetFile(count, w, h, BlockWords(w, h)));
}

// Load menu item [2] or [3] up to the first slot choice, for the file typed in the picker.
inline std::string OpenSet(char item, const std::string& name) {
  return std::string("key L\nkey ") + item + "\nkey Y\nidle 3\ntype " + name + "\nkey Enter\nkey Y\nidle 3\n";
}

// A click on slot n of the page shown (the picker takes it at once).
inline std::string ClickSlot(int n) {
  return storage_script::Click(storage_script::SlotX(n) + 10, storage_script::SlotY(n) + 10);
}

// The row colours of slot n as a string of hex digits (one per row at x = 1), for
// comparing with the fixture's.
inline std::string SlotRows(const ReplayResult& run, int n, int h) {
  std::string rows;
  for (int y = 1; y <= h; ++y) rows += "0123456789abcdef-"[std::min(16, std::max(0, storage_script::SlotPixel(run, n, 1, y)))];
  return rows;
}
inline std::string FixtureRows(int frame, int h) {
  std::string rows;
  for (int y = 0; y < h; ++y) rows += "0123456789abcdef"[FixtureColor(frame, y)];
  return rows;
}

}  // namespace sets_script
