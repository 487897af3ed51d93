// The replay script's parser and the rules by which its lines reach the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/player.h"
#include "platform/headless/script.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"

namespace {

TEST(ReplayScript, UnknownOrMalformedLineNamesItsLineNumber) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"# start\n\nkey a\nwiggle 3\n", 4},
      {"key a\nkey Home\n", 2},
      {"click 10\n", 1},
      {"key a\r\nclick 640 0\r\n", 2},
      {"idle -1\n", 1},
      {"idle lots\n", 1},
      {"key a\nshot\n", 2},
      {"Key a\n", 1},  // commands are lower case
      {"key a\ndrag 1 2 3\n", 2},
      {"drag 0 0 640 0\n", 1},
  };
  for (const Case& c : cases) {
    const ParsedScript script = ParseScript(c.text);
    ASSERT_TRUE(script.error.has_value()) << c.text;
    EXPECT_EQ(script.error->lineNumber, c.line) << c.text;
    EXPECT_TRUE(script.lines.empty());
  }
}

TEST(ReplayScript, KeyNamesGiveTheKeyboardStrings) {
  struct Case {
    const char* name;
    std::string key;
  };
  const Case cases[] = {
      {"a", "a"},       {"Q", "Q"},       {"#", "#"},       {"Enter", "\r"},
      {"Esc", "\x1b"},  {"Tab", "\t"},    {"Space", " "},   {"space", " "},
      {"Backspace", "\b"}, {"Up", kKeyUp}, {"Down", kKeyDown}, {"Left", kKeyLeft},
      {"RIGHT", kKeyRight}, {"Insert", kKeyInsert}, {"Home", ""}, {"ab", ""}, {"", ""},
      {"Ctrl+A", "\x01"}, {"ctrl+z", "\x1a"}, {"Ctrl+Y", "\x19"}, {"Ctrl+1", ""}, {"Ctrl+", ""},
      {"Ctrl+AB", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

TEST(ReplayScript, LinesParseIntoTheirParts) {
  const ParsedScript script = ParseScript(
      "  # comment\nkey Up\ntype a b \nclick 0 349\nrclick 639 0\nidle 7\nshot x.png\ndump /tmp/d\n",
      "/runs/one");
  ASSERT_FALSE(script.error.has_value());
  ASSERT_EQ(script.lines.size(), 10u);
  EXPECT_EQ(script.lines[0].key, kKeyUp);
  // `type` gives one key per character, the blanks (the one at the end too) included.
  const std::vector<std::string> typed{script.lines[1].key, script.lines[2].key, script.lines[3].key,
                                       script.lines[4].key};
  EXPECT_EQ(typed, (std::vector<std::string>{"a", " ", "b", " "}));
  EXPECT_EQ(script.lines[4].lineNumber, 3);
  EXPECT_EQ(script.lines[5].kind, ScriptLineKind::Press);
  EXPECT_EQ(script.lines[5].button, 0);
  EXPECT_EQ(script.lines[5].y, 349);
  EXPECT_EQ(script.lines[6].button, 1);
  EXPECT_EQ(script.lines[6].x, 639);
  EXPECT_EQ(script.lines[7].idleReads, 7);
  // Relative file names are taken from the script's folder.
  EXPECT_EQ(script.lines[8].kind, ScriptLineKind::Shot);
  EXPECT_EQ(script.lines[8].path, "/runs/one/x.png");
  EXPECT_EQ(script.lines[9].kind, ScriptLineKind::Dump);
  EXPECT_EQ(script.lines[9].path, "/tmp/d");
}

// The player runs against the real keyboard buffer and mouse driver.
class ScriptDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyboardReset();
    MouseDriverSetInstalled(true);
    (void)MouseDriverReset();
  }
  void Load(const char* text) {
    ParsedScript script = ParseScript(text);
    ASSERT_FALSE(script.error.has_value());
    player.lines = std::move(script.lines);
  }
  PumpOutcome Pump(int button = -1) {
    return ScriptPump(player, button, [this](const ScriptLine& line) {
      written.push_back(line.path);
      return true;
    });
  }
  // Reads the key buffer as the program does (the back-end is not started here, so the
  // read pumps nothing of its own).
  std::string TakeKey() { return KeyboardRead(); }

  ScriptPlayer player;
  std::vector<std::string> written;
};

TEST_F(ScriptDelivery, KeyWaitsUntilThePreviousKeyWasRead) {
  Load("key a\ntype bc\n");
  EXPECT_EQ(Pump(), PumpOutcome::Running);
  EXPECT_EQ(Pump(), PumpOutcome::Running);  // "a" still waiting: "b" must not join it
  EXPECT_EQ(TakeKey(), "a");
  EXPECT_EQ(TakeKey(), "");
  Pump(0);  // a mouse query moves the script on as well
  EXPECT_EQ(TakeKey(), "b");
  Pump();
  EXPECT_EQ(TakeKey(), "c");
  EXPECT_EQ(Pump(0), PumpOutcome::Running);  // the end comes only at a key read
  EXPECT_EQ(Pump(), PumpOutcome::ScriptEnded);
}

TEST_F(ScriptDelivery, PressIsCountedAtOnceAndTheNextLineWaitsForTheQuery) {
  Load("click 10 20\nclick 30 40\nkey x\n");
  Pump();
  for (int i = 0; i < 10; ++i) Pump(-1);
  Pump(1);  // a query for the other button does not take it
  EXPECT_FALSE(KeyboardHasKey());
  Pump(0);  // the query: the second press must not join the first one's count
  const MousePressInfo first = MouseDriverButtonPress(0);
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(first.x, 10);
  EXPECT_EQ(first.y, 20);
  Pump();
  const MousePressInfo second = MouseDriverButtonPress(0);
  EXPECT_EQ(second.count, 1);
  EXPECT_EQ(second.x, 30);
  Pump(0);
  Pump();
  EXPECT_EQ(TakeKey(), "x");
}

// A drag is a held press, the pointer's movements three pixels at a time, and the
// release where the last one ended; `press`, `move` and `release` give the same lines
// for strokes of any shape, and a `move` goes on from where the pointer was left.
TEST(ReplayScript, DragAndStrokeLinesMoveThePointerInSteadySteps) {
  struct Case {
    const char* text;
    std::vector<std::vector<int>> lines;  // kind, x, y
  };
  const int press = static_cast<int>(ScriptLineKind::Press), move = static_cast<int>(ScriptLineKind::Move);
  const int release = static_cast<int>(ScriptLineKind::Release);
  const Case cases[] = {
      {"drag 10 20 18 20\n", {{press, 10, 20}, {move, 12, 20}, {move, 15, 20}, {move, 18, 20}, {release, 18, 20}}},
      {"drag 5 5 5 5\n", {{press, 5, 5}, {move, 5, 5}, {release, 5, 5}}},
      {"press 0 0\nmove 6 0\nmove 6 3\nrelease\n",
       {{press, 0, 0}, {move, 3, 0}, {move, 6, 0}, {move, 6, 3}, {release, 6, 3}}},
      {"click 30 30\nmove 27 24\n", {{press, 30, 30}, {move, 29, 27}, {move, 27, 24}}},
  };
  for (const Case& c : cases) {
    const ParsedScript script = ParseScript(c.text);
    ASSERT_FALSE(script.error.has_value()) << c.text;
    std::vector<std::vector<int>> lines;
    for (const ScriptLine& line : script.lines) lines.push_back({static_cast<int>(line.kind), line.x, line.y});
    EXPECT_EQ(lines, c.lines) << c.text;
  }
  for (const char* wrong : {"release\n", "press 1 2\nrelease 3\n", "move 1\n", "press 0 350\n"}) {
    EXPECT_TRUE(ParseScript(wrong).error.has_value()) << wrong;
  }
}

// A drag holds the button from its press; once the press was taken, each movement
// comes when the clock has gone on by the movement's interval since the line before
// was taken, and the release after the last one.
TEST_F(ScriptDelivery, DragPressesMovesAtASteadyRateAndReleases) {
  Load("drag 10 20 16 20\nkey x\n");
  Pump();
  Pump(0);  // the press is taken
  EXPECT_EQ(MouseDriverButtonPress(0).count, 1);
  for (int i = 0; i < 5; ++i) Pump(kPumpForButtonStatus);
  EXPECT_EQ(MouseDriverButtonStatus().x, 10) << "a movement before its time";
  for (const int x : {13, 16}) {
    player.clockMicros += kMoveIntervalMs * 1000;
    Pump(kPumpForButtonStatus);
    const MouseStatusInfo moved = MouseDriverButtonStatus();
    EXPECT_EQ(moved.buttons, 1);
    EXPECT_EQ(moved.x, x);
    EXPECT_EQ(moved.y, 20);
  }
  Pump(kPumpForButtonStatus);  // the release
  const MousePressInfo released = MouseDriverButtonRelease(0);
  EXPECT_EQ(released.count, 1);
  EXPECT_EQ(released.x, 16);
  EXPECT_EQ(MouseDriverButtonStatus().buttons, 0);
  EXPECT_FALSE(KeyboardHasKey());
  Pump();
  EXPECT_EQ(TakeKey(), "x");
}

TEST_F(ScriptDelivery, UnaskedPressIsLetGoAfterAHundredReadsAndStaysCounted) {
  Load("rclick 5 6\nkey x\n");
  Pump();
  for (int i = 1; i < kPressPatienceReads; ++i) Pump(i % 2 == 0 ? -1 : 0);
  EXPECT_FALSE(KeyboardHasKey());
  Pump();
  EXPECT_EQ(TakeKey(), "x");
  EXPECT_EQ(MouseDriverButtonPress(1).count, 1);
}

TEST_F(ScriptDelivery, IdleWaitsForThatManyEmptyKeyReads) {
  Load("key a\nidle 3\nkey b\n");
  Pump();
  EXPECT_EQ(TakeKey(), "a");
  ScriptNoteIdleRead(player);  // before the idle line: does not count
  Pump();                      // delivers the idle line
  ScriptNoteIdleRead(player);
  ScriptNoteIdleRead(player);
  Pump();
  EXPECT_FALSE(KeyboardHasKey());
  ScriptNoteIdleRead(player);
  Pump();
  EXPECT_EQ(TakeKey(), "b");
}

TEST_F(ScriptDelivery, ShotsAreTakenWhenReachedAndEmptyScriptEndsAtFirstRead) {
  Load("shot a.png\nkey a\ndump b\nidle 0\n");
  Pump();
  EXPECT_EQ(written, std::vector<std::string>{"a.png"});
  EXPECT_EQ(TakeKey(), "a");
  Pump(0);  // a mouse query comes before the pass has reprinted: no picture yet
  EXPECT_EQ(written, std::vector<std::string>{"a.png"});
  EXPECT_EQ(Pump(), PumpOutcome::ScriptEnded);
  EXPECT_EQ(written, (std::vector<std::string>{"a.png", "b"}));

  ScriptPlayer empty;
  EXPECT_EQ(ScriptPump(empty, -1, [](const ScriptLine&) { return true; }), PumpOutcome::ScriptEnded);
}

TEST_F(ScriptDelivery, UsedUpScriptEndsInALoopThatOnlyAsksTheMouse) {
  Load("key a\n");
  Pump();
  EXPECT_EQ(TakeKey(), "a");
  PumpOutcome outcome = PumpOutcome::Running;
  int reads = 0;
  while (outcome == PumpOutcome::Running && reads < 1000) {
    outcome = Pump(0);
    ++reads;
  }
  EXPECT_EQ(outcome, PumpOutcome::ScriptEnded);
  EXPECT_EQ(reads, kPressPatienceReads);
}

TEST_F(ScriptDelivery, KeyNeverReadStallsTheRun) {
  Load("key a\n");
  PumpOutcome outcome = PumpOutcome::Running;
  long long reads = 0;
  while (outcome == PumpOutcome::Running && reads < 2 * kStallReads) {
    outcome = Pump(0);
    ++reads;
  }
  EXPECT_EQ(outcome, PumpOutcome::Stalled);
  EXPECT_NE(player.failure.find("line 1"), std::string::npos);
}

TEST_F(ScriptDelivery, FailedShotStopsTheRun) {
  Load("shot a.png\nkey a\n");
  EXPECT_EQ(ScriptPump(player, -1, [](const ScriptLine&) { return false; }), PumpOutcome::WriteFailed);
  EXPECT_FALSE(KeyboardHasKey());
}

}  // namespace
