// Whole screens against reference pictures: the main screen as start-up leaves it and
// the Quit question. When a screen differs, its picture is written beside the
// reference as NAME.actual.png to look at (and to take as the new reference when the
// change is wanted).
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/replay_harness.h"

namespace {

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

struct Case {
  const char* name;
  const char* script;
};

TEST(ReferenceScreens, LookAsTheirReferencePictures) {
  const Case cases[] = {
      {"main_screen", "idle 3\n"},
      {"quit_question", "idle 3\nkey Q\nidle 3\n"},
  };
  for (const Case& c : cases) {
    const ReplayResult run = RunReplay(std::string("reference_") + c.name, c.script);
    ASSERT_TRUE(run.ScriptEnded()) << c.name << ": " << run.output;
    const std::filesystem::path reference = std::filesystem::path(PIXMORA_REFERENCE_DIR) / (std::string(c.name) + ".png");
    const std::filesystem::path actual = std::filesystem::path(PIXMORA_REFERENCE_DIR) / (std::string(c.name) + ".actual.png");
    const std::optional<Picture> shown = ReadPng(run.dir / "end.png");
    ASSERT_TRUE(shown.has_value()) << c.name << ": no screenshot in " << run.dir;
    const std::optional<Picture> expected = ReadPng(reference);
    const bool same = expected && expected->width == shown->width && expected->height == shown->height &&
                      expected->rgb == shown->rgb;
    std::error_code ignored;
    if (same) {
      std::filesystem::remove(actual, ignored);
      continue;
    }
    std::filesystem::copy_file(run.dir / "end.png", actual, std::filesystem::copy_options::overwrite_existing, ignored);
    ADD_FAILURE() << c.name << ": the screen differs from " << reference << (expected ? "" : " (unreadable)")
                  << "; it is in " << actual;
  }
}

}  // namespace
