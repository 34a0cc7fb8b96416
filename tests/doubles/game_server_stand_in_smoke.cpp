// The game server stand-in as the smoke run's game API: fixed documents for one signed-in account. The link battle
// is opened by the room request and runs until the run ends it; the five save slots and the trade keep the small
// state the run's scenarios look at. A request the documents have no answer for is refused and remembered, so the
// run can end on it instead of playing on against an answer nobody planned.
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "doubles/game_server_replies.h"
#include "doubles/game_server_stand_in.h"

namespace yorl::test {

namespace {

using SmokeJson = nlohmann::json;

// Fixed identities of the documents: only their lengths and the lower-case alphabet matter.
const std::string kSmokeBattleId(32, 'b');
const std::string kSmokeTicket(64, 'a');
const std::string kSmokeTradeId(32, 'c');
constexpr std::uint32_t kSmokeSeed = 15;
constexpr const char* kSmokeOpponent = "SmokeBob";

// The JSON text of a request: the body itself, or the one part of a multipart body.
std::optional<std::string> smokeRequestJson(const RecordedRequest& request) {
  if (request.header("Content-Type").starts_with("multipart/form-data")) {
    return GameServerStandIn::multipartJson(request);
  }
  return request.body;
}

SmokeJson initialSlots() {
  SmokeJson slots = SmokeJson::array();
  for (std::uint64_t slot = 0; slot < 5; ++slot) {
    slots.push_back(SmokeJson{{"slot", slot},
                              {"revision", std::uint64_t{0}},
                              {"exists", false},
                              {"name", ""},
                              {"digest", ""},
                              {"bytes", ""}});
  }
  return slots;
}

SmokeJson initialTrade(const std::string& account) {
  const auto player = [](const char* side, const std::string& name) {
    return SmokeJson{{"side", side},      {"username", name},   {"zevuduz", nullptr},
                     {"digest", nullptr}, {"confirmed", false}, {"acknowledged", false}};
  };
  return SmokeJson{
      {"id", kSmokeTradeId}, {"room", "Smoke"},
      {"phase", "paired"},   {"revision", 0},
      {"side", "a"},         {"players", SmokeJson::array({player("a", account), player("b", kSmokeOpponent)})}};
}

// The slot entry a saves request names; the JSON library's error when the member is missing or out of range.
SmokeJson& slotOf(SmokeJson& slots, const SmokeJson& body) {
  const std::int64_t slot = body.at("slot").get<std::int64_t>();
  if (slot < 0 || slot > 4) throw std::out_of_range("The slot is outside 0 to 4.");
  return slots.at(static_cast<std::size_t>(slot));
}

}  // namespace

struct GameServerStandIn::SmokeDocuments {
  SmokeDocumentsSetup setup;
  std::uint64_t requests = 0;
  std::optional<std::string> unexpected;
  // The link battle view once the room request opened it.
  std::optional<SmokeJson> battle;
  SmokeJson slots = initialSlots();
  std::function<void()> install;
  SmokeJson trade;
};

void GameServerStandIn::useSmokeDocuments(SmokeDocumentsSetup setup) {
  const std::lock_guard lock(mutex_);
  auto documents = std::make_shared<SmokeDocuments>();
  documents->trade = initialTrade(setup.account);
  documents->setup = std::move(setup);
  smoke_ = std::move(documents);
}

std::uint64_t GameServerStandIn::smokeRequests() const {
  const std::lock_guard lock(mutex_);
  return smoke_ ? smoke_->requests : 0;
}

std::optional<std::string> GameServerStandIn::unexpectedSmokeAction() const {
  const std::lock_guard lock(mutex_);
  return smoke_ ? smoke_->unexpected : std::nullopt;
}

void GameServerStandIn::finishSmokeBattle() {
  const std::lock_guard lock(mutex_);
  if (!smoke_ || !smoke_->battle) return;
  (*smoke_->battle)["phase"] = "finished";
  (*smoke_->battle)["reason"] = "cancelled_b";
}

void GameServerStandIn::armSmokeInstall(std::function<void()> install) {
  const std::lock_guard lock(mutex_);
  if (smoke_) smoke_->install = std::move(install);
}

void GameServerStandIn::setSmokeSaveBytes(int slot, const std::string& bytes, const std::string& name) {
  const std::lock_guard lock(mutex_);
  if (!smoke_) return;
  SmokeJson& entry = slotOf(smoke_->slots, SmokeJson{{"slot", slot}});
  entry["bytes"] = bytes;
  entry["digest"] = stand_in::sha256Hex(bytes);
  entry["name"] = name;
}

void GameServerStandIn::setSmokeTradeOffer(const std::string& offer) {
  const std::lock_guard lock(mutex_);
  if (!smoke_) return;
  SmokeJson& other = smoke_->trade["players"][1];
  other["zevuduz"] = offer;
  other["digest"] = stand_in::sha256Hex(offer);
}

std::string GameServerStandIn::smokeSlots() const {
  const std::lock_guard lock(mutex_);
  return smoke_ ? smoke_->slots.dump() : std::string();
}

std::string GameServerStandIn::smokeTradeView() const {
  const std::lock_guard lock(mutex_);
  return smoke_ ? smoke_->trade.dump() : std::string();
}

ScriptedReply GameServerStandIn::smokeAnswer(const RecordedRequest& request) {
  SmokeDocuments& documents = *smoke_;
  ++documents.requests;
  if (request.method != "POST" || request.target != apiPath_) return stand_in::failure(404, "not_found", "Not found");
  const SmokeJson body = SmokeJson::parse(smokeRequestJson(request).value_or(std::string()), nullptr, false);
  if (!body.is_object()) return stand_in::failure(400, "invalid_request", "Invalid request");
  const std::string action = body.value("action", std::string());
  if (request.header("Authorization") != "Bearer " + documents.setup.token) {
    return stand_in::failure(401, "authentication_required", "Sign in first");
  }
  const auto unexpected = [&] {
    if (!documents.unexpected) documents.unexpected = action;
    return stand_in::failure(400, "unknown_action", "Unknown action");
  };
  try {
    if (action == "battle.create") {
      documents.battle = SmokeJson{{"id", kSmokeBattleId},
                                   {"side", "a"},
                                   {"phase", "active"},
                                   {"turn", 0},
                                   {"rules", body.at("rules").get<std::string>()},
                                   {"teamA", body.at("team").get<std::string>()},
                                   {"teamB", body.at("team").get<std::string>()},
                                   {"seed", kSmokeSeed},
                                   {"nameA", documents.setup.account},
                                   {"nameB", kSmokeOpponent},
                                   {"submitted", false}};
      return stand_in::success(*documents.battle);
    }
    if (action == "battle.list") {
      SmokeJson matches = SmokeJson::array();
      if (documents.battle && documents.battle->at("phase") != "finished") matches.push_back(*documents.battle);
      return stand_in::success(SmokeJson{{"matches", matches}});
    }
    if (action == "battle.get" || action == "battle.command" || action == "battle.ack" || action == "battle.cancel") {
      if (!documents.battle) return unexpected();
      return stand_in::success(*documents.battle);
    }
    if (action == "realtime.ticket") {
      tickets_[kSmokeTicket] = documents.setup.account;
      return stand_in::success(SmokeJson{{"protocol", 22},
                                         {"compatibility", SmokeJson::parse(documents.setup.compatibility)},
                                         {"ticket", kSmokeTicket},
                                         {"endpoint", roomEndpoint_}});
    }
    if (action == "realtime.blocks") return stand_in::success(SmokeJson{{"blocked", SmokeJson::array()}});
    if (action == "logout") return stand_in::success(SmokeJson::object());
    if (action == "saves.list") return stand_in::success(SmokeJson{{"slots", documents.slots}});
    if (action == "saves.get") {
      // The change of the working copy happens once, before the answer, even when the request then fails.
      if (std::function<void()> install = std::exchange(documents.install, nullptr)) install();
      return stand_in::success(slotOf(documents.slots, body));
    }
    if (action == "saves.put") {
      SmokeJson& entry = slotOf(documents.slots, body);
      const SmokeJson& revision = body.at("revision");
      const std::string bytes = body.at("bytes").get<std::string>();
      if (revision != entry.at("revision")) return ScriptedReply{409, R"({"ok":false,"error":"conflict"})", {}, false};
      const std::optional<std::string> name =
          documents.setup.saveName ? documents.setup.saveName(bytes) : std::optional<std::string>();
      entry["bytes"] = bytes;
      entry["digest"] = stand_in::sha256Hex(bytes);
      entry["name"] = name ? SmokeJson(*name) : SmokeJson(nullptr);
      entry["exists"] = true;
      entry["revision"] = entry.at("revision").get<std::uint64_t>() + 1;
      return stand_in::success(entry);
    }
    if (action.starts_with("trade.")) {
      SmokeJson& own = documents.trade["players"][0];
      if (action == "trade.offer") {
        const std::string offer = body.at("zevuduz").get<std::string>();
        own["zevuduz"] = offer;
        own["digest"] = stand_in::sha256Hex(offer);
        documents.trade["revision"] = 1;
      } else if (action == "trade.confirm") {
        documents.trade["phase"] = "committed";
      } else if (action == "trade.ack") {
        own["acknowledged"] = true;
      }
      return stand_in::success(documents.trade);
    }
  } catch (const std::exception& error) {
    // A member the document needs is missing or has another type: a failed request, nothing changed.
    return stand_in::failure(400, "invalid_request", error.what());
  }
  return unexpected();
}

}  // namespace yorl::test
