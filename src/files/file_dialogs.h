// The steps of every file dialog, for frames, sets, palettes, patterns and the
// animation's save: the path and mask questions, the path page of a save, the name and
// "Save as:" question, the save with its drive and space checks, the load pages with
// the file picker and the screen kept around it, and the checked read of a file.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ega/image_block.h"
#include "ui/disk_checks.h"

// The longest names the name pages take: a DOS name with its extension (frames and
// sets), or its 8-character name part alone (palettes, patterns, SET files: the
// extension is added), with its hint.
constexpr int kFileNameChars = 12;
constexpr int kNamePartChars = 8;
constexpr std::string_view kNamePartHint = " (8 Characters - No Extension)";

// A typed path longer than one character that does not end in "\" gets one appended;
// "A" or "" stay as typed.
std::string WithTrailingBackslash(const std::string& typed);
// CurrentPath as the dialogs show it: "(default)" when it is empty.
std::string ShownPath();
// Blanks the yes/no prompt on the pop-up's bottom line.
void ErasePrompt();
// Prints ">" at pop-up line k and takes EnterText of at most maxChars right behind it.
std::string AskAfterPrompt(int k, int maxChars);
// Asks for a new path with EnterText (25 characters) right behind a ">" printed at
// pop-up line k, and makes the answer CurrentPath by the rule above.
void AskNewPath(int k);
// A name whose second character is ":" names its drive: CheckDrive of its first
// character, upper-cased. ErrorFlag = 0 for a name without a drive.
void CheckTargetDrive(const std::string& fullName);

// The path page of a save inside the open pop-up, asked again until the user accepts
// the path shown: the page that drawPage draws, "Save on path:" and "PATH>" at lines k
// and k + 1; No asks "Enter new path:" at line k + 3 with ">" on the line after it.
void AskSavePathOnPage(int k, const std::function<void()>& drawPage);
// The same on a cleared pop-up under `heading`, with the path at line 4.
void AskSavePath(std::string_view heading);
// The name page after it: `lines` from pop-up line k ("Filename?" and its hints), ">"
// on the line after them, and the typed name (at most maxChars, without the blanks
// typed before or after it) with `extension`.
std::string AskFileName(int k, std::initializer_list<std::string_view> lines, int maxChars,
                        std::string_view extension = {});
// "Save as:", "PATH>" and "FILE>" from line k, then Yes or No: true for Yes.
[[nodiscard]] bool ConfirmSaveAs(int k, const std::string& fileName);
// "Saving..." on the message lines, the drive and free-space checks for the whole file,
// then the file of the first `dataBytes` bytes of `words`; ErrorFlag = 1 after a failure.
void SaveArrayWithChecks(const std::string& fullName, const std::vector<uint16_t>& words, int dataBytes);

// The file search page of the frame and set loads inside an open pop-up: shows path and
// mask under the heading line and asks until the user answers Yes; returns CurrentPath
// + FileMask.
std::string FileSearchDialog(std::string_view heading);
// The search page of the palette and pattern loads: " Search on path:" and ">" under
// the heading, asked until the user accepts; No clears the pop-up and asks " New Path?"
// at line newPathK.
void AskSearchPath(std::string_view heading, int newPathK);
// Lists the files of `mask` and asks `question` + name + " ?" about the one picked;
// the picked name when the answer was Yes. The screen shows the picker afterwards.
std::optional<std::string> PickAndConfirm(const std::string& mask, std::string_view question);
// The load page of frames and sets: the search page under `heading` in a pop-up, then
// the picker with " Load File: " over the whole screen; the main screen comes back
// with the storage page as it was (and an empty active frame). The name picked when the
// answer was Yes.
std::optional<std::string> PickFileToLoad(std::string_view heading);

// The storage page and the active frame on screen, kept while the file picker uses
// the whole screen (the palette and pattern loads).
struct KeptScreen {
  std::optional<std::vector<uint16_t>> storage;
  std::optional<std::vector<uint16_t>> frame;
};
KeptScreen KeepScreen();
// The main screen drawn again with the kept storage page and active frame (put back
// with `frameAction`), the edit window rebuilt from it, the mode display.
void RestoreScreen(const KeptScreen& kept, PutAction frameAction);

// The file searched for, read once and checked for a memory-image file of `dataBytes`
// data bytes: its bytes, or nothing after the dialog of the check that failed
// (ErrorFlag = 1).
std::optional<std::vector<uint8_t>> ReadCheckedFile(const std::string& fullName, int dataBytes,
                                                    FileLookup lookup = FileLookup::Search);
