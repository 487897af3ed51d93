// Parsing of replay scripts: one command a line, checked before the program starts.
#include "platform/headless/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "platform/ascii.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/screen.h"

namespace {

// Holds a pointer to the key string instead of a copy, so building the table reads none of the
// strings; they are read only when a lookup runs.
struct NamedKey {
  std::string_view name;
  const std::string* key;
};

// Serves both directions: KeyFromName searches by name, KeyDisplayName by key. The size must match
// the entries, as a spare one would hold a null pointer that KeyDisplayName dereferences.
const std::array<NamedKey, 10> kNamedKeys{{
    {"Enter", &kKeyEnter},
    {"Esc", &kKeyEsc},
    {"Tab", &kKeyTab},
    {"Space", &kKeySpace},
    {"Backspace", &kKeyBackspace},
    {"Up", &kKeyUp},
    {"Down", &kKeyDown},
    {"Left", &kKeyLeft},
    {"Right", &kKeyRight},
    {"Insert", &kKeyInsert},
}};

constexpr std::string_view kCtrlPrefix = "Ctrl+";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same text, so it lives no longer than that text; a string of
// blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits "word rest" at the first blank; `rest` keeps its own blanks but the one after
// the word.
void SplitWord(std::string_view line, std::string_view& word, std::string_view& rest) {
  const size_t blank = line.find_first_of(" \t");
  word = line.substr(0, blank);
  // Only one blank is dropped, so "type  hi" with two blanks leaves " hi", three keys. Without the
  // npos test, npos + 1 would wrap to 0 and return the whole line as the rest.
  rest = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
}

std::optional<long long> ParseWhole(std::string_view s) {
  long long value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // The number must fill the whole word: "12a" stops at the 'a' and is refused, as is a value too
  // large for long long. A minus sign is accepted, so callers check the range themselves.
  if (ec != std::errc{} || ptr != end || s.empty()) return std::nullopt;
  return value;
}

// Up to `count` whole numbers separated by blanks; nullopt when the count differs.
std::optional<std::vector<long long>> ParseNumbers(std::string_view s, size_t count) {
  std::vector<long long> numbers;
  s = TrimBlanks(s);
  while (!s.empty()) {
    std::string_view word;
    std::string_view rest;
    SplitWord(s, word, rest);
    const auto number = ParseWhole(word);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    // Trimming again lets several blanks stand between numbers and keeps the next word from being
    // empty, which ParseWhole would refuse.
    s = TrimBlanks(rest);
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

std::string ResolvePath(std::string_view path, const std::string& baseDir) {
  const std::filesystem::path p{std::string(path)};
  if (baseDir.empty() || p.is_absolute()) return p.string();
  return (std::filesystem::path(baseDir) / p).string();
}

// The outcome of one line: lines to add, or the reason it is wrong.
struct LineResult {
  std::vector<ScriptLine> lines;
  // Empty means success, even when `lines` is empty too, as for a `type` line without text.
  std::string error;
};

LineResult Fail(std::string message) { return {{}, std::move(message)}; }

// Where the pointer is as the script has moved it so far, and whether the left button
// is held by a `press` that no `release` ended yet.
struct Pointer {
  int x = 0, y = 0;
  bool held = false;
};

LineResult ParseKeyLine(std::string_view argument, ScriptLine line) {
  // The argument is trimmed, so a blank can't be given as itself here and needs the name Space.
  // The line's kind is already Key by default.
  line.key = KeyFromName(TrimBlanks(argument));
  if (line.key.empty()) {
    return Fail("\"key\" needs one printable character or Enter, Esc, Tab, Space, Backspace, "
                "Up, Down, Left, Right, Insert, Ctrl+A ... Ctrl+Z");
  }
  return {{line}, ""};
}

// The argument is not trimmed, as blanks are keys too. A tab counts as a control character and
// fails the whole line.
LineResult ParseTypeLine(std::string_view argument, ScriptLine line) {
  LineResult result;
  for (char c : argument) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) return Fail("\"type\" text holds a control character");
    line.key = std::string(1, c);
    result.lines.push_back(line);
  }
  return result;
}

// Takes long long so that the test comes before the callers narrow to int; a huge number can't
// wrap into a valid coordinate.
bool IsOnScreen(long long x, long long y) { return x >= 0 && x < kScreenWidthPx && y >= 0 && y < kScreenHeightPx; }

LineResult ParsePressLine(std::string_view argument, ScriptLine line, int button, Pointer& pointer) {
  const auto numbers = ParseNumbers(argument, 2);
  if (!numbers) return Fail("a press needs two whole numbers X Y");
  if (!IsOnScreen((*numbers)[0], (*numbers)[1])) return Fail("a press must lie on the screen (X 0..639, Y 0..349)");
  line.kind = ScriptLineKind::Press;
  line.button = button;
  line.x = pointer.x = static_cast<int>((*numbers)[0]);
  line.y = pointer.y = static_cast<int>((*numbers)[1]);
  return {{line}, ""};
}

// A hand moves the pointer at a steady rate: a movement from the pointer to (x, y) is a
// Move line every kMoveStepPx along its longer axis, the last one at (x, y) exactly.
void AddMoves(LineResult& result, const ScriptLine& line, Pointer& pointer, int x, int y) {
  const int dx = x - pointer.x, dy = y - pointer.y;
  const int steps = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + kMoveStepPx - 1) / kMoveStepPx);
  for (int k = 1; k <= steps; ++k) {
    ScriptLine move = line;
    move.kind = ScriptLineKind::Move;
    move.x = pointer.x + dx * k / steps;
    move.y = pointer.y + dy * k / steps;
    result.lines.push_back(move);
  }
  pointer.x = x;
  pointer.y = y;
}

