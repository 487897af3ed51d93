// pixmora-convert thumbnail as a file manager runs it: the Exec line of the installed
// thumbnailer entry with its input, output and size filled in; the picture's size,
// colours and transparency, and a damaged file that gives no thumbnail.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "scenarios/files_script.h"
#include "scenarios/sets_script.h"

namespace {

using namespace files_script;

const std::filesystem::path kEntry = std::filesystem::path(PIXMORA_REFERENCE_DIR) / "../../../assets/pixmora.thumbnailer";

struct ThumbnailerRun {
  int status = -1;
  std::string err;
};

// The entry's Exec line with %i, %o and %s filled in, run by the shell with the built
// pixmora-convert first on the PATH, as a file manager starts it.
ThumbnailerRun RunThumbnailer(const std::filesystem::path& in, const std::filesystem::path& out, int size) {
  std::ifstream entry(kEntry);
  std::string line, exec;
  while (std::getline(entry, line)) {
    if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
  }
  EXPECT_FALSE(exec.empty()) << "no Exec line in " << kEntry;
  const std::pair<std::string, std::string> fills[] = {
      {"%i", "'" + in.string() + "'"}, {"%o", "'" + out.string() + "'"}, {"%s", std::to_string(size)}};
  for (const auto& [code, value] : fills) {
    for (size_t at = exec.find(code); at != std::string::npos; at = exec.find(code)) exec.replace(at, 2, value);
  }
  const std::filesystem::path errFile = out.string() + ".err";
  const std::string programs = std::filesystem::path(PIXMORA_CONVERT_PATH).parent_path().string();
  const std::string command = "PATH='" + programs + "':$PATH timeout 20 " + exec + " 2>'" + errFile.string() + "'";
  const int raw = std::system(command.c_str());
  const Bytes err = ReadFile(errFile);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end())};
}

struct Rgba {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint32_t At(int x, int y) const {  // 0xRRGGBBAA
    const uint8_t* p = &pixels[4 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x))];
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  }
};

Rgba ReadRgba(const std::filesystem::path& path) {
  Rgba picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
  image.format = PNG_FORMAT_RGBA;
  picture.pixels.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

// An EGA colour as the monitor shows it, opaque.
uint32_t Opaque(int ega) {
  const auto gun = [ega](int strong, int weak) { return 0x55u * (2 * (ega >> strong & 1) + (ega >> weak & 1)); };
  return gun(2, 5) << 24 | gun(1, 4) << 16 | gun(0, 3) << 8 | 0xFF;
}

// A 2 x 2 frame: colour 12 but for its top-right pixel, colour 0.
const Bytes kFrame = MemoryImage({2, 0, 2, 0, 0x00, 0x00, 0x80, 0x80, 0x00, 0x00, 0xC0, 0xC0});

TEST(Thumbnail, FrameAndSetAtTheMonitorsShapeWithColourZeroClear) {
  const auto dir = FreshDisk("thumbnail_made");
  WriteFile(dir / "HERO.PIC", kFrame);
  sets_script::WriteFixtureSet(dir, "WALK", 3, 8, 8);

  // 2 x 2 pixels show as 2 x 2.74: 64 high and 47 wide.
  ASSERT_EQ(RunThumbnailer(dir / "HERO.PIC", dir / "hero.png", 64).status, 0);
  const Rgba hero = ReadRgba(dir / "hero.png");
  ASSERT_EQ(hero.width, 47);
  ASSERT_EQ(hero.height, 64);
  EXPECT_EQ(hero.At(0, 0), Opaque(60));  // colour 12 of the default palette
  EXPECT_EQ(hero.At(46, 0) & 0xFF, 0u) << "colour 0 is transparent";
  EXPECT_EQ(hero.At(46, 63), Opaque(60));

  // The set's three frames two to a row (16 x 16 shown as 16 x 21.9), in its palette.
  ASSERT_EQ(RunThumbnailer(dir / "WALK.PIC", dir / "walk.png", 128).status, 0);
  const Rgba walk = ReadRgba(dir / "walk.png");
  ASSERT_EQ(walk.width, 93);
  ASSERT_EQ(walk.height, 128);
  const auto setColour = [](int frame, int row) {
    return Opaque(sets_script::kSetPalette[static_cast<size_t>(sets_script::FixtureColor(frame, row))]);
  };
  EXPECT_EQ(walk.At(0, 0), setColour(1, 0));
  EXPECT_EQ(walk.At(92, 0), setColour(2, 0));
  EXPECT_EQ(walk.At(0, 127), setColour(3, 7));
  EXPECT_EQ(walk.At(92, 127) & 0xFF, 0u) << "the empty fourth cell";
}

// The thumbnail never takes the place of its frame file or of the set's SET file.
TEST(Thumbnail, NeverWritesOverItsInput) {
  const auto dir = FreshDisk("thumbnail_input");
  WriteFile(dir / "HERO.PIC", kFrame);
  sets_script::WriteFixtureSet(dir, "WALK", 3, 8, 8);
  const Bytes set = ReadFile(dir / "WALK.SET");
  EXPECT_EQ(RunThumbnailer(dir / "HERO.PIC", dir / "hero.pic", 64).status, 1);
  EXPECT_EQ(RunThumbnailer(dir / "WALK.PIC", dir / "WALK.SET", 64).status, 1);
  EXPECT_EQ(ReadFile(dir / "HERO.PIC"), kFrame);
  EXPECT_EQ(ReadFile(dir / "WALK.SET"), set);
}

// A file that is no whole frame file gives no thumbnail, exit 1 and one line on stderr,
// also a pipe, which is never read (nothing waits for a writer).
TEST(Thumbnail, DamagedFilesGiveNone) {
  const auto dir = FreshDisk("thumbnail_damaged");
  Bytes longer = kFrame;
  longer.push_back(0);
  Bytes shorter = kFrame;
  shorter.pop_back();
  const struct {
    const char* name;
    Bytes bytes;
  } files[] = {
      {"EMPTY.PIC", {}},
      {"TEXT.PIC", {'h', 'e', 'l', 'l', 'o', '\n'}},
      {"SHORT.PIC", shorter},
      {"LONGER.PIC", longer},
      {"BIG.PIC", MemoryImage({48, 0, 32, 0, 1, 2, 3, 4})},  // the block asks for more than the data
  };
  std::vector<std::string> names{"MISSING.PIC", "FOLDER", "PIPE.PIC", "WALK.PIC"};
  for (const auto& file : files) {
    WriteFile(dir / file.name, file.bytes);
    names.emplace_back(file.name);
  }
  std::filesystem::create_directories(dir / "FOLDER");
  ASSERT_EQ(::mkfifo((dir / "PIPE.PIC").c_str(), 0600), 0);
  // A set whose SET file gives four frames for a frame file of three.
  WriteFile(dir / "WALK.PIC", sets_script::FixtureFrameFile(3, 8, 8));
  WriteFile(dir / "WALK.SET", sets_script::SetFile(4, 8, 8, sets_script::BlockWords(8, 8)));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::filesystem::path out = dir / (name + ".png");
    const ThumbnailerRun run = RunThumbnailer(dir / name, out, 128);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
  }
}

}  // namespace
