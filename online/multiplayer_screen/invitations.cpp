// Invitations between two players of a room and the shared encounter they lead to: the invitation screen and its
// rows, the invite rows of a player's entry, the busy answer to an offer the player cannot take now, the screen that
// waits for the encounter, and its start in the Link Battle or the Trade Center.
//
// Every row keeps the invitation id it was built for: the room server may replace the invitation at any moment, and
// an answer meant for the old one must never reach the new one.
#include <exception>
#include <utility>

#include "content/database.h"
#include "game/base/core_requests.h"
#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "online/battle_state_text.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"
#include "online/online_team.h"

namespace yorl {
namespace {

// Keeps what the player has sent or answered beside what the room holds, and draws the invitation
// screen from both. invitePlayer and respondToInvitation record sent or answer and redraw through
// invitation(), which shows a waiting state until the room confirms. An invitationSnapshot from
// before a room message goes to afterRoomMessage, which drops settled records and then redraws the
// screen, opens a new offer or answers busy. An accepted invitation passes through
// readyForEncounter and ends in startEncounter once the room's notice is confirmed; a finished or
// declined one leaves the screen through leaveWith.
LocalizedText inviteText(const char* key, const char* english) { return localizedText(key, english, {}); }

// invitationText catches declined_busy before it gets here, because that sentence needs the
// player's name and inviteText fills in no placeholders.
LocalizedText invitationStatusText(RoomInvitationStatus status) {
  switch (status) {
    case RoomInvitationStatus::offered:
      return inviteText("multiplayer.invitation.offered", "Offered");
    case RoomInvitationStatus::accepted:
      return inviteText("multiplayer.invitation.accepted", "Accepted");
    case RoomInvitationStatus::declined:
      return inviteText("multiplayer.invitation.declined", "Declined");
    case RoomInvitationStatus::declined_busy:
      return inviteText("multiplayer.invitation.unavailable", "{player} is busy right now.");
    case RoomInvitationStatus::cancelled:
      return inviteText("multiplayer.invitation.cancelled", "Withdrawn");
    case RoomInvitationStatus::moved:
      return inviteText("multiplayer.invitation.moved", "Ended: a player changed rooms");
    case RoomInvitationStatus::disconnected:
      return inviteText("multiplayer.invitation.disconnected", "Ended: a player disconnected");
    case RoomInvitationStatus::expired:
      return inviteText("multiplayer.invitation.expired", "Expired");
  }
  return LocalizedText(std::string());
}

bool invitationOpen(const RoomInvitation& invitation) {
  return invitation.status == RoomInvitationStatus::offered || invitation.status == RoomInvitationStatus::accepted;
}

// Returns a reference to one of its two arguments, so both must outlive the use; the callers here
// pass fields of an invitation.
const std::string& nameOr(const std::string& name, const std::string& account) { return name.empty() ? account : name; }

}  // namespace

using MenuRow = MultiplayerMenus::MenuRow;

// The order of the checks picks the sentence. An offer to this account speaks to the player, a
// busy decline names the invited one, and the rest gets the summary: an expired trade from p1 to
// p2 reads "Trade invitation: p1 to p2. Expired."
LocalizedText invitationText(const std::string& ownAccount, const RoomInvitation& invitation) {
  if (invitation.status == RoomInvitationStatus::offered && invitation.to == ownAccount) {
    const LocalizedText player(nameOr(invitation.fromName, invitation.from));
    if (invitation.kind == RoomEncounterKind::trade)
      return localizedText("multiplayer.invitation.exchange", "{player} would like to trade Dizirud with you.",
                           {{"player", player}});
    return localizedText("multiplayer.invitation.challenge", "{player} challenges you to a battle.",
                         {{"player", player}});
  }
  if (invitation.status == RoomInvitationStatus::declined_busy)
    return localizedText("multiplayer.invitation.unavailable", "{player} is busy right now.",
                         {{"player", LocalizedText(nameOr(invitation.toName, invitation.to))}});
  return localizedText("multiplayer.invitation.summary", "{kind}: {from} to {to}. {status}.",
                       {{"kind", invitation.kind == RoomEncounterKind::trade
                                     ? inviteText("multiplayer.invitation.trade", "Trade invitation")
                                     : inviteText("multiplayer.invitation.battle", "Battle invitation")},
                        {"from", LocalizedText(nameOr(invitation.fromName, invitation.from))},
                        {"to", LocalizedText(nameOr(invitation.toName, invitation.to))},
                        {"status", invitationStatusText(invitation.status)}});
}

bool MultiplayerInvitations::settledForInvitation() const {
  return session.questions == nullptr || session.questions->multiplayerSettled();
}

// Must be taken before the message is applied, since afterRoomMessage finds changes by comparing
// it with the protocol. The values go to the fields by position, so this list and the struct must
// keep the same order.
MultiplayerInvitations::InvitationSnapshot MultiplayerInvitations::invitationSnapshot() const {
  return {protocol.invitation, protocol.ready.has_value(), protocol.rosterChanges, protocol.state};
}

// ---- the player's entry: inviting ----

void MultiplayerInvitations::invitePlayer(const std::string& account, const std::string& accountId, bool trade) {
  // The chosen row may be older than the roster. The id is compared too, so that an account name
  // now held under another id is not invited by mistake.
  const auto found = protocol.players.find(account);
  if (found == protocol.players.end() || found->second.accountId != accountId ||
      found->second.availability != RoomAvailability::available) {
    session.notice(session.menus.playerStatus(account));
    return;
  }
  // A finished invitation that is still held does not block a new one; an accepted one does.
  if (protocol.invitation && invitationOpen(*protocol.invitation)) {
    session.notice(
        inviteText("multiplayer.invitation.pending",
                   "You or the other player already has a pending invitation. Finish it before sending another."));
    return;
  }
  if (!settledForInvitation() || session.availability(true) != 1) {
    session.notice(
        inviteText("multiplayer.invitation.finish_first", "Finish your current action before sending an invitation."));
    return;
  }
  protocol.presence(static_cast<RoomAvailability>(session.availability(true)));
  if (protocol.invite(account, trade)) {
    // The connection and generation let sending() ignore this record after a reconnect or a new
    // join. It must be set before invitation(false), which would otherwise draw whatever was held
    // before.
    sent = SentInvitation{account, trade, protocol.connection, protocol.generation};
    invitation(false);
  } else {
    session.notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
  }
}

// ---- the invitation screen ----

void MultiplayerInvitations::invitation(bool inPlace) {
  std::vector<MenuRow> rows;
  LocalizedText heading(std::string{});
  const auto waiting = [] { return inviteText("multiplayer.invitation.confirming", "Waiting for confirmation"); };
  if (const SentInvitation* pending = sending()) {
    // Until the room tells the invitation back, the screen says what was sent, not what was held before.
    const LocalizedText player(protocol.displayName(pending->account, ""));
    heading = pending->trade ? localizedText("multiplayer.invitation.sent.trade", "Trade invitation to {player} sent.",
                                             {{"player", player}})
                             : localizedText("multiplayer.invitation.sent.battle",
                                             "Battle invitation to {player} sent.", {{"player", player}});
    rows.push_back({waiting(), nullptr});
  } else if (!protocol.invitation) {
    rows.push_back({inviteText("multiplayer.invitation.empty", "No invitation"), nullptr});
  } else {
    const RoomInvitation& held = *protocol.invitation;
    const std::string id = held.id;
    // Finished, or declined here while the room still says offered: there is nothing left to
    // choose, so no rows are drawn. told is set before leaving, so that alreadyTold recognises the
    // same state if the room repeats it.
    if (!invitationOpen(held) || declinedByPlayer()) {
      if (!session.menus.screenOpen) return;
      told = held;
      leaveWith(declinedByPlayer()
                    ? localizedText("multiplayer.invitation.declining", "Invitation declined. {player} will be told.",
                                    {{"player", LocalizedText(nameOr(held.fromName, held.from))}})
                    : invitationText(protocol.account, held));
      return;
    }
    told = held;
    // The accept and decline rows are gone here, so an accepted offer cannot be answered twice. A
    // decline does not reach this branch, because declinedByPlayer has caught it above.
    if (answer && answer->id == id && held.status == RoomInvitationStatus::offered) {
      // Accepted here; the room's confirmation brings the next step.
      heading = inviteText("multiplayer.invitation.accepting", "Invitation accepted.");
      rows.push_back({waiting(), nullptr});
    } else {
      if (held.status == RoomInvitationStatus::accepted)
        rows.push_back(
            {inviteText("multiplayer.encounter.ready", "Ready to start"), [this, id] { readyForEncounter(id); }});
      if (held.status == RoomInvitationStatus::offered && held.to == protocol.account) {
        rows.push_back({inviteText("multiplayer.invitation.accept", "Accept invitation"),
                        [this, id] { respondToInvitation(id, true); }});
        rows.push_back({inviteText("multiplayer.invitation.decline", "Decline invitation"),
                        [this, id] { respondToInvitation(id, false); }});
      }
      // The inviter can still withdraw after the other player accepted; the row then stands below
      // the ready row.
      if (held.from == protocol.account)
        rows.push_back({inviteText("multiplayer.invitation.cancel", "Withdraw invitation"),
                        [this, id] { withdrawInvitation(id); }});
      heading = invitationText(protocol.account, held);
    }
  }
  session.menus.showMenu("invitation", std::move(rows), {}, inPlace, std::move(heading), AudioEvent::MenuMove);
  // A change in place is said as the screen's opening is: what changed, and where the focus is.
  if (inPlace) session.menus.announceShown();
}

const MultiplayerInvitations::SentInvitation* MultiplayerInvitations::sending() const {
  // The record may still exist when the wait is over, so this test tells whether an invitation is
  // waiting. One sent on connection 3 gives null once the protocol is on connection 4. The pointer
  // leads into sent and is invalid after its reset.
  if (!sent || sent->connection != protocol.connection || sent->generation != protocol.generation ||
      protocol.state != RoomConnectionState::connected || (protocol.invitation && invitationOpen(*protocol.invitation)))
    return nullptr;
  return &*sent;
}

// Bridges the time between the player's decline and the room's word on it. The room still calls
// the invitation offered then, and without this test the screen and the root menu would offer it
// again.
bool MultiplayerInvitations::declinedByPlayer() const {
  return answer && !answer->accept && protocol.invitation && protocol.invitation->id == answer->id &&
         protocol.invitation->status == RoomInvitationStatus::offered;
}

bool MultiplayerInvitations::invitationOffered() const {
  return protocol.invitation && invitationOpen(*protocol.invitation) && !declinedByPlayer();
}

// An empty told is unequal to any invitation, so the result is false until the screen has said
// one.
bool MultiplayerInvitations::alreadyTold(const RoomInvitation& invitation) const { return told == invitation; }

void MultiplayerInvitations::leaveWith(const LocalizedText& text) {
  if (session.menus.openedFromGame) {
    session.menus.returnToWorld(text);
    return;
  }
  // The guard lives to the end of the function, so that the root menu opens while it is in force.
  const auto navigating = context.tools.menus.backNavigationWhile(true);
  session.menus.root(text);
}

bool MultiplayerInvitations::inviteRefused(const LocalizedText& reason) {
  if (!sending()) return false;
  // Dropped before the screen is looked at, so a refusal ends the wait even when the player has
  // moved to another screen. The false returned then means that the reason has not been said.
  sent.reset();
  if (!session.menus.screenOpen || session.menus.screen != "invitation") return false;
  leaveWith(reason);
  return true;
}

void MultiplayerInvitations::respondToInvitation(const std::string& id, bool accept) {
  // Only accepting needs a settled room and an available player. Declining skips the test, which
  // declineOnLeaving relies on.
  if (accept && (!settledForInvitation() || session.availability(true) != 1)) {
    session.notice(
        inviteText("multiplayer.invitation.finish_first", "Finish your current action before sending an invitation."));
    return;
  }
  protocol.presence(static_cast<RoomAvailability>(session.availability(true)));
  if (protocol.invitation && protocol.invitation->id == id &&
      protocol.respondInvitation(accept ? InvitationAnswer::accept : InvitationAnswer::decline)) {
    // The answer is said at once; the room's word on it follows when it comes.
    answer = SentAnswer{id, accept};
    // Needs answer to be set already: after a decline, declinedByPlayer is true and the screen
    // leaves through leaveWith; after an accept, the waiting row is drawn.
    invitation(false);
    return;
  }
  session.notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
}

bool MultiplayerInvitations::declineOnLeaving() {
  // An answer on record stands, whether accept or decline, so leaving the screen after accepting
  // does not turn into a decline.
  if (!protocol.invitation || answer) return false;
  const RoomInvitation& held = *protocol.invitation;
  if (held.status != RoomInvitationStatus::offered || held.to != protocol.account) return false;
  respondToInvitation(held.id, false);
  return true;
}

void MultiplayerInvitations::withdrawInvitation(const std::string& id) {
  // cancelInvitation takes no id, so the comparison before it keeps an old row from withdrawing a
  // newer invitation. On success the screen changes when afterRoomMessage sees the new status.
  if (protocol.invitation && protocol.invitation->id == id && protocol.cancelInvitation()) return;
  session.notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
}

void MultiplayerInvitations::readyForEncounter(const std::string& id) {
  if (!settledForInvitation() || session.availability(true) != 1 || !protocol.invitation ||
      protocol.invitation->id != id)
    return;
  bool queued = false;
  try {
    const bool battle = protocol.invitation->kind == RoomEncounterKind::battle;
    std::string team;
    // Only a battle carries a team and the rules tag; a trade declares ready with two empty
    // strings. If writing the team throws, the handler below gives the notice and nothing has been
    // declared.
    if (battle) {
      team = writeOnlineTeam(context.tools.database, context.tools.state.party);
    }
    protocol.presence(static_cast<RoomAvailability>(session.availability(true)));
    queued = protocol.invitationReady(team, battle ? std::string(kOnlineRulesTag) : std::string());
  } catch (const std::exception&) {
    session.notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
    return;
  }
  if (!queued) {
    session.notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
    return;
  }
  encounterPending = true;
  session.menus.encounterWaiting();
}

// ---- after each room message ----

void MultiplayerInvitations::afterRoomMessage(const InvitationSnapshot& before) {
  session.personalViews.updatePersonalViews();
  // The declaration stood before the message and is gone now, so the encounter was dropped: the
  // player is no longer kept busy, and an open screen goes back to the invitation.
  if (before.ready && !protocol.ready) {
    encounterPending = false;
    if (session.menus.screenOpen) invitation(false);
  }
  if (protocol.encounterNotice) {
    // startEncounter reads protocol.ready, so a confirmed notice alone is not enough to start.
    if (protocol.encounterNotice->confirmed && protocol.ready) {
      startEncounter();
      return;
    }
    if (session.menus.screenOpen) session.menus.encounterWaiting();
  }
  if (session.menus.screenOpen && protocol.ready && protocol.state == RoomConnectionState::closed)
    session.menus.encounterWaiting();
  // Players who came or went, or whose status changed, reach an open room screen at once.
  const bool rosterChanged = protocol.rosterChanges != before.rosterChanges;
  if (rosterChanged || protocol.state != before.state) session.roomPlayersChanged();
  if (session.menus.screenOpen && session.menus.screen == "player" && rosterChanged) {
    const auto found = protocol.players.find(session.menus.selectedAccount);
    if (found == protocol.players.end() || found->second.accountId != session.menus.selectedAccountId)
      session.menus.players();
    else
      session.menus.player(session.menus.selectedAccount);
  }
  const bool changed = protocol.invitation != before.invitation;
  if (changed) {
    const std::optional<RoomInvitation>& held = protocol.invitation;
    // The records are cleared before the redraw below. If the room answers an invitation with
    // declined_busy, that status is not open and sending() would still report a wait; with sent
    // reset, invitation(true) says that the player is busy.
    if (sent && held && held->from == protocol.account && held->to == sent->account) sent.reset();
    if (answer && (!held || held->id != answer->id || held->status != RoomInvitationStatus::offered)) answer.reset();
  }
  if (changed && protocol.invitation && protocol.invitation->status == RoomInvitationStatus::offered &&
      protocol.invitation->to == protocol.account) {
    // A player reading the room's list stands in the room as much as one walking there: the offer reaches her too,
    // as her availability told the room.
    if (settledForInvitation() && session.availability(false) == 1 && session.inTheRoom()) {
      // Both flags must be set before the screen is drawn: renderMenu does nothing while
      // screenOpen is false, and openedFromGame decides that leaving leads back to the world.
      session.menus.screenOpen = true;
      session.menus.openedFromGame = true;
      invitation(false);
    } else {
      // Goes straight to the protocol without touching answer or the screen, so the player is not
      // interrupted.
      protocol.respondInvitation(InvitationAnswer::busy);
    }
  } else if (changed && session.menus.screenOpen && session.menus.screen == "invitation") {
    invitation(true);
  }
  // Comes last, because the steps above may have changed what the player is busy with.
  protocol.presence(static_cast<RoomAvailability>(session.availability(false)));
}

// ---- the encounter ----

void MultiplayerInvitations::startEncounter() {
  if (!protocol.ready) {
    if (!context.core.isSafePoint())
      session.notice(
          inviteText("multiplayer.load_first", "Load a game and finish the current action before connecting."));
    return;
  }
  const RoomReadyDeclaration encounter = *protocol.ready;
  encounterPending = false;
  try {
    if (encounter.kind == RoomEncounterKind::trade) {
      // The hook may be unset; throwing brings that case to the same handler as a failed start.
      if (!neighbours.openEncounterTrade) throw std::runtime_error("No Trade Center for the encounter");
      neighbours.openEncounterTrade(encounter.invitation, session.menus.openedFromGame);
    } else {
      online.startEncounterBattle(encounter.invitation, 1);
    }
  } catch (const std::exception&) {
    // Busy again only if the declaration still stands. The invitation and the screen stay as they
    // are, since the clearing below runs only after a start that did not throw.
    encounterPending = protocol.ready.has_value();
    session.notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
    return;
  }
  protocol.clearInvitation();
  session.menus.screenOpen = false;
  session.menus.openedFromGame = false;
  session.chatLines.prompt.reset();
  session.menus.rowActions.clear();
}

}  // namespace yorl
