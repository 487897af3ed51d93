// The procedures the entries of the command list start.
#pragma once

#include "core/command_list.h"

// Runs the command of a list entry when it has a procedure.
void RunCommand(const CommandListEntry& entry);
