// The single-frame file's checks and parse.
#include "formats/single_frame.h"

SingleFrameFile ParseSingleFrameFile(std::span<const uint8_t> file, int32_t maxDataBytes) {
  SingleFrameFile frame;
  const MemoryImageInfo info = ParseMemoryImage(file);
  frame.dataBytes = info.DataBytes();
  if (!info.HasMark()) return frame;
  // A file that ends early counts only the data it really holds.
  if (!info.HoldsAnnouncedData() || info.length > maxDataBytes) {
    frame.check = FileCheck::WrongSize;
    return frame;
  }
  frame.check = FileCheck::Passed;
  frame.block = WholeWords(info.data);
  return frame;
}
