// Messages, usage checks, palettes and PNG input for the subcommands.
#include "convert/command_support.h"

#include <cstdio>

#include "convert/file_bytes.h"
#include "convert/frame_files.h"

namespace {

constexpr size_t kMaxPngFileBytes = size_t{64} << 20;

std::string ColourText(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

}  // namespace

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

Outcome ReadPngFile(const std::string& name, const PngLimits& limits, PngPicture& picture) {
  std::vector<uint8_t> bytes;
  if (Outcome read = ReadInputFile(name, kMaxPngFileBytes, bytes); !read.ok) return read;
  const PngReadResult result = ReadPng(bytes, limits.maxWidth, limits.maxHeight, limits.maxPixels, picture);
  switch (result.status) {
    case PngReadStatus::Read: return Outcome::Success();
    case PngReadStatus::NotPng: return Outcome::Failure(name, "not a PNG file");
    case PngReadStatus::Damaged: return Outcome::Failure(name, "damaged PNG file (" + result.detail + ")");
    case PngReadStatus::TooLarge:
      return Outcome::Failure(name, limits.tooLarge + " (" + std::to_string(picture.width) + "x" +
                                        std::to_string(picture.height) + "; " + limits.limit + ")");
  }
  return Outcome::Failure(name, "damaged PNG file");
}

Outcome MatchPicture(const std::string& name, const PngPicture& picture, const EgaPalette& palette, bool nearest,
                     BlockPixels& attributes, std::ostream& err) {
  const ColourMatch match = MatchColours(picture, palette, nearest, attributes);
  if (!match.matched) {
    return Outcome::Failure(name, "colour " + ColourText(match.colour) + " at " + std::to_string(match.x) + ", " +
                                      std::to_string(match.y) + " is not in the palette (--nearest maps it)");
  }
  if (nearest) {
    err << "pixmora-convert: " << name << ": " << match.mappedToNearest
        << (match.mappedToNearest == 1 ? " pixel" : " pixels") << " mapped to the nearest palette colour\n";
  }
  return Outcome::Success();
}
