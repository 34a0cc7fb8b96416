// The test game server of the live multiplayer smoke: the game-API and room stand-ins on this machine, the game API at
// the fixed loopback test address, with test accounts already signed in. It prints one JSON line with what a driver
// needs ({"api", "authority", "accounts": [{"username", "session"}]}) and serves until its standard input closes.
// The authority is made for this run; a driver names it to the game through SSL_CERT_FILE, so the game verifies the
// server's certificate as it would any other and trusts nothing beyond that one process.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "doubles/game_server_stand_in.h"
#include "doubles/loopback_trust.h"
#include "doubles/room_stand_in.h"

int main(int argc, char** argv) {
  try {
    // The port of the game's fixed test address unless a test names another.
    const std::uint16_t port = argc > 1 ? static_cast<std::uint16_t>(std::stoul(argv[1])) : 8443;
    const std::string authority = yorl::test::trustedAuthority().certificateFile().string();
    yorl::test::GameServerStandIn server("/api-test/index.php", port);
    yorl::test::RoomStandIn rooms([&server](const std::string& ticket) { return server.redeemTicket(ticket); });
    server.setRoomEndpoint(rooms.url());
    nlohmann::json accounts = nlohmann::json::array();
    for (const char* name : {"Rowan", "Linden"}) {
      server.addAccount({name, "secret5", std::string(name) + "@example.org", true});
      accounts.push_back({{"username", name}, {"session", server.signIn(name)}});
    }
    const nlohmann::json ready = {{"api", server.endpoint()}, {"authority", authority}, {"accounts", accounts}};
    std::cout << ready.dump() << std::endl;
    // Serves on its own threads until the driver closes the pipe.
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "live smoke server: " << error.what() << std::endl;
    return 1;
  }
}
