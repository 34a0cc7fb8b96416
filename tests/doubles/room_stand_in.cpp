/*
 * Plays a room server over WebSocket connections, each served by a converse loop that writes the
 * texts queued for its client and hands every text it reads to handle. State shared between
 * connections (clients, rooms, invitations, counters) lives in Impl under one mutex, and a message
 * for another player is passed on by putting it in that player's outbox. A connection has to
 * authenticate before its other messages have an effect, and joining a room then yields the
 * roster, followed by package and environment data when identities are granted. Invitations,
 * identities, scripts and personal views start switched off and are turned on through
 * RoomStandIn's setters. The free functions at the end build package, environment and personal
 * view messages from a package registry without touching that state.
 */
#include "doubles/room_stand_in.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "doubles/websocket_stand_in.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_revisions.h"
#include "script/packages/package_transfer.h"
#include "script/protocol/environment_messages.h"
#include "script/script_runtime.h"

namespace yorl::test {

namespace {

using RoomJson = nlohmann::json;

// The room service's language version and the compatibility of the client it serves.
constexpr int kRoomStandInProtocol = 22;
// The revision of the one package set the server serves.
constexpr std::uint64_t kRoomStandInPackageRevision = 1;
RoomJson roomStandInCompatibility() { return {{"network", 22}, {"save", 10}, {"scriptApi", 8}, {"world", 31}}; }

}  // namespace

// One connection of the room server as its thread and the others see it.
struct RoomStandInClient {
  // Empty until a ticket is redeemed, so a connection that has not signed in matches no named
  // account.
  std::string account;
  // Empty until the first join; a connection that ends before joining therefore announces no
  // departure.
  std::string room;
  bool authenticated = false;
  // Ends the connection at its loop's next turn, before the outbox is taken, so texts still queued
  // are lost. That is the difference from closing, which writes them first.
  bool dropped = false;
  // While set, the connection neither reads nor writes but stays open; the outbox keeps growing
  // and goes out in order once this is cleared.
  bool stalled = false;
  // Write what is queued, then end the connection.
  bool closing = false;
  // Filled by whichever thread has something to tell this client, under the Impl's mutex; only the
  // connection's own thread takes from it, which keeps the order of the texts.
  std::deque<std::string> outbox;
  // The connection's session number from the welcome, and whether it holds the room's package set.
  std::uint64_t session = 0;
  bool packagesSent = false;
  // The availability word last told, while the server keeps invitations.
  std::string availability = "available";
  // The generation of the connection's last join.
  std::uint64_t generation = 0;
};

// One invitation between two accounts, and who has declared ready for its encounter.
struct RoomStandInInvitation {
  std::string id;
  std::string room;
  std::string from;
  std::string to;
  std::string kind;
  // Starts as "offered"; an answer turns it into "accepted" or "declined", and the inviter's
  // cancel into "cancelled". Declarations of readiness count only while it is "accepted".
  std::string status = "offered";
  bool fromReady = false;
  bool toReady = false;
  // The teams the two declared ready with.
  std::string fromTeam = {};
  std::string toTeam = {};
};

class RoomStandIn::Impl {
 public:
  explicit Impl(TicketCheck redeem)
      : redeem_(std::move(redeem)), server_(nullptr, [this](WebSocketPeer& peer) { converse(peer); }) {}

