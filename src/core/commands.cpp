// The table of the commands that the command list shows and the keys start.
#include "core/commands.h"

#include <array>
#include <cctype>

#include "core/dispatch.h"
#include "files/menus.h"
#include "palette/palette.h"
#include "storage/pages.h"
#include "storage/transfer.h"
#include "storage/transforms.h"

namespace {

// Rows 4..14 of the command list, left column first; the right column begins 22
// characters further right. Animate Frames, Fill Area and Shapes & Things come with
// later subsystems and start nothing for now.
constexpr std::array<Command, 2 * kCommandListRows> kCommands{{
    {'A', "[A] Animate Frames", nullptr},
    {'B', "[B] Frame Boundaries", FrameBoundaries},
    {'C', "[C] Clear Active Page", ClearActivePage},
    {'D', "[D] Duplicate Frame", DuplicateFrame},
    {'E', "[E] Erase Frame", EraseFrame},
    {'F', "[F] Fill Area", nullptr},
    {'G', "[G] Get Frame", GetFrame},
    {'H', "[H] Horizontal Flip", HorizontalFlip},
    {'L', "[L] Load Frame(s)", LoadMenu},
    {'M', "[M] Move Image", MoveImage},
    {'\t', "[Tab] Next Page", NextPage},
    {'N', "[N] New Palette", NewPalette},
    {'O', "[O] Overlay Frames", OverlayFrames},
    {'P', "[P] Put Frame", PutFrame},
    {'Q', "[Q] Quit To Dos", QuitToDos},
    {'R', "[R] Rotate Image", RotateImage},
    {'S', "[S] Save Frame(s)", SaveMenu},
    {'V', "[V] Vertical Flip", VerticalFlip},
    {'W', "[W] Wipe All Pages", WipeAllPages},
    {'X', "[X] Exchange Frames", ExchangeFrames},
    {'Z', "[Z] Shapes & Things", nullptr},
    // Esc only aborts inside commands.
    {'\x1b', "[Esc] Abort Fuction", nullptr},
}};

}  // namespace

const Command& LeftCommand(int k) { return kCommands[static_cast<size_t>(k - 1)]; }

const Command& RightCommand(int k) {
  return kCommands[static_cast<size_t>(kCommandListRows + k - 1)];
}

const Command* FindCommandForKey(std::string_view key) {
  // The whole key string is compared, so the Up arrow ("\0H") never starts "H".
  if (key.size() != 1) return nullptr;
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  for (const Command& command : kCommands) {
    if (command.key == wanted) return &command;
  }
  return nullptr;
}

void RunCommand(const Command& command) {
  if (command.run != nullptr) command.run();
}
