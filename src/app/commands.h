// The procedures the entries of the command list start.
#pragma once

#include "core/command_list.h"

// Runs the command of a list entry when it has a procedure.
void RunCommand(const CommandListEntry& entry);
// The name of an entry's command as an undo step: its text without the key, "Rotate Image".
std::string_view CommandStepName(const CommandListEntry& entry);
// The name of a plot as an undo step, by the drawing mode: "Plot" or "Line".
std::string_view PlotStepName();
