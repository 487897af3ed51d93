// The undo history of the main loop: each command or plot that changed the model is
// one step; Ctrl+Z undoes the last one, Ctrl+Y redoes it, and a note on the message
// lines says which.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "history/snapshot.h"

constexpr size_t kMaxHistorySteps = 100;
constexpr size_t kMaxHistoryBytes = 4 * 1024 * 1024;

// One step: its name for the note, what it changed, and the memory it holds.
struct HistoryStep {
  std::string name;
  ModelChange change;
  size_t bytes = 0;
};

// A value of a subsystem above the history that belongs with the palette (whether the
// program colours are inverted): undo and redo put it back with the palette. Named
// once at start-up.
void KeepWithPalette(int* value);
// Forgets every step and takes the model as it stands as the starting point.
void ResetHistory();
// Called after each command or plot of the main loop: whatever it changed becomes one
// step named `name` ("Rotate Image"), and the redo steps are dropped. A command that
// changed nothing, or only turned the page, leaves no step.
void RecordStep(std::string_view name);
// Ctrl+Z and Ctrl+Y: put the screen back as it was before (after) the step, and say so.
void UndoStep();
void RedoStep();
// A note of the history or its journal on the message lines, until the next key.
void ShowHistoryNote(std::string_view line1, std::string_view line2 = {});
// The note goes at the next key: the message lines show the drawing mode again.
void ClearHistoryNote();

size_t UndoStepCount();
size_t RedoStepCount();
// The memory the steps hold, undo and redo together.
size_t HistoryBytes();

// The steps as they stand, oldest first, for the session journal.
const std::deque<HistoryStep>& UndoSteps();
const std::vector<HistoryStep>& RedoSteps();
// Takes the restored model as the starting point with these steps to undo and redo.
void InstallHistory(std::deque<HistoryStep> undo, std::vector<HistoryStep> redo);
// The memory a step holds, as the limits count it.
size_t StepBytes(const HistoryStep& step);
