// Every message the client sends to the room server, as one canonical JSON text (members in byte order of their
// keys, no blanks) appended to the outgoing queue. Each operation checks everything, the length of the finished
// text included, before it changes anything.
#include <stdexcept>

#include "online/battle_state_text.h"
#include "online/room_protocol.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

using OutJson = nlohmann::json;

// The default JSON object keeps its keys sorted and -1 selects the compact form, which gives the
// canonical text. Characters outside ASCII stay as UTF-8, and malformed UTF-8 throws instead of
// being replaced.
std::string writeOutgoing(const OutJson& value) { return value.dump(-1, ' ', false, OutJson::error_handler_t::strict); }

// The transport would refuse a longer text and fail the whole connection with it.
void checkLength(const std::string& text) {
  // The limit counts bytes of the finished JSON, escapes included: 8192 passes and 8193 throws.
  if (text.size() > kRoomOutgoingMaxBytes) throw std::invalid_argument(kRoomTextTooLarge);
}

// Accepts exactly 32 lowercase hexadecimal digits; uppercase letters are refused.
bool isReadyInvitationId(std::string_view id) {
  if (id.size() != 32) return false;
  for (const char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The limit of 2000 counts bytes, so 1000 two-byte characters just fit. Even 2000 quotation marks,
// doubled to 4000 bytes by escaping, leave the message below the outgoing limit. A text of spaces
// alone is refused.
bool chatTextAllowed(const std::string& text) {
  if (text.empty() || text.size() > 2000 || !isRoomText(text)) return false;
  return text.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

// Only the requests that may be refused ask this. Authentication, joins, language changes, teams
// and package acknowledgements are appended regardless, so the queue can grow beyond 32.
bool RoomProtocol::queueRoom() const { return outgoing.size() < kRoomOutgoingQueueLimit; }

// Only looks ahead: with the counter at 6 it gives "7" on every call. The caller raises the
// counter after queueing, so a message that throws uses up no number.
std::string RoomProtocol::nextId() const { return std::to_string(requestCounter + 1); }

// Throws before it appends anything. Callers rely on this by changing their counters and state
// only after the call.
void RoomProtocol::queue(std::string text) {
  checkLength(text);
  outgoing.push_back(std::move(text));
}

void RoomProtocol::authenticate(std::uint64_t serial, const std::string& token) {
  // A token that arrives for an earlier connection attempt, or a second call for this one, has no
  // effect.
  if (serial != connection || state != RoomConnectionState::connecting) return;
  OutJson message = {{"compatibility", roomCompatibilityContract()},
                     {"language", language},
                     {"protocol", kRoomProtocolVersion},
                     {"token", token},
                     {"type", "authenticate"}};
  if (takeover) message["takeover"] = true;
  queue(writeOutgoing(message));
  // The takeover wish counts for one message and is cleared only once that message is queued.
  takeover = false;
  state = RoomConnectionState::authenticating;
}

// Builds and checks the text without changing anything, so a join that is too long throws while
// the current room is still intact. It writes the generation that applyJoin will reach by its
// increment; the two must be used together, with no other join between them.
std::string RoomProtocol::joinText(const std::string& target, const std::optional<PlayerTravel>& travel,
                                   bool resume) const {
  OutJson message = {{"generation", generation + 1},
                     {"nickname", nickname},
                     {"room", target},
                     {"rules", std::string(kOnlineRulesTag)},
                     {"type", "join"}};
  if (presenceCapability) {
    message["availability"] = availabilityWord(availability);
    message["presence"] = true;
  }
  // Resuming needs both an instance and a membership; if either is missing, the message goes out
  // as a fresh join.
  if (resume && !instance.empty() && membership != 0)
    message["resume"] = {{"after", after}, {"instance", instance}, {"membership", membership}};
  if (travel) message["travel"] = playerTravelJson(*travel);
  std::string text = writeOutgoing(message);
  checkLength(text);
  return text;
}

void RoomProtocol::join(const std::optional<PlayerTravel>& travel) { applyJoin(joinText(room, travel, true)); }

// Expects a text from joinText, whose length is already checked, and therefore appends it
// directly. Everything bound to the former room is dropped first: the offer, environment, script
// inbox, personal views and roster.
void RoomProtocol::applyJoin(std::string text) {
  encounterOffer.reset();
  environment.reset();
  environmentRevision = 0;
  // Equal revisions mean that no availability change is waiting to be sent; with the presence
  // capability, the join text itself carries the current value.
  availabilityRevision = sentAvailabilityRevision = 1;
  scriptInbox.clear();
  scriptInboxBytes = 0;
  personalViews.clear();
  clearRoster();
  state = RoomConnectionState::joining;
  ++generation;
  outgoing.push_back(std::move(text));
}

void RoomProtocol::setLanguage(const std::string& value) {
  if (value != "en" && value != "de") throw std::invalid_argument("invalid_language");
  if (value == language) return;
  // In the other states only the field changes, and authenticate reads it when it builds its
  // message. Language requests have their own counter, apart from the ids of the other requests.
  if (state == RoomConnectionState::joining || state == RoomConnectionState::connected) {
    queue(writeOutgoing({{"language", value}, {"request", languageRequest + 1}, {"type", "language"}}));
    ++languageRequest;
  }
  language = value;
}

bool RoomProtocol::requestPlayers() {
  if (state != RoomConnectionState::connected || !queueRoom()) return false;
  const std::string id = nextId();
  queue(writeOutgoing({{"generation", generation}, {"id", id}, {"room", room}, {"type", "players"}}));
  ++requestCounter;
  // A newer request replaces the remembered id and discards a reply that nobody has taken yet.
  playersRequest = id;
  playersReply.reset();
  return true;
}

bool RoomProtocol::chat(bool general, const std::string& text) {
  if (state != RoomConnectionState::connected || !queueRoom() || !chatTextAllowed(text)) return false;
  OutJson message = {{"channel", general ? "general" : "room"}, {"id", nextId()}, {"text", text}, {"type", "chat"}};
  // Only room chat is tied to a room and a generation; a general line names neither.
  if (!general) {
    message["generation"] = generation;
    message["room"] = room;
  }
  queue(writeOutgoing(message));
  ++requestCounter;
  return true;
}

bool RoomProtocol::invite(const std::string& target, bool trade) {
  if (ready || state != RoomConnectionState::connected || !queueRoom()) return false;
  const auto player = players.find(target);
  // The comparisons rely on the order of the enumeration: none and available pass, while busy,
  // battle and trade do not. A player without an account id cannot be matched against the block
  // list.
  if (player == players.end() || availability >= RoomAvailability::busy ||
      player->second.availability >= RoomAvailability::busy ||
      (!player->second.accountId.empty() && blocked.contains(player->second.accountId)))
    return false;
  // One open invitation at a time. A declined, cancelled or expired one does not stand in the way.
  if (invitation &&
      (invitation->status == RoomInvitationStatus::offered || invitation->status == RoomInvitationStatus::accepted))
    return false;
  queue(writeOutgoing({{"generation", generation},
                       {"id", nextId()},
                       {"kind", trade ? "trade" : "battle"},
                       {"room", room},
                       {"target", target},
                       {"type", "invite"}}));
  ++requestCounter;
  return true;
}

// Changes the value on this side only; presence sends it. Setting the same value again succeeds
// without a new revision.
bool RoomProtocol::setAvailability(RoomAvailability value) {
  if (!presenceCapability || state != RoomConnectionState::connected || value == RoomAvailability::none || ready)
    return false;
  if (value == availability) return true;
  if (availabilityRevision >= kRoomLargestCounter) throw std::overflow_error("Availability revision exhausted");
  ++availabilityRevision;
  availability = value;
  // A waiting offer was matched to the former revision, so it goes with the change.
  encounterOffer.reset();
  return true;
}

bool RoomProtocol::presence(RoomAvailability value) {
  if (value > RoomAvailability::trade) throw std::invalid_argument("invalid_availability");
  if (!setAvailability(value)) return false;
  // Compares what was set with what was sent. If the queue is full, the call returns false
  // although the new value is already kept here. With revision 5 set and 4 sent, repeating the
  // call with the same value skips the change and sends revision 5.
  if (sentAvailabilityRevision == availabilityRevision) return true;
  if (!queueRoom()) return false;
  queue(writeOutgoing({{"availability", availabilityWord(value)},
                       {"availabilityRevision", availabilityRevision},
                       {"generation", generation},
                       {"id", nextId()},
                       {"room", room},
                       {"type", "presence"}}));
  ++requestCounter;
  sentAvailabilityRevision = availabilityRevision;
  return true;
}

// Only the invited player can answer, and only while the invitation is still offered. The stored
// status is not changed here.
bool RoomProtocol::respondInvitation(InvitationAnswer answer) {
  if (state != RoomConnectionState::connected || !queueRoom() || !invitation || invitation->to != account ||
      invitation->status != RoomInvitationStatus::offered)
    return false;
  OutJson message = {{"answer", answer == InvitationAnswer::accept ? "accept" : "decline"},
                     {"generation", generation},
                     {"id", nextId()},
                     {"invitation", invitation->id},
                     {"room", room},
                     {"type", "invitation.respond"}};
  // Busy travels as a decline with a reason, not as an answer of its own.
  if (answer == InvitationAnswer::busy) message["reason"] = "busy";
  queue(writeOutgoing(message));
  ++requestCounter;
  return true;
}

bool RoomProtocol::cancelInvitation() {
  // Only the sender can cancel, and by the order of the enumeration only an offered or accepted
  // invitation qualifies.
  if (ready || state != RoomConnectionState::connected || !queueRoom() || !invitation || invitation->from != account ||
      invitation->status >= RoomInvitationStatus::declined)
    return false;
  queue(writeOutgoing({{"generation", generation},
                       {"id", nextId()},
                       {"invitation", invitation->id},
                       {"room", room},
                       {"type", "invitation.cancel"}}));
  ++requestCounter;
  return true;
}

bool RoomProtocol::invitationReady(const std::string& team, const std::string& rules) {
  if (ready || state != RoomConnectionState::connected || !queueRoom() || !invitation ||
      invitation->status != RoomInvitationStatus::accepted || !isReadyInvitationId(invitation->id))
    return false;
  const bool battle = invitation->kind == RoomEncounterKind::battle;
  // A battle needs a team with the right header and the exact rules tag; a trade must leave both
  // empty. Passing the team limit is not enough, since a team of 9000 bytes gets through here but
  // makes queue throw on the finished text.
  if (battle) {
    if (team.empty() || team.size() > kRoomTeamMaxBytes || !team.starts_with(kRoomTeamHeader) ||
        rules != kOnlineRulesTag)
      return false;
  } else if (!team.empty() || !rules.empty()) {
    return false;
  }
  OutJson message = {{"generation", generation},
                     {"id", nextId()},
                     {"invitation", invitation->id},
                     {"room", room},
                     {"type", "invitation.ready"}};
  if (battle) {
    message["rules"] = rules;
    message["team"] = team;
  }
  queue(writeOutgoing(message));
  ++requestCounter;
  // From here on, new invitations, cancelling, availability changes, encounter offers and a second
  // declaration are refused while ready is set.
  ready = RoomReadyDeclaration{invitation->id, invitation->kind, invitation->expires};
  encounterNotice.reset();
  return true;
}

bool RoomProtocol::sendTeam(const std::vector<EnvironmentTeamMember>& team) {
  if (state != RoomConnectionState::connected || transferRunning() || accountId.empty() || !packageSnapshot ||
      !environment || environment->packageRevision != packageRevision)
    return false;
  // The sequence restarts with each generation. After sequence 3 a changed team goes out as 4,
  // while the first team after a new join goes out as 1 even if it is the same. An unchanged team
  // within one generation counts as success without a message.
  const bool newGeneration = generation != teamGeneration;
  if (!newGeneration && sentTeam && *sentTeam == team) return true;
  const std::uint64_t sequence = newGeneration ? 0 : teamSequence;
  if (sequence >= kRoomLargestCounter) throw std::overflow_error("Environment player sequence exhausted");
  scriptProtocol::EnvironmentPlayer player;
  player.header = {room, accountId, generation};
  player.sequence = sequence + 1;
  player.team = team;
  queue(scriptProtocol::encodeEnvironmentPlayer(player));
  teamGeneration = generation;
  teamSequence = sequence + 1;
  sentTeam = team;
  return true;
}

bool RoomProtocol::requestPersonalView(scriptProtocol::PersonalViewRequest request) {
  if (!packageUsable(request.module) || accountId.empty() || !hasMessageKey || !queueRoom()) return false;
  // Overwrites whatever header the caller supplied, so the request always names the current room,
  // account and generation.
  request.header = {room, accountId, generation};
  std::string text;
  // A request that cannot be encoded only returns false. Queueing stays outside the try block, so
  // a text that is too long still throws.
  try {
    text = scriptProtocol::encodePersonalViewRequest(request);
  } catch (const std::exception&) {
    return false;
  }
  queue(std::move(text));
  return true;
}

bool RoomProtocol::sendScriptInput(const scriptProtocol::ScriptInput& input) {
  if (state != RoomConnectionState::connected || accountId.empty() || !hasMessageKey || !queueRoom()) return false;
  // Only a begin input names an actor and an account, so only it is checked against the installed
  // packages and the own account. Without a snapshot no actor is found and the input is refused.
  if (const auto* begin = std::get_if<scriptProtocol::ScriptBeginInput>(&input)) {
    const auto* actor = packageSnapshot ? packageSnapshot->findActor(begin->actor) : nullptr;
    if (!actor || begin->accountId != accountId || !packageUsable(actor->package)) return false;
  }
  std::string text;
  try {
    text = scriptProtocol::encodeScriptInput({{room, accountId, generation}, input});
  } catch (const std::exception&) {
    return false;
  }
  queue(std::move(text));
  return true;
}

}  // namespace yorl
