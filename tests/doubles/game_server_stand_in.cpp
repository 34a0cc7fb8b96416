// The game server stand-in: the account, room and battle actions over the HTTPS stand-in.
#include "doubles/game_server_stand_in.h"
#include "doubles/game_server_replies.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "doubles/loopback_trust.h"
#include "online/battle_state_text.h"

namespace yorl::test {

namespace {

using Json = nlohmann::json;
using stand_in::failure;
using stand_in::lowerHex;
using stand_in::reply;
using stand_in::sha256Hex;
using stand_in::success;

// A missing member and one of another type both come back as empty text, so callers cannot tell
// them from a member that is really empty.
std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Code points of UTF-8 text, counting every byte that does not continue a sequence.
std::size_t codePoints(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

// Pairs a bare status with an error code and text. A status without a case of its own keeps its
// number and is reported as server_error.
ScriptedReply refusalOfStatus(int status) {
  switch (status) {
    case 404:
      return failure(404, "battle_not_found", "This battle does not exist.");
    case 410:
      return failure(410, "battle_gone", "This battle is no longer available.");
    case 429:
      return failure(429, "rate_limited", "Too many requests. Please wait a moment.");
    default:
      return failure(status, "server_error", "The server could not answer.");
  }
}

// The JSON text of a request: the body itself, or the one part of a multipart body.
std::optional<std::string> requestJson(const RecordedRequest& request) {
  // A multipart body that does not have the expected shape gives nothing, which answer() turns
  // into a 400. Any other content type is passed on as it came and fails later if it is no JSON
  // object.
  if (request.header("Content-Type").starts_with("multipart/form-data")) {
    return GameServerStandIn::multipartJson(request);
  }
  return request.body;
}

// 16 MiB (16 * 1024 * 1024 bytes). A save of exactly this size is accepted; one byte more gets a
// 413.
constexpr std::size_t kSaveLimit = 16777216;

constexpr const char* kCommandKinds[] = {"attack", "switch", "replace", "wait", "forfeit"};

}  // namespace

GameServerStandIn::GameServerStandIn() : GameServerStandIn("/api/index.php") {}

GameServerStandIn::GameServerStandIn(std::string apiPath) : GameServerStandIn(std::move(apiPath), 0) {}

// The handler captures this, so the server must not outlive the object; the destructor stops it
// for that reason.
GameServerStandIn::GameServerStandIn(std::string apiPath, std::uint16_t port)
    : apiPath_(std::move(apiPath)), rulesTag_(kOnlineRulesTag) {
  server_ = std::make_unique<HttpsStandIn>(
      trustedAuthority().issueServer(),
      [this](const RecordedRequest& request, ReplyChannel& channel) {
        // answer() releases the mutex when it returns, so the pause below holds up this request
        // without blocking tests or other requests that need the shared state.
        const ScriptedReply answer = this->answer(request);
        if (answer.delay.count() > 0 && !channel.pause(answer.delay)) return;
        // The action has already taken effect by now; the client just never hears about it.
        if (answer.dropConnection) return;
        channel.write(httpAnswer(answer.status, answer.body, {{"Content-Type", "application/json"}}));
      },
      port);
}

// Stopped before the members are destroyed, because a request still being handled uses the mutex
// and the maps.
GameServerStandIn::~GameServerStandIn() { server_->stop(); }

std::string GameServerStandIn::endpoint() const { return server_->url(apiPath_); }

// An account of the same name is replaced, while tokens issued for that name stay valid.
void GameServerStandIn::addAccount(StandInAccount account) {
  const std::lock_guard lock(mutex_);
  const std::string name = account.name;
  accounts_[name] = std::move(account);
}

// Hands out a copy, so the caller can read it after the lock is gone; later changes do not show in
// it.
std::optional<StandInAccount> GameServerStandIn::account(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  const auto it = accounts_.find(name);
  if (it == accounts_.end()) return std::nullopt;
  return it->second;
}

// The account must exist: at() throws std::out_of_range for an unknown name.
void GameServerStandIn::verify(const std::string& name) {
  const std::lock_guard lock(mutex_);
  accounts_.at(name).verified = true;
}

// Changes just what the verification answer reports. Registering still creates the account when
// mail is unavailable.
void GameServerStandIn::setMailAvailable(bool available) {
  const std::lock_guard lock(mutex_);
  mailAvailable_ = available;
}

// Holds one reply per action: a second call before the first reply is used replaces it. The reply
// is spent by the next request with that action, whoever sends it.
void GameServerStandIn::scriptNext(const std::string& action, ScriptedReply reply) {
  const std::lock_guard lock(mutex_);
  scripted_[action] = std::move(reply);
}

// Looked up by the owner of the request's token, so it cannot match a request sent without a valid
// sign-in.
void GameServerStandIn::scriptNextFor(const std::string& player, const std::string& action, ScriptedReply reply) {
  const std::lock_guard lock(mutex_);
  scriptedFor_[player][action] = std::move(reply);
}

// Without a player the refusal meets the next request of the action from anyone.
void GameServerStandIn::failNext(const std::string& action, int status, const std::string& player) {
  if (player.empty())
    scriptNext(action, refusalOfStatus(status));
  else
    scriptNextFor(player, action, refusalOfStatus(status));
}

// The last member, ownAnswer, makes the status and the empty body irrelevant: the action runs as
// usual and just its answer is held back for the delay.
void GameServerStandIn::delayNext(const std::string& action, std::chrono::milliseconds delay) {
  scriptNext(action, ScriptedReply{200, {}, delay, true});
}

std::vector<RecordedRequest> GameServerStandIn::requests() const { return server_->requests(); }

// A request that cannot be read adds an empty name and is not skipped, so the positions match
// those in requests().
std::vector<std::string> GameServerStandIn::actions() const {
  std::vector<std::string> names;
  for (const RecordedRequest& request : requests()) {
    // Parsing without exceptions turns malformed or empty text into a discarded value, which is no
    // object.
    const Json body = Json::parse(requestJson(request).value_or(std::string()), nullptr, false);
    names.push_back(body.is_object() ? textOf(body, "action") : std::string());
  }
  return names;
}

// Tokens are keyed by token, so the owner has to be searched for. With several sign-ins the last
// one met is returned, with none an empty text.
std::string GameServerStandIn::tokenOf(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  std::string found;
  for (const auto& [token, owner] : tokens_) {
    if (owner == name) found = token;
  }
  return found;
}

// Counts by the token the player holds now. Requests sent before signing in, or under a token that
// has since expired, are left out.
std::size_t GameServerStandIn::requestsBy(const std::string& name) const {
  const std::string bearer = "Bearer " + tokenOf(name);
  const std::vector<RecordedRequest> all = requests();
  return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const RecordedRequest& request) {
    return request.header("Authorization") == bearer;
  }));
}

