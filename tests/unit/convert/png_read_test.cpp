// Reading PNG pictures: every colour type and depth gives the same 8-bit colours, and
// bad bytes are refused by kind, never misread.
#include "convert/png_read.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "unit/convert/png_fixture.h"

namespace {

// A 3x2 picture in four EGA colours, one of them fully transparent.
constexpr int kW = 3, kH = 2;
const std::vector<std::array<uint8_t, 4>> kColours = {
    {0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF}, {0x55, 0x55, 0x55, 0xFF}, {0xAA, 0xAA, 0xAA, 0xFF}};
const std::vector<uint8_t> kIndices = {1, 2, 3, 0, 3, 1};

std::vector<uint8_t> Samples(int channels) {
  std::vector<uint8_t> samples;
  for (uint8_t index : kIndices) {
    const auto& c = kColours[index];
    if (channels >= 3) samples.insert(samples.end(), {c[0], c[1], c[2]});
    else samples.push_back(c[0]);
    if (channels == 2 || channels == 4) samples.push_back(c[3]);
  }
  return samples;
}

TEST(PngRead, EveryColourTypeAndDepthGivesTheSameColours) {
  const struct {
    const char* name;
    PngSpec spec;
    int channels;  // 0: paletted
  } cases[] = {
      {"palette 2-bit", {PNG_COLOR_TYPE_PALETTE, 2, false, kColours}, 0},
      {"palette 8-bit interlaced", {PNG_COLOR_TYPE_PALETTE, 8, true, kColours}, 0},
      {"grey+alpha 8-bit", {PNG_COLOR_TYPE_GA, 8, false, {}}, 2},
      {"grey+alpha 16-bit", {PNG_COLOR_TYPE_GA, 16, false, {}}, 2},
      {"RGBA 8-bit interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {}}, 4},
      {"RGBA 16-bit", {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {}}, 4},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> png = MakePng(kW, kH, c.spec, c.channels == 0 ? kIndices : Samples(c.channels));
    PngPicture picture;
    ASSERT_EQ(ReadPng(png, 48, 32, 1 << 20, picture).status, PngReadStatus::Read) << c.name;
    ASSERT_EQ(picture.width, kW);
    ASSERT_EQ(picture.height, kH);
    EXPECT_EQ(picture.indexed, c.channels == 0) << c.name;
    for (size_t i = 0; i < kIndices.size(); ++i) {
      const auto& want = kColours[kIndices[i]];
      EXPECT_EQ(picture.rgba[4 * i + 3], want[3]) << c.name << " pixel " << i;
      if (want[3] == 0) continue;  // the colour of a transparent pixel does not matter
      for (size_t k = 0; k < 3; ++k) EXPECT_EQ(picture.rgba[4 * i + k], want[k]) << c.name << " pixel " << i;
    }
  }
}

// Grey without alpha at 2 bits holds exactly the four EGA grey levels.
TEST(PngRead, LowDepthGreyExpandsToFullLevels) {
  const std::vector<uint8_t> png = MakePng(4, 1, {PNG_COLOR_TYPE_GRAY, 2, false, {}}, {0x00, 0x55, 0xAA, 0xFF});
  PngPicture picture;
  ASSERT_EQ(ReadPng(png, 48, 32, 1 << 20, picture).status, PngReadStatus::Read);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(picture.rgba[4 * x], 0x55 * x);
    EXPECT_EQ(picture.rgba[4 * x + 3], 0xFF);
  }
}

// A chunk with its length field `declared` (its data's size when 0) and its CRC right.
std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data, uint32_t declared = 0) {
  const uint32_t length = declared != 0 ? declared : static_cast<uint32_t>(data.size());
  std::vector<uint8_t> chunk = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                                static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  const uLong crc = crc32(crc32(0, nullptr, 0), chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(crc >> shift));
  return chunk;
}

// The PNG with a chunk put in after IHDR.
std::vector<uint8_t> WithChunk(std::vector<uint8_t> png, const char* type, const std::vector<uint8_t>& data,
                               uint32_t declared = 0) {
  const std::vector<uint8_t> chunk = Chunk(type, data, declared);
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

// A 4 x 2 indexed PNG whose image data is its rows and then `extra` zero bytes.
std::vector<uint8_t> IndexedWithExtraData(size_t extra) {
  std::vector<uint8_t> raw(5 * 2 + extra, 0);  // each row a filter byte and 4 indices
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) return {};
  packed.resize(packedSize);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const std::vector<uint8_t>& chunk : {Chunk("IHDR", {0, 0, 0, 4, 0, 0, 0, 2, 8, 3, 0, 0, 0}),
                                            Chunk("PLTE", {0, 0, 0}), Chunk("IDAT", packed), Chunk("IEND", {})}) {
    png.insert(png.end(), chunk.begin(), chunk.end());
  }
  return png;
}

