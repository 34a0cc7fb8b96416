// The narration of the room's events: who enters (a flood of arrivals as three names a second and a count of the
// rest) and leaves, chat, errors, connection changes and invitations, each spoken at most once, with chat kept quiet
// while general chat is muted or the chat window is read, and ambient talk only while the player idles in the world.
// The arrival that names the room's people brings their chimes.
#include <utility>

#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/base/feature_links.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/speech_settings.h"
#include "game/base/state.h"
#include "game/links/settings_links.h"
#include "game/links/world_links.h"
#include "online/multiplayer_session_impl.h"

namespace yorl {
namespace {

constexpr const char* kAmbientOff = "ambient:disabled";
// The arrivals told by name within one second; the rest of that second's arrivals are told as one count.
constexpr std::size_t kArrivalsByName = 3;
constexpr std::chrono::seconds kArrivalSecond{1};

bool ambientLine(const RoomChatMessage& message) {
  return message.npcLine.has_value() || message.movement || !message.rendered.empty();
}

}  // namespace

void MultiplayerNarration::announce(const RoomEvent& event) {
  const RoomChatMessage* chat = event.kind == RoomEventKind::chat && event.chat ? &*event.chat : nullptr;
  if (chat != nullptr) {
    if (chat->channel == ChatChannel::general && !chat->local && session.chatLines.generalMuted) return;
    if (session.chatLines.windowFocused() &&
        !(session.chatLines.chatWindow == 2 && (session.chatLines.readAutomatically || chat->local)))
      return;
    if (ambientLine(*chat)) {
      if (context.tools.state.flags.contains(kAmbientOff)) return;
      if (!session.chatLines.windowFocused() &&
          (session.availability(false) != 1 || !session.inTheRoom() || !context.tools.outputs.outputs().empty()))
        return;
    }
  }
  std::string line;
  bool presence = false;
  switch (event.kind) {
    case RoomEventKind::joined:
      // A connection begun from the screen tells the room itself once it gives way to it.
      if (session.menus.deferredOpen == 3) break;
      if (!arrivalCurrent()) {
        arrivalHeld = true;
        break;
      }
      if (protocol.state == RoomConnectionState::connected && protocol.room == context.tools.state.map)
        line = arrivalText(presence);
      break;
    case RoomEventKind::entered:
      if (!arrivalToldByName()) break;
      line = !event.text.empty() ? event.text
                                 : context.tools.localize("multiplayer.entered", "{account} enters the room.",
                                                          {{"account", event.account}});
      break;
    case RoomEventKind::left:
      line = !event.text.empty() ? event.text
                                 : context.tools.localize("multiplayer.left", "{account} leaves the room.",
                                                          {{"account", event.account}});
      break;
    case RoomEventKind::chat:
      if (chat != nullptr) line = session.chatLines.chatLineText(*chat).render(context.tools.localization);
      break;
    case RoomEventKind::error:
      if (event.code == "invalid_rules")
        line = context.tools.localize("multiplayer.rules.update", "Update the game to play online battles.");
      else if (event.code == "player_busy")
        line = context.tools.localize("multiplayer.invitation.busy",
                                      "This player is currently busy. Try again when they are available.");
      else if (event.code == "invitation_busy")
        line =
            context.tools.localize("multiplayer.invitation.pending",
                                   "You or the other player already has a pending invitation. Finish it before sending "
                                   "another.");
      else
        line = context.tools.localize("multiplayer.request_failed", "The multiplayer request could not be completed.");
      // While the invitation screen waits for the player's invitation, the refusal is its answer, said there.
      if (session.invitations.inviteRefused(LocalizedText(line))) line.clear();
      break;
    case RoomEventKind::closed:
      if (session.reconnection.reconnectWanted && protocol.closeReason == RoomCloseReason::none) {
        // A loss the session retries is told only when it lasts.
        if (!session.reconnection.lostSince)
          session.reconnection.lostSince = MultiplayerSession::Impl::LostSince{clock(), false};
      } else {
        line = session.statusText();
      }
      break;
    case RoomEventKind::invitation:
      if (event.invitation && invitationNarrated(*event.invitation))
        line = invitationText(protocol.account, *event.invitation).render(context.tools.localization);
      break;
    default:
      break;
  }
  if (line.empty()) return;
  const bool voiced = chat != nullptr && chat->npcLine && !chat->npcLine->language.empty();
  if (voiced)
    context.tools.outputs.presentInLanguage(line, chat->npcLine->language);
  else
    context.tools.outputs.present(line, AudioEvent::MenuMove, false);
  GameOutput& output = context.tools.outputs.last();
  output.chat = chat != nullptr;
  if (voiced && !chat->npcLine->sample.empty()) output.sounds.push_back(chat->npcLine->sample);
  const MultiplayerChat::ChatPrompt* composing = session.chatLines.chatPrompt();
  output.excludedFromDisplay = (composing != nullptr && !composing->inWindow) || session.chatLines.windowFocused() ||
                               (chat != nullptr && !context.links.get<Preferences>().speechSettings().chatBraille);
  if (presence) addArrivalChimes(output);
}

bool MultiplayerNarration::arrivalToldByName() {
  const auto now = clock();
  if (!arrivals || now - arrivals->start >= kArrivalSecond || arrivals->room != protocol.room ||
      arrivals->connection != protocol.connection) {
    // A second that ended before its count was told (in another room, on another connection) is forgotten.
    arrivals = ArrivalSecond{now, protocol.room, protocol.connection, 0, 0};
  }
  if (arrivals->told < kArrivalsByName) {
    ++arrivals->told;
    return true;
  }
  ++arrivals->gathered;
  return false;
}

void MultiplayerNarration::announceGatheredArrivals() {
  if (!arrivals || clock() - arrivals->start < kArrivalSecond) return;
  const ArrivalSecond second = *std::exchange(arrivals, std::nullopt);
  // Players counted in a room the player has left, or on a connection that is gone, are not this room's news.
  if (second.gathered == 0 || protocol.state != RoomConnectionState::connected || protocol.room != second.room ||
      protocol.connection != second.connection)
    return;
  context.tools.outputs.present(
      context.tools.localization.countedText("multiplayer.entered.more", "{count} more player enters the room.",
                                             "{count} more players enter the room.", second.gathered),
      AudioEvent::MenuMove, false);
}

bool MultiplayerNarration::invitationNarrated(const RoomInvitation& invitation) const {
  // An offer to the player is asked on its own screen or declined as busy; a decline is the player's own, said when
  // it was given.
  if (invitation.to == protocol.account &&
      (invitation.status == RoomInvitationStatus::offered || invitation.status == RoomInvitationStatus::declined ||
       invitation.status == RoomInvitationStatus::declined_busy))
    return false;
  if (session.invitations.alreadyTold(invitation)) return false;
  // A state the room has moved past (the offer a busy answer followed at once) is old news: what became of the
  // invitation was said already, by its screen or over the world, and this would be said after it.
  if (protocol.invitation && protocol.invitation->id == invitation.id &&
      protocol.invitation->status != invitation.status)
    return false;
  // The invitation screen shows the change itself.
  return !(session.menus.screenOpen && session.menus.screen == "invitation" && protocol.invitation &&
           protocol.invitation->id == invitation.id);
}

bool MultiplayerNarration::arrivalCurrent() const {
  return session.roomReady() && protocol.room == context.tools.state.map &&
         session.personalViews.personalViewsCurrent();
}

std::string MultiplayerNarration::arrivalText(bool& presence) {
  presence = false;
  if (session.reconnection.lostSince && !session.reconnection.lostSince->arrivalTold) {
    session.reconnection.lostSince->arrivalTold = true;
    return session.reconnection.lostSince->noticeGiven ? context.tools.localize("multiplayer.ready", "Connected")
                                                       : std::string();
  }
  const std::string present = context.links.get<WorldOperations>().presenceText();
  const std::size_t start = present.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  presence = true;
  return present.substr(start);
}

void MultiplayerNarration::announceHeldArrival() {
  if (!arrivalHeld) return;
  if (protocol.state != RoomConnectionState::connected) {
    // The room was lost before it was complete; its next join is told on its own.
    if (protocol.state == RoomConnectionState::idle || protocol.state == RoomConnectionState::closed)
      arrivalHeld = false;
    return;
  }
  if (!arrivalCurrent()) return;
  arrivalHeld = false;
  if (session.menus.deferredOpen == 3) return;
  bool presence = false;
  const std::string text = arrivalText(presence);
  if (text.empty()) return;
  context.tools.outputs.present(text, AudioEvent::MenuMove, false);
  if (presence) addArrivalChimes(context.tools.outputs.last());
}

void MultiplayerNarration::addArrivalChimes(GameOutput& output) {
  // The step into the room was made before the room named its players; their chime comes with the names. Without
  // another player the step's own chimes were all there is.
  RoomPresence& room = context.links.get<RoomPresence>();
  if (room.otherPlayersHere()) room.addPresenceChimes(output);
}

}  // namespace yorl
