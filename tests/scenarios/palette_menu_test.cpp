// The palette menu and Change Color 15, reached from the Shapes & Things menu: the
// registers they leave, what the saved palette file then says CurrentPalette holds,
// and the menu keys that do nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scenarios/files_script.h"

namespace {

using namespace files_script;

constexpr std::array<int, 16> kDefault{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr std::array<int, 16> kProgram{0, 54, 4, 9, 17, 43, 5, 16, 2, 42, 32, 20, 38, 56, 7, 63};

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line + "\n";
  return out;
}

const std::string kPaletteMenu = "key z\nkey 0\n";
const std::string kChangeColor15 = "key z\nkey 9\nkey y\n";
// Palette menu item [3], saving under the path shown as NAME.PAL.
std::string SavePaletteAs(const std::string& name) {
  return kPaletteMenu + "key 3\nkey y\ntype " + name + "\nkey Enter\nkey y\nidle 3\n";
}

std::array<int, 16> Registers(const ReplayResult& run) {
  std::array<int, 16> registers{};
  for (int a = 0; a < 16; ++a) registers[static_cast<size_t>(a)] = run.Palette(a);
  return registers;
}

// The 16 words of a palette file, as the values they hold.
std::array<int, 16> PaletteFileWords(const Bytes& file) {
  std::array<int, 16> words{};
  for (size_t i = 0; i < 16 && 8 + 2 * i < file.size(); ++i) words[i] = file[7 + 2 * i] | (file[8 + 2 * i] << 8);
  return words;
}

// [2] puts the program palette on the display and into CurrentPalette (the saved file
// shows it); [1] after it returns exactly to the default registers, and so does a run
// of [1], [2], [1].
TEST(PaletteMenu, DefaultProgramDefaultReturnsToTheDefault) {
  const auto disk = FreshDisk("palette_menu_program");
  const ReplayResult program =
      RunReplay("palette_menu_program", kStart + kPaletteMenu + "key 2\n" + SavePaletteAs("PROG"), DriveArgs(disk));
  ASSERT_TRUE(program.ScriptEnded()) << program.output;
  EXPECT_EQ(Registers(program), kProgram);
  const Bytes file = ReadFile(disk / "PROG.PAL");
  ASSERT_EQ(file.size(), 39u);
  EXPECT_EQ(PaletteFileWords(file), kProgram);

  const ReplayResult back = RunReplay(
      "palette_menu_back", kStart + kPaletteMenu + "key 1\n" + kPaletteMenu + "key 2\n" + kPaletteMenu + "key 1\n" +
                               SavePaletteAs("BACK"),
      DriveArgs(disk));
  ASSERT_TRUE(back.ScriptEnded()) << back.output;
  EXPECT_EQ(Registers(back), kDefault);
  EXPECT_EQ(PaletteFileWords(ReadFile(disk / "BACK.PAL")), kDefault);
  EXPECT_EQ(back.TextAt(1, 39, 10), "Dot Mode: ");
}

// Keys 6 to 8 and clicks on blank or title lines leave the menu open; 5 (the exit
// line), Space and a click outside close it with the palette as it was.
TEST(PaletteMenu, BlankLinesKeepItOpenAndTheExitLineClosesIt) {
  const ReplayResult open = RunReplay("palette_menu_open", kStart + kPaletteMenu +
                                                                "key 6\nkey 8\nclick 300 126\nclick 300 105\nidle 3\n");
  ASSERT_TRUE(open.ScriptEnded()) << open.output;
  EXPECT_EQ(PopupText(open, 1), "|        PALETTE MENU        |");
  EXPECT_EQ(PopupText(open, 6), " [2] Pixmora Palette          ");
  EXPECT_EQ(PopupText(open, 12), " [Space] to exit this menu.   ");
  for (const char* out : {"key 5", "key Space", "click 100 100"}) {
    const ReplayResult closed = RunReplay("palette_menu_closed", kStart + kPaletteMenu + out + "\nidle 3\n");
    ASSERT_TRUE(closed.ScriptEnded()) << out;
    EXPECT_EQ(closed.TextAt(1, 39, 10), "Dot Mode: ") << out;
    EXPECT_EQ(closed.Pixel(300, 120), 0) << out;  // the pop-up is gone
    EXPECT_EQ(Registers(closed), kDefault) << out;
  }
}

// Confirming sets colour 15 to the candidate and gives attribute 1 back its colour;
// cancelling gives back attribute 1 and leaves colour 15. The candidate stays within
// 0..63.
TEST(ChangeColor15, ConfirmAndCancel) {
  const struct {
    const char* what;
    std::string steps;
    int color15;
  } cases[] = {
      {"Enter at once", "key Enter\n", 0},
      {"three up, one down", "key >\nkey .\nkey >\nkey <\nkey Enter\n", 2},
      {"down at 0", "key <\nkey ,\nkey Enter\n", 0},
      {"up to the end", Repeat("key >", 70) + "key Enter\n", 63},
      {"click on the box", "click 400 110\nclick 230 110\nclick 400 110\nclick 300 110\n", 1},
      {"Esc after changes", "key >\nkey >\nkey Esc\n", 63},
      {"click on the abort line", "key >\nclick 300 252\n", 63},
      {"clicks off the band", "click 400 130\nclick 300 97\nkey Enter\n", 0},
  };
  for (const auto& c : cases) {
    const ReplayResult run = RunReplay("palette_color15", kStart + kChangeColor15 + c.steps + "idle 3\n");
    ASSERT_TRUE(run.ScriptEnded()) << c.what;
    EXPECT_EQ(run.Palette(15), c.color15) << c.what;
    EXPECT_EQ(run.Palette(1), 1) << c.what;
    EXPECT_EQ(run.Pixel(300, 110), 0) << c.what;  // the pop-up is gone
    EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ") << c.what;
  }
}

// While the candidate is shown it is attribute 1's colour, filling the sample box; the
// box outline and every text stay in colour 15. No at the question changes nothing.
TEST(ChangeColor15, TheSampleBoxShowsTheCandidateInAttribute1) {
  const ReplayResult run = RunReplay("palette_color15_sample", kStart + kChangeColor15 + Repeat("key >", 5) + "idle 3\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.Palette(1), 5);
  EXPECT_EQ(run.Palette(15), 63);
  EXPECT_EQ(run.Pixel(288, 112), 1);
  EXPECT_EQ(run.Pixel(274, 98), 1);
  EXPECT_EQ(run.Pixel(363, 119), 1);
  EXPECT_EQ(run.Pixel(273, 97), 15);
  EXPECT_EQ(run.Pixel(364, 120), 15);
  EXPECT_EQ(run.Pixel(365, 110), 0);  // the fill stays inside the box
  // The arrows' line runs under the box; the arrows stand beside it.
  EXPECT_EQ(run.TextAt(14, 26, 8), "     [<]");
  EXPECT_EQ(run.TextAt(14, 48, 3), "[>]");
  EXPECT_EQ(run.TextAt(32, 27, 27), "    Press [Esc] to abort.  ");

  const ReplayResult no = RunReplay("palette_color15_no", kStart + "key z\nkey 9\nkey n\nidle 3\n");
  ASSERT_TRUE(no.ScriptEnded()) << no.output;
  EXPECT_EQ(Registers(no), kDefault);
  EXPECT_EQ(no.TextAt(1, 39, 10), "Dot Mode: ");
}

// The explanation's line of 31 characters stops at the pop-up's border.
TEST(ChangeColor15, TheLongExplanationLineKeepsTheBorder) {
  const ReplayResult run = RunReplay("palette_color15_page", kStart + "key z\nkey 9\nidle 3\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(PopupText(run, 5), " boundaries. Changing this    ");
  EXPECT_EQ(PopupText(run, 16), " Change color 15?             ");
  for (int y = 8 * (13 + 5 - 1); y < 8 * (13 + 6 - 1); ++y) EXPECT_EQ(run.Pixel(441, y), 15) << y;
}

}  // namespace
