// Drops files on a window as a file manager does, by the XDND protocol: XdndEnter with
// text/uri-list, XdndPosition over the window's middle, XdndDrop once the window
// accepts, the file:// list for its request of the selection, and XdndFinished.
// Usage: xdnd_drop WINDOW_ID FILE...   (the display from $DISPLAY; FILEs absolute).
// Exit status 0 once the window finished the drop, 1 when it refused it or 10 s passed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <string>
#include <string_view>

namespace {

// Travels in the top byte of XdndEnter's second long: 5 << 24 is 0x05000000.
constexpr long kXdndVersion = 5;

struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, copy, uriList;
};

Atoms InternAtoms(Display* display) {
  // False makes the server create a name it does not know yet, so no atom comes back as None for
  // that reason. The list below fills Atoms by position and must keep the order of its fields.
  const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  return {atom("XdndAware"),    atom("XdndEnter"),     atom("XdndPosition"),   atom("XdndStatus"),
          atom("XdndDrop"),     atom("XdndFinished"),  atom("XdndSelection"),  atom("XdndActionCopy"),
          atom("text/uri-list")};
}

void Send(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  const long data[] = {l0, l1, l2, l3, l4};
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
  // With an empty event mask the server delivers the event to the client that created the target
  // window, whatever events that client selected.
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The files as a text/uri-list: file:// and the path with every byte outside the
// unreserved ones and "/" escaped.
std::string UriList(int count, char** paths) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    list += "file://";
    for (const char* c = paths[i]; *c != '\0'; ++c) {
      // A plain char may be negative, which isalnum does not accept and which %02X would print
      // with extra digits. As unsigned, the byte 0xC3 becomes %C3 and a space becomes %20.
      const auto byte = static_cast<unsigned char>(*c);
      if (std::isalnum(byte) || std::string_view("/-._~").find(*c) != std::string_view::npos) {
        list += *c;
      } else {
        // Room for the percent sign, two hex digits and the terminating zero.
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
        list += escaped;
      }
    }
    list += "\r\n";
  }
  return list;
}

void AnswerRequest(Display* display, const XSelectionRequestEvent& request, const Atoms& atoms, const std::string& list) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  // None tells the requestor that the conversion was refused. It stays so for a target other than
  // text/uri-list, so each request gets an answer and nobody is left waiting.
  reply.xselection.property = None;
  if (request.target == atoms.uriList && request.property != None) {
    // The data must be in the property before the notify goes out, because the requestor reads it
    // on that event.
    XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
    reply.xselection.property = request.property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: xdnd_drop WINDOW_ID FILE...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xdnd_drop: cannot open the display\n");
    return 1;
  }
  const Atoms atoms = InternAtoms(display);
  // Base 0 takes the window id in decimal or, with 0x in front, in hex.
  const auto target = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  // Never mapped: it serves as the drag's source, owning the selection and receiving the target's
  // replies.
  const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const std::string list = UriList(argc - 2, argv + 2);
  // Ownership comes before the first message, since the target may ask for the list as soon as it
  // knows of the drag.
  XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

  XWindowAttributes attributes{};
  XGetWindowAttributes(display, target, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  // XdndPosition carries root window coordinates, so the middle of the target is translated from
  // its own.
  XTranslateCoordinates(display, target, DefaultRootWindow(display), attributes.width / 2, attributes.height / 2, &x,
                        &y, &child);
  const auto src = static_cast<long>(source);
  // Bit 0 of the second long is clear, meaning that the types stand in the message itself: one
  // here, and zeros for the two free places.
  Send(display, target, atoms.enter, src, kXdndVersion << 24, static_cast<long>(atoms.uriList), 0, 0);
  // x fills the upper 16 bits and y the lower: 700, 500 is sent as 45,875,700.
  Send(display, target, atoms.position, src, 0, (static_cast<long>(x) << 16) | y, CurrentTime,
       static_cast<long>(atoms.copy));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // XNextEvent would block beyond the deadline on an empty queue, so it is called only when an
    // event is there. The poll sleeps at most 100 ms before the deadline is looked at again.
    if (XPending(display) == 0) {
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) AnswerRequest(display, event.xselectionrequest, atoms, list);
    if (event.type != ClientMessage) continue;
    if (event.xclient.message_type == atoms.status) {
      // Bit 0 of the status says whether the target would accept a drop at this position.
      if ((event.xclient.data.l[1] & 1) == 0) {
        std::fprintf(stderr, "xdnd_drop: the window does not take the drop\n");
        return 1;
      }
      Send(display, target, atoms.drop, src, 0, CurrentTime, 0, 0);
    }
    if (event.xclient.message_type == atoms.finished) return 0;
  }
  std::fprintf(stderr, "xdnd_drop: the window did not finish the drop within 10 s\n");
  return 1;
}
