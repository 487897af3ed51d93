// The command list of the main screen: one table that the keyboard and the mouse
// dispatchers both start their commands from.
#pragma once

#include <string_view>

struct Command {
  char key;               // the key that starts it (letters in either case), '\t', or Esc
  std::string_view text;  // its entry in the command list
  void (*run)();          // nullptr: the entry starts nothing (yet)
};

// Entries of the command list: kCommandListRows rows, left column then right column.
constexpr int kCommandListRows = 11;
// Left column entry of list row k (1..11), and the right column entry.
const Command& LeftCommand(int k);
const Command& RightCommand(int k);
// The command bound to a key string, or nullptr.
const Command* FindCommandForKey(std::string_view key);
// Runs a command when it has a procedure.
void RunCommand(const Command& command);
