// The commit record's text and its parse.
#include "platform/dos/commit_record.h"

#include <cctype>
#include <string_view>

namespace {

// The parse compares this line byte for byte, so a record written with another first line is
// refused whole.
constexpr std::string_view kFirstLine = "pixmora commit record 1\n";
constexpr std::string_view kLastLine = "end ";
// A record names a handful of files; nothing longer is one.
constexpr std::size_t kMaxNameBytes = 4096;

void AppendName(std::string& text, const std::string& name) {
  text += std::to_string(name.size()) + ":" + name;
}

bool IsPlainEntry(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Reads a decimal number at `at` (no leading zero) up to the character `end`, which it
// passes.
std::optional<int64_t> ReadNumber(std::string_view text, std::size_t& at, char end) {
  int64_t value = 0;
  const std::size_t start = at;
  // Stopping at 18 digits keeps the value within int64_t; a 19th digit is then found where `end`
  // should be and fails the read.
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0 && at - start < 18) {
    value = value * 10 + (text[at++] - '0');
  }
  if (at == start || at >= text.size() || text[at] != end) return std::nullopt;
  if (text[start] == '0' && at - start > 1) return std::nullopt;  // one way to write each number
  ++at;
  return value;
}

// The length decides where a name stops, so spaces and newlines inside it do no harm: "5:a.tmp "
// gives "a.tmp" and leaves `at` past the space.
std::optional<std::string> ReadName(std::string_view text, std::size_t& at, char end) {
  const std::optional<int64_t> length = ReadNumber(text, at, ':');
  if (!length || *length > static_cast<int64_t>(kMaxNameBytes)) return std::nullopt;
  const auto size = static_cast<std::size_t>(*length);
  // ReadNumber leaves `at` no further than the text's end, so the subtraction cannot wrap; the
  // extra byte is for `end`.
  if (text.size() - at < size + 1 || text[at + size] != end) return std::nullopt;
  std::string name(text.substr(at, size));
  at += size + 1;
  if (!IsPlainEntry(name)) return std::nullopt;
  return name;
}

}  // namespace

// An entry of 12 bytes from "a.tmp" to "a" gives the line "12 5:a.tmp 1:a", and the text closes
// with "end 1". Names are not checked here, so one that IsPlainEntry rejects or that exceeds
// kMaxNameBytes makes the parse refuse the whole record.
std::string CommitRecordText(const std::vector<CommitEntry>& entries) {
  std::string text(kFirstLine);
  for (const CommitEntry& entry : entries) {
    text += std::to_string(entry.bytes) + " ";
    AppendName(text, entry.temporary);
    text += " ";
    AppendName(text, entry.target);
    text += "\n";
  }
  text += std::string(kLastLine) + std::to_string(entries.size()) + "\n";
  return text;
}

std::optional<std::vector<CommitEntry>> ParseCommitRecord(const std::string& record) {
  const std::string_view text = record;
  if (text.substr(0, kFirstLine.size()) != kFirstLine) return std::nullopt;
  std::size_t at = kFirstLine.size();
  std::vector<CommitEntry> entries;
  // An entry line starts with a digit, so it is never taken for the last line. A text cut short
  // runs out of digits in ReadNumber, which ends the loop with nullopt.
  while (text.substr(at, kLastLine.size()) != kLastLine) {
    CommitEntry entry;
    const std::optional<int64_t> bytes = ReadNumber(text, at, ' ');
    if (!bytes) return std::nullopt;
    std::optional<std::string> temporary = ReadName(text, at, ' ');
    if (!temporary) return std::nullopt;
    std::optional<std::string> target = ReadName(text, at, '\n');
    if (!target) return std::nullopt;
    entries.push_back({std::move(*temporary), std::move(*target), *bytes});
  }
  at += kLastLine.size();
  const std::optional<int64_t> count = ReadNumber(text, at, '\n');
  // The count must match and nothing may follow it, so a record with a lost line or added bytes is
  // refused.
  if (!count || *count != static_cast<int64_t>(entries.size()) || at != text.size()) return std::nullopt;
  return entries;
}
