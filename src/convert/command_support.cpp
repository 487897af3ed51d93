// Messages, usage checks and palettes for the subcommands.
#include "convert/command_support.h"

#include "convert/frame_files.h"

int UsageError(const char* subcommand, const std::string& message, std::ostream& err) {
  err << "pixmora-convert " << subcommand << ": " << message << " (see pixmora-convert " << subcommand
      << " --help)\n";
  return kExitUsage;
}

int CheckUsage(const char* subcommand, const char* help, const ParsedArgs& parsed, size_t positionals,
               bool needsOutput, std::ostream& out, std::ostream& err) {
  if (parsed.help) {
    out << help;
    return kExitDone;
  }
  if (!parsed.error.empty()) return UsageError(subcommand, parsed.error, err);
  if (parsed.positional.size() < positionals) return UsageError(subcommand, "an input file is missing", err);
  if (parsed.positional.size() > positionals) {
    return UsageError(subcommand, "one input file only (" + parsed.positional[positionals] + "?)", err);
  }
  if (needsOutput && parsed.Value("-o").empty()) return UsageError(subcommand, "-o OUT is missing", err);
  return -1;
}

int Refuse(const Outcome& outcome, std::ostream& err) {
  err << "pixmora-convert: " << outcome.file << ": " << outcome.reason << "\n";
  return kExitFailed;
}

Outcome ChoosePalette(const ParsedArgs& parsed, const EgaPalette& fallback, EgaPalette& palette) {
  palette = fallback;
  if (!parsed.Has("--palette")) return Outcome::Success();
  return ReadPaletteFile(parsed.Value("--palette"), palette);
}

Outcome GivenPalette(const ParsedArgs& parsed, std::optional<EgaPalette>& palette) {
  palette.reset();
  if (!parsed.Has("--palette")) return Outcome::Success();
  EgaPalette read{};
  if (Outcome outcome = ReadPaletteFile(parsed.Value("--palette"), read); !outcome.ok) return outcome;
  palette = read;
  return Outcome::Success();
}
