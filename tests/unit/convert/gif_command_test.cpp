// pixmora-convert gif, its GIFs read back with giflib's own decoder: every frame's
// pixels (composed as a browser draws them), the delays of the editor's rates, the
// loop count, the colour table, and the refusals.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "convert/colour_match.h"
#include "convert/frame_files.h"
#include "platform/ega/image_block.h"
#include "unit/convert/convert_run.h"
#include "unit/files/files_test_drive.h"

namespace {

struct ReadGif {
  int width = 0, height = 0;
  std::vector<uint32_t> colours;                   // the global colour table
  std::vector<std::vector<uint8_t>> frames;        // each frame as it shows, composed
  std::vector<int> delays;                         // hundredths of a second
  std::vector<std::array<int, 4>> rectangles;      // left, top, width, height stored
  int loopCount = -1;                              // -1: no NETSCAPE2.0 extension
  std::vector<int> disposals, transparent;         // each frame's, NO_TRANSPARENT_COLOR for none
};

int LoopCountOf(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
      const GifByteType* sub = image.ExtensionBlocks[i + 1].Bytes;
      return sub[1] | sub[2] << 8;
    }
  }
  return -1;
}

// Each image drawn over the canvas; an image of disposal "restore to background" is
// cleared to 0 (the background, transparent when 0 is) after it showed.
ReadGif Decode(const std::filesystem::path& path) {
  ReadGif read;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "giflib cannot read " << path << ": " << GifErrorString(gif ? gif->Error : error);
    if (gif) DGifCloseFile(gif, &error);
    return read;
  }
  read.width = gif->SWidth;
  read.height = gif->SHeight;
  for (int i = 0; gif->SColorMap && i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    read.colours.push_back(uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue);
  }
  std::vector<uint8_t> canvas(static_cast<size_t>(read.width * read.height), 0);
  for (int k = 0; k < gif->ImageCount; ++k) {
    const SavedImage& image = gif->SavedImages[k];
    const GifImageDesc& d = image.ImageDesc;
    read.rectangles.push_back({d.Left, d.Top, d.Width, d.Height});
    GraphicsControlBlock control{};
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, k, &control), GIF_OK);
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const uint8_t pixel = image.RasterBits[y * d.Width + x];
        if (pixel != control.TransparentColor) canvas[static_cast<size_t>((d.Top + y) * read.width + d.Left + x)] = pixel;
      }
    }
    read.frames.push_back(canvas);
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = 0; y < d.Height; ++y) std::fill_n(canvas.begin() + (d.Top + y) * read.width + d.Left, d.Width, 0);
    }
    read.disposals.push_back(control.DisposalMode);
    read.transparent.push_back(control.TransparentColor);
    read.delays.push_back(control.DelayTime);
  }
  if (gif->ImageCount > 0) read.loopCount = LoopCountOf(gif->SavedImages[0]);
  DGifCloseFile(gif, &error);
  return read;
}

// Frame k of 6x4: a pattern of all attributes, and a 2x2 block at (k, 1).
BlockPixels Frame(int k) {
  BlockPixels frame{6, 4, std::vector<uint8_t>(24)};
  for (int i = 0; i < 24; ++i) frame.pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 7);
  for (int y = 1; y < 3; ++y) {
    for (int x = k; x < k + 2; ++x) frame.pixels[static_cast<size_t>(y * 6 + x)] = 15;
  }
  return frame;
}

class GifCommand : public FilesTestDrive {
 protected:
  void SetUp() override {
    FilesTestDrive::SetUp();
    palette_ = DefaultPalette();
    palette_[15] = 36;  // the SET's own palette, not the default
    // Frames 3 and 4 are alike: the fourth stores one pixel.
    frames_ = {Frame(0), Frame(1), Frame(3), Frame(3)};
    ASSERT_TRUE(WriteSetFiles("C:\\WALK.PIC", MakeSetInfo(4, 6, 4, palette_), frames_).ok);
  }
  EgaPalette palette_{};
  std::vector<BlockPixels> frames_;
};

