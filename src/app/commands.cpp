// The command table: the procedure each key of the command list starts.
#include "app/commands.h"

#include "animation/animate.h"
#include "app/quit.h"
#include "drawing/fill_area.h"
#include "drawing/shapes_menu.h"
#include "sets/menus.h"
#include "palette/palette.h"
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

}  // namespace

void RunCommand(const CommandListEntry& entry) {
  for (const Command& command : kCommands) {
    if (command.key == entry.key) command.run();
  }
}
