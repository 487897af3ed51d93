// The undoable model's committed copy, taking changes from it and putting them back.
#include "history/snapshot.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/onion_skin.h"
#include "palette/palette.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "storage/pages.h"

namespace {

size_t RectBytes(ScreenRect r) {
  return static_cast<size_t>(r.x2 - r.x1 + 1) * static_cast<size_t>(r.y2 - r.y1 + 1);
}

size_t PageWords() { return static_cast<size_t>(kStorageBlockWords); }

std::span<uint8_t> BytesOf(std::vector<uint16_t>& words, size_t count) {
  return {reinterpret_cast<uint8_t*>(words.data()), 2 * std::min(count, words.size())};
}

// The committed copy: the model image the journal keeps, and what only the comparison
// needs. Pages are image blocks, the form the off-screen pages already
// have; the page on screen is also kept as raw pixels, so that an unchanged page is
// found by one comparison instead of packing it. Only what the screen's record says
// was drawn since the last step is compared, and only the off-screen pages whose slot
// was written since.
struct Committed : ModelImage {
  Committed() {
    editWindow.resize(RectBytes(kEditWindowBox));
    preview.resize(RectBytes(kActiveArea));
  }
  std::vector<uint8_t> shownPixels = std::vector<uint8_t>(RectBytes(kStorageArea));
  std::array<uint32_t, kStoragePages + 1> slotWrites{};  // StorageSlotWrites as last compared
};
Committed gCommitted;

// Work buffers, kept to spare an allocation per comparison.
std::vector<uint8_t> gScratchPixels;
std::vector<uint16_t> gScratchPage;

std::vector<int*> gKept;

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
  CannotFail(ScreenGetBlock(kStorageX1, kStorageY1, kStorageX2, kStorageY2, gScratchPage));
}

void CopyRect(ScreenRect r, std::vector<uint8_t>& out) {
  out.resize(RectBytes(r));
  CannotFail(ScreenCopyPixels(r, out));
}

// The rows of `region` that hold a pixel drawn since the last step, the region's whole
// width (empty when nothing was drawn in it): rows of a region are one stretch of its
// committed copy.
ScreenRect DrawnRows(const ScreenRects& drawn, ScreenRect region) {
  ScreenRect rows{region.x1, region.y2 + 1, region.x2, region.y1 - 1};
  for (const ScreenRect& r : drawn) {
    if (r.x2 < region.x1 || r.x1 > region.x2 || r.y2 < region.y1 || r.y1 > region.y2) continue;
    rows.y1 = std::min(rows.y1, std::max(r.y1, region.y1));
    rows.y2 = std::max(rows.y2, std::min(r.y2, region.y2));
  }
  return rows;
}

// Where `band` (whole rows of `region`) starts in the region's copy, and its length.
size_t BandOffset(ScreenRect band, ScreenRect region) {
  return static_cast<size_t>(band.y1 - region.y1) * static_cast<size_t>(region.x2 - region.x1 + 1);
}

// The delta of a stretch of a buffer, its runs counted from the buffer's start.
XorDelta TakeStretchDelta(std::span<uint8_t> committed, size_t offset, std::span<const uint8_t> current) {
  XorDelta delta = TakeXorDelta(committed.subspan(offset, std::min(current.size(), committed.size() - offset)),
                                current);
  for (XorDelta::Run& run : delta.runs) run.offset += static_cast<uint32_t>(offset);
  return delta;
}

// Whether the drawn pixels of `region` all still hold what its copy holds: the check
// reads only the drawn rectangles, straight from the screen.
bool IsDrawnPartAsCommitted(const ScreenRects& drawn, ScreenRect region, const std::vector<uint8_t>& committed) {
  const auto w = static_cast<size_t>(region.x2 - region.x1 + 1);
  const uint8_t* screen = ScreenPixels();
  for (const ScreenRect& r : drawn) {
    const int x1 = std::max(r.x1, region.x1), x2 = std::min(r.x2, region.x2);
    const int y1 = std::max(r.y1, region.y1), y2 = std::min(r.y2, region.y2);
    for (int y = y1; y <= y2 && x1 <= x2; ++y) {
      const size_t at = static_cast<size_t>(y - region.y1) * w + static_cast<size_t>(x1 - region.x1);
      if (std::memcmp(screen + static_cast<ptrdiff_t>(y) * kScreenWidthPx + x1, committed.data() + at,
                      static_cast<size_t>(x2 - x1 + 1)) != 0) {
        return false;
      }
    }
  }
  return true;
}

