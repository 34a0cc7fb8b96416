// The client side of the realtime room protocol, free of any transport: what the client knows about its room
// connection (state, identity, room, roster, chat histories, invitation, package snapshot), the checks of every text
// the room server sends and the JSON texts of every request, queued for the caller to send. No socket, thread,
// clock or window: the caller hands in the received texts and the steady-clock milliseconds.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/player_travel.h"
#include "online/room_chat_channel.h"
#include "script/environment/environment_types.h"
#include "script/npc_chat_line.h"
#include "script/packages/package_transfer.h"
#include "script/protocol/chat_and_views.h"
#include "script/protocol/environment_messages.h"
#include "script/protocol/script_event.h"
#include "script/protocol/script_input.h"
#include "script/script_types.h"

namespace yorl {

namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace scriptPackages

enum class RoomConnectionState : std::uint32_t {
  idle = 0,
  connecting = 1,      // an attempt has begun, nothing has been sent
  authenticating = 2,  // authenticate queued, waiting for "welcome"
  joining = 3,         // join queued, waiting for "room"
  connected = 4,
  closed = 5
};

enum class RoomCloseReason : std::uint32_t {
  none = 0,
  already_connected = 1,
  session_replaced = 2,
  takeover_busy = 3,
  incompatible_contract = 4
};

enum class RoomAvailability : std::uint32_t { none = 0, available = 1, busy = 2, battle = 3, trade = 4 };

// The kind of an invitation, a ready declaration and an encounter.
enum class RoomEncounterKind : std::uint32_t { battle = 0, trade = 1 };

enum class RoomInvitationStatus : std::uint32_t {
  offered = 0,
  accepted = 1,
  declined = 2,
  declined_busy = 3,
  cancelled = 4,
  moved = 5,
  disconnected = 6,
  expired = 7
};

enum class RoomEventKind : std::uint32_t {
  joined = 0,
  entered = 1,
  left = 2,
  chat = 3,
  error = 4,
  closed = 5,
  invitation = 6
};

// Which way a moving character went, seen from the player's room.
enum class MovementDirection : std::uint32_t { arrives = 0, leaves = 1 };

// One entry of a chat history.
struct RoomChatMessage {
  ChatChannel channel = ChatChannel::room;
  // The server's sequence number; 0 for entries made on this side.
  std::uint64_t sequence = 0;
  std::string account;
  std::string text;
  std::string accountId;
  std::string nickname;
  // Present for a character's line.
  std::optional<NpcChatLine> npcLine;
  // The character that caused the entry; such entries are exempt from the stale-sequence rule.
  std::string source;
  // The rooms a moving character left and entered.
  std::string from;
  std::string to;
  // The rendered movement notice.
  std::string rendered;
  MovementDirection direction = MovementDirection::arrives;
  bool movement = false;
  // Made on this side; narrated from text.
  bool local = false;

  bool operator==(const RoomChatMessage&) const = default;
};

struct RoomPlayer {
  RoomAvailability availability = RoomAvailability::none;
  std::string accountId;
  std::string nickname;

  bool operator==(const RoomPlayer&) const = default;
};

struct RoomInvitation {
  std::string id;
  std::string from;
  std::string to;
  RoomEncounterKind kind = RoomEncounterKind::battle;
  RoomInvitationStatus status = RoomInvitationStatus::offered;
  std::uint64_t expires = 0;
  std::string fromName;
  std::string toName;

  bool operator==(const RoomInvitation&) const = default;
};

struct RoomReadyDeclaration {
  std::string invitation;
  RoomEncounterKind kind = RoomEncounterKind::battle;
  std::uint64_t expires = 0;

  bool operator==(const RoomReadyDeclaration&) const = default;
};

struct RoomEncounterNotice {
  std::string id;
  RoomEncounterKind kind = RoomEncounterKind::battle;
  bool confirmed = false;

  bool operator==(const RoomEncounterNotice&) const = default;
};

struct RoomEvent {
  RoomEventKind kind = RoomEventKind::joined;
  std::string account;
  std::optional<RoomChatMessage> chat;
  std::string code;
  std::optional<RoomInvitation> invitation;
  std::string displayName;
  // A rendered arrival or departure notice.
  std::string text;

