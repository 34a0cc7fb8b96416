// The online poll's way to the game-server stand-in, apart from the Link Battle desk so the scenario tests that only
// talk to the stand-in do not compile the whole game.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/http_transport.h"

namespace yorl::test {

// Transports of the online poll that reach the stand-in's endpoint in game-server mode.
inline std::function<std::unique_ptr<net::HttpTransport>()> standInTransports(const std::string& endpoint) {
  return [endpoint] {
    net::TransportEndpoints endpoints;
    endpoints.gameApi = endpoint;
    return std::make_unique<net::HttpsTransport>(net::kGameServerMode, endpoints);
  };
}

}  // namespace yorl::test
