// libFuzzer target: arbitrary bytes as the trade state a trade server replies with, read by the client's check of it
// (TradeProgress::parseTradeState) on a trade of the signed-in player Rowan; the first byte's lowest bit chooses a
// stored trade of the older wire, whose offers travel as trade texts. A state that passes names this trade, a
// revision below 2^31, a known phase and the player's own side; it seats one or two players on distinct sides under
// distinct names, the player among them, two in a paired, committed or complete trade; every offer it holds reads
// and carries its digest. A refusal is the trade's own mismatch, a refused offer (a stored-data rule's invalid-argument
// or runtime error), or a JSON reader's error. A crash, sanitizer report, other exception or a broken rule is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"
#include "core/sha256.h"
#include "online/trade_progress_support.h"

namespace {

using Json = nlohmann::json;

void check(bool condition) {
  if (!condition) std::abort();
}

// One open trade of the player for the whole run, in the current wire or with an older stored trade.
struct Desk {
  explicit Desk(bool olderWire) : host("Rowan", 1), progress(host, yorl::test::saveDatabase(), payloads) {
    progress.start(yorl::test::kTradeId);
    (void)progress.takeRequest();
    if (olderWire) {
      yorl::TradeCheckpoint stored;
      stored.account = "Rowan";
      stored.room = yorl::test::kTradeId;
      stored.wireVersion = 2;
      host.game.trade = stored;
    }
  }

  yorl::test::FakeTradeHost host;
  const yorl::TradeDocuments payloads{yorl::test::saveDatabase(), [] { return 12; }};
  yorl::TradeProgress progress;
};

Desk& desk(bool olderWire) {
  static Desk* current = new Desk(false);
  static Desk* older = new Desk(true);
  return olderWire ? *older : *current;
}

bool isRefusal(const std::exception& failure) {
  const bool refusal = dynamic_cast<const yorl::LocalizedErrorInfo*>(&failure) != nullptr ||
                       dynamic_cast<const Json::exception*>(&failure) != nullptr ||
                       dynamic_cast<const std::invalid_argument*>(&failure) != nullptr ||
                       dynamic_cast<const std::runtime_error*>(&failure) != nullptr;
  if (!refusal) std::fprintf(stderr, "not a refusal: %s: %s\n", typeid(failure).name(), failure.what());
  return refusal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool olderWire = (data[0] & 1) != 0;
  const Json document =
      Json::parse(reinterpret_cast<const char*>(data) + 1, reinterpret_cast<const char*>(data) + size, nullptr, false);
  if (document.is_discarded()) return 0;
  Desk& trade = desk(olderWire);
  try {
    trade.progress.parseTradeState(document);
  } catch (const std::exception& failure) {
    check(isRefusal(failure));
    return 0;
  }
  check(document.at("id") == yorl::test::kTradeId);
  const Json& revision = document.at("revision");
  check(revision.is_number_integer() && revision >= 0 && revision < 2147483647);
  const std::string phase = document.at("phase").get<std::string>();
  static const std::set<std::string> kPhases = {"open", "paired", "committed", "complete", "cancelled"};
  check(kPhases.contains(phase));
  const Json& players = document.at("players");
  check(players.is_array() && !players.empty() && players.size() <= 2);
  if (phase == "paired" || phase == "committed" || phase == "complete") check(players.size() == 2);
  std::set<std::string> sides;
  std::set<std::string> names;
  bool ownSeat = false;
  for (const Json& seat : players) {
    const std::string side = seat.at("side").get<std::string>();
    const std::string name = seat.at("username").get<std::string>();
    check((side == "a" || side == "b") && sides.insert(side).second && names.insert(name).second);
    check(seat.at("confirmed").is_boolean() && seat.at("acknowledged").is_boolean());
    if (side == document.at("side")) {
      check(name == "Rowan");
      ownSeat = true;
    }
    if (phase == "complete" || phase == "cancelled" || seat.at("zevuduz").is_null()) continue;
    // An offer that passed reads, and its digest is that of its text.
    const std::string text = seat.at("zevuduz").get<std::string>();
    check(seat.at("digest") == yorl::sha256Hex(text));
    const yorl::Zevuduz offered =
        olderWire ? trade.payloads.readTradeText(text) : trade.payloads.readTradeDocument(text);
    yorl::checkTradeZevuduz(yorl::test::saveDatabase(), offered);
  }
  check(ownSeat);
  // Its own seat and the partner's are found as the trade finds them.
  check(trade.progress.findTradeSeat(document).at("username") == "Rowan");
  const Json* partner = trade.progress.findPartnerSeat(document);
  check((partner != nullptr) == (players.size() == 2));
  return 0;
}
