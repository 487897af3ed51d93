/* Times a program from its start to the first picture that an X client can see in its
 * window: first_picture [-n NAME] PROGRAM [ARG...]
 * Watches the root window for a new top-level window, then reads a few rows of its
 * pixels every half millisecond until one of them is not black, and prints the time
 * from just before the fork in milliseconds. The program is killed at the end. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int IgnoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;  /* the window may go away or not be viewable yet */
}

/* Any pixel in eight rows spread over the window that is not black. */
static int ShowsSomething(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 1) return 0;
  for (int k = 1; k <= 8; ++k) {
    XImage* row = XGetImage(d, w, 0, a.height * k / 9, (unsigned)a.width, 1, AllPlanes, ZPixmap);
    if (row == NULL) continue;
    int lit = 0;
    for (int x = 0; x < a.width && !lit; ++x) lit = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
    XDestroyImage(row);
    if (lit) return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: first_picture PROGRAM [ARG...]\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "first_picture: no display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  const double t0 = NowMs();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  Window target = 0;
  double shown = -1;
  while (NowMs() - t0 < 5000) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && target == 0) target = e.xmap.window;
    }
    if (target != 0 && ShowsSomething(d, target)) {
      shown = NowMs() - t0;
      break;
    }
    struct timespec pause = {0, 500000};
    nanosleep(&pause, NULL);
  }
  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  if (shown < 0) {
    fprintf(stderr, "first_picture: no picture within 5 s\n");
    return 1;
  }
  printf("%.1f\n", shown);
  return 0;
}
