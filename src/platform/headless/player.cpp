// The script player: feeds keys and presses to the keyboard buffer and the mouse
// driver at the pace at which the program takes them.
#include "platform/headless/player.h"

#include "platform/backend.h"
#include "platform/bios/dropped_files.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"

namespace {

// Whether the line delivered last has been taken; `askedNow` tells that this very read
// is the query that takes a press, so the next line must wait for the next read (a
// second press of the same button would otherwise join the first in one count).
bool IsTaken(ScriptPlayer& player, int mouseButton, bool& askedNow) {
  askedNow = false;
  switch (player.wait) {
    case ScriptWait::None:
      return true;
    case ScriptWait::KeyTaken:
      return !KeyboardHasKey();
    case ScriptWait::ButtonAsked:
      if (mouseButton == player.pressButton) {
        askedNow = true;
        return true;
      }
      return player.readsWaited >= kPressPatienceReads;
    case ScriptWait::ReleaseTaken:
      // A press that came before the stroke had seen its release would hide it.
      return MouseDriverReleasesWaiting(player.pressButton) == 0 || player.readsWaited >= kPressPatienceReads;
    case ScriptWait::IdleReads:
      return player.idleReads >= player.idleTarget;
    case ScriptWait::DropTaken:
      return !HasDroppedFiles();
  }
  return true;
}

// Delivers one line; true when the next line may follow at once.
bool Deliver(ScriptPlayer& player, const ScriptLine& line, const ScriptWriter& write) {
  switch (line.kind) {
    case ScriptLineKind::Key:
      KeyboardPush(line.key);
      player.wait = ScriptWait::KeyTaken;
      return false;
    case ScriptLineKind::Press:
      // The driver counts the press at once, as a real one does.
      MouseDriverRecordPress(line.button, line.x, line.y, line.held);
      player.wait = ScriptWait::ButtonAsked;
      player.pressButton = line.button;
      return false;
    case ScriptLineKind::Move:
      // Seen by the very query this read serves (a stroke looks at the pointer and the
      // releases in each of its steps); the next line follows at the next read.
      MouseDriverMoveTo(line.x, line.y);
      player.wait = ScriptWait::None;
      player.takenMicros = player.clockMicros;
      return false;
    case ScriptLineKind::Release:
      MouseDriverRecordRelease(line.button, line.x, line.y);
      player.wait = ScriptWait::ReleaseTaken;
      player.pressButton = line.button;
      return false;
    case ScriptLineKind::Idle:
      player.wait = ScriptWait::IdleReads;
      player.idleTarget = player.idleReads + line.idleReads;
      return line.idleReads == 0;
    case ScriptLineKind::Drop:
      BackendDropFiles(line.paths);
      player.wait = ScriptWait::DropTaken;
      return false;
    case ScriptLineKind::Shot:
    case ScriptLineKind::Dump:
      if (!write(line)) {
        player.failure = "cannot write " + line.path;
        return false;
      }
      return true;
  }
  return true;
}

bool IsPicture(const ScriptLine& line) {
  return line.kind == ScriptLineKind::Shot || line.kind == ScriptLineKind::Dump;
}

bool IsMoveNotDue(const ScriptPlayer& player) {
  if (player.lines[player.next].kind != ScriptLineKind::Move) return false;
  const uint64_t due = player.takenMicros + uint64_t{kMoveIntervalMs} * 1000;
  return player.clockMicros < due && player.readsWaited < kPressPatienceReads;
}

std::string DescribeLine(const ScriptLine& line) {
  return "script line " + std::to_string(line.lineNumber) + " (key " + KeyDisplayName(line.key) + ")";
}

}  // namespace

PumpOutcome ScriptPump(ScriptPlayer& player, int mouseButton, const ScriptWriter& write) {
  ++player.readsWaited;
  bool askedNow = false;
  if (!IsTaken(player, mouseButton, askedNow)) {
    const bool waitsForEditor = player.wait == ScriptWait::KeyTaken || player.wait == ScriptWait::DropTaken;
    if (waitsForEditor && player.readsWaited > kStallReads) {
      player.failure = DescribeLine(*ScriptLastLine(player)) + " was never read: " +
                       std::to_string(kStallReads) + " input reads passed without taking it";
      return PumpOutcome::Stalled;
    }
    return PumpOutcome::Running;
  }
  if (player.wait != ScriptWait::None) player.takenMicros = player.clockMicros;
  player.wait = ScriptWait::None;
  if (askedNow) return PumpOutcome::Running;
  while (player.next < player.lines.size()) {
    // Pictures are taken at a key read too, like the one at the end.
    if (IsPicture(player.lines[player.next]) && mouseButton != -1) return PumpOutcome::Running;
    if (IsMoveNotDue(player)) return PumpOutcome::Running;
    const ScriptLine& line = player.lines[player.next++];
    player.readsWaited = 0;
    const bool goOn = Deliver(player, line, write);
    if (!player.failure.empty()) return PumpOutcome::WriteFailed;
    if (!goOn) return PumpOutcome::Running;
  }
  player.wait = ScriptWait::None;
  // A loop that only asks the mouse would never get to a key read: after as many reads
  // as a press waits for, the script ends there too.
  if (mouseButton != -1 && player.readsWaited < kPressPatienceReads) return PumpOutcome::Running;
  return PumpOutcome::ScriptEnded;
}

void ScriptNoteIdleRead(ScriptPlayer& player) { ++player.idleReads; }

const ScriptLine* ScriptLastLine(const ScriptPlayer& player) {
  return player.next == 0 ? nullptr : &player.lines[player.next - 1];
}
