// The multiplayer screen's menus: which menu is shown, its rows and their actions, the screen's opening and closing,
// the root menu, the players and their options, the report, the chat history, the logged-in players and the offer to
// turn multiplayer on. The session owns one and keeps the protocol and the requests the rows start.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/audio_event.h"
#include "core/localized_text.h"
#include "online/multiplayer_part.h"
#include "online/multiplayer_session.h"
#include "online/room_protocol.h"

namespace yorl {

class MultiplayerMenus : private MultiplayerPart {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using RowAction = std::function<void()>;
  struct MenuRow {
    LocalizedText label;
    RowAction action;
  };
  // A report being written about a player: whom it is about, what happened, and the id it is sent under.
  struct ReportDraft {
    std::string accountId;
    std::string account;
    std::string description;
    std::string requestId;
  };

  explicit MultiplayerMenus(MultiplayerSession::Impl& owner) : MultiplayerPart(owner) {}

  // ---- drawing into the game's one "multiplayer" menu, the focus kept by row id ----
  void showMenu(const std::string& id, std::vector<MenuRow> rows, std::vector<std::string> ids, bool inPlace,
                LocalizedText menuTitle, std::optional<AudioEvent> audio);
  void renderMenu(bool inPlace, std::optional<AudioEvent> audio);
  // Says the shown menu's title and focused row again, as after a change in place.
  void announceShown();
  // Runs the row's action as Confirm on it would; while a realtime request is pending it only says to wait.
  void choose(int row);
  // Back on the open screen: one menu up, or the screen closes.
  void backOnScreen();

  // ---- the screen's menus ----
  // The root menu; a heading is said before its focused row.
  void root(LocalizedText heading = LocalizedText(std::string()));
  void connectFromScreen();
  // 0 back to the start or main menu, 1 back as the game's Back key.
  void closeScreen(int mode);
  void leaveScreen();
  LocalizedText statusLocalized() const;
  void history(std::optional<AudioEvent> audio);
  void onlinePlayers(const std::optional<std::map<std::string, std::string>>& list, std::optional<AudioEvent> audio);
  void compose(ChatChannel channel);
  void takeover();
  void encounterWaiting();
  // The room is ready after a join from the screen: the screen gives way to the room.
  void enterRoomAfterConnect();
  // Says the room the player stands in: its name, its description and who is here, as on arriving.
  void sayRoom();
  // The screen that opened over the game closes back to the world, which is said: the player hears where she is
  // instead of silence, after the words given (none when empty).
  void returnToWorld(const LocalizedText& words);
  // While a conversation with a room character waits for the server's answer: the still-running notice, once per
  // waiting input.
  void refuseBusy();

  // ---- players, blocking and reports ----
  void players();
  void player(const std::string& account);
  void playerOptions(const std::string& accountId, const std::string& account);
  void blockConfirm(const std::string& accountId, const std::string& account);
  void reportMenu();
  void blockedPlayers();
  LocalizedText playerStatus(const std::string& account) const;
  // Why the player cannot be invited now, said when the entry's only row, the status, is chosen.
  LocalizedText uninvitable(const std::string& account) const;
  void blockListShown();

  // ---- the offer to turn multiplayer on ----
  void offerTick();
  void offerMultiplayer();
  void answerOffer(int answer);

  bool screenOpen = false;
  // A connection that continues once the player signed in (1), loaded a game (2) or the room is ready (3).
  std::uint32_t deferredOpen = 0;
  std::uint64_t deferredGeneration = 0;
  // The shown menu's id.
  std::string screen;
  // The screen opened by itself over the game (an invitation, a player chosen in the room).
  bool openedFromGame = false;
  LocalizedText title = LocalizedText(std::string());
  std::vector<LocalizedText> rowLabels;
  std::vector<RowAction> rowActions;
  std::vector<std::string> rowIds;
  std::string selectedAccount;
  std::string selectedAccountId;
  std::optional<ReportDraft> reportDraft;
  // The offer: the game generation it was made (or is being waited) for, and since when the conditions hold.
  std::optional<std::uint64_t> offeredGeneration;
  std::optional<std::uint64_t> offerWaitGeneration;
  std::optional<TimePoint> offerSince;
};

// Why joining while signed out leads to the online account screen first.
LocalizedText signInFirstText();

// The word of a player's availability: "Status unavailable", "Available", "Busy", "In battle" or "Trading".
LocalizedText availabilityText(RoomAvailability availability);

}  // namespace yorl
