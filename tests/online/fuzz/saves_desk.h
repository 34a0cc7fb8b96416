// The online saves session of the fuzz targets: one signed-in shipped game for the whole run (it takes a while to
// build), and a session on it that each input starts idle, with nothing pending and no menu open.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/shipped_player.h"
#include "online/database_saves.h"
#include "online/database_saves_impl.h"
#include "online/online_session.h"

namespace yorl::fuzz {

class SavesDesk {
 public:
  SavesDesk() : player("en"), online(player.game), saves(player.game, *player.played.database, online) { signIn(); }

  void signIn() { online.restoreSignIn(nlohmann::json{{"token", std::string(64, 'b')}, {"username", "Rowan"}}.dump()); }

  DatabaseSaves::Impl& state() { return saves.internals(); }

  // An idle session of the signed-in player (an answer 401 signs out): no request or local work waiting, no
  // transfer held, nothing bound, no menu open.
  void reset() {
    if (online.token().empty()) signIn();
    (void)saves.takeRequest();
    (void)saves.takeLocalWork();
    DatabaseSaves::Impl& s = state();
    if (s.open) s.close();
    s.busy = s.staged = s.checkpointMode = s.sealedAccess = false;
    s.boundSlot = s.requestedSlot = s.movingBindingTo = -1;
    s.boundRevision = 0;
    s.stayClosed = 0;
    s.ownerName.clear();
    s.purpose = "manage";
    s.localStep.clear();
    s.preparedBytes.clear();
    s.pendingOperation.clear();
    s.slotList = nlohmann::json::array();
    s.envelope = s.installOrder = s.putReply = nullptr;
    s.discardedBinding.reset();
    s.checkpointResult.reset();
    s.focusSlot.reset();
    s.nameEdit.reset();
    (void)s.game.takeOutputs();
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
