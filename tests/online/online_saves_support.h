// The online saves session on a signed-in shipped game without a network: replies and local results are handed in
// by the test as the driver would.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "core/sha256.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/database_saves.h"
#include "online/database_saves_impl.h"
#include "online/online_save_bytes.h"
#include "online/online_session.h"

namespace yorl::test {

inline const std::string kSavesToken(64, 'b');

// A reply of the game server in its success shape.
inline std::string savesReply(const nlohmann::json& data) {
  return nlohmann::json{{"ok", true}, {"data", data}}.dump();
}

// Five slot entries as "saves.list" answers them; the given slot exists with the revision and digest.
inline nlohmann::json slotEntries(int slot = -1, std::uint64_t revision = 0, const std::string& digest = {}) {
  nlohmann::json entries = nlohmann::json::array();
  for (int i = 0; i < 5; ++i) {
    nlohmann::json entry{{"slot", i}, {"revision", i == slot ? revision : 0}, {"name", ""}, {"exists", i == slot}};
    if (i == slot && !digest.empty()) entry["digest"] = digest;
    entries.push_back(std::move(entry));
  }
  return entries;
}

class SavesDesk {
 public:
  SavesDesk() : player("en"), online(player.game), saves(player.game, *player.played.database, online) {
    online.restoreSignIn(nlohmann::json{{"token", kSavesToken}, {"username", "Rowan"}}.dump());
    (void)heard();
  }

  DatabaseSaves::Impl& state() { return saves.internals(); }

  std::string runningSave() { return runningSaveBytes(player.game); }

  // The running game bound to the slot as a load of it would leave it.
  void bind(int slot, std::uint64_t revision) {
    state().boundSlot = slot;
    state().boundRevision = revision;
    state().ownerName = "Rowan";
  }

  // Answers the local work order in flight as done; its parsed order.
  nlohmann::json finishLocalWork(const std::string& result = {}) {
    const std::string order = saves.takeLocalWork();
    EXPECT_FALSE(order.empty()) << "no local work";
    saves.localResult(true, result);
    return order.empty() ? nlohmann::json() : nlohmann::json::parse(order);
  }

  // Stages the transfer just begun and takes the upload request it leads to.
  nlohmann::json stageAndTakeUpload() {
    const nlohmann::json stage = finishLocalWork();
    EXPECT_EQ(stage.value("kind", ""), "stage");
    const std::string request = saves.takeRequest();
    EXPECT_FALSE(request.empty()) << "no upload";
    return request.empty() ? nlohmann::json() : nlohmann::json::parse(request);
  }

  std::vector<std::string> heard() { return takeSpokenTexts(player.played); }

  bool heardText(const std::string& wanted) {
    for (const std::string& text : heard()) {
      if (text.find(wanted) != std::string::npos) return true;
    }
    return false;
  }

  ShippedPlayer player;
  OnlineSession online;
  DatabaseSaves saves;
};

}  // namespace yorl::test
