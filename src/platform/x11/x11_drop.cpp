// Files dropped on the window, as file managers drop them (the XDND protocol, versions
// 3 to 5): XdndEnter names the drag's types, each XdndPosition is answered with
// XdndStatus (taken when the types hold text/uri-list), XdndDrop asks the drag's owner
// for the list, and its arrival gives the paths of its file:// lines to the editor and
// ends the drop with XdndFinished.
#include "platform/backend.h"
#include "platform/x11/x11_internal.h"

#include <X11/Xatom.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr long kXdndVersion = 5;
constexpr long kListLongs = 1 << 16;  // at most 256 KB of file list

struct Drag {
  Window source = 0;  // the window the drag comes from, 0 when none is over ours
  long version = 0;
  bool takesFiles = false;
};

Drag& CurrentDrag() {
  static Drag drag;
  return drag;
}

void Send(Window to, Atom type, long l1, long l2, long l3, long l4) {
  X11State& s = X11();
  XEvent reply{};
  reply.xclient.type = ClientMessage;
  reply.xclient.window = to;
  reply.xclient.message_type = type;
  reply.xclient.format = 32;
  reply.xclient.data.l[0] = static_cast<long>(s.window);
  reply.xclient.data.l[1] = l1;
  reply.xclient.data.l[2] = l2;
  reply.xclient.data.l[3] = l3;
  reply.xclient.data.l[4] = l4;
  XSendEvent(s.display, to, False, NoEventMask, &reply);
  XFlush(s.display);
}

// Whether the drag offers a file list: among the three types of XdndEnter, or in the
// source's XdndTypeList when it has more.
bool OffersFiles(const XClientMessageEvent& enter) {
  X11State& s = X11();
  const Atom uriList = s.atoms[kTextUriList];
  for (int i = 2; i <= 4; ++i) {
    if (static_cast<Atom>(enter.data.l[i]) == uriList) return true;
  }
  if ((enter.data.l[1] & 1) == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const auto source = static_cast<Window>(enter.data.l[0]);
  if (XGetWindowProperty(s.display, source, s.atoms[kXdndTypeList], 0, 256, False, XA_ATOM, &type, &format, &count,
                         &after, &data) != Success || data == nullptr) {
    return false;
  }
  bool found = false;
  const auto* types = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && format == 32; ++i) found = found || types[i] == uriList;
  XFree(data);
  return found;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The path of a file:// line ("file:///home/a%20b" or "file://localhost/..."), "" for
// any other line.
std::string PathOfUri(std::string_view line) {
  constexpr std::string_view kScheme = "file://";
  if (line.substr(0, kScheme.size()) != kScheme) return "";
  line.remove_prefix(kScheme.size());
  const size_t slash = line.find('/');
  const std::string_view host = line.substr(0, slash);
  if (slash == std::string_view::npos || (!host.empty() && host != "localhost")) return "";
  std::string path;
  for (size_t i = slash; i < line.size(); ++i) {
    if (line[i] == '%' && i + 2 < line.size() && HexValue(line[i + 1]) >= 0 && HexValue(line[i + 2]) >= 0) {
      path += static_cast<char>(HexValue(line[i + 1]) * 16 + HexValue(line[i + 2]));
      i += 2;
    } else {
      path += line[i];
    }
  }
  // A path ends at a zero byte for every call that takes it.
  return path.find('\0') == std::string::npos ? path : "";
}

std::vector<std::string> PathsOfList(std::string_view list) {
  std::vector<std::string> paths;
  while (!list.empty()) {
    const size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (std::string path = PathOfUri(line); !path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

void Finish(bool done) {
  Drag& drag = CurrentDrag();
  if (drag.source != 0 && drag.version >= 2) {
    Send(drag.source, X11().atoms[kXdndFinished], done ? 1 : 0, done ? static_cast<long>(X11().atoms[kXdndActionCopy]) : 0,
         0, 0);
  }
  drag = Drag{};
}

}  // namespace

void X11DropInit() {
  X11State& s = X11();
  const long version = kXdndVersion;
  XChangeProperty(s.display, s.window, s.atoms[kXdndAware], XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
}

void X11HandleDropMessage(const XClientMessageEvent& event) {
  X11State& s = X11();
  if (event.format != 32) return;
  Drag& drag = CurrentDrag();
  const auto source = static_cast<Window>(event.data.l[0]);
  if (event.message_type == s.atoms[kXdndEnter]) {
    drag = Drag{source, (event.data.l[1] >> 24) & 0xFF, OffersFiles(event)};
  } else if (event.message_type == s.atoms[kXdndPosition] && source == drag.source) {
    // Taken anywhere over the window, and the position need not be sent again.
    Send(source, s.atoms[kXdndStatus], drag.takesFiles ? 1 : 0, 0, 0,
         drag.takesFiles ? static_cast<long>(s.atoms[kXdndActionCopy]) : 0);
  } else if (event.message_type == s.atoms[kXdndLeave] && source == drag.source) {
    drag = Drag{};
  } else if (event.message_type == s.atoms[kXdndDrop] && source == drag.source) {
    if (!drag.takesFiles) return Finish(false);
    const Time time = drag.version >= 1 ? static_cast<Time>(event.data.l[2]) : CurrentTime;
    XConvertSelection(s.display, s.atoms[kXdndSelection], s.atoms[kTextUriList], s.atoms[kPixmoraDropped], s.window,
                      time);
    XFlush(s.display);
  }
}

void X11HandleDropSelection(const XSelectionEvent& event) {
  X11State& s = X11();
  if (event.selection != s.atoms[kXdndSelection] || CurrentDrag().source == 0) return;
  if (event.property == 0) return Finish(false);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(s.display, s.window, event.property, 0, kListLongs, True, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success || data == nullptr) {
    return Finish(false);
  }
  const std::vector<std::string> paths =
      format == 8 ? PathsOfList(std::string_view(reinterpret_cast<const char*>(data), count)) : std::vector<std::string>{};
  XFree(data);
  if (!paths.empty()) BackendDropFiles(paths);
  Finish(!paths.empty());
}