std::optional<std::array<int, 2>> ParsePoint(std::string_view argument) {
  const auto n = ParseNumbers(argument, 2);
  if (!n || !IsOnScreen((*n)[0], (*n)[1])) return std::nullopt;
  return std::array<int, 2>{static_cast<int>((*n)[0]), static_cast<int>((*n)[1])};
}

ScriptLine HeldPress(ScriptLine line, Pointer& pointer, int x, int y) {
  line.kind = ScriptLineKind::Press;
  line.held = true;
  line.x = pointer.x = x;
  line.y = pointer.y = y;
  pointer.held = true;
  return line;
}

ScriptLine ReleaseHere(ScriptLine line, Pointer& pointer) {
  line.kind = ScriptLineKind::Release;
  line.x = pointer.x;
  line.y = pointer.y;
  pointer.held = false;
  return line;
}

// The left button pressed at the first point and held, the pointer moved to the
// second at the steady rate, the button let go there.
LineResult ParseDragLine(std::string_view argument, ScriptLine line, Pointer& pointer) {
  const auto n = ParseNumbers(argument, 4);
  if (!n) return Fail("\"drag\" needs four whole numbers X1 Y1 X2 Y2");
  if (!IsOnScreen((*n)[0], (*n)[1]) || !IsOnScreen((*n)[2], (*n)[3])) {
    return Fail("a drag must lie on the screen (X 0..639, Y 0..349)");
  }
  LineResult result;
  result.lines.push_back(HeldPress(line, pointer, static_cast<int>((*n)[0]), static_cast<int>((*n)[1])));
  AddMoves(result, line, pointer, static_cast<int>((*n)[2]), static_cast<int>((*n)[3]));
  result.lines.push_back(ReleaseHere(line, pointer));
  return result;
}

// `press X Y` holds the left button, `move X Y` moves the pointer, `release` lets the
// button go where the pointer is: strokes of any shape.
LineResult ParseStrokeLine(std::string_view word, std::string_view argument, ScriptLine line, Pointer& pointer) {
  if (word == "release") {
    if (!TrimBlanks(argument).empty()) return Fail("\"release\" takes nothing after it");
    if (!pointer.held) return Fail("\"release\" needs a \"press\" before it");
    return {{ReleaseHere(line, pointer)}, ""};
  }
  const auto point = ParsePoint(argument);
  if (!point) return Fail("\"" + std::string(word) + "\" needs two whole numbers X Y on the screen (X 0..639, Y 0..349)");
  if (word == "press") return {{HeldPress(line, pointer, (*point)[0], (*point)[1])}, ""};
  LineResult result;
  AddMoves(result, line, pointer, (*point)[0], (*point)[1]);
  return result;
}

LineResult ParseIdleLine(std::string_view argument, ScriptLine line) {
  const auto numbers = ParseNumbers(argument, 1);
  // Zero is allowed: the player then goes on to the next line at once.
  if (!numbers || (*numbers)[0] < 0) return Fail("\"idle\" needs a whole number N >= 0");
  line.kind = ScriptLineKind::Idle;
  line.idleReads = (*numbers)[0];
  return {{line}, ""};
}