// Signs in without a request and without checking the password or the verification. Earlier tokens
// of the player stay valid.
std::string GameServerStandIn::signIn(const std::string& name) {
  const std::lock_guard lock(mutex_);
  return issueToken(name);
}

// Drops all tokens of the player. A client that goes on using one is then treated as not signed in
// and gets a 401 where an action needs a player.
void GameServerStandIn::expireSignIn(const std::string& name) {
  const std::lock_guard lock(mutex_);
  std::erase_if(tokens_, [&name](const auto& entry) { return entry.second == name; });
}

// Takes no lock itself; both callers, signIn() and answer(), already hold the mutex.
std::string GameServerStandIn::issueToken(const std::string& name) {
  char token[65];
  ++issued_;
  // Four fields of 16 hex digits make 64 characters, plus the terminator. For the count 1 and the
  // name "Ada" they hold 5eed, 1eef (7919), 3 and 1. The running count keeps tokens distinct, and
  // nothing random makes them repeatable between runs.
  std::snprintf(token, sizeof token, "%016llx%016llx%016llx%016llx", 0x5eedULL,
                static_cast<unsigned long long>(issued_ * 7919U), static_cast<unsigned long long>(name.size()),
                static_cast<unsigned long long>(issued_));
  tokens_[token] = name;
  return token;
}

// Affects rooms opened from now on. Rooms already open keep the tag they were created with, and
// joining compares against that one.
void GameServerStandIn::setRulesTag(std::string tag) {
  const std::lock_guard lock(mutex_);
  rulesTag_ = std::move(tag);
}

std::string GameServerStandIn::rulesTag() const {
  const std::lock_guard lock(mutex_);
  return rulesTag_;
}

// At least 1, because the room list reads the entry at pageSize_ - 1 to build the next cursor,
// which would run out of range for 0.
void GameServerStandIn::setRoomPageSize(std::size_t size) {
  const std::lock_guard lock(mutex_);
  pageSize_ = std::max<std::size_t>(size, 1);
}

// Opens the room directly, without the checks battle.create makes on the name, password and team.
std::string GameServerStandIn::addRoom(const std::string& host, const std::string& room, const std::string& password,
                                       const std::string& team) {
  const std::lock_guard lock(mutex_);
  return openBattle(host, room, password, team);
}

void GameServerStandIn::setNextSeed(std::uint32_t seed) {
  const std::lock_guard lock(mutex_);
  nextSeed_ = seed;
}

// Gives side B another seed than side A in the next battle opened, so a test can make the two
// games drift apart.
void GameServerStandIn::divergeNextSeed(std::uint32_t seedForSideB) {
  const std::lock_guard lock(mutex_);
  divergentSeed_ = seedForSideB;
}

