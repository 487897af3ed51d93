// What the subcommands share: the exit statuses, the one-line messages and the
// --palette option.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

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
