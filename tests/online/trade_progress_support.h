// A running game and account for the trade progress tests, and the trade state documents a server sends.
#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "game/base/state.h"
#include "online/trade_documents.h"
#include "online/trade_progress.h"
#include "saves/save_fixture.h"
#include "saves/zevuduz_record.h"

namespace yorl::test {

// The save bytes of the fake game cover the party and the stored trade, so any change to either shows.
class FakeTradeHost final : public TradeHost {
 public:
  explicit FakeTradeHost(std::string name, int firstInstance) : name(std::move(name)) {
    game.party = {sampleZevuduz(firstInstance), sampleZevuduz(firstInstance + 1)};
  }

  State& tradeState() override { return game; }
  std::string writeTradeSave() const override {
    nlohmann::json bytes = nlohmann::json::array();
    for (const Zevuduz& zevuduz : game.party) bytes.push_back(writeZevuduzJson(saveDatabase(), zevuduz));
    if (game.trade) bytes.push_back({game.trade->room, game.trade->applied, game.trade->revision});
    return bytes.dump();
  }
  bool tradeSafePoint() const override { return safe; }
  void holdForTrade(bool value) override { held = value; }
  std::string tradeToday() const override { return "20240601"; }
  std::string signInToken() const override { return token; }
  std::string signInName() const override { return name; }

  State game;
  std::string name;
  std::string token = "token";
  bool safe = true;
  bool held = false;
};

inline const std::string kTradeId = "0123456789abcdef0123456789abcdef";

inline nlohmann::json tradeSeat(const std::string& side, const std::string& name, const std::string& offer,
                                bool confirmed = false, bool acknowledged = false) {
  return {{"side", side},
          {"username", name},
          {"confirmed", confirmed},
          {"acknowledged", acknowledged},
          {"zevuduz", offer.empty() ? nlohmann::json() : nlohmann::json(offer)},
          {"digest", offer.empty() ? nlohmann::json() : nlohmann::json(sha256Hex(offer))}};
}

inline nlohmann::json tradeDocument(const std::string& phase, nlohmann::json revision, const std::string& side,
                                    nlohmann::json players) {
  return {{"id", kTradeId}, {"revision", revision}, {"phase", phase}, {"side", side}, {"players", players}};
}

// The seats written in braces: always an array, also of one seat (a braced single document would be that document
// itself with one compiler and an array of it with another).
inline nlohmann::json tradeDocument(const std::string& phase, nlohmann::json revision, const std::string& side,
                                    std::initializer_list<nlohmann::json> players) {
  nlohmann::json seats = nlohmann::json::array();
  for (const nlohmann::json& player : players) seats.push_back(player);
  return tradeDocument(phase, std::move(revision), side, std::move(seats));
}

inline std::string okReply(const nlohmann::json& data) { return nlohmann::json{{"ok", true}, {"data", data}}.dump(); }

}  // namespace yorl::test
