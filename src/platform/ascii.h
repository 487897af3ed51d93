// Letters as DOS folds them: a..z and A..Z alike, every other byte as it is; the one
// case-insensitive compare of names, keys and endings.
#pragma once

#include <cstddef>
#include <string_view>

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// Whether `text` is longer than `ending` and ends with it, without regard to case.
constexpr bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  return text.size() > ending.size() && EqualsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}
