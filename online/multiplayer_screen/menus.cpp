// The multiplayer screen: how its menus are drawn into the game's one "multiplayer" menu with the focus kept by row
// id, the root menu, joining from the screen, closing it, the chat history, the logged-in players, composing with the
// draft question, and the routing of the player's actions while the screen or a chat prompt is open.
#include <algorithm>
#include <utility>

#include "game/base/feature_groups.h"
#include "game/base/speech_settings.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"
#include "online/multiplayer_screen/chat.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"
#include "online/system_menu_return.h"

namespace yorl {
namespace {

// Draws the multiplayer screens through showMenu, which stores title, labels, ids and actions and
// has renderMenu put them into the menu; choose() later runs the action stored for a row. Keys
// arrive at MultiplayerSession::action, which tries them in a fixed order: mute, an awaited
// answer, opening, the chat keys, an open prompt, then the open screen. deferredOpen carries a
// join over an interruption: 1 waits for the sign-in, 2 for a loaded game, 3 for the room.
// runDeferredOpen takes up a waiting join, and enterRoomAfterConnect ends it once the room is
// ready.
constexpr std::size_t kHistoryRows = 100;
constexpr const char* kMenuId = "multiplayer";

LocalizedText menuText(const char* key, const char* english) { return localizedText(key, english, {}); }

// Compares numeric values with both ends included, so the ranges used below depend on the order of
// the Action enumeration.
bool actionInRange(Action action, int low, int high) {
  const int value = static_cast<int>(action);
  return value >= low && value <= high;
}

}  // namespace

using ChatPrompt = MultiplayerChat::ChatPrompt;
using NicknamePrompt = MultiplayerChat::NicknamePrompt;

// ---- drawing ----

void MultiplayerMenus::showMenu(const std::string& id, std::vector<MenuRow> rows, std::vector<std::string> ids,
                                bool inPlace, LocalizedText menuTitle, std::optional<AudioEvent> audio) {
  // The focus follows the row's id, not its number, and must be read before screen and rowIds are
  // overwritten. When the logged-in players change from {refresh} with row 0 selected to
  // {online:a, online:b, refresh}, kept is refresh and the focus becomes 2. Another screen, or
  // rows without ids, keeps no focus.
  std::optional<std::string> kept;
  const int selected = game.menus().selection();
  if (id == screen && game.menus().current() == kMenuId && selected >= 0 &&
      static_cast<std::size_t>(selected) < rowIds.size())
    kept = rowIds[static_cast<std::size_t>(selected)];
  title = std::move(menuTitle);
  screen = id;
  rowLabels.clear();
  rowActions.clear();
  for (MenuRow& row : rows) {
    rowLabels.push_back(std::move(row.label));
    rowActions.push_back(std::move(row.action));
  }
  // May be shorter than the rows, as several screens pass no ids; that is why the lookup above
  // checks the selection against rowIds and not against the labels.
  rowIds = std::move(ids);
  std::optional<std::int32_t> focus;
  if (kept) {
    const auto found = std::find(rowIds.begin(), rowIds.end(), *kept);
    if (found != rowIds.end()) focus = static_cast<std::int32_t>(found - rowIds.begin());
  }
  game.menus().activateLanguageRenderer(session.rendererHandle);
  if (focus) {
    if (inPlace)
      game.menus().select(*focus);
    else
      game.menus().focusNext(*focus);
  }
  renderMenu(inPlace, audio);
}

void MultiplayerMenus::renderMenu(bool inPlace, std::optional<AudioEvent> audio) {
  if (!screenOpen) return;
  std::vector<std::string> rows;
  rows.reserve(rowLabels.size());
  // The labels stay LocalizedText until this point, so the stored rows can be rendered again
  // without being rebuilt.
  for (const LocalizedText& label : rowLabels) rows.push_back(label.render(game.localization));
  const std::string heading = title.render(game.localization);
  if (inPlace) {
    // If another menu is in front, its rows must not be replaced. In place the heading is not
    // spoken either; a caller who wants that uses announceShown afterwards.
    if (game.menus().current() != kMenuId) return;
    game.menus().replaceRows(std::move(rows));
    return;
  }
  // The screens share one menu id but get a key each, such as multiplayer:history. It is meant for
  // the open() that follows and so must be set first.
  game.menus().keyNext(std::string(kMenuId) + ":" + screen);
  game.menus().open(kMenuId, std::move(rows), audio);
  // With a heading, the last queued output is taken back and the focused row is announced together
  // with the heading instead.
  if (!heading.empty()) {
    game.outputQueue().dropLast();
    game.menus().announceFocused(audio, heading);
  }
}

void MultiplayerMenus::announceShown() {
  if (!screenOpen || game.menus().current() != kMenuId) return;
  game.menus().announceFocused(AudioEvent::MenuMove, title.render(game.localization));
}

// ---- texts and notices ----

LocalizedText MultiplayerMenus::statusLocalized() const {
  // Holds a function, not a string: statusText is asked at each rendering, so a redrawn row tells
  // the state of that moment. The function captures this and must not outlive the menus.
  return LocalizedText([this](const Localization&) { return session.statusText(); });
}

LocalizedText signInFirstText() {
  return localizedText("multiplayer.sign_in_first",
                       "To join multiplayer, sign in to your online account first. Once you are signed in, the game "
                       "goes on with multiplayer.",
                       {});
}

// ---- the root menu ----

void MultiplayerMenus::root(LocalizedText heading) {
  const auto state = protocol.state;
  // While a join waits for the room, the root menu is not drawn. Once the connection is idle or
  // closed, the wait is over and drawing goes on.
  if (deferredOpen == 3) {
    if (state != RoomConnectionState::idle && state != RoomConnectionState::closed) return;
    deferredOpen = 0;
  }
  if (protocol.ready) {
    encounterWaiting();
    return;
  }
  // Signed in and past the start screen. Without both, only the join and account rows remain.
  const bool full = !online.token().empty() && !game.screen().atStartScreen;
  const bool connected = state == RoomConnectionState::connected;
  const bool off = state == RoomConnectionState::idle || state == RoomConnectionState::closed;
  std::vector<MenuRow> rows;
  std::vector<std::string> ids;
  // Adds a row and its id together, so that both lists stay parallel and showMenu can find the
  // focus again.
  const auto add = [&](const char* id, LocalizedText label, RowAction action) {
    rows.push_back({std::move(label), std::move(action)});
    ids.emplace_back(id);
  };
  add("join",
      connected ? menuText("multiplayer.entry.play", "Continue in the room")
                : menuText("multiplayer.connect", "Join multiplayer"),
      [this] { connectFromScreen(); });
  if (full && off) {
    const std::string name = session.displayName();
    add("nickname",
        localizedText("multiplayer.nickname", "Multiplayer nickname: {name}", {{"name", LocalizedText(name)}}),
        [this] { session.chatLines.prompt = NicknamePrompt{}; });
  }
  if (full && state == RoomConnectionState::closed && protocol.closeReason == RoomCloseReason::already_connected)
    add("takeover", menuText("multiplayer.connection.takeover", "Use this device instead"), [this] { takeover(); });
  if (full && connected) {
    add("online-players", menuText("multiplayer.online_players", "Logged-in players"),
        [this] { onlinePlayers(std::nullopt, AudioEvent::MenuMove); });
    add("history", menuText("multiplayer.history", "Read chat history"), [this] { history(AudioEvent::MenuMove); });
    add("players", menuText("multiplayer.players", "Players in this room"), [this] { players(); });
  }
  if (full && connected && session.invitations.invitationOffered())
    add("invitation", menuText("multiplayer.invitation", "Invitation"),
        [this] { session.invitations.invitation(false); });
  if (full && reportDraft)
    add("report", menuText("multiplayer.report.resume", "Continue player report"), [this] { reportMenu(); });
  if (full && connected && !protocol.accountId.empty())
    add("blocked", menuText("multiplayer.blocks", "Blocked players"),
        [this] { session.realtimeRequest(RealtimeKind::blocks, false, ""); });
  if (full)
    add("status", localizedText("multiplayer.status", "Multiplayer: {status}", {{"status", statusLocalized()}}),
        [this] { session.notice(statusLocalized()); });
  // The account is opened for its own sake here, so a waiting join is forgotten. connectFromScreen
  // opens the same screen with deferredOpen 1, which lets the join go on after the sign-in.
  add("account", menuText("multiplayer.account", "Online account"), [this] {
    deferredOpen = 0;
    online.open(1);
    leaveScreen();
  });
  if (full) {
    add("general-chat",
        session.chatLines.generalMuted ? menuText("multiplayer.general.muted", "General chat: muted")
                                       : menuText("multiplayer.general.audible", "General chat: audible"),
        [this] { session.chatLines.toggleGeneralMute(); });
    // The label changes with the setting but the id does not, so the redraw through root() leaves
    // the focus on this row.
    add("chat-braille",
        game.preferences().speechSettings().chatBraille
            ? menuText("multiplayer.braille.on", "Automatic chat on Braille: on")
            : menuText("multiplayer.braille.off", "Automatic chat on Braille: off"),
        [this] {
          SpeechSettings settings = game.preferences().speechSettings();
          settings.chatBraille = !settings.chatBraille;
          game.feature<SpeechServices>().setSpeechSettings(settings);
          root();
        });
  }
  if (full && state != RoomConnectionState::idle)
    add("disconnect", menuText("multiplayer.disconnect", "Disconnect"), [this] {
      session.reset();
      root();
    });
  showMenu("root", std::move(rows), std::move(ids), false, std::move(heading), AudioEvent::MenuMove);
}

// A shared encounter was agreed and declared ready: the screen waits for it, and the player may ask the game server
// how it stands.
void MultiplayerMenus::encounterWaiting() {
  // A row without an action can be read, and choose() does nothing on it.
  std::vector<MenuRow> rows = {
      {menuText("multiplayer.encounter.waiting", "Waiting for the encounter to start"), nullptr}};
  // Until the server has said something about the encounter, or the connection is gone, there is nothing to check.
  if (protocol.state == RoomConnectionState::closed || protocol.encounterNotice)
    rows.push_back({menuText("multiplayer.encounter.recover", "Check encounter status"), [this] {
                      if (protocol.ready) session.realtimeRequest(RealtimeKind::status, false, "");
                    }});
  showMenu("encounter", std::move(rows), {}, false, LocalizedText(std::string()), AudioEvent::MenuMove);
}

// The other device keeps its connection until the second row is chosen. Back leads to the root
// menu, as the first row does.
void MultiplayerMenus::takeover() {
  showMenu("takeover",
           {{menuText("multiplayer.connection.keep", "Keep the other connection"), [this] { root(); }},
            {menuText("multiplayer.connection.replace", "Disconnect the other device and connect here"),
             [this] { session.startConnecting(true); }}},
           {}, false, LocalizedText(std::string()), AudioEvent::MenuMove);
}

// ---- joining and leaving ----

void MultiplayerMenus::connectFromScreen() {
  const bool startScreen = game.screen().atStartScreen;
  if (!startScreen && !game.isSafePoint()) return;
  session.automaticStartGeneration = game.flow().stateGeneration;
  screenOpen = true;
  // deferredOpen 1 has to outlast the way to the account, so this path uses leaveScreen and not
  // closeScreen, which would set it to 0.
  if (online.token().empty()) {
    deferredOpen = 1;
    session.notice(signInFirstText());
    online.open(1);
    leaveScreen();
    return;
  }
  // closeScreen clears deferredOpen, so 2 is set after it. The generation noted here tells
  // runDeferredOpen whether the game state has changed since: noted as 7 and still 7, the root
  // menu opens; at 8, the join goes on.
  if (startScreen) {
    session.reset();
    closeScreen(0);
    deferredOpen = 2;
    deferredGeneration = game.flow().stateGeneration;
    game.flow().deferredFrameAction = Action::Multiplayer;
    game.requests().receive(Action::Load);
    return;
  }
  switch (protocol.state) {
    case RoomConnectionState::idle:
    case RoomConnectionState::closed:
      session.startConnecting(false);
      return;
    case RoomConnectionState::connected:
      // Already connected, so nothing is dialled: 3 lets enterRoomAfterConnect hand over to the
      // room as soon as its conditions hold.
      deferredOpen = 3;
      session.tick();
      return;
    default:
      return;
  }
}

// Leaves deferredOpen, openedFromGame and the drafts alone; a caller whose path ends here clears
// the flags itself. An unfinished message therefore survives the closing of the screen, though its
// prompt does not.
void MultiplayerMenus::leaveScreen() {
  screenOpen = false;
  session.chatLines.prompt.reset();
  rowActions.clear();
}

// Ends a waiting join as well. Mode 1 hands over to the game's own Back; any other value opens the
// start menu or the main menu, depending on where the player is.
void MultiplayerMenus::closeScreen(int mode) {
  deferredOpen = 0;
  leaveScreen();
  if (mode == 1) {
    game.action(Action::Back);
    return;
  }
  const auto navigating = game.menus().backNavigationWhile(true);
  if (game.screen().atStartScreen)
    game.startScreen().startMenu();
  else
    game.feature<SystemMenuOperations>().openMainMenu();
}

// The room is ready after "Continue in the room" or a join from the screen: the screen gives way to the room.
void MultiplayerMenus::enterRoomAfterConnect() {
  // The conditions must hold together: no request running, the protocol in the same room as the
  // game's map, and current personal views. Otherwise deferredOpen stays 3 and a later call tries
  // again.
  if (deferredOpen != 3 || !session.requests.empty() || protocol.room != game.state.map ||
      !session.personalViews.personalViewsCurrent())
    return;
  // The wait ends even if the screen was closed meanwhile; the menus the player has open by then
  // are left alone.
  deferredOpen = 0;
  if (!screenOpen) return;
  leaveScreen();
  game.menus().clearHistory();
  game.menus().clear();
  sayRoom();
}

void MultiplayerMenus::sayRoom() { game.outputQueue().present(roomWords(game), AudioEvent::MenuMove, false); }

// The order decides what is heard: the menus go and their position announcements are dropped, then
// the reason is said, then the room. Empty words leave only the room. openedFromGame is cleared
// here because leaveScreen does not do it.
void MultiplayerMenus::returnToWorld(const LocalizedText& words) {
  leaveScreen();
  openedFromGame = false;
  game.menus().clear();
  // Rows the screen announced in this same turn are gone with it (an offer the room declined busy at once): she
  // hears why and where she stands, never a row she no longer has after the room.
  game.outputQueue().dropPositionAnnouncements();
  const std::string said = words.render(game.localization);
  if (!said.empty()) game.outputQueue().present(said, AudioEvent::MenuMove, true);
  sayRoom();
}

// ---- chat history and logged-in players ----

void MultiplayerMenus::history(std::optional<AudioEvent> audio) {
  std::vector<MenuRow> rows;
  rows.push_back({protocol.channel == ChatChannel::general ? menuText("multiplayer.channel.general", "General")
                                                           : menuText("multiplayer.channel.room", "Current room"),
                  [this] {
                    protocol.toggleChannel();
                    history(AudioEvent::MenuMove);
                  }});
  // Counts from 1 and stops at the first missing line or after 100. The channel row is already in
  // the list, so a size of 1 below means that no message was found.
  for (std::size_t n = 1; n <= kHistoryRows; ++n) {
    const std::optional<RoomChatMessage> line = protocol.recentChat(n);
    if (!line) break;
    rows.push_back({session.chatLines.chatLineText(*line), nullptr});
  }
  if (rows.size() == 1)
    rows.push_back({menuText("multiplayer.history.empty", "No messages in this channel yet"), nullptr});
  showMenu("history", std::move(rows), {}, false, LocalizedText(std::string()), audio);
}

void MultiplayerMenus::onlinePlayers(const std::optional<std::map<std::string, std::string>>& list,
                                     std::optional<AudioEvent> audio) {
  std::vector<MenuRow> rows;
  std::vector<std::string> ids;
  // The screen is drawn in two passes. Without a list it shows only the refresh row and requests
  // the players; with the list it shows the names and returns before requesting again.
  if (list) {
    for (const auto& [account, nickname] : *list) {
      rows.push_back({LocalizedText(nickname.empty() ? account : nickname), nullptr});
      // The prefix keeps an account called refresh apart from the id of the refresh row.
      ids.push_back("online:" + account);
    }
  } else {
    // The answer requested below is for this screen, so it must not be written into a channel as
    // the reply to an earlier "/who".
    session.chatLines.whoChannel.reset();
  }
  rows.push_back({menuText("multiplayer.online_players.refresh", "Refresh player list"),
                  [this] { onlinePlayers(std::nullopt, AudioEvent::MenuMove); }});
  ids.emplace_back("refresh");
  showMenu("online-players", std::move(rows), std::move(ids), false,
           menuText("multiplayer.online_players", "Logged-in players"), audio);
  if (list) return;
  if (protocol.requestPlayers())
    game.outputQueue().present(game.localize("multiplayer.online_players.loading", "Loading connected players…"),
                               AudioEvent::MenuMove, false);
  else
    session.notice(statusLocalized());
}

// ---- composing ----

bool MultiplayerChat::chatBusy() const {
  // An unset trade hook counts as no trade. An open prompt counts as busy, so a second compose key
  // cannot start another message over the first.
  return prompt.has_value() || !game.isSafePoint() || online.isOpen() ||
         (neighbours.tradeBusy && neighbours.tradeBusy()) || !session.requests.empty();
}

void MultiplayerMenus::compose(ChatChannel channel) {
  // Only a room draft is tied to a place. Written in A and taken up in B, it brings the question;
  // a general draft, or a room draft from the same map, goes straight to the prompt.
  if (channel == ChatChannel::room && !session.chatLines.roomDraft.empty() &&
      session.chatLines.roomDraftRoom != game.state.map) {
    if (!screenOpen) {
      screenOpen = true;
      openedFromGame = true;
    }
    // The answer is valid for this map only. If the player was asked in B and chooses in C,
    // compose runs again and compares the draft with C instead of assigning it to B.
    const std::string askedIn = game.state.map;
    showMenu("draft",
             {{menuText("multiplayer.draft.move", "Edit the previous room's draft for this room"),
               [this, askedIn] {
                 if (game.state.map != askedIn) {
                   compose(ChatChannel::room);
                   return;
                 }
                 session.chatLines.roomDraftRoom = askedIn;
                 session.chatLines.beginChatPrompt(ChatChannel::room);
               }},
              {menuText("multiplayer.draft.discard", "Discard the previous room's draft"),
               [this] {
                 session.chatLines.roomDraft.clear();
                 session.chatLines.roomDraftRoom.clear();
                 root();
               }}},
             {}, false, LocalizedText(std::string()), AudioEvent::MenuMove);
    return;
  }
  session.chatLines.beginChatPrompt(channel);
}

// ---- back and choose on the open screen ----

void MultiplayerMenus::backOnScreen() {
  if (!session.identityCurrent()) return;
  // A chat prompt outside the chat window takes Back as editing code 7, even with no screen open.
  // Other prompts are dropped further down when the screen goes back.
  if (const ChatPrompt* chat = session.chatLines.chatPrompt(); chat != nullptr && !chat->inWindow) {
    session.chatLines.editText(7);
    return;
  }
  if (!screenOpen) return;
  // Back during a join gives it up: the session is reset before the screen closes, so that the
  // connection does not go on without the player.
  if (deferredOpen == 3) {
    session.reset();
    closeScreen(0);
    return;
  }
  if (!session.requests.empty()) {
    session.notice(menuText("account.request.wait", "The request is still running. Please wait a moment."));
    return;
  }
  session.chatLines.prompt.reset();
  const auto navigating = game.menus().backNavigationWhile(true);
  // A declared encounter is not left with Back; its waiting screen is drawn again.
  if (protocol.ready) {
    encounterWaiting();
  } else if (screen == "root") {
    closeScreen(0);
  } else if (screen == "block-confirm") {
    blockConfirm(selectedAccountId, selectedAccount);
  } else if (screen == "player-options") {
    player(selectedAccount);
  } else if (screen == "invitation" && openedFromGame) {
    // Leaving an offer made to the player is her answer to it: the inviter is told, and she hears where she is.
    if (!session.invitations.declineOnLeaving()) returnToWorld(LocalizedText(std::string()));
  } else if (screen == "player" && openedFromGame) {
    screenOpen = false;
    openedFromGame = false;
    rowActions.clear();
    game.feature<WorldOperations>().showRoom();
  } else if (screen == "player") {
    players();
  } else {
    root();
  }
}

void MultiplayerMenus::choose(int row) {
  if (!session.identityCurrent()) return;
  if (!session.requests.empty()) {
    session.notice(menuText("account.request.wait", "The request is still running. Please wait a moment."));
    return;
  }
  // An open prompt blocks the choice, and the bounds check covers a selection that no longer fits
  // the stored actions, for example after leaveScreen emptied them.
  if (!screenOpen || row < 0 || session.chatLines.prompt || static_cast<std::size_t>(row) >= rowActions.size()) return;
  // The action may replace the menu and its actions: it runs from a copy.
  const RowAction action = rowActions[static_cast<std::size_t>(row)];
  if (action) action();
}

// ---- refusals while the room's character answers ----

void MultiplayerMenus::refuseBusy() {
  if (session.remote.scene && session.remote.scene->awaiting) session.remote.sayRequestRunning();
}

// ---- the public face of the screen ----

void MultiplayerSession::runDeferredOpen() {
  Impl& impl = *impl_;
  // Reads the wish and clears it in one step, so it is acted on once. If its condition is not met,
  // such as a sign-in that did not happen, the root menu opens instead.
  const std::uint32_t kind = std::exchange(impl.menus.deferredOpen, 0);
  const bool connectNow = (kind == 1 && !impl.online.token().empty()) ||
                          (kind == 2 && impl.game.flow().stateGeneration != impl.menus.deferredGeneration) || kind == 3;
  if (connectNow) {
    impl.identityCurrent();
    impl.menus.connectFromScreen();
    return;
  }
  openRoot();
}

void MultiplayerSession::openRoot() {
  Impl& impl = *impl_;
  impl.identityCurrent();
  if (!impl.game.screen().atStartScreen && !impl.game.isSafePoint()) return;
  impl.menus.screenOpen = true;
  const auto navigating = impl.game.menus().backNavigationWhile(true);
  impl.menus.root();
}

void MultiplayerSession::choose(int row) { impl_->menus.choose(row); }

bool MultiplayerSession::action(Action action) {
  Impl& impl = *impl_;
  // The result true means the key is used up, false leaves it to the game. Muting comes first and
  // so works even while a room character's answer is awaited.
  if (action == Action::F4Command) {
    impl.chatLines.toggleGeneralMute();
    return true;
  }
  // While a room character's answer is awaited every multiplayer key waits too; repeating and explaining stay the
  // game's.
  if (impl.remote.scene && impl.remote.scene->awaiting) {
    if (action == Action::Repeat || action == Action::Explain) return false;
    impl.menus.refuseBusy();
    return true;
  }
  if (action == Action::Multiplayer && !impl.menus.screenOpen) {
    runDeferredOpen();
    return true;
  }
  if (!impl.identityCurrent()) return false;
  if (action == Action::ToggleChatHistory || action == Action::TogglePlayerList) {
    const bool historyAction = action == Action::ToggleChatHistory;
    // Pressing the key again closes the screen it opened, without the connection and busy checks
    // that opening needs.
    if (impl.menus.screenOpen && impl.menus.screen == (historyAction ? "history" : "online-players")) {
      impl.menus.deferredOpen = 0;
      impl.menus.leaveScreen();
      impl.game.action(Action::Back);
    } else if (impl.protocol.state != RoomConnectionState::connected) {
      impl.notice(impl.menus.statusLocalized());
    } else if (impl.chatLines.chatBusy()) {
      impl.notice(menuText("multiplayer.chat.busy", "Finish your current action before writing to chat."));
    } else {
      const std::optional<AudioEvent> sound =
          impl.game.menus().current().empty() ? std::optional<AudioEvent>(AudioEvent::MenuMove) : std::nullopt;
      impl.menus.screenOpen = true;
      if (historyAction)
        impl.menus.history(sound);
      else
        impl.menus.onlinePlayers(std::nullopt, sound);
    }
    return true;
  }
  if (action == Action::Copy || action == Action::ShiftCopy) {
    if (impl.protocol.state != RoomConnectionState::connected)
      impl.notice(menuText("multiplayer.chat.offline", "Connect to multiplayer before writing to chat."));
    else if (impl.chatLines.chatBusy())
      impl.notice(menuText("multiplayer.chat.busy", "Finish your current action before writing to chat."));
    else
      impl.menus.compose(action == Action::Copy ? ChatChannel::room : ChatChannel::general);
    return true;
  }
  if (action == Action::AltArrow) {
    // Without a room there is no channel to choose: the key says so, as the compose keys do.
    if (impl.protocol.state == RoomConnectionState::idle)
      impl.notice(menuText("multiplayer.history.offline", "Connect to multiplayer to read the chat history."));
    else
      switchChatChannel();
    return true;
  }
  if (actionInRange(action, 52, 60)) {
    // Actions 52 to 60 become messages 1 to 9: 52 - 51 is 1 and 60 - 51 is 9.
    readRecentChatMessage(static_cast<int>(action) - 51);
    return true;
  }
  // The remaining keys become editing codes for the text. Keys without a code are used up too, so
  // that neither the screen nor the game reacts to them behind the prompt.
  if (wantsAction()) {
    switch (static_cast<int>(action)) {
      case 2:
      case 17:
        impl.chatLines.editText(0);
        break;
      case 3:
      case 18:
        impl.chatLines.editText(1);
        break;
      case 4:
        impl.chatLines.editText(6);
        break;
      case 5:
        impl.chatLines.editText(7);
        break;
      case 11:
      case 15:
      case 16:
        impl.chatLines.editText(8);
        break;
      default:
        break;
    }
    return true;
  }
  if (!impl.menus.screenOpen) return false;
  // Tested before the waiting state below, so that the player can still give up a join while the
  // other keys do nothing.
  if (action == Action::Back || action == Action::Multiplayer) {
    impl.menus.backOnScreen();
  } else if (impl.menus.deferredOpen == 3) {
    // While the connection is made the screen shows only its status.
  } else if (actionInRange(action, 0, 3) || action == Action::Repeat || actionInRange(action, 15, 18) ||
             isMenuJump(action)) {
    // Moving is left to the game's menu, which keeps the selection; confirming reads that
    // selection and runs the action stored for it.
    impl.game.action(action);
  } else if (action == Action::Confirm) {
    impl.menus.choose(impl.game.menus().selection());
  }
  // Keys with no meaning on the open screen end here too and do not reach the game.
  return true;
}

}  // namespace yorl
