// The main window's side of its face: the maker its drivers build it with, the new journey the built-in smoke test
// begins in place of the player, and the game server's traffic as an observer sees it (the transports of the window's
// online sessions are wrapped while an observer is seated, and each request is handed to it as it goes and with its
// reply, on the thread that sends it).
#include <mutex>
#include <utility>

#include "app/game_frame.h"
#include "net/http_transport.h"

namespace yorl {

WindowFace& openGameWindow(const std::filesystem::path& storage, bool debug, WindowEnvironment environment) {
  return *new GameFrame(storage, debug, std::move(environment));
}

void GameFrame::reapplyPreferences() {
  startNewJourney();
  applyGameSpeechSettings();
  applyAudioSettings();
  applyControllerSettings();
}

struct GameFrame::GameServerObserverSeat {
  std::mutex mutex;
  GameServerObserver observer;

  GameServerObserver current() {
    const std::lock_guard lock(mutex);
    return observer;
  }
};

namespace {

// A transport that hands every request to the observer as it goes and with its reply; a failure passes through, so
// its request is seen only going.
class ObservedTransport final : public net::HttpTransport {
 public:
  ObservedTransport(std::unique_ptr<net::HttpTransport> inner, GameFrame::GameServerObserver observer)
      : inner_(std::move(inner)), observer_(std::move(observer)) {}

  net::HttpResponse request(const net::HttpRequest& request, const std::atomic<bool>* cancel) override {
    observer_(request, nullptr);
    net::HttpResponse response = inner_->request(request, cancel);
    observer_(request, &response);
    return response;
  }

 private:
  std::unique_ptr<net::HttpTransport> inner_;
  GameFrame::GameServerObserver observer_;
};

}  // namespace

std::shared_ptr<GameFrame::GameServerObserverSeat> GameFrame::emptyObserverSeat() {
  return std::make_shared<GameServerObserverSeat>();
}

void GameFrame::observeGameServer(GameServerObserver observer) {
  const std::lock_guard lock(gameServerObserver_->mutex);
  gameServerObserver_->observer = std::move(observer);
}

std::function<std::unique_ptr<net::HttpTransport>()> GameFrame::observedTransport(
    std::function<std::unique_ptr<net::HttpsTransport>()> make) const {
  // Transports are made per request, on the request's thread: the seat is read each time.
  return [seat = gameServerObserver_, make = std::move(make)]() -> std::unique_ptr<net::HttpTransport> {
    std::unique_ptr<net::HttpTransport> transport = make();
    GameServerObserver observer = seat->current();
    if (!observer) return transport;
    return std::make_unique<ObservedTransport>(std::move(transport), std::move(observer));
  };
}

}  // namespace yorl
