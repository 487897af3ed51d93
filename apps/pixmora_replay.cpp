// pixmora-replay: the editor on the headless back-end, driven by a script of keys and
// clicks; writes screenshots and raw screen dumps.
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/open_files.h"
#include "app/startup.h"
#include "history/journal.h"
#include "history/restore.h"
#include "platform/bios/mouse_driver.h"
#include "platform/dos/data_files.h"
#include "platform/dos/dos_drives.h"
#include "platform/ega/screen.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"

namespace {

// Exit status for a bad command line and also for a script that cannot be read or parsed; --help
// leaves with 0 instead.
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: pixmora-replay [options] SCRIPT [FILE...]\n"
    "  FILE...            files to open at start, as pixmora opens them (no intro; the\n"
    "                     editor starts in the folder of the first)\n"
    "  --shot FILE.png    screenshot at the end of the script\n"
    "  --dump FILE        the 640 x 350 attribute numbers at the end, one byte a pixel,\n"
    "                     row by row, then the 16 palette registers (224,016 bytes)\n"
    "  --drive L=DIR      makes drive L exist, rooted at DIR (C is \"/\" unless given)\n"
    "  --free L=BYTES     the free space that drive L reports\n"
    "  --no-mouse         no mouse driver answers the reset\n"
    "  --state-dir DIR    keep the session journal in DIR (none without it)\n"
    "  --restore FILE     offer the session of this journal at start\n"
    "  --no-data-dirs     PMAUX.PM is looked for in the current directory only (not\n"
    "                     beside the program or in the installed data folder)\n";

// The letter is a capital, as SplitDriveArgument leaves it. The folder was found to exist when the
// option was parsed and becomes absolute in MakePathsAbsolute.
struct DriveRoot {
  char letter;
  std::string dir;
};
struct DriveFree {
  char letter;
  int64_t bytes;
};

// The defaults describe a run without options: a mouse answers, the data folders are searched and
// no journal folder is set. A path left empty counts as not given, and Absolute keeps it so.
struct Options {
  HeadlessOutputs outputs;
  std::vector<DriveRoot> drives;
  std::vector<DriveFree> free;
  bool mouse = true;
  bool dataDirs = true;
  std::string stateDir;
  std::string restore;
  std::string script;
  std::vector<std::string> files;
};

// Being noreturn, it lets the parsers below go on after a failed check without a fallback value.
[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "pixmora-replay: %s\n%s", message.c_str(), kUsage);
  std::exit(kExitUsage);
}

// "L=VALUE" with a drive letter A..Z (either case); the letter comes back in capitals.
bool SplitDriveArgument(std::string_view argument, char& letter, std::string_view& value) {
  // The shortest accepted form is three characters, such as "A=1"; "A=" is refused. The length
  // test must come first, since it guards the index that follows.
  if (argument.size() < 3 || argument[1] != '=') return false;
  // The cast matters: isalpha and toupper are undefined for negative char values, which bytes
  // above 127 can be.
  if (std::isalpha(static_cast<unsigned char>(argument[0])) == 0) return false;
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[0])));
  // This is a view into the caller's text, not a copy; it holds here because argv outlives the
  // parsing.
  value = argument.substr(2);
  return true;
}

DriveRoot ParseDrive(std::string_view argument) {
  char letter = 0;
  std::string_view dir;
  if (!SplitDriveArgument(argument, letter, dir)) UsageError("--drive wants L=DIR, e.g. A=/tmp/floppy");
  std::error_code error;
  // With the error_code overload, a path that cannot be examined yields false and the usage
  // message instead of an exception.
  if (!std::filesystem::is_directory(std::string(dir), error)) {
    UsageError("--drive " + std::string(argument) + ": not a directory");
  }
  return {letter, std::string(dir)};
}

DriveFree ParseFree(std::string_view argument) {
  char letter = 0;
  std::string_view digits;
  if (!SplitDriveArgument(argument, letter, digits)) UsageError("--free wants L=BYTES, e.g. A=1024");
  int64_t bytes = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), bytes);
  // All the text must be consumed: for "1024k" the parse stops at the k, so end falls short and
  // the value is refused. A number too large for int64_t sets ec, and "-5" parses but fails the
  // sign test.
  if (ec != std::errc{} || end != digits.data() + digits.size() || bytes < 0) {
    UsageError("--free " + std::string(argument) + ": BYTES must be a whole number >= 0");
  }
  return {letter, bytes};
}

