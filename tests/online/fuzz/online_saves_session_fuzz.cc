// libFuzzer target of a whole road (slow; the fast reader target is online_save_replies): the game server's replies
// to the online saves session. The input is a list of replies separated by the byte 0xFF; a reply's first byte
// chooses the request it answers (a slot list for one of the purposes, a slot's save, the upload of the small save,
// a deletion, the sealed regions' access), its slot and its status, the rest is its body. The session must take every
// reply without an escaping exception; an upload counts as stored only when the reply confirms exactly its slot, the
// next revision and its bytes, and a downloaded save goes to the working copy only when its digest matches. A
// crash, sanitizer report, escaped exception or a broken rule is a fault.
//
// Each reply is answered on an idle session of its own, and a refused one brings back the session's menu (most of
// a reply's cost), so only the first 8 replies of an input are read: longer inputs only repeated that cost.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "online/fuzz/saves_desk.h"

namespace {

using Json = nlohmann::json;

void check(bool condition) {
  if (!condition) std::abort();
}

// The request the reply answers, reached as a player reaches it: a slot list opened from the root (or from a quick
// save after a discarded upload of the bound slot), a slot's save chosen from the load or copy list, the retry of a
// held upload of the bound slot, a confirmed deletion, the sealed regions' access asked by the region travel.
void ask(yorl::fuzz::SavesDesk& desk, std::uint8_t choice) {
  yorl::DatabaseSaves& saves = desk.saves;
  const int slot = (choice >> 3) % 5;
  // Answers the slot list opened last with the slot holding a save at revision 3, and chooses the slot.
  const auto chooseListed = [&] {
    (void)saves.takeRequest();
    Json entries = Json::array();
    for (int i = 0; i < 5; ++i)
      entries.push_back(Json{{"slot", i}, {"revision", 3}, {"name", ""}, {"exists", i == slot}});
    saves.response(200, Json{{"ok", true}, {"data", {{"slots", entries}}}}.dump());
    saves.choose(slot);
  };
  switch (choice % 5) {
    case 0:
      switch ((choice >> 3) % 4) {
        case 0:
          saves.open("manage");
          desk.chooseRow("Manage saves");
          desk.chooseRow("Delete online save");
          break;
        case 1:
          saves.open("load");
          break;
        case 2:
          saves.open("new");
          break;
        default:
          desk.bindAfterDiscard(slot, 3);
          saves.saveOnline(true);
          break;
      }
      break;
    case 1:
      if (choice & 64) {
        saves.open("manage");
        desk.chooseRow("Manage saves");
        desk.chooseRow("Copy online save to a local slot");
      } else {
        saves.open("load");
      }
      chooseListed();
      break;
    case 2:
      desk.playHeldTransfer(slot, 3);
      saves.open("manage");
      desk.chooseRow("Pending transfer");
      desk.chooseRow("Retry transfer");
      break;
    case 3:
      saves.open("manage");
      desk.chooseRow("Manage saves");
      desk.chooseRow("Delete online save");
      chooseListed();
      desk.chooseRow("Delete");
      break;
    default:
      desk.regionTravelLink().requestSealedRegionAccess();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yorl::fuzz::SavesDesk& desk = yorl::fuzz::savesDesk();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  static constexpr std::uint32_t kStatuses[] = {200, 200, 200, 401, 404, 413, 500};
  static constexpr int kReplyLimit = 8;
  std::size_t start = 0;
  for (int replies = 0; start <= input.size() && replies < kReplyLimit; ++replies) {
    const std::size_t end = std::min(input.find('\xFF', start), input.size());
    const std::string_view reply = input.substr(start, end - start);
    start = end + 1;
    if (reply.empty()) continue;
    desk.reset();
    const auto choice = static_cast<std::uint8_t>(reply[0]);
    ask(desk, choice);
    check(!desk.saves.takeRequest().empty());
    const std::string body(reply.substr(1));
    desk.saves.response(kStatuses[(choice >> 5) % std::size(kStatuses)], body);
    const std::string work = desk.saves.takeLocalWork();
    if (work.empty()) continue;
    // The order carries what the reply confirmed or delivered.
    const Json order = Json::parse(work);
    if (order.at("kind") == "committed") {
      check(order.at("confirmedRevision") == 4 && order.at("slot") == (choice >> 3) % 5);
    } else if (order.at("kind") == "install") {
      check(yorl::sha256Hex(order.at("bytes").get<std::string>()) == order.at("digest"));
    }
  }
  desk.reset();
  return 0;
}
