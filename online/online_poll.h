// The window-free steps of the online session's per-tick poll: collect a reply, tick, the stored sign-in, send the
// next request on a worker, the form dialog and room prompt hand-offs, and the browser address.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "game/game_parts.h"
#include "net/http_transport.h"

namespace yorl {

class Game;
class OnlineSession;

struct OnlinePollHooks {
  // Shows the account form (its description as JSON text) and answers the entered values, nothing when
  // cancelled; empty while the caller runs no dialogs (then open forms wait).
  std::function<std::optional<std::string>(const std::string& description)> showForm;
  // Asks the room prompt on one line (message, initial value, masked input) and answers the entered text, nothing
  // when cancelled; empty while the caller runs no dialogs (then the prompt waits).
  std::function<std::optional<std::string>(const std::string& message, const std::string& value, bool masked)>
      askRoomPrompt;
  // Whether a modal dialog of the window is open: no other dialog starts then.
  std::function<bool()> dialogOpen;
  std::function<void(const std::string& address)> openBrowser;
  // Speaks a notice at once.
  std::function<void(const std::string& text)> announce;
  // Keeps and forgets the sign-in text between runs; either throws when it cannot.
  std::function<void(const std::string& credentials)> saveSignIn;
  std::function<void()> removeSignIn;
  // A transport of the worker's own in game-server mode.
  std::function<std::unique_ptr<net::HttpTransport>()> makeTransport;
  // Milliseconds of the tick clock.
  std::function<std::uint64_t()> clock;
};

class OnlinePoll {
 public:
  // The game server's request address, e.g. "https://…/api/index.php".
  OnlinePoll(Game& game, OnlineSession& session, std::string endpoint, OnlinePollHooks hooks);
  // Waits for a request still in flight: its worker is bounded by the transport's own time limits.
  ~OnlinePoll();
  OnlinePoll(const OnlinePoll&) = delete;
  OnlinePoll& operator=(const OnlinePoll&) = delete;

  // Remembers the sign-in text as it stands after the stored one was restored.
  void noteStoredSignIn();
  // One poll; true when the screen should be refreshed.
  bool poll();
  bool requestInFlight() const { return pending_.valid(); }

 private:
  bool collect();
  void storeSignIn();
  // Sends the next request on a worker; true when it failed at once (its reason is waiting to be said).
  bool send();

  GameParts game_;
  OnlineSession& session_;
  std::string endpoint_;
  OnlinePollHooks hooks_;
  std::future<net::HttpResponse> pending_;
  std::string storedSignIn_;
};

}  // namespace yorl
