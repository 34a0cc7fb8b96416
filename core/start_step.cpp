// The start step hook: none unless a test sets one.
#include "core/start_step.h"

#include <atomic>

namespace yorl {
namespace {

// Holds one process-wide hook, which startStep calls on the thread that reports the step; while it
// is null, steps pass without effect. It is atomic because setting and reading may happen on
// different threads.
std::atomic<StartStepHook> installedHook{nullptr};

}  // namespace

const char* startStepName(StartStep step) noexcept {
  switch (step) {
    case StartStep::commandLine:
      return "command line";
    case StartStep::legacyFolder:
      return "legacy folder";
    case StartStep::sessionLog:
      return "session log";
    case StartStep::window:
      return "window";
    case StartStep::startMenuCatalogs:
      return "start menu catalogs";
    case StartStep::packages:
      return "packages";
    case StartStep::contentTables:
      return "content tables";
    case StartStep::contentIdentity:
      return "content identity";
    case StartStep::game:
      return "game";
    case StartStep::startReport:
      return "start report";
  }
  // Reached only by a value that matches no enumerator, such as one made by a cast.
  return "?";
}

void setStartStepHook(StartStepHook hook) noexcept { installedHook.store(hook); }

void startStep(StartStep step) {
  // Loads once, so the pointer tested is the pointer called.
  if (const StartStepHook hook = installedHook.load()) hook(step);
}

}  // namespace yorl
