// The SET file: its record, its name, its checks and the frame file's, the set's encoder
// and decoder.
#include "formats/set_file.h"

#include <algorithm>

#include "formats/memory_image.h"
#include "platform/dos/dos_search.h"
#include "platform/ega/image_block.h"

namespace {

// The container checks shared by both files: the mark, then the length field and its data.
SetFault CheckContainer(std::span<const uint8_t> bytes, int32_t expectedLength) {
  switch (CheckMemoryImage(bytes, expectedLength)) {
    case MemoryImageFault::kNone: return SetFault::kNone;
    case MemoryImageFault::kWrongType: return SetFault::kWrongType;
    case MemoryImageFault::kWrongSize: return SetFault::kWrongSize;
  }
  return SetFault::kWrongSize;
}

// Multiplied in 32 bits: 10 frames of 100 words give 2,000 bytes. Values that passed CheckSetInfo
// give at most 65,534, which the length field can hold.
int32_t FrameFileDataBytes(const SetInfo& info) {
  return int32_t{info.frameCount} * info.arraySize * 2;
}

// Where the last part of a name begins: a name typed with a folder in it ("..\WALK.PIC")
// has its SET file in that folder, and only the last part gives the stem.
size_t LastPartStart(std::string_view frameName) { return DosLastPartStart(frameName); }

// The folder is removed before the search for ".", or the dots of "..\WALK.PIC" would end the stem
// at once; here it is WALK. Without a "." find returns npos and substr keeps the whole name.
std::string_view SetStem(std::string_view frameName) {
  const std::string_view name = frameName.substr(LastPartStart(frameName));
  return name.substr(0, name.find('.'));
}

}  // namespace

std::array<uint16_t, kSetInfoWords> SetInfoWords(const SetInfo& info) {
  std::array<uint16_t, kSetInfoWords> words{};
  words[0] = static_cast<uint16_t>(info.frameCount);
  words[1] = static_cast<uint16_t>(info.frameWidth);
  words[2] = static_cast<uint16_t>(info.frameHeight);
  words[3] = static_cast<uint16_t>(info.arraySize);
  for (int n = 0; n < kSetPaletteEntries; ++n) words[4 + n] = static_cast<uint16_t>(info.palette[n]);
  return words;
}

SetInfo SetInfoFromWords(std::span<const uint16_t, kSetInfoWords> words) {
  SetInfo info;
  info.frameCount = static_cast<int16_t>(words[0]);
  info.frameWidth = static_cast<int16_t>(words[1]);
  info.frameHeight = static_cast<int16_t>(words[2]);
  info.arraySize = static_cast<int16_t>(words[3]);
  for (int n = 0; n < kSetPaletteEntries; ++n) info.palette[n] = static_cast<int16_t>(words[4 + n]);
  return info;
}

std::vector<uint8_t> SetFileBytes(const SetInfo& info) {
  return MemoryImageBytes(SetInfoWords(info), kSetDataBytes).value();  // 40 bytes always fit
}

// The test also prevents a division by zero. Arrays of 100 words give 327 frames, 32,700 words in
// all.
int MaxSetFrames(int arraySize) { return arraySize < 1 ? 0 : kMaxSetWords / arraySize; }

std::string SetFileName(std::string_view path, std::string_view frameName) {
  // `path` is joined as it is, without a separator: "A:\" and "SUB\WALK.PIC" give
  // "A:\SUB\WALK.SET".
  return std::string(path) + std::string(frameName.substr(0, LastPartStart(frameName))) +
         std::string(SetStem(frameName)) + ".SET";
}

std::string SetFileBeside(std::string_view frameName) { return SetFileName("", frameName); }

bool IsSetStemTooLong(std::string_view frameName) { return SetStem(frameName).size() > kMaxSetStemChars; }

SetFileNames NameSetFiles(std::string_view frameName) {
  SetFileNames names{SetFileBeside(frameName)};
  // Folds only the letters a to z; other characters must match exactly.
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  const std::string& set = names.setFile;
  // The sizes are compared first because std::equal reads as many characters from frameName as
  // `set` has. For "run.set" the SET name is "run.SET", which matches once both are folded.
  if (set.size() == frameName.size() &&
      std::equal(set.begin(), set.end(), frameName.begin(), [&](char x, char y) { return upper(x) == upper(y); })) {
    names.fault = SetNameFault::kOwnSetFile;
  } else if (IsSetStemTooLong(frameName)) {
    names.fault = SetNameFault::kStemTooLong;
  }
  return names;
}

SetFault ParseSetFile(std::span<const uint8_t> bytes, SetInfo& info) {
  const SetFault fault = CheckContainer(bytes, kSetDataBytes);
  if (fault != SetFault::kNone) return fault;
  std::array<uint16_t, kSetInfoWords> words{};
  // The check has proved that exactly 40 data bytes are present, so they fill all 20 words. On a
  // fault `info` keeps its earlier values.
  BytesToWords(ParseMemoryImage(bytes).data, words);
  info = SetInfoFromWords(words);
  return SetFault::kNone;
}

