// The line start and the continuous line's point across every change of the frame's
// size: kept where they lie inside the new frame, forgotten where they do not, and no
// line ever drawn beyond the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/replay_harness.h"
#include "scenarios/sets_script.h"

namespace {

using storage_script::Dot;

std::string Cell(int x, int y) { return storage_script::Click(6 * x - 3, 6 * y - 3); }

std::string Resize(int w, int h) {
  return "key b\nkey y\ntype " + std::to_string(w) + "\nkey Enter\ntype " + std::to_string(h) + "\nkey Enter\n";
}

// A 16 x 16 set loaded sequentially into slot 1, its frame size taken over.
const std::string kLoadSmallSet = sets_script::OpenSet('2', "SMALL.PIC") + "key Y\n" + sets_script::ClickSlot(1);

struct Route {
  const char* what;
  std::string before;  // from the main screen (48 x 32), before the point is stored
  std::string after;   // after the point is stored: leaves a frame of 16 x 16
};

// In the row-by-row order in which the checks read the active area back.
std::vector<Dot> RowByRow(std::vector<Dot> dots) {
  std::sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return dots;
}

// The point is stored at (10,10) or (20,20) of a 48 x 32 frame, the route makes the
// frame 16 x 16, then two clicks at (5,5) and (5,8) follow. A point kept draws its line
// to (5,5) (and continuous mode goes on to (5,8)); a point forgotten lets (5,5) start
// afresh, so only (5,5)-(5,8) is drawn. The whole active area is checked: nothing lies
// outside the 16 x 16 frame.
TEST(StoredPoints, KeptInsideTheNewFrameForgottenOutsideOnEveryRoute) {
  const std::vector<Route> routes = {
      {"frame boundaries", "", Resize(16, 16)},
      {"set load", "", kLoadSmallSet},
      {"undo of a larger frame", Resize(16, 16) + Resize(48, 32), "key Ctrl+Z\n"},
      {"redo of a smaller frame", Resize(16, 16) + "key Ctrl+Z\n", "key Ctrl+Y\n"},
      {"redo of a set load", kLoadSmallSet + "key Ctrl+Z\n", "key Ctrl+Y\n"},
  };
  const std::vector<Dot> vertical = {{5, 5, 8}, {5, 6, 8}, {5, 7, 8}, {5, 8, 8}};
  int run = 0;
  for (const Route& route : routes) {
    for (const char mode : {'5', '6'}) {
      for (const int point : {10, 20}) {
        const std::string name = "stored_points_" + std::to_string(++run);
        const auto disk = files_script::FreshDisk(name);
        sets_script::WriteFixtureSet(disk, "SMALL", 1, 16, 16);
        const std::string script = storage_script::kStart + route.before + "key z\nkey " + mode + "\n" +
                                   Cell(point, point) + route.after + Cell(5, 5) + Cell(5, 8) + "idle 2\n";
        const ReplayResult result = RunReplay(name, script, files_script::DriveArgs(disk));
        ASSERT_TRUE(result.ScriptEnded()) << result.output;
        ASSERT_EQ(result.TextAt(16, 39, 20), "Frame Size = 16 x 16") << route.what;
        std::vector<Dot> expected;
        if (point == 10) {
          for (int k = 5; k <= 10; ++k) expected.push_back({k, k, 8});
          if (mode == '6') expected.insert(expected.end(), vertical.begin() + 1, vertical.end());
        } else {
          expected = vertical;
        }
        EXPECT_EQ(storage_script::ActiveAreaDots(result), RowByRow(expected))
            << route.what << ", mode " << mode << ", point at " << point;
      }
    }
  }
}

}  // namespace
