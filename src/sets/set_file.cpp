// The SET file: its record, its name, its checks and the frame file's, read and write.
#include "sets/set_file.h"

#include <algorithm>

#include "core/state.h"
#include "files/memory_image.h"
#include "ui/memory_image.h"
#include "storage/pages.h"
#include "ui/disk_checks.h"

// Turns a set's record and its frame words into the bytes of two files and back, and judges
// whether such bytes can be used. Both files are memory image containers: a marked header with a
// length field, then little-endian words. The record gives the frame count and array size, and
// from these comes the only data length accepted for the frame file, so the record has to be
// parsed and checked before the frame file is judged. The parsing and checking functions work on
// bytes in memory and answer with a SetFault; WriteSetFile and ReadSetFile add the disk, the
// dialogs and ErrorFlag.
static_assert(kSetFileBytes == kMemoryImageHeaderBytes + kSetDataBytes);

namespace {

// The word at data word `index` of a container's bytes (little-endian).
uint16_t DataWord(std::span<const uint8_t> bytes, size_t index) {
  // No bounds check here: CheckContainer must have accepted the bytes for a length that covers the
  // index. The low byte comes first, so bytes 34 12 (hex) give 0x1234.
  const size_t at = kMemoryImageHeaderBytes + 2 * index;
  return static_cast<uint16_t>(bytes[at + 1] << 8 | bytes[at]);
}

// The container checks shared by both files: the mark, then the length field and its data.
SetFault CheckContainer(std::span<const uint8_t> bytes, int32_t expectedLength) {
  // An empty file counts as the wrong type, and this test also guards the read of bytes[0].
  if (bytes.empty() || bytes[0] != kMemoryImageMark) return SetFault::kWrongType;
  const auto header = ParseMemoryImageHeader(bytes);
  if (!header) return SetFault::kWrongSize;
  const int32_t length = header->length;
  if (length != expectedLength) return SetFault::kWrongSize;
  // The length field may promise more than the file holds, so the real size is tested too. Bytes
  // after the promised data are tolerated.
  if (bytes.size() < static_cast<size_t>(kMemoryImageHeaderBytes + length)) return SetFault::kWrongSize;
  return SetFault::kNone;
}

int32_t FrameFileDataBytes(const SetInfo& info) {
  // The result is only meaningful for a record that passed CheckSetInfo; a negative count or array
  // size would give a wrong length. 10 frames of 100 words give 2000 bytes.
  return int32_t{info.frameCount} * info.arraySize * 2;
}

void ContainerHeader(std::vector<uint8_t>& bytes, uint16_t length) {
  const auto header = MakeMemoryImageHeader(length);
  bytes.insert(bytes.end(), header.begin(), header.end());
}

void AppendWord(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<uint8_t>(word >> 8));
}

// Where the last part of a name begins: a name typed with a folder in it ("..\WALK.PIC")
// has its SET file in that folder, and only the last part gives the stem.
size_t LastPartStart(std::string_view frameName) { return frameName.find_last_of("\\/:") + 1; }

std::string_view SetStem(std::string_view frameName) {
  // The stem ends at the first dot, not the last: "..\WALK.PIC" gives "WALK", and "A.B.C" gives
  // "A". Without a separator find_last_of returns npos, which plus 1 wraps to 0, so the whole name
  // is the last part; without a dot all of it is the stem.
  const std::string_view name = frameName.substr(LastPartStart(frameName));
  return name.substr(0, name.find('.'));
}

}  // namespace

// The word order is the file layout: four numbers, then the palette. SetInfoFromWords must mirror
// any change made here.
std::array<uint16_t, kSetInfoWords> SetInfoWords(const SetInfo& info) {
  std::array<uint16_t, kSetInfoWords> words{};
  words[0] = static_cast<uint16_t>(info.frameCount);
  words[1] = static_cast<uint16_t>(info.frameWidth);
  words[2] = static_cast<uint16_t>(info.frameHeight);
  words[3] = static_cast<uint16_t>(info.arraySize);
  for (int n = 0; n < kSetPaletteEntries; ++n) words[4 + n] = static_cast<uint16_t>(info.palette[n]);
  return words;
}

// Words are taken as signed, so a stored value above 32767 turns negative and is left for
// CheckSetInfo to refuse.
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
  std::vector<uint8_t> bytes;
  bytes.reserve(kSetFileBytes);
  ContainerHeader(bytes, kSetDataBytes);
  for (uint16_t word : SetInfoWords(info)) AppendWord(bytes, word);
  return bytes;
}

// The guard avoids a division by zero, and the division rounds down, so a partial frame is never
// counted.
int MaxSetFrames(int arraySize) { return arraySize < 1 ? 0 : kMaxSetWords / arraySize; }

// A folder typed within frameName is kept between path and stem, so "..\WALK.PIC" gives path +
// "..\WALK.SET".
std::string SetFileName(std::string_view path, std::string_view frameName) {
  return std::string(path) + std::string(frameName.substr(0, LastPartStart(frameName))) +
         std::string(SetStem(frameName)) + ".SET";
}

bool IsSetStemTooLong(std::string_view frameName) { return SetStem(frameName).size() > kMaxSetStemChars; }

std::string SetFileName(std::string_view frameName) { return SetFileName(CurrentPath, frameName); }

