// Runs whole pixmora-convert subcommands, as the command line does, on files made of the
// input in a scratch folder: the readers, the checks and the writers together, where
// the byte-level targets see only one reader at a time. The first byte picks the
// subcommand and its options; the next two split the rest into the input file, the SET
// file beside it and a palette file. Each run must end with status 0, 1 or 2; a refusal
// is one line on stderr and leaves no output behind; a frame file or set it writes is
// one the editor's own checks take.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "convert/convert_main.h"
#include "formats/set_file.h"
#include "formats/single_frame.h"
#include "platform/dos/dos_drives.h"

namespace {

std::filesystem::path& Scratch() {
  static std::filesystem::path scratch;
  return scratch;
}

void WriteFile(const std::string& name, std::span<const uint8_t> bytes) {
  std::ofstream out(Scratch() / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(Scratch() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const std::string& name) { return std::filesystem::exists(Scratch() / name); }

// The subcommands with the options that reach their branches; IN is the input file.
std::vector<std::string> Command(uint8_t choice) {
  const bool palette = (choice & 0x10) != 0;
  std::vector<std::string> args;
  switch (choice & 0x0F) {
    case 0: args = {"png", "IN.PIC", "-o", "OUT.png"}; break;
    case 1: args = {"png", "IN.PIC", "-o", "OUT.png", "--scale", "3", "--monitor", "--columns", "2"}; break;
    case 2: args = {"gif", "IN.PIC", "-o", "OUT.gif"}; break;
    case 3: args = {"gif", "IN.PIC", "-o", "OUT.gif", "--frames", "2-3", "--loop", "2", "--rate", "99"}; break;
    case 4: args = {"mask", "IN.PIC", "-o", "OUT.PIC"}; break;
    case 5: args = {"basic", "IN.PIC", "--mask", "IN.PIC"}; break;
    case 6: args = {"palette", "IN.PIC", "-o", "OUT.gpl"}; break;
    case 7: args = {"palette", "IN.PIC", "-o", "OUT.PAL"}; break;
    case 8: args = {"frame", "IN.PIC", "-o", "OUT.PIC"}; break;
    case 9: args = {"frame", "IN.PIC", "-o", "OUT.PIC", "--nearest"}; break;
    case 10: args = {"set", "IN.PIC", "--cell", "4x2", "-o", "OUT.PIC"}; break;
    case 11: args = {"set", "IN.PIC", "--cell", "1x1", "--count", "3", "-o", "OUT.PIC"}; break;
    case 12: args = {"thumbnail", "IN.PIC", "OUT.png"}; break;
    case 13: args = {"thumbnail", "IN.PIC", "OUT.png", "--size", "16"}; break;
    default: args = {"basic", "IN.PIC"}; break;
  }
  if (palette && (args[0] == "png" || args[0] == "gif" || args[0] == "frame" || args[0] == "set")) {
    args.insert(args.end(), {"--palette", "P.PAL"});
  }
  return args;
}

// A frame file the run wrote (as a single frame, or with its SET file) is one the
// editor takes.
void CheckWrittenFrameFile() {
  const std::vector<uint8_t> frame = ReadFile("OUT.PIC");
  if (Exists("OUT.SET")) {
    if (DecodeFrameSet(ReadFile("OUT.SET"), frame).fault != SetFault::kNone) __builtin_trap();
  } else if (ParseSingleFrameFile(frame, kMaxMemoryImageDataBytes).check != FileCheck::Passed) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pixmora-convert-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  Scratch() = pattern;
  DosResetDrives();
  DosMountDrive('C', pattern);
  std::atexit([] { std::filesystem::remove_all(Scratch()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::span<const uint8_t> rest(data + 3, size - 3);
  const size_t setBytes = std::min<size_t>(data[1] & 0x3F, rest.size());
  const size_t paletteBytes = std::min<size_t>(data[2] & 0x3F, rest.size() - setBytes);
  for (const auto& entry : std::filesystem::directory_iterator(Scratch())) std::filesystem::remove_all(entry);
  WriteFile("IN.PIC", rest.subspan(setBytes + paletteBytes));
  if ((data[1] & 0x40) != 0) WriteFile("IN.SET", rest.first(setBytes));
  if ((data[0] & 0x10) != 0) WriteFile("P.PAL", rest.subspan(setBytes, paletteBytes));

  const std::vector<std::string> args = Command(data[0]);
  std::ostringstream out, err;
  const int status = RunConvert(args, out, err);
  const std::string error = err.str();
  const bool hasOutput = Exists("OUT.png") || Exists("OUT.gif") || Exists("OUT.PIC") || Exists("OUT.gpl") ||
                         Exists("OUT.PAL") || Exists("OUT.SET");
  if (status == 1) {
    // One line that names the file and the reason, and nothing written.
    if (error.rfind("pixmora-convert: ", 0) != 0 || error.find('\n') != error.size() - 1) __builtin_trap();
    if (hasOutput) __builtin_trap();
  } else if (status == 2) {
    if (hasOutput) __builtin_trap();
  } else if (status != 0) {
    __builtin_trap();
  } else if (Exists("OUT.PIC")) {
    CheckWrittenFrameFile();
  }
  return 0;
}
