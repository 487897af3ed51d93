// Whole screens against reference pictures, one of each family of screens: the main
// screen, each pop-up menu, an error dialog, the file picker, the pattern editor, the
// palette editor, the set screens, the animation's message lines and the intro. When
// a screen differs, its picture is written into the build folder as NAME.actual.png,
// named in the failure, to look at (and to copy over the reference when the change is
// wanted).
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "scenarios/files_script.h"
#include "scenarios/replay_harness.h"
#include "scenarios/sets_script.h"

namespace {

using files_script::kOpenPicker;
using files_script::kStart;

struct Picture {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

std::optional<Picture> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Picture picture{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) return std::nullopt;
  return picture;
}

struct Screen {
  const char* name;
  std::string script;   // after the Space that ends the intro, unless fromIntro
  bool fromIntro = false;
};

// Every run has the same disk: seven small frame files and the three-frame set HOP.
std::filesystem::path ReferenceDisk(const std::string& runName) {
  const auto disk = files_script::FreshDisk(runName);
  for (char n = '1'; n <= '7'; ++n) {
    files_script::WriteFile(disk / (std::string("F") + n + ".PIX"),
                            files_script::MemoryImage(files_script::BlockData(8, 1, 8, 0x0F)));
  }
  sets_script::WriteFixtureSet(disk, "HOP", 3, 48, 32);
  return disk;
}

// HOP loaded into slots 1..3, then Animate Frames with slots 1 and 2 chosen.
const std::string kPlaying = sets_script::OpenSet('2', "HOP.PIC") + sets_script::ClickSlot(1) + "click 3 3\nkey A\n" +
                             sets_script::ClickSlot(1) + sets_script::ClickSlot(2) + "key Esc\nidle 2\n";

const Screen kScreens[] = {
    {"main_screen", "idle 3\n"},
    {"quit_question", "idle 3\nkey Q\nidle 3\n"},
    {"save_menu", "key S\nidle 3\n"},
    {"load_menu", "key L\nidle 3\n"},
    {"shapes_menu", "key Z\nidle 3\n"},
    {"palette_menu", "key Z\nkey 0\nidle 3\n"},
    {"pattern_fill_menu", "key Z\nkey A\nidle 3\n"},
    {"change_color_15", "key Z\nkey 9\nidle 3\n"},
    {"error_dialog", kOpenPicker + "type NOPE.PIX\nkey Enter\nkey Y\nidle 30\n"},
    {"file_search_page", "key L\nkey 1\nkey Y\nidle 3\n"},
    {"file_picker", kOpenPicker},
    {"pattern_editor", "key Z\nkey A\nkey 1\nidle 3\n"},
    {"palette_editor", "key N\nkey Enter\nidle 3\n"},
    {"set_save_calculations", "key S\nkey 4\nidle 3\n"},
    {"set_save_sequential", "key S\nkey 2\nidle 3\n"},
    {"set_make_set_file", "key L\nkey 4\nidle 3\n"},
    {"set_loaded", sets_script::OpenSet('2', "HOP.PIC") + sets_script::ClickSlot(1) + "idle 3\n"},
    {"animation_choosing", "key A\nidle 3\n"},
    {"animation_playing", kPlaying},
    {"intro", "idle 391\n", true},
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

class ReferenceScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(ReferenceScreen, LooksAsItsReferencePicture) {
  const Screen& screen = GetParam();
  const std::string runName = std::string("reference_") + screen.name;
  const auto args = files_script::DriveArgs(ReferenceDisk(runName));
  const ReplayResult run = screen.fromIntro ? RunReplayFromIntro(runName, screen.script, args)
                                            : RunReplay(runName, kStart + screen.script, args);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const std::optional<Picture> shown = ReadPng(run.dir / "end.png");
  ASSERT_TRUE(shown.has_value()) << "no screenshot in " << run.dir;

  const std::filesystem::path reference = std::filesystem::path(PIXMORA_REFERENCE_DIR) / (std::string(screen.name) + ".png");
  const std::filesystem::path actual = std::filesystem::path(PIXMORA_SCENARIO_OUT) / (std::string(screen.name) + ".actual.png");
  const std::optional<Picture> expected = ReadPng(reference);
  std::error_code error;
  if (expected && expected->width == shown->width && expected->height == shown->height && expected->rgb == shown->rgb) {
    std::filesystem::remove(actual, error);
    return;
  }
  std::filesystem::copy_file(run.dir / "end.png", actual, std::filesystem::copy_options::overwrite_existing, error);
  ADD_FAILURE() << "the screen differs from " << reference << (expected ? "" : " (missing or unreadable)") << "; "
                << (error ? "writing it as " + actual.string() + " failed: " + error.message()
                          : "it is in " + actual.string());
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) { return std::string(param.param.name); });

}  // namespace
