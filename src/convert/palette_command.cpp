// pixmora-convert palette: the editor's palettes to GIMP palettes (.gpl) and back.
#include "convert/command_support.h"
#include "convert/commands.h"
#include "convert/file_bytes.h"
#include "convert/gimp_palette.h"
#include "convert/palette_sources.h"

namespace {

// Converts one palette to another form by way of EgaPalette, the common form between reading and
// writing. The kind of output follows from the ending of its name alone, while the input's kind is
// settled by ReadPaletteSource. Names are checked before the input is read, and the output's bytes
// are complete before the file is written.
constexpr const char* kName = "palette";
constexpr OptionSpec kOptions[] = {{"-o", true}};

// The .gpl's Name: the input's name up to its first ".".
std::string PaletteName(const std::string& in) {
  // "walk.old.pal" gives "walk"; with no "." find returns npos and substr keeps the whole name.
  const std::string last = LastComponent(in);
  return last.substr(0, last.find('.'));
}

std::vector<uint8_t> OutputBytes(const std::string& in, const std::string& output, const EgaPalette& palette) {
  // Whatever is not .gpl becomes a .PAL here, which holds because RunPaletteCommand has already
  // refused other endings.
  if (!IsGimpPaletteName(output)) return PaletteFileBytes(palette);
  const std::string text = GimpPaletteText(PaletteColours(palette), PaletteName(in));
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

const char* const kPaletteHelp =
    "Usage: pixmora-convert palette IN -o OUT\n"
    "\n"
    "Converts a palette between the editor and other pixel editors. IN is a palette\n"
    "file of the editor (.PAL), the SET file of a set, or a GIMP palette (.gpl, a name\n"
    "ending in .gpl or a file beginning \"GIMP Palette\") of exactly 16 colours, in\n"
    "attribute order. A .gpl colour that is none of the 64 EGA colours is taken as the\n"
    "nearest of them, and the count of such colours is reported on stderr.\n"
    "\n"
    "  -o OUT   OUT.gpl: a GIMP palette of 16 colours named \"attribute 0\" ...\n"
    "           \"attribute 15\", the colours as png shows them;\n"
    "           OUT.PAL: the palette file the editor saves, byte for byte\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert palette WALK.SET -o walk.gpl\n";

int RunPaletteCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kOptions);
  if (int status = CheckUsage(kName, kPaletteHelp, parsed, 1, true, out, err); status >= 0) return status;
  const std::string& in = parsed.positional[0];
  const std::string output = parsed.Value("-o");
  // A wrong ending is a usage error, not a refusal, so it leaves through UsageError before any
  // file is touched.
  if (!IsGimpPaletteName(output) && !NameEndsWith(output, ".PAL")) {
    return UsageError(kName, "OUT must end in .gpl (a GIMP palette) or .PAL (the editor's)", err);
  }
  // A palette file is for the editor: under a name it can list and type.
  if (!IsGimpPaletteName(output)) {
    if (Outcome named = CheckEditorFileName(output); !named.ok) return Refuse(named, err);
  }
  if (Outcome other = CheckNoOutputIsAnInput(output, false, InputsOf(in, InputKind::kPicture, parsed)); !other.ok) {
    return Refuse(other, err);
  }
  EgaPalette palette{};
  int inexact = 0;
  // Fills inexact too: the colours of a .gpl that were replaced by the nearest EGA colour, 0 for
  // the other kinds.
  if (Outcome read = ReadPaletteSource(in, PaletteKinds::kSetFilesToo, palette, inexact); !read.ok) {
    return Refuse(read, err);
  }
  if (Outcome written = WriteOutputFile(output, OutputBytes(in, output, palette)); !written.ok) {
    return Refuse(written, err);
  }
  // Reported only after the write succeeded, so that a refused command prints its one line and
  // nothing else.
  if (inexact > 0) err << "pixmora-convert: " << InexactColoursNote(in, inexact) << "\n";
  return kExitDone;
}
