// pixmora: the sprite and animation-frame editor in a window.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/open_files.h"
#include "app/startup.h"
#include "history/journal.h"
#include "history/restore.h"
#include "platform/ega/screen.h"
#include "platform/x11/x11_window.h"

namespace {

constexpr const char* kVersion = "pixmora " PIXMORA_VERSION;
constexpr const char* kHelp =
    "usage: pixmora [--state-dir DIR] [--restore FILE] [FILE...]\n"
    "Pixmora, an editor for EGA sprites and animation frames in BASIC memory-image\n"
    "(BSAVE) files. Start it in the folder of your frames (DOS\n"
    "drive C is \"/\", the current directory is where you start it). The intro's sprites\n"
    "PMAUX.PM are looked for there, then beside the program, then in ../share/pixmora/.\n"
    "FILEs open at once, without the intro, and the editor starts in the folder of the\n"
    "first: a frame file becomes the active frame, a set's frame file (or its SET file)\n"
    "loads the set into the storage slots from page 1, slot 1, and a .PAL file sets the\n"
    "palette; of several frames or sets only the first opens. A file that cannot be\n"
    "opened is named in the editor's dialog and on stderr.\n"
    "Unsaved work is kept in a session journal in $XDG_STATE_HOME/pixmora (else\n"
    "~/.local/state/pixmora) and offered back at the next start after the editor died.\n"
    "  --state-dir DIR   keep the session journal in DIR instead\n"
    "  --restore FILE    offer the session of this journal (one put aside in old/)\n"
    "  --help            this text\n"
    "  --version         the version\n";

struct Options {
  std::string stateDir = DefaultJournalFolder();
  std::string restore;
  std::vector<std::string> files;
};

// A folder named relative to where the program was started, made absolute before the
// editor moves to the folder of its first file.
std::string Absolute(const std::string& path) {
  std::error_code error;
  return path.empty() ? path : std::filesystem::absolute(path, error).string();
}

[[noreturn]] void Usage(const char* message) {
  std::fprintf(stderr, "pixmora: %s (try --help)\n", message);
  std::exit(2);
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (onlyFiles || arg.empty() || arg[0] != '-') {
      options.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    if (arg == "--help" && argc == 2) {
      std::fputs(kHelp, stdout);
      std::exit(0);
    }
    if (arg == "--version" && argc == 2) {
      std::puts(kVersion);
      std::exit(0);
    }
    if (arg == "--state-dir" && hasValue) options.stateDir = argv[++i];
    else if (arg == "--restore" && hasValue) options.restore = argv[++i];
    else Usage(("unknown argument " + arg).c_str());
  }
  options.stateDir = Absolute(options.stateDir);
  options.restore = Absolute(options.restore);
  return options;
}

// The folder the program was started from (its real place, links followed).
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, static_cast<size_t>(length));
  return program.substr(0, program.rfind('/'));
}

// The SDL back-end, for displays other than X (or when PIXMORA_SDL=1 asks for it):
// a module found beside the program (in the build) or in the install's
// lib/pixmora/back-ends/, loaded only now, so that the X display's way loads nothing of
// SDL.
bool OpenSdlWindow(std::string& error) {
  const std::string folder = ProgramFolder();
  void* module = nullptr;
  std::string tried;
  for (const std::string& path : {folder + "/pixmora-sdl.so", folder + "/../lib/pixmora/back-ends/pixmora-sdl.so"}) {
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
    tried += std::string(tried.empty() ? "" : "; ") + dlerror();
  }
  if (module == nullptr) {
    error = "the SDL back-end cannot be loaded (" + tried + ")";
    return false;
  }
  using Open = bool (*)(std::string*);
  const auto open = reinterpret_cast<Open>(dlsym(module, "PixmoraSdlOpenWindow"));
  if (open == nullptr) {
    error = "the SDL back-end has no entry";
    return false;
  }
  return open(&error);
}

// On an X display the window is the program's own, through Xlib; elsewhere, or when
// the X display cannot be used, SDL's.
bool OpenWindow(std::string& error) {
  const char* sdl = std::getenv("PIXMORA_SDL");
  const bool askedForSdl = sdl != nullptr && std::string(sdl) == "1";
  if (!askedForSdl) {
    std::string x11Error;
    if (X11OpenWindow(x11Error)) return true;
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') std::fprintf(stderr, "pixmora: %s; trying SDL\n", x11Error.c_str());
  }
  return OpenSdlWindow(error);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseArguments(argc, argv);
  if (options.stateDir.empty()) {
    std::fprintf(stderr,
                 "pixmora: no session journal: neither $XDG_STATE_HOME nor $HOME names a folder from the root "
                 "(give --state-dir DIR); unsaved work is not kept\n");
  }
  std::string folderError;
  if (!SetFilesToOpenAtStart(options.files, folderError)) {
    std::fprintf(stderr, "pixmora: cannot start in %s\n", folderError.c_str());
  }
  JournalUseFolder(options.stateDir);
  NameJournalToOffer(options.restore);
  std::string error;
  if (!OpenWindow(error)) {
    std::fprintf(stderr, "pixmora: cannot open a window: %s\n", error.c_str());
    std::fprintf(stderr, "pixmora: it needs a graphical display (is DISPLAY set?)\n");
    return 1;
  }
  ScreenReset();
  StartUp();
}
