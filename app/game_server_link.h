// The game server as the window's online sessions reach it: the address of this run (the production host, the local
// test server of an isolated run, or a stand-in the environment names), the maker of the transports that trust it,
// and the observer that sees the traffic while one is seated.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace yorl {

namespace net {
class HttpTransport;
struct HttpRequest;
struct HttpResponse;
}  // namespace net

class GameServerLink {
 public:
  // Sees each request as it goes (reply null) and again with the reply that came back, on the thread that sends it.
  using Observer = std::function<void(const net::HttpRequest&, const net::HttpResponse*)>;

  // standIn: the address of a stand-in server for this run, empty for none.
  explicit GameServerLink(std::string standIn);

  // The production host, or in an isolated run the local test server, which receives a credential only on the
  // loopback interface.
  void choose(bool isolated);
  const std::string& apiUrl() const { return apiUrl_; }
  bool isolated() const;
  // The address the online sessions talk to: the stand-in's when there is one, else the chosen one.
  std::string endpoint() const;
  // A maker of the HTTPS transport that trusts this run's server; its transports are observed while an observer is
  // seated.
  std::function<std::unique_ptr<net::HttpTransport>()> transport() const;
  // Seats the observer; while none is set the transports are made and used exactly as without one.
  void observe(Observer observer);

 private:
  struct ObserverSeat;
  std::string standIn_;
  std::string apiUrl_;
  // Shared with the transport makers of every session.
  std::shared_ptr<ObserverSeat> seat_;
};

}  // namespace yorl
