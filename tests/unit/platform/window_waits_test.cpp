// The window back-ends' waits: delays in a row cost one sleep, a key read right after
// it does not wait again, and a key read that finds nothing waits a little for the
// next event (longer once nothing happened for a while, about a second while the
// window cannot be seen). The window is a stand-in that counts what it is asked.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "platform/pacing/window_waits.h"

namespace {

struct StandIn {
  uint64_t skipMs = 0;  // added to the real clock: time that "passed" without a sleep
  bool showing = true;
  std::vector<uint64_t> waits;  // the timeouts of the waits for an event
  int pictures = 0;
};
StandIn Window;

uint64_t RealUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}
uint64_t NowUs() { return RealUs() + Window.skipMs * 1000; }
uint64_t NowMs() { return NowUs() / 1000; }

void Start() {
  Window = StandIn{};
  WindowWaitsStart({
      .nowUs = NowUs,
      .nowMs = NowMs,
      .pollEvents = [] { return WindowEvents::Nothing; },
      .waitForEvents =
          [](uint64_t ms) {
            Window.waits.push_back(ms);
            return WindowEvents::Nothing;
          },
      .present = [] { ++Window.pictures; },
      .msUntilPresent = [] { return ~uint64_t{0}; },  // nothing waits to be shown
      .hasChangesToShow = [] { return false; },
      .isShowing = [] { return Window.showing; },
      .lastPresentMs = [] { return uint64_t{0}; },
      .refreshPeriodUs = [] { return uint64_t{16667}; },
      .showPointer = [](bool) {},
      .takeCloseRequest = [] { return false; },
      .close = [] {},
  });
}

// Three 15 ms delays in a row, as the cursor's blink makes them, are slept in one go
// at the next input read, and the key read that then finds nothing does not wait.
TEST(WindowWaits, DelaysInARowAreOneSleepAndTheNextReadDoesNotWaitAgain) {
  Start();
  const uint64_t before = RealUs();
  for (int i = 0; i < 3; ++i) WindowDelayMs(15);
  EXPECT_LT(RealUs() - before, 15'000u) << "a delay slept at once";
  WindowPumpInput(-1);
  EXPECT_GE(RealUs() - before, 45'000u);
  WindowIdle();
  EXPECT_TRUE(Window.waits.empty());
  WindowIdle();  // the next one waits again
  EXPECT_EQ(Window.waits.size(), 1u);
}

// How long a key read that found nothing waits for an event.
TEST(WindowWaits, AReadThatFindsNothingWaitsLongerOnceThingsAreQuiet) {
  struct Case {
    const char* what;
    uint64_t quietMs;
    bool showing;
    uint64_t waitMs;
  };
  for (const Case& c : {Case{"just after a delay began", 0, true, 10}, Case{"after 300 ms of quiet", 300, true, 50},
                        Case{"the window unseen", 0, false, 1000}}) {
    Start();
    WindowDelayMs(0);  // something happened now
    WindowPumpInput(-1);
    Window.skipMs = c.quietMs;
    Window.showing = c.showing;
    WindowIdle();
    ASSERT_EQ(Window.waits.size(), 1u) << c.what;
    EXPECT_EQ(Window.waits[0], c.waitMs) << c.what;
  }
}

}  // namespace