const char* SetFaultText(SetFault fault) {
  switch (fault) {
    case SetFault::kNone: return "no fault";
    case SetFault::kWrongType: return "not a memory image file (first byte is not 0xFD)";
    case SetFault::kWrongSize: return "the data length is not the one expected, or data is missing";
    case SetFault::kFrameTooLarge: return "the frames are wider than 48 or higher than 32 pixels";
    case SetFault::kBadLayout:
      return "count, width, height or array size below 1, more than 32767 words, "
             "or an array size smaller than a frame";
  }
  return "unknown fault";
}

// Checks the container only, not whether the numbers make sense; that is left to CheckSetInfo. On
// a fault info keeps what it held before.
SetFault ParseSetFile(std::span<const uint8_t> bytes, SetInfo& info) {
  const SetFault fault = CheckContainer(bytes, kSetDataBytes);
  if (fault != SetFault::kNone) return fault;
  std::array<uint16_t, kSetInfoWords> words{};
  for (size_t i = 0; i < words.size(); ++i) words[i] = DataWord(bytes, i);
  info = SetInfoFromWords(words);
  return SetFault::kNone;
}

SetFault CheckSetInfo(const SetInfo& info) {
  // The size limits come first, so a record that is both too large and has a count below 1 is
  // reported as kFrameTooLarge.
  if (info.frameWidth > 48 || info.frameHeight > 32) return SetFault::kFrameTooLarge;
  if (info.frameCount < 1 || info.frameWidth < 1 || info.frameHeight < 1 || info.arraySize < 1) {
    return SetFault::kBadLayout;
  }
  if (int32_t{info.frameCount} * info.arraySize > kMaxSetWords) return SetFault::kBadLayout;
  // Each frame is drawn from its own words only: they must hold its whole image block.
  if (info.arraySize < ArrayDim(info.frameWidth, info.frameHeight)) return SetFault::kBadLayout;
  return SetFault::kNone;
}

SetFault CheckFrameFileBytes(const SetInfo& info, std::span<const uint8_t> bytes) {
  return CheckContainer(bytes, FrameFileDataBytes(info));
}

// Looks at the header alone, so missing data goes unnoticed here, and a header that cannot be
// parsed gives false, not a disagreement.
bool FrameFileDisagrees(const SetInfo& info, std::span<const uint8_t> bytes) {
  const auto header = ParseMemoryImageHeader(bytes);
  return header && int32_t{header->length} != FrameFileDataBytes(info);
}

// The record and the bytes must have passed CheckSetInfo and CheckFrameFileBytes, since the buffer
// size and every read rest on them. One zero word is left over at the end.
std::vector<uint16_t> SetBufferFromFrameFile(const SetInfo& info, std::span<const uint8_t> bytes) {
  const size_t words = static_cast<size_t>(FrameFileDataBytes(info) / 2);
  std::vector<uint16_t> set(words + 1, 0);
  for (size_t i = 0; i < words; ++i) set[i] = DataWord(bytes, i);
  return set;
}

std::vector<uint8_t> FrameFileBytes(std::span<const uint16_t> set, int arraySize, int count) {
  // A negative product becomes 0 and a short buffer limits the count, so nothing is read past the
  // end of set. A spare word at the end of set is not written: the header length follows the words
  // really stored.
  const size_t words = std::min(set.size(), static_cast<size_t>(std::max(0, arraySize * count)));
  std::vector<uint8_t> bytes;
  bytes.reserve(kMemoryImageHeaderBytes + 2 * words);
  ContainerHeader(bytes, static_cast<uint16_t>(2 * words));
  for (size_t i = 0; i < words; ++i) AppendWord(bytes, set[i]);
  return bytes;
}

// When the space check raises ErrorFlag, nothing is written and the flag stays set for the caller.
void WriteSetFile(const std::string& fullName, const SetInfo& info) {
  CheckFreeSpace(kSetFileBytes);
  if (ErrorFlag == 1) return;
  const std::array<uint16_t, kSetInfoWords> words = SetInfoWords(info);
  ErrorFlag = 0;
  SaveArrayToFile(fullName, std::vector<uint16_t>(words.begin(), words.end()), kSetDataBytes);
}

// On any failure the caller gets a default SetInfo after a dialog, so the result must not be used
// without looking at the error state. The record's numbers are not checked here.
SetInfo ReadSetFile(const std::string& fullName) {
  SetInfo info;
  CheckNamedFileExists(fullName);
  if (ErrorFlag == 1) return info;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytesOrShowDialog(fullName, kSetFileBytes, bytes)) return info;
  switch (ParseSetFile(bytes, info)) {
    case SetFault::kNone: break;
    case SetFault::kWrongType: ShowWrongFileTypeDialog(fullName); break;
    default: ShowWrongFileSizeDialog(fullName); break;
  }
  return info;
}

DecodedSet DecodeFrameSet(std::span<const uint8_t> setBytes, std::span<const uint8_t> frameBytes) {
  DecodedSet out;
  out.fault = ParseSetFile(setBytes, out.info);
  if (out.fault != SetFault::kNone) return out;
  out.fault = CheckSetInfo(out.info);
  if (out.fault != SetFault::kNone) return out;
  // Set before the frame file is checked, so that a fault from here on is blamed on the frame
  // file, and an earlier one on the SET file. The set buffer is filled only when all the checks
  // pass.
  out.inFrameFile = true;
  out.fault = CheckFrameFileBytes(out.info, frameBytes);
  if (out.fault == SetFault::kNone) out.set = SetBufferFromFrameFile(out.info, frameBytes);
  return out;
}