LineResult ParseFileLine(std::string_view argument, ScriptLine line, ScriptLineKind kind,
                         const std::string& baseDir) {
  // The whole rest of the line is the name, so it may contain blanks inside.
  const std::string_view path = TrimBlanks(argument);
  if (path.empty()) return Fail("a file name is missing");
  line.kind = kind;
  line.path = ResolvePath(path, baseDir);
  return {{line}, ""};
}

// Files dropped on the window: their paths, separated by blanks.
LineResult ParseDropLine(std::string_view argument, ScriptLine line, const std::string& baseDir) {
  std::string_view rest = TrimBlanks(argument);
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(' '), rest.size());
    line.paths.push_back(ResolvePath(rest.substr(0, end), baseDir));
    rest = TrimBlanks(rest.substr(end));
  }
  if (line.paths.empty()) return Fail("\"drop\" needs at least one file name");
  line.kind = ScriptLineKind::Drop;
  return {{line}, ""};
}

LineResult ParseLine(std::string_view text, int lineNumber, const std::string& baseDir, Pointer& pointer) {
  std::string_view word;
  std::string_view argument;
  SplitWord(text, word, argument);
  ScriptLine line;
  line.lineNumber = lineNumber;
  if (word == "key") return ParseKeyLine(argument, line);
  if (word == "type") return ParseTypeLine(argument, line);
  if (word == "click") return ParsePressLine(argument, line, 0, pointer);
  if (word == "rclick") return ParsePressLine(argument, line, 1, pointer);
  if (word == "mclick") return ParsePressLine(argument, line, 2, pointer);
  if (word == "drop") return ParseDropLine(argument, line, baseDir);
  if (word == "drag") return ParseDragLine(argument, line, pointer);
  if (word == "press" || word == "move" || word == "release") return ParseStrokeLine(word, argument, line, pointer);
  if (word == "idle") return ParseIdleLine(argument, line);
  if (word == "shot") return ParseFileLine(argument, line, ScriptLineKind::Shot, baseDir);
  if (word == "dump") return ParseFileLine(argument, line, ScriptLineKind::Dump, baseDir);
  return Fail("unknown line \"" + std::string(text) + "\"");
}

}  // namespace

std::string KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const auto code = static_cast<unsigned char>(name[0]);
    // A single character keeps its case, so "a" and "A" are different keys.
    if (code > 32 && code < 127) return std::string(name);
    return "";
  }
  for (const NamedKey& named : kNamedKeys) {
    if (EqualsIgnoringCase(name, named.name)) return *named.key;
  }
  // Ctrl+A ... Ctrl+Z give the control codes 1 ... 26, as the PC's keyboard does.
  if (name.size() == 6 && EqualsIgnoringCase(name.substr(0, 5), kCtrlPrefix)) {
    // Either case gives the same code: "ctrl+z" becomes 'Z' - 'A' + 1 = 26.
    const auto letter = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[5])));
    if (letter >= 'A' && letter <= 'Z') return std::string(1, static_cast<char>(letter - 'A' + 1));
  }
  return "";
}

std::string KeyDisplayName(const std::string& key) {
  // Names go before control codes, so a key that is both shows under its name.
  for (const NamedKey& named : kNamedKeys) {
    if (key == *named.key) return std::string(named.name);
  }
  if (key.size() == 1 && key[0] >= 1 && key[0] <= 26) {
    return std::string(kCtrlPrefix) + static_cast<char>('A' + key[0] - 1);
  }
  return key;
}

ParsedScript ParseScript(std::string_view text, const std::string& baseDir) {
  ParsedScript script;
  int lineNumber = 0;
  Pointer pointer;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);  // a file saved with CR LF
    // Leading blanks only: the blanks at the end of a `type` line are keys.
    while (!raw.empty() && IsBlank(raw.front())) raw.remove_prefix(1);
    if (raw.empty() || raw.front() == '#') continue;
    LineResult result = ParseLine(raw, lineNumber, baseDir, pointer);
    if (!result.error.empty()) {
      script.lines.clear();
      script.error = ScriptError{lineNumber, std::move(result.error)};
      return script;
    }
    for (ScriptLine& line : result.lines) script.lines.push_back(std::move(line));
  }
  return script;
}
