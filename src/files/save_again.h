// Ctrl+S: the active frame saved again under the name it last had.
#pragma once

// Asks " Save again as:" with the full name the active frame was last saved as or
// loaded from, and saves it there with every check of Save Active Frame; without such
// a name it is Save Active Frame itself, from its path page.
void SaveFrameAgain();
