// The one pop-up window with its prompts, the menu reader and the key waits.
#pragma once

#include <cstdint>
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
// 1 = yes, 2 = no.
void AskYesNo(int& answer);
// 2n-1 for digit n, or the row choice of a click; AbortFlag = 1 for Space, Esc or a
// click outside the pop-up.
void ReadMenuChoice(float& choice);
// A pop-up with `title` on row 21 and "Are You Sure?" on row 23, answered yes (1) or
// no (2), and closed again.
void AskAreYouSure(const char* title, int& answer);
void WaitForSpace();
void FlushKeyboard();
int16_t CalibrateSpeed();
// Prints a pop-up text line at row PopupRow + k, column PopupCol (mouse hidden around it).
void PopupLine(int k, const char* text);
