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
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"
#include "online/online_team.h"

namespace yorl {
namespace {

// Carries an invitation from offer to shared encounter, with the protocol's held invitation as the
// state that the steps share. Rows act on that invitation by id, and the outcome comes back
// through a room message, after which afterRoomMessage compares the protocol with an earlier
// snapshot and updates the screens. Once an invitation is accepted, readyForEncounter declares the
// player ready and shows the waiting screen. A confirmed encounter notice then leads to
// startEncounter, which clears the invitation after the battle or trade has begun.
LocalizedText inviteText(const char* key, const char* english) { return localizedText(key, english, {}); }

// Gives the short status that ends the summary sentence. The busy text has a {player} placeholder
// that is not filled here; invitationText handles that status itself before it would ask for this
// one.
LocalizedText invitationStatusText(RoomInvitationStatus status) {
  switch (status) {
    case RoomInvitationStatus::offered:
      return inviteText("multiplayer.invitation.offered", "Offered");
    case RoomInvitationStatus::accepted:
      return inviteText("multiplayer.invitation.accepted", "Accepted");
    case RoomInvitationStatus::declined:
      return inviteText("multiplayer.invitation.declined", "Declined");
    case RoomInvitationStatus::declined_busy:
      return inviteText("multiplayer.invitation.unavailable",
                        "{player} is currently busy. The invitation was declined.");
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

// Offered and accepted are the two states that can still lead to an encounter; the others are
// final and do not block a new invitation.
bool invitationOpen(const RoomInvitation& invitation) {
  return invitation.status == RoomInvitationStatus::offered || invitation.status == RoomInvitationStatus::accepted;
}

// Returns a reference to one of its arguments, so both must outlive the use of the result; the
// callers pass fields of an invitation they hold.
const std::string& nameOr(const std::string& name, const std::string& account) { return name.empty() ? account : name; }

}  // namespace

// The cases are tested from the most specific to the general one. An offer to the player becomes a
// question, a busy refusal names the invited player, and the rest is a summary: an accepted trade
// from Ann to Bob reads "Trade invitation: Ann to Bob. Accepted." The sender of an open offer gets
// the summary too.
LocalizedText invitationText(const MultiplayerSession::Impl& session, const RoomInvitation& invitation) {
  if (invitation.status == RoomInvitationStatus::offered && invitation.to == session.protocol.account) {
    const LocalizedText player(nameOr(invitation.fromName, invitation.from));
    if (invitation.kind == RoomEncounterKind::trade)
      return localizedText("multiplayer.invitation.exchange", "{player} would like to trade Dizirud with you.",
                           {{"player", player}});
    return localizedText("multiplayer.invitation.challenge", "{player} challenges you to a battle.",
                         {{"player", player}});
  }
  if (invitation.status == RoomInvitationStatus::declined_busy)
    return localizedText("multiplayer.invitation.unavailable",
                         "{player} is currently busy. The invitation was declined.",
                         {{"player", LocalizedText(nameOr(invitation.toName, invitation.to))}});
  return localizedText("multiplayer.invitation.summary", "{kind}: {from} to {to}. {status}.",
                       {{"kind", invitation.kind == RoomEncounterKind::trade
                                     ? inviteText("multiplayer.invitation.trade", "Trade invitation")
                                     : inviteText("multiplayer.invitation.battle", "Battle invitation")},
                        {"from", LocalizedText(nameOr(invitation.fromName, invitation.from))},
                        {"to", LocalizedText(nameOr(invitation.toName, invitation.to))},
                        {"status", invitationStatusText(invitation.status)}});
}

// Without a questions object there is nothing to wait for, and the player counts as settled.
bool MultiplayerSession::Impl::settledForInvitation() const {
  return questions == nullptr || questions->multiplayerSettled();
}

// Taken before a room message is parsed and handed to afterRoomMessage, which finds out from it
// what the message changed. The ready declaration is reduced to whether there was one.
MultiplayerSession::Impl::InvitationSnapshot MultiplayerSession::Impl::invitationSnapshot() const {
  return {protocol.invitation, protocol.ready.has_value(), protocol.players, protocol.state};
}

// ---- the player's entry: inviting ----

void MultiplayerSession::Impl::invitePlayer(const std::string& account, const std::string& accountId, bool trade) {
  const auto found = protocol.players.find(account);
  // The account is looked up again because the room may have changed since the entry was shown. A
  // different accountId under the same account is another player, who must not receive this
  // invitation.
  if (found == protocol.players.end() || found->second.accountId != accountId ||
      found->second.availability != RoomAvailability::available) {
    notice(playerStatus(account));
    return;
  }
  // An ended invitation may still be held here; it does not stand in the way of a new one.
  if (protocol.invitation && invitationOpen(*protocol.invitation)) {
    notice(inviteText("multiplayer.invitation.pending",
                      "You or the other player already has a pending invitation. Finish it before sending another."));
    return;
  }
  if (!settledForInvitation() || availability(true) != 1) {
    notice(
        inviteText("multiplayer.invitation.finish_first", "Finish your current action before sending an invitation."));
    return;
  }
  // The current availability goes out ahead of the invitation itself.
  protocol.presence(static_cast<RoomAvailability>(availability(true)));
  if (protocol.invite(account, trade))
    invitation(false);
  else
    notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
}

// ---- the invitation screen ----

void MultiplayerSession::Impl::invitation(bool inPlace) {
  std::vector<MenuRow> rows;
  LocalizedText heading(std::string{});
  if (!protocol.invitation) {
    rows.push_back({inviteText("multiplayer.invitation.empty", "No invitation"), nullptr});
  } else {
    const RoomInvitation& held = *protocol.invitation;
    // Copied so that the row actions own it: held refers into the protocol, whose invitation may
    // be replaced before a row is chosen.
    const std::string id = held.id;
    // The conditions are independent, so rows can add up. An accepted invitation gives its sender
    // "Ready to start" and "Withdraw invitation" but the invited player the first alone; an open
    // offer gives the invited player accept and decline, its sender withdraw.
    if (held.status == RoomInvitationStatus::accepted)
      rows.push_back(
          {inviteText("multiplayer.encounter.ready", "Ready to start"), [this, id] { readyForEncounter(id); }});
    if (held.status == RoomInvitationStatus::offered && held.to == protocol.account) {
      rows.push_back({inviteText("multiplayer.invitation.accept", "Accept invitation"),
                      [this, id] { respondToInvitation(id, true); }});
      rows.push_back({inviteText("multiplayer.invitation.decline", "Decline invitation"),
                      [this, id] { respondToInvitation(id, false); }});
    }
    if (invitationOpen(held) && held.from == protocol.account)
      rows.push_back(
          {inviteText("multiplayer.invitation.cancel", "Withdraw invitation"), [this, id] { withdrawInvitation(id); }});
    // Without an action, as after a decline, the text becomes the single row, so the menu is not
    // empty; otherwise it stands above the actions as the heading.
    if (rows.empty())
      rows.push_back({invitationText(*this, held), nullptr});
    else
      heading = invitationText(*this, held);
  }
  showMenu("invitation", std::move(rows), {}, inPlace, std::move(heading), AudioEvent::MenuMove);
}

void MultiplayerSession::Impl::respondToInvitation(const std::string& id, bool accept) {
  // Accepting needs a free player, since it leads into an encounter; declining is possible in the
  // middle of another action.
  if (accept && (!settledForInvitation() || availability(true) != 1)) {
    notice(
        inviteText("multiplayer.invitation.finish_first", "Finish your current action before sending an invitation."));
    return;
  }
  protocol.presence(static_cast<RoomAvailability>(availability(true)));
  // The id is compared before the answer is sent, so a row built for a replaced invitation sends
  // nothing and ends in the notice below.
  if (protocol.invitation && protocol.invitation->id == id &&
      protocol.respondInvitation(accept ? InvitationAnswer::accept : InvitationAnswer::decline))
    return;
  notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
}

void MultiplayerSession::Impl::withdrawInvitation(const std::string& id) {
  // The short circuit keeps a stale row from withdrawing a newer invitation.
  if (protocol.invitation && protocol.invitation->id == id && protocol.cancelInvitation()) return;
  notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
}

void MultiplayerSession::Impl::readyForEncounter(const std::string& id) {
  // A stale id or a player who is not free ends here without a notice, unlike in the answers
  // above.
  if (!settledForInvitation() || availability(true) != 1 || !protocol.invitation || protocol.invitation->id != id)
    return;
  bool queued = false;
  try {
    const bool battle = protocol.invitation->kind == RoomEncounterKind::battle;
    std::string team;
    // A battle sends the written party and the rules tag; a trade sends both as empty strings.
    // Writing the team happens inside the try, so a party that cannot be written ends in the
    // notice with nothing declared.
    if (battle) {
      team = writeOnlineTeam(context.tools.database, context.tools.state.party);
    }
    protocol.presence(static_cast<RoomAvailability>(availability(true)));
    queued = protocol.invitationReady(team, battle ? std::string(kOnlineRulesTag) : std::string());
  } catch (const std::exception&) {
    notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
    return;
  }
  if (!queued) {
    notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
    return;
  }
  // Set after the declaration was queued, so a failed attempt leaves no encounter pending.
  encounterPending = true;
  encounterWaiting();
}

// ---- after each room message ----

void MultiplayerSession::Impl::afterRoomMessage(const InvitationSnapshot& before) {
  updatePersonalViews();
  // The declaration was there before the message and is gone now: the encounter is off, and an
  // open screen falls back from waiting to the invitation.
  if (before.ready && !protocol.ready) {
    encounterPending = false;
    if (screenOpen) invitation(false);
  }
  if (protocol.encounterNotice) {
    // A confirmed notice counts only while the ready declaration is still held. The return skips
    // the steps below, which would refresh screens that startEncounter has just left.
    if (protocol.encounterNotice->confirmed && protocol.ready) {
      startEncounter();
      return;
    }
    if (screenOpen) encounterWaiting();
  }
  // A connection lost while the player was ready brings no notice, so the waiting screen is
  // refreshed here.
  if (screenOpen && protocol.ready && protocol.state == RoomConnectionState::closed) encounterWaiting();
  // Players who came or went, or whose status changed, reach an open room screen at once.
  if (protocol.players != before.players || protocol.state != before.state) roomPlayersChanged();
  // The open entry is rebuilt while it still belongs to the same player; if the account is gone or
  // now has another accountId, the player list replaces it.
  if (screenOpen && screen == "player" && protocol.players != before.players) {
    const auto found = protocol.players.find(selectedAccount);
    if (found == protocol.players.end() || found->second.accountId != selectedAccountId)
      players();
    else
      player(selectedAccount);
  }
  // Comparing with the snapshot lets an offer be handled once: later messages that leave it
  // unchanged neither reopen the screen nor answer it again.
  const bool changed = protocol.invitation != before.invitation;
  if (changed && protocol.invitation && protocol.invitation->status == RoomInvitationStatus::offered &&
      protocol.invitation->to == protocol.account) {
    // The offer takes the screen when the player is settled, available and has no menu open. In
    // the other cases it is answered as busy at once, so the sender is not left waiting.
    if (settledForInvitation() && availability(false) == 1 && context.tools.menus.current().empty()) {
      screenOpen = true;
      openedFromGame = true;
      invitation(false);
    } else {
      protocol.respondInvitation(InvitationAnswer::busy);
    }
  } else if (changed && screenOpen && screen == "invitation") {
    // The invitation changed under its open screen, so the rows are rebuilt in place to match the
    // new status and id.
    invitation(true);
  }
  // Availability is read anew at the end, as the steps above may have opened or changed a screen.
  protocol.presence(static_cast<RoomAvailability>(availability(false)));
}

// ---- the encounter ----

void MultiplayerSession::Impl::startEncounter() {
  if (!protocol.ready) {
    if (!context.core.isSafePoint())
      notice(inviteText("multiplayer.load_first", "Load a game and finish the current action before connecting."));
    return;
  }
  // A copy, because the protocol's own declaration may change during the calls below and the
  // invitation id is still needed.
  const RoomReadyDeclaration encounter = *protocol.ready;
  // Cleared ahead of the start; the catch sets it again if the declaration is still held, so a
  // failed start leaves the encounter pending.
  encounterPending = false;
  try {
    if (encounter.kind == RoomEncounterKind::trade) {
      // Thrown inside the try so that a missing trade opener takes the same path as a battle that
      // fails to start.
      if (!neighbours.openEncounterTrade) throw std::runtime_error("No Trade Center for the encounter");
      neighbours.openEncounterTrade(encounter.invitation);
    } else {
      online.startEncounterBattle(encounter.invitation, 1);
    }
  } catch (const std::exception&) {
    encounterPending = protocol.ready.has_value();
    notice(inviteText("multiplayer.request_failed", "The multiplayer request could not be completed."));
    return;
  }
  // Reached after a successful start alone. On failure the invitation, the screen and its rows
  // stay as they were.
  protocol.clearInvitation();
  screenOpen = false;
  openedFromGame = false;
  prompt.reset();
  rowActions.clear();
}

}  // namespace yorl
