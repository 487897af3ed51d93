// Saving arrays as memory-image ("BSAVE") files with the save's dialog, and the routines
// that draw loaded image blocks, with their two error dialogs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/dos_files.h"
#include "ui/memory_image.h"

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
// Puts block `frame` (from 1) of the set buffer at (x,y) with the copy action, from
// that frame's own arraySize words only; false (nothing drawn) when it does not fit.
[[nodiscard]] bool PutSetBlock(std::span<const uint16_t> set, int arraySize, int frame, int x, int y);
// Clears (x,y)-(x+48,y+32) and draws block `frame` (from 1) of the set buffer there.
void ShowSetFrame(std::span<const uint16_t> set, int arraySize, int frame, int x, int y);
// Draws frames 1..frameCount into consecutive slots from `slot`, turning to the next
// storage page after slot 48; leaves `slot` one past the last slot used.
void PlaceSetFrames(std::span<const uint16_t> set, int arraySize, int frameCount, int& slot);

// The two dialogs of the file routines: each sets ErrorFlag = 1.
void FileNameErrorHandler();
void TransferErrorHandler();
