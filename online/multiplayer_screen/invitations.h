// Invitations between two players of a room and the shared encounter they lead to, as the multiplayer screen shows
// them: the invitation screen, the invite rows of a player's entry, the answers, the ready declaration and the start
// of the encounter. The session owns one and tells it after each room message what the message changed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "online/multiplayer_part.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session.h"
#include "online/room_protocol.h"

namespace yorl {

class MultiplayerInvitations : private MultiplayerPart {
 public:
  // What the room's invitation state was before a room message, to tell what the message changed.
  struct InvitationSnapshot {
    std::optional<RoomInvitation> invitation;
    bool ready = false;
    // The roster's change count, not the roster: a copy per room message would cost as much as the roster is long.
    std::uint64_t rosterChanges = 0;
    RoomConnectionState state = RoomConnectionState::idle;
  };

  explicit MultiplayerInvitations(MultiplayerSession::Impl& owner) : MultiplayerPart(owner) {}

  InvitationSnapshot invitationSnapshot() const;
  void afterRoomMessage(const InvitationSnapshot& before);
  // The invitation screen, drawn anew or in place.
  void invitation(bool inPlace);
  void invitePlayer(const std::string& account, const std::string& accountId, bool trade);
  void respondToInvitation(const std::string& id, bool accept);
  void withdrawInvitation(const std::string& id);
  // Leaving the screen of an offer to the player that she has not answered declines it, so that the inviter is not
  // left waiting: true when the decline was sent (its words and where she stands are said), false when there was
  // nothing to answer.
  bool declineOnLeaving();
  void readyForEncounter(const std::string& id);
  void startEncounter();
  void addInviteRows(const std::string& account, std::vector<MultiplayerMenus::MenuRow>& rows,
                     std::vector<std::string>& ids);
  // The room is settled enough for the player to act in it.
  bool settledForInvitation() const;

  // The open invitation the screen offers: held, open, and not one the player has declined.
  bool invitationOffered() const;
  // The room refused something while the player's invitation waited for its answer: that was the refusal of the
  // invitation. True when the invitation screen said it and gave way.
  bool inviteRefused(const LocalizedText& reason);
  // Whether the room's word on the invitation is what the screen already said.
  bool alreadyTold(const RoomInvitation& invitation) const;

  // Raised by a queued ready declaration; keeps the player's own availability busy until the encounter starts or
  // the declaration is dropped.
  bool encounterPending = false;

 private:
  // An invitation the player sent that the room has not answered yet: to whom, which kind, on which connection and
  // join.
  struct SentInvitation {
    std::string account;
    bool trade = false;
    std::uint64_t connection = 0;
    std::uint64_t generation = 0;
  };
  // The player's answer to the held offer, sent and not yet confirmed by the room.
  struct SentAnswer {
    std::string id;
    bool accept = false;
  };

  // The sent invitation while it still waits for the room on the same connection and join, and no other invitation
  // is open meanwhile.
  const SentInvitation* sending() const;
  bool declinedByPlayer() const;
  // A finished invitation, or the player's decline, is said once and leaves the screen: to the world, which is said
  // after it, when the screen opened over it, else to the multiplayer menu, which the text opens.
  void leaveWith(const LocalizedText& text);

  std::optional<SentInvitation> sent;
  std::optional<SentAnswer> answer;
  // The invitation as the screen last said it.
  std::optional<RoomInvitation> told;
};

// The spoken text of an invitation for the player of that account: an offer to the player, a busy decline, or its
// summary.
LocalizedText invitationText(const std::string& ownAccount, const RoomInvitation& invitation);

}  // namespace yorl
