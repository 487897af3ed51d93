// Save Animation Sequence: the question, the save-name dialog and the set's two files.
#include "animation/save_sequence.h"

#include <string>

#include "sets/save_sets.h"
#include "sets/set_screen.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

constexpr const char* kHeading = "|  SAVE  ANIMATION SEQUENCE  |";

}  // namespace

// The frames are in the buffer already, arraySize words apart: the size the set's write
// takes from the frame size in force, which the animation never changes.
void SaveAnimationSequence(std::vector<uint16_t>& frames, int count, int /*arraySize*/) {
  OpenPopup();
  PrintPopupHeading(kHeading);
  PrintPopupLines({{5, " Save current animation       "},
                   {6, " sequence to disk as a frame  "},
                   {7, " set?                         "}});
  if (!AskYes()) {
    ClosePopup();
    return;
  }
  std::string fullName;
  if (!AskSaveName(kHeading, fullName)) return;
  WriteFrameSet(fullName, frames, count);
}