  bool operator==(const RoomEvent&) const = default;
};

// The answers of respondInvitation.
enum class InvitationAnswer : std::uint32_t { accept = 0, decline = 1, busy = 2 };

// The room server's language version and the most bytes of a received text.
inline constexpr std::int64_t kRoomProtocolVersion = 22;
inline constexpr std::size_t kRoomMessageMaxBytes = 262144;
// The room transport refuses any longer text (and then fails the whole connection), so no longer text is queued.
inline constexpr std::size_t kRoomOutgoingMaxBytes = 8192;
// Refusable texts that may wait for the transport.
inline constexpr std::size_t kRoomOutgoingQueueLimit = 32;
inline constexpr std::size_t kRoomHistoryLimit = 100;
inline constexpr std::size_t kRoomBlockLimit = 128;
inline constexpr std::size_t kRoomRosterLimit = 128;
inline constexpr std::size_t kRoomScriptInboxLimit = 32;
inline constexpr std::uint64_t kRoomScriptInboxBytes = 262144;
inline constexpr std::size_t kRoomPersonalViewLimit = 32;
inline constexpr std::uint64_t kRoomLargestCounter = 9007199254740991;
// The first line of the online team text a battle's ready declaration carries, and its longest form.
inline constexpr std::string_view kRoomTeamHeader = "YORL_TEAM 2\n";
inline constexpr std::size_t kRoomTeamMaxBytes = 32768;
// What a queued text that the transport would refuse throws (std::invalid_argument).
inline constexpr const char* kRoomTextTooLarge = "room_text_too_large";

// The client's compatibility contract of protocol, save generation, script interface and world.
nlohmann::json roomCompatibilityContract();
// A received "compatibility" value equals the contract (numbers by value); never throws.
bool compatibilityMatches(const nlohmann::json& value);
// "protocol" is the integer 22 and "compatibility" matches; never throws.
bool roomContractCompatible(const nlohmann::json& value);

// Well-formed UTF-8 without C0 and C1 controls, DEL, U+2028..U+202E, U+2066..U+2069, U+FEFF and noncharacters.
bool isRoomText(std::string_view text);
// The nickname rule of the room: empty, or a room text of at most 128 bytes and 32 code points with at least one
// character other than a space.
bool isValidRoomNickname(std::string_view text);
// The fixed list of species numbers the shared world accepts.
bool isRoomSpecies(std::int32_t species);

// Field readers; each throws std::invalid_argument with the code named, or the JSON library's error for a missing
// member.
std::string readTextField(const nlohmann::json& object, const std::string& key, std::size_t maxBytes);
std::uint64_t readUnsignedField(const nlohmann::json& object, const std::string& key);
std::string readAccountId(const nlohmann::json& value);
std::string readOptionalAccountId(const nlohmann::json& object, bool identities);
RoomAvailability readAvailability(const nlohmann::json& value);
std::string availabilityWord(RoomAvailability availability);
std::string readNickname(const nlohmann::json& object);
RoomChatMessage readChatMessage(const nlohmann::json& object, bool identities);
// The travel's kind is one of the words fly, surf, land, whirlpool, waterfall_up and waterfall_down.
PlayerTravel readPlayerTravel(const nlohmann::json& value);
nlohmann::json playerTravelJson(const PlayerTravel& travel);
std::optional<MovementDirection> movementDirection(std::string_view from, std::string_view to, std::string_view room);
bool accountIdInUse(const std::map<std::string, RoomPlayer>& players, const std::string& account,
                    const std::string& accountId);
// Whether a queued text belongs to the room's scripts and environment (dropped when the room changes).
bool isRoomBoundMessage(std::string_view text);

class RoomProtocol {
 public:
  using RenderText = std::function<std::string(const ScriptMessage&)>;
  using KeyCheck = std::function<bool(std::string_view)>;

  RoomProtocol();

  // ---- lifecycle, histories, blocks and packages ----
  std::uint64_t begin(const std::string& room, bool resume, bool takeover);
  void reset();
  void close(std::uint64_t connection);
  void changeRoom(const std::string& room, const std::optional<PlayerTravel>& travel);
  void setNickname(const std::string& nickname);
  void installPackageHost(std::shared_ptr<const scriptPackages::PackageHostContract> contract);
  bool installPackageSnapshot(std::uint64_t connection, std::uint64_t session, std::uint64_t revision,
                              std::shared_ptr<const scriptPackages::PackageRegistry> registry);
  // Gives up a package transfer that ran too long (30 s without a chunk, 300 s in all).
  bool packageTransferExpired(std::int64_t nowMs);
  bool packageUsable(std::string_view package) const;
  bool environmentReady() const;
  void setKeyCheck(KeyCheck predicate);
  void setRenderText(RenderText render);
  void addChatMessage(const RoomChatMessage& message, bool announce);
  void addLocalChat(ChatChannel channel, const std::string& text, bool announce);
  void addNpcChat(const scriptPackages::PackageRegistry& registry, const NpcChatLine& line, ChatChannel channel);
  std::string displayName(const std::string& account, const std::string& preferred) const;
  void setBlocked(const std::map<std::string, std::string>& entries);
  void toggleChannel();
  std::optional<RoomChatMessage> recentChat(std::size_t n) const;
  std::vector<std::string> takeOutgoing();
  std::vector<RoomEvent> takeEvents();
  std::optional<std::map<std::string, std::string>> takePlayersReply();
  std::optional<scriptProtocol::EnvironmentEncounter> takeEncounterOffer();
  std::vector<scriptProtocol::ScriptEventMessage> takeScriptMessages();
  std::vector<scriptProtocol::PersonalViewResult> takePersonalViews();
  void clearInvitation();
  ScriptMessage travelEventName(const PlayerTravel& travel, const std::string& actor, bool arrived) const;

