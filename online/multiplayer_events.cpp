// The room connection's events in the session: the opened connection takes the ticket, each received text goes
// through the room protocol in a fixed order, and the room's events are narrated.
#include <stdexcept>

#include "game/game_parts.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"

namespace yorl {

// Turns what happens on the room connection into protocol calls and session changes, and puts the
// connection's state and events into words. An opened connection spends the session's ticket. A
// received text is parsed into the protocol, and the state noted before parsing is then compared
// with the new one, so later steps react to changes. What the protocol gathers as events waits
// there until announceEvents passes it to the narration. Apart from the status text, the entry
// points do nothing once identityCurrent() fails.
void MultiplayerSession::Impl::connectionOpened(std::uint64_t handle) {
  if (!identityCurrent() || handle != protocol.connection || ticket.empty()) return;
  protocol.setLanguage(game.localization.language());
  // The exchange empties the ticket as it is handed over, so a second opening of the same handle
  // stops at the check above.
  protocol.authenticate(handle, std::exchange(ticket, std::string()));
}

void MultiplayerSession::Impl::roomMessage(std::uint64_t handle, const std::string& text) {
  if (!identityCurrent()) return;
  // Both snapshots must be taken before parse, which overwrites the state they are compared with.
  const RoomConnectionState before = protocol.state;
  const MultiplayerInvitations::InvitationSnapshot invitationBefore = invitations.invitationSnapshot();
  protocol.setAvailability(static_cast<RoomAvailability>(availability(false)));
  protocol.parse(handle, text, nowMs());
  // Snapshots are told apart by address: the same object arriving with later messages is not
  // installed again.
  if (protocol.packageSnapshot && protocol.packageSnapshot.get() != installedProjection) {
    try {
      // Noted before the install, which may throw; a failure drops the connection and skips the
      // remaining steps.
      installedProjection = protocol.packageSnapshot.get();
      game.installOnlinePackageProjection(protocol.packageSnapshot);
    } catch (const std::exception&) {
      dropConnection(handle);
      return;
    }
  }
  // True for the step into closed, as from connected to closed; a connection that was closed
  // before this message does not count.
  const bool justClosed = protocol.state == RoomConnectionState::closed && before != RoomConnectionState::closed;
  if (justClosed) {
    // The rest of the message's steps belong to a live connection.
    if (identityCurrent() && handle == protocol.connection) dropConnection(handle);
    return;
  }
  // A players answer is taken by whoever waits for it: a "/who" or the list of logged-in players.
  if (chatLines.whoChannel || (menus.screenOpen && menus.screen == "online-players")) {
    // The optional tells "no answer yet" from an answer with no players in it, which is still
    // delivered.
    if (std::optional<std::map<std::string, std::string>> answer = protocol.takePlayersReply())
      chatLines.playersAnswered(*answer);
  }
  // The server accepted the authentication: the block list follows quietly.
  if (before == RoomConnectionState::authenticating && protocol.state == RoomConnectionState::joining &&
      !protocol.accountId.empty())
    realtimeRequest(RealtimeKind::blocks, true, "");
  // Comes last because it compares the fully parsed protocol with the snapshot from before.
  invitations.afterRoomMessage(invitationBefore);
}

std::string MultiplayerSession::Impl::statusText() const {
  switch (protocol.state) {
    case RoomConnectionState::idle:
      return game.localize("multiplayer.off", "Not connected");
    case RoomConnectionState::connecting:
      return game.localize("multiplayer.connecting", "Connecting");
    case RoomConnectionState::authenticating:
      return game.localize("multiplayer.authenticating", "Signing in to multiplayer");
    case RoomConnectionState::joining:
      return game.localize("multiplayer.joining", "Joining the room");
    case RoomConnectionState::connected:
      return game.localize("multiplayer.ready", "Connected");
    case RoomConnectionState::closed:
      // The close reason is consulted in this state alone; reasons without their own text fall to
      // the default, which depends on whether a reconnection is wanted.
      switch (protocol.closeReason) {
        case RoomCloseReason::already_connected:
          return game.localize("multiplayer.connection.conflict",
                               "This account is already connected on another device.");
        case RoomCloseReason::session_replaced:
          return game.localize("multiplayer.connection.replaced",
                               "Another device took over the multiplayer connection. Your journey remains open here.");
        case RoomCloseReason::takeover_busy:
          return game.localize(
              "multiplayer.connection.busy",
              "The other connection cannot be replaced now. Finish its current action or disconnect it first.");
        case RoomCloseReason::incompatible_contract:
          return game.localize("multiplayer.connection.world",
                               "Your game and the multiplayer service use incompatible versions. Update the game or "
                               "contact the operator.");
        default:
          return reconnection.reconnectWanted
                     ? game.localize("multiplayer.retry.wait", "Connection lost. Retrying shortly")
                     : game.localize("multiplayer.disconnected", "Connection lost");
      }
  }
  throw std::logic_error("Unknown room connection state");
}

void MultiplayerSession::Impl::announceEvents() {
  if (!identityCurrent()) return;
  // The count goes first: once its second has passed, a new arrival in the loop below would start
  // a fresh count and the old one would be lost. With five arrivals in one second, three are named
  // and this later tells of two more.
  narration.announceGatheredArrivals();
  for (const RoomEvent& event : protocol.takeEvents()) narration.announce(event);
  // Follows the loop because a join announced there may have just been held; it can then be told
  // in this same call if the room is complete by now.
  narration.announceHeldArrival();
}

}  // namespace yorl
