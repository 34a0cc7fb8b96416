// The online saves session on a signed-in shipped game without a network: replies and local results are handed in
// by the test as the driver would, and every state is reached as a player's session reaches it.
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
#include "online/online_save_bytes.h"
#include "online/online_save_replies.h"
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

// A text the session left for its driver, read as JSON; null when it left none.
inline nlohmann::json takenText(const std::string& text) {
  return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

// Opens the load list, answers it with the slot at the revision and chooses the slot, as a player picks a save to
// load; the request that leads to.
inline nlohmann::json askForSave(DatabaseSaves& saves, int slot, std::uint64_t revision = 0) {
  saves.open("load");
  EXPECT_EQ(takenText(saves.takeRequest()).value("action", ""), "saves.list");
  saves.response(200, savesReply(nlohmann::json{{"slots", slotEntries(slot, revision)}}));
  saves.choose(slot);
  return takenText(saves.takeRequest());
}

// Picks the slot from the load list and has the server answer with the save's bytes; the install order that leads to.
inline nlohmann::json fetchSave(DatabaseSaves& saves, int slot, std::uint64_t revision, const std::string& bytes,
                                bool sealedAccess = false) {
  EXPECT_EQ(askForSave(saves, slot, revision), (nlohmann::json{{"action", "saves.get"}, {"slot", slot}}));
  saves.response(200, savesReply(nlohmann::json{{"slot", slot},
                                                {"revision", revision},
                                                {"bytes", bytes},
                                                {"digest", sha256Hex(bytes)},
                                                {"name", ""},
                                                {"sealedAccess", sealedAccess}}));
  const nlohmann::json order = takenText(saves.takeLocalWork());
  EXPECT_EQ(order.value("kind", ""), "install");
  return order;
}

class SavesDesk {
 public:
  SavesDesk() : player("en"), online(player.game), saves(player.game, *player.played.database, online) {
    signInAs("Rowan");
    (void)heard();
  }

  std::string runningSave() { return runningSaveBytes(player.game); }

  void signInAs(const std::string& name) {
    online.restoreSignIn(nlohmann::json{{"token", kSavesToken}, {"username", name}}.dump());
  }

  // Loads the running game from the slot of the account signed in now, as the load list does, which binds it there;
  // the server's answer grants the sealed regions or not.
  void bind(int slot, std::uint64_t revision, bool sealedAccess = false) {
    const std::string bytes = runningSave();
    (void)fetchSave(saves, slot, revision, bytes, sealedAccess);
    saves.localResult(true, nlohmann::json{{"bytes", bytes}}.dump());
    EXPECT_EQ(saves.boundSlot(), slot);
    (void)heard();
  }

  // Answers the local work order in flight as done; its parsed order.
  nlohmann::json finishLocalWork(const std::string& result = {}) {
    const std::string order = saves.takeLocalWork();
    EXPECT_FALSE(order.empty()) << "no local work";
    saves.localResult(true, result);
    return takenText(order);
  }

  // Stages the transfer just begun and takes the upload request it leads to.
  nlohmann::json stageAndTakeUpload() {
    const nlohmann::json stage = finishLocalWork();
    EXPECT_EQ(stage.value("kind", ""), "stage");
    const std::string request = saves.takeRequest();
    EXPECT_FALSE(request.empty()) << "no upload";
    return takenText(request);
  }

  // Chooses the row of the menu shown that starts with the text, as the window passes the confirmed row on.
  void chooseRow(const std::string& row) {
    const std::vector<std::string>& shown = player.played.menus().rows();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].starts_with(row)) {
        saves.choose(static_cast<int>(i));
        return;
      }
    }
    ADD_FAILURE() << "no row " << row << " among " << ::testing::PrintToString(shown);
  }

  // Opens the held transfer from the root and confirms its discard; the order handed to the device (the held
  // transfer as it is backed up, and the kind of the discard), the work still in flight.
  nlohmann::json orderDiscard() {
    saves.open("manage");
    chooseRow("Pending transfer");
    chooseRow("Discard");
    chooseRow("Discard transfer");
    const nlohmann::json order = takenText(saves.takeLocalWork());
    EXPECT_TRUE(order.is_object()) << "no discard ordered";
    return order;
  }

  // The transfer held for a retry, read from the discard order it leads to; the device then refuses the discard,
  // so it stays held. Null when none is held.
  nlohmann::json heldTransfer() {
    if (!saves.hasUnconfirmedTransfer()) return nullptr;
    nlohmann::json held = orderDiscard();
    saves.localResult(false, {});
    EXPECT_TRUE(saves.hasUnconfirmedTransfer());
    (void)heard();
    if (held.is_object()) held.erase("kind");
    return held;
  }

  // Discards the held transfer through its menu, the device keeping its backup.
  void discardHeldTransfer() {
    (void)orderDiscard();
    saves.localResult(true, {});
    EXPECT_FALSE(saves.hasUnconfirmedTransfer());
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
