// The undoable model's committed copy, taking changes from it and putting them back.
#include "history/snapshot.h"

#include <algorithm>
#include <span>

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/state.h"
#include "editwin/onion_skin.h"
#include "palette/palette.h"
#include "platform/screen.h"
#include "storage/pages.h"
#include "core/mouse.h"

namespace {

constexpr int kPages = 6;
constexpr int kPageWidthPx = kStorageX2 - kStorageX1 + 1;
constexpr int kPageHeightPx = kStorageY2 - kStorageY1 + 1;

size_t RectBytes(ScreenRect r) {
  return static_cast<size_t>(r.x2 - r.x1 + 1) * static_cast<size_t>(r.y2 - r.y1 + 1);
}

size_t PageWords() { return static_cast<size_t>(ArrayDim(kPageWidthPx, kPageHeightPx)); }

std::span<uint8_t> BytesOf(std::vector<uint16_t>& words, size_t count) {
  return {reinterpret_cast<uint8_t*>(words.data()), 2 * std::min(count, words.size())};
}

// The committed copy. Pages are image blocks, the form the off-screen pages already
// have; the page on screen is also kept as raw pixels, so that an unchanged page is
// found by one comparison instead of packing it.
struct Committed {
  std::vector<uint8_t> editWindow = std::vector<uint8_t>(RectBytes(kEditWindowBox));
  std::vector<uint8_t> preview = std::vector<uint8_t>(RectBytes(kActiveArea));
  std::vector<uint8_t> shownPixels = std::vector<uint8_t>(RectBytes(kStorageArea));
  int shownPage = 1;
  std::array<std::vector<uint16_t>, kPages + 1> pages;  // index 1..6
  int width = 0, height = 0;
  PaletteState palette;
};
Committed gCommitted;

// Work buffers, kept to spare an allocation per comparison.
std::vector<uint8_t> gScratchPixels;
std::vector<uint16_t> gScratchPage;

std::vector<int*> gKept;

bool HoldsPage(const std::vector<uint16_t>& slot) { return slot.size() >= PageWords(); }

PaletteState ReadPalette() {
  PaletteState p;
  p.current = CurrentPalette;
  for (int a = 0; a < 16; ++a) p.registers[static_cast<size_t>(a)] = ScreenPaletteEntry(a);
  for (const int* value : gKept) p.kept.push_back(*value);
  return p;
}

void WritePalette(const PaletteState& p) {
  CurrentPalette = p.current;
  for (int a = 0; a < 16; ++a) SetPaletteEntry(a, p.registers[static_cast<size_t>(a)]);
  for (size_t k = 0; k < gKept.size() && k < p.kept.size(); ++k) *gKept[k] = p.kept[k];
}

// The page on screen packed as an image block into gScratchPage.
void PackShownPage() {
  gScratchPage.assign(PageWords(), 0);
  (void)ScreenGetBlock(kStorageX1, kStorageY1, kStorageX2, kStorageY2, gScratchPage);
}

void CopyRect(ScreenRect r, std::vector<uint8_t>& out) {
  out.resize(RectBytes(r));
  (void)ScreenCopyPixels(r, out);
}

// The edit window as the model holds it: without the onion skin's dots, which only
// the screen shows.
void CopyEditWindow(std::vector<uint8_t>& out) {
  CopyRect(kEditWindowBox, out);
  RemoveOnionDots(kEditWindowBox, out);
}

// What changed between the committed pixels and those of gScratchPixels.
void TakePixelChange(std::vector<uint8_t>& committed, ModelPlace place, ModelChange& change) {
  XorDelta delta = TakeXorDelta(committed, gScratchPixels);
  if (!delta.IsEmpty()) change.places.push_back({place, 0, std::move(delta)});
}

void TakePageChange(int page, std::span<const uint8_t> current, ModelChange& change) {
  XorDelta delta = TakeXorDelta(BytesOf(gCommitted.pages[page], PageWords()), current);
  if (!delta.IsEmpty()) change.places.push_back({ModelPlace::Page, page, std::move(delta)});
}

void TakePageChanges(ModelChange& change) {
  const bool turned = CurrentPage != gCommitted.shownPage;
  CopyRect(kStorageArea, gScratchPixels);
  const bool shownChanged = turned || gScratchPixels != gCommitted.shownPixels;
  if (shownChanged) gCommitted.shownPixels.swap(gScratchPixels);
  gCommitted.shownPage = CurrentPage;
  for (int page = 1; page <= kPages; ++page) {
    if (page == CurrentPage) {
      if (!shownChanged) continue;
      PackShownPage();
      TakePageChange(page, BytesOf(gScratchPage, PageWords()), change);
    } else if (HoldsPage(StorageSlots[page])) {
      TakePageChange(page, BytesOf(StorageSlots[page], PageWords()), change);
    }
  }
}

// Shows `page` from the committed copy, storing the page on screen into its slot as
// a page turn does.
void ShowCommittedPage(int page) {
  if (page != CurrentPage) {
    std::vector<uint16_t>& slot = StorageSlots[CurrentPage];
    slot = MakeBlockBuffer(kPageWidthPx, kPageHeightPx);
    std::copy(gCommitted.pages[CurrentPage].begin(), gCommitted.pages[CurrentPage].end(), slot.begin());
    StorageSlots[page].assign(2, 0);
    StorageSlots[page].shrink_to_fit();
    CurrentPage = static_cast<int16_t>(page);
  }
  (void)ScreenPutBlock(kStorageX1, kStorageY1, gCommitted.pages[page], PutAction::Copy);
  CopyRect(kStorageArea, gCommitted.shownPixels);
  gCommitted.shownPage = page;
}

// Puts a delta back into the committed copy and into the model itself.
void ApplyPlaceChange(const PlaceChange& pc, bool& shownPageChanged) {
  switch (pc.place) {
    case ModelPlace::EditWindow:
      ApplyXorDelta(pc.delta, gCommitted.editWindow);
      (void)ScreenWritePixels(kEditWindowBox, gCommitted.editWindow);
      return;
    case ModelPlace::Preview:
      ApplyXorDelta(pc.delta, gCommitted.preview);
      (void)ScreenWritePixels(kActiveArea, gCommitted.preview);
      return;
    case ModelPlace::Page: {
      std::vector<uint16_t>& page = gCommitted.pages[pc.page];
      ApplyXorDelta(pc.delta, BytesOf(page, PageWords()));
      if (pc.page == CurrentPage) {
        shownPageChanged = true;
      } else if (HoldsPage(StorageSlots[pc.page])) {
        std::copy(page.begin(), page.end(), StorageSlots[pc.page].begin());
      }
      return;
    }
  }
}

// Puts one place's delta into a model image held apart from the screen.
bool ApplyPlaceToImage(ModelImage& image, const PlaceChange& pc) {
  switch (pc.place) {
    case ModelPlace::EditWindow:
      ApplyXorDelta(pc.delta, image.editWindow);
      return true;
    case ModelPlace::Preview:
      ApplyXorDelta(pc.delta, image.preview);
      return true;
    case ModelPlace::Page:
      if (pc.page < 1 || pc.page > kPages) return false;
      ApplyXorDelta(pc.delta, BytesOf(image.pages[static_cast<size_t>(pc.page)], PageWords()));
      return true;
  }
  return false;
}

// The off-screen pages of `image` into their storage slots, the shown one on screen.
void InstallPages(const ModelImage& image) {
  for (int page = 1; page <= kPages; ++page) {
    std::vector<uint16_t>& slot = StorageSlots[static_cast<size_t>(page)];
    if (page == image.shownPage) {
      slot.assign(2, 0);
      slot.shrink_to_fit();
      continue;
    }
    slot = MakeBlockBuffer(kPageWidthPx, kPageHeightPx);
    const std::vector<uint16_t>& words = image.pages[static_cast<size_t>(page)];
    std::copy_n(words.begin(), std::min(words.size(), slot.size()), slot.begin());
  }
  CurrentPage = static_cast<int16_t>(image.shownPage);
  (void)ScreenPutBlock(kStorageX1, kStorageY1, image.pages[static_cast<size_t>(image.shownPage)],
                       PutAction::Copy);
}

}  // namespace

