// XOR deltas between two versions of a byte buffer: where they differ, and the XOR of
// those bytes. The same delta turns either version into the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct XorDelta {
  struct Run {
    uint32_t offset;
    uint32_t length;
  };
  std::vector<Run> runs;       // the stretches that differ, in order
  std::vector<uint8_t> bytes;  // the XOR of every run, back to back

  [[nodiscard]] bool IsEmpty() const { return runs.empty(); }
  // The memory the delta holds.
  [[nodiscard]] size_t SizeBytes() const { return runs.capacity() * sizeof(Run) + bytes.capacity(); }
};

// Records where `current` differs from `committed` (the shorter length counts) and
// brings `committed` up to `current`.
XorDelta TakeXorDelta(std::span<uint8_t> committed, std::span<const uint8_t> current);
// XORs the delta into `buffer`; runs that reach past its end are left out.
void ApplyXorDelta(const XorDelta& delta, std::span<uint8_t> buffer);
