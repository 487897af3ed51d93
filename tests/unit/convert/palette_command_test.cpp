// pixmora-convert palette and the .gpl of --palette: the editor's palette file goes to
// a GIMP palette and comes back byte for byte, off-palette colours take the nearest EGA
// colour and are counted, and a file that is no GIMP palette is refused by its line.
#include <gtest/gtest.h>

#include <string_view>

#include "convert/colour_match.h"
#include "convert/frame_files.h"
#include "convert/gimp_palette.h"
#include "files/file_dialogs.h"
#include "palette/palette_files.h"
#include "platform/ega/image_block.h"
#include "unit/convert/convert_run.h"
#include "unit/files/files_test_drive.h"

namespace {

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A .gpl of the 16 lines given after its header.
Bytes Gpl(const std::string& colourLines) {
  return TextBytes("GIMP Palette\nName: test\nColumns: 4\n# sixteen colours\n" + colourLines);
}

std::string Lines(int count, const std::string& line) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += line;
  return lines;
}

using PaletteCommand = FilesTestDrive;

TEST_F(PaletteCommand, EditorsPaletteFileGoesToGimpAndBackByteForByte) {
  const std::vector<uint16_t> colours = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 36};
  SaveArrayWithChecks("C:\\MINE.PAL", colours, kPaletteFileDataBytes);  // the editor's own save
  ASSERT_EQ(ReadHost("MINE.PAL").size(), 39u);

  ConvertRun run = Convert({"palette", "C:\\MINE.PAL", "-o", "C:\\mine.gpl"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Bytes gpl = ReadHost("mine.gpl");
  const std::string text(gpl.begin(), gpl.end());
  EXPECT_TRUE(text.starts_with("GIMP Palette\nName: MINE\n")) << text;
  EXPECT_NE(text.find("  0   0   0\tattribute 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("170  85   0\tattribute 6\n"), std::string::npos) << text;
  EXPECT_NE(text.find("255   0   0\tattribute 15\n"), std::string::npos) << text;  // colour 36
  const GimpPaletteRead read = ParseGimpPalette(text);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.colours.size(), 16u);

  run = Convert({"palette", "C:\\mine.gpl", "-o", "C:\\BACK.PAL"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadHost("BACK.PAL"), ReadHost("MINE.PAL"));
}

// A SET file's palette comes out too; a .gpl is --palette of the other subcommands.
TEST_F(PaletteCommand, SetPaletteAndGplAsPaletteOption) {
  EgaPalette palette = DefaultPalette();
  palette[1] = 63;
  ASSERT_TRUE(WriteSetFiles("C:\\FROG.PIC", MakeSetInfo(1, 2, 1, palette), {BlockPixels{2, 1, {1, 0}}}).ok);
  ASSERT_EQ(Convert({"palette", "C:\\FROG.SET", "-o", "C:\\frog.gpl"}).status, 0);
  ASSERT_EQ(Convert({"palette", "C:\\frog.gpl", "-o", "C:\\FROG.PAL"}).status, 0);
  EgaPalette back{};
  ASSERT_TRUE(ReadPaletteFile("C:\\FROG.PAL", back).ok);
  EXPECT_EQ(back, palette);

  ASSERT_TRUE(WriteSingleFrameFile("C:\\DOT.PIC", BlockPixels{2, 1, {1, 0}}).ok);
  const ConvertRun run = Convert({"gif", "C:\\DOT.PIC", "-o", "C:\\dot.gif", "--palette", "C:\\frog.gpl"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Bytes gif = ReadHost("dot.gif");
  ASSERT_GT(gif.size(), 13u + 48);
  EXPECT_EQ(Bytes(gif.begin() + 13 + 3, gif.begin() + 13 + 6), (Bytes{0xFF, 0xFF, 0xFF}));  // entry 1: colour 63
}

// Colours that are no EGA colour take the nearest (0x10 -> 0, 0x60 -> 0x55, 0xF0 ->
// 0xFF), and the count of those is reported; the files still come out.
TEST_F(PaletteCommand, OffPaletteColoursTakeTheNearestAndAreCounted) {
  WriteHost("soft.gpl", Gpl("16 96 240 soft\n0 0 170 exact\n" + Lines(13, "0 0 0\n") + "200 100 30\n"));
  ConvertRun run = Convert({"palette", "C:\\soft.gpl", "-o", "C:\\SOFT.PAL"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "pixmora-convert: C:\\soft.gpl: 2 colours are no EGA colour, taken as the nearest\n");
  EgaPalette palette{};
  ASSERT_TRUE(ReadPaletteFile("C:\\SOFT.PAL", palette).ok);
  EXPECT_EQ(PaletteColours(palette)[0], 0x0055FFu);
  EXPECT_EQ(palette[1], 1);
  EXPECT_EQ(PaletteColours(palette)[15], 0xAA5500u);  // 200 100 30 is nearest to brown

  run = Convert({"png", "C:\\SOFT.PAL", "-o", "C:\\x.png", "--palette", "C:\\soft.gpl"});
  EXPECT_EQ(run.err, "pixmora-convert: C:\\soft.gpl: 2 colours are no EGA colour, taken as the nearest\n");
}

TEST_F(PaletteCommand, NoGimpPaletteIsRefusedByItsLine) {
  WriteHost("old.gpl", TextBytes("old"));
  const struct {
    const char* name;
    Bytes bytes;
    std::string reason;
  } cases[] = {
      {"none.gpl", TextBytes("JASC-PAL\n0100\n16\n"), "not a GIMP palette (line 1 is not \"GIMP Palette\")"},
      {"empty.gpl", {}, "not a GIMP palette (line 1 is not \"GIMP Palette\")"},
      {"word.gpl", Gpl(Lines(3, "1 2 3 x\n") + "1 2 three\n"),
       "line 8 is not a colour (red, green and blue from 0 to 255, then a name)"},
      {"glued.gpl", Gpl("1 2 3x\n"), "line 5 is not a colour (red, green and blue from 0 to 255, then a name)"},
      {"minus.gpl", Gpl("1 -2 3\n"), "line 5 is not a colour (red, green and blue from 0 to 255, then a name)"},
      {"big.gpl", Gpl("\r\n0 0 0\r\n0 256 0\r\n"), "line 7 has a value over 255"},
      {"huge.gpl", Gpl("99999999999999999999 0 0\n"), "line 5 has a value over 255"},
      {"few.gpl", Gpl(Lines(15, "0 0 0\n")), "15 colours, where an EGA palette has 16"},
      {"many.gpl", Gpl(Lines(256, "0 0 0 black\n")), "256 colours, where an EGA palette has 16"},
      {"cut.PAL", MemoryImage(Bytes(30, 0)), "wrong size"},
  };
  for (const auto& c : cases) {
    WriteHost(c.name, c.bytes);
    const std::string in = std::string("C:\\") + c.name;
    const ConvertRun run = Convert({"palette", in, "-o", "C:\\old.gpl"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, "pixmora-convert: " + in + ": " + c.reason + "\n");
  }
  EXPECT_EQ(ReadHost("old.gpl"), TextBytes("old"));
  EXPECT_EQ(Convert({"palette", "C:\\old.gpl", "-o", "C:\\x.png"}).status, 2);
  EXPECT_EQ(Convert({"palette", "C:\\old.gpl"}).status, 2);
}

}  // namespace
