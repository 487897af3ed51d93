// XOR deltas: runs found eight bytes at a time, so that a whole storage page is
// compared in a few microseconds.
#include "history/delta.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kChunkBytes = 8;
// Equal chunks between two changes that still join them into one run: a run of its
// own would cost its 8-byte header anyway.
constexpr size_t kJoinChunks = 2;

bool ChunkDiffers(const uint8_t* a, const uint8_t* b, size_t at, size_t n) {
  const size_t len = std::min(kChunkBytes, n - at);
  if (len < kChunkBytes) return std::memcmp(a + at, b + at, len) != 0;
  uint64_t x = 0, y = 0;
  std::memcpy(&x, a + at, kChunkBytes);
  std::memcpy(&y, b + at, kChunkBytes);
  return x != y;
}

// The chunk-aligned runs that differ, joined across short equal gaps.
std::vector<XorDelta::Run> FindRuns(const uint8_t* a, const uint8_t* b, size_t n) {
  std::vector<XorDelta::Run> runs;
  size_t at = 0;
  while (at < n) {
    if (!ChunkDiffers(a, b, at, n)) {
      at += kChunkBytes;
      continue;
    }
    const size_t start = at;
    size_t end = std::min(at + kChunkBytes, n);
    size_t equal = 0;
    for (at = end; at < n && equal <= kJoinChunks; at += kChunkBytes) {
      if (ChunkDiffers(a, b, at, n)) {
        end = std::min(at + kChunkBytes, n);
        equal = 0;
      } else {
        ++equal;
      }
    }
    runs.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)});
    at = end;
  }
  return runs;
}

}  // namespace

XorDelta TakeXorDelta(std::span<uint8_t> committed, std::span<const uint8_t> current) {
  const size_t n = std::min(committed.size(), current.size());
  XorDelta delta;
  delta.runs = FindRuns(committed.data(), current.data(), n);
  delta.runs.shrink_to_fit();
  size_t total = 0;
  for (const XorDelta::Run& run : delta.runs) total += run.length;
  delta.bytes.resize(total);
  uint8_t* out = delta.bytes.data();
  for (const XorDelta::Run& run : delta.runs) {
    uint8_t* was = committed.data() + run.offset;
    const uint8_t* now = current.data() + run.offset;
    for (size_t k = 0; k < run.length; ++k) out[k] = static_cast<uint8_t>(was[k] ^ now[k]);
    std::memcpy(was, now, run.length);
    out += run.length;
  }
  return delta;
}

void ApplyXorDelta(const XorDelta& delta, std::span<uint8_t> buffer) {
  const uint8_t* in = delta.bytes.data();
  for (const XorDelta::Run& run : delta.runs) {
    if (size_t{run.offset} + run.length <= buffer.size()) {
      uint8_t* target = buffer.data() + run.offset;
      for (size_t k = 0; k < run.length; ++k) target[k] = static_cast<uint8_t>(target[k] ^ in[k]);
    }
    in += run.length;
  }
}
