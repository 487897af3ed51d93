// The subcommands on a test drive: the files they write are the editor's byte for byte,
// pictures keep every pixel, and each refusal says which file and why, with its status.
#include <gtest/gtest.h>

#include <sstream>

#include "convert/colour_match.h"
#include "convert/convert_main.h"
#include "convert/frame_files.h"
#include "convert/png_read.h"
#include "formats/set_file.h"
#include "platform/ega/image_block.h"
#include "unit/convert/convert_run.h"
#include "unit/convert/png_fixture.h"
#include "unit/files/files_test_drive.h"

namespace {

// An RGB picture in the default palette's colours of the attributes given.
std::vector<uint8_t> AttributePng(int w, int h, const std::vector<uint8_t>& attributes) {
  const std::array<uint32_t, 16> colours = PaletteColours(DefaultPalette());
  std::vector<uint8_t> samples;
  for (uint8_t a : attributes) {
    const uint32_t c = colours[a];
    samples.insert(samples.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  }
  return MakePng(w, h, {PNG_COLOR_TYPE_RGB, 8, false, {}}, samples);
}

// Frame k (from 0) of a w x h sheet pattern: every attribute turns up.
std::vector<uint8_t> SheetAttributes(int cellW, int cellH, int columns, int rows) {
  const int w = cellW * columns;
  std::vector<uint8_t> attributes;
  for (int y = 0; y < cellH * rows; ++y) {
    for (int x = 0; x < w; ++x) {
      const int cell = (y / cellH) * columns + x / cellW;
      attributes.push_back(static_cast<uint8_t>((x % cellW + y % cellH + 3 * cell) % 16));
    }
  }
  return attributes;
}

class ConvertCommands : public FilesTestDrive {
 protected:
  PngPicture ReadPicture(const std::string& relative) {
    PngPicture picture;
    EXPECT_EQ(ReadPng(ReadHost(relative), 65535, 65535, 1 << 24, picture).status, PngReadStatus::Read);
    return picture;
  }
};

// The 1 x 1 frame of colour 9 is the editor's 15-byte file.
TEST_F(ConvertCommands, FrameWritesTheEditorsSingleFrameFile) {
  WriteHost("nine.png", AttributePng(1, 1, {9}));
  const ConvertRun run = Convert({"frame", "C:\\nine.png", "-o", "C:\\NINE.PIC"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadHost("NINE.PIC"), (Bytes{0xFD, 0, 0, 0, 0, 0x08, 0, 0x01, 0, 0x01, 0, 0x80, 0, 0, 0x80}));
}

// PNG -> frame -> PNG keeps every pixel; the PNG's PLTE is the palette in attribute
// order, and the PNG made by png comes back to the same frame file.
TEST_F(ConvertCommands, PictureFramePictureKeepsEveryPixel) {
  const std::vector<uint8_t> attributes = SheetAttributes(48, 32, 1, 1);
  WriteHost("in.png", AttributePng(48, 32, attributes));
  ASSERT_EQ(Convert({"frame", "C:\\in.png", "-o", "C:\\F.PIC"}).status, 0);
  ASSERT_EQ(ReadHost("F.PIC").size(), 779u);
  ASSERT_EQ(Convert({"png", "C:\\F.PIC", "-o", "C:\\out.png"}).status, 0);
  const PngPicture out = ReadPicture("out.png");
  ASSERT_TRUE(out.indexed);
  EXPECT_EQ(out.indices, attributes);
  EXPECT_EQ(PaletteOfPicture(out), DefaultPalette());
  ASSERT_EQ(Convert({"frame", "C:\\out.png", "-o", "C:\\G.PIC"}).status, 0);
  EXPECT_EQ(ReadHost("G.PIC"), ReadHost("F.PIC"));
}

// --scale N makes each pixel N x N; with --monitor, N wide and round(1.37 N) high.
TEST_F(ConvertCommands, ScaleAndMonitorSizeEachPixel) {
  WriteHost("two.png", AttributePng(2, 3, {1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(Convert({"frame", "C:\\two.png", "-o", "C:\\TWO.PIC"}).status, 0);
  const struct {
    std::vector<std::string> options;
    int pixelWidth, pixelHeight;
  } cases[] = {{{}, 1, 1}, {{"--scale", "3"}, 3, 3}, {{"--scale", "2", "--monitor"}, 2, 3},
               {{"--scale", "4", "--monitor"}, 4, 5}, {{"--scale", "16", "--monitor"}, 16, 22}};
  for (const auto& c : cases) {
    std::vector<std::string> args{"png", "C:\\TWO.PIC", "-o", "C:\\big.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Convert(args).status, 0);
    const PngPicture big = ReadPicture("big.png");
    ASSERT_EQ(big.width, 2 * c.pixelWidth);
    ASSERT_EQ(big.height, 3 * c.pixelHeight);
    // The last pixel's block holds attribute 6 to its corner, and the one before 5.
    EXPECT_EQ(big.indices.back(), 6);
    EXPECT_EQ(big.indices[big.indices.size() - 1 - static_cast<size_t>(c.pixelWidth)], 5);
  }
}

// A sheet of three 16 x 16 cells becomes the SET file and frame file the editor writes;
// png lays the set out again (in rows of --columns), and set reads that back.
TEST_F(ConvertCommands, SheetBecomesTheEditorsSetAndComesBack) {
  WriteHost("sheet.png", AttributePng(48, 16, SheetAttributes(16, 16, 3, 1)));
  ASSERT_EQ(Convert({"set", "C:\\sheet.png", "--cell", "16x16", "-o", "C:\\FROG.PIC"}).status, 0);
  EXPECT_EQ(ReadHost("FROG.SET"), SetFileBytes(MakeSetInfo(3, 16, 16, DefaultPalette())));
  const Bytes frames = ReadHost("FROG.PIC");
  ASSERT_EQ(frames.size(), 7u + 3 * 66 * 2);
  EXPECT_EQ(frames[7 + 66 * 2], 16);  // frame 2's width word at word 66

  ASSERT_EQ(Convert({"png", "C:\\FROG.PIC", "-o", "C:\\two.png", "--columns", "2"}).status, 0);
  const PngPicture two = ReadPicture("two.png");
  ASSERT_EQ(two.width, 32);
  ASSERT_EQ(two.height, 32);
  EXPECT_EQ(two.indices[16 * 32 + 0], SheetAttributes(16, 16, 3, 1)[32]);  // frame 3 starts the second row
  ASSERT_EQ(Convert({"set", "C:\\two.png", "--cell", "16x16", "--count", "3", "-o", "C:\\BACK.PIC"}).status, 0);
  EXPECT_EQ(ReadHost("BACK.PIC"), frames);
  EXPECT_EQ(ReadHost("BACK.SET"), ReadHost("FROG.SET"));
  // The sheet knows its count: 3 frames in 4 cells come back as 3 without --count; a
  // count it cannot hold (cells of another size) is not taken.
  ASSERT_EQ(Convert({"set", "C:\\two.png", "--cell", "16x16", "-o", "C:\\KNOWN.PIC"}).status, 0);
  EXPECT_EQ(ReadHost("KNOWN.PIC"), frames);
  EXPECT_EQ(ReadHost("KNOWN.SET"), ReadHost("FROG.SET"));
  ASSERT_EQ(Convert({"set", "C:\\two.png", "--cell", "32x32", "-o", "C:\\WHOLE.PIC"}).status, 0);
  EXPECT_EQ(ReadHost("WHOLE.SET")[7], 1);  // one frame of 32x32
}

// The SET's palette colours the picture and comes back from its PLTE; --palette wins.
TEST_F(ConvertCommands, PaletteTravelsWithThePicture) {
  SetInfo info = MakeSetInfo(1, 8, 1, DefaultPalette());
  info.palette[1] = 36;  // attribute 1 shown as EGA colour 36
  WriteHost("P.SET", SetFileBytes(info));
  WriteHost("P.PIC", MemoryImage(BlockData(8, 1, 8, 0)));
  ASSERT_EQ(Convert({"png", "C:\\P.PIC", "-o", "C:\\p.png"}).status, 0);
  ASSERT_EQ(PaletteOfPicture(ReadPicture("p.png")), info.palette);
  ASSERT_EQ(Convert({"set", "C:\\p.png", "--cell", "8x1", "-o", "C:\\Q.PIC"}).status, 0);
  EXPECT_EQ(ReadHost("Q.SET"), ReadHost("P.SET"));

  Bytes paletteData;
  for (int n = 0; n < 16; ++n) paletteData.insert(paletteData.end(), {static_cast<uint8_t>(63 - n), 0});
  WriteHost("MINE.PAL", MemoryImage(paletteData));
  ASSERT_EQ(Convert({"png", "C:\\P.PIC", "-o", "C:\\m.png", "--palette", "C:\\MINE.PAL"}).status, 0);
  EXPECT_EQ(PaletteOfPicture(ReadPicture("m.png")).value()[0], 63);
}

// Colour 0 around a shape becomes 15 (the background stays under AND), the shape 0.
TEST_F(ConvertCommands, MaskKeepsTheBackgroundAndClearsTheShape) {
  std::vector<uint8_t> attributes(9 * 3, 0);
  attributes[9 + 4] = 12;
  attributes[9 + 5] = 1;
  WriteHost("dot.png", AttributePng(9, 3, attributes));
  ASSERT_EQ(Convert({"frame", "C:\\dot.png", "-o", "C:\\DOT.PIC"}).status, 0);
  ASSERT_EQ(Convert({"mask", "C:\\DOT.PIC", "-o", "C:\\DOTM.PIC"}).status, 0);
  ASSERT_EQ(Convert({"png", "C:\\DOTM.PIC", "-o", "C:\\m.png"}).status, 0);
  const PngPicture mask = ReadPicture("m.png");
  for (size_t i = 0; i < attributes.size(); ++i) EXPECT_EQ(mask.indices[i], attributes[i] == 0 ? 15 : 0) << i;
  EXPECT_FALSE(std::filesystem::exists(Host("DOTM.SET")));
}

// A set's mask is a set of the same count, size, array size and palette.
TEST_F(ConvertCommands, MaskOfASetIsASetOfTheSameShape) {
  WriteHost("sheet.png", AttributePng(48, 16, SheetAttributes(16, 16, 3, 1)));
  ASSERT_EQ(Convert({"set", "C:\\sheet.png", "--cell", "16x16", "-o", "C:\\FROG.PIC"}).status, 0);
  ASSERT_EQ(Convert({"mask", "C:\\FROG.PIC", "-o", "C:\\FROGM.PIC"}).status, 0);
  EXPECT_EQ(ReadHost("FROGM.SET"), ReadHost("FROG.SET"));
  EXPECT_EQ(ReadHost("FROGM.PIC").size(), ReadHost("FROG.PIC").size());

  const ConvertRun own = Convert({"mask", "C:\\FROG.PIC", "-o", "C:\\FROG.MSK"});
  EXPECT_EQ(own.status, 1);
  EXPECT_EQ(own.err, "pixmora-convert: C:\\FROG.MSK: cannot be written (its SET file would be C:\\FROG.SET, the input's SET file)\n");
  EXPECT_EQ(Convert({"mask", "C:\\FROG.PIC", "-o", "C:\\frog.msk"}).status, 1);  // frog.SET is FROG.SET
  const ConvertRun itself = Convert({"set", "C:\\sheet.png", "--cell", "16x16", "-o", "C:\\new.set"});
  EXPECT_EQ(itself.err, "pixmora-convert: C:\\new.set: cannot be written (it would be its own SET file)\n");
}

// Three frames of 48 x 32: array size 386, 1158 words, DIM A%(1157).
TEST_F(ConvertCommands, BasicLoadsTheSetAndPutsFrameK) {
  WriteHost("sheet.png", AttributePng(144, 32, SheetAttributes(48, 32, 3, 1)));
  ASSERT_EQ(Convert({"set", "C:\\sheet.png", "--cell", "48x32", "-o", "C:\\FROG.PIC"}).status, 0);
  ASSERT_EQ(Convert({"mask", "C:\\FROG.PIC", "-o", "C:\\FROGM.PIC"}).status, 0);
  const ConvertRun run = Convert({"basic", "C:\\FROG.PIC", "--mask", "C:\\FROGM.PIC"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "' C:\\FROG.PIC: 3 frames of 48x32, array size 386\n"
            "' $DYNAMIC\n"
            "SCREEN 9\n"
            "DIM A%(1157)\n"
            "DEF SEG = VARSEG(A%(0))\n"
            "BLOAD \"C:\\FROG.PIC\", VARPTR(A%(0))\n"
            "DEF SEG\n"
            "DIM M%(1157)\n"
            "DEF SEG = VARSEG(M%(0))\n"
            "BLOAD \"C:\\FROGM.PIC\", VARPTR(M%(0))\n"
            "DEF SEG\n"
            "PALETTE 0, 0\nPALETTE 1, 1\nPALETTE 2, 2\nPALETTE 3, 3\nPALETTE 4, 4\nPALETTE 5, 5\n"
            "PALETTE 6, 20\nPALETTE 7, 7\nPALETTE 8, 56\nPALETTE 9, 57\nPALETTE 10, 58\nPALETTE 11, 59\n"
            "PALETTE 12, 60\nPALETTE 13, 61\nPALETTE 14, 62\nPALETTE 15, 63\n"
            "' frame k (1 to 3) with its top-left corner at (x, y)\n"
            "x = 0: y = 0: k = 1\n"
            "PUT (x, y), M%((k - 1) * 386), AND\n"
            "PUT (x, y), A%((k - 1) * 386), OR\n");
  const ConvertRun plain = Convert({"basic", "C:\\FROG.PIC"});
  EXPECT_NE(plain.out.find("PUT (x, y), A%((k - 1) * 386), PSET\n"), std::string::npos);
  EXPECT_EQ(plain.out.find("M%"), std::string::npos);
  // A single frame whose file holds more than its block (as a BSAVE of a larger array
  // does): BLOAD loads all of it, so the array is as long as the data (13 bytes: 7 words).
  WriteHost("PAD.PIC", MemoryImage(BlockData(8, 1, 13)));
  const ConvertRun padded = Convert({"basic", "C:\\PAD.PIC"});
  ASSERT_EQ(padded.status, 0) << padded.err;
  EXPECT_NE(padded.out.find("\nDIM A%(6)\n"), std::string::npos) << padded.out;
  // A SET palette word with bits above the six of a colour is the colour the editor
  // shows for it: PALETTE takes 0 to 63 only.
  EgaPalette high = DefaultPalette();
  high[1] = 0x0109;
  const SetInfo highInfo = MakeSetInfo(1, 8, 1, high);
  WriteHost("HIGH.PIC", SetFrameFileBytes(highInfo, {BlockPixels{8, 1, std::vector<uint8_t>(8, 0)}}));
  WriteHost("HIGH.SET", SetFileBytes(highInfo));
  const ConvertRun masked = Convert({"basic", "C:\\HIGH.PIC"});
  ASSERT_EQ(masked.status, 0) << masked.err;
  EXPECT_NE(masked.out.find("\nPALETTE 1, 9\n"), std::string::npos) << masked.out;
}

// --nearest maps what the palette lacks and says how many pixels it mapped.
TEST_F(ConvertCommands, NearestSaysHowManyPixelsItMapped) {
  WriteHost("odd.png", MakePng(2, 1, {PNG_COLOR_TYPE_RGB, 8, false, {}}, {0x10, 0x10, 0xB0, 0, 0, 0}));
  const ConvertRun run = Convert({"frame", "C:\\odd.png", "-o", "C:\\ODD.PIC", "--nearest"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "pixmora-convert: C:\\odd.png: 1 pixel mapped to the nearest palette colour\n");
  // A write that fails says only that: its one line.
  const ConvertRun failed = Convert({"frame", "C:\\odd.png", "-o", "C:\\NONE\\ODD.PIC", "--nearest"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "pixmora-convert: C:\\NONE\\ODD.PIC: cannot be written (its folder does not exist)\n");
}

TEST_F(ConvertCommands, RefusalsNameTheFileAndTheReason) {
  WriteHost("TEXT.PIC", {'h', 'e', 'l', 'l', 'o'});
  WriteHost("SHORT.PIC", MemoryImage(BlockData(48, 32, 10)));
  WriteHost("SHORT.PIC", [] { Bytes b = MemoryImage(BlockData(48, 32, 772)); b.resize(100); return b; }());
  WriteHost("WIDE.PIC", MemoryImage(BlockData(49, 1, 60)));
  WriteHost("WIDE.SET", SetFileBytes(MakeSetInfo(1, 49, 1, DefaultPalette())));
  WriteHost("LONG.PIC", MemoryImage(BlockData(8, 1, 12)));
  WriteHost("LONG.SET", MemoryImage(Bytes(41, 0)));
  WriteHost("ONE.PIC", MemoryImage(BlockData(8, 1, 12)));
  WriteHost("ONE.SET", SetFileBytes(MakeSetInfo(2, 8, 1, DefaultPalette())));  // the file holds one frame
  WriteHost("ZERO.PIC", {0xFD, 0x00, 0xA0, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00});  // 0 x 1 pixels
  WriteHost("big.png", AttributePng(49, 32, std::vector<uint8_t>(49 * 32, 0)));
  const Bytes good = AttributePng(2, 1, {0, 0});
  WriteHost("cut.png", Bytes(good.begin(), good.end() - 20));
  WriteHost("odd.png", MakePng(2, 1, {PNG_COLOR_TYPE_RGB, 8, false, {}}, {0, 0, 0, 0x12, 0x34, 0x56}));
  WriteHost("wide.png", AttributePng(100, 32, std::vector<uint8_t>(100 * 32, 0)));
  // A header of 4096 x 4096 over the data of 1 x 1: what the header decides is told
  // before the data is looked at.
  WriteHost("huge.png", [] {
    Bytes png = MakePng(1, 1, {PNG_COLOR_TYPE_GRAY, 8, false, {}}, {0});
    png[18] = png[22] = 0x10;  // width and height 0x1000
    png[19] = png[23] = 0;
    return png;
  }());
  WriteHost("many.png", MakePng(85 * 48, 32, {PNG_COLOR_TYPE_GRAY, 1, false, {}}, std::vector<uint8_t>(85 * 48 * 32, 0)));
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"png", "C:\\NONE.PIC", "-o", "C:\\x.png"}, 1, "C:\\NONE.PIC: not found"},
      {{"png", "C:\\TEXT.PIC", "-o", "C:\\x.png"}, 1, "C:\\TEXT.PIC: not a memory-image file"},
      {{"png", "C:\\SHORT.PIC", "-o", "C:\\x.png"}, 1, "C:\\SHORT.PIC: wrong size (the file ends before its data)"},
      {{"gif", "C:\\ZERO.PIC", "-o", "C:\\x.gif"}, 1, "C:\\ZERO.PIC: wrong size (the data holds no whole image block)"},
      {{"png", "C:\\WIDE.PIC", "-o", "C:\\x.png"}, 1,
       "C:\\WIDE.SET: frame too large (1 frame of 49x1, array size 16)"},
      {{"mask", "C:\\LONG.PIC", "-o", "C:\\M.PIC"}, 1, "C:\\LONG.SET: wrong size"},
      {{"basic", "C:\\ONE.PIC"}, 1, "C:\\ONE.PIC: wrong size (its SET file says 2 frames of 8x1, array size 4)"},
      {{"frame", "C:\\big.png", "-o", "C:\\F.PIC"}, 1, "C:\\big.png: frame too large (49x32; at most 48x32)"},
      {{"frame", "C:\\TEXT.PIC", "-o", "C:\\F.PIC"}, 1, "C:\\TEXT.PIC: not a PNG file"},
      {{"frame", "C:\\odd.png", "-o", "C:\\F.PIC"}, 1,
       "C:\\odd.png: colour #123456 at 1, 0 is not in the palette (--nearest maps it)"},
      {{"set", "C:\\wide.png", "--cell", "48x32", "-o", "C:\\S.PIC"}, 1,
       "C:\\wide.png: wrong size (100x32 is not a whole number of 48x32 cells)"},
      {{"set", "C:\\huge.png", "--cell", "48x32", "-o", "C:\\S.PIC"}, 1,
       "C:\\huge.png: wrong size (4096x4096 is not a whole number of 48x32 cells)"},
      {{"set", "C:\\many.png", "--cell", "48x32", "-o", "C:\\S.PIC"}, 1,
       "C:\\many.png: too many frames (85; a set of 48x32 frames holds at most 84)"},
      {{"set", "C:\\wide.png", "--cell", "50x32", "-o", "C:\\S.PIC"}, 1,
       "C:\\wide.png: frame too large (cell 50x32; at most 48x32)"},
      {{"set", "C:\\big.png", "--cell", "49x32", "--count", "2", "-o", "C:\\S.PIC"}, 1,
       "C:\\big.png: frame too large (cell 49x32; at most 48x32)"},
      {{"set", "C:\\wide.png", "--cell", "50x16", "--count", "5", "-o", "C:\\S.PIC"}, 1,
       "C:\\wide.png: frame too large (cell 50x16; at most 48x32)"},
      {{"set", "C:\\wide.png", "--cell", "25x16", "--count", "9", "-o", "C:\\S.PIC"}, 1,
       "C:\\wide.png: wrong size (9 frames asked for, the sheet holds 8)"},
      {{"png", "C:\\ONE.PIC", "-o", "C:\\x.png", "--palette", "C:\\ONE.PIC"}, 1,
       "C:\\ONE.PIC: wrong size (its SET file says 2 frames of 8x1, array size 4)"},
      {{"png", "C:\\LONG.PIC", "-o", "C:\\x.png"}, 1, "C:\\LONG.SET: wrong size"},
  };
  for (const auto& c : cases) {
    const ConvertRun run = Convert(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.err, "pixmora-convert: " + c.err + "\n");
  }
  const ConvertRun truncated = Convert({"frame", "C:\\cut.png", "-o", "C:\\F.PIC"});
  EXPECT_EQ(truncated.status, 1);
  EXPECT_TRUE(truncated.err.starts_with("pixmora-convert: C:\\cut.png: damaged PNG file (")) << truncated.err;
  EXPECT_FALSE(std::filesystem::exists(Host("F.PIC")));
  EXPECT_FALSE(std::filesystem::exists(Host("S.PIC")));
  EXPECT_FALSE(std::filesystem::exists(Host("S.SET")));
}

TEST_F(ConvertCommands, UsageErrorsEndWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"paint"},
      {"png", "C:\\A.PIC"},
      {"png", "C:\\A.PIC", "C:\\B.PIC", "-o", "C:\\x.png"},
      {"png", "C:\\A.PIC", "-o", "C:\\x.png", "--scale", "0"},
      {"png", "C:\\A.PIC", "-o", "C:\\x.png", "--columns", "x"},
      {"frame", "C:\\a.png", "-o"},
      {"frame", "C:\\a.png", "-o", "C:\\F.PIC", "--dither"},
      {"set", "C:\\a.png", "-o", "C:\\S.PIC"},
      {"set", "C:\\a.png", "--cell", "48by32", "-o", "C:\\S.PIC"},
      {"set", "C:\\a.png", "--cell", "48x32", "--count", "0", "-o", "C:\\S.PIC"},
      {"basic"},
  };
  for (const auto& args : cases) {
    const ConvertRun run = Convert(args);
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_FALSE(run.err.empty());
  }
  for (const char* command : {"png", "frame", "set", "mask", "basic", "gif", "palette"}) {
    const ConvertRun help = Convert({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(std::string("Usage: pixmora-convert ") + command)) << command;
  }
}

}  // namespace
