// The multiplayer session's realtime game-server requests: connecting (the room ticket), the encounter status, the
// block list, blocking and reporting; the checks of every reply and what each one changes.
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/bounded_json.h"
#include "game/base/core_requests.h"
#include "game/base/feature_context.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"
#include "platform/secure_random.h"

namespace yorl {
namespace {

using RealtimeJson = nlohmann::json;

// The limit applies twice: response refuses a longer body before parsing, and the parser's policy
// carries the same number.
constexpr std::size_t kRealtimeReplyBytes = 16384;
// The root counts as depth 0, so a value inside sixteen nested containers still passes and one
// inside seventeen is refused.
constexpr int kRealtimeReplyDepth = 16;
constexpr std::size_t kRoomEndpointBytes = 2048;
constexpr auto kTicketGrace = std::chrono::nanoseconds(15'000'000'000);

// The exception is the way out of any reply check: response catches it and hands the request to
// replyFailed.
[[noreturn]] void failReply(const char* message) { throw std::runtime_error(message); }

// Upper-case digits fail too. Tickets are checked with a length of 64, encounter identities with
// 32.
bool isHexText(const std::string& text, std::size_t length) {
  return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A positive decimal account number, as the whole text.
std::optional<std::uint64_t> positiveAccountNumber(const std::string& text) {
  // Fifteen digits at most keep stoull from overflowing, and the largest value, 999999999999999,
  // also fits a JSON number read as a double without rounding.
  if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const std::uint64_t value = std::stoull(text);
  // Text such as "000" passes the digit check but names no account. Leading zeros are otherwise
  // accepted, so "007" gives 7.
  if (value == 0) return std::nullopt;
  return value;
}

// The policy is built on the first call and shared afterwards. The root may be any JSON value here
// because applyReply itself insists on an object.
const JsonInputPolicy& realtimeReplyPolicy() {
  static const JsonInputPolicy policy = [] {
    JsonInputPolicy made;
    made.inputByteLimit = kRealtimeReplyBytes;
    // The replies' own readers judge numbers; the nesting is judged element by element below.
    made.canonicalIntegers = false;
    made.requireObjectRoot = false;
    return made;
  }();
  return policy;
}

// 32 lower-case hexadecimal digits from the system's secure generator.
std::string reportRequestId() {
  std::array<std::byte, 16> bytes{};
  if (!platform::systemSecureRandom(bytes)) throw std::runtime_error("Secure random source unavailable");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  for (const std::byte value : bytes) {
    // The high half of the byte comes first, so 0x3f is written as "3f" and small bytes keep their
    // leading zero.
    id.push_back(kDigits[std::to_integer<unsigned>(value) >> 4]);
    id.push_back(kDigits[std::to_integer<unsigned>(value) & 0xf]);
  }
  return id;
}

const char* realtimeActionName(RealtimeKind kind) {
  switch (kind) {
    case RealtimeKind::ticket:
      return "realtime.ticket";
    case RealtimeKind::status:
      return "realtime.status";
    case RealtimeKind::blocks:
      return "realtime.blocks";
    case RealtimeKind::block:
      return "realtime.block";
    case RealtimeKind::unblock:
      return "realtime.unblock";
    default:
      return "realtime.report";
  }
}

}  // namespace

// Parsing and the depth check both finish before a caller sees a value. A refusal leaves as an
// exception, which response turns into a failed request.
RealtimeJson parseRealtimeReply(const std::string& body) {
  RealtimeJson parsed = parseBoundedJson(body.data(), body.data() + body.size(), realtimeReplyPolicy());
  // The lambda calls itself, so it needs a named std::function. Iterating over an object visits
  // its values, and so arrays and objects are walked alike.
  const std::function<void(const RealtimeJson&, int)> walk = [&](const RealtimeJson& value, int depth) {
    if (depth > kRealtimeReplyDepth) failReply("Multiplayer nesting limit");
    if (value.is_structured())
      for (const RealtimeJson& element : value) walk(element, depth + 1);
  };
  walk(parsed, 0);
  return parsed;
}

bool isRoomTicket(const std::string& ticket) { return isHexText(ticket, 64); }

// The scheme must be lower-case ws or wss. Blanks, control bytes, user information before an '@',
// a query and a fragment are all refused, while bytes from 0x80 upwards pass.
bool isRoomEndpoint(const std::string& endpoint) {
  if (endpoint.size() > kRoomEndpointBytes) return false;
  if (!endpoint.starts_with("ws://") && !endpoint.starts_with("wss://")) return false;
  for (const char c : endpoint) {
    // Where char is signed, a byte from 0x80 upwards would be negative and would count as a
    // control byte without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f || c == '@' || c == '?' || c == '#') return false;
  }
  return true;
}

// The first name that is not empty wins: the nickname of this save, the player name, the account
// name, then a fixed word, so the room is given a non-empty name.
std::string MultiplayerSession::Impl::displayName() const {
  if (!context.tools.state.multiplayerName.empty()) return context.tools.state.multiplayerName;
  if (!context.tools.state.playerName.empty()) return context.tools.state.playerName;
  if (const std::string account = online.username(); !account.empty()) return account;
  return "Yorl";
}

// Both refusals come before anything is changed, so a failed attempt leaves an existing connection
// as it was. Otherwise the reconnection count starts again and installActorSource queues the
// ticket request.
void MultiplayerSession::Impl::startConnecting(bool takeover) {
  if (!context.core.isSafePoint()) {
    notice("multiplayer.load_first", "Load a game and finish the current action before connecting.");
    return;
  }
  if (online.token().empty()) {
    notice("multiplayer.login_first", "Sign in to your online account before connecting.");
    return;
  }
  // A closed room is kept so that it can be resumed.
  if (protocol.state != RoomConnectionState::closed) reset();
  reconnection.reconnectAttempts = 0;
  reconnection.reconnectWanted = true;
  installActorSource(takeover);
  if (menus.screenOpen) menus.deferredOpen = 3;
  context.tools.outputs.present(statusText(), AudioEvent::MenuMove, false);
}

// Starts one connection attempt: the protocol is told the name, map and mode, the identity is
// recorded, and a ticket request is queued. The connection details follow later, when applyReply
// accepts the ticket.
void MultiplayerSession::Impl::installActorSource(bool takeover) {
  protocol.setNickname(displayName());
  // Read before begin is called, because begin works on the same protocol object whose closed
  // state decides between resuming and joining anew.
  const bool resume = protocol.state == RoomConnectionState::closed;
  protocol.begin(context.tools.state.map, resume, takeover);
  // These two values record whose session this is. Later replies and history reads are compared
  // with them, so a change of account or loaded game is noticed.
  token = online.token();
  identityGeneration = context.core.stateGeneration();
  // The ticket request replaces any ticket request the driver has not taken yet.
  std::erase_if(requests,
                [](const Request& request) { return request.kind == RealtimeKind::ticket && !request.inFlight; });
  // The request goes to the back of the queue, not yet in flight. Requests already waiting are
  // sent before it.
  requests.push_back(Request{RealtimeKind::ticket, true, RealtimeJson{{"action", "realtime.ticket"}}.dump(), false});
  // Details from an earlier attempt are dropped here, so that they cannot be paired with the
  // connection just begun.
  ticket.clear();
  connectRequest.reset();
  reconnection.reconnectAt.reset();
  reconnection.connectedSince.reset();
  reconnection.graceDeadline = clock() + kTicketGrace;
}

void MultiplayerSession::Impl::realtimeRequest(RealtimeKind kind, bool quiet, const std::string& target) {
  // Requests wait their turn, one with the server at a time; only the quiet refresh of the block list gives way,
  // since the next reply that carries the list brings it anyway.
  if (!requests.empty() && kind == RealtimeKind::blocks && quiet) return;
  // A session that is not idle belongs to the recorded token. If the account has changed since,
  // the session is reset and the request dropped; an idle session simply adopts the current token
  // below.
  if (protocol.state != RoomConnectionState::idle && online.token() != token) {
    reset();
    return;
  }
  if (online.token().empty()) {
    notice("multiplayer.login_first", "Sign in to your online account before connecting.");
    return;
  }
  RealtimeJson body = {{"action", realtimeActionName(kind)}};
  if (kind == RealtimeKind::block || kind == RealtimeKind::unblock || kind == RealtimeKind::report) {
    const std::optional<std::uint64_t> targetId = positiveAccountNumber(target);
    if (!targetId) return;
    body["targetId"] = *targetId;
    if (kind == RealtimeKind::report) {
      // The draft must still be about this very account, compared as text, and must have a
      // description. Otherwise nothing is queued.
      if (!menus.reportDraft || menus.reportDraft->accountId != target || menus.reportDraft->description.empty())
        return;
      // The identifier is made once and stays with the draft, so a retry after an unconfirmed
      // report sends the same one. From then on submitText also refuses to change the description.
      if (menus.reportDraft->requestId.empty()) menus.reportDraft->requestId = reportRequestId();
      body["description"] = menus.reportDraft->description;
      body["requestId"] = menus.reportDraft->requestId;
    }
  }
  if (kind == RealtimeKind::status) {
    // A status can only be asked for a confirmed encounter; its invitation identity is what
    // applyStatus later compares the answer with.
    if (!protocol.ready) return;
    body["id"] = protocol.ready->invitation;
  }
  token = online.token();
  identityGeneration = context.core.stateGeneration();
  requests.push_back(Request{kind, quiet, body.dump(), false});
  if (!quiet) notice("account.request.wait", "The request is still running. Please wait a moment.");
}

void MultiplayerSession::Impl::response(std::uint64_t handle, std::int32_t status, const std::string& body) {
  // This one reply belongs to no queued request. Clearing the flag lets the next reply be matched
  // with the queue again.
  if (orphanInFlight) {
    orphanInFlight = false;
    return;
  }
  if (!identityCurrent() || requests.empty() || !requests.front().inFlight) return;
  // One request is in flight at a time, so any reply ends it; one made under a connection that has since been
  // replaced answers nothing, but left waiting it would hold back every later request.
  const Request request = std::move(requests.front());
  // The request was moved out first, so the handlers below can reset the session or change the
  // queue without losing it.
  requests.pop_front();
  if (handle != protocol.connection) return;
  if (online.token() != token) {
    reset();
    return;
  }
  // Missing fields and wrong types make the JSON library throw as well, so they end in replyFailed
  // just like the explicit checks.
  try {
    if (status != 200 || body.size() > kRealtimeReplyBytes) failReply("Invalid multiplayer response");
    applyReply(request, handle, body);
  } catch (const std::exception&) {
    replyFailed(request, handle, status);
  }
}

void MultiplayerSession::Impl::applyReply(const Request& request, std::uint64_t handle, const std::string& body) {
  const RealtimeJson reply = parseRealtimeReply(body);
  // A missing "ok" is read as null and a number 1 is not equal to true, so only a literal true is
  // accepted.
  if (!reply.is_object() || reply.value("ok", RealtimeJson()) != RealtimeJson(true))
    failReply("Multiplayer request rejected");
  const RealtimeJson& data = reply.at("data");
  switch (request.kind) {
    case RealtimeKind::ticket: {
      if (!roomContractCompatible(data)) {
        // An incompatible contract is passed to the protocol as if the room had reported it.
        // Throwing instead would lead to replyFailed, which closes the connection without that
        // reason.
        protocol.parse(handle, R"({"type":"error","code":"incompatible_contract"})", nowMs());
        return;
      }
      const std::string newTicket = data.at("ticket").get<std::string>();
      const std::string endpoint = data.at("endpoint").get<std::string>();
      if (!isRoomTicket(newTicket) || !isRoomEndpoint(endpoint)) failReply("Invalid connection details");
      // Ticket and endpoint are stored only after both have passed, so a half-valid reply leaves
      // no usable details. The handle ties them to this connection.
      ticket = newTicket;
      connectRequest = MultiplayerConnectRequest{handle, endpoint};
      return;
    }
    case RealtimeKind::status:
      applyStatus(request, data);
      return;
    case RealtimeKind::blocks:
    case RealtimeKind::block:
    case RealtimeKind::unblock: {
      // All three requests are answered with the whole list. It is collected separately first, so
      // a bad or duplicate entry leaves the current block list untouched.
      const RealtimeJson& list = data.at("blocked");
      if (!list.is_array() || list.size() > kRoomBlockLimit) failReply("Invalid block list");
      std::map<std::string, std::string> entries;
      for (const RealtimeJson& entry : list) {
        std::string id = entry.at("id").get<std::string>();
        std::string name = entry.at("username").get<std::string>();
        if (!entries.emplace(std::move(id), std::move(name)).second) failReply("Duplicate block identity");
      }
      protocol.setBlocked(entries);
      if (!request.quiet) menus.blockListShown();
      return;
    }
    default: {
      // The receipt must be a positive integer. Unsigned values are tested as such, since one of
      // 2^63 or more would turn negative when read as a signed number.
      const RealtimeJson& id = data.at("id");
      if (!id.is_number_integer() ||
          (id.is_number_unsigned() ? id.get<std::uint64_t>() == 0 : id.get<std::int64_t>() <= 0))
        failReply("Invalid report receipt");
      // The identifier goes with the draft, so the next report gets a new one.
      menus.reportDraft.reset();
      if (menus.screenOpen) menus.root();
      notice("multiplayer.report.sent", "Your report was sent to the administrators.");
      return;
    }
  }
}

void MultiplayerSession::Impl::applyStatus(const Request& request, const RealtimeJson& data) {
  const RealtimeJson& serverTime = data.at("serverTime");
  if (!serverTime.is_number_unsigned()) failReply("Invalid authority time");
  // The encounter can have ended while the request waited its turn; the answer then has nothing
  // left to change.
  if (!protocol.ready) return;
  const std::string state = data.at("state").get<std::string>();
  if (state != "present" && state != "closed" && state != "absent") failReply("Invalid recovery state");
  if (state == "present" || state == "closed") {
    // A value that is not text becomes empty and fails the identity check below, so it gives the
    // same refusal as a malformed one.
    const std::string id = data.at("id").is_string() ? data.at("id").get<std::string>() : std::string();
    const std::string kind = data.at("kind").is_string() ? data.at("kind").get<std::string>() : std::string();
    if (!isHexText(id, 32) || (kind != "trade" && kind != "battle")) failReply("Invalid recovery identity");
    const RoomEncounterKind recovered = kind == "trade" ? RoomEncounterKind::trade : RoomEncounterKind::battle;
    if (id != protocol.ready->invitation || recovered != protocol.ready->kind)
      failReply("Mismatched recovery identity");
  }
  // The encounter runs on the server: it starts here as if its confirmation had just arrived.
  if (state == "present") {
    invitations.startEncounter();
    return;
  }
  // An absent encounter counts as ended only once its time is up. If it expires at 5000, a server
  // time of 4999 means it may still start, while 5000 goes on to the clearing below.
  if (state == "absent" && serverTime.get<std::uint64_t>() < protocol.ready->expires) {
    if (!request.quiet)
      notice("multiplayer.encounter.pending", "The encounter may still be starting. Check its status again shortly.");
    return;
  }
  protocol.ready.reset();
  protocol.encounterNotice.reset();
  protocol.clearInvitation();
  notice("multiplayer.encounter.ended", "This encounter has ended. You can continue your journey.");
}

void MultiplayerSession::Impl::replyFailed(const Request& request, std::uint64_t handle, std::int32_t status) {
  // A refused token affects the whole session and not just this request, so it is expired and the
  // session reset whatever was asked.
  if (status == 401) {
    online.expireToken(token);
    reset();
    return;
  }
  switch (request.kind) {
    case RealtimeKind::ticket:
      protocol.close(handle);
      return;
    case RealtimeKind::report:
      // The report menu shown no longer offers to edit the description.
      if (menus.screenOpen && menus.screen == "report") menus.reportMenu();
      notice("multiplayer.report.failed",
             "The report could not be confirmed. Your draft is kept; retry sending it later.");
      return;
    default:
      // Failures of status and block requests are spoken only to a player who has the menu open
      // and asked for them; background refreshes stay silent.
      if (!menus.screenOpen || request.quiet) return;
      notice("multiplayer.request_failed", "The multiplayer request could not be completed.");
      return;
  }
}

}  // namespace yorl