// Stays in place until the player is shown a running battle, then is spent by that one view.
void GameServerStandIn::viewAheadNext(const std::string& player) {
  const std::lock_guard lock(mutex_);
  viewAhead_.insert(player);
}

// Spent by the player's next detailed view; views without details carry no rules tag and leave it
// waiting.
void GameServerStandIn::viewRulesNext(const std::string& player, std::string tag) {
  const std::lock_guard lock(mutex_);
  viewRules_[player] = std::move(tag);
}

// Takes effect at the next room list request that itself sends a cursor; a request for the first
// page does not use it up.
void GameServerStandIn::repeatCursorNext() {
  const std::lock_guard lock(mutex_);
  repeatCursor_ = true;
}

std::optional<StandInBattle> GameServerStandIn::battle(const std::string& id) const {
  const std::lock_guard lock(mutex_);
  const auto it = battles_.find(id);
  if (it == battles_.end()) return std::nullopt;
  return it->second;
}

// Sorted by serial, which is the order in which the battles were opened.
std::vector<StandInBattle> GameServerStandIn::battles() const {
  const std::lock_guard lock(mutex_);
  std::vector<StandInBattle> all;
  for (const auto& [id, battle] : battles_) all.push_back(battle);
  std::sort(all.begin(), all.end(), [](const StandInBattle& a, const StandInBattle& b) { return a.serial < b.serial; });
  return all;
}

// Runs under the caller's lock. The new battle takes over the current rules tag, both seeds and
// the next serial, and has no second player yet.
std::string GameServerStandIn::openBattle(const std::string& host, const std::string& room, const std::string& password,
                                          const std::string& team) {
  StandInBattle battle;
  battle.serial = ++serials_;
  char id[33];
  // Two fields of 16 digits give the 32 lower-case hex digits that the id check in battleAnswer()
  // demands. Serial 1 starts with 000000ba771e0001; the serial in this first half keeps ids
  // distinct, while the product in the second may wrap.
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(0xba771e0000ULL + battle.serial),
                static_cast<unsigned long long>(battle.serial * 0x9e3779b97f4a7c15ULL));
  battle.id = id;
  battle.room = room;
  battle.password = password;
  battle.rules = rulesTag_;
  battle.nameA = host;
  battle.teamA = team;
  battle.seedA = nextSeed_;
  // Both sides share one seed unless a different one was set for B, and the reset below limits
  // that to this battle.
  battle.seedB = divergentSeed_.value_or(nextSeed_);
  divergentSeed_.reset();
  // The following seed is computed from this one, so a series of battles gets different but
  // repeatable seeds.
  nextSeed_ = nextSeed_ * 1664525U + 1013904223U;
  battles_[battle.id] = battle;
  return battle.id;
}

