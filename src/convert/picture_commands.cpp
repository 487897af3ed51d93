// pixmora-convert frame and set: PNG pictures and sprite sheets back to frame files.
#include "convert/command_support.h"
#include "convert/commands.h"
#include "convert/file_bytes.h"
#include "convert/frame_files.h"
#include "convert/picture_import.h"

namespace {

// Two subcommands that take a PNG back to the editor's files: one makes a single frame, the other
// cuts a sheet into the frames of a set. Both go the same way: check the arguments and output
// names, settle the palette, read the PNG, import it in memory, and write last, so a picture that
// is refused leaves the output files untouched. Notes about adjusted colours go to err once the
// write has succeeded, and the exit status is still that of success.
constexpr OptionSpec kFrameOptions[] = {{"-o", true}, {"--palette", true}, {"--nearest", false}};
// There is no --nearest here, so ParseArgs reports it as an unknown option of set.
constexpr OptionSpec kSetOptions[] = {{"-o", true}, {"--palette", true}, {"--cell", true}, {"--count", true}};
// Far more than any picture these commands take; the PNG reader refuses the rest.
constexpr size_t kMaxPngFileBytes = size_t{64} << 20;

// Fills request from --cell and --count. Returns -1 to go on, like CheckUsage, else the exit
// status of a usage error already reported.
int ReadSheetRequest(const ParsedArgs& parsed, SheetRequest& request, std::ostream& err) {
  if (!parsed.Has("--cell")) return UsageError("set", "--cell WxH is missing", err);
  const std::string text = parsed.Value("--cell");
  // Splits at the first small "x": "48x32" has it at 2, giving "48" and "32". "48X32" has none,
  // and "48x32x2" leaves "32x2", which fails as it is not all digits.
  const size_t by = text.find('x');
  // The missing "x" must be tested first, since by + 1 is meaningless for npos. The upper bound
  // only keeps the numbers small; the limits of a frame are not applied here.
  if (by == std::string::npos || !ParseWholeNumber(text.substr(0, by), 0, 99999, request.cellWidth) ||
      !ParseWholeNumber(text.substr(by + 1), 0, 99999, request.cellHeight)) {
    return UsageError("set", "--cell takes WxH, for example 48x32", err);
  }
  // Without --count, request.count keeps its initial value, which tells ImportSheet that no number
  // was asked for.
  if (parsed.Has("--count") && !ParseWholeNumber(parsed.Value("--count"), 1, 99999, request.count)) {
    return UsageError("set", "--count takes a whole number from 1", err);
  }
  return -1;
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
    "  --palette FILE  the colours of a palette file (.PAL) or a GIMP palette (.gpl); else\n"
    "                  the attribute order png records in its pictures, else an indexed\n"
    "                  PNG's EGA colours at their default attributes (the others at the\n"
    "                  free ones, and stderr says how many moved), else the default\n"
    "                  palette; pixels are read by their colours\n"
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
    "  --count N       the frames to take (default: the count png recorded in the sheet,\n"
    "                  else every cell); at most the editor's limit for the size (84 of\n"
    "                  48x32)\n"
    "  -o FRAMEFILE    the frame file to write; its SET file goes beside it\n"
    "  --palette FILE  the colours of a palette file (.PAL) or a GIMP palette (.gpl); else\n"
    "                  the attribute order png records in its pictures, else an indexed\n"
    "                  PNG's EGA colours at their default attributes (the others at the\n"
    "                  free ones, and stderr says how many moved), else the default\n"
    "                  palette; pixels are read by their colours\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert set frog-sheet.png --cell 48x32 -o FROG.PIC\n";

namespace {

// The PNG named `in`: its signature is looked at first, so that a file that is none is
// refused on its first 8 bytes, however large it is.
Outcome ReadPngInput(const std::string& in, std::vector<uint8_t>& png) {
  // This first read is for the signature alone; a file that cannot be read is refused here with
  // the reader's own reason.
  if (Outcome head = ReadInputFile(in, kPngSignatureBytes, png); !head.ok) return head;
  if (!HasPngSignature(png)) return Outcome::Failure(in, "not a PNG file");
  // Reads again from the start into the same vector, so the importer gets the whole file,
  // signature included.
  return ReadInputFile(in, kMaxPngFileBytes, png);
}

// A picture read by its colours whose palette was in another order than its
// attributes' says how many of them moved (after the write: a failure stays one line).
void NoteMovedColours(const std::string& in, int moved, std::ostream& err) {
  // Silent at 0, so an ordinary import prints nothing.
  if (moved == 0) return;
  err << "pixmora-convert: " << in << ": " << moved << (moved == 1 ? " colour" : " colours")
      << " of its palette moved to the attribute of that colour (no attribute order recorded in it)\n";
}

}  // namespace

int RunFrameCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kFrameOptions);
  if (int status = CheckUsage("frame", kFrameHelp, parsed, 1, true, out, err); status >= 0) return status;
  const std::string& in = parsed.positional[0];
  // Comes before any reading, so an output that would replace the picture or another input file is
  // refused at once. The flag is false because a single frame has no SET file beside it.
  if (Outcome other = CheckNoOutputIsAnInput(parsed.Value("-o"), false, InputsOf(in, InputKind::kPicture, parsed)); !other.ok) {
    return Refuse(other, err);
  }
  // Stays empty when --palette is not given; the import then finds the colours from the picture
  // itself or falls back to the default palette.
  std::optional<EgaPalette> palette;
  if (Outcome given = GivenPalette(parsed, palette, err); !given.ok) return Refuse(given, err);
  std::vector<uint8_t> png;
  if (Outcome read = ReadPngInput(in, png); !read.ok) return Refuse(read, err);
  FrameImport imported;
  const bool nearest = parsed.Has("--nearest");
  // Everything about the picture that can be refused is refused here, before the output is opened.
  if (Outcome made = ImportFrame(in, png, palette, nearest, imported); !made.ok) return Refuse(made, err);
  if (Outcome written = WriteSingleFrameFile(parsed.Value("-o"), imported.frame); !written.ok) {
    return Refuse(written, err);
  }
  // After the write: a failure stays the one line it reports.
  NoteMovedColours(in, imported.paletteMoved, err);
  // Unlike the note on moved colours, this one is printed for 0 pixels as well: with --nearest the
  // count is always told, and 0 says that the picture matched exactly.
  if (nearest) {
    err << "pixmora-convert: " << in << ": " << imported.mappedToNearest
        << (imported.mappedToNearest == 1 ? " pixel" : " pixels") << " mapped to the nearest palette colour\n";
  }
  return kExitDone;
}

int RunSetCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kSetOptions);
  if (int status = CheckUsage("set", kSetHelp, parsed, 1, true, out, err); status >= 0) return status;
  SheetRequest request;
  // Done before the palette and PNG are read, so a mistyped --cell is reported as a usage error
  // even when the files are missing.
  if (int status = ReadSheetRequest(parsed, request, err); status >= 0) return status;
  const std::string& in = parsed.positional[0];
  const std::string output = parsed.Value("-o");
  // The flag is true here, as the SET file written beside the frame file must not fall on an input
  // either.
  if (Outcome other = CheckNoOutputIsAnInput(output, true, InputsOf(in, InputKind::kPicture, parsed)); !other.ok) {
    return Refuse(other, err);
  }
  std::optional<EgaPalette> palette;
  if (Outcome given = GivenPalette(parsed, palette, err); !given.ok) return Refuse(given, err);
  std::vector<uint8_t> png;
  if (Outcome read = ReadPngInput(in, png); !read.ok) return Refuse(read, err);
  SetImport imported;
  if (Outcome made = ImportSheet(in, png, palette, request, imported); !made.ok) return Refuse(made, err);
  // The info made by the import goes with its frames, so the SET file describes just the frames
  // that were cut.
  if (Outcome written = WriteSetFiles(output, imported.info, imported.frames); !written.ok) return Refuse(written, err);
  NoteMovedColours(in, imported.paletteMoved, err);
  return kExitDone;
}
