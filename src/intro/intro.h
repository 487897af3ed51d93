// The intro screen: the animated title from PMAUX.PM, shown at start-up until Space.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Text places of the intro, in its 80 x 25 cells of 8 x 14 pixels.
constexpr int kIntroTextRows = 25;
constexpr int kIntroPressSpaceRow = 24;
constexpr int kIntroBannerRow = 13, kIntroBannerCol = 2;
constexpr int kIntroBannerLength = 78;
// The banner that turns along row 13 (code page 437: character 4 is a diamond).
constexpr std::string_view kIntroBanner =
    "\x04 PIXMORA \x04 sprites and animation frames for BASIC \x04 EGA 640x350 \x04 16 colours ";
static_assert(kIntroBanner.size() == kIntroBannerLength);

// The walkers: the upper one starts at the right going left, the lower one mirrors it.
struct IntroWalkers {
  int x1 = 590;  // upper walker, row y = 58
  int x2 = 2;    // lower walker, row y = 133
  int s = 4;     // step
  int d = 0;     // facing: 0 or 3 images further
  int p = 0;     // phase counter 1..4
};
// One step's move (phases 3 and 4 move, 1 and 2 stand) and the turns at both ends.
void MoveIntroWalkers(IntroWalkers& walkers);
void TurnIntroWalkers(IntroWalkers& walkers);
// Entry k (1..40) of an animation sequence kept as text, two digits and a blank each.
int IntroSequenceEntry(std::string_view sequence, int k);

// Returns when the user has pressed Space; ends the program (exit code 0) after the
// error text when PMAUX.PM cannot be loaded.
void ShowIntroScreen();
// The animation until Space; ErrorFlag = 1 when a sprite could not be drawn. True when
// it read the keyboard at least once before it ended.
[[nodiscard]] bool AnimateIntro(const std::vector<uint16_t>& table, int stride);