SetFault CheckSetInfo(const SetInfo& info) {
  // Tested first, so a frame that is too wide is reported as such even when the count is 0.
  if (info.frameWidth > kMaxFrameWidth || info.frameHeight > kMaxFrameHeight) return SetFault::kFrameTooLarge;
  if (info.frameCount < 1 || info.frameWidth < 1 || info.frameHeight < 1 || info.arraySize < 1) {
    return SetFault::kBadLayout;
  }
  // Both factors are known to be positive here; two negative ones would otherwise give a plausible
  // product. 328 frames of 100 words make 32,800 and are refused.
  if (int32_t{info.frameCount} * info.arraySize > kMaxSetWords) return SetFault::kBadLayout;
  // Each frame is drawn from its own words only: they must hold its whole image block.
  if (info.arraySize < ImageBlockWords(info.frameWidth, info.frameHeight)) return SetFault::kBadLayout;
  return SetFault::kNone;
}

SetFault CheckFrameFileBytes(const SetInfo& info, std::span<const uint8_t> bytes) {
  return CheckContainer(bytes, FrameFileDataBytes(info));
}

bool FrameFileDisagrees(const SetInfo& info, std::span<const uint8_t> bytes) {
  const MemoryImageInfo image = ParseMemoryImage(bytes);
  // The mark is not looked at. A file cut short in its data still has a whole header, so a
  // matching length gives false here.
  return image.complete && image.length != FrameFileDataBytes(info);
}

std::vector<uint16_t> SetBufferFromFrameFile(const SetInfo& info, std::span<const uint8_t> bytes) {
  // Three frames of 10 words give 31 words, the last staying 0 as the spare. CheckFrameFileBytes
  // must have passed first: BytesToWords does not check that the data fits.
  std::vector<uint16_t> set(static_cast<size_t>(FrameFileDataBytes(info) / 2) + 1, 0);
  BytesToWords(ParseMemoryImage(bytes).data, set);
  return set;
}

std::vector<uint8_t> FrameFileBytes(std::span<const uint16_t> set, int arraySize, int count) {
  // A negative product becomes 0 and a set that is too short limits the file to the words it has,
  // so MemoryImageBytes is never asked for more than `set` holds.
  const size_t words = std::min(set.size(), static_cast<size_t>(std::max(0, arraySize * count)));
  // A set holds at most 32,767 words: its 65,534 bytes always fit the length field.
  return MemoryImageBytes(set, static_cast<int32_t>(2 * words)).value();
}

std::optional<EncodedSet> EncodeFrameSet(const SetInfo& info, std::span<const uint16_t> set) {
  const int32_t words = int32_t{info.frameCount} * info.arraySize;
  // Negative values are refused before `words` is cast to an unsigned size below. A count of 0
  // passes and gives a frame file of only its header.
  if (info.frameCount < 0 || info.arraySize < 0 || words > kMaxSetWords) return std::nullopt;
  if (set.size() < static_cast<size_t>(words)) return std::nullopt;
  // The size test above means FrameFileBytes has nothing to cut, so the frame file's length agrees
  // with the SET file's values.
  return EncodedSet{SetFileBytes(info), FrameFileBytes(set, info.arraySize, info.frameCount)};
}

DecodedSet DecodeSetFile(std::span<const uint8_t> setBytes) {
  DecodedSet out;
  out.fault = ParseSetFile(setBytes, out.info);
  // The values are checked only once they have been parsed, so a container fault is not
  // overwritten. `info` stays filled when this check refuses it.
  if (out.fault == SetFault::kNone) out.fault = CheckSetInfo(out.info);
  return out;
}

// Call only after DecodeSetFile found no fault: the old fault is overwritten, and the expected
// length and buffer size come from `decoded.info`. `inFrameFile` becomes true on success too, so
// it means something only together with a fault.
void DecodeFrameFile(DecodedSet& decoded, std::span<const uint8_t> frameBytes) {
  decoded.inFrameFile = true;
  decoded.fault = CheckFrameFileBytes(decoded.info, frameBytes);
  if (decoded.fault == SetFault::kNone) decoded.set = SetBufferFromFrameFile(decoded.info, frameBytes);
}

DecodedSet DecodeFrameSet(std::span<const uint8_t> setBytes, std::span<const uint8_t> frameBytes) {
  DecodedSet out = DecodeSetFile(setBytes);
  // After a SET file fault the frame bytes are not examined, `set` stays empty and `inFrameFile`
  // stays false.
  if (out.fault == SetFault::kNone) DecodeFrameFile(out, frameBytes);
  return out;
}