// Holds the mutex for the whole answer. The helpers it calls rely on that and must not call the
// public methods, which would lock the same mutex again.
ScriptedReply GameServerStandIn::answer(const RecordedRequest& request) {
  const std::lock_guard lock(mutex_);
  // Smoke mode takes over before the method, path and body are looked at.
  if (smoke_) return smokeAnswer(request);
  if (request.method != "POST" || request.target != apiPath_) return failure(404, "not_found", "Not found");
  const std::optional<std::string> jsonText = requestJson(request);
  if (!jsonText) return failure(400, "invalid_multipart", "Invalid multipart request");
  const Json body = Json::parse(*jsonText, nullptr, false);
  if (!body.is_object()) return failure(400, "invalid_request", "Invalid request");
  const std::string action = textOf(body, "action");
  const std::string bearer = request.header("Authorization");
  // The name behind the bearer token, or empty when there is no token or it is unknown. It is no
  // refusal yet, since actions such as register need no sign-in; 7 is the length of "Bearer ".
  const std::string signedIn = [&]() -> std::string {
    if (!bearer.starts_with("Bearer ")) return {};
    const auto it = tokens_.find(bearer.substr(7));
    return it == tokens_.end() ? std::string() : it->second;
  }();
  std::chrono::milliseconds delay{0};
  bool drop = false;
  // Takes the script for this action out of the map, so it works once. A complete reply is
  // returned and replaces the action; one with ownAnswer just leaves its delay and drop behind,
  // and the action still runs.
  const auto takeScript = [&](std::map<std::string, ScriptedReply>& scripts) -> std::optional<ScriptedReply> {
    const auto it = scripts.find(action);
    if (it == scripts.end()) return std::nullopt;
    // Moved out first, because erasing the entry destroys the reply it holds.
    ScriptedReply scripted = std::move(it->second);
    scripts.erase(it);
    if (!scripted.ownAnswer) return scripted;
    delay = scripted.delay;
    drop = scripted.dropConnection;
    return std::nullopt;
  };
  // A script for anyone goes before the player's own. If it is complete, the player's stays for a
  // later request; if it merely delays or drops, the player's is taken as well, and its delay and
  // drop replace these.
  if (std::optional<ScriptedReply> scripted = takeScript(scripted_)) return *scripted;
  if (!signedIn.empty()) {
    if (const auto mine = scriptedFor_.find(signedIn); mine != scriptedFor_.end()) {
      if (std::optional<ScriptedReply> scripted = takeScript(mine->second)) return *scripted;
    }
  }
  // Wrapped in a lambda so that its many returns all pass the lines below, where the scripted
  // delay and drop are added.
  ScriptedReply own = [&] {
    // A success and not a failure: the client learns from the state that the mail address still
    // has to be confirmed. Shared by register, resend and the login of an unverified account.
    const auto verificationState = [&] {
      Json data{{"state", "verification_required"}, {"mailSent", mailAvailable_}};
      if (!mailAvailable_) data["mailError"] = "mail_unavailable";
      return success(data);
    };
    const std::string name = textOf(body, "username");
    const std::string password = textOf(body, "password");
    if (action == "register") {
      if (accounts_.contains(name)) return failure(409, "username_taken", "Taken", "username");
      // New accounts start unverified, so a login yields no token until verify() is called.
      accounts_[name] = StandInAccount{name, password, textOf(body, "email"), false};
      return verificationState();
    }
    if (action == "login" || action == "account.resend") {
      const auto it = accounts_.find(name);
      // An unknown name and a wrong password get the same answer, so the client cannot tell which
      // it was.
      if (it == accounts_.end() || it->second.password != password) {
        return failure(401, "invalid_credentials", "Wrong name or password", "password");
      }
      // After this line and the next, only the login of a verified account is left to receive a
      // token.
      if (action == "account.resend" && it->second.verified) return success(Json{{"alreadyVerified", true}});
      if (!it->second.verified) return verificationState();
      return success(Json{{"username", name}, {"token", issueToken(name)}});
    }
    // Accepted without looking up the name, so the answer does not show whether the account
    // exists.
    if (action == "password.request") return success(Json{{"accepted", true}});
    if (action == "logout") {
      if (signedIn.empty()) return failure(401, "authentication_required", "Sign in first");
      // A known player implies that the header began with "Bearer ", so the cut is in range. Other
      // tokens of the player remain.
      tokens_.erase(bearer.substr(7));
      return success(Json::object());
    }
    if (action == "reports.create") {
      if (signedIn.empty()) return failure(401, "authentication_required", "Sign in first");
      return success(Json{{"id", ++reports_}});
    }
    // The helpers get the JSON text and parse it again. It has already been parsed as an object
    // here, so their parsing does not throw.
    if (action.starts_with("battle.")) return battleAnswer(action, *jsonText, signedIn);
    if (action.starts_with("saves.")) return savesAnswer(action, *jsonText, signedIn);
    if (action.starts_with("trade.")) return tradeAnswer(action, *jsonText, signedIn);
    if (action.starts_with("realtime.")) return realtimeAnswer(action, *jsonText, signedIn);
    return failure(400, "unknown_action", "Unknown action");
  }();
  own.delay = delay;
  own.dropConnection = drop;
  return own;
}

