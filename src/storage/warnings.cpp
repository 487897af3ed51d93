// The active-frame warning and the switch that turns it on and off.
#include "storage/warnings.h"

#include <string>

#include "core/state.h"
#include "ui/popup.h"

// With warnings off this returns before touching AbortFlag, so the flag keeps whatever value it
// had on entry.
void ActiveFrameWarning() {
  if (WarningsOn == 0) return;
  static constexpr const char* kLines[] = {
      kPopupDashes, "|    **    WARNING!    **    |", kPopupDashes, nullptr,
      " Active frame will be erased.", nullptr, nullptr, nullptr,
      " Proceed with this function?",
  };
  OpenPopup();
  PopupLines(kLines);
  // Both answers write the flag, so a 1 left from an earlier refusal does not outlive a yes.
  AbortFlag = AskYes() ? 0 : 1;
  ClosePopup();
}

void ToggleWarnings() {
  static constexpr const char* kExplanation[] = {
      kPopupDashes, "|    Active Frame Warnings   |",
      kPopupDashes, nullptr,
      " This function will turn on or", " off the warning window that  ",
      " cautions- 'Active Frame Will ", " Be Erased'. Experienced users",
      " will find these warnings more", " annoying than helpfull.    ",
  };
  OpenPopup();
  PopupLines(kExplanation);
  const bool on = WarningsOn == 1;
  const std::string now = on ? "ON" : "OFF";
  const std::string other = on ? "OFF" : "ON";
  PopupLine(11, (" Warning messages are now " + now).c_str());
  PopupLine(13, (" Turn them " + other + "?").c_str());
  // The new value comes from the state read before the question, so it matches the wording shown;
  // a no leaves the switch alone.
  if (AskYes()) WarningsOn = on ? 0 : 1;
  ClosePopup();
}
