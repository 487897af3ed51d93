// Pacing: how a back-end spends the time the program asks it to wait. Delays are owed
// rather than slept at once, and paid before the program can see or show anything
// (the next picture, an input read, a look at the clock): delays in a row, as in the
// cursor's blink, cost one wake-up instead of one each. A key read right after such a
// sleep does not wait again, and a key read that found nothing waits briefly for the
// next event, longer once nothing happened for a while. Every back-end with a real
// clock follows these rules; the window back-ends share the whole of their waits
// (window_waits.h).
#pragma once

#include <cstdint>

// A key read that found nothing waits this long for the next event (an event ends the
// wait at once): short enough for loops that time themselves by reading the clock
// between key reads, long enough that they use no processor to speak of.
constexpr uint64_t kIdleWaitMs = 10;
// Once nothing happened for a while (no event, no drawing, no delay), as in a prompt
// waiting for its answer, the waits grow: each wake-up costs the kernel a round of
// scheduling, and a prompt should cost next to nothing.
constexpr uint64_t kQuietAfterMs = 250;
constexpr uint64_t kQuietIdleWaitMs = 50;

// What the program's delays left to sleep, in microseconds of the back-end's clock
// (frames paced by the display's refresh come 16,667 us apart, not 16 or 17 ms).
struct OwedTime {
  uint64_t untilUs = 0;  // where the delays begun and not yet slept end; 0: none
  // The last input read paid owed time: the program has just waited, so a read that
  // finds nothing need not wait again.
  bool justWaited = false;
  uint64_t lastActivityMs = 0;  // the last event, or the last delay begun
};

// Where a delay begun at `nowUs` starts: where the time owed ends, or now.
uint64_t DelayStartUs(const OwedTime& owed, uint64_t nowUs);
// A delay of `ms` (none when negative) begun at `nowUs` is owed after what is owed.
void OweDelayMs(OwedTime& owed, uint64_t nowUs, int ms);
// The display's refreshes, as far as a program can tell them without a picture
// synchronised to them: one every `periodUs` on the clock. The first of them after
// `fromUs`: frames paced by it come one a refresh, evenly.
uint64_t NextRefreshUs(uint64_t fromUs, uint64_t periodUs);
// Takes what is owed: the time to sleep until, or 0 when nothing is owed any more
// (nothing was, or its end has passed).
uint64_t TakeOwedDeadlineUs(OwedTime& owed, uint64_t nowUs);
// A key read found nothing: true when it need not wait, since the program has just
// waited (the mark is taken).
bool TakeJustWaited(OwedTime& owed);
// How long a key read that found nothing waits for an event, nothing having happened
// for `quietForMs`.
uint64_t IdleWaitMs(uint64_t quietForMs);

// Pictures follow one another at most once a refresh of the display (`periodMs`, in
// whole milliseconds), less a little: the program's 15 ms delays would otherwise miss
// every other refresh of 60 Hz. The milliseconds until a picture may follow one shown
// at `lastPresentMs` (0: now).
uint64_t MsUntilNextPicture(uint64_t lastPresentMs, uint64_t nowMs, uint64_t periodMs);
