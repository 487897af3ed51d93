// The intro screen: load attempts, the error text, and the animation loop with its
// walkers, banner and clock-paced steps.
#include "intro/intro.h"

#include <string>

#include "core/state.h"
#include "intro/intro_sprites.h"
#include "platform/backend.h"
#include "platform/bios/clock.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "ui/popup.h"

namespace {

constexpr int kMaxLoadFailures = 4;
constexpr int kSequenceSteps = 40;
// A step lasts until the clock has moved on by more than this (two ticks of ~55 ms).
constexpr double kStepSeconds = 0.1;
// The turning points of the upper walker.
constexpr int kWalkLeftEndX = 4, kWalkRightEndX = 588;

// Images 14 + A[k] over upper title image 5, 24 + B[k] over lower title image 4, and
// the walking phase C[k].
constexpr std::string_view kSequenceA =
    "01 02 03 04 05 06 07 08 09 10 01 02 03 04 05 06 07 08 09 10 "
    "01 02 03 04 05 06 07 08 09 10 01 02 03 04 05 06 07 08 09 10 ";
constexpr std::string_view kSequenceB =
    "02 02 02 02 02 02 01 01 02 02 02 02 02 02 03 03 02 02 02 02 "
    "02 02 01 01 02 02 02 02 02 02 04 04 02 02 02 02 02 02 01 01 ";
constexpr std::string_view kSequenceC =
    "02 03 02 01 02 03 02 01 02 03 02 01 02 03 02 01 02 03 02 01 "
    "02 03 02 01 02 03 02 01 02 03 02 01 02 03 02 01 02 03 02 01 ";

constexpr const char* kPressSpaceText = "                          PRESS [SPACE] TO CONTINUE";
constexpr const char* kLoadErrorLines[] = {" *** ERROR ***", "", "CANNOT LOAD FILE: PMAUX.PM", "",
                                           "PRESS [SPACE] TO END"};

// The failed loads of this run.
int& LoadFailures() {
  static int failures = 0;
  return failures;
}

[[noreturn]] void ShowLoadErrorAndEnd() {
  ScreenClear();
  TextSetColor(15);
  TextLocate(1, 1);
  for (const char* line : kLoadErrorLines) {
    TextPrint(line);
    TextNewLine();
  }
  // Space ends the program, and so does closing the window: nothing can be lost yet.
  FlushKeyboard();
  while (KeyboardRead() != kKeySpace && !BackendTakeCloseRequest()) {
  }
  BackendExit(0);
}

// Loads until the file and its title are on the screen, or ends the program after the
// fourth failure.
int LoadWithRetries(std::vector<uint16_t>& table) {
  for (;;) {
    const int stride = LoadIntroSprites(table);
    if (ErrorFlag == 0) return stride;
    if (++LoadFailures() >= kMaxLoadFailures) ShowLoadErrorAndEnd();
    ErrorFlag = 0;
  }
}

void DrawPressSpaceAndOutline() {
  TextSetColor(15);
  TextLocate(kIntroPressSpaceRow, 1);
  TextPrint(kPressSpaceText);
  const int right = kScreenWidthPx - 1, bottom = kScreenHeightPx - 1;
  ScreenLine(0, 0, right, 0, 15);
  ScreenLine(right, 0, right, bottom, 15);
  ScreenLine(right, bottom, 0, bottom, 15);
  ScreenLine(0, bottom, 0, 0, 15);
}

// Sleeps until the clock has moved on by more than a step; a clock that passed
// midnight (and started again at 0) ends the wait too.
void WaitForStepTime() {
  const double start = ClockSecondsSinceMidnight();
  for (;;) {
    const double now = ClockSecondsSinceMidnight();
    if (now < start || now - start > kStepSeconds) return;
    ClockDelayMs(ClockMsUntilNextTick());
  }
}

void TurnBanner(std::string& banner) {
  banner = banner.substr(1) + banner.front();
  TextSetColor(15);
  TextLocate(kIntroBannerRow, kIntroBannerCol);
  TextPrint(banner);
}

// Steps 1 to 5 of an animation step: false when a sprite cannot be drawn.
bool DrawAnimationStep(const std::vector<uint16_t>& table, int stride, int k, IntroWalkers& walkers) {
  const int a = IntroSequenceEntry(kSequenceA, k);
  const int b = IntroSequenceEntry(kSequenceB, k);
  if (!PutIntroImage(table, stride, kIntroUpperAnimFirst - 1 + a, kIntroUpperAnimX, kIntroUpperAnimY, false)) return false;
  if (!PutIntroImage(table, stride, kIntroLowerAnimFirst - 1 + b, kIntroLowerAnimX, kIntroLowerAnimY, false)) return false;
  MoveIntroWalkers(walkers);
  const int c = IntroSequenceEntry(kSequenceC, k);
  const int upper = kIntroWalkLeftFirst - 1 + c + walkers.d;
  const int lower = kIntroWalkRightFirst - 1 + c - walkers.d;
  if (!PutIntroImage(table, stride, upper, walkers.x1, kIntroUpperWalkY, false)) return false;
  if (!PutIntroImage(table, stride, lower, walkers.x2, kIntroLowerWalkY, false)) return false;
  TurnIntroWalkers(walkers);
  return true;
}

}  // namespace

