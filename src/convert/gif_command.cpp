// pixmora-convert gif: a single frame or a set as an animated GIF that plays at the
// speed of the editor's Animate Frames.
#include "convert/command_support.h"
#include "convert/commands.h"
#include "convert/file_bytes.h"
#include "convert/frame_files.h"
#include "convert/gif_write.h"
#include "convert/sheet.h"
#include "platform/ega/image_block.h"

namespace {

// Turns a frame file or set into one GIF in memory and writes it as the last step. RunGifCommand
// parses the arguments, checks their ranges in ReadSettings, reads the frames, and lets
// ChosenFrames cut and magnify them before the encoder gets them with the palette, delay and play
// count. Helpers that can meet a usage error return -1 to go on or an exit status to stop with,
// while file failures travel as an Outcome and end in Refuse. An error at any step before the
// write leaves the output untouched.
constexpr const char* kName = "gif";
constexpr int kMaxScale = 16;
constexpr int kDefaultRate = 75;
constexpr int kMaxPlays = 65536;  // a 16-bit count of repeats after the first
constexpr int kMaxGifSide = 65535;
// The flag tells whether the option is followed by a value: --rate 50 has one, --monitor stands
// alone.
constexpr OptionSpec kOptions[] = {{"-o", true},         {"--rate", true},     {"--palette", true}, {"--scale", true},
                                   {"--monitor", false}, {"--frames", true},   {"--loop", true},
                                   {"--transparent", false}};

// The initial values are the defaults of the help text. ReadSettings overwrites only the numbers
// whose option was given, so a default changed here must be changed in the help too.
struct GifSettings {
  int rate = kDefaultRate;
  int scale = 1;
  bool monitor = false;
  int firstFrame = 1, lastFrame = 0;  // 0: to the last frame
  int plays = 0;
  bool transparent = false;
};

// "A-B": two whole numbers from 1, A at most B; "A" alone is frame A only.
bool ParseFrameRange(const std::string& text, int& first, int& last) {
  const size_t dash = text.find('-');
  // The same text is parsed into both ends, so "3" gives 3 to 3.
  if (dash == std::string::npos) return ParseWholeNumber(text, 1, 99999, first) && ParseWholeNumber(text, 1, 99999, last);
  // `first` is set by the left operand before the right one uses it as its lower bound, so the
  // order of the two matters: "2-5" gives 2 to 5, and "5-2" fails because 2 is below 5.
  return ParseWholeNumber(text.substr(0, dash), 1, 99999, first) &&
         ParseWholeNumber(text.substr(dash + 1), first, 99999, last);
}

// Checks only what the text alone can show. Whether the range fits the file is left to
// ChosenFrames, since the number of frames is not known until the file is read.
int ReadSettings(const ParsedArgs& parsed, GifSettings& settings, std::ostream& err) {
  if (parsed.Has("--rate") && !ParseWholeNumber(parsed.Value("--rate"), 1, 100, settings.rate)) {
    return UsageError(kName, "--rate takes a whole number from 1 to 100", err);
  }
  if (parsed.Has("--scale") && !ParseWholeNumber(parsed.Value("--scale"), 1, kMaxScale, settings.scale)) {
    return UsageError(kName, "--scale takes a whole number from 1 to " + std::to_string(kMaxScale), err);
  }
  if (parsed.Has("--frames") && !ParseFrameRange(parsed.Value("--frames"), settings.firstFrame, settings.lastFrame)) {
    return UsageError(kName, "--frames takes A-B, frame A to frame B (from 1, A at most B), or A alone", err);
  }
  // Zero is allowed here, unlike in the other numbers, and stands for playing for ever.
  if (parsed.Has("--loop") && !ParseWholeNumber(parsed.Value("--loop"), 0, kMaxPlays, settings.plays)) {
    return UsageError(kName, "--loop takes a whole number from 0 to " + std::to_string(kMaxPlays), err);
  }
  settings.monitor = parsed.Has("--monitor");
  settings.transparent = parsed.Has("--transparent");
  return -1;
}

// The editor's playback shows a frame for (100 - rate) x 15 ms: (100 - rate) x 1.5 of
// the GIF's hundredths, rounded half up, and at least the 2 that browsers honour (they
// show a frame of 0 or 1 for a tenth of a second).
int FrameDelay(int rate) { return std::max(2, (3 * (100 - rate) + 1) / 2); }

// The frames --frames takes, magnified; a usage error when they pass the set's end.
int ChosenFrames(const FrameSource& source, const GifSettings& settings, std::vector<BlockPixels>& frames,
                 std::ostream& err) {
  const int count = static_cast<int>(source.frames.size());
  // A given range cannot end in 0, since its numbers start at 1, so 0 is free to mean that
  // --frames was absent.
  const int last = settings.lastFrame == 0 ? count : settings.lastFrame;
  // A single-frame file counts as one frame, so --frames 2 is refused for it. Testing the end is
  // enough, because the start is never above it.
  if (last > count) {
    return UsageError(kName, "--frames " + std::to_string(settings.firstFrame) + "-" + std::to_string(last) +
                                 " passes the last frame (" + std::to_string(count) + ")", err);
  }
  const int pixelHeight = MonitorPixelHeight(settings.scale, settings.monitor);
  // Frames are counted from 1 on the command line and from 0 in the vector: 2-4 takes elements 1,
  // 2 and 3.
  for (int k = settings.firstFrame; k <= last; ++k) {
    frames.push_back(Magnify(source.frames[static_cast<size_t>(k - 1)], settings.scale, pixelHeight));
  }
  return -1;
}

}  // namespace