TEST_F(GifCommand, EveryFrameReadsBackWithTheSetsColours) {
  const ConvertRun run = Convert({"gif", "C:\\WALK.PIC", "-o", "C:\\walk.gif"});
  ASSERT_EQ(run.status, 0) << run.err;
  const ReadGif gif = Decode(Host("walk.gif"));
  ASSERT_EQ(gif.frames.size(), 4u);
  EXPECT_EQ(gif.width, 6);
  EXPECT_EQ(gif.height, 4);
  const std::array<uint32_t, 16> colours = PaletteColours(palette_);
  EXPECT_EQ(gif.colours, std::vector<uint32_t>(colours.begin(), colours.end()));
  for (size_t k = 0; k < frames_.size(); ++k) EXPECT_EQ(gif.frames[k], frames_[k].pixels) << "frame " << k + 1;
  // The whole first frame, then only what changed: columns 0..2 of the block's rows,
  // then columns 1..4, then one pixel.
  const std::vector<std::array<int, 4>> stored = {{0, 0, 6, 4}, {0, 1, 3, 2}, {1, 1, 4, 2}, {0, 0, 1, 1}};
  EXPECT_EQ(gif.rectangles, stored);
  EXPECT_EQ(gif.delays, std::vector<int>(4, 38));  // rate 75
  EXPECT_EQ(gif.loopCount, 0);
  EXPECT_EQ(gif.disposals, std::vector<int>(4, DISPOSE_DO_NOT));
  EXPECT_EQ(gif.transparent, std::vector<int>(4, NO_TRANSPARENT_COLOR));
}

// --transparent: attribute 0 is the transparent index, and each frame is stored whole
// and cleared after it shows, so that no frame shows through the next.
TEST_F(GifCommand, TransparentStoresWholeFramesThatClearBehindThem) {
  ASSERT_EQ(Convert({"gif", "C:\\WALK.PIC", "-o", "C:\\walk.gif", "--transparent"}).status, 0);
  const ReadGif gif = Decode(Host("walk.gif"));
  ASSERT_EQ(gif.frames.size(), 4u);
  for (size_t k = 0; k < frames_.size(); ++k) EXPECT_EQ(gif.frames[k], frames_[k].pixels) << "frame " << k + 1;
  EXPECT_EQ(gif.rectangles, (std::vector<std::array<int, 4>>(4, {0, 0, 6, 4})));
  EXPECT_EQ(gif.disposals, std::vector<int>(4, DISPOSE_BACKGROUND));
  EXPECT_EQ(gif.transparent, std::vector<int>(4, 0));
}

TEST_F(GifCommand, DelaysFollowTheEditorsRate) {
  const struct {
    const char* rate;
    int delay;
  } cases[] = {{"1", 149}, {"75", 38}, {"99", 2}, {"100", 2}, {"50", 75}};
  for (const auto& c : cases) {
    ASSERT_EQ(Convert({"gif", "C:\\WALK.PIC", "-o", "C:\\walk.gif", "--rate", c.rate}).status, 0);
    EXPECT_EQ(Decode(Host("walk.gif")).delays, std::vector<int>(4, c.delay)) << "rate " << c.rate;
  }
}

// --loop N plays N times: the NETSCAPE2.0 count is the repeats after the first play,
// and playing once takes no extension; --frames A is a range of one.
TEST_F(GifCommand, LoopCountsPlaysAndOneFrameIsARange) {
  const struct {
    const char* loop;
    int count;
  } cases[] = {{"0", 0}, {"1", -1}, {"2", 1}, {"65536", 65535}};
  for (const auto& c : cases) {
    ASSERT_EQ(Convert({"gif", "C:\\WALK.PIC", "-o", "C:\\walk.gif", "--loop", c.loop}).status, 0);
    EXPECT_EQ(Decode(Host("walk.gif")).loopCount, c.count) << "--loop " << c.loop;
  }
  ASSERT_EQ(Convert({"gif", "C:\\WALK.PIC", "-o", "C:\\three.gif", "--frames", "3"}).status, 0);
  const ReadGif three = Decode(Host("three.gif"));
  ASSERT_EQ(three.frames.size(), 1u);
  EXPECT_EQ(three.frames[0], frames_[2].pixels);
}