size_t EditWindowBytes() { return RectBytes(kEditWindowBox); }
size_t PreviewBytes() { return RectBytes(kActiveArea); }
size_t StoragePageWords() { return PageWords(); }

ModelImage CommittedModel() {
  ModelImage image;
  image.editWindow = gCommitted.editWindow;
  image.preview = gCommitted.preview;
  image.pages = gCommitted.pages;
  image.shownPage = gCommitted.shownPage;
  image.width = gCommitted.width;
  image.height = gCommitted.height;
  image.palette = gCommitted.palette;
  return image;
}

void InstallModel(const ModelImage& image) {
  HideMouse();
  FrameWidth = image.width;
  FrameHeight = image.height;
  WritePalette(image.palette);
  (void)ScreenWritePixels(kEditWindowBox, image.editWindow);
  (void)ScreenWritePixels(kActiveArea, image.preview);
  InstallPages(image);
  ShowMouse();
  CommitModel();
}

bool ApplyChangeToImage(ModelImage& image, const ModelChange& change, bool forward) {
  for (const PlaceChange& pc : change.places) {
    if (!ApplyPlaceToImage(image, pc)) return false;
  }
  image.shownPage = forward ? change.pageAfter : change.pageBefore;
  image.width = forward ? change.widthAfter : change.widthBefore;
  image.height = forward ? change.heightAfter : change.heightBefore;
  image.palette = forward ? change.paletteAfter : change.paletteBefore;
  return true;
}