  // The whole life of one connection. The client is registered before anyone has signed in, so
  // every loop over clients_ that tells or lists players has to check authenticated first.
  void converse(WebSocketPeer& peer) {
    if (!peer.accept()) return;
    auto client = std::make_shared<RoomStandInClient>();
    {
      const std::lock_guard lock(mutex_);
      clients_.push_back(client);
    }
    for (;;) {
      // The queue is swapped into a local one under the lock and written after the lock is
      // released, so a slow socket does not hold up the other connections.
      std::deque<std::string> out;
      bool stalled = false;
      bool closing = false;
      {
        const std::lock_guard lock(mutex_);
        if (client->dropped) break;
        stalled = client->stalled;
        if (!stalled) out.swap(client->outbox);
        closing = client->closing;
      }
      bool written = true;
      // After the first failed write, the short circuit skips the remaining texts and the check
      // below ends the connection.
      for (const std::string& text : out) written = written && peer.writeText(text);
      // A closing connection ends only after its queue was written. If it is stalled as well,
      // nothing was taken from the outbox this turn, so it stays until the stall is lifted.
      if (!written || (closing && !stalled)) break;
      // With nothing to read, the loop waits briefly and starts again instead of blocking in a
      // read, because another thread may have queued a text or set a flag meanwhile. Such a change
      // is noticed after about 5 ms.
      if (stalled || !peer.readable()) {
        if (!peer.pause(std::chrono::milliseconds(5))) break;
        continue;
      }
      const std::optional<std::string> text = peer.readText();
      if (!text) break;
      handle(*client, *text);
    }
    const std::lock_guard lock(mutex_);
    // Removed from the list before the room is told, so the departing connection can't be among
    // the receivers. The local shared pointer keeps the client alive for the last line.
    std::erase(clients_, client);
    if (client->authenticated && !client->room.empty()) tellRoom(client->room, "left", client->account, nullptr);
  }

  void handle(RoomStandInClient& client, const std::string& text) {
    // Parsing without exceptions turns malformed text into a discarded value that is no object.
    // Its type becomes the empty string, which is still recorded below but matches no branch.
    const RoomJson message = RoomJson::parse(text, nullptr, false);
    const std::string type = message.is_object() && message.value("type", RoomJson()).is_string()
                                 ? message.at("type").get<std::string>()
                                 : std::string();
    // The ticket is redeemed before the mutex is taken, so the callback, which may go to another
    // server, runs without blocking the other connections.
    std::optional<std::string> account;
    if (type == "authenticate" && message.value("token", RoomJson()).is_string())
      account = redeem_(message.at("token").get<std::string>());
    const std::lock_guard lock(mutex_);
    // A first successful "authenticate" is filed under the account it has just proved, although
    // client.account is still empty; a refused one is filed under the empty name. Later messages
    // go under the connection's account.
    received_[client.account.empty() && account ? *account : client.account].push_back(type);
    if (type == "authenticate") {
      if (!account) {
        client.outbox.push_back(R"({"type":"error","code":"invalid_ticket"})");
        client.closing = true;
        return;
      }
      // The account's older connection gives way to the new one.
      for (const auto& other : clients_) {
        // Connections already closing are passed over, so they aren't told twice. Since the rest
        // skip closing clients too, the new connection is at once the only one that counts for the
        // account.
        if (other.get() == &client || !other->authenticated || other->account != *account || other->closing) continue;
        other->outbox.push_back(R"({"type":"error","code":"already_connected"})");
        other->closing = true;
      }
      client.account = *account;
      client.authenticated = true;
      RoomJson welcome = {{"type", "welcome"},
                          {"account", client.account},
                          {"general", RoomJson::array()},
                          {"protocol", kRoomStandInProtocol},
                          {"compatibility", roomStandInCompatibility()}};
      withIdentity(welcome, client.account);
      if (identityOf_) welcome["capabilities"] = {"identity"};
      withSession(welcome, client);
      // Has to follow the assignment of "identity", which would overwrite it. With both features
      // on the list is ["identity","presence"]; with invitations alone, push_back makes the array
      // from null and it is ["presence"].
      if (invitations_) welcome["capabilities"].push_back("presence");
      client.outbox.push_back(welcome.dump());
      return;
    }
    if (type == "chat" && client.authenticated && message.value("text", RoomJson()).is_string()) {
      // Every channel word other than "general" is treated as room chat, and a missing one too.
      // The sender is not left out of the loop below, so it receives its own line back with the
      // sequence number.
      const bool general = message.value("channel", std::string()) == "general";
      RoomJson chat = {{"type", "chat"},
                       {"channel", general ? "general" : "room"},
                       {"account", client.account},
                       {"text", message.at("text")},
                       {"sequence", ++revision_}};
      if (!general) chat["room"] = client.room;
      withIdentity(chat, client.account);
      const std::string text = chat.dump();
      for (const auto& other : clients_) {
        if (other->authenticated && !other->closing && (general || other->room == client.room))
          other->outbox.push_back(text);
      }
      return;
    }
    // Both handlers return true when the type was theirs, even if they ignored the message, and
    // that ends the handling here.
    if (invitations_ && client.authenticated && handleInvitation(client, type, message)) return;
    if (client.authenticated && handleScripts(client, type, text)) return;
    if (type == "players" && client.authenticated) {
      // Lists the signed-in accounts of the whole server, the asking one included; the room in the
      // request is only echoed back, not used as a filter.
      RoomJson players = RoomJson::array();
      for (const auto& other : clients_)
        if (other->authenticated && !other->closing) players.push_back({{"account", other->account}});
      client.outbox.push_back(RoomJson{
          {"type", "players"},
          {"room", message.value("room", std::string())},
          {"generation", message.value("generation", 0)},
          {"id", message.value("id", std::string())},
          {"players", players}}.dump());
      return;
    }
    if (type == "join" && client.authenticated) {
      // Kept because client.room is overwritten next. Joining the same room again sends no "left",
      // while the others do get another "entered".
      const std::string previous = client.room;
      client.room = message.value("room", std::string());
      // Remembered for messages the server starts itself later, such as character chat, which must
      // carry the generation of the receiver's latest join.
      client.generation = message.value("generation", std::uint64_t{0});
      RoomJson players = RoomJson::array();
      RoomJson identities = RoomJson::object();
      for (const auto& other : clients_) {
        if (other.get() != &client && other->authenticated && !other->closing && other->room == client.room) {
          players.push_back(other->account);
          if (identityOf_) identities[other->account] = identityOf_(other->account);
        }
      }
      // Takes its revision before the "entered" message takes the next one: if the roster is 7 and
      // the player changed rooms, "left" is 8 and "entered" 9.
      RoomJson room = {{"type", "room"},
                       {"generation", message.value("generation", 0)},
                       {"room", client.room},
                       {"players", players},
                       {"revision", ++revision_}};
      if (identityOf_) room["identities"] = identities;
      withAvailabilities(room, client.room, &client);
      client.outbox.push_back(room.dump());
      if (!previous.empty() && previous != client.room) tellRoom(previous, "left", client.account, &client);
      tellRoom(client.room, "entered", client.account, &client);
      // Queued after the roster, so the client knows the room it is in before that room's
      // environment arrives.
      deliverEnvironment(client, message.value("generation", std::uint64_t{0}));
    }
  }

