// What the subcommands share: the exit statuses, the one-line messages, the palette
// choice and reading PNG files.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "convert/colour_match.h"
#include "convert/options.h"
#include "convert/outcome.h"
#include "convert/png_read.h"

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

// --palette FILE when given, else `fallback`.
Outcome ChoosePalette(const ParsedArgs& parsed, const EgaPalette& fallback, EgaPalette& palette);

// Reads a PNG file; its refusals become outcomes naming the file. A picture over the
// limits is refused as "`tooLarge` (WxH; `limit`)".
struct PngLimits {
  int maxWidth, maxHeight;
  int64_t maxPixels;
  std::string tooLarge, limit;
};
Outcome ReadPngFile(const std::string& name, const PngLimits& limits, PngPicture& picture);
// The palette colours of the picture matched, or the outcome naming the pixel at fault;
// with --nearest, the count of mapped pixels goes to `err`.
Outcome MatchPicture(const std::string& name, const PngPicture& picture, const EgaPalette& palette, bool nearest,
                     BlockPixels& attributes, std::ostream& err);
