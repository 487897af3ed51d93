// Reading and writing the text of GIMP palettes.
#include "convert/gimp_palette.h"

#include <cstdio>

namespace {

// Reads palette text by cutting lines, and then numbers, off the front of a string view, so the
// parsing helpers work on the caller's text without copying it. ParseGimpPalette checks the first
// line, skips blank, comment and header lines, and collects a colour from each other line; the
// first line that fails ends the parse with its number and a reason. GimpPaletteText goes the
// other way, and the parser accepts what it writes.
constexpr std::string_view kFirstLine = "GIMP Palette";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimmedEnd(std::string_view line) {
  while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The next line of `text` (without its end), which moves past it.
std::string_view NextLine(std::string_view& text) {
  const size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  // The last line may have no line feed. That case must be told apart, because npos + 1 wraps to
  // 0: nothing would be removed and the caller's loop would never end.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return TrimmedEnd(line);
}

enum class Value { kRead, kNotANumber, kOver255 };

// A decimal number at the start of `text` followed by a blank or the end, which moves
// past it.
Value ReadValue(std::string_view& text, uint32_t& value) {
  size_t digits = 0;
  value = 0;
  while (digits < text.size() && IsDigit(text[digits])) {
    // Adding stops once the value passes 255, so a long run of digits can't overflow; the value
    // never exceeds 2559. The remaining digits are still counted, so the whole number is judged.
    if (value <= 255) value = value * 10 + static_cast<uint32_t>(text[digits] - '0');
    ++digits;
  }
  // This test comes before the range test: "999x" is not a number, rather than one over 255.
  if (digits == 0 || (digits < text.size() && !IsBlank(text[digits]))) return Value::kNotANumber;
  text.remove_prefix(digits);
  return value > 255 ? Value::kOver255 : Value::kRead;
}

bool IsHeaderLine(std::string_view line) {
  return line.starts_with("Name:") || line.starts_with("Columns:");
}

// One colour line: three values, then the name (which may be missing).
Value ReadColourLine(std::string_view line, uint32_t& rgb) {
  rgb = 0;
  for (int gun = 0; gun < 3; ++gun) {
    line = SkipBlanks(line);
    uint32_t value = 0;
    if (const Value read = ReadValue(line, value); read != Value::kRead) return read;
    // Red ends up in the highest byte: 255, 85, 0 builds FF, FF55, FF5500 in hexadecimal.
    rgb = rgb << 8 | value;
  }
  return Value::kRead;
}

// The colours are left empty, so a refused palette never hands over the ones read before the
// fault.
GimpPaletteRead Refused(int line, std::string reason) { return {false, line, std::move(reason), {}}; }

}  // namespace

bool StartsAsGimpPalette(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text.starts_with(kFirstLine);
}

GimpPaletteRead ParseGimpPalette(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (NextLine(text) != kFirstLine) return Refused(1, "not a GIMP palette (line 1 is not \"GIMP Palette\")");
  GimpPaletteRead read;
  for (int number = 2; !text.empty(); ++number) {
    const std::string_view line = SkipBlanks(NextLine(text));
    if (line.empty() || line.front() == '#' || IsHeaderLine(line)) continue;
    uint32_t rgb = 0;
    const Value value = ReadColourLine(line, rgb);
    const std::string at = "line " + std::to_string(number);
    if (value == Value::kOver255) return Refused(number, at + " has a value over 255");
    if (value == Value::kNotANumber) {
      return Refused(number, at + " is not a colour (red, green and blue from 0 to 255, then a name)");
    }
    read.colours.push_back(rgb);
  }
  // The number of colours is not checked: a text without colour lines succeeds with an empty list.
  read.ok = true;
  return read;
}

std::string GimpPaletteText(const std::array<uint32_t, 16>& colours, std::string_view name) {
  std::string text = "GIMP Palette\nName: ";
  // Replacing control characters keeps the name on its one line. A character of several UTF-8
  // bytes becomes one '?' for each byte.
  for (char c : name) text += c >= ' ' && c <= '~' ? c : '?';
  text += "\nColumns: 16\n#\n";
  for (size_t a = 0; a < colours.size(); ++a) {
    // The longest line takes 25 characters and the closing zero, since the masks hold each value
    // to three digits.
    char line[48];
    std::snprintf(line, sizeof line, "%3u %3u %3u\tattribute %zu\n", (colours[a] >> 16) & 0xFF,
                  (colours[a] >> 8) & 0xFF, colours[a] & 0xFF, a);
    text += line;
  }
  return text;
}
