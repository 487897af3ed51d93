// The back-end for scripts: input comes from the script player, the clock is virtual,
// and the end of the run writes the pictures the options ask for.
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/headless/capture.h"
#include "platform/headless/headless.h"
#include "platform/headless/player.h"

namespace {

// Reading the clock moves it on by a little, so that a loop that only watches the
// clock still sees it advance; a key read that found nothing counts as 1 ms.
constexpr uint64_t kClockReadMicros = 10;
constexpr uint64_t kIdleReadMicros = 1000;
// One refresh of the display scripts are played on.
constexpr int kHeadlessRefreshMs = 16;

struct Headless {
  bool active = false;
  ScriptPlayer player;
  HeadlessOutputs outputs;
  uint64_t clockMicros = 0;
};

Headless& State() {
  static Headless state;
  return state;
}

bool WriteLine(const ScriptLine& line) {
  return line.kind == ScriptLineKind::Shot ? WriteScreenPng(line.path) : WriteScreenDump(line.path);
}

[[noreturn]] void FailWrite(const std::string& path) {
  std::fprintf(stderr, "pixmora-replay: cannot write %s\n", path.c_str());
  std::fflush(stdout);
  std::exit(kExitWriteFailed);
}

void WriteOutputs() {
  const HeadlessOutputs& outputs = State().outputs;
  if (!outputs.shotPath.empty() && !WriteScreenPng(outputs.shotPath)) FailWrite(outputs.shotPath);
  if (!outputs.dumpPath.empty() && !WriteScreenDump(outputs.dumpPath)) FailWrite(outputs.dumpPath);
}

[[noreturn]] void Finish(const std::string& message, int code) {
  WriteOutputs();
  std::printf("%s\n", message.c_str());
  std::fflush(stdout);
  std::exit(code);
}

[[noreturn]] void Stall(const std::string& why) {
  WriteOutputs();  // the picture shows where the program was waiting
  std::fprintf(stderr, "pixmora-replay: %s\n", why.c_str());
  std::fflush(stdout);
  std::exit(kExitStalled);
}

}  // namespace

void HeadlessStart(std::vector<ScriptLine> lines, HeadlessOutputs outputs) {
  Headless& state = State();
  state.player = ScriptPlayer{};
  state.player.lines = std::move(lines);
  state.outputs = std::move(outputs);
  state.active = true;
}

void HeadlessResetClock() { State().clockMicros = 0; }

// A script's keys are typed only when the program asks for input, so a flush finds
// nothing that was typed before it.
void BackendCollectTypedInput() {}

void BackendPumpInput(int mouseButton) {
  Headless& state = State();
  if (!state.active) return;
  state.player.clockMicros = state.clockMicros;
  switch (ScriptPump(state.player, mouseButton, WriteLine)) {
    case PumpOutcome::Running:
      return;
    case PumpOutcome::ScriptEnded:
      Finish("script ended", 0);
    case PumpOutcome::Stalled:
      Stall(state.player.failure);
    case PumpOutcome::WriteFailed:
      std::fprintf(stderr, "pixmora-replay: %s\n", state.player.failure.c_str());
      std::exit(kExitWriteFailed);
  }
}

void BackendIdle() {
  Headless& state = State();
  state.clockMicros += kIdleReadMicros;
  ScriptNoteIdleRead(state.player);
}

uint64_t BackendNowMs() {
  Headless& state = State();
  state.clockMicros += kClockReadMicros;
  return state.clockMicros / 1000;
}

double BackendStartTimeOfDay() { return kHeadlessStartTimeOfDay; }

void BackendDelayMs(int ms) {
  if (ms > 0) State().clockMicros += static_cast<uint64_t>(ms) * 1000;
}

void BackendDelayToRefresh() { BackendDelayMs(kHeadlessRefreshMs); }

void BackendShowPointer(bool /*visible*/) {}

bool BackendKeepSavedFile() { return true; }

bool BackendTakeCloseRequest() { return false; }

void BackendExit(int code) { Finish("program ended with code " + std::to_string(code), code); }
