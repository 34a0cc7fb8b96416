// A room server on 127.0.0.1 over plain WebSocket, for the multiplayer session: it checks the ticket with the game
// server, answers authenticate with welcome and join with the room (roster and revision), tells the players of a
// room who enters and leaves, relays chat to the room or to everyone, answers the list of connected players, closes an
// older connection of an account that connects again with close reason "already_connected", sends the package set and
// the room's environment when it grants identities, and lets a test send any message, drop or stall a connection.
// With a package set it computes each player's personal views as a room server does, with the package's own inspect
// function over the values the request carries. On request it also keeps invitations and announces the encounter,
// answers script inputs and personal view requests as a test scripts them, and says a room character's chat lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/npc_chat_line.h"
#include "script/packages/package_transfer.h"
#include "script/protocol/chat_and_views.h"
#include "script/protocol/script_event.h"
#include "script/protocol/script_input.h"

namespace yorl::scriptPackages {
class PackageRegistry;
}

namespace yorl::test {

class RoomStandIn {
 public:
  // Answers the account a ticket was issued to, once; nothing for an unknown or used ticket.
  using TicketCheck = std::function<std::optional<std::string>(const std::string& ticket)>;

  // The account identifier the game server knows an account by.
  using IdentityOf = std::function<std::string(const std::string& account)>;

  explicit RoomStandIn(TicketCheck redeem);
  ~RoomStandIn();
  RoomStandIn(const RoomStandIn&) = delete;
  RoomStandIn& operator=(const RoomStandIn&) = delete;

  // "ws://127.0.0.1:<port>/rooms".
  std::string url() const;
  // Ends the account's connection without a word, as a lost network would.
  void drop(const std::string& account);
  // Sends the text to the account's connection as the next message.
  void send(const std::string& account, const std::string& text);
  // The account's connection stops reading and answering until released.
  void stall(const std::string& account, bool stalled);
  // The accounts connected now, and their rooms ("" before the first join).
  std::vector<std::pair<std::string, std::string>> connected() const;
  // From now on the server grants the identity capability: welcome, rosters, arrivals and chat carry the account
  // identifiers, and each connection receives the package set (as its client projection) when it first enters a
  // room and the environment snapshot of every room it joins, as the game needs before it plays on in the room.
  void giveIdentities(IdentityOf identityOf, std::shared_ptr<const scriptPackages::PackageRegistry> packages);
  // From now on the server grants the presence capability, relays availability, and keeps invitations between two
  // players of a room: offers, answers, withdrawals, and the encounter once both declared ready.
  // The encounter the server confirmed: its id (32 lower-case hex digits), kind word, inviter and invited account.
  using EncounterSeen = std::function<void(const std::string& id, const std::string& kind, const std::string& from,
                                           const std::string& to)>;
  void keepInvitations(EncounterSeen seen = {});
  // With each confirmed encounter, also the teams the two players declared ready with (empty for a trade); runs on
  // the server's thread under its lock, so it must not call the room stand-in.
  using EncounterTeams =
      std::function<void(const std::string& id, const std::string& kind, const std::string& from,
                         const std::string& fromTeam, const std::string& to, const std::string& toTeam)>;
  void tellEncounterTeams(EncounterTeams teams);
  // ---- the characters the room runs ----
  // A room character's script: called with each script input an account sends, it answers with the events the room
  // sends back in order (outputs, an end, an error); none leaves the input unanswered. It runs on the server's
  // thread under the server's lock, so it must not call the stand-in.
  using ScriptCharacter = std::function<std::vector<scriptProtocol::ScriptEvent>(
      const std::string& account, const scriptProtocol::ScriptInputMessage& input)>;
  void runScripts(ScriptCharacter character);
  // The player's personal views as a test scripts them, in place of the ones computed from the package set: called
  // with each request, it answers with the result to send (its envelope is the request's), or nothing to leave the
  // request unanswered. The same rules as above.
  using PersonalViewAnswer = std::function<std::optional<scriptProtocol::PersonalViewResult>(
      const std::string& account, const scriptProtocol::PersonalViewRequest& request)>;
  void answerPersonalViews(PersonalViewAnswer answer);
  // A character's line in the room's chat ("npc.chat"), sent to everyone in the room; needs identities granted.
  void sayInRoom(const std::string& room, const NpcChatLine& line);
  // Every "type" the server received from that account, in order.
  std::vector<std::string> receivedTypes(const std::string& account) const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The package set a room server gives a connection of that session (revision 1 unless another is given, with the
// transition from the revision before, as its client projection), cut into the transfer's chunks.
std::vector<PackageChunk> roomPackageChunks(const scriptPackages::PackageRegistry& packages, std::uint64_t session,
                                            std::uint64_t revision = 1, const PackageTransition& transition = {});
// What a room server sends to give a connection of that session the package set (those chunks as messages), and the
// environment snapshot of a room made for that set.
std::vector<std::string> roomPackageTexts(const scriptPackages::PackageRegistry& packages, std::uint64_t session,
                                          std::uint64_t revision = 1, const PackageTransition& transition = {});
std::string roomEnvironmentText(const scriptPackages::PackageRegistry& packages, const std::string& room,
                                const std::string& accountId, std::uint64_t generation,
                                std::uint64_t packageRevision = 1);
// The room's answer to a personal view request as a room server computes it: the package's own inspect function over
// the values the request carries, under the request's envelope; error 1 when the module has no view or its inspect
// fails. A description request is not answered here.
scriptProtocol::PersonalViewResult roomPersonalView(const scriptPackages::PackageRegistry& packages,
                                                    const scriptProtocol::PersonalViewRequest& request);

}  // namespace yorl::test
