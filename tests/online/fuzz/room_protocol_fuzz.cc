// libFuzzer target: texts of the room server fed one after another to a room protocol that starts waiting for the
// welcome or already in its room, with a package host and a key predicate installed and the clock moving on.
// Texts are separated by the byte 0xFF, which no UTF-8 text holds. Every text either applies or closes: an
// exception out of the parser, a crash, a sanitizer report, a queued text the transport would refuse or anything
// waiting beyond its bound is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "online/room_protocol.h"
#include "script/fuzz/fuzz_host.h"

namespace {

using yorl::RoomConnectionState;

const std::string kContract = R"("protocol":22,"compatibility":{"network":22,"save":10,"scriptApi":8,"world":31})";

void check(bool condition) {
  if (!condition) std::abort();
}

// The bounds of everything the server can grow, and the form of every queued text.
void checkBounds(yorl::RoomProtocol& protocol) {
  check(protocol.roomHistory.size() <= yorl::kRoomHistoryLimit);
  check(protocol.generalHistory.size() <= yorl::kRoomHistoryLimit);
  check(protocol.players.size() <= yorl::kRoomRosterLimit);
  check(protocol.scriptInbox.size() <= yorl::kRoomScriptInboxLimit);
  check(protocol.scriptInboxBytes <= yorl::kRoomScriptInboxBytes);
  check(protocol.personalViews.size() <= yorl::kRoomPersonalViewLimit);
  check(protocol.events.size() <= 4);
  for (const std::string& text : protocol.takeOutgoing()) {
    check(!text.empty() && text.size() <= yorl::kRoomOutgoingMaxBytes);
    check(nlohmann::json::parse(text).is_object());
  }
  protocol.takeEvents();
  if (protocol.state == RoomConnectionState::connected) {
    protocol.takePlayersReply();
    protocol.takeEncounterOffer();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  yorl::RoomProtocol protocol;
  protocol.installPackageHost(
      std::make_shared<const yorl::scriptPackages::PackageHostContract>(yorl::fuzz::hostContract()));
  protocol.setKeyCheck([](std::string_view key) { return key.starts_with("npc."); });
  protocol.setRenderText([](const yorl::ScriptMessage& message) { return message.key; });
  protocol.setNickname("Ana");
  const std::uint64_t serial = protocol.begin("square", false, data[0] & 1);
  protocol.authenticate(serial, "ticket");
  std::int64_t now = 0;
  if (data[0] & 2) {
    protocol.parse(serial,
                   R"({"type":"welcome",)" + kContract +
                       R"(,"account":"ana","session":7,"capabilities":["presence","identity"],"accountId":"101",)"
                       R"("instance":"0123456789abcdef01234567","general":[]})",
                   now);
    protocol.parse(serial,
                   R"({"type":"room","generation":1,"room":"square","players":["bo"],"availability":{"bo":)"
                   R"("available"},"identities":{"bo":"202"},"revision":1,"membership":1,"history":[],)"
                   R"("resumed":false})",
                   now);
    check(protocol.state == RoomConnectionState::connected);
  }
  checkBounds(protocol);
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = std::min(input.find('\xFF', start), input.size());
    protocol.parse(serial, input.substr(start, end - start), now);
    checkBounds(protocol);
    now += (data[0] & 4) ? 31000 : 500;
    if (protocol.packageTransferExpired(now)) protocol.close(serial);
    start = end + 1;
  }
  return 0;
}
