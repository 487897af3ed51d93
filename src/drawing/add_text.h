// Add Text: up to six characters typed on the message line and stamped into the
// active frame.
#pragma once

void AddText();
