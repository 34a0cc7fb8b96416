// The core's requests to the window: an action the screen that owns it answers once the current action is over.
#pragma once

#include <optional>
#include <utility>

#include "game/base/action.h"

namespace yorl {

// A request is not a player's key: the window hands it to the screen (or the window command) that owns the action,
// never back through the keys' road. A later request replaces one not handed over yet, so what the window answers
// is the player's last choice.
class ScreenRequests {
 public:
  void ask(Action action) { pending_ = action; }
  // The request waiting for the window, if any.
  const std::optional<Action>& pending() const { return pending_; }
  // Hands the waiting request over: the window answers it once.
  std::optional<Action> take() { return std::exchange(pending_, std::nullopt); }
  void clear() { pending_.reset(); }

 private:
  std::optional<Action> pending_;
};

}  // namespace yorl
