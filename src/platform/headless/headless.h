// The headless back-end's set-up, for pixmora-replay and the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/script.h"

struct HeadlessOutputs {
  std::string shotPath;  // PNG at the end ("" for none)
  std::string dumpPath;  // raw dump at the end ("" for none)
};

// Exit status of a run whose key was never read by the program.
constexpr int kExitStalled = 3;
// Exit status when a shot or dump could not be written.
constexpr int kExitWriteFailed = 1;

// From now on input reads play `lines`; when they are used up, or the program ends,
// the outputs are written and the process exits. Before this call (as in unit tests)
// input reads find nothing and never end the process.
void HeadlessStart(std::vector<ScriptLine> lines, HeadlessOutputs outputs);
// The virtual clock back to 0 (tests).
void HeadlessResetClock();

// The virtual clock's fixed time of day at start: 12:00:00, for repeatable runs.
constexpr double kHeadlessStartTimeOfDay = 12 * 3600.0;