ScriptedReply GameServerStandIn::battleAnswer(const std::string& action, const std::string& bodyText,
                                              const std::string& player) {
  static const char* const kActions[] = {"battle.rooms", "battle.list",    "battle.create", "battle.join",
                                         "battle.get",   "battle.command", "battle.ack",    "battle.cancel"};
  // Checked before the sign-in, so an unknown action gets a 400 even without a token.
  if (std::find(std::begin(kActions), std::end(kActions), action) == std::end(kActions)) {
    return failure(400, "unknown_action", "Unknown action");
  }
  if (player.empty()) return failure(401, "authentication_required", "Sign in first");
  const Json body = Json::parse(bodyText);

  // The battle as the player's side sees it; the scripted twists meant for that player are spent here.
  const auto view = [&](const StandInBattle& battle, bool details) {
    // Whoever is not the host counts as side B. Callers must therefore make sure first that the
    // player belongs to the battle.
    const int side = battle.nameA == player ? 0 : 1;
    Json data{{"id", battle.id},
              {"side", side == 0 ? "a" : "b"},
              {"phase", battle.phase},
              {"turn", battle.turn},
              {"submitted", battle.commands[side].has_value()},
              {"acknowledged", battle.acks[side].has_value()}};
    if (!battle.reason.empty()) data["reason"] = battle.reason;
    // The commands appear once both are in, so neither side can see the other's choice before
    // making its own.
    if (battle.phase == "running" && battle.commands[0] && battle.commands[1]) {
      data["commands"] = Json::array({Json::parse(*battle.commands[0]), Json::parse(*battle.commands[1])});
    }
    if (details) {
      data["teamA"] = battle.teamA;
      data["teamB"] = battle.teamB;
      data["seed"] = side == 0 ? battle.seedA : battle.seedB;
      data["rules"] = battle.rules;
      data["nameA"] = battle.nameA;
      data["nameB"] = battle.nameB;
      if (const auto twist = viewRules_.find(player); twist != viewRules_.end()) {
        data["rules"] = twist->second;
        viewRules_.erase(twist);
      }
    }
    // The phase is tested first, so the entry is not used up by a battle that is pending or
    // finished. The view then claims the next turn, with nothing sent yet, while the stored battle
    // stays as it is.
    if (battle.phase == "running" && viewAhead_.erase(player) > 0) {
      data["turn"] = battle.turn + 1;
      data.erase("commands");
      data["submitted"] = false;
      data["acknowledged"] = false;
    }
    return data;
  };

  // Lists the pending rooms of other players in the order they were opened, a page at a time. A
  // cursor stands for the serial of the last room already sent.
  if (action == "battle.rooms") {
    std::uint64_t after = 0;
    std::string sentCursor;
    if (const auto it = body.find("after"); it != body.end()) {
      if (!it->is_string()) return failure(400, "invalid_request", "The cursor must be a text.");
      sentCursor = it->get<std::string>();
      const auto cursor = cursors_.find(sentCursor);
      if (cursor == cursors_.end()) return failure(400, "invalid_cursor", "This room list cursor is unknown.");
      if (cursor->second.used) return failure(400, "invalid_cursor", "This room list page was already sent.");
      // A cursor works once; sending it a second time is refused above.
      cursor->second.used = true;
      after = cursor->second.afterSerial;
    }
    std::vector<const StandInBattle*> open;
    for (const auto& [id, battle] : battles_) {
      if (battle.phase == "pending" && battle.nameA != player && battle.serial > after) open.push_back(&battle);
    }
    std::sort(open.begin(), open.end(),
              [](const StandInBattle* a, const StandInBattle* b) { return a->serial < b->serial; });
    Json rooms = Json::array();
    for (std::size_t i = 0; i < open.size() && i < pageSize_; ++i) {
      rooms.push_back(Json{{"id", open[i]->id}, {"room", open[i]->room}, {"host", open[i]->nameA}});
    }
    // Null tells the client that this was the last page.
    Json next = nullptr;
    // Hands back the cursor just used up, so a client that follows it runs into the refusal of a
    // used cursor.
    if (!sentCursor.empty() && repeatCursor_) {
      repeatCursor_ = false;
      next = sentCursor;
    } else if (open.size() > pageSize_) {
      char cursor[24];
      std::snprintf(cursor, sizeof cursor, "page-%llu", static_cast<unsigned long long>(++cursorsIssued_));
      // With a page size of 2 and open serials 3, 5 and 8, the page holds 3 and 5 and the cursor
      // remembers 5, so the next page starts at 8. Rooms closed in between do not shift the pages.
      cursors_[cursor] = RoomCursor{open[pageSize_ - 1]->serial, false};
      next = cursor;
    }
    return success(Json{{"rooms", rooms}, {"next", next}});
  }

  if (action == "battle.list") {
    std::vector<const StandInBattle*> mine;
    for (const auto& [id, battle] : battles_) {
      // Includes the player's own rooms that are still waiting for a second player.
      if (battle.phase != "finished" && (battle.nameA == player || battle.nameB == player)) mine.push_back(&battle);
    }
    std::sort(mine.begin(), mine.end(),
              [](const StandInBattle* a, const StandInBattle* b) { return a->serial < b->serial; });
    Json matches = Json::array();
    for (const StandInBattle* battle : mine) matches.push_back(view(*battle, false));
    return success(Json{{"matches", matches}});
  }

  if (action == "battle.create" || action == "battle.join") {
    // Both actions require all five texts, even the one they do not use: a create must carry
    // roomId and a join must carry room.
    for (const char* key : {"room", "roomPassword", "team", "rules", "roomId"}) {
      if (!body.contains(key) || !body[key].is_string()) {
        return failure(400, "invalid_request", std::string("The member ") + key + " is missing.");
      }
    }
    const std::string password = body["roomPassword"].get<std::string>();
    const std::string rules = body["rules"].get<std::string>();
    const std::string team = body["team"].get<std::string>();
    if (action == "battle.create") {
      const std::string room = body["room"].get<std::string>();
      if (room.empty()) return failure(400, "invalid_room_name", "Give the room a name.", "room");
      // The upper limit counts bytes and the lower one code points: four letters of two bytes each
      // are 8 bytes long and pass both.
      if (password.size() > 72) return failure(400, "room_password_too_long", "Too long", "roomPassword");
      if (codePoints(password) < 4) return failure(400, "room_password_too_short", "Too short", "roomPassword");
      if (rules != rulesTag_) return failure(400, "invalid_rules", "This game version cannot battle here.");
      if (team.empty()) return failure(400, "invalid_team", "This team cannot battle.");
      return success(view(battles_.at(openBattle(player, room, password, team)), false));
    }
    const auto it = battles_.find(body["roomId"].get<std::string>());
    if (it == battles_.end()) return failure(404, "room_not_found", "This room does not exist.");
    StandInBattle& battle = it->second;
    // The state of the room is judged before the password, so a closed or full room is reported as
    // such even with a wrong password. A refused join leaves the room unchanged and open to
    // others.
    if (battle.nameA == player) return failure(409, "own_room", "You cannot join your own room.");
    if (battle.phase == "finished") return failure(410, "room_closed", "This room has been closed.");
    if (battle.phase != "pending") return failure(409, "room_full", "This room already has two players.");
    if (password != battle.password) {
      return failure(403, "wrong_room_password", "The room password is wrong.", "roomPassword");
    }
    if (rules != battle.rules) return failure(400, "invalid_rules", "This game version cannot battle here.");
    if (team.empty()) return failure(400, "invalid_team", "This team cannot battle.");
    battle.nameB = player;
    battle.teamB = team;
    // From here on commands are accepted, and the room disappears from the room list.
    battle.phase = "running";
    return success(view(battle, false));
  }

  // The rest name a battle of the player's.
  const auto id = body.find("id");
  if (id == body.end() || !id->is_string() || !lowerHex(id->get<std::string>(), 32)) {
    return failure(400, "invalid_battle_id", "A battle id has 32 lower-case hexadecimal digits.");
  }
  const auto found = battles_.find(id->get<std::string>());
  if (found == battles_.end()) return failure(404, "battle_not_found", "This battle does not exist.");
  StandInBattle& battle = found->second;
  if (battle.nameA != player && battle.nameB != player) {
    return failure(403, "forbidden", "You are not a player of this battle.");
  }
  const int side = battle.nameA == player ? 0 : 1;
  // Accepts whole numbers from 0 to 4294967295 and gives nothing for the rest, so a larger value
  // is refused and not cut down to a valid turn.
  const auto turnOf = [&](const Json& value) -> std::optional<std::uint32_t> {
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 0xFFFFFFFFLL) {
      return std::nullopt;
    }
    return static_cast<std::uint32_t>(value.get<std::int64_t>());
  };

  if (action == "battle.get") {
    // Anything but a literal true counts as no details.
    const auto details = body.find("details");
    return success(view(battle, details != body.end() && details->is_boolean() && details->get<bool>()));
  }

  if (action == "battle.cancel") {
    // Cancelling a finished battle succeeds but keeps the reason it ended with. A pending room can
    // be cancelled as well.
    if (battle.phase != "finished") {
      battle.phase = "finished";
      battle.reason = side == 0 ? "cancelled_a" : "cancelled_b";
    }
    return success(view(battle, false));
  }

  if (action == "battle.command") {
    // A missing member becomes null here and then fails the type checks below, so it needs no
    // check of its own.
    const std::optional<std::uint32_t> turn = turnOf(body.value("turn", Json()));
    const Json kind = body.value("kind", Json());
    const Json index = body.value("index", Json());
    // The type of the kind is tested before its text is read, because get() would throw on another
    // type.
    if (!turn || !kind.is_string() || !index.is_number_integer() ||
        std::find(std::begin(kCommandKinds), std::end(kCommandKinds), kind.get<std::string>()) ==
            std::end(kCommandKinds)) {
      return failure(400, "invalid_command", "This command cannot be read.");
    }
    if (battle.phase == "pending") return failure(409, "battle_not_started", "The battle has not started.");
    if (battle.phase == "finished") return failure(409, "battle_finished", "The battle is over.");
    if (*turn != battle.turn) return failure(409, "invalid_turn", "This is not the current turn.");
    // The first command of a turn is final; a repeated one is refused even if it is the same.
    if (battle.commands[side]) return failure(409, "already_submitted", "This turn's command is already in.");
    // Stores just these two members as text, so extra members of the request never reach the other
    // player.
    battle.commands[side] = Json{{"kind", kind}, {"index", index}}.dump();
    return success(view(battle, false));
  }

  // battle.ack
  const std::optional<std::uint32_t> turn = turnOf(body.value("turn", Json()));
  const Json digest = body.value("digest", Json());
  const Json done = body.value("done", Json());
  // The digest needs 64 lower-case hex digits, the length of a SHA-256, and done must be the
  // number 0 or 1; true and false are refused.
  if (!turn || !digest.is_string() || !lowerHex(digest.get<std::string>(), 64) || !done.is_number_integer() ||
      (done.get<std::int64_t>() != 0 && done.get<std::int64_t>() != 1)) {
    return failure(400, "invalid_ack", "This acknowledgement cannot be read.");
  }
  // A late copy of an acknowledgement the battle has gone past changes nothing.
  if (battle.phase == "finished" || *turn < battle.turn) return success(view(battle, false));
  if (battle.phase == "pending") return failure(409, "battle_not_started", "The battle has not started.");
  // An acknowledgement needs both commands of the current turn, since without them there was
  // nothing to play.
  if (*turn > battle.turn || !battle.commands[0] || !battle.commands[1]) {
    return failure(409, "invalid_turn", "This turn has not been played.");
  }
  // A resent acknowledgement keeps the first.
  if (!battle.acks[side]) battle.acks[side] = StandInAck{digest.get<std::string>(), done.get<std::int64_t>()};
  // The turn is settled when the second acknowledgement arrives. Different digests or done values
  // end the battle as a desync, an agreed 1 completes it, and an agreed 0 opens the next turn.
  if (battle.acks[0] && battle.acks[1]) {
    const StandInAck& a = *battle.acks[0];
    const StandInAck& b = *battle.acks[1];
    // Copied into the history before the acknowledgements are cleared; a and b refer into them and
    // must not be used after that.
    battle.ackHistory.push_back({a, b});
    if (a.digest != b.digest || a.done != b.done) {
      battle.phase = "finished";
      battle.reason = "desync";
    } else if (a.done == 1) {
      battle.phase = "finished";
      battle.reason = "complete";
    } else {
      ++battle.turn;
      // Without clearing both, the next turn would refuse new commands as already submitted.
      battle.commands = {};
      battle.acks = {};
    }
  }
  // The side that acknowledges last already sees the new turn here; the other one learns of it
  // with its next request.
  return success(view(battle, false));
}

}  // namespace yorl::test

