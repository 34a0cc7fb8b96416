// The players of the multiplayer screen: the players in the room, one player's menu and options, the confirmation
// before blocking, the kept player report and the blocked players. Every row keeps by value what it acts on.
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session_impl.h"

namespace yorl {
namespace {

// Builds the screen's player menus from the room state the protocol holds at that moment, and
// hands each menu over as rows that pair a text with an action. The player list leads to one
// player's entry, which offers invitations and the options; the options lead to the block
// confirmation and the report menu. Each of the per-player menus stores whom it is about in shared
// selection fields. When a block list arrives, those fields decide which player's options are
// rebuilt. Blocking, unblocking and reporting go out as realtime requests of the session.
LocalizedText playerText(const char* key, const char* english) { return localizedText(key, english, {}); }

}  // namespace

LocalizedText availabilityText(RoomAvailability availability) {
  switch (availability) {
    case RoomAvailability::none:
      return playerText("multiplayer.availability.unknown", "Status unavailable");
    case RoomAvailability::available:
      return playerText("multiplayer.availability.available", "Available");
    case RoomAvailability::busy:
      return playerText("multiplayer.availability.busy", "Busy");
    case RoomAvailability::battle:
      return playerText("multiplayer.availability.battle", "In battle");
    case RoomAvailability::trade:
      return playerText("multiplayer.availability.trade", "Trading");
  }
  // Reached only by a value that no case names, such as an integer cast to the type.
  throw std::logic_error("Unknown player availability");
}

LocalizedText MultiplayerMenus::playerStatus(const std::string& account) const {
  const auto found = protocol.players.find(account);
  // A player may leave between two lookups, so the end iterator is handled before the entry is
  // read.
  if (found == protocol.players.end()) return playerText("multiplayer.player.left", "This player has left the room.");
  return localizedText("multiplayer.player.status", "{account}: {status}",
                       {{"account", LocalizedText(protocol.displayName(account, ""))},
                        {"status", availabilityText(found->second.availability)}});
}

// Looks the player up again when the status row is chosen, so the reason given is the one that
// holds then, including that the player has left.
LocalizedText MultiplayerMenus::uninvitable(const std::string& account) const {
  const auto found = protocol.players.find(account);
  if (found == protocol.players.end()) return playerText("multiplayer.player.left", "This player has left the room.");
  const std::map<std::string, LocalizedText> who = {{"account", LocalizedText(protocol.displayName(account, ""))}};
  switch (found->second.availability) {
    case RoomAvailability::battle:
      return localizedText("multiplayer.player.uninvitable.battle",
                           "{account} is in a battle and cannot be invited now.", who);
    case RoomAvailability::trade:
      return localizedText("multiplayer.player.uninvitable.trade", "{account} is trading and cannot be invited now.",
                           who);
    case RoomAvailability::none:
      return localizedText("multiplayer.player.uninvitable.unknown",
                           "{account} cannot be invited now: their status is unavailable.", who);
    // Both cases leave the switch for the busy text below. Unlike availabilityText, a value
    // without a case gets that text too instead of an exception.
    case RoomAvailability::busy:
    case RoomAvailability::available:
      break;
  }
  // An available player's entry offers the invitations instead (see player): this text is never asked for one.
  return localizedText("multiplayer.player.uninvitable.busy", "{account} is busy and cannot be invited now.", who);
}

void MultiplayerMenus::players() {
  std::vector<MenuRow> rows;
  std::vector<std::string> ids;
  for (const auto& [account, entry] : protocol.players) {
    (void)entry;
    // The row copies the name, because the room's entry can be gone by the time it is chosen. The
    // action therefore checks again and only gives a notice if the player has left.
    rows.push_back({playerStatus(account), [this, account = account] {
                      if (protocol.players.contains(account))
                        player(account);
                      else
                        session.notice(playerText("multiplayer.player.left", "This player has left the room."));
                    }});
    // Ids run parallel to the rows. The placeholder row for an empty room gets none.
    ids.push_back("player:" + account);
  }
  if (rows.empty()) rows.push_back({playerText("multiplayer.players.empty", "No other players in this room"), nullptr});
  showMenu("players", std::move(rows), std::move(ids), false, LocalizedText(std::string()), AudioEvent::MenuMove);
}

void MultiplayerMenus::player(const std::string& account) {
  const auto found = protocol.players.find(account);
  // The selection is stored even for a player who has left; the account id is then empty, no
  // options row is added, and the entry consists of the one row saying so.
  selectedAccount = account;
  selectedAccountId = found == protocol.players.end() ? std::string() : found->second.accountId;
  std::vector<MenuRow> rows;
  std::vector<std::string> ids;
  session.invitations.addInviteRows(account, rows, ids);
  if (!selectedAccountId.empty()) {
    // A local copy for the row to capture: the member changes as soon as another player's menu is
    // opened.
    const std::string accountId = selectedAccountId;
    rows.push_back({playerText("multiplayer.player.options", "Player options"),
                    [this, accountId, account] { playerOptions(accountId, account); }});
    ids.emplace_back("options");
  }
  // With nothing to do for the player, the status is the entry's one row and no title says it a second time.
  const bool statusOnly = rows.empty();
  // Chosen, it says why no invitation can go out now (the entry follows the room, so the status is still the one
  // shown).
  if (statusOnly) rows.push_back({playerStatus(account), [this, account] { session.notice(uninvitable(account)); }});
  showMenu("player", std::move(rows), std::move(ids), false,
           statusOnly ? LocalizedText(std::string()) : playerStatus(account), AudioEvent::MenuMove);
}

// An available player in the room can be invited; each row keeps the identity the entry was built with.
void MultiplayerInvitations::addInviteRows(const std::string& account, std::vector<MenuRow>& rows,
                                           std::vector<std::string>& ids) {
  const auto found = protocol.players.find(account);
  // Adding nothing is a normal result: the caller recognises a status-only entry by its rows still
  // being empty.
  if (found == protocol.players.end() || found->second.availability != RoomAvailability::available) return;
  const std::string accountId = found->second.accountId;
  rows.push_back({playerText("multiplayer.invitation.offer.battle", "Invite to battle"),
                  [this, account, accountId] { invitePlayer(account, accountId, false); }});
  ids.emplace_back("battle");
  rows.push_back({playerText("multiplayer.invitation.offer.trade", "Invite to trade"),
                  [this, account, accountId] { invitePlayer(account, accountId, true); }});
  ids.emplace_back("trade");
}

// Does not consult the players in the room, so it also works for someone who has left; the account
// id alone decides between blocking and unblocking.
void MultiplayerMenus::playerOptions(const std::string& accountId, const std::string& account) {
  selectedAccountId = accountId;
  selectedAccount = account;
  const bool blocked = protocol.blocked.contains(accountId);
  std::vector<MenuRow> rows;
  if (blocked) {
    rows.push_back({playerText("multiplayer.unblock", "Unblock player"),
                    [this, accountId] { session.realtimeRequest(RealtimeKind::unblock, false, accountId); }});
  } else {
    rows.push_back({playerText("multiplayer.block", "Block player"), [this, accountId, account] {
                      // Asks for row 0, the cancel row, before the confirmation is shown.
                      context.tools.menus.focusNext(0);
                      blockConfirm(accountId, account);
                    }});
  }
  rows.push_back({playerText("multiplayer.report", "Report player"), [this, accountId, account] {
                    // A draft that already exists is kept. With a draft about Ann, choosing to
                    // report Bob opens the one about Ann, and the title names her.
                    if (!reportDraft) reportDraft = ReportDraft{accountId, account, "", ""};
                    reportMenu();
                  }});
  showMenu("player-options", std::move(rows), {}, false, LocalizedText(std::string()), AudioEvent::MenuMove);
}

void MultiplayerMenus::blockConfirm(const std::string& accountId, const std::string& account) {
  selectedAccountId = accountId;
  selectedAccount = account;
  // "Cancel" comes first so that the focus starts on it.
  showMenu("block-confirm",
           {{playerText("multiplayer.block.cancel", "Cancel blocking"),
             [this, accountId, account] { playerOptions(accountId, account); }},
            {localizedText("multiplayer.block.confirm", "Block {account}? You can undo this under Blocked players.",
                           {{"account", LocalizedText(account)}}),
             [this, accountId] { session.realtimeRequest(RealtimeKind::block, false, accountId); }}},
           {}, false, LocalizedText(std::string()), AudioEvent::MenuMove);
}

void MultiplayerMenus::reportMenu() {
  // A session reset also clears the draft, and the code below reads it without further checks.
  if (!reportDraft) {
    root();
    return;
  }
  std::vector<MenuRow> rows;
  // The rows follow the draft: a new one offers describe and discard, a described one adds send,
  // and one whose request was built offers only send and discard.
  if (reportDraft->requestId.empty())
    rows.push_back({playerText("multiplayer.report.edit", "Describe what happened"), [this] {
                      // Once a request was built the report is fixed: a retry sends the same text under its id.
                      if (!reportDraft || !reportDraft->requestId.empty()) return;
                      // A report prompt that is already open is left alone, since assigning a new
                      // one would replace its state; any other kind of prompt gives way.
                      if (!session.chatLines.prompt ||
                          !std::holds_alternative<MultiplayerChat::ReportPrompt>(*session.chatLines.prompt))
                        session.chatLines.prompt = MultiplayerChat::ReportPrompt{};
                    }});
  if (!reportDraft->description.empty())
    rows.push_back({playerText("multiplayer.report.send", "Send report"), [this] {
                      // Reads the draft when chosen, as it may have been dropped since the menu
                      // was built.
                      if (reportDraft) session.realtimeRequest(RealtimeKind::report, false, reportDraft->accountId);
                    }});
  rows.push_back({playerText("multiplayer.report.discard", "Discard report draft"), [this] {
                    // Dropping the draft also ends a fixed report, so the next one starts with an
                    // empty request id and can be edited.
                    reportDraft.reset();
                    root();
                  }});
  showMenu("report", std::move(rows), {}, false,
           localizedText("multiplayer.report.target", "Report about {account}",
                         {{"account", LocalizedText(reportDraft->account)}}),
           AudioEvent::MenuMove);
}

void MultiplayerMenus::blockedPlayers() {
  std::vector<MenuRow> rows;
  std::vector<std::string> ids;
  for (const auto& [accountId, name] : protocol.blocked) {
    rows.push_back(
        {localizedText("multiplayer.unblock_named", "Unblock {account}", {{"account", LocalizedText(name)}}),
         [this, accountId = accountId] { session.realtimeRequest(RealtimeKind::unblock, false, accountId); }});
    // The account id identifies the row, so two blocked players with the same name stay distinct.
    ids.push_back(accountId);
  }
  if (rows.empty()) rows.push_back({playerText("multiplayer.blocks.empty", "No blocked players"), nullptr});
  showMenu("blocked", std::move(rows), std::move(ids), false, LocalizedText(std::string()), AudioEvent::MenuMove);
}

// After a block list arrived for the player's own request: the menu that asked shows the new state.
void MultiplayerMenus::blockListShown() {
  // The reply can arrive after the screen was closed, and must not bring a menu up then.
  if (!screenOpen) return;
  // After a block is confirmed, the same player's options return with the unblock row. After
  // unblocking from the list of blocked players, that list is built again without the entry.
  if (screen == "player" || screen == "player-options" || screen == "block-confirm")
    playerOptions(selectedAccountId, selectedAccount);
  else
    blockedPlayers();
}

}  // namespace yorl
