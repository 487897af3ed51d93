// The New Palette editor: choosing an attribute, stepping its EGA colour, the limits.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/replay_harness.h"

namespace {

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line + "\n";
  return out;
}

// From colour 8, ">" seven times chooses colour 15, whose value cannot be changed.
TEST(NewPalette, RefusesColour15AndAsksAgain) {
  const ReplayResult run = RunReplay("new_palette_refuse", "key n\n" + Repeat("key >", 7) + "key Enter\nidle 3\n");
  EXPECT_EQ(run.TextAt(1, 39, 36), "New Palette: Select color to change.");
  EXPECT_EQ(run.TextAt(2, 39, 22), std::string(22, ' '));
  EXPECT_EQ(run.Palette(15), 63);
  // The question that came back still works: colour 14 is chosen and turns black.
  const ReplayResult again =
      RunReplay("new_palette_refuse_then", "key n\n" + Repeat("key >", 7) + "key Enter\nkey <\nkey Enter\nidle 3\n");
  EXPECT_EQ(again.TextAt(1, 39, 39), "New Palette: Use [<] and [>] to change.");
  EXPECT_EQ(again.TextAt(2, 39, 22), "Press [Enter] to stop.");
  EXPECT_EQ(again.Palette(14), 0);
  EXPECT_EQ(again.Palette(15), 63);
}

TEST(NewPalette, ValueClampsAt0And63) {
  struct Case {
    std::string steps;
    int expected;
  };
  const Case cases[] = {
      {"", 0},                               // chosen and ended at once: black
      {Repeat("key >", 70), 63},             // stops at 63
      {"key <\nkey ,\nkey .\n", 1},          // "<" at 0 does nothing
      {Repeat("key >", 70) + "key <\n", 62}, // no value above 63 was stored on the way
  };
  int index = 0;
  for (const Case& c : cases) {
    // Colour 8 (the current colour) is chosen with Enter; Enter ends the editor again.
    const ReplayResult run =
        RunReplay("new_palette_clamp_" + std::to_string(++index), "key N\nkey Enter\n" + c.steps + "key Enter\nidle 3\n");
    EXPECT_EQ(run.Palette(8), c.expected) << index;
    EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ") << index;
  }
}

// The [<] and [>] of the colour-bar label take clicks; a click on the chosen cell ends
// the editor, a click on another cell does not; Esc keeps the value reached.
TEST(NewPalette, ClicksOnTheLabelAndTheCell) {
  const ReplayResult run = RunReplay("new_palette_clicks",
                                     "key n\nclick 450 170\n"   // colour 5
                                     "click 576 136\nclick 599 143\nclick 599 143\n"  // [>] three times
                                     "click 400 140\n"          // [<] once
                                     "click 500 170\n"          // another cell: ignored
                                     "click 575 140\nclick 424 140\nclick 500 144\n"  // beside the signs
                                     "key .\n"                  // one more step: 3
                                     "click 450 170\n"          // the chosen cell: done
                                     "idle 3\n");
  EXPECT_EQ(run.Palette(5), 3);
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
  EXPECT_EQ(run.Palette(8), 56);
  const ReplayResult esc = RunReplay("new_palette_esc", "key n\nclick 450 170\nkey >\nkey >\nkey Esc\nidle 3\n");
  EXPECT_EQ(esc.Palette(5), 2);
  EXPECT_EQ(esc.TextAt(1, 39, 10), "Dot Mode: ");
}

// Esc or a click outside the colour bar while choosing leaves the palette alone.
TEST(NewPalette, BackingOutOfTheChoiceChangesNothing) {
  for (const char* out : {"key Esc", "click 100 100"}) {
    const ReplayResult run = RunReplay("new_palette_abort", std::string("key n\n") + out + "\nidle 3\n");
    EXPECT_EQ(run.TextAt(1, 39, 36), "Dot Mode:                           ") << out;
    for (int a = 0; a < 16; ++a) EXPECT_EQ(run.Palette(a), a == 6 ? 20 : (a >= 8 ? 48 + a : a)) << out;
  }
}

}  // namespace
