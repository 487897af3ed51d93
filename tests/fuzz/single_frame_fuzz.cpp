// Feeds arbitrary bytes to the byte-level single-frame load and draws what it gives:
// the bytes are the file as the load reads it, the checks and the parse run on them,
// and a block that passes is put into the preview box as the load puts it. A failed
// check or put is only its outcome (no dialog). Nothing may read or write outside its
// buffers, and the outcome must be the one the file's header calls for.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/layout.h"
#include "files/array_files.h"
#include "formats/single_frame.h"
#include "platform/ega/screen.h"
#include "ui/disk_checks.h"

namespace {

// What the checks must say, worked out from the header alone.
FileCheck ExpectedCheck(std::span<const uint8_t> file) {
  if (file.empty() || file[0] != 0xFD) return FileCheck::WrongType;
  if (file.size() < 7) return FileCheck::WrongSize;
  const size_t length = file[5] | (file[6] << 8);
  if (length > static_cast<size_t>(kMaxSingleFrameBytes) || file.size() - 7 < length) {
    return FileCheck::WrongSize;
  }
  return FileCheck::Passed;
}

void CheckOutcome(std::span<const uint8_t> file, const SingleFrameFile& frame) {
  if (frame.check != ExpectedCheck(file)) __builtin_trap();
  if (frame.check != FileCheck::Passed) return;
  const size_t length = file[5] | (file[6] << 8);
  if (frame.block.size() != length / 2) __builtin_trap();
  if (length >= 2 && frame.block[0] != (file[7] | (file[8] << 8))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ScreenReset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const SingleFrameFile frame = ParseSingleFrameFile(file);
  CheckOutcome(file, frame);
  if (frame.check != FileCheck::Passed) return 0;
  // A put that fails is the " Bload Transfer Corrupt" dialog's case: nothing is drawn.
  if (!PutLoadedFrame(frame.block)) return 0;
  // Only the rectangle the block covered is cleared again for the next input.
  const int width = frame.block[0];
  const int height = frame.block[1];
  if (width > 0 && height > 0) {
    ScreenFillRect(kActiveFrameX, kActiveFrameY, kActiveFrameX + width - 1, kActiveFrameY + height - 1, 0);
  }
  return 0;
}
