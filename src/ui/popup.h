// The one pop-up window with its prompts, the menu reader and the key waits.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The screen under the open pop-up as an image block (2 words while closed).
extern std::vector<uint16_t> PopupSave;

// No pop-up open, as a run starts.
void ResetPopupState();
void OpenPopup();
void ClosePopup();
void ClearPopup();
void ShowErrorBanner();
void PressSpaceToContinue();
// The (Y)ES or (N)O prompt on the pop-up's bottom line: true for Yes (Y, y or a click
// on YES), false for No.
[[nodiscard]] bool AskYes();
// 2n-1 for digit n, or the row choice of a click; AbortFlag = 1 for Space, Esc or a
// click outside the pop-up.
void ReadMenuChoice(float& choice);
// A pop-up with `title` on row 21 and "Are You Sure?" on row 23, answered (true for
// yes), and closed again.
[[nodiscard]] bool AskAreYouSure(const char* title);
void WaitForSpace();
void FlushKeyboard();
// Prints a pop-up text line at row kPopupRow + k, column kPopupCol (mouse hidden around it).
void PopupLine(int k, const char* text);
// Prints a pop-up's text table, line k at row kPopupRow + firstK + k (a nullptr line
// stays blank), with the mouse pointer hidden around it.
void PopupLines(std::span<const char* const> lines, int firstK = 0);
// The same for dialogs whose lines are made as they open: each line at its row
// kPopupRow + k.
struct PopupText {
  int k;
  std::string text;
};
void PrintPopupLines(std::initializer_list<PopupText> lines);
// Clears the message lines and prints line 1 and line 2 from kMessageCol, each cut at
// the last column.
void ShowMessageLines(std::string_view line1, std::string_view line2 = {});
// The dash line, the heading and the dash line at pop-up lines 0..2.
void PrintPopupHeading(std::string_view heading);
// The common error dialog: ErrorFlag = 1, the banner, the lines, "Press [Space]", close.
void ShowErrorDialog(std::initializer_list<PopupText> lines);

// The line of dashes above and below a pop-up's title.
constexpr const char* kPopupDashes = "------------------------------";
// The part of a pop-up text line that starts at column kPopupCol and ends at the border.
std::string_view PopupFit(std::string_view text);
