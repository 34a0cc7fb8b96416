// Invitations between two players of a room and the shared encounter they lead to, as the multiplayer screen shows
// them: the invitation screen, the invite rows of a player's entry, the answers, the ready declaration and the start
// of the encounter. The session owns one and tells it after each room message what the message changed.
#pragma once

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
    std::map<std::string, RoomPlayer> players;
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
  void readyForEncounter(const std::string& id);
  void startEncounter();
  void addInviteRows(const std::string& account, std::vector<MultiplayerMenus::MenuRow>& rows,
                     std::vector<std::string>& ids);
  // The room is settled enough for the player to act in it.
  bool settledForInvitation() const;

  // Raised by a queued ready declaration; keeps the player's own availability busy until the encounter starts or
  // the declaration is dropped.
  bool encounterPending = false;
};

// The spoken text of an invitation for the player of that account: an offer to the player, a busy decline, or its
// summary.
LocalizedText invitationText(const std::string& ownAccount, const RoomInvitation& invitation);

}  // namespace yorl
