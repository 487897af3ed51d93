// The time-of-day clock (ticks of 1/18.2 s since midnight) and delays.
#include "platform/bios/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/backend.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

double ExactSecondsSinceMidnight() {
  const double seconds = BackendStartTimeOfDay() + static_cast<double>(BackendNowMs()) / 1000.0;
  return std::fmod(seconds, kSecondsPerDay);
}

}  // namespace

double ClockSecondsSinceMidnight() {
  const double sinceMidnight = ExactSecondsSinceMidnight();
  // The BIOS counts whole timer ticks, so the time only moves in steps of ~55 ms.
  // The small bias keeps a time that lies exactly on a tick from falling to the one
  // before through rounding.
  const double ticks = std::floor(sinceMidnight * kClockTicksPerSecond + 1e-9);
  return ticks / kClockTicksPerSecond;
}

int ClockMsUntilNextTick() {
  const double now = ExactSecondsSinceMidnight();
  const double nextTick = (std::floor(now * kClockTicksPerSecond + 1e-9) + 1.0) / kClockTicksPerSecond;
  const double ms = std::ceil((nextTick - now) * 1000.0);
  return static_cast<int>(std::clamp(ms, 1.0, 1000.0 / kClockTicksPerSecond + 1.0));
}

void ClockDelayMs(int ms) { BackendDelayMs(ms); }

void ClockDelayToRefresh() { BackendDelayToRefresh(); }

double ClockStartTimeOfDay(double nowMs) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const double sinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                               static_cast<double>(now.tv_nsec) / 1e9;
  const double start = sinceMidnight - nowMs / 1000.0;
  return start < 0 ? start + kSecondsPerDay : start;
}