// Side chunks other tools write (here 2 MB of text, and a colour profile that is no
// profile) keep no picture from being read.
TEST(PngRead, SideChunksAreSkipped) {
  const std::vector<uint8_t> good = MakePng(kW, kH, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}}, Samples(4));
  std::vector<uint8_t> text(2 << 20, 'x');
  text[7] = 0;
  const std::vector<uint8_t> png = WithChunk(WithChunk(good, "tEXt", text), "iCCP", {'p', 0, 0, 1, 2, 3});
  PngPicture picture;
  EXPECT_EQ(ReadPng(png, 48, 32, 1 << 20, picture).status, PngReadStatus::Read);
}

TEST(PngRead, BadBytesAreRefusedByKind) {
  const std::vector<uint8_t> good = MakePng(kW, kH, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}}, Samples(4));
  const std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() - 20));
  std::vector<uint8_t> badCrc = good;
  badCrc[30] ^= 0xFF;  // inside IHDR's data: its CRC no longer matches
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    PngReadStatus status;
  } cases[] = {
      {"empty", {}, PngReadStatus::NotPng},
      {"a memory-image file", {0xFD, 0, 0, 0, 0, 4, 0, 1, 0, 1, 0}, PngReadStatus::NotPng},
      {"truncated", truncated, PngReadStatus::Damaged},
      {"a damaged header", badCrc, PngReadStatus::Damaged},
      {"a chunk past the end", WithChunk(good, "tEXt", {'a', 0, 'b'}, 1000), PngReadStatus::Damaged},
      {"a chunk over 16 MB", WithChunk(good, "zTXt", {'a', 0, 0}, (16 << 20) + 1), PngReadStatus::Damaged},
      {"no IEND", std::vector<uint8_t>(good.begin(), good.end() - 12), PngReadStatus::Damaged},
  };
  for (const auto& c : cases) {
    PngPicture picture;
    EXPECT_EQ(ReadPng(c.bytes, 48, 32, 1 << 20, picture).status, c.status) << c.name;
  }
}

// Image data that inflates to more than the header's picture holds is refused after
// what the picture needs is inflated, not read to its end; interlaced pictures, whose
// data is a little longer, are read. The record's text chunks are read apart.
TEST(PngRead, ImageDataBeyondThePictureIsRefusedAndTextsAreRead) {
  for (const bool interlaced : {false, true}) {
    std::vector<uint8_t> png = MakePng(kW, kH, {PNG_COLOR_TYPE_RGB_ALPHA, 16, interlaced, {}}, Samples(4));
    png = WithChunk(png, "tEXt", {'p', 'i', 'x', 0, '1', ' ', '2'});
    PngPicture picture;
    ASSERT_EQ(ReadPng(png, 48, 32, 1 << 20, picture).status, PngReadStatus::Read);
    EXPECT_EQ(picture.texts, (std::vector<std::pair<std::string, std::string>>{{"pix", "1 2"}}));
  }
  PngPicture picture;
  EXPECT_EQ(ReadPng(IndexedWithExtraData(0), 48, 32, 1 << 20, picture).status, PngReadStatus::Read);
  EXPECT_EQ(ReadPng(IndexedWithExtraData(8 << 20), 48, 32, 1 << 20, picture).status, PngReadStatus::Damaged);
}

// A picture over the limits is not decoded, but its size is known for the message.
TEST(PngRead, TooLargeIsToldBeforeDecoding) {
  const std::vector<uint8_t> png = MakePng(49, 2, {PNG_COLOR_TYPE_GRAY, 8, false, {}}, std::vector<uint8_t>(98, 0));
  PngPicture picture;
  EXPECT_EQ(ReadPng(png, 48, 32, 1 << 20, picture).status, PngReadStatus::TooLarge);
  EXPECT_EQ(picture.width, 49);
  EXPECT_EQ(picture.height, 2);
  EXPECT_TRUE(picture.rgba.empty());
  EXPECT_EQ(ReadPng(png, 100, 100, 97, picture).status, PngReadStatus::TooLarge);  // by pixel count
}

}  // namespace
