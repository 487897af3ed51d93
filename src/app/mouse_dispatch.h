// The mouse dispatcher of the main loop.
#pragma once

void HandleMouse();
