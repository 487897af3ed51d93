// Checking and cutting PNG pictures into frames.
#include "convert/picture_import.h"

#include <cstdio>

#include "convert/frame_files.h"
#include "convert/png_read.h"
#include "convert/sheet.h"
#include "formats/single_frame.h"
#include "platform/ega/image_block.h"

namespace {

// A sheet is read whole; a set at the frame limit is far smaller than this.
constexpr int kMaxSheetSide = 65535;
// The limit is inclusive, as a picture is refused only above it: 4096x4096 is exactly 16777216
// pixels and passes. It is 64 bits wide so that it compares with a product of two sides, which at
// 65535x65535 no longer fits an int.
constexpr int64_t kMaxSheetPixels = int64_t{1} << 24;

// The bounds handed to ReadPng together with the words for breaking them, so that Decode can serve
// single frames and sheets alike.
struct PngLimits {
  int maxWidth, maxHeight;
  int64_t maxPixels;
  const char* tooLarge;
  std::string limit;
};

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Built when the program starts, since SizeText runs at run time; code that runs during another
// file's static initialisation can't count on it being filled yet.
const std::string kFrameLimit = SizeText(kMaxFrameWidth, kMaxFrameHeight);

std::string ColourText(uint32_t rgb) {
  // Exactly '#', six hex digits and the NUL. The mask below keeps the number to six digits; with
  // higher bits set, snprintf would cut off the last digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// Turns each status of ReadPng into an outcome that names the file. On success picture holds the
// pixels; on a failure the callers return at once and don't use it.
Outcome Decode(const std::string& name, std::span<const uint8_t> png, const PngLimits& limits, PngPicture& picture) {
  const PngReadResult result = ReadPng(png, limits.maxWidth, limits.maxHeight, limits.maxPixels, picture);
  switch (result.status) {
    case PngReadStatus::Read: return Outcome::Success();
    case PngReadStatus::NotPng: return Outcome::Failure(name, "not a PNG file");
    case PngReadStatus::Damaged: return Outcome::Failure(name, "damaged PNG file (" + result.detail + ")");
    case PngReadStatus::TooLarge:
      // ReadPng fills in width and height before it reports TooLarge, so the message can give
      // them: a 64x32 frame reads "frame too large (64x32; at most 48x32)".
      return Outcome::Failure(name, std::string(limits.tooLarge) + " (" + SizeText(picture.width, picture.height) +
                                        "; " + limits.limit + ")");
  }
  // Reached only by a status outside the four cases, each of which returns.
  return Outcome::Failure(name, "damaged PNG file");
}

Outcome Match(const std::string& name, const PngPicture& picture, const std::optional<EgaPalette>& given,
              bool nearest, PicturePalette& chosen, BlockPixels& attributes, int64_t& mapped) {
  // A palette given by the caller wins and counts as not moved (0); otherwise the picture itself
  // decides.
  chosen = given ? PicturePalette{*given, 0} : PaletteToReadBy(picture);
  const EgaPalette& palette = chosen.palette;
  const ColourMatch match = MatchColours(picture, palette, nearest, attributes);
  if (!match.matched) {
    return Outcome::Failure(name, "colour " + ColourText(match.colour) + " at " + std::to_string(match.x) + ", " +
                                      std::to_string(match.y) + " is not in the palette (--nearest maps it)");
  }
  // Set on success only, so a refused picture leaves the caller's count as it was.
  mapped = match.mappedToNearest;
  return Outcome::Success();
}

// The cell size, the sheet's size and the count against the editor's limits: what the
// PNG's header alone decides.
Outcome CheckSheet(const std::string& name, const PngSize& sheet, SheetRequest& request) {
  const int w = request.cellWidth, h = request.cellHeight;
  if (w > kMaxFrameWidth || h > kMaxFrameHeight) {
    return Outcome::Failure(name, "frame too large (cell " + SizeText(w, h) + "; at most " + kFrameLimit + ")");
  }
  // Has to come before the remainders and divisions below, which a cell side of 0 would make a
  // division by zero.
  if (w < 1 || h < 1) return Outcome::Failure(name, "wrong size (cell " + SizeText(w, h) + "; at least 1x1)");
  if (sheet.width % w != 0 || sheet.height % h != 0) {
    return Outcome::Failure(name, "wrong size (" + SizeText(sheet.width, sheet.height) +
                                      " is not a whole number of " + SizeText(w, h) + " cells)");
  }
  // For 48x32 cells a 96x64 sheet gives 2 * 2 = 4, while a width of 100 leaves a remainder of 4
  // and was refused above. The product can't exceed the sheet's pixels, which ImportSheet has
  // bounded by then, so it fits an int.
  const int cells = (sheet.width / w) * (sheet.height / h);
  // Written back into the caller's request, because ImportSheet cuts and describes the set by this
  // count.
  if (request.count == 0) request.count = cells;
  if (request.count > cells) {
    return Outcome::Failure(name, "wrong size (" + std::to_string(request.count) +
                                      " frames asked for, the sheet holds " + std::to_string(cells) + ")");
  }
  // Tested against the count and not the cells, so a sheet with more cells than a set can hold
  // still passes when few enough frames are asked for.
  const int limit = MaxSetFrames(ImageBlockWords(w, h));
  if (request.count > limit) {
    return Outcome::Failure(name, "too many frames (" + std::to_string(request.count) + "; a set of " +
                                      SizeText(w, h) + " frames holds at most " + std::to_string(limit) + ")");
  }
  return Outcome::Success();
}

// The frame count png recorded in the sheet, when it fits the cells; 0 (every cell)
// otherwise.
int RecordedSheetCount(std::span<const uint8_t> png, const SheetRequest& request) {
  // RecordedFrameCount takes a picture, so one with nothing but its texts is made up for it, which
  // spares decoding the pixels.
  PngPicture texts;
  texts.texts = PngShortTexts(png);
  const std::optional<int> count = RecordedFrameCount(texts);
  const std::optional<PngSize> size = PngHeaderSize(png);
  // This runs before CheckSheet, so it must guard its own divisions; a bad cell size gives 0 here
  // and is refused with a reason there.
  if (!count || !size || request.cellWidth < 1 || request.cellHeight < 1) return 0;
  // The header's sides are not yet held to any limit, and with 1x1 cells their product can
  // overflow an int.
  const int64_t cells = int64_t{size->width / request.cellWidth} * (size->height / request.cellHeight);
  return *count <= cells ? *count : 0;
}

}  // namespace

Outcome ImportFrame(const std::string& name, std::span<const uint8_t> png, const std::optional<EgaPalette>& palette,
                    bool nearest, FrameImport& result) {
  PngPicture picture;
  // With sides of at most 48x32, or 1536 pixels, the pixel limit can't be what refuses a frame.
  const PngLimits limits{kMaxFrameWidth, kMaxFrameHeight, kMaxSheetPixels, "frame too large", "at most " + kFrameLimit};
  if (Outcome decoded = Decode(name, png, limits, picture); !decoded.ok) return decoded;
  PicturePalette chosen;
  if (Outcome matched = Match(name, picture, palette, nearest, chosen, result.frame, result.mappedToNearest); !matched.ok) {
    return matched;
  }
  result.palette = chosen.palette;
  result.paletteMoved = chosen.moved;
  return Outcome::Success();
}

Outcome ImportSheet(const std::string& name, std::span<const uint8_t> png, const std::optional<EgaPalette>& palette,
                    const SheetRequest& request, SetImport& result) {
  PngPicture picture;
  const PngLimits limits{kMaxSheetSide, kMaxSheetSide, kMaxSheetPixels, "sheet too large",
                         "at most " + std::to_string(kMaxSheetPixels) + " pixels"};
  // A copy, since the count is filled in on the way: from the sheet's record here, or from its
  // cells in CheckSheet.
  SheetRequest checked = request;
  // A sheet png wrote knows its count, which blank cells at its end would hide.
  if (checked.count == 0) checked.count = RecordedSheetCount(png, checked);
  // What the header decides is refused before the picture is decoded (a sheet too
  // large for its limits keeps that reason, which the decoder gives).
  const std::optional<PngSize> size = PngHeaderSize(png);
  // False too when the header gives no size; Decode then finds the reason to refuse the file.
  const bool withinLimits = size && size->width <= limits.maxWidth && size->height <= limits.maxHeight &&
                            int64_t{size->width} * size->height <= limits.maxPixels;
  if (withinLimits) {
    if (Outcome fits = CheckSheet(name, *size, checked); !fits.ok) return fits;
  }
  if (Outcome decoded = Decode(name, png, limits, picture); !decoded.ok) return decoded;
  // CheckSheet must have passed on either path before the cutting, as it bounds the count and
  // replaces a count of 0.
  if (!withinLimits) {
    if (Outcome fits = CheckSheet(name, {picture.width, picture.height}, checked); !fits.ok) return fits;
  }
  PicturePalette chosen;
  BlockPixels sheet;
  // Stays unused: Match is called with nearest false, so a colour outside the palette refuses the
  // sheet, and SetImport has no field for the number.
  int64_t mapped = 0;
  if (Outcome matched = Match(name, picture, palette, false, chosen, sheet, mapped); !matched.ok) return matched;
  result.frames = CutSheet(sheet, checked.cellWidth, checked.cellHeight, checked.count);
  result.info = MakeSetInfo(checked.count, checked.cellWidth, checked.cellHeight, chosen.palette);
  result.paletteMoved = chosen.moved;
  return Outcome::Success();
}
