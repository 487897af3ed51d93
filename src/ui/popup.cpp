// The one pop-up window, its error banner and bottom-line prompts, the menu reader,
// the key waits and the start-up speed measurement.
#include "ui/popup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/bios/clock.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"

std::vector<uint16_t> PopupSave(2, 0);

namespace {

// 2 header words and 167 rows of four planes of 31 bytes, plus the spare word.
constexpr size_t kPopupSaveWords = 10501;
constexpr size_t kClosedWords = 2;

bool LeftPress(int& x, int& y) {
  int count = 0;
  MouseButtonPress(0, count, x, y);
  return count != 0;
}

void PrintPrompt(std::string_view text) {
  const PointerHidden hidden;
  PrintAt(kPromptRow, kPromptCol, text);
}

// A click's answer to the yes/no prompt: 1 on "(Y)ES", 2 on "(N)O", 0 elsewhere.
int YesNoClick(int x, int y) {
  if (y < kPromptTopPx || y > kPromptBottomPx) return 0;
  if (x >= kYesLeftPx && x <= kYesRightPx) return 1;
  if (x >= kNoLeftPx && x <= kNoRightPx) return 2;
  return 0;
}

}  // namespace

std::string_view PopupFit(std::string_view text) {
  // A longer line would print over the border and beyond the pop-up, where closing
  // the pop-up does not wipe it.
  const int columns = kPopupLastTextCol - kPopupCol + 1;
  return text.substr(0, static_cast<size_t>(columns < 0 ? 0 : columns));
}

void PopupLine(int k, const char* text) {
  const PointerHidden hidden;
  PrintAt(kPopupRow + k, kPopupCol, PopupFit(text));
}

void PopupLines(std::span<const char* const> lines, int firstK) {
  const PointerHidden hidden;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] != nullptr) PrintAt(kPopupRow + firstK + static_cast<int>(k), kPopupCol, PopupFit(lines[k]));
  }
}

void PrintPopupLines(std::initializer_list<PopupText> lines) {
  const PointerHidden hidden;
  for (const PopupText& line : lines) PrintAt(kPopupRow + line.k, kPopupCol, PopupFit(line.text));
}

void PrintPopupHeading(std::string_view heading) {
  PrintPopupLines({{0, kPopupDashes}, {1, std::string(heading)}, {2, kPopupDashes}});
}

void ShowErrorDialog(std::initializer_list<PopupText> lines) {
  ErrorFlag = 1;
  ShowErrorBanner();
  PrintPopupLines(lines);
  PressSpaceToContinue();
  ClosePopup();
}

void ResetPopupState() { PopupSave.assign(kClosedWords, 0); }

void OpenPopup() {
  // Resizing discards what the buffer held.
  PopupSave.assign(kPopupSaveWords, 0);
  HideMouse();
  if (!ScreenGetBlock(kPopupX1, kPopupY1, kPopupX2, kPopupY2, PopupSave)) {
    ShowMouse();
    return;
  }
  ScreenFillRect(kPopupX1, kPopupY1, kPopupX2, kPopupY2, 0);
  TextSetColor(15);
  ScreenBox(kPopupBox, 15);
  ShowMouse();
}

void ClosePopup() {
  HideMouse();
  ScreenFillRect(kPopupX1, kPopupY1, kPopupX2, kPopupY2, 0);
  // XOR onto the cleared rectangle gives back exactly the saved pixels. A closed
  // pop-up's buffer holds no block, and then the rectangle simply stays clear.
  if (PopupSave.size() > kClosedWords &&
      !ScreenPutBlock(kPopupX1, kPopupY1, PopupSave, PutAction::Xor)) {
    // Cannot happen: the block was taken from this very place.
  }
  ShowMouse();
  PopupSave.assign(kClosedWords, 0);
}

void ClearPopup() {
  const PointerHidden hidden;
  ScreenFillRect(kPopupInterior.x1, kPopupInterior.y1, kPopupInterior.x2, kPopupInterior.y2, 0);
}

void ShowErrorBanner() {
  OpenPopup();
  const PointerHidden hidden;
  TextSetColor(15);
  PrintAt(kPopupRow, kPopupCol, kPopupDashes);
  PrintAt(kPopupRow + 1, kPopupCol, "***ERROR - FUNCTION ABORTED***");
  PrintAt(kPopupRow + 2, kPopupCol, kPopupDashes);
}

void PressSpaceToContinue() {
  PrintPrompt(" Press [Space] to continue.");
  // A Space typed before the prompt appeared must not end it.
  FlushKeyboard();
  for (;;) {
    if (KeyboardRead() == kKeySpace) return;
    int x = 0, y = 0;
    if (!LeftPress(x, y)) continue;
    if (y >= kPromptTopPx && y <= kPromptBottomPx && x >= kPromptLeftPx && x <= kPromptRightPx) return;
  }
}

bool AskYes() {
  // Keys typed before the question are read and ignored, not flushed.
  PrintPrompt("     (Y)ES   or   (N)O");
  for (;;) {
    const std::string key = KeyboardRead();
    if (key == "N" || key == "n") return false;
    if (key == "Y" || key == "y") return true;
    int x = 0, y = 0;
    if (!LeftPress(x, y)) continue;
    // 1 for a click on YES, 2 on NO.
    if (const int clicked = YesNoClick(x, y); clicked != 0) return clicked == 1;
  }
}

void ReadMenuChoice(float& choice) {
  for (;;) {
    const std::string key = KeyboardRead();
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '8') {
      choice = static_cast<float>(2 * (key[0] - '0') - 1);
      return;
    }
    if (!key.empty()) {
      AbortFlag = 0;
      if (key == kKeySpace || key == kKeyEsc) {
        AbortFlag = 1;
        return;
      }
    }
    int x = 0, y = 0;
    if (!LeftPress(x, y)) continue;
    AbortFlag = 0;
    if (x > kMenuClickX2 || x < kMenuClickX1 || y < kMenuClickY1 || y > kMenuClickY2) {
      AbortFlag = 1;
      return;
    }
    // Rounded down, so the pixel row above an item's text row counts to the item.
    choice = std::floor(static_cast<float>(y - kMenuFirstItemPx) / 8.0f) + 1.0f;
    return;
  }
}

bool AskAreYouSure(const char* title) {
  OpenPopup();
  HideMouse();
  PrintAt(21, 27, title);
  PrintAt(23, 27, "        Are You Sure?");
  ShowMouse();
  const bool yes = AskYes();
  ClosePopup();
  return yes;
}

void WaitForSpace() {
  FlushKeyboard();
  while (KeyboardRead() != kKeySpace) {
  }
}

void FlushKeyboard() {
  // Twenty reads that discard what they get empty the 15-key buffer; emptying it at
  // once does the same without waiting for more input in the reads that find nothing.
  KeyboardFlush();
}

namespace {

// What fits on a message line: a longer text ("Save Random Set:Select 100th frame to
// save.", 43 characters) would run on past the last column into the edit window's
// corner and its border.
std::string_view OnMessageLine(std::string_view text) {
  return text.substr(0, static_cast<size_t>(std::max(0, kLastMessageCol - kMessageCol + 1)));
}

}  // namespace

void ShowMessageLines(std::string_view line1, std::string_view line2) {
  const PointerHidden hidden;
  ClearMessageLines();
  PrintAt(kMessageRow, kMessageCol, OnMessageLine(line1));
  if (!line2.empty()) PrintAt(kSecondMessageRow, kMessageCol, OnMessageLine(line2));
}
