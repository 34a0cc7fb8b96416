// Where the core hands the actions its features request of the window, the receiver of a game without a window, and
// the core's end of the hand-over.
#pragma once

#include <deque>
#include <optional>

#include "game/base/action.h"

namespace yorl {

// A request is not a player's key: the window's receiver hands it to the screen (or the window command) that owns the
// action once the current action is over, past none of the window's steps only a key passes. A request handed over is
// the receiver's alone: it answers them in the order they came, and a later one never takes an earlier one's place.
class RequestReceiver {
 public:
  virtual ~RequestReceiver() = default;
  virtual void receive(Action request) = 0;
};

// The receiver of a game no window drives (the tests, the benches): it keeps the requests in order for its driver,
// which answers them as the window would.
class KeptRequests final : public RequestReceiver {
 public:
  void receive(Action request) override { kept_.push_back(request); }
  // The oldest request not answered yet.
  std::optional<Action> pending() const { return kept_.empty() ? std::nullopt : std::optional<Action>(kept_.front()); }
  // The driver answers the oldest request: it leaves the queue.
  void withdraw() {
    if (!kept_.empty()) kept_.pop_front();
  }
  // Every request not answered yet, the oldest first.
  const std::deque<Action>& all() const { return kept_; }

 private:
  friend class RequestHandOver;
  std::deque<Action> kept_;
};

// The core's end: every request goes on to the window's receiver once the window has installed one, else to the
// game's own; and the core notes whether the current action or tick handed one over, which a feature about to open a
// screen of its own asks instead of looking at what the window holds.
class RequestHandOver final : public RequestReceiver {
 public:
  void receive(Action request) override {
    handedOver_ = true;
    (window_ != nullptr ? *window_ : static_cast<RequestReceiver&>(kept_)).receive(request);
  }
  // Hands the requests to `window` from now on, those kept so far first, in their order; null: to the game's own.
  void handTo(RequestReceiver* window) {
    if (window != nullptr) {
      for (const Action request : kept_.kept_) window->receive(request);
      kept_.kept_.clear();
    }
    window_ = window;
  }
  KeptRequests& kept() { return kept_; }
  // Whether the current action or tick handed a request over: the window answers it once that is over.
  bool handedOver() const { return handedOver_; }

  // An action of the player or a tick of the window, from start to end. Each begins and ends with nothing handed
  // over: the window answers what was handed over in one before the next begins. One begun within another is part
  // of it.
  class Scope {
   public:
    explicit Scope(RequestHandOver& handOver) : handOver_(handOver), outermost_(handOver.depth_++ == 0) {
      if (outermost_) handOver_.handedOver_ = false;
    }
    ~Scope() {
      --handOver_.depth_;
      if (outermost_) handOver_.handedOver_ = false;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RequestHandOver& handOver_;
    bool outermost_;
  };

 private:
  KeptRequests kept_;
  RequestReceiver* window_ = nullptr;
  bool handedOver_ = false;
  int depth_ = 0;
};

}  // namespace yorl
