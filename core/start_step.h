// The steps of the game's start in their order, and the hook through which a test makes one of them fail.
#pragma once

#include <array>

namespace yorl {

enum class StartStep {
  commandLine,        // the arguments read
  legacyFolder,       // the old game's folder moved beside the user folder
  sessionLog,         // the session log opened
  window,             // the window made, before the content is taken
  startMenuCatalogs,  // the start menu's catalogs read ahead of the content (the early start)
  packages,           // the script packages compiled, beside the catalogs
  contentTables,      // the tables read after the catalogs
  contentIdentity,    // the data folder's digest, on a thread of its own
  game,               // the game built over the content
  startReport,        // the start report begun, the last step
};

inline constexpr std::array kStartSteps = {
    StartStep::commandLine,   StartStep::legacyFolder,      StartStep::sessionLog,
    StartStep::window,        StartStep::startMenuCatalogs, StartStep::packages,
    StartStep::contentTables, StartStep::contentIdentity,   StartStep::game,
    StartStep::startReport};

// The step's name for a test's messages ("packages").
const char* startStepName(StartStep step) noexcept;

// Called as each step begins; whatever it throws is that step's failure. None in the program: only a test sets one.
using StartStepHook = void (*)(StartStep step);
void setStartStepHook(StartStepHook hook) noexcept;

// Runs the hook for the step when one is set. Called from any thread.
void startStep(StartStep step);

}  // namespace yorl
