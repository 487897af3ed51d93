// Saving arrays as memory-image ("BSAVE") files with the save's dialog, and drawing a
// loaded single frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/memory_image.h"
#include "platform/dos/dos_files.h"

// Writes a container of the first byteCount bytes of `data` (0..65535, at most the
// buffer's size). Any failure shows " Bad File Name Error." and sets ErrorFlag = 1; the
// file is replaced only by a complete new one, so a failed save leaves the old file.
void SaveArrayToFile(const std::string& name, const std::vector<uint16_t>& data, int32_t byteCount);
// Files that belong together (a set's two files), written as SaveArrayToFile writes one:
// either every file is replaced by its complete new one, or (on any failure, with the
// dialog and ErrorFlag = 1) every old file stays as it was.
void SaveFilesTogether(std::span<const DosFileBytes> files);

// The drawing of ShowLoadedFrame without its dialog: false, with nothing drawn, when
// the block does not fit on the screen or asks for more words than `block` holds.
[[nodiscard]] bool PutLoadedFrame(std::span<const uint16_t> block);
// Draws the image block at the active frame's origin by XOR; `block` is only the words that were
// loaded, so a block that asks for more fails with " Bload Transfer Corrupt".
void ShowLoadedFrame(std::span<const uint16_t> block);

// The dialog of a failed create, open, read or write (" Bad File Name Error."); ErrorFlag = 1.
void FileNameErrorHandler();
