/*
 * Computes waits from the times passed in, without reading a clock or sleeping. Delays add up in
 * one end time, which TakeOwedDeadlineUs hands out and clears: 10 ms and then 5 ms begun at 1000
 * us end at 16000.
 */
#include "platform/pacing/pacing.h"

#include <algorithm>

uint64_t DelayStartUs(const OwedTime& owed, uint64_t nowUs) { return std::max(owed.untilUs, nowUs); }

void OweDelayMs(OwedTime& owed, uint64_t nowUs, int ms) {
  owed.untilUs = DelayStartUs(owed, nowUs) + static_cast<uint64_t>(std::max(ms, 0)) * 1000;
}

uint64_t NextRefreshUs(uint64_t fromUs, uint64_t periodUs) { return (fromUs / periodUs + 1) * periodUs; }

uint64_t TakeOwedDeadlineUs(OwedTime& owed, uint64_t nowUs) {
  const uint64_t deadline = owed.untilUs;
  owed.untilUs = 0;
  return nowUs >= deadline ? 0 : deadline;
}

bool TakeJustWaited(OwedTime& owed) {
  const bool waited = owed.justWaited;
  owed.justWaited = false;
  return waited;
}

uint64_t IdleWaitMs(uint64_t quietForMs) { return quietForMs >= kQuietAfterMs ? kQuietIdleWaitMs : kIdleWaitMs; }

namespace {
constexpr uint64_t kPresentSlackMs = 2;
}  // namespace

uint64_t MsUntilNextPicture(uint64_t lastPresentMs, uint64_t nowMs, uint64_t periodMs) {
  // With a period of 16, a picture shown at 100 and asked about at 110 gives 12, so 4 ms remain.
  const uint64_t since = nowMs - lastPresentMs + kPresentSlackMs;
  return since >= periodMs ? 0 : periodMs - since;
}
