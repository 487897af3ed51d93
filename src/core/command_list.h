// The command list of the main screen: the keys and texts of its entries, which the
// list shows and the dispatchers of the main loop look their commands up in.
#pragma once

#include <string_view>

struct CommandListEntry {
  char key;               // the key that starts it (letters in either case), '\t', or Esc
  std::string_view text;  // its entry in the command list
};

// Entries of the command list: kCommandListRows rows, left column then right column.
constexpr int kCommandListRows = 11;
// Left column entry of list row k (1..11), and the right column entry.
const CommandListEntry& LeftCommand(int k);
const CommandListEntry& RightCommand(int k);
// The entry whose key is the key string, or nullptr.
const CommandListEntry* FindCommandForKey(std::string_view key);