  // ---- outgoing messages ----
  void authenticate(std::uint64_t connection, const std::string& token);
  void join(const std::optional<PlayerTravel>& travel);
  void setLanguage(const std::string& language);
  bool requestPlayers();
  bool chat(bool general, const std::string& text);
  bool invite(const std::string& target, bool trade);
  bool setAvailability(RoomAvailability availability);
  bool presence(RoomAvailability availability);
  bool respondInvitation(InvitationAnswer answer);
  bool cancelInvitation();
  bool invitationReady(const std::string& team, const std::string& rules);
  bool sendTeam(const std::vector<EnvironmentTeamMember>& team);
  bool requestPersonalView(scriptProtocol::PersonalViewRequest request);
  bool sendScriptInput(const scriptProtocol::ScriptInput& input);

  // ---- received texts ----
  // Applies one received text of that connection; a faulty one closes the connection (never throws for it).
  void parse(std::uint64_t connection, std::string_view text, std::int64_t nowMs);

  // ---- state (read by the session, its menus and the tests) ----
  RoomConnectionState state = RoomConnectionState::idle;
  bool takeover = false;
  RoomCloseReason closeReason = RoomCloseReason::none;
  std::uint64_t connection = 0;
  std::uint64_t generation = 0;
  std::uint64_t requestCounter = 0;
  std::uint64_t roomRevision = 0;
  std::string room;
  std::string account;
  std::string accountId;
  std::string nickname;
  std::string instance;
  std::string language = "en";
  std::string serverLanguage = "en";
  std::uint64_t languageRequest = 0;
  std::uint64_t languageAcknowledged = 0;
  std::uint64_t session = 0;
  std::uint64_t personalChatSequence = 0;
  std::uint64_t membership = 0;
  std::uint64_t after = 0;
  std::uint64_t teamGeneration = 0;
  std::uint64_t teamSequence = 0;
  std::optional<std::vector<EnvironmentTeamMember>> sentTeam;
  // The room's other players, never more than kRoomRosterLimit: an arrival past that is refused as a longer roster
  // list is.
  std::map<std::string, RoomPlayer> players;
  // Grows by one with every change of `players`, so that a reader tells a change without keeping a copy of the roster.
  std::uint64_t rosterChanges = 0;
  std::string playersRequest;
  std::optional<std::map<std::string, std::string>> playersReply;
  bool presenceCapability = false;
  bool identityCapability = false;
  RoomAvailability availability = RoomAvailability::available;
  std::uint64_t availabilityRevision = 1;
  std::uint64_t sentAvailabilityRevision = 1;
  std::deque<RoomChatMessage> roomHistory;
  std::deque<RoomChatMessage> generalHistory;
  std::map<std::string, std::string> blocked;
  ChatChannel channel = ChatChannel::room;
  std::vector<std::string> outgoing;
  std::vector<RoomEvent> events;
  std::optional<RoomInvitation> invitation;
  std::optional<RoomEncounterNotice> encounterNotice;
  std::optional<RoomReadyDeclaration> ready;
  std::uint64_t invitationRevision = 0;
  std::shared_ptr<const scriptPackages::PackageHostContract> packageHost;
  std::shared_ptr<const scriptPackages::PackageRegistry> packageSnapshot;
  std::uint64_t packageRevision = 0;
  PackageTransferReceiver packageTransfer;
  RenderText renderText;
  KeyCheck hasMessageKey;
  std::vector<scriptProtocol::ScriptEventMessage> scriptInbox;
  std::uint64_t scriptInboxBytes = 0;
  std::vector<scriptProtocol::PersonalViewResult> personalViews;
  std::optional<scriptProtocol::EnvironmentSnapshot> environment;
  std::uint64_t environmentRevision = 0;
  std::optional<scriptProtocol::EnvironmentEncounter> encounterOffer;

 private:
  void connectionReset();
  void clearRoster();
  // The join message for a room (with the resume members when allowed), checked against the connection's limit.
  std::string joinText(const std::string& target, const std::optional<PlayerTravel>& travel, bool resume) const;
  void applyJoin(std::string text);
  bool transferRunning() const;
  bool queueRoom() const;
  void queue(std::string text);
  std::string nextId() const;
  bool environmentCurrent() const;
  void dispatch(const nlohmann::json& message, std::string_view text, std::int64_t nowMs);
  void applyWelcome(const nlohmann::json& message);
  void applyLanguage(const nlohmann::json& message);
  void applyRoom(const nlohmann::json& message);
  void applyPlayers(const nlohmann::json& message);
  void applyRosterChange(const nlohmann::json& message, const std::string& type);
  void applyChat(const nlohmann::json& message);
  void applyEncounter(const nlohmann::json& message);
  void applyInvitation(const nlohmann::json& message);
  void applyPackageChunk(std::string_view text, std::int64_t nowMs);
  void applyEnvironmentSnapshot(const nlohmann::json& message, std::string_view text);
  void applyEnvironmentMovement(std::string_view text);
  void applyEnvironmentEncounter(std::string_view text);
  void applyNpcChat(std::string_view text);
  void applyPersonalViewResult(std::string_view text);
  void applyScriptEvent(std::string_view text);
};

}  // namespace yorl
