#include "app/game_server_link.h"

#include <mutex>
#include <utility>

#include "net/http_transport.h"

namespace yorl {

namespace {

// The game server's endpoints: the production host, and the local test server of isolated runs.
constexpr const char* kProductionEndpoint = "https://play.orvane.invalid/api/index.php";
constexpr const char* kTestEndpoint = "https://127.0.0.1:8443/api-test/index.php";

// A transport that hands every request to the observer as it goes and with its reply; a failure passes through, so
// its request is seen only going.
class ObservedTransport final : public net::HttpTransport {
 public:
  ObservedTransport(std::unique_ptr<net::HttpTransport> inner, GameServerLink::Observer observer)
      : inner_(std::move(inner)), observer_(std::move(observer)) {}

  net::HttpResponse request(const net::HttpRequest& request, const std::atomic<bool>* cancel) override {
    observer_(request, nullptr);
    net::HttpResponse response = inner_->request(request, cancel);
    observer_(request, &response);
    return response;
  }

 private:
  std::unique_ptr<net::HttpTransport> inner_;
  GameServerLink::Observer observer_;
};

}  // namespace

struct GameServerLink::ObserverSeat {
  std::mutex mutex;
  Observer observer;

  Observer current() {
    const std::lock_guard lock(mutex);
    return observer;
  }
};

GameServerLink::GameServerLink(std::string standIn)
    : standIn_(std::move(standIn)), seat_(std::make_shared<ObserverSeat>()) {}

void GameServerLink::choose(bool isolated) { apiUrl_ = isolated ? kTestEndpoint : kProductionEndpoint; }

bool GameServerLink::isolated() const { return apiUrl_ == kTestEndpoint; }

std::string GameServerLink::endpoint() const { return standIn_.empty() ? apiUrl_ : standIn_; }

std::function<std::unique_ptr<net::HttpTransport>()> GameServerLink::transport() const {
  net::TransportEndpoints endpoints = isolated() ? net::isolatedEndpoints() : net::productionEndpoints();
  if (!standIn_.empty()) endpoints.localTestApi = standIn_;
  auto make = [endpoints] { return std::make_unique<net::HttpsTransport>(net::kGameServerMode, endpoints); };
  // Transports are made per request, on the request's thread: the seat is read each time.
  return [seat = seat_, make = std::move(make)]() -> std::unique_ptr<net::HttpTransport> {
    std::unique_ptr<net::HttpTransport> transport = make();
    Observer observer = seat->current();
    if (!observer) return transport;
    return std::make_unique<ObservedTransport>(std::move(transport), std::move(observer));
  };
}

void GameServerLink::observe(Observer observer) {
  const std::lock_guard lock(seat_->mutex);
  seat_->observer = std::move(observer);
}

}  // namespace yorl
