// The online saves session of the fuzz targets: one signed-in shipped game for the whole run (it takes a while to
// build), and a session on it that each input starts idle, with nothing pending and no menu open. Every state is
// reached as a player's session reaches it: through the session's rows, the server's replies and the device's
// outcomes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/links/online_save_links.h"
#include "game/shipped_player.h"
#include "online/database_saves.h"
#include "online/online_session.h"

namespace yorl::fuzz {

// A small save of the shipped world in the older text form, which the session uploads and installs as it is.
inline const std::string kSmallSave =
    "YORL_SAVE 9\n\"home\" 3 2 1 300 0 0\n1 1 1 80 1 70 0\n1509202759 0\n3\n\"metadata:save-name:\"\n"
    "\"setting:automatic-multiplayer\"\n\"setting:hide-onedrive\"\n0\n0\n2\n\"ball\" 5\n\"potion\" "
    "3\n0\n0\n0\n0\n256\n";

class SavesDesk {
 public:
  SavesDesk() : player("en"), online(player.game), saves(player.game, *player.played.database, online) { signIn(); }

  void signIn() { online.restoreSignIn(nlohmann::json{{"token", std::string(64, 'b')}, {"username", "Rowan"}}.dump()); }

  // Chooses the row shown that starts with the text, as the window passes the confirmed row on; false when no row
  // does.
  bool chooseRow(const std::string& row) {
    const std::vector<std::string>& shown = player.played.menus().rows();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].starts_with(row)) {
        saves.choose(static_cast<int>(i));
        return true;
      }
    }
    return false;
  }

  // Answers whatever the session still waits for: a request with the service's failure, local work with the
  // device's.
  void settle() {
    const bool request = !saves.takeRequest().empty();
    const bool work = !saves.takeLocalWork().empty();
    if (!saves.isBusy()) return;
    if (work && !request) {
      saves.localResult(false, {});
    } else {
      saves.serviceFailed();
    }
  }

  // Holds a transfer of the small save to the slot at the revision and continues playing it, as a player does with a
  // backed-up save: the running game is bound to the slot, and the transfer stays held (and staged).
  void playHeldTransfer(int slot, std::uint64_t revision) {
    saves.restorePendingTransfer(nlohmann::json{
        {"owner", "Rowan"}, {"slot", slot}, {"revision", revision}, {"bytes", kSmallSave}, {"bind", true}}
                                     .dump());
    saves.open("manage");
    chooseRow("Pending transfer");
    chooseRow("Continue playing backed-up save");
    (void)saves.takeLocalWork();
    saves.localResult(true, nlohmann::json{{"bytes", kSmallSave}}.dump());
  }

  // Opens the held transfer from the root and confirms its discard; false when no discard was ordered.
  bool orderDiscard() {
    saves.open("manage");
    return chooseRow("Pending transfer") && chooseRow("Discard") && chooseRow("Discard transfer");
  }

  // The running game bound to the slot at the revision with nothing held: the backed-up small save is played and its
  // transfer discarded, which the session remembers for the next slot list.
  void bindAfterDiscard(int slot, std::uint64_t revision) {
    playHeldTransfer(slot, revision);
    if (orderDiscard()) {
      (void)saves.takeLocalWork();
      saves.localResult(true, {});
    }
  }

  // The binding's side that the game's region travel asks.
  BoundOnlineSave& regionTravelLink() { return *player.played.featureContext().links.find<BoundOnlineSave>(); }

  // An idle session of the signed-in player (an answer 401 signs out): nothing waiting or in flight, no transfer
  // held, nothing bound, no menu open.
  void reset() {
    if (online.token().empty()) signIn();
    settle();
    saves.restorePendingTransfer(std::string());
    saves.unbindLoadedSave();
    for (int guard = 0; guard < 8 && saves.isOpen(); ++guard) saves.back();
    (void)player.played.takeOutputs();
  }

  test::ShippedPlayer player;
  OnlineSession online;
  DatabaseSaves saves;
};

// Built on first use and kept to the end of the run.
inline SavesDesk& savesDesk() {
  static SavesDesk* desk = new SavesDesk();
  return *desk;
}

}  // namespace yorl::fuzz
