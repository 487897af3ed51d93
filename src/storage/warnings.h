// The active-frame warning and the switch that turns it on and off.
#pragma once

// Asks before the active frame is overwritten (when warnings are on); AbortFlag = 1 for no.
void ActiveFrameWarning();
void ToggleWarnings();
