// Add Text: the text is typed in the chosen colour after the ">" of the message line,
// its pixels are taken from the screen, and the stamping loop stamps them with their
// background transparent.
#include "drawing/add_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/stamp_loop.h"
#include "drawing/tool_steps.h"
#include "editwin/draw_modes.h"
#include "platform/cannot_fail.h"
#include "platform/ega/text.h"
#include "storage/blocks.h"
#include "ui/entry.h"
#include "ui/popup.h"

namespace {

constexpr int kMaxTextChars = 6;
constexpr int kGlyphPx = 8;

// The typed text, read in colour `color`; the mouse pointer stays hidden until the
// text's pixels are taken.
std::string ReadText(int color) {
  HideMouse();
  ClearMessageLines();
  PrintAt(1, kMessageCol, "Add Text: Enter text string (6 char. max)");
  PrintAt(2, kMessageCol, ">");
  TextSetColor(color);
  std::string text;
  EnterText(kTextEntryRow, kTextEntryCol, kMaxTextChars, text);
  return text;
}

// The typed characters with one pixel column and row more, as they stand on the screen.
std::optional<std::vector<uint16_t>> TakeTextImage(int length) {
  return GrabBlock({kTextImageX, kTextImageY, kTextImageX + kGlyphPx * length, kTextImageY + kGlyphPx});
}

}  // namespace

void AddText() {
  ShowMessageLines("Add Text: Select text color.");
  int color = 0;
  if (!PickToolColor(color)) return ShowDrawMode();
  const std::string text = ReadText(color);
  const int length = static_cast<int>(text.size());
  std::optional<std::vector<uint16_t>> image;
  if (length > 0) image = TakeTextImage(length);
  TextSetColor(15);
  ShowMouse();
  // An empty text has nothing to stamp: the tool ends as after [Esc].
  if (!image) return ShowDrawMode();
  CursorX = 1;
  CursorY = 1;
  // The stamped block is the characters' top seven rows and all but their last column.
  RunStampLoop({kTextImageX, kTextImageY, kGlyphPx * length - 2, 6, [&] {
                  ShowMessageLines("Add Text: Select area to print text.", ">");
                  HideMouse();
                  // The message lines are clear there, so the XOR put shows the text again.
                  CannotFail(PutBlockXor(kTextImageX, kTextImageY, *image));
                  ShowMouse();
                }});
  ShowDrawMode();
}