// The value after an option that needs one.
std::string_view TakeValue(int argc, char** argv, int& i) {
  if (i + 1 >= argc) UsageError(std::string(argv[i]) + " needs a value");
  // Advancing the caller's i makes the argument loop skip the value. The value is taken whatever
  // it looks like, so "--shot --dump" names a picture file "--dump".
  return argv[++i];
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  return path.empty() ? path : std::filesystem::absolute(path, error).string();
}

// Every name given relative to where the runner was started, since files given to
// open move the editor to the folder of the first.
void MakePathsAbsolute(Options& options) {
  options.outputs.shotPath = Absolute(options.outputs.shotPath);
  options.outputs.dumpPath = Absolute(options.outputs.dumpPath);
  // The files to open are not converted here; they go to SetFilesToOpenAtStart as typed.
  for (DriveRoot& drive : options.drives) drive.dir = Absolute(drive.dir);
  options.stateDir = Absolute(options.stateDir);
  options.restore = Absolute(options.restore);
  options.script = Absolute(options.script);
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    // The last two branches take the bare words: the first becomes the script, later ones files,
    // and options may stand between them. "run.txt a.pm --shot b.png c.pm" gives the script
    // run.txt and the files a.pm and c.pm. A lone "-" counts as a name because of the size test.
    if (arg == "--shot") options.outputs.shotPath = TakeValue(argc, argv, i);
    else if (arg == "--dump") options.outputs.dumpPath = TakeValue(argc, argv, i);
    else if (arg == "--drive") options.drives.push_back(ParseDrive(TakeValue(argc, argv, i)));
    else if (arg == "--free") options.free.push_back(ParseFree(TakeValue(argc, argv, i)));
    else if (arg == "--no-mouse") options.mouse = false;
    else if (arg == "--no-data-dirs") options.dataDirs = false;
    else if (arg == "--state-dir") options.stateDir = TakeValue(argc, argv, i);
    else if (arg == "--restore") options.restore = TakeValue(argc, argv, i);
    else if (arg.size() > 1 && arg[0] == '-') UsageError("unknown option " + std::string(arg));
    else if (!options.script.empty()) options.files.emplace_back(arg);
    else options.script = arg;
  }
  if (options.script.empty()) UsageError("no SCRIPT given");
  MakePathsAbsolute(options);
  return options;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // The input stream is tested, not text: inserting an empty buffer sets the fail bit on text, yet
  // an empty file is a valid result and comes back as an empty string.
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::vector<ScriptLine> LoadScript(const std::string& path) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    std::fprintf(stderr, "pixmora-replay: cannot read the script %s\n", path.c_str());
    std::exit(kExitUsage);
  }
  // The path is absolute by now, so this folder stays right after the editor moves elsewhere.
  const std::string baseDir = std::filesystem::path(path).parent_path().string();
  ParsedScript script = ParseScript(*text, baseDir);
  if (script.error) {
    std::fprintf(stderr, "pixmora-replay: %s: line %d: %s\n", path.c_str(), script.error->lineNumber,
                 script.error->message.c_str());
    std::exit(kExitUsage);
  }
  // The lines are a member of a local, so without the move they would be copied.
  return std::move(script.lines);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseArguments(argc, argv);
  // Loading comes before any editor state is set, so a bad script ends the run early.
  std::vector<ScriptLine> lines = LoadScript(options.script);
  std::string folderError;
  // A failure here is only reported; the run goes on.
  if (!SetFilesToOpenAtStart(options.files, folderError)) {
    std::fprintf(stderr, "pixmora-replay: cannot start in %s\n", folderError.c_str());
  }

  DosResetDrives();
  // Mounting follows the reset so that --drive C=DIR can replace the default root of C.
  for (const DriveRoot& drive : options.drives) DosMountDrive(drive.letter, drive.dir);
  for (const DriveFree& free : options.free) DosSetFreeBytesOverride(free.letter, free.bytes);
  MouseDriverSetInstalled(options.mouse);
  DataFileSearchCurrentDirOnly(!options.dataDirs);
  JournalUseFolder(options.stateDir);
  NameJournalToOffer(options.restore);

  // Both arguments are moved from and must not be used afterwards. The back-end has its script
  // before StartUp runs the editor.
  HeadlessStart(std::move(lines), std::move(options.outputs));
  ScreenReset();
  StartUp();
}
