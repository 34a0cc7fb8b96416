// libFuzzer target of a whole road (slow; the fast reader target is online_save_replies): the game server's replies
// to the online saves session. The input is a list of replies separated by the byte 0xFF; a reply's first byte
// chooses the request it answers (a slot list for one of the purposes, a slot's save, a confirmed upload, a
// deletion, the sealed regions' access), its slot and its status, the rest is its body. The session must take every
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

// The request the reply answers, made as the session makes it.
void ask(yorl::fuzz::SavesDesk& desk, std::uint8_t choice) {
  yorl::DatabaseSaves::Impl& s = desk.state();
  const int slot = (choice >> 3) % 5;
  static const char* const kPurposes[] = {"manage", "load", "new", "quick-save"};
  switch (choice % 5) {
    case 0:
      s.purpose = kPurposes[(choice >> 3) % 4];
      if (s.purpose == "quick-save") {
        s.boundSlot = slot;
        s.boundRevision = 3;
        s.ownerName = "Rowan";
      }
      s.request("saves.list", Json::object());
      break;
    case 1:
      s.purpose = (choice & 64) ? "copy-local" : "load";
      s.request("saves.get", Json{{"slot", slot}});
      break;
    case 2:
      s.envelope = Json{{"owner", "Rowan"}, {"slot", slot}, {"revision", 3}, {"bytes", "save"}, {"bind", true}};
      s.boundSlot = slot;
      s.boundRevision = 3;
      s.ownerName = "Rowan";
      s.request("saves.put", Json{{"slot", slot}, {"revision", 3}, {"bytes", "save"}});
      break;
    case 3:
      s.request("saves.delete", Json{{"slot", slot}});
      break;
    default:
      s.request("saves.access", Json::object());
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