  // Tells everyone else in the room that the account entered or left.
  void tellRoom(const std::string& room, const char* type, const std::string& account,
                const RoomStandInClient* except) {
    RoomJson change = {{"type", type}, {"room", room}, {"account", account}, {"revision", ++revision_}};
    if (std::string_view(type) == "entered") withIdentity(change, account);
    if (std::string_view(type) == "entered" && invitations_) change["availability"] = "available";
    const std::string text = change.dump();
    for (const auto& other : clients_) {
      // Comparing accounts as well as connections keeps an account from hearing about itself when
      // an older connection of its own ends.
      if (other.get() != except && other->authenticated && !other->closing && other->room == room &&
          other->account != account)
        other->outbox.push_back(text);
    }
  }

  // Adds the account's identifier to a message while the server grants identities.
  void withIdentity(RoomJson& message, const std::string& account) const {
    // Reads identityOf_ without locking, so the caller must already hold the mutex; the same goes
    // for the other helpers below that handle uses.
    if (identityOf_) message["accountId"] = identityOf_(account);
  }

  // The room's package set and environment. A room server that grants identities numbers each connection's session
  // in the welcome, sends its package set once the player is in a room and the environment snapshot of every room
  // the player joins: without them the game holds its play in the room.
  void withSession(RoomJson& welcome, RoomStandInClient& client) {
    if (!identityOf_ || !packages_) return;
    // Incremented before use, so real sessions begin at 1 and 0 can stand for a connection that
    // was given none.
    client.session = ++sessions_;
    welcome["session"] = client.session;
  }

