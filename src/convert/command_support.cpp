// Messages, usage checks and palettes for the subcommands.
#include "convert/command_support.h"

#include "convert/file_bytes.h"
#include "convert/palette_sources.h"
#include "formats/set_file.h"

// Turns parsed arguments and failed outcomes into one-line messages and exit statuses, and settles
// which palette and which input files a run works with. A subcommand calls CheckUsage first, goes
// on only when the status is negative, and hands a failed Outcome to Refuse. Both palette
// functions read the option through ReadGivenPalette, so the note on inexact colours is worded
// alike.
int UsageError(const char* subcommand, const std::string& message, std::ostream& err) {
  err << "pixmora-convert " << subcommand << ": " << message << " (see pixmora-convert " << subcommand
      << " --help)\n";
  return kExitUsage;
}

// The first fault found decides the message, so one call prints at most one. Help is tested before
// the parse error: a command line that has both prints the help and counts as done.
int CheckUsage(const char* subcommand, const char* help, const ParsedArgs& parsed, size_t positionals,
               bool needsOutput, std::ostream& out, std::ostream& err) {
  if (parsed.help) {
    out << help;
    return kExitDone;
  }
  if (!parsed.error.empty()) return UsageError(subcommand, parsed.error, err);
  if (parsed.positional.size() < positionals) return UsageError(subcommand, "an input file is missing", err);
  if (parsed.positional.size() > positionals) {
    // The first surplus argument is the one named: with one input allowed, positional[1].
    return UsageError(subcommand, "one input file only (" + parsed.positional[positionals] + "?)", err);
  }
  if (needsOutput && parsed.Value("-o").empty()) return UsageError(subcommand, "-o OUT is missing", err);
  return -1;
}

int Refuse(const Outcome& outcome, std::ostream& err) {
  err << "pixmora-convert: " << outcome.file << ": " << outcome.reason << "\n";
  return kExitFailed;
}

namespace {

// The palette of --palette FILE (a .PAL or a .gpl); a .gpl's colours that are no EGA
// colour are reported on `err` as taken as the nearest.
Outcome ReadGivenPalette(const ParsedArgs& parsed, EgaPalette& palette, std::ostream& err) {
  const std::string name = parsed.Value("--palette");
  int inexact = 0;
  if (Outcome read = ReadPaletteSource(name, PaletteKinds::kPaletteFiles, palette, inexact); !read.ok) return read;
  // The note does not stop the run: the outcome is still a success.
  if (inexact > 0) err << "pixmora-convert: " << InexactColoursNote(name, inexact) << "\n";
  return Outcome::Success();
}

}  // namespace

Outcome ChoosePalette(const ParsedArgs& parsed, const EgaPalette& fallback, EgaPalette& palette, std::ostream& err) {
  palette = fallback;
  if (!parsed.Has("--palette")) return Outcome::Success();
  return ReadGivenPalette(parsed, palette, err);
}

Outcome GivenPalette(const ParsedArgs& parsed, std::optional<EgaPalette>& palette, std::ostream& err) {
  palette.reset();
  if (!parsed.Has("--palette")) return Outcome::Success();
  // Reads into a local, so that a failed read leaves `palette` empty.
  EgaPalette read{};
  if (Outcome outcome = ReadGivenPalette(parsed, read, err); !outcome.ok) return outcome;
  palette = read;
  return Outcome::Success();
}

std::vector<InputFile> InputsOf(const std::string& in, InputKind kind, const ParsedArgs& parsed) {
  std::vector<InputFile> inputs = {{in, "the input"}};
  if (kind == InputKind::kFrameFile) inputs.push_back({SetFileBeside(in), "the input's SET file"});
  if (parsed.Has("--palette")) inputs.push_back({parsed.Value("--palette"), "the palette given"});
  return inputs;
}

Outcome CheckNoOutputIsAnInput(const std::string& output, bool writesSetFile, std::span<const InputFile> inputs) {
  for (const InputFile& input : inputs) {
    if (IsSameFile(output, input.name)) return Outcome::Failure(output, "cannot be written (it is " + input.what + ")");
    // Saving a set writes two files, so the second name is held against the inputs too, such as a
    // --palette that names the SET file beside the output.
    if (writesSetFile && IsSameFile(SetFileBeside(output), input.name)) {
      return Outcome::Failure(output, "cannot be written (its SET file would be " + input.name + ", " + input.what + ")");
    }
  }
  return Outcome::Success();
}
