// The entries of the command list, in the order the list shows them.
#include "core/command_list.h"

#include <array>
#include <cctype>

namespace {

// Rows 4..14 of the command list, left column first; the right column begins 22
// characters further right.
constexpr std::array<CommandListEntry, 2 * kCommandListRows> kEntries{{
    {'A', "[A] Animate Frames"},
    {'B', "[B] Frame Boundaries"},
    {'C', "[C] Clear Active Page"},
    {'D', "[D] Duplicate Frame"},
    {'E', "[E] Erase Frame"},
    {'F', "[F] Fill Area"},
    {'G', "[G] Get Frame"},
    {'H', "[H] Horizontal Flip"},
    {'L', "[L] Load Frame(s)"},
    {'M', "[M] Move Image"},
    {'\t', "[Tab] Next Page"},
    {'N', "[N] New Palette"},
    {'O', "[O] Overlay Frames"},
    {'P', "[P] Put Frame"},
    {'Q', "[Q] Quit To Dos"},
    {'R', "[R] Rotate Image"},
    {'S', "[S] Save Frame(s)"},
    {'V', "[V] Vertical Flip"},
    {'W', "[W] Wipe All Pages"},
    {'X', "[X] Exchange Frames"},
    {'Z', "[Z] Shapes & Things"},
    {'\x1b', "[Esc] Abort Fuction"},
}};

}  // namespace

const CommandListEntry& LeftCommand(int k) { return kEntries[static_cast<size_t>(k - 1)]; }

const CommandListEntry& RightCommand(int k) {
  return kEntries[static_cast<size_t>(kCommandListRows + k - 1)];
}

const CommandListEntry* FindCommandForKey(std::string_view key) {
  // The whole key string is compared, so the Up arrow ("\0H") never starts "H".
  if (key.size() != 1) return nullptr;
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  for (const CommandListEntry& entry : kEntries) {
    if (entry.key == wanted) return &entry;
  }
  return nullptr;
}
