// The end signals: SIGTERM and SIGHUP, put off while a journal record is written.
#include "platform/host/signals.h"

#include <csignal>

namespace {

void (*gOnEnd)(int) = nullptr;
volatile sig_atomic_t gWriting = 0;
volatile sig_atomic_t gPendingSignal = 0;

extern "C" void HandleEndSignal(int signal) {
  if (gWriting != 0) {
    gPendingSignal = signal;
    return;
  }
  if (gOnEnd != nullptr) gOnEnd(signal);
}

}  // namespace

void JournalCatchEndSignals(void (*onEnd)(int signal)) {
  gOnEnd = onEnd;
  struct sigaction action {};
  action.sa_handler = HandleEndSignal;
  sigemptyset(&action.sa_mask);
  // Each end signal blocks the other while the handler runs, so `onEnd` is not interrupted by the
  // second one.
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGHUP);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

void JournalBeginWrite() { gWriting = 1; }

void JournalEndWrite() {
  // Cleared before the pending signal is read: in the reverse order, a signal arriving between the
  // two steps would be noted and never acted on.
  gWriting = 0;
  const int signal = gPendingSignal;
  if (signal != 0 && gOnEnd != nullptr) gOnEnd(signal);
}
