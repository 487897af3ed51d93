// The time-of-day clock (ticks of 1/18.2 s since midnight) and delays.
#include "platform/clock.h"

#include <cmath>

#include "platform/backend.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

double ClockSecondsSinceMidnight() {
  const double seconds = BackendStartTimeOfDay() + static_cast<double>(BackendNowMs()) / 1000.0;
  const double sinceMidnight = std::fmod(seconds, kSecondsPerDay);
  // The BIOS counts whole timer ticks, so the time only moves in steps of ~55 ms.
  // The small bias keeps a time that lies exactly on a tick from falling to the one
  // before through rounding.
  const double ticks = std::floor(sinceMidnight * kClockTicksPerSecond + 1e-9);
  return ticks / kClockTicksPerSecond;
}

void ClockDelayMs(int ms) { BackendDelayMs(ms); }