int IntroSequenceEntry(std::string_view sequence, int k) {
  const size_t at = static_cast<size_t>(3 * k - 3);
  if (k < 1 || at + 1 >= sequence.size()) return 0;
  return (sequence[at] - '0') * 10 + (sequence[at + 1] - '0');
}

void MoveIntroWalkers(IntroWalkers& walkers) {
  walkers.p = walkers.p + 1;
  if (walkers.p == 5) walkers.p = 1;
  if (walkers.p == 3) {
    walkers.x1 -= walkers.s;
    walkers.x2 += walkers.s;
  } else if (walkers.p == 4) {
    walkers.x1 -= walkers.s / 2;
    walkers.x2 += walkers.s / 2;
  }
}

void TurnIntroWalkers(IntroWalkers& walkers) {
  if (walkers.x1 < kWalkLeftEndX) {
    walkers.s = -walkers.s;
    walkers.d = 3;
  }
  if (walkers.x1 > kWalkRightEndX) {
    walkers.s = -walkers.s;
    walkers.d = 0;
  }
}

bool AnimateIntro(const std::vector<uint16_t>& table, int stride) {
  IntroWalkers walkers;
  std::string banner(kIntroBanner);
  bool readKey = false;
  for (;;) {
    for (int k = 1; k <= kSequenceSteps; ++k) {
      if (!DrawAnimationStep(table, stride, k, walkers)) {
        IntroErrorHandler();
        return readKey;
      }
      TurnBanner(banner);
      WaitForStepTime();
      // Space ends the intro; any other key is read and dropped. Closing the window ends
      // the program without a question, since nothing can be lost yet.
      const std::string key = KeyboardRead();
      readKey = true;
      if (key == kKeySpace) return true;
      if (BackendTakeCloseRequest()) BackendExit(0);
    }
  }
}

void ShowIntroScreen() {
  std::vector<uint16_t> table(kIntroTableWords, 0);
  for (;;) {
    const int stride = LoadWithRetries(table);
    DrawPressSpaceAndOutline();
    ErrorFlag = 0;
    const bool readKey = AnimateIntro(table, stride);
    if (ErrorFlag == 0) return;
    // A sprite that could not be drawn: the handler has cleared the screen, and the
    // intro starts again from the load, uncounted, since Space still ends it. Only a
    // pass that failed before it read any key counts as a failed load, so that a file
    // whose first step can never be drawn ends in the error text instead of a loop
    // that never reads the keyboard.
    ErrorFlag = 0;
    if (!readKey && ++LoadFailures() >= kMaxLoadFailures) ShowLoadErrorAndEnd();
  }
}