  void deliverEnvironment(RoomStandInClient& client, std::uint64_t generation) {
    // A connection welcomed before identities were granted still has session 0 and gets no
    // packages or snapshots, since its welcome never named a session.
    if (!identityOf_ || !packages_ || client.session == 0) return;
    if (!client.packagesSent) {
      // The package set goes out once for each connection, on its first join; later joins send
      // only the snapshot of the new room.
      for (std::string& chunk : roomPackageTexts(*packages_, client.session)) client.outbox.push_back(std::move(chunk));
      client.packagesSent = true;
    }
    client.outbox.push_back(roomEnvironmentText(*packages_, client.room, identityOf_(client.account), generation));
  }

  // ---- invitations ----

  // The roster's availability words while the server keeps invitations.
  void withAvailabilities(RoomJson& room, const std::string& name, const RoomStandInClient* except) const {
    if (!invitations_) return;
    RoomJson words = RoomJson::object();
    for (const auto& other : clients_)
      if (other.get() != except && other->authenticated && !other->closing && other->room == name)
        words[other->account] = other->availability;
    room["availability"] = words;
  }

  // The pointer is good only while the mutex is held, as the connection's thread may remove the
  // client afterwards. Null means the account has no live connection.
  RoomStandInClient* clientOf(const std::string& account) {
    for (const auto& other : clients_)
      if (other->authenticated && !other->closing && other->account == account) return other.get();
    return nullptr;
  }

  // Tells both players the invitation as it stands now.
  void tellInvitation(const RoomStandInInvitation& invitation, const std::string& reason) {
    // One message with one revision is built for both players; a player who is not connected is
    // skipped, and nothing is kept for later.
    RoomJson message = {{"type", "invitation"},    {"room", invitation.room},     {"revision", ++revision_},
                        {"kind", invitation.kind}, {"status", invitation.status}, {"invitation", invitation.id},
                        {"from", invitation.from}, {"to", invitation.to},         {"expires", 4102444800000}};
    if (!reason.empty()) message["reason"] = reason;
    for (const std::string& account : {invitation.from, invitation.to})
      if (RoomStandInClient* player = clientOf(account)) player->outbox.push_back(message.dump());
  }

