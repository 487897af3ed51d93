// The subcommands of pixmora-convert. Each takes its arguments (after the
// subcommand's name), writes what it prints to `out` and its one line of failure to
// `err`, and returns the exit status: 0 done, 1 refused or failed, 2 a usage error.
#pragma once

#include <ostream>
#include <span>
#include <string>

struct Subcommand {
  const char* name;
  const char* summary;  // one line for the overview
  const char* help;     // the whole --help text
  int (*run)(std::span<const std::string> args, std::ostream& out, std::ostream& err);
};

int RunPngCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunFrameCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunSetCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunMaskCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunBasicCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunGifCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunPaletteCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunThumbnailCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The --help texts, printed as they stand.
extern const char* const kPngHelp;
extern const char* const kFrameHelp;
extern const char* const kSetHelp;
extern const char* const kMaskHelp;
extern const char* const kBasicHelp;
extern const char* const kGifHelp;
extern const char* const kPaletteHelp;
extern const char* const kThumbnailHelp;

// The table of subcommands, in the order the overview lists them.
std::span<const Subcommand> Subcommands();
