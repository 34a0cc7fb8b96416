// The room protocol's state: its lifecycle (begin, the two resets, close, room change), the chat histories, the
// blocked list, the package snapshot checks, the readers of message fields and the small take and query operations.
#include "online/room_protocol.h"

#include <algorithm>
#include <stdexcept>

#include "core/term_keys.h"
#include "core/utf8.h"
#include "script/environment/environment_rules.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// The code is the exception's whole message, and noreturn lets a reader that answers a value end
// in this call without a return.
[[noreturn]] void failState(const char* code) { throw std::invalid_argument(code); }

// Besides control characters this refuses the line and paragraph separators, the direction
// overrides and isolates, and the byte order mark, which could break or reorder a shown line.
bool refusedCodePoint(char32_t c) {
  if (isControlCharacter(c)) return true;
  if ((c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF) return true;
  // The last two code points of every plane are noncharacters; masking the low 16 bits catches
  // them all, so 0x1FFFE is refused like 0xFFFE.
  return (c & 0xFFFF) == 0xFFFE || (c & 0xFFFF) == 0xFFFF;
}

// Reader and writer of travels share this list, and travelEventName builds a message key from the
// word, so a new word needs texts for both its arrival and its departure.
constexpr std::string_view kTravelWords[] = {"fly", "surf", "land", "whirlpool", "waterfall_up", "waterfall_down"};

// An empty text passes, so a caller that needs at least one digit tests for that itself.
bool isDecimalDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---- character rules and field readers ----

bool isRoomText(std::string_view text) {
  // The loop head advances nothing: each branch moves on by what it read, one byte for ASCII or
  // the whole decoded sequence. An empty text is accepted.
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {  // the bulk of every text, checked without decoding
      if (byte < 0x20 || byte == 0x7F) return false;
      ++at;
      continue;
    }
    const auto sequence = decodeUtf8(text, at);
    if (!sequence || refusedCodePoint(sequence->codePoint)) return false;
    at += sequence->length;
  }
  return true;
}

// An empty nickname is valid and means that none is set. The byte limit is 32 code points of four
// bytes each, so it never refuses a name the code point limit would allow, and it bounds the work
// before anything is decoded.
bool isValidRoomNickname(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() > 128 || !isRoomText(text)) return false;
  std::size_t points = 0;
  bool visible = false;
  forEachCodePoint(text, [&](char32_t c) {
    ++points;
    // A name needs one character other than the plain space, so three spaces are refused while "a
    // b" passes with three points.
    visible = visible || c != U' ';
    return true;
  });
  return points <= 32 && visible;
}

bool isRoomSpecies(std::int32_t species) { return species >= 1 && species <= 493 && isEnvironmentSpecies(species); }

// The limit counts UTF-8 bytes, not characters, and an empty text is refused. A missing member
// throws the JSON library's own exception instead of invalid_field, so callers have to expect both
// kinds.
std::string readTextField(const nlohmann::json& object, const std::string& key, std::size_t maxBytes) {
  const nlohmann::json& value = object.at(key);
  if (!value.is_string()) failState("invalid_field");
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > maxBytes || !isRoomText(text)) failState("invalid_field");
  return text;
}

std::uint64_t readUnsignedField(const nlohmann::json& object, const std::string& key) {
  const nlohmann::json& value = object.at(key);
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  // Parsed non-negative numbers are stored as unsigned and taken above; this line accepts a signed
  // value built in code. Fractions are refused even when whole: 5 is read, 5.0 is not.
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::uint64_t>();
  failState("invalid_sequence");
}

// The identity stays a text and is never converted, so no number can overflow, and "7" and "07"
// are two different accounts.
std::string readAccountId(const nlohmann::json& value) {
  if (!value.is_string()) failState("invalid_identity");
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > 20 || !isDecimalDigits(text)) failState("invalid_identity");
  return text;
}

