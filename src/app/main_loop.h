// One pass of the main loop.
#pragma once

void MainLoopPass();