void AddKeptValue(int* value) {
  if (std::find(gKept.begin(), gKept.end(), value) == gKept.end()) gKept.push_back(value);
}

bool ModelChange::ChangesContent() const {
  return !places.empty() || widthBefore != widthAfter || heightBefore != heightAfter ||
         paletteBefore != paletteAfter;
}

size_t ModelChange::SizeBytes() const {
  size_t bytes = sizeof(ModelChange) + places.capacity() * sizeof(PlaceChange);
  for (const PlaceChange& pc : places) bytes += pc.delta.SizeBytes();
  return bytes;
}

void CommitModel() {
  CopyEditWindow(gCommitted.editWindow);
  CopyRect(kActiveArea, gCommitted.preview);
  CopyRect(kStorageArea, gCommitted.shownPixels);
  gCommitted.shownPage = CurrentPage;
  for (int page = 1; page <= kPages; ++page) {
    std::vector<uint16_t>& copy = gCommitted.pages[page];
    copy.assign(PageWords(), 0);
    if (page == CurrentPage) {
      PackShownPage();
      copy = gScratchPage;
    } else if (HoldsPage(StorageSlots[page])) {
      std::copy_n(StorageSlots[page].begin(), PageWords(), copy.begin());
    }
  }
  gCommitted.width = FrameWidth;
  gCommitted.height = FrameHeight;
  gCommitted.palette = ReadPalette();
}

ModelChange TakeModelChange() {
  ModelChange change;
  change.pageBefore = gCommitted.shownPage;
  change.pageAfter = CurrentPage;
  change.widthBefore = gCommitted.width;
  change.heightBefore = gCommitted.height;
  change.widthAfter = gCommitted.width = FrameWidth;
  change.heightAfter = gCommitted.height = FrameHeight;
  change.paletteBefore = gCommitted.palette;
  change.paletteAfter = gCommitted.palette = ReadPalette();
  CopyEditWindow(gScratchPixels);
  TakePixelChange(gCommitted.editWindow, ModelPlace::EditWindow, change);
  CopyRect(kActiveArea, gScratchPixels);
  TakePixelChange(gCommitted.preview, ModelPlace::Preview, change);
  TakePageChanges(change);
  change.places.shrink_to_fit();
  return change;
}

void ApplyModelChange(const ModelChange& change, bool forward) {
  HideMouse();
  bool shownPageChanged = false;
  for (const PlaceChange& pc : change.places) ApplyPlaceChange(pc, shownPageChanged);
  const int page = forward ? change.pageAfter : change.pageBefore;
  if (page != CurrentPage || shownPageChanged) ShowCommittedPage(page);
  const PaletteState& palette = forward ? change.paletteAfter : change.paletteBefore;
  if (palette != gCommitted.palette) WritePalette(palette);
  gCommitted.palette = palette;
  FrameWidth = gCommitted.width = forward ? change.widthAfter : change.widthBefore;
  FrameHeight = gCommitted.height = forward ? change.heightAfter : change.heightBefore;
  ShowMouse();
  // The edit window was written without the onion skin's dots.
  PaintOnionDots();
  ShowStatusLine();
}