// An empty answer means that no identity is known, either because the connection does not use them
// or because the member is absent. A member that is present but malformed is still refused.
std::string readOptionalAccountId(const nlohmann::json& object, bool identities) {
  if (!identities || !object.contains("accountId")) return {};
  return readAccountId(object.at("accountId"));
}

RoomAvailability readAvailability(const nlohmann::json& value) {
  // A value that is not a text makes get_ref throw the library's type error, not
  // invalid_availability.
  const std::string& word = value.get_ref<const std::string&>();
  if (word == "available") return RoomAvailability::available;
  if (word == "busy") return RoomAvailability::busy;
  if (word == "battle") return RoomAvailability::battle;
  if (word == "trade") return RoomAvailability::trade;
  failState("invalid_availability");
}

std::string availabilityWord(RoomAvailability availability) {
  switch (availability) {
    case RoomAvailability::available:
      return "available";
    case RoomAvailability::busy:
      return "busy";
    case RoomAvailability::battle:
      return "battle";
    case RoomAvailability::trade:
      return "trade";
    default:
      // Reached only by a value outside the four enumerators, such as one cast from a number; it
      // is refused rather than written as a word that readAvailability would not accept.
      failState("invalid_availability");
  }
}

// An absent nickname and an empty one both read as empty, which displayName takes as the sign to
// look further.
std::string readNickname(const nlohmann::json& object) {
  if (!object.contains("nickname")) return {};
  const std::string& text = object.at("nickname").get_ref<const std::string&>();
  if (!isValidRoomNickname(text)) failState("invalid_nickname");
  return text;
}

RoomChatMessage readChatMessage(const nlohmann::json& object, bool identities) {
  RoomChatMessage message;
  const std::string& word = object.at("channel").get_ref<const std::string&>();
  if (word == "general") {
    message.channel = ChatChannel::general;
  } else if (word == "room") {
    message.channel = ChatChannel::room;
  } else {
    failState("invalid_channel");
  }
  // The reader leaves source and local at their defaults; addChatMessage uses those two to tell
  // numbered messages from lines made here, and compares this sequence only for the numbered ones.
  message.sequence = readUnsignedField(object, "sequence");
  message.account = readTextField(object, "account", 24);
  message.text = readTextField(object, "text", 2000);
  message.accountId = readOptionalAccountId(object, identities);
  message.nickname = readNickname(object);
  return message;
}

PlayerTravel readPlayerTravel(const nlohmann::json& value) {
  // Three members in all, with each of the three names present, leaves no room for an unknown
  // extra one.
  if (!value.is_object() || value.size() != 3 || !value.contains("kind") || !value.contains("species") ||
      !value.contains("nickname"))
    failState("invalid_travel");
  const auto& kind = value.at("kind");
  const auto& species = value.at("species");
  const auto& nickname = value.at("nickname");
  if (!kind.is_string() || !species.is_number_integer() || !nickname.is_string()) failState("invalid_travel");
  PlayerTravel travel;
  const auto word = std::find(std::begin(kTravelWords), std::end(kTravelWords), kind.get_ref<const std::string&>());
  if (word == std::end(kTravelWords)) failState("invalid_travel");
  travel.kind = *word;
  // An unsigned number above 1000 becomes 0 before any narrowing, and the range test below then
  // refuses it. This way a huge value cannot wrap into a valid species, while 493 passes
  // unchanged.
  const std::int64_t number =
      species.is_number_unsigned() && species.get<std::uint64_t>() > 1000 ? 0 : species.get<std::int64_t>();
  if (number < 1 || number > 493 || !isRoomSpecies(static_cast<std::int32_t>(number))) failState("invalid_travel");
  travel.species = static_cast<std::int32_t>(number);
  travel.nickname = nickname.get<std::string>();
  const bool clean = forEachCodePoint(travel.nickname, [](char32_t c) { return !isControlCharacter(c); });
  // An empty nickname is allowed here; travelEventName then names the species instead.
  if (travel.nickname.size() > 192 || !clean) failState("invalid_travel");
  return travel;
}

