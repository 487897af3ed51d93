// The command table: the procedure each key of the command list starts.
#include "app/commands.h"

#include "animation/animate.h"
#include "app/quit.h"
#include "core/state.h"
#include "drawing/fill_area.h"
#include "drawing/shapes_menu.h"
#include "editwin/onion_skin.h"
#include "history/journal.h"
#include "palette/new_palette.h"
#include "sets/menus.h"
#include "storage/frame_boundaries.h"
#include "storage/move_image.h"
#include "storage/pages.h"
#include "storage/transfer.h"
#include "storage/transforms.h"

namespace {

struct Command {
  char key;        // the key of its entry in the command list
  void (*run)();   // what it starts
};

// In the order of the command list; Esc only aborts inside commands.
constexpr Command kCommands[] = {
    {'A', AnimateFrames},
    {'B', FrameBoundaries},
    {'C', ClearActivePage},
    {'D', DuplicateFrame},
    {'E', EraseFrame},
    {'F', FillArea},
    {'G', GetFrame},
    {'H', HorizontalFlip},
    {'L', LoadMenu},
    {'M', MoveImage},
    {'\t', NextPage},
    {'N', NewPalette},
    {'O', OverlayFrames},
    {'P', PutFrame},
    {'Q', QuitToDos},
    {'R', RotateImage},
    {'S', SaveMenu},
    {'V', VerticalFlip},
    {'W', WipeAllPages},
    {'X', ExchangeFrames},
    {'Z', ShapesMenu},
};

// A key bound here but missing from the command list could never be typed or clicked.
constexpr bool IsListed(char key) {
  for (const CommandListEntry& entry : kCommandListEntries) {
    if (entry.key == key) return true;
  }
  return false;
}
constexpr bool EveryBoundKeyIsListed() {
  for (const Command& command : kCommands) {
    if (!IsListed(command.key)) return false;
  }
  return true;
}
static_assert(EveryBoundKeyIsListed(), "every key of the command table has its entry in the command list");

}  // namespace

std::string_view CommandStepName(const CommandListEntry& entry) {
  std::string_view name = entry.text;
  const size_t keyEnd = name.find("] ");
  if (keyEnd != std::string_view::npos) name.remove_prefix(keyEnd + 2);
  return name;
}

std::string_view PlotStepName() { return DrawMode == 0 ? "Plot" : "Line"; }

void RunCommand(const CommandListEntry& entry) {
  for (const Command& command : kCommands) {
    if (command.key != entry.key) continue;
    command.run();
    // A journal that stopped for want of room starts again after a save that found it.
    if (command.key == 'S') JournalAfterSave();
    // The onion skin's dots follow what the command changed: the active frame, the
    // reference's slot (a Put into it, an Exchange, a Wipe), the frame size.
    PaintOnionDots();
  }
}
