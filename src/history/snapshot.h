// The undoable model and its committed copy: the active frame as the preview and the
// edit window show it, the frame size, the six storage pages, the palette, and the
// page on screen. A change is taken by comparing the model with the copy, so every
// command is covered without knowing what it does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "history/delta.h"
#include "platform/ega/screen.h"

// The palette as the user set it and as the display registers hold it, with the
// values kept alongside it.
struct PaletteState {
  EgaPalette current{};  // CurrentPalette
  std::array<int, 16> registers{};    // the display's palette registers
  std::vector<int> kept;              // the kept values, in the order they were named
  bool operator==(const PaletteState&) const = default;
};

// Adds a value to those kept with the palette (once; adding it again changes nothing).
void AddKeptValue(int* value);

// The places a change can touch; pages are held as image blocks of the storage area.
enum class ModelPlace : uint8_t { EditWindow, Preview, Page };

struct PlaceChange {
  ModelPlace place;
  int page;  // 1..6 for ModelPlace::Page
  XorDelta delta;
};

// Everything that differs between two states of the model.
struct ModelChange {
  int pageBefore = 1, pageAfter = 1;
  int widthBefore = 0, heightBefore = 0, widthAfter = 0, heightAfter = 0;
  PaletteState paletteBefore, paletteAfter;
  std::vector<PlaceChange> places;

  // Whether anything but the page on screen changed (a page turn alone is navigation).
  [[nodiscard]] bool ChangesContent() const;
  [[nodiscard]] size_t SizeBytes() const;
};

// The whole model as the committed copy holds it: what the session journal keeps.
struct ModelImage {
  std::vector<uint8_t> editWindow;               // the edit window's pixels
  std::vector<uint8_t> preview;                  // the active frame's pixels
  std::array<std::vector<uint16_t>, 7> pages;    // pages 1..6 as image blocks
  int shownPage = 1;
  int width = 0, height = 0;
  PaletteState palette;
};
// The sizes every ModelImage has: bytes of the edit window and the preview, words of a page.
size_t EditWindowBytes();
size_t PreviewBytes();
size_t StoragePageWords();

// The committed copy, as it stands.
const ModelImage& CommittedModel();
// Puts `image` on the screen and into the storage slots, and takes it as the committed
// copy: the edit window, the preview, the page on screen, the frame size and the palette.
void InstallModel(const ModelImage& image);
// Takes `image` from the state before `change` to the one after it (or back), without
// touching the screen; false when the change does not fit the image.
[[nodiscard]] bool ApplyChangeToImage(ModelImage& image, const ModelChange& change, bool forward);

// Takes the model as it stands as the committed copy.
void CommitModel();
// What changed since the copy was taken; the model as it stands becomes the copy.
ModelChange TakeModelChange();
// Takes the model from the state after `change` back to the one before it (or, with
// forward, from before to after), and redraws what it changed: the edit window, the
// preview, the page on screen, the palette and the status line. The committed copy
// follows.
void ApplyModelChange(const ModelChange& change, bool forward);
