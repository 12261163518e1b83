/*
 * SIGINT and SIGTERM set a flag that is never cleared again; install keeps the dispositions it
 * replaced, and restore puts those back, each doing nothing when already in that state.
 */
#include "StopSignals.h"

#include <csignal>

namespace kit::app::detail {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;
bool gInstalled = false;
struct sigaction gPreviousInt;
struct sigaction gPreviousTerm;

void onStopSignal(int) { gStopSignal = 1; }

}  // namespace

void installStopSignalHandlers() {
  // Guarded so that a second install cannot save this handler as the previous one.
  if (gInstalled) return;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: the wait for the next tick should end at once.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, &gPreviousInt);
  sigaction(SIGTERM, &action, &gPreviousTerm);
  gInstalled = true;
}

void restoreStopSignalHandlers() {
  if (!gInstalled) return;
  sigaction(SIGINT, &gPreviousInt, nullptr);
  sigaction(SIGTERM, &gPreviousTerm, nullptr);
  gInstalled = false;
}

bool stopSignalReceived() { return gStopSignal != 0; }

}  // namespace kit::app::detail
