// XOR deltas: one pass over the two buffers, eight bytes at a time, so that a whole
// storage page is compared and taken in a few microseconds.
#include "history/delta.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kChunkBytes = 8;
// Equal bytes after a change that still keep the run open: a new run would cost its
// 8-byte header anyway.
constexpr size_t kJoinBytes = 16;
// Outside a run, equal stretches of this many bytes are skipped with one memcmp.
constexpr size_t kSkipBytes = 256;

// The XOR bytes of the runs, built here and copied out at their size; the buffer is
// kept from call to call. The runs of a buffer never hold more bytes than it has.
std::vector<uint8_t> gWork;

uint64_t Load(const uint8_t* p) {
  uint64_t v = 0;
  std::memcpy(&v, p, kChunkBytes);
  return v;
}

void Store(uint8_t* p, uint64_t v) { std::memcpy(p, &v, kChunkBytes); }

}  // namespace

namespace {

// The run being built over the work buffer. Inside a run every byte's XOR is written
// (0 where equal); closing it drops the equal bytes after its last change again.
struct RunBuilder {
  uint8_t* out;
  XorDelta& delta;
  size_t outLen = 0;
  bool inRun = false;
  size_t runStart = 0, runEnd = 0, runOut = 0;  // runEnd: just past the last change

  void Close() {
    outLen = runOut + (runEnd - runStart);
    delta.runs.push_back({static_cast<uint32_t>(runStart), static_cast<uint32_t>(runEnd - runStart)});
    inRun = false;
  }
  // The XOR d of the chunk at `at`, `len` bytes long.
  void Chunk(size_t at, size_t len, uint64_t d) {
    if (d != 0) {
      if (!inRun) {
        inRun = true;
        runStart = at;
        runOut = outLen;
      }
      Store(out + runOut + (at - runStart), d);
      runEnd = at + len;
    } else if (inRun) {
      if (at + len - runEnd > kJoinBytes) {
        Close();
      } else {
        Store(out + runOut + (at - runStart), 0);
      }
    }
  }
};

constexpr size_t kBlockChunks = 8;
constexpr size_t kBlockBytes = kBlockChunks * kChunkBytes;

}  // namespace

XorDelta TakeXorDelta(std::span<uint8_t> committed, std::span<const uint8_t> current) {
  const size_t n = std::min(committed.size(), current.size());
  uint8_t* a = committed.data();
  const uint8_t* b = current.data();
  if (n == 0 || std::memcmp(a, b, n) == 0) return {};
  if (gWork.size() < n + kBlockBytes) gWork.resize(n + kBlockBytes);
  XorDelta delta;
  RunBuilder run{gWork.data(), delta};
  size_t at = 0;
  // Blocks of 64 bytes: an equal block or a wholly changed one inside a run takes the
  // quick way; only blocks where a run begins or ends go chunk by chunk.
  while (at + kBlockBytes <= n) {
    if (!run.inRun && at + kSkipBytes <= n && std::memcmp(a + at, b + at, kSkipBytes) == 0) {
      at += kSkipBytes;
      continue;
    }
    uint64_t d[kBlockChunks];
    bool all = true;
    for (size_t k = 0; k < kBlockChunks; ++k) {
      d[k] = Load(a + at + k * kChunkBytes) ^ Load(b + at + k * kChunkBytes);
      all = all && d[k] != 0;
    }
    if (all && run.inRun) {
      std::memcpy(run.out + run.runOut + (at - run.runStart), d, kBlockBytes);
      run.runEnd = at + kBlockBytes;
    } else {
      for (size_t k = 0; k < kBlockChunks; ++k) run.Chunk(at + k * kChunkBytes, kChunkBytes, d[k]);
    }
    std::memcpy(a + at, b + at, kBlockBytes);
    at += kBlockBytes;
  }
  for (; at < n; at += kChunkBytes) {
    const size_t len = std::min(kChunkBytes, n - at);
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + at, len);
    std::memcpy(&y, b + at, len);
    run.Chunk(at, len, x ^ y);
    std::memcpy(a + at, b + at, len);
  }
  if (run.inRun) run.Close();
  delta.runs.shrink_to_fit();
  delta.bytes.assign(run.out, run.out + run.outLen);
  return delta;
}

void ApplyXorDelta(const XorDelta& delta, std::span<uint8_t> buffer) {
  const uint8_t* in = delta.bytes.data();
  for (const XorDelta::Run& run : delta.runs) {
    if (size_t{run.offset} + run.length <= buffer.size()) {
      uint8_t* target = buffer.data() + run.offset;
      size_t k = 0;
      for (; k + kChunkBytes <= run.length; k += kChunkBytes) Store(target + k, Load(target + k) ^ Load(in + k));
      for (; k < run.length; ++k) target[k] = static_cast<uint8_t>(target[k] ^ in[k]);
    }
    in += run.length;
  }
}
