// pixmora-convert mask and basic: AND masks for transparent sprites, and the BASIC
// lines that load a set and put its frames.
#include <optional>

#include "convert/basic_listing.h"
#include "convert/command_support.h"
#include "convert/commands.h"
#include "convert/file_bytes.h"
#include "convert/frame_files.h"
#include "convert/mask.h"
#include "platform/ega/image_block.h"

namespace {

// Two subcommands over the same frame reading: one turns each frame of its input into an AND mask
// and writes the result in the input's form, the other prints BASIC lines for its input and, on
// request, for a mask of it. Both parse and check their arguments, read their files, and write or
// print as the last step, so a refusal while reading leaves no partial result. Steps report by
// Outcome, and the two Run functions turn a failed one into an exit status through Refuse.
constexpr OptionSpec kMaskOptions[] = {{"-o", true}};
constexpr OptionSpec kBasicOptions[] = {{"--mask", true}};

// Words for the size message of ReadMaskFor: one frame gives "1 frame of 48x32", four give "4
// frames of 48x32".
std::string Shape(const SetInfo& info) {
  return std::to_string(info.frameCount) + (info.frameCount == 1 ? " frame of " : " frames of ") +
         std::to_string(info.frameWidth) + "x" + std::to_string(info.frameHeight);
}

// The values are matched by position, so their order must follow the members of BasicArray.
BasicArray ArrayOf(const std::string& name, const SetInfo& info) {
  return {name, info.frameCount, info.arraySize, info.frameWidth, info.frameHeight};
}

// The mask must hold one frame of the sprite's size for each of the sprite's frames.
Outcome ReadMaskFor(const std::string& name, const FrameSource& sprite, FrameSource& mask) {
  if (Outcome read = ReadFrameSource(name, mask); !read.ok) return read;
  const SetInfo& m = mask.info;
  const SetInfo& s = sprite.info;
  // Array size and palette are not compared: the mask may differ in both, since its own array size
  // goes into the listing and its palette is not used.
  if (m.frameCount != s.frameCount || m.frameWidth != s.frameWidth || m.frameHeight != s.frameHeight) {
    return Outcome::Failure(name, "wrong size (the mask holds " + Shape(m) + ", the sprite " + Shape(s) + ")");
  }
  return Outcome::Success();
}

}  // namespace

const char* const kMaskHelp =
    "Usage: pixmora-convert mask IN -o OUT\n"
    "\n"
    "Writes the AND mask of each frame of IN (a single frame, or a set found as png finds\n"
    "it): colour 0 becomes attribute 15, every other colour 0. OUT has the form of IN: a\n"
    "single-frame file, or a frame file and its SET file with the same palette and array\n"
    "size. Then PUT (x, y), mask, AND followed by PUT (x, y), sprite, OR draws the sprite\n"
    "with colour 0 transparent. An OUT that is IN or IN's SET file, or whose SET file\n"
    "would be IN's own, is refused, and so is a set's OUT named like its SET file.\n"
    "\n"
    "  -o OUT   the mask's frame file (or single-frame file)\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert mask FROG.PIC -o FROGM.PIC\n";

const char* const kBasicHelp =
    "Usage: pixmora-convert basic FRAMEFILE [--mask MASKFILE]\n"
    "\n"
    "Prints the QuickBASIC lines (SCREEN 9) that load the set: the DIM of an integer array\n"
    "of array size x count words, DEF SEG and BLOAD of the frame file (its name as given),\n"
    "the 16 PALETTE statements of the SET file's palette, and a PUT of frame k from its\n"
    "offset (k - 1) x array size. The SET file beside FRAMEFILE is found without regard to\n"
    "case, as the editor finds it.\n"
    "\n"
    "  --mask MASKFILE  also loads the mask (as the mask subcommand makes it) into its own\n"
    "                   array and PUTs frame k as the AND of the mask, then the OR of the\n"
    "                   sprite\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert basic FROG.PIC --mask FROGM.PIC\n";

int RunMaskCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kMaskOptions);
  // CheckUsage gives a negative number to go on; zero or more is the exit status to leave with.
  // The read of positional[0] below depends on having passed it.
  if (int status = CheckUsage("mask", kMaskHelp, parsed, 1, true, out, err); status >= 0) return status;
  const std::string& in = parsed.positional[0];
  const std::string output = parsed.Value("-o");
  // Checked before IN is read, when it is not yet known whether it is a set, so the flag is the
  // one for an OUT that brings a SET file with it.
  if (Outcome other = CheckNoOutputIsAnInput(output, true, InputsOf(in, InputKind::kFrameFile, parsed)); !other.ok) {
    return Refuse(other, err);
  }
  FrameSource source;
  if (Outcome read = ReadFrameSource(in, source); !read.ok) return Refuse(read, err);

  std::vector<BlockPixels> masks;
  // Masks keep the order of the frames, so mask k belongs to sprite frame k. A row 0, 7, 0 becomes
  // 15, 0, 15.
  for (const BlockPixels& frame : source.frames) masks.push_back(MakeAndMask(frame));
  if (!source.isSet) {
    if (Outcome written = WriteSingleFrameFile(output, masks.front()); !written.ok) return Refuse(written, err);
    return kExitDone;
  }
  // The source's info goes along unchanged, which gives the mask's SET file the sprite's palette,
  // frame size and array size.
  if (Outcome written = WriteSetFiles(output, source.info, masks); !written.ok) return Refuse(written, err);
  return kExitDone;
}

int RunBasicCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kBasicOptions);
  if (int status = CheckUsage("basic", kBasicHelp, parsed, 1, false, out, err); status >= 0) return status;
  const std::string& in = parsed.positional[0];
  FrameSource sprite;
  if (Outcome read = ReadFrameSource(in, sprite); !read.ok) return Refuse(read, err);
  // Stays empty without --mask, which is how BasicListing learns that there is no mask to load.
  std::optional<BasicArray> maskArray;
  if (parsed.Has("--mask")) {
    FrameSource mask;
    if (Outcome read = ReadMaskFor(parsed.Value("--mask"), sprite, mask); !read.ok) return Refuse(read, err);
    maskArray = ArrayOf(parsed.Value("--mask"), mask.info);
  }
  // Only a set brings a palette from its SET file; for a single-frame file the listing gets none.
  const std::optional<EgaPalette> palette = sprite.isSet ? std::optional(sprite.info.palette) : std::nullopt;
  out << BasicListing(ArrayOf(in, sprite.info), palette, maskArray);
  return kExitDone;
}
