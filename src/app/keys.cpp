// The keyboard dispatcher of the main loop: cursor keys, plotting, colour keys and
// the letter commands.
#include "app/keys.h"

#include <string>

#include "app/commands.h"
#include "app/open_files.h"
#include "core/state.h"
#include "editwin/colors.h"
#include "editwin/cursor.h"
#include "editwin/draw_modes.h"
#include "files/save_again.h"
#include "history/undo.h"
#include "platform/bios/keyboard.h"
#include "storage/onion_reference.h"

namespace {

struct ControlKey {
  const std::string* key;
  void (*run)();
};

// The control keys of the main loop: undo and redo, and the onion skin.
const ControlKey kControlKeys[] = {
    {&kKeyCtrlZ, UndoStep},
    {&kKeyCtrlY, RedoStep},
    {&kKeyCtrlO, ToggleOnionSkin},
    {&kKeyCtrlP, ShowPreviousOnionFrame},
    {&kKeyCtrlN, ShowNextOnionFrame},
    {&kKeyCtrlS, SaveFrameAgain},
};

}  // namespace

void HandleKey() {
  // Files dropped on the window open before the next key is read.
  if (OpenDroppedFiles()) return;
  const std::string key = KeyboardRead();
  if (key.empty()) return;
  // Every key wraps a cursor left outside the frame (a click right of a narrow frame,
  // or a frame made smaller), and a key that wrapped it does not plot.
  ClearHistoryNote();
  ClearOnionNote();
  ClearOpenNote();
  const bool wrapped = MoveCursorByKey(key);
  for (const ControlKey& control : kControlKeys) {
    if (key == *control.key) control.run();
  }
  std::string_view step = "Change";
  if ((key == kKeyInsert || key == kKeyEnter) && !wrapped) {
    PlotAtCursor();
    step = PlotStepName();
  }
  // The eyedropper takes the colour under the cursor; the colour is no step.
  if (key == "I" || key == "i") TakeColorOfPixel(CursorX, CursorY);
  if (const int colorStep = StepColorByKey(key); colorStep != 0) StepColor(colorStep);
  if (const CommandListEntry* entry = FindCommandForKey(key)) {
    RunCommand(*entry);
    step = CommandStepName(*entry);
  }
  // Whatever the key changed is one step of the undo history.
  RecordStep(step);
}