// The edit window as the model holds it: without the onion skin's dots, which only
// the screen shows.
void CopyEditWindow(std::vector<uint8_t>& out) {
  CopyRect(kEditWindowBox, out);
  RemoveOnionDots(kEditWindowBox, out);
}

void TakeRectChange(const ScreenRects& drawn, ScreenRect r, std::vector<uint8_t>& committed, ModelPlace place,
                    ModelChange& change) {
  const ScreenRect band = DrawnRows(drawn, r);
  if (band.IsEmpty() || IsDrawnPartAsCommitted(drawn, r, committed)) return;
  CopyRect(band, gScratchPixels);
  XorDelta delta = TakeStretchDelta(committed, BandOffset(band, r), gScratchPixels);
  if (!delta.IsEmpty()) change.places.push_back({place, 0, std::move(delta)});
}

// While the onion skin shows dots, the edit window is compared whole with its dots
// taken out: a dot's cell may reach past the rows drawn, and the model holds none.
void TakeEditWindowChange(const ScreenRects& drawn, ModelChange& change) {
  if (!IsOnionSkinOn()) {
    TakeRectChange(drawn, kEditWindowBox, gCommitted.editWindow, ModelPlace::EditWindow, change);
    return;
  }
  CopyEditWindow(gScratchPixels);
  XorDelta delta = TakeXorDelta(gCommitted.editWindow, gScratchPixels);
  if (!delta.IsEmpty()) change.places.push_back({ModelPlace::EditWindow, 0, std::move(delta)});
}

void TakePageChange(int page, std::span<const uint8_t> current, ModelChange& change) {
  XorDelta delta = TakeXorDelta(BytesOf(gCommitted.pages[page], PageWords()), current);
  if (!delta.IsEmpty()) change.places.push_back({ModelPlace::Page, page, std::move(delta)});
}

// Bytes of one row of a page's image block, and of the block's header.
constexpr size_t kPageHeaderBytes = 4;
size_t PageRowBytes() { return (PageWords() - 2) * 2 / static_cast<size_t>(kStorageHeightPx); }

// The shown page's rows of `band` changed: they are packed as the rows of an image
// block and compared with the same rows of the committed page.
void TakeShownPageRows(ScreenRect band, ModelChange& change) {
  gScratchPage.resize(PageWords());
  CannotFail(ScreenGetBlock(kStorageX1, band.y1, kStorageX2, band.y2, gScratchPage));
  const size_t rows = static_cast<size_t>(band.y2 - band.y1 + 1);
  const std::span<const uint8_t> packed = BytesOf(gScratchPage, PageWords()).subspan(kPageHeaderBytes,
                                                                                      rows * PageRowBytes());
  const size_t offset = kPageHeaderBytes + static_cast<size_t>(band.y1 - kStorageY1) * PageRowBytes();
  XorDelta delta = TakeStretchDelta(BytesOf(gCommitted.pages[CurrentPage], PageWords()), offset, packed);
  if (!delta.IsEmpty()) change.places.push_back({ModelPlace::Page, CurrentPage, std::move(delta)});
}

// The page on screen: after a page turn compared whole, else only its drawn rows.
void TakeShownPageChange(const ScreenRects& drawn, ModelChange& change) {
  const bool turned = CurrentPage != gCommitted.shownPage;
  const ScreenRect band = turned ? kStorageArea : DrawnRows(drawn, kStorageArea);
  gCommitted.shownPage = CurrentPage;
  if (band.IsEmpty() || (!turned && IsDrawnPartAsCommitted(drawn, kStorageArea, gCommitted.shownPixels))) return;
  CopyRect(band, gScratchPixels);
  const size_t offset = BandOffset(band, kStorageArea);
  std::copy(gScratchPixels.begin(), gScratchPixels.end(),
            gCommitted.shownPixels.begin() + static_cast<std::ptrdiff_t>(offset));
  if (turned) {
    PackShownPage();
    TakePageChange(CurrentPage, BytesOf(gScratchPage, PageWords()), change);
  } else {
    TakeShownPageRows(band, change);
  }
}

