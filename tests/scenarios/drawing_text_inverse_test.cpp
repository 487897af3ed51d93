// Scenarios of Add Text (the typed characters stamped with their background
// transparent) and of the two inversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ega/font.h"
#include "scenarios/drawing_script.h"
#include "scenarios/replay_harness.h"

namespace {

using namespace drawing_script;

// The frame as Add Text should leave an empty one: `text` in colour c stamped at (x,y),
// its top 7 rows and first 8 x length - 1 columns, cut at the frame's edges.
std::vector<int> StampedText(const std::string& text, int c, int x, int y) {
  std::vector<int> frame(48 * 32, 0);
  const int w = 8 * static_cast<int>(text.size()) - 1;
  for (int j = 0; j < 7; ++j) {
    for (int i = 0; i < w; ++i) {
      const uint8_t* glyph = Font8x8Glyph(static_cast<unsigned char>(text[static_cast<size_t>(i / 8)]));
      const bool lit = (glyph[j] & (0x80 >> (i % 8))) != 0;
      if (lit && x + i <= 48 && y + j <= 32) frame[static_cast<size_t>((y + j - 1) * 48 + x + i - 1)] = c;
    }
  }
  return frame;
}

// Six characters make a block 47 pixels wide and 7 high: at column 1 it fits, at
// column 10 it is cut at the frame's right edge.
TEST(DrawingText, SixCharactersStampedAtColumnsOneAndTen) {
  const std::string text = "Wq#@8M";
  for (int x : {1, 10}) {
    const std::string script = kStart + "key z\nkey e\n" + Color(12) + "type " + text + "\nkey Enter\ndump typed\n" +
                               Cell(x, 5) + "key Esc\nidle 3\n";
    const ReplayResult run = RunReplay("drawing_text_" + std::to_string(x), script);
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    const ReplayResult typed = LoadDump(run, "typed");
    EXPECT_EQ(typed.TextAt(1, 39, 36), "Add Text: Select area to print text.");
    EXPECT_EQ(typed.TextAt(2, 39, 7), ">" + text);
    EXPECT_EQ(FramePixels(run), StampedText(text, 12, x, 5)) << x;
    EXPECT_EQ(EditWindowMismatches(run), 0) << x;
    EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
  }
}

// An empty text ends the tool at once; so does Esc at the colour choice.
TEST(DrawingText, EmptyTextOrEscEndsTheTool) {
  for (const std::string& input : {Color(12) + "key Enter\n", std::string("key Esc\n")}) {
    const ReplayResult run = RunReplay("drawing_text_empty", kStart + "key z\nkey e\n" + input + "idle 3\n");
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ") << input;
    EXPECT_EQ(FramePixels(run), std::vector<int>(48 * 32, 0));
  }
}

// Colours 0, 1 and 15 become 15, 14 and 0, in the preview and the edit window; a second
// inversion restores the frame.
TEST(DrawingInverse, InverseImageTwiceRestoresTheFrame) {
  const std::string script = kStart + Resize(20, 12) + Plot({{1, 1, 1}, {2, 1, 15}, {20, 12, 9}}) +
                             "dump before\nkey z\nkey 7\ndump once\nkey z\nkey 7\nidle 3\n";
  const ReplayResult run = RunReplay("drawing_inverse_image", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult before = LoadDump(run, "before");
  const ReplayResult once = LoadDump(run, "once");
  EXPECT_EQ(once.PreviewPixel(1, 1), 14);
  EXPECT_EQ(once.PreviewPixel(2, 1), 0);
  EXPECT_EQ(once.PreviewPixel(3, 1), 15);
  EXPECT_EQ(once.PreviewPixel(20, 12), 6);
  EXPECT_EQ(once.PreviewPixel(21, 1), 0) << "outside the frame";
  EXPECT_EQ(EditWindowMismatches(once, 20, 12), 0);
  EXPECT_EQ(FramePixels(run), FramePixels(before));
  EXPECT_EQ(CountDifferences(run, before), 0);
}

// Yes turns attribute 0 to EGA colour 63 and 15 to 0; the second Yes gives 0 and 63
// back; No changes nothing.
TEST(DrawingInverse, InverseProgramColorsSetsTheRegisters) {
  const std::string ask = "key z\nkey 8\n";
  const ReplayResult run = RunReplay("drawing_inverse_colors",
                                     kStart + ask + "dump asked\nkey y\ndump yes\n" + ask + "key n\ndump no\n" + ask + "key y\nidle 3\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(LoadDump(run, "asked").TextAt(24, 26, 17), " Inverse Program?");
  for (const char* dump : {"yes", "no"}) {
    const ReplayResult inverted = LoadDump(run, dump);
    EXPECT_EQ(inverted.Palette(0), 63) << dump;
    EXPECT_EQ(inverted.Palette(15), 0) << dump;
    EXPECT_EQ(inverted.Palette(1), 1) << dump;
  }
  EXPECT_EQ(run.Palette(0), 0);
  EXPECT_EQ(run.Palette(15), 63);
}

}  // namespace
