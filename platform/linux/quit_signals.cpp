// Quit signals on Linux: a one-shot handler per signal that notes the signal for the window's tick.
#include "platform/quit_signals.h"

#include <csignal>

namespace yorl::platform {
namespace {

volatile std::sig_atomic_t pendingSignal = 0;

void noteQuitSignal(int signal) { pendingSignal = signal; }

}  // namespace

void catchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = noteQuitSignal;
  sigemptyset(&action.sa_mask);
  // The handler goes back to the default after one signal: a second Ctrl+C ends a stuck game.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int takeQuitSignal() {
  const int signal = pendingSignal;
  if (signal != 0) pendingSignal = 0;
  return signal;
}

bool quitSignalPending() { return pendingSignal != 0; }

const char* quitSignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "signal";
  }
}

}  // namespace yorl::platform
