// The keyboard dispatcher of the main loop.
#pragma once

void HandleKey();