namespace yorl::test {

// Accepts exactly one part with exactly these header lines and compares bytes, so a different
// header order or file name gives nothing. The boundary is everything after the marker, up to the
// end of the header.
std::optional<std::string> GameServerStandIn::multipartJson(const RecordedRequest& request) {
  const std::string type = request.header("Content-Type");
  const std::string marker = "boundary=";
  const std::size_t at = type.find(marker);
  if (at == std::string::npos) return std::nullopt;
  const std::string boundary = type.substr(at + marker.size());
  if (boundary.empty()) return std::nullopt;
  const std::string head = "--" + boundary +
                           "\r\nContent-Disposition: form-data; name=\"request\"; filename=\"request.json\"\r\n"
                           "Content-Type: application/json\r\n\r\n";
  const std::string tail = "\r\n--" + boundary + "--\r\n";
  const std::string& body = request.body;
  // The size is compared first, so the head and the tail cannot overlap in a short body and the
  // subtraction below cannot wrap.
  if (body.size() < head.size() + tail.size() || !body.starts_with(head) || !body.ends_with(tail)) return std::nullopt;
  std::string json = body.substr(head.size(), body.size() - head.size() - tail.size());
  // A boundary inside the part would have ended it early.
  if (json.find("--" + boundary) != std::string::npos) return std::nullopt;
  return json;
}

// Sets a slot directly, with any revision and no entry in uploads(). A slot outside 0 to 4 makes
// at() throw.
void GameServerStandIn::putSave(const std::string& account, int slot, std::string bytes, std::uint64_t revision) {
  const std::lock_guard lock(mutex_);
  StandInSave& stored = saves_[account].at(static_cast<std::size_t>(slot));
  stored.exists = true;
  stored.revision = revision;
  // Must come before the move below, which takes the bytes away.
  stored.digest = sha256Hex(bytes);
  stored.bytes = std::move(bytes);
}

// An account without saves gives an empty default save, and asking does not create its slots.
StandInSave GameServerStandIn::save(const std::string& account, int slot) const {
  const std::lock_guard lock(mutex_);
  const auto it = saves_.find(account);
  if (it == saves_.end()) return {};
  return it->second.at(static_cast<std::size_t>(slot));
}

// Holds the uploads that changed a slot; refused ones and repeats of a stored upload are left out.
std::vector<StandInUpload> GameServerStandIn::uploads() const {
  const std::lock_guard lock(mutex_);
  return uploads_;
}

// The flag is merely reported in the answers; it does not stop a save from being read or written.
void GameServerStandIn::setSealedAccess(bool access) {
  const std::lock_guard lock(mutex_);
  sealedAccess_ = access;
}

// Runs the action and then closes without a reply. After saves.put, for instance, the save is
// stored but the client does not know it and has to repeat the upload.
void GameServerStandIn::dropReplyNext(const std::string& action) {
  ScriptedReply reply;
  reply.ownAnswer = true;
  reply.dropConnection = true;
  scriptNext(action, reply);
}

// Does not set ownAnswer, which is what dropReplyNext() uses to have the action carried out before
// the connection is dropped.
void GameServerStandIn::resetNext(const std::string& action) {
  ScriptedReply reply;
  reply.dropConnection = true;
  scriptNext(action, reply);
}

ScriptedReply GameServerStandIn::savesAnswer(const std::string& action, const std::string& bodyText,
                                             const std::string& player) {
  static const char* const kActions[] = {"saves.list", "saves.get", "saves.put", "saves.delete", "saves.access"};
  if (std::find(std::begin(kActions), std::end(kActions), action) == std::end(kActions)) {
    return failure(400, "unknown_action", "Unknown action");
  }
  if (player.empty()) return failure(401, "authentication_required", "Sign in first");
  const Json body = Json::parse(bodyText);
  // The first access creates the player's five empty slots, so a new player gets a full list.
  std::array<StandInSave, 5>& slots = saves_[player];
  if (action == "saves.list") {
    Json entries = Json::array();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // Empty slots are listed too, because a client needs their revision for the next upload; a
      // deleted slot does not go back to 0.
      Json entry{{"slot", i}, {"revision", slots[i].revision}, {"name", slots[i].name}, {"exists", slots[i].exists}};
      if (slots[i].exists) entry["digest"] = slots[i].digest;
      entries.push_back(std::move(entry));
    }
    return success(Json{{"slots", std::move(entries)}, {"sealedAccess", sealedAccess_}});
  }
  if (action == "saves.access") return success(Json{{"access", sealedAccess_}});
  const auto slotIt = body.find("slot");
  // The range is checked on the JSON value itself, before it is converted to an index.
  if (slotIt == body.end() || !slotIt->is_number_integer() || *slotIt < 0 || *slotIt > 4) {
    return failure(400, "invalid_slot", "Invalid slot");
  }
  StandInSave& stored = slots.at(slotIt->get<std::size_t>());
  const int slot = slotIt->get<int>();
  if (action == "saves.get") {
    if (!stored.exists) return failure(404, "save_not_found", "This slot is empty.");
    return success(Json{{"slot", slot},
                        {"revision", stored.revision},
                        {"bytes", stored.bytes},
                        {"digest", stored.digest},
                        {"sealedAccess", sealedAccess_}});
  }
  const auto revisionIt = body.find("revision");
  // The revision is the one the client believes to be stored. Negative numbers and fractions are
  // refused here.
  if (revisionIt == body.end() || !revisionIt->is_number_unsigned()) {
    return failure(400, "invalid_revision", "Invalid revision");
  }
  const std::uint64_t revision = revisionIt->get<std::uint64_t>();
  if (action == "saves.delete") {
    if (revision != stored.revision) return failure(409, "revision_conflict", "The save was changed elsewhere.");
    // Deleting raises the revision, so a device that still holds the old one gets a conflict and
    // does not bring the save back unnoticed.
    stored = StandInSave{false, revision + 1, {}, {}, {}};
    return success(Json{{"slot", slot}, {"revision", revision + 1}});
  }
  const auto bytesIt = body.find("bytes");
  if (bytesIt == body.end() || !bytesIt->is_string()) return failure(400, "invalid_save", "Invalid save");
  // A reference, to avoid copying a text that may be many megabytes long.
  const std::string& bytes = bytesIt->get_ref<const std::string&>();
  // Built without failure(), so this answer carries no errorCode and clients must go by the
  // status.
  if (bytes.size() > kSaveLimit) return reply(413, Json{{"ok", false}, {"error", "Too large"}});
  const std::string digest = sha256Hex(bytes);
  // An upload repeated after its answer was lost finds its own bytes already stored: the same answer again.
  if (stored.exists && revision + 1 == stored.revision && digest == stored.digest) {
    // Example: an upload with revision 3 stores revision 4. The same bytes sent again with 3
    // match, since 3 + 1 = 4, and get revision 4 again without a second entry in uploads_. Other
    // bytes with 3 fall through to the conflict.
    return success(Json{{"slot", slot}, {"revision", stored.revision}, {"digest", stored.digest}});
  }
  if (revision != stored.revision) return failure(409, "revision_conflict", "The save was changed elsewhere.");
  stored.exists = true;
  // Raised by one for each stored upload, so that of two devices starting from the same revision,
  // the second one is refused.
  stored.revision = revision + 1;
  stored.bytes = bytes;
  stored.digest = digest;
  uploads_.push_back(StandInUpload{player, slot, stored.revision, digest});
  return success(Json{{"slot", slot}, {"revision", stored.revision}, {"digest", digest}});
}

}  // namespace yorl::test