// An unknown kind throws out_of_range, unlike the invalid_argument of the readers. Only the kind
// is checked here; species and nickname are written as they stand.
nlohmann::json playerTravelJson(const PlayerTravel& travel) {
  if (std::find(std::begin(kTravelWords), std::end(kTravelWords), travel.kind) == std::end(kTravelWords))
    throw std::out_of_range("array::at");
  return {{"kind", travel.kind}, {"nickname", travel.nickname}, {"species", travel.species}};
}

// Seen from room "b", a move from "a" to "b" arrives, "b" to "a" leaves, and "a" to "c" concerns
// nobody there. Equal ends are sorted out first, or a move from "b" to "b" would count as an
// arrival.
std::optional<MovementDirection> movementDirection(std::string_view from, std::string_view to, std::string_view room) {
  if (from == to) return std::nullopt;
  if (to == room) return MovementDirection::arrives;
  if (from == room) return MovementDirection::leaves;
  return std::nullopt;
}

// The account's own entry is skipped, so a player who is listed again under the same name does not
// clash with itself. An empty accountId matches any other player without one.
bool accountIdInUse(const std::map<std::string, RoomPlayer>& players, const std::string& account,
                    const std::string& accountId) {
  return std::any_of(players.begin(), players.end(),
                     [&](const auto& entry) { return entry.first != account && entry.second.accountId == accountId; });
}

