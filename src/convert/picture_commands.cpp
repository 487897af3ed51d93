// pixmora-convert frame and set: PNG pictures and sprite sheets back to frame files.
#include <regex>

#include "convert/command_support.h"
#include "convert/commands.h"
#include "convert/file_bytes.h"
#include "convert/frame_files.h"
#include "convert/sheet.h"
#include "core/layout.h"
#include "storage/pages.h"

namespace {

constexpr OptionSpec kFrameOptions[] = {{"-o", true}, {"--palette", true}, {"--nearest", false}};
constexpr OptionSpec kSetOptions[] = {{"-o", true}, {"--palette", true}, {"--cell", true}, {"--count", true}};
// A sheet is read whole; a set at the frame limit is far smaller than this.
constexpr int kMaxSheetSide = 65535;
constexpr int64_t kMaxSheetPixels = int64_t{1} << 24;

const std::string kFrameLimit = std::to_string(kMaxFrameWidth) + "x" + std::to_string(kMaxFrameHeight);

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The palette of a picture: --palette, else an indexed PNG's 16 EGA colours, else the default.
Outcome PictureColours(const std::string& in, const ParsedArgs& parsed, const PngPicture& picture, bool nearest,
                       EgaPalette& palette, BlockPixels& attributes, std::ostream& err) {
  if (Outcome chosen = ChoosePalette(parsed, PaletteOfPicture(picture).value_or(DefaultPalette()), palette);
      !chosen.ok) {
    return chosen;
  }
  return MatchPicture(in, picture, palette, nearest, attributes, err);
}

struct SetRequest {
  int cellWidth = 0, cellHeight = 0;
  int count = 0;  // 0: every cell
};

int ReadSetRequest(const ParsedArgs& parsed, SetRequest& request, std::ostream& err) {
  static const std::regex kCell("([0-9]{1,5})x([0-9]{1,5})");
  std::smatch cell;
  const std::string text = parsed.Value("--cell");
  if (!parsed.Has("--cell")) return UsageError("set", "--cell WxH is missing", err);
  if (!std::regex_match(text, cell, kCell)) return UsageError("set", "--cell takes WxH, for example 48x32", err);
  request.cellWidth = std::stoi(cell[1]);
  request.cellHeight = std::stoi(cell[2]);
  if (parsed.Has("--count") && !ParseWholeNumber(parsed.Value("--count"), 1, 99999, request.count)) {
    return UsageError("set", "--count takes a whole number from 1", err);
  }
  return -1;
}

// The cell size, the sheet's size and the count against the editor's limits.
Outcome CheckSheet(const std::string& in, const PngPicture& sheet, SetRequest& request) {
  const int w = request.cellWidth, h = request.cellHeight;
  if (w > kMaxFrameWidth || h > kMaxFrameHeight) {
    return Outcome::Failure(in, "frame too large (cell " + SizeText(w, h) + "; at most " + kFrameLimit + ")");
  }
  if (w < 1 || h < 1) return Outcome::Failure(in, "wrong size (cell " + SizeText(w, h) + "; at least 1x1)");
  if (sheet.width % w != 0 || sheet.height % h != 0) {
    return Outcome::Failure(in, "wrong size (" + SizeText(sheet.width, sheet.height) +
                                    " is not a whole number of " + SizeText(w, h) + " cells)");
  }
  const int cells = (sheet.width / w) * (sheet.height / h);
  if (request.count == 0) request.count = cells;
  if (request.count > cells) {
    return Outcome::Failure(in, "wrong size (" + std::to_string(request.count) + " frames asked for, the sheet holds " +
                                    std::to_string(cells) + ")");
  }
  const int limit = MaxSetFrames(ArrayDim(w, h));
  if (request.count > limit) {
    return Outcome::Failure(in, "too many frames (" + std::to_string(request.count) + "; a set of " + SizeText(w, h) +
                                    " frames holds at most " + std::to_string(limit) + ")");
  }
  return Outcome::Success();
}

}  // namespace

