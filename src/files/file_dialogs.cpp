// The path and mask questions of the load and save dialogs, and the file search page.
#include "files/file_dialogs.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "ui/disk_checks.h"
#include "ui/entry.h"
#include "ui/popup.h"

namespace {

constexpr int kPathChars = 25;
constexpr int kMaskChars = 12;

}  // namespace

// The yes/no prompt stays on the bottom line until it is blanked.
void ErasePrompt() {
  HideMouse();
  PrintAt(kPromptRow, kPromptCol, std::string(29, ' '));
  ShowMouse();
}

std::string AskAfterPrompt(int k, int maxChars) {
  std::string typed;
  HideMouse();
  PrintAt(PopupRow + k, PopupCol, ">");
  EnterText(PopupRow + k, PopupCol + 1, maxChars, typed);
  ShowMouse();
  return typed;
}

std::string WithTrailingBackslash(const std::string& typed) {
  if (typed.size() > 1 && typed.back() != '\\') return typed + "\\";
  return typed;
}

std::string ShownPath() { return CurrentPath.empty() ? "(default)" : CurrentPath; }

void AskNewPath(int k) {
  CurrentPath = WithTrailingBackslash(AskAfterPrompt(k, kPathChars));
}

void CheckTargetDrive(const std::string& fullName) {
  ErrorFlag = 0;
  if (fullName.size() < 2 || fullName[1] != ':') return;
  char letter = fullName[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  CheckDrive(std::string(1, letter));
}

std::string FileSearchDialog(std::string_view heading) {
  for (;;) {
    ClearPopup();
    PrintPopupLines({{0, kPopupDashes},
                     {1, std::string(heading)},
                     {2, kPopupDashes},
                     {4, "Search for:"},
                     {5, "PATH>" + ShownPath()},
                     {6, "MASK>" + FileMask}});
    if (AskYes()) return CurrentPath + FileMask;
    ErasePrompt();
    PrintPopupLines({{8, "Enter new path:"}});
    AskNewPath(9);
    PrintPopupLines({{11, "Enter file mask:"}});
    const std::string mask = AskAfterPrompt(12, kMaskChars);
    FileMask = mask.empty() ? "*.*" : mask;
  }
}
