// Feeds arbitrary bytes to the byte-level set load and draws what it gives: the first
// input byte says how many of the following bytes are the SET file, the rest is the
// frame file. The SET checks, the value checks, the frame-file checks and the set
// buffer run on those bytes as the loaders run them, and the first and last frames of a
// set that passes are put into their slots as the sequential load puts them. A fault
// is only its outcome (no dialog). Nothing may read or write outside its buffers, and a
// set that passes must be one whose every frame lies inside the buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/state.h"
#include "files/array_files.h"
#include "formats/set_file.h"
#include "platform/ega/screen.h"
#include "storage/pages.h"
#include "storage/set_frames.h"

namespace {

constexpr int kSlotsPerPage = 48;

void CheckOutcome(const DecodedSet& decoded) {
  if (decoded.fault != SetFault::kNone) {
    if (!decoded.set.empty()) __builtin_trap();
    return;
  }
  const SetInfo& info = decoded.info;
  if (CheckSetInfo(info) != SetFault::kNone) __builtin_trap();
  const size_t words = static_cast<size_t>(info.frameCount) * static_cast<size_t>(info.arraySize);
  if (words > static_cast<size_t>(kMaxSetWords) || decoded.set.size() != words + 1) __builtin_trap();
  if (info.arraySize < ArrayDim(info.frameWidth, info.frameHeight)) __builtin_trap();
}

// The first frame and the last one, into their slots: every frame is put alike and the
// last one ends where the buffer ends, so more would only slow the run down. The copy
// action replaces the pixels it covers, so nothing needs clearing between inputs.
void PutFrames(const DecodedSet& decoded) {
  const int count = decoded.info.frameCount;
  for (int i : {1, count}) {
    const FramePoint at = FrameSlots[static_cast<size_t>((i - 1) % kSlotsPerPage + 1)];
    (void)PutSetBlock(decoded.set, decoded.info.arraySize, i, at.x, at.y);
    if (count == 1) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ScreenReset();
  ResetEditorState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> input(data + 1, size - 1);
  const size_t setLength = std::min<size_t>(data[0], input.size());
  const DecodedSet decoded = DecodeFrameSet(input.first(setLength), input.subspan(setLength));
  CheckOutcome(decoded);
  if (decoded.fault == SetFault::kNone) PutFrames(decoded);
  return 0;
}
