// Feeds arbitrary PNG bytes to pixmora-convert's frame and set import, the byte-level
// step of both subcommands: the PNG read, the palette choice, the colour match and, for
// a set, the sheet checks and the cutting into cells. Four leading bytes choose the
// subcommand and its options. What an import gives is turned into the bytes of the
// files it would write, which the editor's own checks must then accept as they are.
#include <cstddef>
#include <cstdint>
#include <span>

#include "convert/frame_files.h"
#include "convert/picture_import.h"
#include "formats/set_file.h"
#include "formats/single_frame.h"
#include "platform/ega/image_block.h"

namespace {

constexpr size_t kOptionBytes = 4;

void CheckFrame(const FrameImport& imported) {
  const BlockPixels& frame = imported.frame;
  if (frame.width < 1 || frame.width > 48 || frame.height < 1 || frame.height > 32) __builtin_trap();
  for (uint8_t pixel : frame.pixels) {
    if (pixel > 15) __builtin_trap();
  }
  // The file written is one the editor's single-frame load accepts, holding this block.
  const SingleFrameFile loaded = ParseSingleFrameFile(SingleFrameFileBytes(frame));
  if (loaded.check != FileCheck::Passed || loaded.block[0] != frame.width || loaded.block[1] != frame.height) {
    __builtin_trap();
  }
}

void CheckSet(const SetImport& imported) {
  if (CheckSetInfo(imported.info) != SetFault::kNone) __builtin_trap();
  if (imported.frames.size() != static_cast<size_t>(imported.info.frameCount)) __builtin_trap();
  if (imported.info.frameCount > MaxSetFrames(imported.info.arraySize)) __builtin_trap();
  if (CheckFrameFileBytes(imported.info, SetFrameFileBytes(imported.info, imported.frames)) != SetFault::kNone) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kOptionBytes) return 0;
  const uint8_t mode = data[0];
  const std::span<const uint8_t> png(data + kOptionBytes, size - kOptionBytes);
  std::optional<EgaPalette> palette;
  if (mode & 4) {
    EgaPalette given{};
    for (size_t a = 0; a < given.size(); ++a) given[a] = static_cast<int16_t>((a * 7 + data[3]) % 64);
    palette = given;
  }
  if ((mode & 1) == 0) {
    FrameImport imported;
    if (ImportFrame("IN.png", png, palette, (mode & 2) != 0, imported).ok) CheckFrame(imported);
    return 0;
  }
  // Cells from 0 to 63 pixels each way, so that sizes outside 1..48 x 1..32 come up.
  const SheetRequest request{data[1] & 63, data[2] & 63, data[3]};
  SetImport imported;
  if (ImportSheet("IN.png", png, palette, request, imported).ok) CheckSet(imported);
  return 0;
}
