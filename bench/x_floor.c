/* For scale: the least an X client can spend on what the editor's idle main loop
 * shows, its cursor's pictures (two or three every 60 ms, as the cell under it is
 * empty or not). x_floor SECONDS [PICTURES_A_SECOND] opens a window, then for SECONDS
 * sleeps 1/PICTURES_A_SECOND s at a time (default 50) and after each sleep puts a
 * 16 x 16 block of the other colour into its small window (in the screen's top left
 * corner, beside the editor's) and flushes, as the editor does,
 * and nothing more (no emulated PC, no input, no toolkit). Prints the CPU it used in
 * percent of one core.
 * x_floor --first [W H]: the least a window takes to its first picture: maps a window
 * of W x H (default 640 x 480), fills it white at its first Expose, flushes, says
 * "first picture at SECONDS.NANOSECONDS" (the real-time clock) on stderr as the
 * editor's trace does, and waits to be killed (the program for bench/first_picture.c
 * to time). */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

static double WallSeconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double CpuSeconds(void) {
  struct rusage r;
  getrusage(RUSAGE_SELF, &r);
  return (double)(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (double)(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

static void FirstPicture(Display* d, unsigned width, unsigned height) {
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, width, height, 0, 0, 0);
  XSelectInput(d, w, ExposureMask);
  XMapWindow(d, w);
  GC gc = XCreateGC(d, w, 0, NULL);
  XSetForeground(d, gc, WhitePixel(d, DefaultScreen(d)));
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == Expose) {
      XFillRectangle(d, w, gc, 0, 0, width, height);
      XFlush(d);
      struct timespec now;
      clock_gettime(CLOCK_REALTIME, &now);
      fprintf(stderr, "x_floor: first picture at %lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
    }
  }
}

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "--first") == 0) {
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) return 1;
    const int width = argc > 3 ? atoi(argv[2]) : 640, height = argc > 3 ? atoi(argv[3]) : 480;
    if (width <= 0 || height <= 0) return 1;
    FirstPicture(d, (unsigned)width, (unsigned)height);
    return 0;
  }
  const int seconds = argc > 1 ? atoi(argv[1]) : 10;
  const int rate = argc > 2 ? atoi(argv[2]) : 50;
  Display* d = XOpenDisplay(NULL);
  if (d == NULL || seconds <= 0 || rate < 2 || rate > 1000) {
    fprintf(stderr, "usage: x_floor SECONDS [PICTURES_A_SECOND] (with DISPLAY set)\n");
    return 1;
  }
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 64, 64, 0, 0, 0);
  XMapWindow(d, w);
  XSync(d, False);
  GC gc = XCreateGC(d, w, 0, NULL);
  unsigned* block = calloc(16 * 16, sizeof *block);
  XImage* image = XCreateImage(d, DefaultVisual(d, DefaultScreen(d)), (unsigned)DefaultDepth(d, DefaultScreen(d)),
                               ZPixmap, 0, (char*)block, 16, 16, 32, 0);
  if (block == NULL || image == NULL) return 1;
  const struct timespec pause = {0, 1000 * 1000 * 1000 / rate};
  const int pictures = seconds * rate;
  const double start = CpuSeconds(), wallStart = WallSeconds();
  for (int n = 0; n < pictures; ++n) {
    nanosleep(&pause, NULL);
    for (int i = 0; i < 16 * 16; ++i) block[i] = (n & 1) ? 0xFFFFFF : 0;
    XPutImage(d, w, gc, image, 0, 0, 24, 24, 16, 16);
    XFlush(d);
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
    }
  }
  printf("%.2f\n", 100.0 * (CpuSeconds() - start) / (WallSeconds() - wallStart));
  return 0;
}
