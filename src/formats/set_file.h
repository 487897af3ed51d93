// The SET file beside a set's frame file: the 20-word SetInfo, the rule that names it
// after its frame file, the set limit, the checks on the bytes of both files, and the
// encoder and decoder of a set's two files, shared by the editor's set loads and saves,
// pixmora-convert and the fuzz targets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/memory_image.h"
#include "formats/single_frame.h"

constexpr int kSetInfoWords = 20;
constexpr int kSetDataBytes = 2 * kSetInfoWords;  // the length field of every SET file
constexpr int kSetFileBytes = kMemoryImageHeaderBytes + kSetDataBytes;  // header + data: 47
// A set buffer is indexed with 16-bit numbers: count x array size stays at most this.
constexpr int kMaxSetWords = 32767;
constexpr int kSetPaletteEntries = 16;

struct SetInfo {
  int16_t frameCount = 0;
  int16_t frameWidth = 0;
  int16_t frameHeight = 0;
  int16_t arraySize = 0;  // words from the start of one frame to the start of the next
  std::array<int16_t, kSetPaletteEntries> palette{};  // EGA colour of attribute n
  bool operator==(const SetInfo&) const = default;
};

// The record as its 20 words (count, width, height, array size, palette 0..15) and back.
std::array<uint16_t, kSetInfoWords> SetInfoWords(const SetInfo& info);
SetInfo SetInfoFromWords(std::span<const uint16_t, kSetInfoWords> words);
// The 47 bytes of the SET file of `info`.
std::vector<uint8_t> SetFileBytes(const SetInfo& info);

// The most frames of `arraySize` words a set may hold: INT(32767 / array size); 0 for an
// array size below 1.
int MaxSetFrames(int arraySize);

// The SET file of a frame file in `path`: the frame file's name up to its first ".",
// then ".SET", never shortened, so that frame files of different names have different
// SET files (WALKINGMAN and WALKINGMEN); a name without "." keeps all of it (FROG gives
// FROG.SET). A folder typed in front of the name stays in front of the SET name.
std::string SetFileName(std::string_view path, std::string_view frameName);
// The SET file beside a frame file, in the folder its name gives (if any).
std::string SetFileBeside(std::string_view frameName);
// The file picker shows names of at most 12 characters: a frame file whose name part
// before "." is longer could never be picked, so no set is saved under such a name.
constexpr size_t kMaxSetStemChars = 12;
bool IsSetStemTooLong(std::string_view frameName);

// The names of a set to be saved as frameName, as every set save takes them (the
// editor's and pixmora-convert's): the SET file beside the frame file, and why no set
// may be saved under that name. A frame file named like its own SET file (RUN.SET;
// names are looked up without regard to case) would be written over it, and the set
// could never be loaded; a stem too long for the file picker is never shortened.
enum class SetNameFault { kNone, kOwnSetFile, kStemTooLong };
struct SetFileNames {
  std::string setFile;
  SetNameFault fault = SetNameFault::kNone;
};
SetFileNames NameSetFiles(std::string_view frameName);

// Why the bytes of a SET file or of its frame file are refused.
enum class SetFault {
  kNone,
  kWrongType,      // the first byte is not 0xFD (or the file is empty)
  kWrongSize,      // the length field is not the one expected, or its data is missing
  kFrameTooLarge,  // wider than 48 or higher than 32 pixels
  kBadLayout,      // count, width, height or array size below 1, count x array size over
                   // 32,767 words, or an array size smaller than the frame's image block
};

// The container checks of a SET file's bytes (mark, length field 40, all 40 data bytes
// there); fills `info` when they pass.
SetFault ParseSetFile(std::span<const uint8_t> bytes, SetInfo& info);
// The values of a parsed SetInfo: kFrameTooLarge first, then kBadLayout.
SetFault CheckSetInfo(const SetInfo& info);
// A frame file's bytes against the SetInfo that passed CheckSetInfo: the mark, and a
// length field of exactly count x array size x 2 with all that data there.
SetFault CheckFrameFileBytes(const SetInfo& info, std::span<const uint8_t> bytes);
// True when the frame file's header is whole and its length field is not the data
// length the SET file gives: the two files do not belong together (one was replaced
// without the other), rather than one of them being cut short or damaged.
bool FrameFileDisagrees(const SetInfo& info, std::span<const uint8_t> bytes);
// The set buffer of a checked frame file: its count x array size data words and the
// one spare word (indices 0 .. array size x count).
std::vector<uint16_t> SetBufferFromFrameFile(const SetInfo& info, std::span<const uint8_t> bytes);
// The bytes of the frame file of `count` frames of `arraySize` words from `set`.
std::vector<uint8_t> FrameFileBytes(std::span<const uint16_t> set, int arraySize, int count);

// The two files of a set as its saves write them, the editor's and pixmora-convert's:
// the SET file of `info` and the frame file of its count x array size words of `set`;
// nullopt when `set` holds fewer or they are more than a set may hold (32,767 words).
struct EncodedSet {
  std::vector<uint8_t> setFile;
  std::vector<uint8_t> frameFile;
};
std::optional<EncodedSet> EncodeFrameSet(const SetInfo& info, std::span<const uint16_t> set);

// The byte-level step of a set load, for loaders and tools: the SET file's checks and
// values, then the frame file's checks, then the set buffer. `inFrameFile` tells which
// file a fault was found in (kBadLayout is the SET file's: its own values are
// impossible, whatever the frame file holds).
struct DecodedSet {
  SetInfo info;
  std::vector<uint16_t> set;  // count x array size words and one spare, when no fault
  SetFault fault = SetFault::kNone;
  bool inFrameFile = false;
};
DecodedSet DecodeFrameSet(std::span<const uint8_t> setBytes, std::span<const uint8_t> frameBytes);
// Its two steps, for a loader that reads the frame file only when the SET file passed
// (the editor's loads, pixmora-convert): the SET file's checks and values, then, when
// they passed, the frame file's checks and the set buffer.
DecodedSet DecodeSetFile(std::span<const uint8_t> setBytes);
void DecodeFrameFile(DecodedSet& decoded, std::span<const uint8_t> frameBytes);