const char* const kFrameHelp =
    "Usage: pixmora-convert frame IN.png -o OUT [--palette FILE] [--nearest]\n"
    "\n"
    "Makes a single-frame file, as the editor saves it, of a PNG picture of at most 48x32\n"
    "pixels (any colour type: paletted, grey, RGB, with alpha, 16-bit, interlaced).\n"
    "Each pixel must be one of the palette's 16 colours; fully transparent pixels become\n"
    "colour 0. A picture made by the png subcommand maps by its colours.\n"
    "\n"
    "  -o OUT          the single-frame file to write\n"
    "  --palette FILE  the colours of a palette file (.PAL); else the palette of an indexed\n"
    "                  PNG of 16 EGA colours (as png writes them), else the default palette\n"
    "  --nearest       gives a pixel of another colour the nearest palette colour (and says\n"
    "                  how many it mapped) instead of refusing the picture\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert frame ship.png -o SHIP.PIC\n";

const char* const kSetHelp =
    "Usage: pixmora-convert set IN.png --cell WxH [--count N] -o FRAMEFILE [--palette FILE]\n"
    "\n"
    "Cuts a sprite sheet into frames (cells left to right, then top to bottom) and writes\n"
    "the frame file and its SET file (named by the editor's rule: FROG.PIC has FROG.SET)\n"
    "with the palette: the same two files the editor's sequential set save writes.\n"
    "\n"
    "  --cell WxH      the size of a frame: W 1 to 48, H 1 to 32; the sheet must be a\n"
    "                  whole number of cells\n"
    "  --count N       the frames to take (default: every cell); at most the editor's\n"
    "                  limit for the size (84 of 48x32)\n"
    "  -o FRAMEFILE    the frame file to write; its SET file goes beside it\n"
    "  --palette FILE  the colours of a palette file (.PAL); else the palette of an indexed\n"
    "                  PNG of 16 EGA colours (as png writes them), else the default palette\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert set frog-sheet.png --cell 48x32 -o FROG.PIC\n";

int RunFrameCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kFrameOptions);
  if (int status = CheckUsage("frame", kFrameHelp, parsed, 1, true, out, err); status >= 0) return status;
  const std::string& in = parsed.positional[0];
  PngPicture picture;
  const PngLimits limits{kMaxFrameWidth, kMaxFrameHeight, kMaxSheetPixels, "frame too large", "at most " + kFrameLimit};
  if (Outcome read = ReadPngFile(in, limits, picture); !read.ok) return Refuse(read, err);
  EgaPalette palette{};
  BlockPixels frame;
  if (Outcome matched = PictureColours(in, parsed, picture, parsed.Has("--nearest"), palette, frame, err); !matched.ok) {
    return Refuse(matched, err);
  }
  if (Outcome written = WriteSingleFrameFile(parsed.Value("-o"), frame); !written.ok) return Refuse(written, err);
  return kExitDone;
}

int RunSetCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kSetOptions);
  if (int status = CheckUsage("set", kSetHelp, parsed, 1, true, out, err); status >= 0) return status;
  SetRequest request;
  if (int status = ReadSetRequest(parsed, request, err); status >= 0) return status;
  const std::string& in = parsed.positional[0];
  const std::string output = parsed.Value("-o");
  if (HostPathOf(SetFileBeside(output)) == HostPathOf(output)) {
    return Refuse(Outcome::Failure(output, "cannot be written (it would be its own SET file)"), err);
  }

  PngPicture picture;
  const PngLimits limits{kMaxSheetSide, kMaxSheetSide, kMaxSheetPixels, "sheet too large",
                         "at most " + std::to_string(kMaxSheetPixels) + " pixels"};
  if (Outcome read = ReadPngFile(in, limits, picture); !read.ok) return Refuse(read, err);
  if (Outcome checked = CheckSheet(in, picture, request); !checked.ok) return Refuse(checked, err);
  EgaPalette palette{};
  BlockPixels sheet;
  if (Outcome matched = PictureColours(in, parsed, picture, false, palette, sheet, err); !matched.ok) {
    return Refuse(matched, err);
  }
  const std::vector<BlockPixels> frames = CutSheet(sheet, request.cellWidth, request.cellHeight, request.count);
  const SetInfo info = MakeSetInfo(request.count, request.cellWidth, request.cellHeight, palette);
  if (Outcome written = WriteSetFiles(output, info, frames); !written.ok) return Refuse(written, err);
  return kExitDone;
}
