// The command list of the main screen: the keys and texts of its entries, which the
// list shows and the dispatchers of the main loop look their commands up in.
#pragma once

#include <array>
#include <string_view>

struct CommandListEntry {
  char key;               // the key that starts it (letters in either case), '\t', or Esc
  std::string_view text;  // its entry in the command list
};

// Entries of the command list: kCommandListRows rows, left column then right column.
constexpr int kCommandListRows = 11;
// Rows 4..14 of the command list, left column first; the right column begins 22
// characters further right.
inline constexpr std::array<CommandListEntry, 2 * kCommandListRows> kCommandListEntries{{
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

// Left column entry of list row k (1..11), and the right column entry.
const CommandListEntry& LeftCommand(int k);
const CommandListEntry& RightCommand(int k);
// The entry whose key is the key string, or nullptr.
const CommandListEntry* FindCommandForKey(std::string_view key);
