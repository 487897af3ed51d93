// What the session journal's scenario tests share: a state folder of their own and the
// comparison of a restored screen with the one it gives back.
#pragma once

#include <filesystem>
#include <string>

#include "scenarios/replay_harness.h"

// A fresh folder of journals outside the runs' folders (which each run empties).
inline std::filesystem::path FreshStateDir(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(PIXMORA_SCENARIO_OUT) / ("journal-state-" + name);
  std::filesystem::remove_all(dir);
  return dir;
}

// Whether `name` is "pixmora-" DIGITS "-" DIGITS `suffix`: one of the editor's journals
// (".journal") or their fresh files (".journal.new").
inline bool IsJournalFileName(const std::string& name, const std::string& suffix = ".journal") {
  const std::string prefix = "pixmora-";
  if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size()) return false;
  for (size_t k = 0; k < middle.size(); ++k) {
    if (k != dash && (middle[k] < '0' || middle[k] > '9')) return false;
  }
  return true;
}

// The message lines say what the last key did; everything else must be as it was.
inline int DifferencesBelowMessages(const ReplayResult& a, const ReplayResult& b) {
  return CountDifferences(a, b, 0, 0, 303, 349) + CountDifferences(a, b, 304, 16, 639, 349);
}
