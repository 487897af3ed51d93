// The full-screen file picker: the listing, the "Filename: " field and clicks on names.
#include "ui/file_picker.h"

#include <array>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/dos_search.h"
#include "platform/ega/screen.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 40;
constexpr int kColumnWidthChars = 16;
constexpr int kColumnWidthPx = 128;
constexpr int kFieldRow = 43;
constexpr int kFieldCol = 11;
constexpr int kFieldChars = 12;
// Clicks on text rows 41..43 (the prompt line among them) never pick a name.
constexpr int kListingBottomPx = 320;

// Names as listed: Names[c][r] at text row r, column 16c - 15 (indices from 1).
using NameTable = std::array<std::array<std::string, kRows + 1>, kColumns + 1>;

int ListColumn(int c) { return kColumnWidthChars * c - 15; }

void ListName(NameTable& names, int c, int r, const std::string& found) {
  names[c][r] = found;
  PrintAt(r, ListColumn(c), found);
}

// Fills the table in the order the search returns the names, row by row; at most 200.
void ListFiles(NameTable& names, const std::string& first) {
  ListName(names, 1, 1, first);
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      if (r == 1 && c == 1) continue;
      const std::string next = FindNextFile();
      if (next.empty()) return;
      ListName(names, c, r, next);
    }
  }
}

// Entered with the pointer hidden for the listing: the one ShowMouse here undoes that.
void ShowNoFilesDialog(const std::string& mask) {
  ErrorFlag = 1;
  OpenPopup();
  PrintAt(kPopupRow + 4, kPopupCol, " No Files Found Matching:");
  PrintAt(kPopupRow + 6, kPopupCol, PopupFit(">" + mask));  // a long mask stops at the border
  ShowMouse();
  PressSpaceToContinue();
  ClosePopup();
}

void PrintField(const std::string& typed) {
  const PointerHidden hidden;
  PrintAt(kFieldRow, kFieldCol, std::string(kFieldChars, ' '));
  PrintAt(kFieldRow, kFieldCol, typed);
}

bool IsNameCharacter(const std::string& key) {
  return !key.empty() && IsTypableCharacter(static_cast<unsigned char>(key[0]));
}

enum class FieldOutcome { Waiting, Escaped, Restart };

// One key of the typed-name field.
FieldOutcome TypeKey(const std::string& key, std::string& typed) {
  ErrorFlag = 0;
  if (key == kKeyEsc) return FieldOutcome::Escaped;
  if (key == kKeyBackspace && !typed.empty()) {
    typed.pop_back();
    PrintField(typed);
    return FieldOutcome::Waiting;
  }
  if (!IsNameCharacter(key)) return FieldOutcome::Waiting;
  // A thirteenth character throws the whole field away.
  if (typed.size() + 1 > kFieldChars) return FieldOutcome::Restart;
  HideMouse();
  PrintAt(kFieldRow, kFieldCol + static_cast<int>(typed.size()), key.substr(0, 1));
  ShowMouse();
  typed += key[0];
  return FieldOutcome::Waiting;
}

// The name under the last left click, or "" for none.
std::string ClickedName(const NameTable& names) {
  int count = 0, x = 0, y = 0;
  MouseButtonPress(0, count, x, y);
  if (count == 0 || y >= kListingBottomPx || y < 0 || x < 0) return "";
  const int r = y / 8 + 1;
  const int c = x / kColumnWidthPx + 1;
  if (r > kRows || c > kColumns) return "";
  return names[c][r];
}

}  // namespace

void PickFile(const std::string& mask, std::string& name) {
  HideMouse();
  ScreenClear();
  const std::string first = FindFirstFile(mask);
  ErrorFlag = 0;
  if (first.empty()) {
    ShowNoFilesDialog(mask);
    return;
  }
  NameTable names;
  ListFiles(names, first);
  PrintAt(kFieldRow, 1, "Filename: ");
  ShowMouse();

  std::string typed;
  PrintField(typed);
  for (;;) {
    const std::string key = KeyboardRead();
    if (key == kKeyEnter) {
      if (!typed.empty()) {
        PrintField(typed);
        name = typed;
        return;
      }
      typed.clear();
      PrintField(typed);
      continue;
    }
    if (!key.empty()) {
      switch (TypeKey(key, typed)) {
        case FieldOutcome::Escaped: ErrorFlag = 1; return;
        case FieldOutcome::Restart: typed.clear(); PrintField(typed); continue;
        default: continue;
      }
    }
    const std::string clicked = ClickedName(names);
    if (!clicked.empty()) {
      name = clicked;
      return;
    }
  }
}
