// The look-ups of the command list: an entry by its row and column, or by its key.
#include "core/command_list.h"

#include <cctype>

const CommandListEntry& LeftCommand(int k) { return kCommandListEntries[static_cast<size_t>(k - 1)]; }

const CommandListEntry& RightCommand(int k) {
  return kCommandListEntries[static_cast<size_t>(kCommandListRows + k - 1)];
}

const CommandListEntry* FindCommandForKey(std::string_view key) {
  // The whole key string is compared, so the Up arrow ("\0H") never starts "H".
  if (key.size() != 1) return nullptr;
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  for (const CommandListEntry& entry : kCommandListEntries) {
    if (entry.key == wanted) return &entry;
  }
  return nullptr;
}
