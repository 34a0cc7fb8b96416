// What the game keeps across a battle that a package character's script asked for: the conversation to resume
// afterwards and the progress a trainer profile's battle sets when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "script/script_types.h"

namespace yorl {

struct ScriptPackageView;

// The conversation waiting behind a scripted trainer battle; shared with the deferred step that resumes it, which
// compares identities before it acts.
struct ScriptTrainerContinuation {
  enum class Stage : std::int32_t { waitingForBattle = 0, ready = 1, toBeScheduled = 2, scheduled = 3 };

  std::string source;
  std::string opponent;
  // The player's room when the battle started.
  std::string room;
  bool won = false;
  // Fought under a profile whose policy is "supervised": a loss still resumes the conversation.
  bool supervised = false;
  std::uint64_t stateGeneration = 0;
  // The view in force at the start: the conversation resumes only under the very same one.
  std::shared_ptr<const ScriptPackageView> packageView;
  std::optional<ScriptMessage> lossMessage;
  // Supplied by a multiplayer room; empty answers true.
  std::function<bool()> validity;
  std::function<bool()> resume;
  Stage stage = Stage::waitingForBattle;
};

// Set for a battle under a trainer profile: what its end records, win or lose.
struct ScriptTrainerCompletion {
  std::string opponent;
  std::string completionFlag;
  std::uint64_t stateGeneration = 0;
  bool supervised = false;
};

// The outcome the resumed conversation's context carries for its character, "won" or "lost".
struct PendingTrainerOutcome {
  std::string actor;
  std::string outcome;
};

}  // namespace yorl
