// What the subcommands share: the exit statuses, the one-line messages and the
// --palette option.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "convert/colour_match.h"
#include "convert/options.h"
#include "convert/outcome.h"

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Prints the --help text when asked (kExitDone), a usage error (kExitUsage), or nothing
// (-1: go on). `positionals` is how many plain arguments the subcommand takes.
int CheckUsage(const char* subcommand, const char* help, const ParsedArgs& parsed, size_t positionals,
               bool needsOutput, std::ostream& out, std::ostream& err);
int UsageError(const char* subcommand, const std::string& message, std::ostream& err);
// "pixmora-convert: FILE: reason" and kExitFailed.
int Refuse(const Outcome& outcome, std::ostream& err);

// --palette FILE (a .PAL or a .gpl) when given, else `fallback`. A .gpl's colours that
// are no EGA colour are taken as the nearest, and their count is reported on `err`.
Outcome ChoosePalette(const ParsedArgs& parsed, const EgaPalette& fallback, EgaPalette& palette, std::ostream& err);
// The palette of --palette FILE, or nothing when the option is not given.
Outcome GivenPalette(const ParsedArgs& parsed, std::optional<EgaPalette>& palette, std::ostream& err);

// A file a subcommand reads, and what it is in the refusal of an output that is it.
struct InputFile {
  std::string name;
  std::string what;  // "the input", "the input's SET file", "the palette given"
};
enum class InputKind { kPicture, kFrameFile };
// What a subcommand reads: IN; for a frame file also the SET file beside it (whose
// presence makes IN a set, so that no output may take its name either); and the file
// of --palette when given.
std::vector<InputFile> InputsOf(const std::string& in, InputKind kind, const ParsedArgs& parsed);
// Refuses, before anything is written, an output that is one of `inputs` (the same
// file by device and inode, or by the name the editor's lookups would find):
// "cannot be written (it is the input)" and the like. `writesSetFile`: the output is a
// set's frame file, and its SET file may not be an input either.
Outcome CheckNoOutputIsAnInput(const std::string& output, bool writesSetFile, std::span<const InputFile> inputs);
