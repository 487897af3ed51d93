// The undo and redo lists, their limits, and the note of what was undone.
#include "history/undo.h"

#include <deque>
#include <string>
#include <vector>

#include "core/state.h"
#include "editwin/draw_modes.h"
#include "history/journal.h"
#include "history/snapshot.h"
#include "ui/popup.h"

namespace {

using Step = HistoryStep;

std::deque<Step> gUndo;
std::vector<Step> gRedo;
size_t gBytes = 0;
bool gNoteShown = false;

void ShowNote(const std::string& text) { ShowHistoryNote(text); }

void DropOldestWhileOverLimits() {
  while (!gUndo.empty() && (gUndo.size() > kMaxHistorySteps || gBytes > kMaxHistoryBytes)) {
    gBytes -= gUndo.front().bytes;
    gUndo.pop_front();
  }
}

void DropRedo() {
  for (const Step& step : gRedo) gBytes -= step.bytes;
  gRedo.clear();
}

}  // namespace

void KeepWithPalette(int* value) { AddKeptValue(value); }

void ResetHistory() {
  gUndo.clear();
  gRedo.clear();
  gBytes = 0;
  gNoteShown = false;
  CommitModel();
}

void RecordStep(std::string_view name) {
  ModelChange change = TakeModelChange();
  if (!change.ChangesContent()) {
    JournalNoteSettings();
    return;
  }
  DropRedo();
  Step step{std::string(name), std::move(change), 0};
  step.bytes = StepBytes(step);
  gBytes += step.bytes;
  gUndo.push_back(std::move(step));
  DropOldestWhileOverLimits();
  // A step larger than the whole history cannot be kept; the journal then starts again
  // from the model as it stands.
  if (gUndo.empty()) return JournalStartNewLog();
  JournalNoteStep(gUndo.back(), gUndo.size());
}

namespace {

// Undo (redo false) or redo: the last step of `from` is taken back or done again and
// goes to `to`. Whatever changed outside a recorded step is a step of its own first, so
// that the committed copy is the model as it stands.
template <typename From, typename To>
void MoveLastStep(From& from, To& to, bool redo) {
  RecordStep("Change");
  if (from.empty()) {
    ShowNote(redo ? "Nothing to redo" : "Nothing to undo");
    return;
  }
  Step step = std::move(from.back());
  from.pop_back();
  ApplyModelChange(step.change, redo);
  ShowNote((redo ? "Redo: " : "Undo: ") + step.name);
  to.push_back(std::move(step));
  JournalNoteUndo(redo);
}

}  // namespace

void UndoStep() { MoveLastStep(gUndo, gRedo, false); }

void RedoStep() { MoveLastStep(gRedo, gUndo, true); }

void ShowHistoryNote(std::string_view line1, std::string_view line2) {
  ShowMessageLines(line1, line2);
  gNoteShown = true;
}

void ClearHistoryNote() {
  if (!gNoteShown) return;
  gNoteShown = false;
  ShowDrawMode();
}

size_t UndoStepCount() { return gUndo.size(); }
size_t RedoStepCount() { return gRedo.size(); }
size_t HistoryBytes() { return gBytes; }

const std::deque<HistoryStep>& UndoSteps() { return gUndo; }
const std::vector<HistoryStep>& RedoSteps() { return gRedo; }

size_t StepBytes(const HistoryStep& step) {
  return sizeof(Step) + step.name.capacity() + step.change.SizeBytes();
}

void InstallHistory(std::deque<HistoryStep> undo, std::vector<HistoryStep> redo) {
  gUndo = std::move(undo);
  gRedo = std::move(redo);
  gBytes = 0;
  for (Step& step : gUndo) gBytes += step.bytes = StepBytes(step);
  for (Step& step : gRedo) gBytes += step.bytes = StepBytes(step);
  gNoteShown = false;
}
