// The subcommand table of pixmora-convert and its overview text.
#include "convert/convert_main.h"

#include <algorithm>
#include <span>

#include "convert/command_support.h"
#include "convert/commands.h"

namespace {

// Picks the subcommand named by the first argument and hands it the rest. The table in Subcommands
// feeds both the lookup in RunConvert and the list in the printed text, so a new row shows up in
// both. RunConvert returns its own status for help and bad names, else the one the subcommand
// gives.
void PrintOverview(std::ostream& out) {
  out << "Usage: pixmora-convert SUBCOMMAND ... (pixmora-convert SUBCOMMAND --help for each)\n"
         "\n"
         "Turns Pixmora's frame files and sets into PNG pictures and back and into animated\n"
         "GIFs, converts palettes to and from GIMP palettes, makes AND masks for transparent\n"
         "sprites, and prints the BASIC lines that load a set. Files are read and written\n"
         "with the editor's own code: a file it writes is the file the editor saves for\n"
         "the same pixels.\n"
         "\n";
  for (const Subcommand& command : Subcommands()) out << "  " << command.summary << "\n";
  out << "\nExit status: 0 done, 1 refused (one line on stderr), 2 usage error.\n";
}

}  // namespace

std::span<const Subcommand> Subcommands() {
  // Static, because the returned span only points at the rows and must stay valid after the
  // return.
  static const Subcommand kTable[] = {
      {"png", "png IN -o OUT.png      a frame or set as an indexed PNG (a sheet for a set)", kPngHelp, RunPngCommand},
      {"frame", "frame IN.png -o OUT    a PNG of at most 48x32 as a single-frame file", kFrameHelp, RunFrameCommand},
      {"set", "set IN.png --cell WxH -o FRAMEFILE   a sprite sheet as a frame file and SET file", kSetHelp,
       RunSetCommand},
      {"mask", "mask IN -o OUT         the AND masks of a frame or set", kMaskHelp, RunMaskCommand},
      {"basic", "basic FRAMEFILE        the QuickBASIC lines that load a set and PUT its frames", kBasicHelp,
       RunBasicCommand},
      {"gif", "gif IN -o OUT.gif      a frame or set as an animated GIF, at the editor's speed", kGifHelp,
       RunGifCommand},
      {"palette", "palette IN -o OUT      a palette (.PAL, SET file, .gpl) as a .gpl or .PAL", kPaletteHelp,
       RunPaletteCommand},
      {"thumbnail", "thumbnail IN OUT.png   a frame or set as a file manager's thumbnail", kThumbnailHelp,
       RunThumbnailCommand},
  };
  return kTable;
}

int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    // A call without arguments is a usage error, so the text goes to `err`; asked for with --help
    // it goes to `out` with status 0.
    PrintOverview(err);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintOverview(out);
    return kExitDone;
  }
  const auto commands = Subcommands();
  // The match is exact, case included: "PNG" is an unknown subcommand.
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const Subcommand& command) { return args[0] == command.name; });
  if (found == commands.end()) {
    err << "pixmora-convert: unknown subcommand " << args[0] << " (see pixmora-convert --help)\n";
    return kExitUsage;
  }
  // Drops the subcommand's name: "gif A.PIC -o a.gif" passes on three arguments. `args` is not
  // empty here, so subspan(1) is valid, and it is an empty span when the name stands alone.
  return found->run(std::span<const std::string>(args).subspan(1), out, err);
}
