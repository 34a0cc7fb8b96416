// Where the core hands the actions its features request of the window, and the receiver of a game without a window.
#pragma once

#include <optional>

#include "game/base/action.h"

namespace yorl {

// A request is not a player's key: the window's receiver hands it to the screen (or the window command) that owns the
// action once the current action is over, past none of the window's steps only a key passes. A later request
// replaces one not answered yet, so what is answered is the player's last choice.
class RequestReceiver {
 public:
  virtual ~RequestReceiver() = default;
  virtual void receive(Action request) = 0;
  // The request received and not answered yet.
  virtual std::optional<Action> pending() const = 0;
  // Forgets the request not answered yet.
  virtual void withdraw() = 0;
};

// The receiver of a game no window drives (the tests, the benches): it keeps the last request for its driver to read.
class KeptRequest final : public RequestReceiver {
 public:
  void receive(Action request) override { kept_ = request; }
  std::optional<Action> pending() const override { return kept_; }
  void withdraw() override { kept_.reset(); }

 private:
  std::optional<Action> kept_;
};

}  // namespace yorl
