// Reading what the room server sends: the one entry point, its acceptance order and rejection, and the messages
// about the session and the people in the room (welcome, language, room, players, entered, left, presence, chat,
// encounter, invitation, error and ack).
#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/bounded_json.h"
#include "game/script/ambient_tick.h"
#include "online/room_protocol.h"

namespace yorl {
namespace {

using SocialJson = nlohmann::json;

// The code names the broken rule only inside the exception. parse catches it and closes the
// connection, so a reader can stop at any depth without passing an error back up.
[[noreturn]] void failSocial(const char* code) { throw std::invalid_argument(code); }

// Bounded reading of one received text: its length is checked before, its depth, strings and values while it is read.
JsonInputPolicy makeRoomPolicy() {
  JsonInputPolicy policy;
  policy.inputByteLimit = kRoomMessageMaxBytes;
  // A single string may be as long as the whole message; tighter limits per field are left to the
  // readers.
  policy.decodedTokenByteLimit = kRoomMessageMaxBytes;
  policy.containerDepthLimit = 32;
  policy.valueNodeLimit = 65536;
  policy.structureCostLimit = 16777216;
  // Numbers are judged by the readers (a fractional "sequence" is "invalid_sequence", a compatibility number is
  // compared by value).
  policy.canonicalIntegers = false;
  return policy;
}

// Built on the first call and then shared, so the limits are not set up again for each message.
const JsonInputPolicy& roomPolicy() {
  static const JsonInputPolicy policy = makeRoomPolicy();
  return policy;
}

// The length is exact and capitals fail: with length 4, "00af" passes, while "00AF" and "0af" do
// not.
bool isLowerHex(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// A bare roster entry: the account name as a text of 1 to 24 bytes.
std::string readAccountName(const SocialJson& value) {
  if (!value.is_string()) failSocial("invalid_field");
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > 24 || !isRoomText(text)) failSocial("invalid_field");
  return text;
}

// These codes end the session with a reason of their own. For any other code the result is empty
// and parse goes on with the message as usual.
std::optional<RoomCloseReason> sessionCode(std::string_view code) {
  if (code == "already_connected") return RoomCloseReason::already_connected;
  if (code == "session_replaced") return RoomCloseReason::session_replaced;
  if (code == "takeover_busy") return RoomCloseReason::takeover_busy;
  if (code == "incompatible_contract") return RoomCloseReason::incompatible_contract;
  return std::nullopt;
}

// A missing key counts as a mismatch instead of throwing, so callers can quietly ignore a message
// meant for another room or request. Numbers compare by value, so 3.0 equals 3.
bool sameJson(const SocialJson& object, const char* key, const SocialJson& expected) {
  const auto found = object.find(key);
  return found != object.end() && *found == expected;
}

// applyInvitation casts a word's position to RoomInvitationStatus, so the order must follow that
// enum. The search stops at the first "declined", position 2; the second one fills position 3 so
// that "cancelled" stays at 4.
constexpr std::string_view kStatusWords[] = {"offered",   "accepted", "declined",     "declined",
                                             "cancelled", "moved",    "disconnected", "expired"};

}  // namespace

// A message with another connection's serial, or one that comes while idle or closed, is dropped
// without effect. On the current connection a message that a reader rejects is not skipped: it
// closes the connection.
void RoomProtocol::parse(std::uint64_t serial, std::string_view text, std::int64_t nowMs) {
  if (serial != connection || state == RoomConnectionState::idle || state == RoomConnectionState::closed) return;
  try {
    if (text.size() > kRoomMessageMaxBytes) failSocial("oversized_event");
    const SocialJson message = parseBoundedJson(text.data(), text.data() + text.size(), roomPolicy());
    const std::string type = readTextField(message, "type", 32);
    // Session errors are looked for before the state checks, so they also count while connecting
    // or authenticating, when other messages are dropped or refused.
    if (type == "error") {
      const std::string code = readTextField(message, "code", 64);
      if (const auto reason = sessionCode(code)) {
        closeReason = *reason;
        close(serial);
        return;
      }
    }
    // Dropped quietly, but the text has been parsed by now, so a malformed one still closes the
    // connection.
    if (state == RoomConnectionState::connecting) return;
    // The first message accepted in this state is the welcome. An error whose code sessionCode
    // does not know fails this test too and closes the connection.
    if (state == RoomConnectionState::authenticating) {
      if (type != "welcome") failSocial("invalid_welcome");
      applyWelcome(message);
      return;
    }
    dispatch(message, text, nowMs);
  } catch (const std::invalid_argument&) {
    close(serial);
  } catch (const SocialJson::exception&) {
    // at() and get() throw this for a missing key or a wrong type. The handlers rely on it and
    // often read required fields without a check of their own.
    close(serial);
  }
}

// parse calls this once the welcome is through. Handlers given text work from the raw message, the
// others from the parsed tree.
void RoomProtocol::dispatch(const SocialJson& message, std::string_view text, std::int64_t nowMs) {
  const std::string& type = message.at("type").get_ref<const std::string&>();
  // Player lists, roster changes and invitations build on the roster that applyRoom loads. Until
  // it sets the connected state they are dropped, not treated as errors.
  const bool connected = state == RoomConnectionState::connected;
  if (type == "environment.movement") return applyEnvironmentMovement(text);
  if (type == "packages.chunk") return applyPackageChunk(text, nowMs);
  if (type == "environment.encounter") return applyEnvironmentEncounter(text);
  if (type == "language") return applyLanguage(message);
  if (type == "npc.chat") return applyNpcChat(text);
  if (type == "environment.snapshot") return applyEnvironmentSnapshot(message, text);
  if (type == "personal.view.result") return applyPersonalViewResult(text);
  if (type.starts_with("script.")) return applyScriptEvent(text);
  if (type == "room") return applyRoom(message);
  if (type == "players") {
    if (connected) applyPlayers(message);
    return;
  }
  if (type == "entered" || type == "left" || type == "presence") {
    if (connected) applyRosterChange(message, type);
    return;
  }
  if (type == "chat") return applyChat(message);
  if (type == "encounter") return applyEncounter(message);
  if (type == "invitation") {
    if (connected) applyInvitation(message);
    return;
  }
  if (type == "error") {
    // Codes known to sessionCode have already ended the session in parse, which has also checked
    // that the code is a text.
    RoomEvent event;
    event.kind = RoomEventKind::error;
    event.code = message.at("code").get<std::string>();
    events.push_back(std::move(event));
    return;
  }
  // Needs no action, but must be named here or it would be rejected as unknown and close the
  // connection.
  if (type == "ack") return;
  failSocial("unknown_event");
}

// Account, instance, session and history are read into locals and stored after the last check, so
// a welcome rejected halfway does not mix two sessions.
void RoomProtocol::applyWelcome(const SocialJson& message) {
  if (!roomContractCompatible(message)) {
    closeReason = RoomCloseReason::incompatible_contract;
    close(connection);
    return;
  }
  // 0 stands for a welcome without a session, so a session sent as 0 is refused.
  std::uint64_t newSession = 0;
  if (message.contains("session")) {
    newSession = readUnsignedField(message, "session");
    if (newSession == 0 || newSession > kRoomLargestCounter) failSocial("invalid_session");
  }
  serverLanguage = message.contains("language") ? message.at("language").get<std::string>() : "en";
  if (serverLanguage != "en" && serverLanguage != "de") failSocial("invalid_language");
  const std::string newAccount = readTextField(message, "account", 24);
  bool presence = false;
  bool identity = false;
  if (message.contains("capabilities")) {
    const SocialJson& capabilities = message.at("capabilities");
    if (!capabilities.is_array() || capabilities.size() > 16) failSocial("invalid_capabilities");
    // Words other than the two looked for are accepted and ignored, and a repeated word changes
    // nothing. Without the list both capabilities stay off.
    for (const SocialJson& word : capabilities) {
      if (!word.is_string() || word.get_ref<const std::string&>().empty() ||
          word.get_ref<const std::string&>().size() > 32)
        failSocial("invalid_capabilities");
      presence = presence || word == "presence";
      identity = identity || word == "identity";
    }
  }
  // Once "identity" is announced the account id is required, and a missing one throws. Otherwise
  // the id stays empty.
  const std::string newAccountId = identity ? readAccountId(message.at("accountId")) : std::string();
  std::string newInstance;
  if (message.contains("instance")) {
    newInstance = message.at("instance").get<std::string>();
    if (!isLowerHex(newInstance, 24)) failSocial("invalid_instance");
  }
  const SocialJson& general = message.at("general");
  if (!general.is_array() || general.size() > kRoomHistoryLimit) failSocial("invalid_history");
  std::vector<RoomChatMessage> history;
  for (const SocialJson& entry : general) {
    history.push_back(readChatMessage(entry, identity));
    // The welcome may carry general chat only; room chat comes with the room message, where
    // applyRoom checks it against the membership.
    if (history.back().channel != ChatChannel::general) failSocial("invalid_history");
  }

  // The same instance and account mean a reconnect, so the chat histories and the resume position
  // in membership and after are kept. A welcome without an instance always starts afresh.
  if (newInstance.empty() || newInstance != instance || newAccount != account || newAccountId != accountId) {
    roomHistory.clear();
    generalHistory.clear();
    membership = after = 0;
  }
  // Blocks are held by account id, so they outlast a new server instance as long as the id is the
  // same.
  if (newAccountId != accountId) blocked.clear();
  presenceCapability = presence;
  identityCapability = identity;
  accountId = newAccountId;
  instance = newInstance;
  account = newAccount;
  session = newSession;
  for (const RoomChatMessage& entry : history) addChatMessage(entry, false);
  join(std::nullopt);
  if (serverLanguage != language) {
    // The request carries the number the counter takes right afterwards: with languageRequest at 0
    // it sends 1, and applyLanguage then accepts an answer numbered 1.
    queue(nlohmann::json{{"language", language}, {"request", languageRequest + 1}, {"type", "language"}}.dump());
    ++languageRequest;
  }
}

void RoomProtocol::applyLanguage(const SocialJson& message) {
  const std::uint64_t request = readUnsignedField(message, "request");
  // Takes answers only to requests sent and not yet overtaken. With 2 acknowledged and 4 sent, 3
  // and 4 count, while 2 and 5 are ignored; once 4 is in, a late 3 is ignored too.
  if (request <= languageAcknowledged || request > languageRequest) return;
  const std::string value = readTextField(message, "language", 64);
  if (value != "en" && value != "de") failSocial("invalid_language");
  serverLanguage = value;
  languageAcknowledged = request;
}

// Replaces the whole roster from one snapshot. The roster is built and checked in a local map
// first, so the old one stays until the message has passed. Another generation or room means an
// answer to a join that no longer matters, and is ignored.
void RoomProtocol::applyRoom(const SocialJson& message) {
  if (!sameJson(message, "generation", SocialJson(generation)) || message.at("room") != SocialJson(room)) return;
  const SocialJson& list = message.at("players");
  if (!list.is_array() || list.size() > kRoomRosterLimit) failSocial("invalid_roster");
  std::map<std::string, RoomPlayer> roster;
  std::set<std::string> identities;
  std::size_t withIdentity = 0;
  for (const SocialJson& entry : list) {
    const std::string name = readAccountName(entry);
    RoomPlayer player;
    // Each listed name must have an availability; a missing one throws and rejects the message.
    if (presenceCapability) player.availability = readAvailability(message.at("availability").at(name));
    if (identityCapability && message.contains("identities") && message.at("identities").is_object() &&
        message.at("identities").contains(name))
      player.accountId = readAccountId(message.at("identities").at(name));
    if (message.contains("nicknames") && message.at("nicknames").contains(name)) {
      const std::string& nick = message.at("nicknames").at(name).get_ref<const std::string&>();
      if (!isValidRoomNickname(nick)) failSocial("invalid_nickname");
      player.nickname = nick;
    }
    if (!player.accountId.empty()) {
      // The list holds the other people only, so the player's own id is refused, as is an id
      // shared by two names.
      if (player.accountId == accountId || !identities.insert(player.accountId).second) failSocial("invalid_roster");
      ++withIdentity;
    }
    if (name == account || roster.contains(name)) failSocial("invalid_roster");
    roster.emplace(name, std::move(player));
  }
  // Each listed name was found above, so equal sizes prove that there are no entries for people
  // not listed: 3 players with 4 availabilities are rejected.
  if (presenceCapability &&
      (!message.at("availability").is_object() || message.at("availability").size() != roster.size()))
    failSocial("invalid_roster");
  // An identity may be missing for a player, so the count is of players that have one. With 3
  // players and 2 ids the object must hold exactly 2 entries, or one belongs to nobody listed.
  if (identityCapability && (!message.contains("identities") || !message.at("identities").is_object() ||
                             message.at("identities").size() != withIdentity))
    failSocial("invalid_roster");
  const std::uint64_t revision = readUnsignedField(message, "revision");
  // Once connected, a snapshot no newer than the current state would undo later changes. Before
  // that there is nothing to protect, and any revision is accepted.
  if (state == RoomConnectionState::connected && revision <= roomRevision) return;
  if (!instance.empty()) {
    const std::uint64_t newMembership = readUnsignedField(message, "membership");
    const SocialJson& history = message.at("history");
    const SocialJson& resumed = message.at("resumed");
    if (newMembership < 1 || newMembership > revision || !history.is_array() || history.size() > kRoomHistoryLimit ||
        !resumed.is_boolean())
      failSocial("invalid_history");
    // Resuming continues the same stay in the room, so its membership number may not change.
    if (resumed.get<bool>() && newMembership != membership) failSocial("invalid_membership");
    std::vector<RoomChatMessage> entries;
    std::uint64_t previous = after;
    for (const SocialJson& entry : history) {
      RoomChatMessage chat = readChatMessage(entry, identityCapability);
      // Entries must rise strictly, starting above after and ending at revision at most. With
      // after 10 and revision 15, 12 then 14 passes; 12 twice or 16 fails. Without a resume a
      // single entry is enough to reject the message.
      if (!resumed.get<bool>() || chat.channel != ChatChannel::room || !sameJson(entry, "room", SocialJson(room)) ||
          chat.sequence <= previous || chat.sequence > revision)
        failSocial("invalid_history");
      previous = chat.sequence;
      entries.push_back(std::move(chat));
    }
    // A fresh stay does not continue the earlier room chat, so that is dropped before the new
    // position is stored.
    if (!resumed.get<bool>()) roomHistory.clear();
    membership = newMembership;
    // Set to the snapshot's revision and not to the last entry's sequence, so applyChat drops late
    // copies of anything the snapshot already covers.
    after = revision;
    for (const RoomChatMessage& chat : entries) addChatMessage(chat, false);
  }
  // The counter moves only when the roster differs, so an identical snapshot after a rejoin does
  // not count as a change.
  if (players != roster) {
    players = std::move(roster);
    ++rosterChanges;
  }
  roomRevision = revision;
  // Invitations have a revision of their own but start from the snapshot, so older ones are
  // ignored.
  invitationRevision = revision;
  // Set last, after all checks: this opens dispatch to roster changes and invitations.
  state = RoomConnectionState::connected;
  events.push_back(RoomEvent{});
}

// Answers a request for a room's player list and leaves the live roster alone. Room, generation
// and id must all match the pending request, so late or unasked answers are ignored.
void RoomProtocol::applyPlayers(const SocialJson& message) {
  if (playersRequest.empty() || !sameJson(message, "room", SocialJson(room)) ||
      !sameJson(message, "generation", SocialJson(generation)) || !sameJson(message, "id", SocialJson(playersRequest)))
    return;
  const SocialJson& list = message.at("players");
  if (!list.is_array() || list.size() > kRoomRosterLimit) failSocial("invalid_roster");
  std::map<std::string, std::string> reply;
  for (const SocialJson& entry : list) {
    if (!entry.is_object()) failSocial("invalid_roster");
    const std::string name = readTextField(entry, "account", 24);
    const std::string nick = readNickname(entry);
    // The account name stands in for a missing nickname. The same account twice rejects the whole
    // reply.
    if (!reply.emplace(name, nick.empty() ? name : nick).second) failSocial("invalid_roster");
  }
  playersReply = std::move(reply);
  // Clearing the id makes a second copy of the same answer count as unasked.
  playersRequest.clear();
}

// Applies one change on top of the snapshot. Revisions must rise but may skip numbers; an old or
// repeated one is ignored.
void RoomProtocol::applyRosterChange(const SocialJson& message, const std::string& type) {
  if (!sameJson(message, "room", SocialJson(room))) return;
  const std::uint64_t revision = readUnsignedField(message, "revision");
  if (revision <= roomRevision) return;
  const std::string who = readTextField(message, "account", 24);
  if (who == account) failSocial("invalid_roster");
  RoomAvailability availabilityValue = RoomAvailability::none;
  std::string identity;
  if (type != "left") {
    if (presenceCapability) availabilityValue = readAvailability(message.at("availability"));
    identity = readOptionalAccountId(message, identityCapability);
  }
  // An account id must point to one person, so neither the player's own id nor one accountIdInUse
  // reports as taken is accepted.
  if (!identity.empty() && (identity == accountId || accountIdInUse(players, who, identity)))
    failSocial("invalid_roster");
  // A presence message changes only the availability of someone already listed, and the id must be
  // the stored one. The revision advances even when the value is the same; the change counter does
  // not.
  if (type == "presence") {
    const auto found = players.find(who);
    if (!presenceCapability || found == players.end()) failSocial("invalid_presence");
    if (found->second.accountId != identity) failSocial("changed_identity");
    if (found->second.availability != availabilityValue) ++rosterChanges;
    found->second.availability = availabilityValue;
    roomRevision = revision;
    return;
  }
  const bool entered = type == "entered";
  // No room message lists more players than the cap, and no stream of arrivals grows the roster past it.
  if (entered && players.size() >= kRoomRosterLimit && !players.contains(who)) failSocial("invalid_roster");
  std::string from;
  std::string to;
  // One of the two is enough to require both. An arrival must end in this room and a departure
  // must start here; a move from a room to itself is refused.
  if (message.contains("from") || message.contains("to")) {
    from = readTextField(message, "from", 160);
    to = readTextField(message, "to", 160);
    if (from == to || (entered && to != room) || (!entered && from != room)) failSocial("invalid_movement");
  }
  const std::string nick = entered ? readNickname(message) : std::string();
  std::optional<PlayerTravel> travel;
  if (!from.empty() && message.contains("travel") && renderText) travel = readPlayerTravel(message.at("travel"));
  // Stored once the checks are done but before the roster is touched, so a repeated arrival or
  // departure still uses up its revision.
  roomRevision = revision;
  // For a departure the name has to be read before the erase removes the entry with its nickname.
  // For an arrival it is read again after the insert.
  std::string name = displayName(who, "");
  if (entered) {
    // emplace does not overwrite, so an arrival of someone already listed keeps the old entry and
    // raises no event.
    if (!players.emplace(who, RoomPlayer{availabilityValue, identity, nick}).second) return;
    name = displayName(who, "");
  } else if (players.erase(who) == 0) {
    return;
  }
  ++rosterChanges;
  RoomEvent event;
  event.kind = entered ? RoomEventKind::entered : RoomEventKind::left;
  event.account = who;
  event.displayName = name;
  // Travel details decide the text if present, then the two rooms. With neither, or without
  // renderText, the event goes out with an empty text.
  if (travel) {
    event.text = renderText(travelEventName(*travel, name, entered));
  } else if (!from.empty() && packageHost && renderText) {
    ScriptMessage notice = environmentMovementText(*packageHost, ScriptTextRef{}, !entered, from, to);
    notice.parameters["actor"] = name;
    event.text = renderText(notice);
  }
  events.push_back(std::move(event));
}

void RoomProtocol::applyChat(const SocialJson& message) {
  const RoomChatMessage chat = readChatMessage(message, identityCapability);
  if (chat.channel == ChatChannel::general) return addChatMessage(chat, true);
  // General chat was handled above in any state. Room chat counts only when connected, in this
  // room, and newer than both the roster and the last chat taken.
  if (state != RoomConnectionState::connected || !sameJson(message, "room", SocialJson(room)) ||
      chat.sequence <= roomRevision || chat.sequence <= after)
    return;
  // roomRevision stays as it is, so after chat 12 a roster change with revision 11 can still be
  // applied.
  after = chat.sequence;
  addChatMessage(chat, true);
}

void RoomProtocol::applyEncounter(const SocialJson& message) {
  const std::string id = readTextField(message, "id", 32);
  const std::string kind = readTextField(message, "kind", 6);
  const SocialJson& confirmed = message.at("confirmed");
  if (!isLowerHex(id, 32) || (kind != "battle" && kind != "trade") || !confirmed.is_boolean())
    failSocial("invalid_encounter");
  const RoomEncounterKind value = kind == "battle" ? RoomEncounterKind::battle : RoomEncounterKind::trade;
  // The notice must fit the pending pairing in id and kind. An unconfirmed notice can be replaced
  // by a confirmed one, but after that nothing changes it.
  if (!ready || ready->invitation != id || ready->kind != value || (encounterNotice && encounterNotice->confirmed))
    return;
  encounterNotice = RoomEncounterNotice{id, value, confirmed.get<bool>()};
  // The encounter takes the invitation's place, so it is no longer kept as open.
  invitation.reset();
}

// Keeps the latest state of one invitation and reports it as an event. It is ordered by
// invitationRevision, apart from the roster's revision.
void RoomProtocol::applyInvitation(const SocialJson& message) {
  if (!sameJson(message, "room", SocialJson(room))) return;
  const std::uint64_t revision = readUnsignedField(message, "revision");
  if (revision <= invitationRevision) return;
  const std::string kind = readTextField(message, "kind", 16);
  if (kind != "battle" && kind != "trade") failSocial("invalid_invitation_kind");
  const std::string statusWord = readTextField(message, "status", 16);
  const auto word = std::find(std::begin(kStatusWords), std::end(kStatusWords), statusWord);
  if (word == std::end(kStatusWords)) failSocial("invalid_invitation_status");
  RoomInvitation record;
  record.id = readTextField(message, "invitation", 64);
  record.from = readTextField(message, "from", 24);
  record.to = readTextField(message, "to", 24);
  record.kind = kind == "battle" ? RoomEncounterKind::battle : RoomEncounterKind::trade;
  record.status = static_cast<RoomInvitationStatus>(word - std::begin(kStatusWords));
  // The word is the same for both kinds of refusal; only the reason "busy" tells them apart.
  if (record.status == RoomInvitationStatus::declined) {
    const std::string reason = message.contains("reason") ? message.at("reason").get<std::string>() : "";
    if (reason == "busy") record.status = RoomInvitationStatus::declined_busy;
  }
  record.expires = readUnsignedField(message, "expires");
  // Exactly one side must be this account; invitations between two others are rejected.
  if (record.from == record.to || (record.from != account && record.to != account))
    failSocial("invalid_invitation_participants");
  record.fromName = displayName(record.from, "");
  record.toName = displayName(record.to, "");

  // An offer from a blocked player is declined at once and never shown.
  const auto inviter = players.find(record.from);
  // A block can be matched only through the roster's account id, so an inviter who is not listed
  // or has no id is not caught here.
  if (!ready && record.status == RoomInvitationStatus::offered && record.to == account && inviter != players.end() &&
      !inviter->second.accountId.empty() && blocked.contains(inviter->second.accountId)) {
    // Advanced even if no answer can be queued, so a repeat of the offer is not handled again.
    invitationRevision = revision;
    if (queueRoom()) {
      queue(SocialJson{{"answer", "decline"},
                       {"generation", generation},
                       {"id", nextId()},
                       {"invitation", record.id},
                       {"room", room},
                       {"type", "invitation.respond"}}
                .dump());
      ++requestCounter;
    }
    return;
  }
  if (ready) {
    // While a pairing is ready, other invitations are ignored, and once an encounter notice exists
    // so are updates to this one.
    if (record.id != ready->invitation || record.kind != ready->kind || encounterNotice) return;
    // Relies on the enum order: offered and accepted come before declined and keep the pairing,
    // while declined and later states end it.
    if (record.status >= RoomInvitationStatus::declined) ready.reset();
  }
  // Copied first, because record is moved into the event below.
  invitation = record;
  invitationRevision = revision;
  RoomEvent event;
  event.kind = RoomEventKind::invitation;
  event.invitation = std::move(record);
  events.push_back(std::move(event));
}

}  // namespace yorl
