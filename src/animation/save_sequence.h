// Save Animation Sequence: keeping the frames just played as a frame set.
#pragma once

#include <cstdint>
#include <vector>

// Asks whether to save the `count` frames of `arraySize` words in `frames` (the
// sequence in playing order) and writes the set's two files when the user agrees.
void SaveAnimationSequence(std::vector<uint16_t>& frames, int count, int arraySize);
