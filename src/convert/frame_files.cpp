// Frame files, sets and palette files on the editor's file code.
#include "convert/frame_files.h"

#include <algorithm>
#include <optional>
#include <span>

#include "convert/file_bytes.h"
#include "formats/memory_image.h"
#include "formats/palette_file.h"
#include "formats/single_frame.h"
#include "platform/cannot_fail.h"
#include "platform/dos/dos_files.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"

namespace {


// The reasons of the editor's file checks, as words.
std::string ReasonOf(SetFault fault) {
  switch (fault) {
    case SetFault::kNone: return "";
    case SetFault::kWrongType: return "not a memory-image file";
    case SetFault::kFrameTooLarge: return "frame too large";
    case SetFault::kWrongSize:
    case SetFault::kBadLayout: return "wrong size";
  }
  return "wrong size";
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

std::string SetDetail(const SetInfo& info) {
  return std::to_string(info.frameCount) + (info.frameCount == 1 ? " frame of " : " frames of ") + SizeText(info.frameWidth, info.frameHeight) +
         ", array size " + std::to_string(info.arraySize);
}

std::string ReasonOf(FileCheck check) {
  switch (check) {
    case FileCheck::Passed: return "";
    case FileCheck::Unreadable: return "cannot be read";
    case FileCheck::WrongType: return "not a memory-image file";
    case FileCheck::WrongSize: return "wrong size";
  }
  return "wrong size";
}

// The editor's checks of a single-frame file without its 772-byte limit: any image
// block that the data holds whole is shown.
Outcome ReadSingleFrame(const std::string& name, FrameSource& source) {
  std::vector<uint8_t> bytes;
  if (Outcome read = ReadInputFile(name, kMaxImageFileBytes, bytes); !read.ok) return read;
  const SingleFrameFile file = ParseSingleFrameFile(bytes, kMaxMemoryImageDataBytes);
  if (file.check == FileCheck::WrongType) return Outcome::Failure(name, "not a memory-image file");
  if (file.check != FileCheck::Passed) return Outcome::Failure(name, "wrong size (the file ends before its data)");
  BlockPixels frame;
  if (!ImageBlockDecode(file.block, frame)) {
    return Outcome::Failure(name, "wrong size (the data holds no whole image block)");
  }
  source.isSet = false;
  source.info = MakeSetInfo(1, frame.width, frame.height, DefaultPalette());
  // BLOAD loads all the data the file announces, which may pass the block's end (a
  // BSAVE of a larger array): the array that takes it is as long as the data.
  const int dataWords = (file.dataBytes + 1) / 2;
  source.info.arraySize = static_cast<int16_t>(std::max<int>(source.info.arraySize, dataWords));
  source.frames = {std::move(frame)};
  return Outcome::Success();
}

Outcome CheckSetFile(const std::string& setName, DecodedSet& decoded) {
  std::vector<uint8_t> bytes;
  if (Outcome read = ReadInputFile(setName, kSetFileBytes, bytes); !read.ok) return read;
  decoded = DecodeSetFile(bytes);
  switch (decoded.fault) {
    case SetFault::kNone: return Outcome::Success();
    // The container's faults; the values' faults say what the values are.
    case SetFault::kWrongType:
    case SetFault::kWrongSize: return Outcome::Failure(setName, ReasonOf(decoded.fault));
    case SetFault::kFrameTooLarge:
    case SetFault::kBadLayout: break;
  }
  return Outcome::Failure(setName, ReasonOf(decoded.fault) + " (" + SetDetail(decoded.info) + ")");
}

// Frame k of the set buffer, which must be an image block of the set's own size.
Outcome DecodeSetFrames(const std::string& name, const std::vector<uint16_t>& set, FrameSource& source) {
  const SetInfo& info = source.info;
  source.frames.resize(static_cast<size_t>(info.frameCount));
  for (int k = 0; k < info.frameCount; ++k) {
    const auto words = std::span<const uint16_t>(set).subspan(static_cast<size_t>(k) * info.arraySize,
                                                               static_cast<size_t>(info.arraySize));
    BlockPixels& frame = source.frames[static_cast<size_t>(k)];
    if (!ImageBlockDecode(words, frame) || frame.width != info.frameWidth || frame.height != info.frameHeight) {
      return Outcome::Failure(name, "wrong size (frame " + std::to_string(k + 1) + " is not a " +
                                        SizeText(info.frameWidth, info.frameHeight) + " image block)");
    }
  }
  return Outcome::Success();
}

Outcome ReadSet(const std::string& name, FrameSource& source) {
  source.isSet = true;
  source.setName = SetFileBeside(name);
  DecodedSet decoded;
  if (Outcome set = CheckSetFile(source.setName, decoded); !set.ok) return set;
  source.info = decoded.info;
  std::vector<uint8_t> bytes;
  if (Outcome read = ReadInputFile(name, kMaxImageFileBytes, bytes); !read.ok) return read;
  DecodeFrameFile(decoded, bytes);
  if (const SetFault fault = decoded.fault; fault != SetFault::kNone) {
    const std::string detail = fault == SetFault::kWrongSize ? " (its SET file says " + SetDetail(source.info) + ")" : "";
    return Outcome::Failure(name, ReasonOf(fault) + detail);
  }
  return DecodeSetFrames(name, decoded.set, source);
}

std::vector<uint16_t> FrameWords(const BlockPixels& frame, int arraySize) {
  std::vector<uint16_t> words(static_cast<size_t>(arraySize), 0);
  CannotFail(ImageBlockEncode(frame, words));  // the array size holds the block: checked by the callers
  return words;
}

// The set buffer of `frames`: frame k at word k x array size, and one spare word.
std::vector<uint16_t> SetWords(const SetInfo& info, const std::vector<BlockPixels>& frames) {
  std::vector<uint16_t> set(static_cast<size_t>(info.arraySize) * frames.size() + 1, 0);
  for (size_t k = 0; k < frames.size(); ++k) {
    const std::vector<uint16_t> words = FrameWords(frames[k], info.arraySize);
    std::copy(words.begin(), words.end(), set.begin() + static_cast<std::ptrdiff_t>(k * info.arraySize));
  }
  return set;
}

}  // namespace

SetInfo MakeSetInfo(int count, int w, int h, const EgaPalette& palette) {
  SetInfo info;
  info.frameCount = static_cast<int16_t>(count);
  info.frameWidth = static_cast<int16_t>(w);
  info.frameHeight = static_cast<int16_t>(h);
  info.arraySize = static_cast<int16_t>(std::min(ImageBlockWords(w, h), kMaxSetWords));
  info.palette = palette;
  return info;
}

Outcome ReadFrameSource(const std::string& name, FrameSource& source) {
  source = FrameSource{};
  if (Outcome found = CheckInputFile(name); !found.ok) return found;
  if (!LastComponent(name).empty()) {
    const std::string setName = SetFileBeside(name);
    // A SET file's name that is a folder, a device or a pipe is refused, as the
    // editor's set load refuses it, not passed over for a single frame.
    if (FileExists(setName)) return ReadSet(name, source);
    if (Outcome set = CheckInputFile(setName); set.reason == "not a regular file") return set;
  }
  return ReadSingleFrame(name, source);
}

std::vector<uint8_t> SingleFrameFileBytes(const BlockPixels& frame) {
  const int arrayDim = ImageBlockWords(frame.width, frame.height);
  return FrameFileBytes(FrameWords(frame, arrayDim), arrayDim, 1);
}

std::vector<uint8_t> SetFrameFileBytes(const SetInfo& info, const std::vector<BlockPixels>& frames) {
  return FrameFileBytes(SetWords(info, frames), info.arraySize, static_cast<int>(frames.size()));
}

Outcome WriteSingleFrameFile(const std::string& name, const BlockPixels& frame) {
  if (Outcome named = CheckEditorFileName(name); !named.ok) return named;
  return WriteOutputFile(name, SingleFrameFileBytes(frame));
}

Outcome WriteSetFiles(const std::string& frameName, const SetInfo& info, const std::vector<BlockPixels>& frames) {
  // A name the editor could not show or type is refused before anything is written
  // (its loaders find the SET file by its name, also where that is longer than a list
  // shows).
  if (Outcome named = CheckEditorFileName(frameName); !named.ok) return named;
  // The names every set save takes.
  const SetFileNames names = NameSetFiles(frameName);
  if (names.fault == SetNameFault::kOwnSetFile) {
    return Outcome::Failure(frameName, "cannot be written (it would be its own SET file)");
  }
  if (names.fault != SetNameFault::kNone) return Outcome::Failure(frameName, "bad file name (its stem is too long)");
  // The editor's encoder, and committed together as the editor's set save does: a
  // failure leaves both old files.
  const std::optional<EncodedSet> encoded = EncodeFrameSet(info, SetWords(info, frames));
  if (!encoded) return Outcome::Failure(frameName, "too many frames for one set");
  const DosFileBytes files[] = {{names.setFile, encoded->setFile}, {frameName, encoded->frameFile}};
  for (const DosFileBytes& file : files) {
    if (Outcome target = CheckOutputFile(file.name); !target.ok) return target;
  }
  const size_t failed = DosWriteFiles(files);
  if (failed < std::size(files)) return Outcome::Failure(files[failed].name, "cannot be written");
  return Outcome::Success();
}

Outcome ReadPaletteFile(const std::string& name, EgaPalette& palette) {
  std::vector<uint8_t> bytes;
  if (Outcome read = ReadInputFile(name, kMaxImageFileBytes, bytes); !read.ok) return read;
  if (FileCheck check = ReadPaletteBytes(bytes, palette); check != FileCheck::Passed) {
    return Outcome::Failure(name, ReasonOf(check));
  }
  return Outcome::Success();
}
