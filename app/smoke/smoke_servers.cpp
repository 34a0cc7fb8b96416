// Free ports keep two runs apart (the normal and the sanitizer build, or two test jobs at once); the authority is made
// for the run and named to the network layers through SSL_CERT_FILE, so certificates stay verified and nothing outside
// smoke mode ever trusts it.
#include "app/smoke/smoke_servers.h"

#include <nlohmann/json.hpp>

#include "app/build_info.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/onedrive_stand_in.h"
#include "doubles/room_stand_in.h"
#include "saves/save_names.h"

namespace yorl::smoke {

SmokeServers::SmokeServers()
    : gameServer_(std::make_unique<test::GameServerStandIn>("/api-test/index.php")),
      rooms_(std::make_unique<test::RoomStandIn>(
          [server = gameServer_.get()](const std::string& ticket) { return server->redeemTicket(ticket); })),
      oneDrive_(std::make_unique<test::OneDriveFixture>()) {
  gameServer_->setRoomEndpoint(rooms_->url());
}

SmokeServers::~SmokeServers() = default;

std::string SmokeServers::testApiAddress() const { return gameServer_->endpoint(); }

namespace {

// A fixed dummy (64 lower-case letters of the token alphabet): it opens nothing but the stand-in of this process
// and is never written to a log.
const std::string kSmokeToken(64, 'e');
constexpr const char* kSmokeAccount = "SmokeAlice";

}  // namespace

void SmokeServers::useSmokeDocuments() {
  gameServer_->useSmokeDocuments({kSmokeAccount, kSmokeToken, clientCapabilities().dump(),
                                  [](const std::string& bytes) { return readSaveName(bytes); }});
}

std::string SmokeServers::smokeSignIn(const std::string& account) {
  return nlohmann::json{{"username", account}, {"token", kSmokeToken}}.dump();
}

}  // namespace yorl::smoke
