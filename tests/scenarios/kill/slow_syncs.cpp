// Loaded into pixmora-replay with LD_PRELOAD by the kill tests: every sync, rename, link
// and removal of a file waits PIXMORA_SLOW_US microseconds (default 2000) first, as on a
// slow disk, so that kills at random moments land inside the steps of a hand-over.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void Wait() {
  static const long micros = [] {
    const char* text = std::getenv("PIXMORA_SLOW_US");
    return text != nullptr ? std::atol(text) : 2000L;
  }();
  usleep(static_cast<useconds_t>(micros));
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd) {
  Wait();
  return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  Wait();
  return Next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
  Wait();
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  Wait();
  return Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
  Wait();
  return Next<int (*)(const char*, const char*)>("link")(from, to);
}

int unlink(const char* path) {
  Wait();
  return Next<int (*)(const char*)>("unlink")(path);
}

}  // extern "C"