const char* const kGifHelp =
    "Usage: pixmora-convert gif IN -o OUT.gif [--rate R] [--palette FILE] [--scale N] [--monitor]\n"
    "                           [--frames A-B] [--loop N] [--transparent]\n"
    "\n"
    "Writes the frame file IN as an animated GIF: a set (IN with its SET file beside it,\n"
    "as png reads it) frame after frame, each shown as long as the editor's Animate\n"
    "Frames shows it at rate R; a single-frame file as a GIF of one frame. Its global\n"
    "colour table holds the 16 colours in attribute order (index = attribute); each\n"
    "frame after the first stores only the rectangle in which it differs from the one\n"
    "before.\n"
    "\n"
    "  -o OUT.gif      the picture to write\n"
    "  --rate R        the playback rate, 1 (slowest) to 100 (default 75): each frame is\n"
    "                  shown (100 - R) x 15 ms, at least 20 ms (38 hundredths at 75)\n"
    "  --palette FILE  the colours of a palette file (.PAL) or a GIMP palette (.gpl);\n"
    "                  else the SET's palette, else the EGA's default palette\n"
    "  --scale N       each pixel N x N pixels (1 to 16; default 1)\n"
    "  --monitor       each pixel as tall as on the EGA monitor: N wide, round(1.37 N) high\n"
    "  --frames A-B    frame A to frame B only (from 1; default all); --frames A is frame A\n"
    "  --loop N        plays the animation N times (1 to 65536), or for ever (0, the default)\n"
    "  --transparent   attribute 0 is transparent (each frame is then stored whole)\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert gif WALK.PIC -o walk.gif --scale 4 --monitor\n";

int RunGifCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kOptions);
  // Any status from 0 up ends the run, including the 0 of a printed help text; only -1 goes on.
  if (int status = CheckUsage(kName, kGifHelp, parsed, 1, true, out, err); status >= 0) return status;
  GifSettings settings;
  if (int status = ReadSettings(parsed, settings, err); status >= 0) return status;

  const std::string& in = parsed.positional[0];
  // Done before any file is read, so a clash is refused early. A GIF has no SET file of its own,
  // hence false, but kFrameFile puts the input's SET file among the names the output may not take.
  if (Outcome other = CheckNoOutputIsAnInput(parsed.Value("-o"), false, InputsOf(in, InputKind::kFrameFile, parsed)); !other.ok) {
    return Refuse(other, err);
  }
  FrameSource source;
  if (Outcome read = ReadFrameSource(in, source); !read.ok) return Refuse(read, err);
  std::vector<BlockPixels> frames;
  // Can still end in a usage error after the file was read, when the range passes its last frame.
  if (int status = ChosenFrames(source, settings, frames, err); status >= 0) return status;
  EgaPalette palette{};
  // The fallback is the SET file's palette for a set and the default palette for a single frame,
  // as ReadFrameSource filled it in.
  if (Outcome chosen = ChoosePalette(parsed, source.info.palette, palette, err); !chosen.ok) return Refuse(chosen, err);

  const std::string output = parsed.Value("-o");
  // The first frame speaks for the rest: ReadFrameSource accepts a set only when its frames share
  // one size, and all were magnified alike. The limit applies to the magnified size, so at scale
  // 16 a width of 4095 passes (65520) and 4096 does not (65536).
  if (frames.front().width > kMaxGifSide || frames.front().height > kMaxGifSide) {
    return Refuse(Outcome::Failure(in, "too large for a GIF (over 65535 pixels wide or high)"), err);
  }
  // FrameDelay gives hundredths of a second: rate 75 makes (3 x 25 + 1) / 2 = 38, and rate 100
  // makes 0, which is raised to 2.
  const std::vector<uint8_t> gif =
      EncodeAnimatedGif(frames, PaletteColours(palette), {FrameDelay(settings.rate), settings.plays, settings.transparent});
  // An empty result means that the encoding failed, and it is caught here so that no empty file
  // replaces an old picture.
  if (gif.empty()) return Refuse(Outcome::Failure(output, "cannot be written (the picture could not be encoded)"), err);
  if (Outcome written = WriteOutputFile(output, gif); !written.ok) return Refuse(written, err);
  return kExitDone;
}