  // The invitation messages; false for any other type.
  bool handleInvitation(RoomStandInClient& client, const std::string& type, const RoomJson& message) {
    if (type == "presence") {
      client.availability = message.value("availability", std::string("available"));
      RoomJson change = {{"type", "presence"},
                         {"room", client.room},
                         {"account", client.account},
                         {"availability", client.availability},
                         {"revision", ++revision_}};
      withIdentity(change, client.account);
      for (const auto& other : clients_)
        if (other.get() != &client && other->authenticated && !other->closing && other->room == client.room)
          other->outbox.push_back(change.dump());
      return true;
    }
    if (type == "invite") {
      static constexpr char kHex[] = "0123456789abcdef";
      std::string id;
      std::uint64_t serial = ++invitationSerial_;
      // Writes the serial in hexadecimal with the lowest digit first, padded with zeros to 32
      // characters: serial 26 gives "a1" and thirty zeros. A 64-bit serial needs at most 16
      // digits, so different serials give different ids.
      for (int i = 0; i < 32; ++i, serial /= 16) id.push_back(kHex[serial % 16]);
      RoomStandInInvitation invitation{id, client.room, client.account, message.value("target", std::string()),
                                       message.value("kind", std::string("battle"))};
      invitationsById_[id] = invitation;
      tellInvitation(invitation, "");
      return true;
    }
    if (type != "invitation.respond" && type != "invitation.cancel" && type != "invitation.ready") return false;
    const auto found = invitationsById_.find(message.value("invitation", std::string()));
    // An unknown id is dropped without a reply, but counts as handled because the type was an
    // invitation's.
    if (found == invitationsById_.end()) return true;
    RoomStandInInvitation& invitation = found->second;
    if (type == "invitation.respond" && client.account == invitation.to && invitation.status == "offered") {
      const std::string reason = message.value("reason", std::string());
      // Only the invited account gets here, and only while the offer is open, so a second answer
      // changes nothing. Any answer other than "accept", a missing one included, declines.
      invitation.status = message.value("answer", std::string()) == "accept" ? "accepted" : "declined";
      tellInvitation(invitation, reason);
    } else if (type == "invitation.cancel" && client.account == invitation.from) {
      invitation.status = "cancelled";
      tellInvitation(invitation, "");
    } else if (type == "invitation.ready" && invitation.status == "accepted") {
      (client.account == invitation.from ? invitation.fromReady : invitation.toReady) = true;
      (client.account == invitation.from ? invitation.fromTeam : invitation.toTeam) =
          message.value("team", std::string());
      if (invitation.fromReady && invitation.toReady) {
        const std::string encounter = RoomJson{
            {"type", "encounter"},
            {"id", invitation.id},
            {"kind", invitation.kind},
            {"confirmed", true}}.dump();
        for (const std::string& account : {invitation.from, invitation.to})
          if (RoomStandInClient* player = clientOf(account)) player->outbox.push_back(encounter);
        // Runs with the mutex held. The encounter texts queued above can't leave before it is
        // released, so what the callback opens exists before either player hears of the encounter.
        // For the same reason a callback must not call back into this RoomStandIn: the mutex is
        // not recursive and would deadlock.
        if (onEncounterTeams_)
          onEncounterTeams_(invitation.id, invitation.kind, invitation.from, invitation.fromTeam, invitation.to,
                            invitation.toTeam);
        if (onEncounter_) onEncounter_(invitation.id, invitation.kind, invitation.from, invitation.to);
      }
    }
    return true;
  }

  // ---- the characters the room runs ----

  // Script inputs and personal view requests; false for any other type.
  bool handleScripts(RoomStandInClient& client, const std::string& type, const std::string& text) {
    if (type == "script.input") {
      // Without a script character the input is swallowed silently, and the player gets no event.
      if (!scripts_) return true;
      const scriptProtocol::ScriptInputMessage input = scriptProtocol::decodeScriptInput(text);
      for (scriptProtocol::ScriptEvent& event : scripts_(client.account, input)) {
        client.outbox.push_back(
            scriptProtocol::encodeScriptEvent({input.header, std::move(event)}, scriptProtocol::anyTextReference()));
      }
      return true;
    }
    if (type == "personal.view.request") {
      const scriptProtocol::PersonalViewRequest request = scriptProtocol::decodePersonalViewRequest(text);
      std::optional<scriptProtocol::PersonalViewResult> result;
      // A callback that was set takes precedence. Otherwise the package set answers, but only a
      // request without a description; if neither applies, the result stays empty and no reply is
      // sent.
      if (views_)
        result = views_(client.account, request);
      else if (packages_ && !request.description)
        result = roomPersonalView(*packages_, request);
      if (!result) return true;
      // The request's header replaces whatever the answer carried, so a callback need not fill it
      // in.
      result->header = request.header;
      client.outbox.push_back(scriptProtocol::encodePersonalViewResult(*result, scriptProtocol::anyTextReference()));
      return true;
    }
    return false;
  }

  void sayInRoom(const std::string& room, const NpcChatLine& line) {
    if (!identityOf_ || !packages_) throw std::logic_error("Character chat needs identities and a package set");
    for (const auto& other : clients_) {
      if (!other->authenticated || other->closing || other->room != room) continue;
      // Built anew for each listener, because the scope holds that player's own identity and join
      // generation. Each copy also takes its own sequence number, so two listeners get two
      // consecutive ones.
      scriptProtocol::NpcChat chat;
      chat.scope = scriptProtocol::RoomChatScope{room, identityOf_(other->account), other->generation};
      chat.sequence = ++revision_;
      chat.packageRevision = kRoomStandInPackageRevision;
      chat.line = line;
      other->outbox.push_back(scriptProtocol::encodeNpcChat(*packages_, chat));
    }
  }

