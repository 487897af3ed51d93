// The DOS file search (find first / find next) and its wildcard matching.
//
// Matching follows DOS, stretched to long names and done without regard to case:
// - "*" matches any run of characters, dots included ("*" alone matches every name;
//   DOS would limit it to names without an extension, which only surprises people);
// - "?" matches one character, or none at the end of the name or just before a dot,
//   so "FILE?.TXT" matches "FILE.TXT" as it does in DOS;
// - a name without an extension matches a pattern whose rest is a dot followed only
//   by wildcards: "*.*", "FOO.*" and "FOO.???" all match "FOO";
// - a pattern ending in a single "." matches only names without a dot ("*." lists
//   the files that have no extension).
// The search lists regular files only, never a hidden one (a name beginning with
// "."), only names that fit the 12-character DOS name field, and only names that mean
// themselves when passed back (see DosNameMeansItself). Names are sorted by
// their upper-cased bytes, ties by their own bytes, so the listing is stable.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/dos_search.h"

namespace {

struct Search {
  std::vector<std::string> names;
  std::size_t next = 0;
};

Search& CurrentSearch() {
  static Search search;
  return search;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The end of a pattern that an exhausted name still matches: wildcards, at most one
// dot, wildcards ("*.*", "?", ".???").
bool MatchesEmptyTail(const std::string& pattern, std::size_t from) {
  auto isWildcard = [](char c) { return c == '*' || c == '?'; };
  while (from < pattern.size() && isWildcard(pattern[from])) ++from;
  if (from < pattern.size() && pattern[from] == '.') ++from;
  while (from < pattern.size() && isWildcard(pattern[from])) ++from;
  return from == pattern.size();
}

// Dynamic programming over (pattern position, name position), so that patterns with
// many "*" cost no more than their length times the name's.
bool MatchesWildcards(const std::string& pattern, const std::string& name) {
  const std::size_t plen = pattern.size();
  const std::size_t nlen = name.size();
  // matches[i][j]: pattern from i matches name from j; rows of nlen + 1.
  std::vector<char> matches((plen + 1) * (nlen + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> char& { return matches[i * (nlen + 1) + j]; };
  for (std::size_t i = plen + 1; i-- > 0;) {
    at(i, nlen) = MatchesEmptyTail(pattern, i) ? 1 : 0;
    if (i == plen) continue;
    for (std::size_t j = nlen; j-- > 0;) {
      const char p = pattern[i];
      bool ok = false;
      if (p == '*') {
        ok = at(i + 1, j) || at(i, j + 1);
      } else if (p == '?') {
        ok = at(i + 1, j + 1) || (name[j] == '.' && at(i + 1, j));
      } else {
        ok = UpperAscii(p) == UpperAscii(name[j]) && at(i + 1, j + 1);
      }
      at(i, j) = ok ? 1 : 0;
    }
  }
  return at(0, 0) != 0;
}

bool MatchesDosPattern(std::string pattern, const std::string& name) {
  const bool wantsNoExtension = pattern.size() >= 2 && pattern.back() == '.' &&
                                pattern[pattern.size() - 2] != '.';
  if (!wantsNoExtension) return MatchesWildcards(pattern, name);
  if (name.find('.') != std::string::npos) return false;
  pattern.pop_back();
  return MatchesWildcards(pattern, name);
}

bool IsListable(const std::string& hostDir, const std::string& name) {
  if (!DosNameIsListed(name)) return false;
  struct stat info{};
  return ::stat(DosJoinHost(hostDir, name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ListedBefore(const std::string& a, const std::string& b) {
  const std::string upperA = DosUpper(a);
  const std::string upperB = DosUpper(b);
  return upperA != upperB ? upperA < upperB : a < b;
}

}  // namespace

bool DosNameIsListed(const std::string& name) {
  return !name.empty() && name.front() != '.' && name.size() <= kDosNameChars && DosNameMeansItself(name);
}

bool IsTypableName(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return IsTypableCharacter(static_cast<unsigned char>(c)); });
}

void DosEndSearch() { CurrentSearch() = Search{}; }

bool DosFindFirst(const std::string& mask, std::string& name) {
  DosEndSearch();
  const std::optional<DosResolvedName> resolved = DosResolveName(mask);
  if (!resolved || resolved->last.empty()) return false;
  DosRefreshFolder(resolved->hostDir);
  DosFinishInterruptedSaves(resolved->hostDir);
  Search& search = CurrentSearch();
  for (const std::string& entry : DosListHostDir(resolved->hostDir)) {
    if (MatchesDosPattern(resolved->last, entry) && IsListable(resolved->hostDir, entry)) {
      search.names.push_back(entry);
    }
  }
  std::sort(search.names.begin(), search.names.end(), ListedBefore);
  return DosFindNext(name);
}

bool DosFindNext(std::string& name) {
  Search& search = CurrentSearch();
  if (search.next >= search.names.size()) return false;
  name = search.names[search.next++];
  return true;
}

std::vector<std::string> DosListFolder(const std::string& folder) {
  std::vector<std::string> names;
  const std::optional<DosResolvedName> resolved = DosResolveName(folder + "*");
  if (!resolved) return names;
  DosRefreshFolder(resolved->hostDir);
  DosFinishInterruptedSaves(resolved->hostDir);
  for (const std::string& entry : DosListHostDir(resolved->hostDir)) {
    struct stat info{};
    if (entry.empty() || entry.front() == '.' || !DosNameMeansItself(entry)) continue;
    if (::stat(DosJoinHost(resolved->hostDir, entry).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      names.push_back(entry);
    }
  }
  std::sort(names.begin(), names.end(), ListedBefore);
  return names;
}