void TakePageChanges(const ScreenRects& drawn, ModelChange& change) {
  TakeShownPageChange(drawn, change);
  for (int page = 1; page <= kStoragePages; ++page) {
    const uint32_t writes = StorageSlotWrites(page);
    if (page == CurrentPage || writes == gCommitted.slotWrites[page]) continue;
    gCommitted.slotWrites[page] = writes;
    if (HoldsPage(StorageSlots[page])) TakePageChange(page, BytesOf(StorageSlots[page], PageWords()), change);
  }
}

// Shows `page` from the committed copy, storing the page on screen into its slot as
// a page turn does.
void ShowCommittedPage(int page) {
  if (page != CurrentPage) {
    std::vector<uint16_t>& slot = StorageSlots[CurrentPage];
    slot = MakePageSlot();
    std::copy(gCommitted.pages[CurrentPage].begin(), gCommitted.pages[CurrentPage].end(), slot.begin());
    ShrinkToShownSlot(StorageSlots[page]);
    CurrentPage = static_cast<int16_t>(page);
  }
  CannotFail(ScreenPutBlock(kStorageX1, kStorageY1, gCommitted.pages[page], PutAction::Copy));
  CopyRect(kStorageArea, gCommitted.shownPixels);
  gCommitted.shownPage = page;
}

// Puts a delta back into the committed copy and into the model itself.
void ApplyPlaceChange(const PlaceChange& pc, bool& shownPageChanged) {
  switch (pc.place) {
    case ModelPlace::EditWindow:
      ApplyXorDelta(pc.delta, gCommitted.editWindow);
      CannotFail(ScreenWritePixels(kEditWindowBox, gCommitted.editWindow));
      return;
    case ModelPlace::Preview:
      ApplyXorDelta(pc.delta, gCommitted.preview);
      CannotFail(ScreenWritePixels(kActiveArea, gCommitted.preview));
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
      if (pc.page < 1 || pc.page > kStoragePages) return false;
      ApplyXorDelta(pc.delta, BytesOf(image.pages[static_cast<size_t>(pc.page)], PageWords()));
      return true;
  }
  return false;
}

// The off-screen pages of `image` into their storage slots, the shown one on screen.
void InstallPages(const ModelImage& image) {
  for (int page = 1; page <= kStoragePages; ++page) {
    std::vector<uint16_t>& slot = StorageSlots[static_cast<size_t>(page)];
    if (page == image.shownPage) {
      ShrinkToShownSlot(slot);
      continue;
    }
    slot = MakePageSlot();
    const std::vector<uint16_t>& words = image.pages[static_cast<size_t>(page)];
    std::copy_n(words.begin(), std::min(words.size(), slot.size()), slot.begin());
  }
  CurrentPage = static_cast<int16_t>(image.shownPage);
  CannotFail(ScreenPutBlock(kStorageX1, kStorageY1, image.pages[static_cast<size_t>(image.shownPage)],
                       PutAction::Copy));
}

}  // namespace

size_t EditWindowBytes() { return RectBytes(kEditWindowBox); }
size_t PreviewBytes() { return RectBytes(kActiveArea); }
size_t StoragePageWords() { return PageWords(); }

const ModelImage& CommittedModel() { return gCommitted; }

void InstallModel(const ModelImage& image) {
  HideMouse();
  FrameWidth = image.width;
  FrameHeight = image.height;
  WritePalette(image.palette);
  CannotFail(ScreenWritePixels(kEditWindowBox, image.editWindow));
  CannotFail(ScreenWritePixels(kActiveArea, image.preview));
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
  for (int page = 1; page <= kStoragePages; ++page) {
    std::vector<uint16_t>& copy = gCommitted.pages[page];
    copy.assign(PageWords(), 0);
    if (page == CurrentPage) {
      PackShownPage();
      copy = gScratchPage;
    } else if (HoldsPage(StorageSlots[page])) {
      std::copy_n(StorageSlots[page].begin(), PageWords(), copy.begin());
    }
  }
  for (int page = 1; page <= kStoragePages; ++page) gCommitted.slotWrites[page] = StorageSlotWrites(page);
  CannotFail(ScreenTakeDrawnRects());  // the copy is the screen as it stands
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
  const ScreenRects drawn = ScreenTakeDrawnRects();
  TakeEditWindowChange(drawn, change);
  TakeRectChange(drawn, kActiveArea, gCommitted.preview, ModelPlace::Preview, change);
  TakePageChanges(drawn, change);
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
  KeepStoredPointsInFrame();
  ShowMouse();
  // The edit window was written without the onion skin's dots.
  PaintOnionDots();
  ShowStatusLine();
}
