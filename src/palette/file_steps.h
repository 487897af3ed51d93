// The steps the palette and pattern file dialogs share: their path and name pages,
// the screen kept around the file picker, and the write of a small file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ega/image_block.h"

// Clears the pop-up and prints the three title lines (dashes, title, dashes).
void PrintTitle(std::string_view title);
// The path page of a save: "Save on path:" and "PATH>" under the title, asked until
// the user accepts; No asks "Enter new path:" with ">" on the line after it.
void AskSavePath(std::string_view title);
// The path page of a load: " Search on path:" and ">" under the title, asked until the
// user accepts; No clears the pop-up and asks " New Path?" at line newPathK.
void AskSearchPath(std::string_view title, int newPathK);
// "Filename?", " (8 Characters - No Extension)" and ">" from line k; the typed name
// (at most 8 characters) with `extension` appended.
std::string AskFileName(int k, std::string_view extension);
// "Save as:", "PATH>" and "FILE>" from line k, then Yes or No: true for Yes.
bool ConfirmSaveAs(int k, const std::string& fileName);

// The storage page and the active frame on screen, kept while the file picker uses
// the whole screen.
struct KeptScreen {
  std::optional<std::vector<uint16_t>> storage;
  std::optional<std::vector<uint16_t>> frame;
};
KeptScreen KeepScreen();
// Lists the files of `mask` and asks `question` + name + " ?" about the one picked;
// the picked name when the answer was Yes. The screen shows the picker afterwards.
std::optional<std::string> PickAndConfirm(const std::string& mask, std::string_view question);
// The main screen drawn again with the kept storage page and active frame (put back
// with `frameAction`), the edit window rebuilt from it, the mode display.
void RestoreScreen(const KeptScreen& kept, PutAction frameAction);

// The file searched for, read once and checked for a memory-image file of `dataBytes`
// data bytes: its bytes, or nothing after the dialog of the check that failed
// (ErrorFlag = 1).
std::optional<std::vector<uint8_t>> ReadCheckedFile(const std::string& fullName, int dataBytes);

// "Saving..." on the message lines, the drive and free-space checks for the whole file,
// then the file of the first `dataBytes` bytes of `words`; ErrorFlag = 1 after a failure.
void WriteSmallFile(const std::string& fullName, const std::vector<uint16_t>& words, int dataBytes);