// --frames, --loop, --scale and --monitor together; a single frame is a one-frame GIF.
TEST_F(GifCommand, FramesLoopAndScale) {
  ASSERT_EQ(Convert({"gif", "C:\\WALK.PIC", "-o", "C:\\two.gif", "--frames", "2-3", "--loop", "3", "--scale", "2",
                     "--monitor"})
                .status,
            0);
  const ReadGif two = Decode(Host("two.gif"));
  ASSERT_EQ(two.frames.size(), 2u);
  EXPECT_EQ(two.loopCount, 2);  // three plays
  ASSERT_EQ(two.width, 12);
  ASSERT_EQ(two.height, 12);  // each pixel 2 wide, 3 high
  // Frame 2's block stands at x 1..2, rows 1..2: pixels x 2..5, rows 3..8 of the picture.
  EXPECT_EQ(two.frames[0][3 * 12 + 2], 15);
  EXPECT_EQ(two.frames[0][8 * 12 + 5], 15);
  EXPECT_EQ(two.frames[0][9 * 12 + 5], Frame(1).pixels[3 * 6 + 2]);

  ASSERT_TRUE(WriteSingleFrameFile("C:\\ONE.PIC", Frame(2)).ok);
  ASSERT_EQ(Convert({"gif", "C:\\ONE.PIC", "-o", "C:\\one.gif"}).status, 0);
  const ReadGif one = Decode(Host("one.gif"));
  ASSERT_EQ(one.frames.size(), 1u);
  EXPECT_EQ(one.frames[0], Frame(2).pixels);
  EXPECT_EQ(one.colours[15], 0xFFFFFFu);  // a single frame has the default palette
}

TEST_F(GifCommand, RefusalsKeepTheOldPicture) {
  WriteHost("old.gif", {'o', 'l', 'd'});
  WriteHost("TEXT.PIC", {'h', 'i'});
  const struct {
    std::vector<std::string> options;
    int status;
  } cases[] = {
      {{"C:\\NONE.PIC"}, 1},
      {{"C:\\TEXT.PIC"}, 1},
      {{"C:\\WALK.PIC", "--palette", "C:\\TEXT.PIC"}, 1},
      {{"C:\\WALK.PIC", "--rate", "0"}, 2},
      {{"C:\\WALK.PIC", "--rate", "101"}, 2},
      {{"C:\\WALK.PIC", "--frames", "0-2"}, 2},
      {{"C:\\WALK.PIC", "--frames", "3-2"}, 2},
      {{"C:\\WALK.PIC", "--frames", "2-5"}, 2},  // the set has 4
      {{"C:\\WALK.PIC", "--frames", "5"}, 2},
      {{"C:\\WALK.PIC", "--loop", "-1"}, 2},
      {{"C:\\WALK.PIC", "--loop", "65537"}, 2},
      {{"C:\\WALK.PIC", "--scale", "17"}, 2},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"gif", "-o", "C:\\old.gif"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ConvertRun run = Convert(args);
    EXPECT_EQ(run.status, c.status) << c.options.back();
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    if (c.status == 1) {
      EXPECT_TRUE(run.err.starts_with("pixmora-convert: " + c.options.back() + ": ")) << run.err;
    }
  }
  EXPECT_EQ(ReadHost("old.gif"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(Convert({"gif", "C:\\NONE.PIC", "-o", "C:\\x.gif"}).err, "pixmora-convert: C:\\NONE.PIC: not found\n");
}

}  // namespace
