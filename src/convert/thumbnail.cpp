// pixmora-convert thumbnail: a frame file as a small PNG for a file manager, run once
// for every file of a folder, so it reads each file once and decodes only what it shows.
#include "convert/thumbnail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "convert/command_support.h"
#include "convert/commands.h"
#include "convert/file_bytes.h"
#include "convert/frame_files.h"
#include "convert/png_write.h"
#include "convert/sheet.h"
#include "formats/memory_image.h"
#include "formats/set_file.h"
#include "formats/single_frame.h"
#include "platform/dos/dos_drives.h"

namespace {

constexpr const char* kName = "thumbnail";
constexpr int kDefaultSize = 128;
constexpr int kMaxSize = 1024;
// 640 x 350 pixels fill a 4:3 screen: a pixel is (3 / 350) / (4 / 640) as tall as wide.
constexpr double kPixelHeight = (3.0 * 640.0) / (4.0 * 350.0);
constexpr OptionSpec kOptions[] = {{"--size", true}};

// The thumbnail goes into the file the file manager named, written at once: it is a
// cache, made again whenever it is missing, so it needs none of the flushes to disk that
// keep a saved frame safe (they took 10 to 40 ms a file). Opened without waiting and
// checked to be a regular file, so that nothing else (a pipe) is written or waited on;
// a file it made and could not fill is removed again.
Outcome WriteThumbnail(const std::string& name, std::span<const uint8_t> png) {
  const Outcome failed = Outcome::Failure(name, "cannot be written");
  if (Outcome target = CheckOutputFile(name); !target.ok) return target;
  const std::string host = DosHostPath(name);
  if (host.empty()) return failed;
  bool created = true;
  int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) {
    created = false;
    fd = ::open(host.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) return failed;
  struct stat info{};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return Outcome::Failure(name, "not a regular file");
  }
  size_t done = 0;
  while (done < png.size()) {
    const ssize_t wrote = ::write(fd, png.data() + done, png.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  const bool whole = ::close(fd) == 0 && done == png.size();
  if (!whole && created) ::unlink(host.c_str());
  return whole ? Outcome::Success() : failed;
}

ThumbnailSource Fault(std::string reason) {
  ThumbnailSource source;
  source.fault = std::move(reason);
  return source;
}

ThumbnailSource SingleFrame(std::span<const uint8_t> frameFile) {
  const SingleFrameFile file = ParseSingleFrameFile(frameFile, kMaxMemoryImageDataBytes);
  if (file.check == FileCheck::WrongType) return Fault("not a memory-image file");
  // A file whose length field does not agree with its size is no frame file the editor
  // wrote, or a damaged one.
  const MemoryImageInfo info = ParseMemoryImage(frameFile);
  if (file.check != FileCheck::Passed || frameFile.size() != kMemoryImageHeaderBytes + static_cast<size_t>(info.length)) {
    return Fault("wrong size (the file is not as long as its header says)");
  }
  ThumbnailSource source;
  if (!ImageBlockDecode(file.block, source.picture) || source.picture.width == 0 || source.picture.height == 0) {
    return Fault("wrong size (the data holds no whole image block)");
  }
  source.palette = DefaultPalette();
  return source;
}

// The set's first frames, two to a row.
ThumbnailSource SetFrames(std::span<const uint8_t> frameFile, std::span<const uint8_t> setFile) {
  const DecodedSet decoded = DecodeFrameSet(setFile, frameFile);
  if (decoded.fault == SetFault::kWrongType) return Fault("not a memory-image file");
  if (decoded.fault == SetFault::kFrameTooLarge) return Fault("frame too large");
  if (decoded.fault != SetFault::kNone) return Fault("wrong size (the SET file and the frame file disagree)");
  const SetInfo& info = decoded.info;
  const int count = std::min<int>(info.frameCount, kThumbnailFrames);
  std::vector<BlockPixels> frames(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    const auto words = std::span<const uint16_t>(decoded.set).subspan(static_cast<size_t>(k) * static_cast<size_t>(info.arraySize),
                                                                       static_cast<size_t>(info.arraySize));
    BlockPixels& frame = frames[static_cast<size_t>(k)];
    if (!ImageBlockDecode(words, frame) || frame.width != info.frameWidth || frame.height != info.frameHeight) {
      return Fault("wrong size (frame " + std::to_string(k + 1) + " is no image block of the set's size)");
    }
  }
  ThumbnailSource source;
  source.picture = ComposeSheet(frames, info.frameWidth, info.frameHeight, std::min(count, kThumbnailColumns));
  source.palette = info.palette;
  return source;
}

}  // namespace

const char* const kThumbnailHelp =
    "Usage: pixmora-convert thumbnail IN OUT.png [--size N]\n"
    "\n"
    "Writes a thumbnail of the frame file IN for a file manager: the frame, or the first\n"
    "four frames of a set (a SET file beside IN) two to a row, in its palette (a set's,\n"
    "else the EGA's default), at the EGA monitor's pixel shape (640x350 shown at 4:3),\n"
    "scaled by nearest neighbour as large as fits N pixels on its longer side, with\n"
    "colour 0 transparent. A file that is not a whole frame file writes nothing.\n"
    "\n"
    "  --size N   the longest side in pixels (1 to 1024; default 128)\n"
    "\n"
    "Exit status: 0 done, 1 refused (one line on stderr names the file and the reason),\n"
    "2 usage error.\n"
    "Example: pixmora-convert thumbnail FROG.PIC frog.png --size 256\n";

ThumbnailSource ThumbnailOfBytes(std::span<const uint8_t> frameFile,
                                 std::optional<std::span<const uint8_t>> setFile) {
  return setFile ? SetFrames(frameFile, *setFile) : SingleFrame(frameFile);
}

BlockPixels ScaleForThumbnail(const BlockPixels& picture, int size) {
  const double shownHeight = picture.height * kPixelHeight;
  const double scale = size / std::max<double>(picture.width, shownHeight);
  BlockPixels out;
  out.width = std::clamp(static_cast<int>(std::lround(picture.width * scale)), 1, size);
  out.height = std::clamp(static_cast<int>(std::lround(shownHeight * scale)), 1, size);
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const int from = y * picture.height / out.height;
    const uint8_t* row = picture.pixels.data() + static_cast<size_t>(from) * static_cast<size_t>(picture.width);
    uint8_t* to = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
    for (int x = 0; x < out.width; ++x) to[x] = row[x * picture.width / out.width];
  }
  return out;
}

int RunThumbnailCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(args, kOptions);
  if (int status = CheckUsage(kName, kThumbnailHelp, parsed, 2, false, out, err); status >= 0) return status;
  int size = kDefaultSize;
  if (parsed.Has("--size") && !ParseWholeNumber(parsed.Value("--size"), 1, kMaxSize, size)) {
    return UsageError(kName, "--size takes a whole number from 1 to " + std::to_string(kMaxSize), err);
  }
  const std::string& in = parsed.positional[0];
  const std::string& output = parsed.positional[1];
  if (Outcome found = CheckInputFile(in); !found.ok) return Refuse(found, err);
  // The thumbnail never takes the place of the frame file or its SET file.
  const auto inputs = InputsOf(in, InputKind::kFrameFile, parsed);
  if (Outcome apart = CheckNoOutputIsAnInput(output, false, inputs); !apart.ok) return Refuse(apart, err);
  // One byte more than each file may hold, so that a longer one shows.
  std::vector<uint8_t> setFile, frameFile;
  const std::string setName = SetFileBeside(in);
  const bool isSet = !LastComponent(in).empty() && FileExists(setName);
  if (isSet) {
    if (Outcome read = ReadInputFile(setName, kSetFileBytes + 1, setFile); !read.ok) return Refuse(read, err);
  }
  if (Outcome read = ReadInputFile(in, kMaxImageFileBytes + 1, frameFile); !read.ok) return Refuse(read, err);
  const ThumbnailSource source =
      ThumbnailOfBytes(frameFile, isSet ? std::optional<std::span<const uint8_t>>(setFile) : std::nullopt);
  if (!source.fault.empty()) return Refuse(Outcome::Failure(in, source.fault), err);
  const BlockPixels picture = ScaleForThumbnail(source.picture, size);
  const std::vector<uint8_t> png = EncodeIndexedPng(picture, PaletteColours(source.palette), {}, true);
  if (png.empty()) return Refuse(Outcome::Failure(output, "cannot be written (the picture could not be encoded)"), err);
  if (Outcome written = WriteThumbnail(output, png); !written.ok) return Refuse(written, err);
  return kExitDone;
}