  template <class Change>
  void forAccount(const std::string& account, Change change) {
    // The change runs under this lock and may therefore only touch the client, not call the public
    // methods that lock again.
    const std::lock_guard lock(mutex_);
    for (const auto& client : clients_)
      if (client->account == account) change(*client);
  }

  TicketCheck redeem_;
  IdentityOf identityOf_;
  // Guards the members below it up to the server and the fields of every client. Mutable so that
  // the const queries can lock it.
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<RoomStandInClient>> clients_;
  std::map<std::string, std::vector<std::string>> received_;
  // One counter for all rooms, chat and invitations together; numbers within a room rise but may
  // have gaps.
  std::uint64_t revision_ = 0;
  std::shared_ptr<const scriptPackages::PackageRegistry> packages_;
  std::uint64_t sessions_ = 0;
  bool invitations_ = false;
  std::uint64_t invitationSerial_ = 0;
  // Entries are not removed when an invitation ends, so late messages about it are still found and
  // judged by its status.
  std::map<std::string, RoomStandInInvitation> invitationsById_;
  EncounterSeen onEncounter_;
  EncounterTeams onEncounterTeams_;
  ScriptCharacter scripts_;
  PersonalViewAnswer views_;
  // Last, so that its connection threads end before the state they use goes.
  WebSocketStandIn server_;
};

std::vector<PackageChunk> roomPackageChunks(const scriptPackages::PackageRegistry& packages, std::uint64_t session,
                                            std::uint64_t revision, const PackageTransition& transition) {
  const std::string set =
      scriptPackages::clientProjection(packages, scriptPackages::PackageRepresentation::clientProjection);
  return splitPackageChunks(set, session, revision, transition);
}

std::vector<std::string> roomPackageTexts(const scriptPackages::PackageRegistry& packages, std::uint64_t session,
                                          std::uint64_t revision, const PackageTransition& transition) {
  std::vector<std::string> texts;
  for (const PackageChunk& chunk : roomPackageChunks(packages, session, revision, transition))
    texts.push_back(encodePackageChunk(chunk));
  return texts;
}

std::string roomEnvironmentText(const scriptPackages::PackageRegistry& packages, const std::string& room,
                                const std::string& accountId, std::uint64_t generation, std::uint64_t packageRevision) {
  scriptProtocol::EnvironmentSnapshot snapshot;
  snapshot.header = {room, accountId, generation};
  snapshot.packageRevision = packageRevision;
  // Every character of the set's environment stands where it begins.
  for (const scriptPackages::EnvironmentActorDeclaration& actor : packages.environmentActors())
    snapshot.actors[std::string(actor.actor)] = std::string(actor.spawn);
  return scriptProtocol::encodeEnvironmentSnapshot(packages, snapshot, {});
}

RoomStandIn::RoomStandIn(TicketCheck redeem) : impl_(std::make_unique<Impl>(std::move(redeem))) {}

// Stops the server while the Impl is still whole, so that connection threads no longer use it when
// its members are destroyed.
RoomStandIn::~RoomStandIn() { impl_->server_.stop(); }

std::string RoomStandIn::url() const { return impl_->server_.url("/rooms"); }

void RoomStandIn::drop(const std::string& account) {
  impl_->forAccount(account, [](RoomStandInClient& client) { client.dropped = true; });
}

// The text goes out as given, without a check of its form, so malformed messages can be sent too.
// For an account without a connection nothing happens.
void RoomStandIn::send(const std::string& account, const std::string& text) {
  impl_->forAccount(account, [&](RoomStandInClient& client) { client.outbox.push_back(text); });
}

void RoomStandIn::stall(const std::string& account, bool stalled) {
  impl_->forAccount(account, [&](RoomStandInClient& client) { client.stalled = stalled; });
}

// A dropped client disappears from this list at once, even if its thread has not yet ended the
// connection.
std::vector<std::pair<std::string, std::string>> RoomStandIn::connected() const {
  const std::lock_guard lock(impl_->mutex_);
  std::vector<std::pair<std::string, std::string>> list;
  for (const auto& client : impl_->clients_)
    if (client->authenticated && !client->closing && !client->dropped) list.emplace_back(client->account, client->room);
  return list;
}

// Has to be called before a player signs in, since the session number is handed out in the
// welcome. The null check comes first, so a refused call leaves the former settings in place.
void RoomStandIn::giveIdentities(IdentityOf identityOf,
                                 std::shared_ptr<const scriptPackages::PackageRegistry> packages) {
  if (!packages) throw std::invalid_argument("A room that grants identities serves a package set");
  const std::lock_guard lock(impl_->mutex_);
  impl_->identityOf_ = std::move(identityOf);
  impl_->packages_ = std::move(packages);
}

// An empty callback is allowed, as it is tested before each call. Clients welcomed earlier were
// not told of the "presence" capability.
void RoomStandIn::keepInvitations(EncounterSeen seen) {
  const std::lock_guard lock(impl_->mutex_);
  impl_->invitations_ = true;
  impl_->onEncounter_ = std::move(seen);
}

std::vector<std::string> RoomStandIn::receivedTypes(const std::string& account) const {
  const std::lock_guard lock(impl_->mutex_);
  const auto found = impl_->received_.find(account);
  return found == impl_->received_.end() ? std::vector<std::string>() : found->second;
}

void RoomStandIn::runScripts(ScriptCharacter character) {
  const std::lock_guard lock(impl_->mutex_);
  impl_->scripts_ = std::move(character);
}

void RoomStandIn::answerPersonalViews(PersonalViewAnswer answer) {
  const std::lock_guard lock(impl_->mutex_);
  impl_->views_ = std::move(answer);
}

void RoomStandIn::sayInRoom(const std::string& room, const NpcChatLine& line) {
  const std::lock_guard lock(impl_->mutex_);
  impl_->sayInRoom(room, line);
}

void RoomStandIn::tellEncounterTeams(EncounterTeams teams) {
  const std::lock_guard lock(impl_->mutex_);
  impl_->onEncounterTeams_ = std::move(teams);
}

scriptProtocol::PersonalViewResult roomPersonalView(const scriptPackages::PackageRegistry& packages,
                                                    const scriptProtocol::PersonalViewRequest& request) {
  scriptProtocol::PersonalViewResult result;
  result.header = request.header;
  result.sequence = request.sequence;
  result.saveGeneration = request.saveGeneration;
  result.module = request.module;
  result.stateRevision = request.stateRevision;
  // Set to failure in advance, so that each early return below yields an error without a view; it
  // is cleared only after the view is complete.
  result.error = 1;
  const scriptPackages::PackageEntry* package = packages.findPackage(request.module);
  if (package == nullptr || package->source.empty() || packages.findPersonalView(request.module) == nullptr)
    return result;
  // A new runtime for every request, so nothing a script leaves behind can affect the next answer.
  ScriptRuntime runtime(ScriptBudgets{16777216, 100000, 10000});
  if (!runtime.registerModule(request.module, package->source, package->apiVersion).ok()) return result;
  ScriptResult<ScriptPersonalView> inspected = runtime.inspect(request.module, request.context);
  if (!inspected.ok()) return result;
  scriptProtocol::PersonalView view;
  view.actors = inspected.value->actors;
  for (const auto& [id, entry] : inspected.value->journal)
    view.journal.emplace(id, scriptProtocol::PersonalJournalEntry{entry.recorded, entry.completed, entry.message});
  result.view = std::move(view);
  result.error = 0;
  return result;
}

}  // namespace yorl::test
