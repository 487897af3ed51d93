// Make a .SET File: introduction, path, name, count and size, palette, summary, write.
#include "sets/make_set_file.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "files/array_files.h"
#include "files/file_dialogs.h"
#include "formats/set_file.h"
#include "platform/ega/text.h"
#include "sets/set_screen.h"
#include "storage/pages.h"
#include "ui/disk_checks.h"
#include "ui/entry.h"
#include "ui/popup.h"

namespace {

constexpr const char* kHeading = "|      MAKE A .SET FILE      |";
constexpr int kMaxArraySize = 500;
// An EGA colour has six bits, two each for red, green and blue: 0 to 63.
constexpr int kMaxColor = 63;
constexpr const char* kSetNameHint = " (12 Characters, No Extension)";

// Prints `text` at pop-up line k and takes a number of at most `digits` right behind it.
int AskNumber(int k, const std::string& text, int digits) {
  // Stays 0 if the entry stores nothing.
  int32_t value = 0;
  HideMouse();
  PrintAt(kPopupRow + k, kPopupCol, text);
  // The column is read after the text is printed, so the field starts where the text ended,
  // whatever its length.
  EnterNumber(kPopupRow + k, TextCursorCol(), digits, value);
  ShowMouse();
  return static_cast<int>(value);
}


// On Yes the pop-up stays open for the steps that follow, which only clear it; on No it is closed
// here, as the caller returns at once.
bool AskIntroduction() {
  static constexpr const char* kLines[] = {
      " This option allows you to    ", " create a .SET file for a set ", " of frames not made by this   ",
      " program. You need to know the", " number of frames and their   ", " array size (offset). These   ",
      " numbers must be EXACT. If the", " values are incorrect, the    ", " file will not load. You may  ",
      " save the current palette in  ", " the .SET  file or enter      ", " palette values yourself.     ",
  };
  OpenPopup();
  PrintPopupHeading(kHeading);
  PopupLines(kLines, 3);
  PopupLine(17, " Create a .SET file?");
  if (AskYes()) return true;
  ClosePopup();
  return false;
}


// Fills in everything in `info` but the palette. The array size is first worked out from the width
// and height, and a typed one replaces it only after a Yes, for sets whose frames are stored at
// another offset.
void AskCountAndSize(SetInfo& info) {
  ClearPopup();
  PrintPopupHeading(kHeading);
  info.frameCount = static_cast<int16_t>(AskNumber(4, "Enter number of frames =", 2));
  info.frameWidth = static_cast<int16_t>(AskNumber(6, "Enter width of frames =", 2));
  info.frameHeight = static_cast<int16_t>(AskNumber(8, "Enter height of frames =", 2));
  info.arraySize = static_cast<int16_t>(ArrayDim(info.frameWidth, info.frameHeight));
  PrintPopupLines({{10, "Array Size (Offset) =" + NumberText(info.arraySize)},
                   {12, " Change Array Size (Offset)?"}});
  if (!AskYes()) return;
  int arraySize = 0;
  // Three digits allow up to 999, so a size above 500 is asked for again: 640 is refused, 480
  // taken.
  do {
    HideMouse();
    PrintAt(32, kPopupCol, std::string(28, ' '));
    // The new prompt has 16 characters and the question it replaces 28: without the blanks the
    // question's end, and a refused number, would stay beside it.
    PrintAt(kPopupRow + 12, kPopupCol, std::string(28, ' '));
    ShowMouse();
    arraySize = AskNumber(12, " New Array Size?", 3);
  } while (arraySize > kMaxArraySize);
  info.arraySize = static_cast<int16_t>(arraySize);
}

// Takes the current palette whole, or asks for the entries one by one on a cleared pop-up.
void AskPalette(SetInfo& info) {
  PopupLine(16, " Use current palette in file?");
  if (AskYes()) {
    info.palette = CurrentPalette;
    return;
  }
  ClearPopup();
  PrintPopupHeading(kHeading);
  for (int n = 0; n < kSetPaletteEntries; ++n) {
    int color = 0;
    // Two digits allow up to 99: 70 is asked for again, 63 is taken.
    do {
      // Wipes the previous entry's prompt and number, or the refused one, before the line is used
      // again.
      PopupLine(4, "                              ");
      // The hint comes with entry 15 alone and sits on the line below, which the blanks above do
      // not touch.
      if (n == 15) PopupLine(5, "(63 Strongly Recommended)");
      color = AskNumber(4, "Enter Color" + NumberText(n) + ":", 2);
    } while (color > kMaxColor);
    info.palette[static_cast<size_t>(n)] = static_cast<int16_t>(color);
  }
}

// Shows all that was gathered and returns the answer; it writes nothing and leaves the pop-up open
// for the caller to close.
bool ConfirmSummary(const SetInfo& info, const std::string& setName) {
  ClearPopup();
  PrintPopupLines({{0, " Number of Frames:" + NumberText(info.frameCount)},
                   {1, " Width:" + NumberText(info.frameWidth)},
                   {2, " Height:" + NumberText(info.frameHeight)},
                   {3, " Array Size:" + NumberText(info.arraySize)},
                   {5, " Palette:"}});
  HideMouse();
  for (int n = 0; n < kSetPaletteEntries; ++n) {
    const int k = n < 8 ? 6 + n : n - 2;
    const int col = n < 8 ? kPopupCol : kPopupCol + 15;
    PrintAt(kPopupRow + k, col, " Color" + NumberText(n) + ":" + NumberText(info.palette[static_cast<size_t>(n)]));
  }
  ShowMouse();
  PrintPopupLines({{15, " Save As:"}, {16, "PATH>" + ShownPath()}, {17, "FILE>" + setName}});
  return AskYes();
}

// Checks the free space for 47 bytes, then saves the SET file; ErrorFlag = 1 after a
// failure's dialog.
void WriteSetFile(const std::string& fullName, const SetInfo& info) {
  CheckFreeSpace(kSetFileBytes);
  if (ErrorFlag == 1) return;
  const std::array<uint16_t, kSetInfoWords> words = SetInfoWords(info);
  // Cleared just before the save, so that the flag afterwards tells of the save alone.
  ErrorFlag = 0;
  SaveArrayToFile(fullName, std::vector<uint16_t>(words.begin(), words.end()), kSetDataBytes);
}

}  // namespace

// Gathers all the values in memory first; the target drive is checked and the file written only
// after the summary is confirmed. A failed check shows in ErrorFlag and ends the command before
// the write.
void MakeSetFile() {
  if (!AskIntroduction()) return;
  AskSavePath(kHeading);
  // A set's frame file may have up to 12 characters before its dot, as the set saves
  // allow, and its SET file the same.
  const std::string setName = AskFileName(7, {"Filename?                     ", kSetNameHint, " (Same as graphics filename)  "},
                                          static_cast<int>(kMaxSetStemChars), ".SET");
  SetInfo info;
  AskCountAndSize(info);
  AskPalette(info);
  const bool save = ConfirmSummary(info, setName);
  // Closed before the answer is looked at, so neither answer leaves the pop-up on the screen.
  ClosePopup();
  if (!save) return;
  // The name part typed, then ".SET": the SET file that a frame file of that name has.
  const std::string fullName = SetFileName(CurrentPath, setName);
  CheckTargetDrive(fullName);
  if (ErrorFlag == 1) return;
  WriteSetFile(fullName, info);
}
