// Delivery of script lines to the program: each line only after every earlier one
// was taken.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/script.h"

// What the line delivered last still waits for before the next may follow.
enum class ScriptWait {
  None,
  KeyTaken,     // the key buffer is empty again
  ButtonAsked,  // the driver was asked for the pressed button, or 100 reads passed
  ReleaseTaken,  // the driver was asked for the release, or 100 reads passed
  IdleReads,    // enough key reads found nothing
  DropTaken,    // the editor took the dropped files
};

// A press no query asked for is let go after this many input reads.
constexpr int kPressPatienceReads = 100;
// A key the program has not read after this many input reads stops the run: the
// program is in a loop that does not read keys, and the script cannot go on.
constexpr long long kStallReads = 1'000'000;

enum class PumpOutcome {
  Running,
  ScriptEnded,  // every line was delivered and taken, and a key read came
  Stalled,      // a key was not taken within kStallReads reads
  WriteFailed,  // a shot or dump line could not write its file
};

struct ScriptPlayer {
  std::vector<ScriptLine> lines;
  size_t next = 0;  // the line to deliver next
  ScriptWait wait = ScriptWait::None;
  int pressButton = 0;       // ButtonAsked: the button pressed
  long long readsWaited = 0;  // input reads since the last line was delivered
  long long idleReads = 0;    // key reads that found nothing, since the start
  long long idleTarget = 0;   // IdleReads: idleReads must reach this
  std::string failure;        // WriteFailed, Stalled: what went wrong
  uint64_t clockMicros = 0;   // the clock as the back-end reads it, set before each pump
  uint64_t takenMicros = 0;   // when the line delivered last was taken
};

// Writes the screen for a shot or dump line; false when the file cannot be written.
using ScriptWriter = std::function<bool(const ScriptLine&)>;

// One input read; a Move line follows the line before it only kMoveIntervalMs after that
// one was taken (or after as many reads as a press waits for, should the clock stand
// still), as a hand moves the pointer at a steady rate. `mouseButton` is the button a mouse query asks for, -1 for a key read,
// kPumpForButtonStatus for a query of the held buttons, the pointer or the releases.
// Delivers the next lines once the last one was taken. Shots, dumps and the end of the
// script come only at a key read, so that the program has finished drawing what the
// line before started (a pass of the main loop asks the mouse before it reprints).
PumpOutcome ScriptPump(ScriptPlayer& player, int mouseButton, const ScriptWriter& write);
// A key read found nothing.
void ScriptNoteIdleRead(ScriptPlayer& player);
// The line delivered last (nullptr before the first), for messages.
const ScriptLine* ScriptLastLine(const ScriptPlayer& player);
