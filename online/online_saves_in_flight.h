// The one piece of work the online saves may have in flight at a time: a game-server request (its text until the
// driver takes it, the action it asks for, the sign-in it goes out under) or a local work order (its text until the
// driver takes it and the step it stands for). While either runs the session is busy.
#pragma once

#include <string>

namespace yorl {

class OnlineSavesInFlight {
 public:
  struct Answer {
    // Whether the driver had taken the request, and the sign-in it went out under.
    bool sent = false;
    std::string token;
  };

  bool busy() const { return busy_; }
  // Nothing runs any more; what is held stays for the driver or the next step.
  void free() { busy_ = false; }

  // ---- the game-server request ----
  // Holds the request's text for the driver, with its action and the sign-in it goes out under.
  void send(std::string action, std::string text, std::string token);
  // The request's text for the driver, once; empty when none waits.
  std::string takeRequest();
  // The sign-in the held or sent request goes out under.
  const std::string& token() const { return token_; }
  // The action of the request held or sent last.
  const std::string& action() const { return action_; }
  // The request ended, answered or failed: nothing runs and nothing is held for the driver.
  Answer answered();

  // ---- the local work order ----
  // Holds the order's text for the driver; the step tells what its result moves on.
  void queue(std::string step, std::string order);
  // The order's text for the driver, once; empty when none waits.
  std::string takeLocalWork();
  // The step of the order whose result came back, once.
  std::string takeLocalStep();

  // Drops whatever is held, request or order, and ends the busy state.
  void clear();

 private:
  bool busy_ = false;
  bool sent_ = false;
  std::string token_;
  std::string action_;
  std::string request_;
  std::string step_;
  std::string order_;
};

}  // namespace yorl