// The outgoing queue holds finished texts, so the type has to be parsed back out. A text that is
// no JSON object with a type counts as not room-bound and therefore stays queued in changeRoom.
bool isRoomBoundMessage(std::string_view text) {
  try {
    const auto value = nlohmann::json::parse(text);
    if (!value.is_object() || !value.contains("type") || !value.at("type").is_string()) return false;
    const auto& type = value.at("type").get_ref<const std::string&>();
    return type == "script.input" || type == "environment.player" || type == "personal.view.request";
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

nlohmann::json roomCompatibilityContract() { return {{"network", 22}, {"save", 10}, {"scriptApi", 8}, {"world", 31}}; }

bool compatibilityMatches(const nlohmann::json& value) {
  const nlohmann::json contract = roomCompatibilityContract();
  // Equal member counts, together with every expected key being found below, also rule out
  // additional members.
  if (!value.is_object() || value.size() != contract.size()) return false;
  for (const auto& [key, expected] : contract.items()) {
    const auto found = value.find(key);
    if (found == value.end() || !found->is_number()) return false;
    // Numbers compare by value whatever kind each has (31 equals 31.0); NaN equals nothing.
    if (found->is_number_float()) {
      if (found->get<double>() != expected.get<double>()) return false;
    } else if (*found != expected) {
      return false;
    }
  }
  return true;
}

bool roomContractCompatible(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains("protocol") || !value.contains("compatibility")) return false;
  const auto& protocol = value.at("protocol");
  // The protocol must be stored as an integer: a floating 22.0 is refused here, whereas the
  // compatibility numbers accept such a form.
  if (!protocol.is_number_integer() || protocol.get<std::int64_t>() != kRoomProtocolVersion) return false;
  if (protocol.is_number_unsigned() && protocol.get<std::uint64_t>() != 22u) return false;
  return compatibilityMatches(value.at("compatibility"));
}

// ---- lifecycle ----

RoomProtocol::RoomProtocol() = default;

bool RoomProtocol::transferRunning() const { return packageTransfer.transfer.has_value(); }

void RoomProtocol::connectionReset() {
  // The serial only ever grows, even through a full reset, so a close or package snapshot that
  // carries an earlier serial is recognised as stale.
  ++connection;
  state = RoomConnectionState::idle;
  takeover = false;
  closeReason = RoomCloseReason::none;
  // Room, account, histories, blocked list, membership and after are left alone here: a resumed
  // connection builds on them, and only reset forgets them.
  generation = requestCounter = roomRevision = invitationRevision = session = personalChatSequence = 0;
  languageRequest = languageAcknowledged = teamGeneration = teamSequence = environmentRevision = 0;
  packageRevision = 0;
  serverLanguage = "en";
  availability = RoomAvailability::available;
  availabilityRevision = sentAvailabilityRevision = 1;
  presenceCapability = identityCapability = false;
  sentTeam.reset();
  clearRoster();
  playersRequest.clear();
  playersReply.reset();
  invitation.reset();
  encounterNotice.reset();
  ready.reset();
  outgoing.clear();
  events.clear();
  environment.reset();
  encounterOffer.reset();
  scriptInbox.clear();
  // The byte count belongs to the inbox; wherever the inbox is emptied, the count must return to
  // zero with it.
  scriptInboxBytes = 0;
  personalViews.clear();
  packageSnapshot.reset();
  resetPackageTransfer(packageTransfer);
}

void RoomProtocol::clearRoster() {
  // The change counter moves only when players were really removed, so clearing an empty roster
  // does not look like a change.
  if (players.empty()) return;
  players.clear();
  ++rosterChanges;
}

// Goes beyond connectionReset by forgetting the identity, the room and both histories. The
// nickname and the package host survive.
void RoomProtocol::reset() {
  blocked.clear();
  connectionReset();
  room.clear();
  account.clear();
  accountId.clear();
  instance.clear();
  membership = after = 0;
  roomHistory.clear();
  generalHistory.clear();
  channel = ChatChannel::room;
}

std::uint64_t RoomProtocol::begin(const std::string& newRoom, bool resume, bool wantTakeover) {
  if (resume) {
    // Only a closed connection can be resumed. A first start, or one after reset, is idle and has
    // to begin without resume.
    if (state != RoomConnectionState::closed || ready) throw std::logic_error("Room resumption is not available");
    connectionReset();
    // The state is idle by now, so changeRoom only clears what belonged to the old room and writes
    // no join. For the same room it returns at once, which keeps the room history, membership and
    // after.
    changeRoom(newRoom, std::nullopt);
  } else {
    reset();
    room = newRoom;
  }
  // Set after the resets, because connectionReset clears the takeover wish.
  takeover = wantTakeover;
  state = RoomConnectionState::connecting;
  return connection;
}

void RoomProtocol::close(std::uint64_t serial) {
  // A late close of an earlier connection, or a second close of this one, changes nothing and
  // queues no second event.
  if (serial != connection || state == RoomConnectionState::idle || state == RoomConnectionState::closed) return;
  resetPackageTransfer(packageTransfer);
  environment.reset();
  scriptInbox.clear();
  scriptInboxBytes = 0;
  personalViews.clear();
  state = RoomConnectionState::closed;
  clearRoster();
  outgoing.clear();
  ready.reset();
  encounterNotice.reset();
  invitation.reset();
  RoomEvent event;
  event.kind = RoomEventKind::closed;
  // Events already queued are kept, so whoever takes them sees the earlier ones first and the
  // closing last.
  events.push_back(std::move(event));
}

void RoomProtocol::changeRoom(const std::string& newRoom, const std::optional<PlayerTravel>& travel) {
  // While ready is set the room cannot change; the request is dropped silently, without an
  // exception.
  if (ready || newRoom == room) return;
  // The join is written first, so that a room the connection could not carry changes nothing.
  const bool rejoin = state == RoomConnectionState::joining || state == RoomConnectionState::connected;
  std::string joinMessage = rejoin ? joinText(newRoom, travel, false) : std::string();
  environment.reset();
  scriptInbox.clear();
  scriptInboxBytes = 0;
  personalViews.clear();
  // Input, player and view requests still waiting were meant for the old room. Everything else
  // stays queued.
  std::erase_if(outgoing, [](const std::string& text) { return isRoomBoundMessage(text); });
  room = newRoom;
  clearRoster();
  roomHistory.clear();
  membership = after = 0;
  invitation.reset();
  // Untaken events about the old room's players, its invitation and its chat would be shown in the
  // new room, so they go. General chat and other kinds remain.
  std::erase_if(events, [](const RoomEvent& event) {
    switch (event.kind) {
      case RoomEventKind::joined:
      case RoomEventKind::entered:
      case RoomEventKind::left:
      case RoomEventKind::invitation:
        return true;
      default:
        return event.chat && event.chat->channel == ChatChannel::room;
    }
  });
  // Applied last, so that the clearing above cannot undo anything the join sets or queues.
  if (rejoin) applyJoin(std::move(joinMessage));
}

void RoomProtocol::setNickname(const std::string& value) {
  if (!isValidRoomNickname(value)) failState("invalid_nickname");
  // Only stores the name; no message is queued from here.
  nickname = value;
}

// ---- packages ----

void RoomProtocol::installPackageHost(std::shared_ptr<const scriptPackages::PackageHostContract> contract) {
  // The host can change only while idle. connectionReset drops the snapshot whenever it enters
  // that state, so no snapshot checked against another base world stays in use.
  if (!contract || state != RoomConnectionState::idle) failState("invalid_package_host");
  packageHost = std::move(contract);
}

bool RoomProtocol::installPackageSnapshot(std::uint64_t serial, std::uint64_t sessionNumber, std::uint64_t revision,
                                          std::shared_ptr<const scriptPackages::PackageRegistry> registry) {
  // A snapshot for an earlier connection or session is merely late and answers false; one that
  // fails the checks below throws. The revision must rise: with 7 installed, 7 is refused and 8
  // accepted.
  if (serial != connection || sessionNumber != session) return false;
  if (state != RoomConnectionState::joining && state != RoomConnectionState::connected) return false;
  // Every registry the package reader builds has schema 1, so the base world is what remains to compare.
  if (revision <= packageRevision || !packageHost || !registry || registry->baseWorld() != packageHost->baseWorld)
    failState("invalid_package_snapshot");
  if (environment) {
    // Without an earlier snapshot there is nothing to compare the cached rooms with, so the whole
    // environment is dropped.
    if (!packageSnapshot) {
      environment.reset();
    } else {
      // A character whose declaration changed loses its cached room.
      const auto changed = [&](const std::string& actor) {
        const auto* before = packageSnapshot->findEnvironmentActor(actor);
        const auto* now = registry->findEnvironmentActor(actor);
        // An actor missing from either registry counts as changed, and so does one that moved to
        // another package.
        if (!before || !now || before->package != now->package) return true;
        const auto* oldPackage = packageSnapshot->findPackage(before->package);
        const auto* newPackage = registry->findPackage(now->package);
        if (!oldPackage || !newPackage || oldPackage->revision != newPackage->revision) return true;
        // A package the running transfer affects counts as changed even if its revision is the
        // same in both registries.
        return transferRunning() && packageTransfer.transfer->affected.contains(std::string(now->package));
      };
      for (auto& [actor, location] : environment->actors)
        if (changed(actor)) location.reset();
    }
  }
  // Replaced only after the comparison, which still reads the old registry.
  packageSnapshot = std::move(registry);
  packageRevision = revision;
  return true;
}

bool RoomProtocol::packageTransferExpired(std::int64_t nowMs) { return expirePackageTransfer(packageTransfer, nowMs); }

bool RoomProtocol::packageUsable(std::string_view package) const {
  if (state != RoomConnectionState::connected || !packageSnapshot || !packageSnapshot->findPackage(package) ||
      !environment)
    return false;
  // An environment left from another room, account or generation must not vouch for a package.
  if (environment->header.room != room || environment->header.accountId != accountId ||
      environment->header.generation != generation)
    return false;
  if (transferRunning()) {
    const auto& transfer = *packageTransfer.transfer;
    // During a transfer the packages it does not touch stay usable. With base revision 5 and
    // target 6, the installed revision may be 5 or 6, but the environment must still be the one of
    // 5; a base of 0 allows none.
    return transfer.baseRevision != 0 && !transfer.affected.contains(std::string(package)) &&
           transfer.baseRevision <= packageRevision && transfer.revision >= packageRevision &&
           environment->packageRevision == transfer.baseRevision;
  }
  return accountId.empty() || environment->packageRevision == packageRevision;
}

bool RoomProtocol::environmentCurrent() const {
  // Without an account identity this is true even when no environment exists, so callers that read
  // the environment test for it themselves.
  if (accountId.empty()) return true;
  return packageSnapshot && environment && environment->packageRevision == packageRevision;
}

bool RoomProtocol::environmentReady() const {
  return state == RoomConnectionState::connected && !transferRunning() && environmentCurrent();
}

void RoomProtocol::setKeyCheck(KeyCheck predicate) {
  // Waiting messages and views were queued under the previous predicate, so they are dropped with
  // it.
  scriptInbox.clear();
  scriptInboxBytes = 0;
  personalViews.clear();
  hasMessageKey = std::move(predicate);
}

void RoomProtocol::setRenderText(RenderText render) { renderText = std::move(render); }

std::optional<scriptProtocol::EnvironmentEncounter> RoomProtocol::takeEncounterOffer() {
  std::optional<scriptProtocol::EnvironmentEncounter> offer = std::move(encounterOffer);
  // Moving out of an optional leaves it engaged, so it is reset explicitly. The offer is used up
  // even when the checks below turn it down.
  encounterOffer.reset();
  if (!offer || state != RoomConnectionState::connected || transferRunning() || !environment || !environmentCurrent())
    return std::nullopt;
  const bool pendingInvitation = invitation && (invitation->status == RoomInvitationStatus::offered ||
                                                invitation->status == RoomInvitationStatus::accepted);
  // The offer must match every revision it was made under: one stamped with availability revision
  // 4 lapses at 5, even if the player is available again.
  if (offer->header.room != room || offer->header.accountId != accountId || offer->header.generation != generation ||
      offer->availabilityRevision != availabilityRevision || offer->packageRevision != packageRevision ||
      offer->revision != environment->revision || availability != RoomAvailability::available || ready ||
      pendingInvitation)
    return std::nullopt;
  return offer;
}

// ---- chat ----

void RoomProtocol::addChatMessage(const RoomChatMessage& message, bool announce) {
  // Blocking goes by identity alone, so a message without one, including local and NPC lines,
  // always passes.
  if (!message.accountId.empty() && blocked.contains(message.accountId)) return;
  auto& history = message.channel == ChatChannel::room ? roomHistory : generalHistory;
  if (message.source.empty() && !message.local) {
    // Local and NPC lines carry no sequence of the service and are skipped in the search. If the
    // history ends with 7 and then a local line, another 7 is dropped as a repeat, without an
    // event, and 8 is added.
    const auto newest = std::find_if(history.rbegin(), history.rend(),
                                     [](const RoomChatMessage& entry) { return entry.source.empty() && !entry.local; });
    if (newest != history.rend() && newest->sequence >= message.sequence) return;
  }
  history.push_back(message);
  if (history.size() > kRoomHistoryLimit) history.pop_front();
  if (announce) {
    RoomEvent event;
    event.kind = RoomEventKind::chat;
    event.chat = message;
    events.push_back(std::move(event));
  }
}

void RoomProtocol::addLocalChat(ChatChannel which, const std::string& text, bool announce) {
  RoomChatMessage message;
  message.channel = which;
  message.text = text;
  message.local = true;
  addChatMessage(message, announce);
}

void RoomProtocol::addNpcChat(const scriptPackages::PackageRegistry& registry, const NpcChatLine& line,
                              ChatChannel which) {
  if (!validNpcChatLine(registry, line)) failState("invalid_npc_chat");
  RoomChatMessage message;
  message.channel = which;
  message.npcLine = line;
  // The source marks the line as unnumbered, which exempts it from the sequence check.
  message.source = line.actor;
  addChatMessage(message, true);
}

// The preferred name wins, then the own nickname, then the one in the roster; the account name is
// the last resort, also for players who have left.
std::string RoomProtocol::displayName(const std::string& who, const std::string& preferred) const {
  if (!preferred.empty()) return preferred;
  if (who == account) return nickname.empty() ? who : nickname;
  const auto found = players.find(who);
  if (found != players.end() && !found->second.nickname.empty()) return found->second.nickname;
  return who;
}

void RoomProtocol::setBlocked(const std::map<std::string, std::string>& entries) {
  if (entries.size() > kRoomBlockLimit) failState("invalid_blocks");
  for (const auto& [id, name] : entries) {
    // Called only for its check of the digits; the answer is not needed.
    readAccountId(nlohmann::json(id));
    if (id == accountId) failState("invalid_blocks");
    if (name.empty() || name.size() > 24 || !isRoomText(name)) failState("invalid_blocks");
  }
  // Assigned once every entry has passed, so a refused list leaves the earlier one in force.
  blocked = entries;
  const auto isBlocked = [&](const RoomChatMessage& message) {
    return !message.accountId.empty() && blocked.contains(message.accountId);
  };
  // Messages are removed for good: unblocking someone later does not bring them back.
  std::erase_if(roomHistory, isBlocked);
  std::erase_if(generalHistory, isBlocked);
  std::erase_if(events, [&](const RoomEvent& event) { return event.chat && isBlocked(*event.chat); });
}

void RoomProtocol::toggleChannel() {
  channel = channel == ChatChannel::room ? ChatChannel::general : ChatChannel::room;
}

std::optional<RoomChatMessage> RoomProtocol::recentChat(std::size_t n) const {
  const auto& history = channel == ChatChannel::room ? roomHistory : generalHistory;
  // Counting starts at 1 for the newest: of 5 messages, n = 2 gives index 3. Refusing 0 and
  // anything above the size keeps the subtraction from wrapping.
  if (n == 0 || n > history.size()) return std::nullopt;
  return history[history.size() - n];
}

ScriptMessage RoomProtocol::travelEventName(const PlayerTravel& travel, const std::string& actor, bool arrived) const {
  ScriptMessage message;
  // A flight that arrives gives "environment.travel.fly.arrived".
  message.key = "environment.travel." + travel.kind + (arrived ? ".arrived" : ".departed");
  message.parameters["actor"] = actor;
  if (!travel.nickname.empty()) {
    message.parameters["zevuduz"] = travel.nickname;
  } else {
    // Without a nickname the species goes in as a reference to its term, not as finished text.
    message.parameters["zevuduz"] = ScriptTextRef{speciesTerm(travel.species)};
  }
  return message;
}

// ---- takes ----

std::vector<std::string> RoomProtocol::takeOutgoing() { return std::exchange(outgoing, {}); }

// The exchange leaves an empty list behind, so each event is handed out once.
std::vector<RoomEvent> RoomProtocol::takeEvents() { return std::exchange(events, {}); }

// Nothing means that no reply has come since the last take, which differs from a reply with an
// empty list.
std::optional<std::map<std::string, std::string>> RoomProtocol::takePlayersReply() {
  return std::exchange(playersReply, std::nullopt);
}

std::vector<scriptProtocol::ScriptEventMessage> RoomProtocol::takeScriptMessages() {
  scriptInboxBytes = 0;
  return std::exchange(scriptInbox, {});
}

std::vector<scriptProtocol::PersonalViewResult> RoomProtocol::takePersonalViews() {
  return std::exchange(personalViews, {});
}

void RoomProtocol::clearInvitation() {
  // With ready gone, changeRoom works again and an encounter offer is no longer held back by it.
  ready.reset();
  encounterNotice.reset();
  invitation.reset();
}

}  // namespace yorl
