// The replay script: its lines, parsed once before the program starts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A drag is a Press that holds the button, the Moves of the pointer at a steady rate,
// and a Release.
enum class ScriptLineKind { Key, Press, Move, Release, Idle, Shot, Dump, Drop };

// The steady rate of the pointer in a `drag` or a `move`: this many screen pixels along
// the movement's longer axis, one movement at least every kMoveIntervalMs of the clock.
constexpr int kMoveStepPx = 3;
constexpr int kMoveIntervalMs = 10;

struct ScriptLine {
  ScriptLineKind kind = ScriptLineKind::Key;
  int lineNumber = 0;   // in the script file, counting from 1
  std::string key;      // Key: the key string as the keyboard buffer holds it
  int button = 0;       // Press, Release: 0 left, 1 right, 2 middle
  bool held = false;    // Press: the button stays down until a Release line
  int x = 0, y = 0;     // Press, Move, Release: screen pixel
  long long idleReads = 0;  // Idle: key reads that must find nothing
  std::string path;     // Shot, Dump: the file to write
  std::vector<std::string> paths;  // Drop: the files dropped on the window, in order
};

struct ScriptError {
  int lineNumber = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;  // `type` is spread into one Key line per character
  std::optional<ScriptError> error;
};

// Parses the whole script text. Blank lines and lines whose first non-blank character
// is '#' are skipped. Relative shot and dump paths are taken relative to `baseDir`
// (empty: as they stand).
ParsedScript ParseScript(std::string_view text, const std::string& baseDir = "");

// The key string a `key` line names ("" for a name that is no key): one printable
// character, or Enter, Esc, Tab, Space, Backspace, Up, Down, Left, Right, Insert, or
// Ctrl+A ... Ctrl+Z (the control codes 1 ... 26) (names without regard to case).
std::string KeyFromName(std::string_view name);

// A readable name of a key string, for messages ("Up", "Enter", "a").
std::string KeyDisplayName(const std::string& key);
