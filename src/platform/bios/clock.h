// The time-of-day clock in ticks of 1/18.2 s, and the delays built on the back-end's clock.
#pragma once

#include <cstdint>

constexpr double kClockTicksPerSecond = 18.2;

// Seconds since midnight, advancing in whole ticks (wraps at midnight).
double ClockSecondsSinceMidnight();
// Milliseconds until the clock's next tick (1..55), for waits that sleep until it.
int ClockMsUntilNextTick();
// Waits ms milliseconds (the picture is presented meanwhile; the headless clock only advances).
void ClockDelayMs(int ms);
// Waits until the display's next refresh (one frame of an animation at its fastest).
void ClockDelayToRefresh();

// For a back-end with a real clock: the local time of day, in seconds since midnight,
// at which that clock read 0, given that it reads `nowMs` now (the day before's time
// when that was before midnight).
double ClockStartTimeOfDay(double nowMs);
