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

// The message lines say what the last key did; everything else must be as it was.
inline int DifferencesBelowMessages(const ReplayResult& a, const ReplayResult& b) {
  return CountDifferences(a, b, 0, 0, 303, 349) + CountDifferences(a, b, 304, 16, 639, 349);
}
