// pixmora-convert png: a single frame or a set as an indexed PNG picture or sheet.
#include <array>

#include "convert/command_support.h"
#include "convert/commands.h"
#include "convert/file_bytes.h"
#include "convert/frame_files.h"
#include "convert/png_write.h"
#include "convert/sheet.h"
#include "platform/ega/image_block.h"

namespace {

// Turns a frame file, or the set it belongs to, into one indexed PNG. The options are parsed and
// checked first, then the input is read and a palette chosen, and the frames are laid out as a
// sheet, magnified and encoded in memory. A single frame takes the same path as a sheet of one
// cell. The output file is written last, so a refusal at an earlier step leaves it untouched.
// Usage errors and refusals both end the run through the status they return.
constexpr const char* kName = "png";
// Used for the check and its message, but the help text spells out 16 by hand and has to change
// with it.
constexpr int kMaxScale = 16;
// The flag is true for options that take a value, false for bare switches.
constexpr OptionSpec kOptions[] = {
    {"-o", true}, {"--palette", true}, {"--scale", true}, {"--monitor", false}, {"--columns", true},
    {"--transparent", false}};

// The defaults stand for options not given. ReadSettings refuses a --columns below 1, so 0 can
// only mean that the option was absent.
struct PngSettings {
  int scale = 1;
  int columns = 0;  // 0: min(count, 12)
  bool monitor = false;
  bool transparent = false;
};

// Returns -1 to go on, or the exit status of a usage error; the caller stops on any status from 0
// up, so -1 must not become an exit status.
int ReadSettings(const ParsedArgs& parsed, PngSettings& settings, std::ostream& err) {
  if (parsed.Has("--scale") && !ParseWholeNumber(parsed.Value("--scale"), 1, kMaxScale, settings.scale)) {
    return UsageError(kName, "--scale takes a whole number from 1 to " + std::to_string(kMaxScale), err);
  }
  if (parsed.Has("--columns") && !ParseWholeNumber(parsed.Value("--columns"), 1, 99999, settings.columns)) {
    return UsageError(kName, "--columns takes a whole number from 1", err);
  }
  settings.monitor = parsed.Has("--monitor");
  settings.transparent = parsed.Has("--transparent");
  return -1;
}

}  // namespace

// By the formula given for --monitor, scale 1 yields round(1.37) = 1, which changes nothing, while
// scale 2 yields 3 and scale 4 yields 5; hence the advice to use 2 or more.
const char* const kPngHelp =
    "Usage: pixmora-convert png IN -o OUT.png [--palette FILE] [--scale N] [--monitor] [--columns C]\n"
    "                           [--transparent]\n"
    "\n"
    "Writes the frame file IN as an indexed PNG whose palette holds the 16 colours in\n"
    "attribute order (index = attribute). When a SET file lies beside IN under the name\n"
    "the editor gives it (FROG.PIC has FROG.SET), IN is read as that set and written as a\n"
    "sprite sheet: its frames left to right in rows of C, each cell the set's width x\n"
    "height. Otherwise IN must hold one image block (a single-frame file, of any size).\n"
    "The attribute order (and a set's frame count) is recorded in a text chunk, which\n"
    "other tools keep when they re-save the picture in another palette order, so that\n"
    "frame and set read it back the same.\n"
    "\n"
    "  -o OUT.png      the picture to write\n"
    "  --palette FILE  the colours of a palette file (.PAL) or a GIMP palette (.gpl);\n"
    "                  else the SET's palette, else the EGA's default palette\n"
    "  --scale N       each pixel N x N pixels (1 to 16; default 1)\n"
    "  --monitor       each pixel as tall as on the EGA monitor (640x350 shown at 4:3):\n"
    "                  N wide and round(1.37 N) high; use it with --scale 2 or more\n"
    "  --columns C     frames a row of the sheet (default: all in one row up to 12)\n"
    "  --transparent   attribute 0 is transparent (a tRNS entry of alpha 0)\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert png FROG.PIC -o frog.png --scale 4 --monitor\n";

int RunPngCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kOptions);
  if (int status = CheckUsage(kName, kPngHelp, parsed, 1, true, out, err); status >= 0) return status;
  PngSettings settings;
  if (int status = ReadSettings(parsed, settings, err); status >= 0) return status;

  const std::string& in = parsed.positional[0];
  // Must stay ahead of the writing: once the output has replaced an input file, a refusal comes
  // too late.
  if (Outcome other = CheckNoOutputIsAnInput(parsed.Value("-o"), false, InputsOf(in, InputKind::kFrameFile, parsed)); !other.ok) {
    return Refuse(other, err);
  }
  FrameSource source;
  if (Outcome read = ReadFrameSource(in, source); !read.ok) return Refuse(read, err);
  EgaPalette palette{};
  if (Outcome chosen = ChoosePalette(parsed, source.info.palette, palette, err); !chosen.ok) return Refuse(chosen, err);

  const int count = static_cast<int>(source.frames.size());
  // Needs at least one frame in a source that was read. The first frame's size serves as the cell
  // size for the whole sheet.
  const BlockPixels& first = source.frames.front();
  // Without --columns, 20 frames go in rows of 12: two rows, 24 cells, the last 4 blank.
  const BlockPixels sheet = ComposeSheet(source.frames, first.width, first.height, SheetColumns(count, settings.columns));
  // Magnified after composing, so cells grow with their pixels: at --scale 4 a 48-wide cell takes
  // 192 pixels, and a later import has to be given cells that match.
  const BlockPixels picture = Magnify(sheet, settings.scale, MonitorPixelHeight(settings.scale, settings.monitor));
  // The attribute order goes with the picture, so that it reads back the same however
  // another tool orders its palette; so does a set's count, which blank cells hide.
  std::vector<std::pair<std::string, std::string>> record = {{kPaletteKeyword, PaletteRecordText(palette)}};
  // For the 20 frames in 24 cells above, this is what tells ImportSheet to stop at 20 when no
  // count is asked for.
  if (source.isSet) record.emplace_back(kFramesKeyword, std::to_string(count));
  // The colours and the recorded order come from the same palette, so the two can't disagree.
  const std::vector<uint8_t> png = EncodeIndexedPng(picture, PaletteColours(palette), record, settings.transparent);
  const std::string output = parsed.Value("-o");
  // An empty result is how the encoder reports failure; it has to be caught before an empty file
  // is written.
  if (png.empty()) return Refuse(Outcome::Failure(output, "cannot be written (the picture could not be encoded)"), err);
  if (Outcome written = WriteOutputFile(output, png); !written.ok) return Refuse(written, err);
  return kExitDone;
}
