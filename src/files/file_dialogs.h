// The path and mask questions shared by the load and save dialogs.
#pragma once

#include <string>
#include <string_view>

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
// The file search dialog inside an open pop-up: shows path and mask under the heading
// line and asks until the user answers Yes; returns CurrentPath + FileMask.
std::string FileSearchDialog(std::string_view heading);
