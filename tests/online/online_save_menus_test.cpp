// The spoken menus of the online saves: the root rows per state, the slot list's focus and captions, the
// confirmations, where Back leads, installing and copying between local and online slots, and the pending transfer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/base/mersenne_random.h"
#include "game/links/settings_links.h"
#include "game/script/script_feature.h"
#include "game/shipped_world.h"
#include "online/online_saves_support.h"
#include "saves/slot_listing.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::SavesDesk;
using test::savesReply;
using test::slotEntries;

// The result is a reference to the menu's rows, so a test that compares them before and after a
// step keeps its own copy first.
const std::vector<std::string>& rows(SavesDesk& desk) { return desk.player.played.menus().rows(); }
// Counted from 0, so it can be used directly as an index into rows().
int focused(SavesDesk& desk) { return desk.player.played.menus().selection(); }

// Chooses the row that starts with the text, as the window passes the confirmed row on.
void choose(SavesDesk& desk, const std::string& row) { desk.chooseRow(row); }

// The five local slots as the driver lists them; the given slot holds a save with the digest.
Json localSlots(int occupied = -1, const std::string& digest = "d1") {
  // With the default of -1 no index matches, and all five slots are free with the digest "e0".
  // localSlots(3, x) marks slot 3 alone as existing, with the digest x. The digests matter because
  // later orders to read or write a local slot carry them back as "expectedDigest".
  Json slots = Json::array();
  for (int i = 0; i < 5; ++i) {
    slots.push_back(Json{{"slot", i},
                         {"exists", i == occupied},
                         {"name", ""},
                         {"digest", i == occupied ? digest : "e0"},
                         {"progress", nullptr},
                         {"backups", false},
                         {"error", ""}});
  }
  return Json{{"slots", slots}};
}

// Goes from the root to the slot list of the purpose along the rows a player takes; copying a local save online
// first reads the running game from local slot 3.
void goToList(SavesDesk& desk, const std::string& purpose) {
  // The branches compare the purpose with fixed words, and what none of them names, such as
  // "copy", ends in the last one, the copying of a local save.
  desk.saves.open("manage");
  if (purpose == "load") {
    choose(desk, "Load save");
  } else if (purpose == "new") {
    choose(desk, "Start new game online");
  } else if (purpose == "save") {
    choose(desk, "Save");
  } else {
    choose(desk, "Manage saves");
    if (purpose == "delete") {
      choose(desk, "Delete online save");
    } else if (purpose == "copy-local") {
      choose(desk, "Copy online save to a local slot");
    } else {
      choose(desk, "Copy local save slot online");
      // A failed ASSERT leaves only this helper; the test that called it runs on.
      ASSERT_EQ(test::takenText(desk.saves.takeLocalWork()).value("kind", ""), "local-list");
      const std::string bytes = desk.runningSave();
      // The listed digest must belong to the bytes that the read below returns, otherwise the save
      // counts as changed since the listing and is refused.
      desk.saves.localResult(true, localSlots(3, sha256Hex(bytes)).dump());
      desk.saves.choose(3);
      ASSERT_EQ(test::takenText(desk.saves.takeLocalWork()).value("kind", ""), "local-read");
      desk.saves.localResult(true, Json{{"bytes", bytes}, {"preparedBytes", bytes}}.dump());
    }
  }
}

// Opens the slot list for the purpose from the root and answers its "saves.list" with the entries.
void openList(SavesDesk& desk, const std::string& purpose, const Json& entries = slotEntries()) {
  goToList(desk, purpose);
  const std::string request = desk.saves.takeRequest();
  // This helper suits a desk without a held transfer. For "new", "save" and "copy" a held one
  // brings up its own page in place of the list, no "saves.list" is queued and this check fails.
  ASSERT_EQ(test::takenText(request).value("action", ""), "saves.list");
  desk.saves.response(200, savesReply(Json{{"slots", entries}}));
}

// An envelope as the start of a transfer stores it.
Json storedEnvelope(SavesDesk& desk, const std::string& owner = "Rowan") {
  // The owner decides whether a signed-in account may retry the transfer. "bind" starts as false,
  // for a transfer that the running game is not tied to.
  return Json{{"owner", owner}, {"slot", 2}, {"revision", 5}, {"bytes", desk.runningSave()}, {"bind", false}};
}

TEST(OnlineSaveMenus, TheRootOffersSaveOnlyWhenBoundAndPendingTransferOnlyWhenStored) {
  // An empty title means that the spoken title is not checked for that case.
  struct RootCase {
    const char* name;
    bool bound;
    bool envelope;
    std::vector<std::string> rows;
    std::string title;
  };
  // The two states are independent, so all four combinations appear. A bound game puts "Save"
  // before "Manage saves", and a stored transfer adds its row at the end.
  const RootCase cases[] = {
      {"neither",
       false,
       false,
       {"Load save", "Start new game online", "Manage saves"},
       "Online saves. Signed in as Rowan"},
      {"bound", true, false, {"Load save", "Start new game online", "Save", "Manage saves"}, ""},
      {"stored transfer", false, true, {"Load save", "Start new game online", "Manage saves", "Pending transfer"}, ""},
      {"both", true, true, {"Load save", "Start new game online", "Save", "Manage saves", "Pending transfer"}, ""},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavesDesk desk;
    // Binding and envelope are in place before the root opens, so its first rows must already
    // reflect them.
    if (c.bound) desk.bind(1, 3);
    if (c.envelope) desk.saves.restorePendingTransfer(storedEnvelope(desk).dump());
    desk.saves.open("manage");
    EXPECT_EQ(rows(desk), c.rows);
    EXPECT_EQ(focused(desk), 0);
    if (!c.title.empty()) {
      EXPECT_TRUE(desk.heardText(c.title));
    }
  }
  // Without a sign-in the same three rows, under a title that says so.
  test::ShippedPlayer player("en");
  // A SavesDesk comes signed in as Rowan, so the signed-out root is built by hand from a session
  // into which no sign-in was restored.
  OnlineSession online(player.game);
  DatabaseSaves saves(player.game, *player.played.database, online);
  (void)test::takeSpokenTexts(player.played);
  saves.open("manage");
  EXPECT_EQ(player.played.menus().rows(),
            (std::vector<std::string>{"Load save", "Start new game online", "Manage saves"}));
  const std::vector<std::string> heard = test::takeSpokenTexts(player.played);
  // An empty list has no front(), so the test has to stop here if nothing was spoken.
  ASSERT_FALSE(heard.empty());
  EXPECT_NE(heard.front().find("Online saves. Not signed in"), std::string::npos) << heard.front();
}

TEST(OnlineSaveMenus, TheSlotListFocusesTheOwnedBoundSlotAndClampsARowBeyondTheLast) {
  struct FocusCase {
    const char* name;
    int boundSlot;
    std::string owner;
    int focused;
  };
  // The number of a bound slot means something only for the account that owns it. With Ash's slot
  // 3 bound and Rowan signed in, the list therefore starts at row 0.
  const FocusCase cases[] = {
      {"nothing bound", -1, "", 0},
      {"bound and owned", 3, "Rowan", 3},
      {"bound to another account", 3, "Ash", 0},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavesDesk desk;
    if (c.boundSlot >= 0) {
      // The binding takes its owner from the account signed in at that moment, hence the order:
      // sign in as the owner, bind, then go back to Rowan.
      desk.signInAs(c.owner);
      desk.bind(c.boundSlot, 0);
      desk.signInAs("Rowan");
    }
    openList(desk, "load");
    EXPECT_EQ(rows(desk).size(), 5u);
    EXPECT_EQ(focused(desk), c.focused);
  }
  // A page comes back on the row that opened it; when that row is beyond the last now (the game was unbound
  // meanwhile and its Save row went), the focus stays on the last.
  SavesDesk desk;
  desk.bind(1, 0);
  desk.saves.open("manage");
  choose(desk, "Manage saves");
  // While the game is bound, "Manage saves" is row 3 of the root. Without the "Save" row the root
  // ends at row 2, so the remembered 3 has to come down to 2.
  desk.saves.unbindLoadedSave();
  desk.saves.back();
  EXPECT_EQ(rows(desk), (std::vector<std::string>{"Load save", "Start new game online", "Manage saves"}));
  EXPECT_EQ(focused(desk), 2);
}

TEST(OnlineSaveMenus, ASlotWithSixtyFiveBadgeFlagsIsListedUnreadableWithoutASummary) {
  SavesDesk desk;
  Json badges = Json::array();
  // 64 flags are the most that a listed slot may carry here and still be summarised. Slot 0 stays
  // at that limit and slot 1 goes one above it.
  for (int i = 0; i < 64; ++i) badges.push_back("badge:" + std::to_string(i));
  Json entries = slotEntries(0, 1);
  entries[0]["progress"] = Json{{"room", "north_gate"}, {"champion", false}, {"badge_flags", badges}};
  entries[1] = entries[0];
  // The copied entry still says slot 0. With its number set, the extra flag is the only other
  // difference between the two entries.
  entries[1]["slot"] = 1;
  entries[1]["progress"]["badge_flags"].push_back("badge:64");
  openList(desk, "load", entries);
  // The expected caption comes from slotCaption itself, so the test depends on the unreadable
  // state and not on the wording.
  SaveSlotEntry unreadable;
  unreadable.slot = 1;
  unreadable.occupied = true;
  unreadable.readable = false;
  EXPECT_EQ(rows(desk)[1],
            slotCaption(unreadable, desk.player.played.localization, desk.player.played.database, false));
  SaveSlotEntry readable = unreadable;
  // This entry is readable but has no progress, so its caption is that of an occupied slot without
  // a summary. Slot 0 must read differently, or its 64 flags were dropped as well.
  readable.slot = 0;
  readable.readable = true;
  EXPECT_NE(rows(desk)[0], slotCaption(readable, desk.player.played.localization, desk.player.played.database, false))
      << "64 flags give a progress summary";
}

TEST(OnlineSaveMenus, AnOccupiedSlotAsksFirstWithCancelFocusedAndAnEmptyOneStartsAtOnce) {
  struct ConfirmCase {
    const char* purpose;
    bool exists;
    // Empty: no question, the work starts at once.
    std::string question;
    std::vector<std::string> rows;
    // The local work the slot action queues ("" for a request).
    std::string work;
  };
  // Deleting has no empty case, since an empty slot is only reported and leads to no work. Its
  // "work" is empty because a deletion goes straight to the server, while the other purposes first
  // hand an order to the device.
  const ConfirmCase cases[] = {
      {"new", false, "", {}, "install"},
      {"save", false, "", {}, "stage"},
      {"new",
       true,
       ": Use for a new game? The previous save is retained until saving.",
       {"Cancel", "Confirm"},
       "install"},
      {"save", true, ": Overwrite this save?", {"Cancel", "Confirm"}, "stage"},
      {"delete", true, ": Really delete this save?", {"Cancel", "Delete"}, ""},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(std::string(c.purpose) + (c.exists ? " occupied" : " empty"));
    SavesDesk desk;
    // The root shows "Save" only for a bound game. Slot 4 is bound rather than slot 2, so that a
    // focus on 2 after Cancel cannot come from the binding.
    desk.bind(4, 0);
    openList(desk, c.purpose, slotEntries(c.exists ? 2 : -1, 7));
    const std::vector<std::string> listed = rows(desk);
    (void)desk.heard();
    desk.saves.choose(2);
    if (!c.question.empty()) {
      EXPECT_EQ(rows(desk), c.rows);
      EXPECT_EQ(focused(desk), 0);
      EXPECT_TRUE(desk.heardText(c.question));
      // While the question is open, neither kind of work may be waiting, otherwise Cancel would
      // come too late to stop it.
      EXPECT_TRUE(desk.saves.takeLocalWork().empty());
      EXPECT_TRUE(desk.saves.takeRequest().empty());
      // Cancel goes back to the list at the same slot.
      desk.saves.choose(0);
      EXPECT_EQ(rows(desk), listed);
      EXPECT_EQ(focused(desk), 2);
      // The question is asked a second time and then answered with row 1, which is "Confirm" or
      // "Delete" depending on the purpose.
      desk.saves.choose(2);
      desk.saves.choose(1);
    }
    if (c.work.empty()) {
      const Json request = Json::parse(desk.saves.takeRequest());
      // The whole request is compared. It names the revision that was listed, 7, so the deletion
      // is tied to the save the player was shown.
      EXPECT_EQ(request, (Json{{"action", "saves.delete"}, {"slot", 2}, {"revision", 7}}));
      continue;
    }
    const Json order = Json::parse(desk.saves.takeLocalWork());
    EXPECT_EQ(order.at("kind"), c.work);
    EXPECT_EQ(order.at("slot"), 2);
    // An empty slot has the revision 0: slotEntries(-1, 7) marks no slot as occupied, so the 7
    // does not reach the order.
    EXPECT_EQ(order.at("revision"), c.exists ? 7 : 0);
    // The install order is also used for saves that already exist, and this flag sets a new game
    // apart from them.
    if (c.work == "install") {
      EXPECT_EQ(order.at("newGame"), true);
    }
  }
}

TEST(OnlineSaveMenus, BackFromTheListLeadsToManagementForDeletingAndCopyingElseToTheRoot) {
  struct BackCase {
    const char* purpose;
    std::string firstRow;
  };
  // The first row is enough to tell the two menus apart: "Copy local save slot online" heads the
  // management page and "Load save" heads the root.
  const BackCase cases[] = {
      {"delete", "Copy local save slot online"},
      {"copy-local", "Copy local save slot online"},
      {"copy", "Copy local save slot online"},
      {"load", "Load save"},
      {"new", "Load save"},
      {"save", "Load save"},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.purpose);
    SavesDesk desk;
    // Without a binding the root has no "Save" row, and the "save" case could not reach its list.
    desk.bind(0, 0);
    openList(desk, c.purpose);
    // Five rows show that the slot list is open, so that Back really starts from there.
    ASSERT_EQ(rows(desk).size(), 5u);
    desk.saves.back();
    EXPECT_EQ(rows(desk).front(), c.firstRow);
    EXPECT_TRUE(desk.saves.isOpen());
  }
}

TEST(OnlineSaveMenus, DeletingAnEmptySlotOnlySaysSoAndADeleteFetchesTheListAgain) {
  SavesDesk desk;
  openList(desk, "delete", slotEntries(3, 2));
  const std::vector<std::string> listed = rows(desk);
  (void)desk.heard();
  desk.saves.choose(1);
  // All that was spoken is compared, so the list must not be read out again after the message.
  EXPECT_EQ(desk.heard(), std::vector<std::string>{"This slot is already empty."});
  EXPECT_EQ(rows(desk), listed);
  EXPECT_TRUE(desk.saves.takeRequest().empty());
  desk.saves.choose(3);
  choose(desk, "Delete");
  (void)desk.saves.takeRequest();
  desk.saves.response(200, savesReply(Json{{"slot", 3}}));
  EXPECT_TRUE(desk.heardText("Online save deleted."));
  // The answer to the deletion queues this request by itself, without another choice by the
  // player.
  EXPECT_EQ(Json::parse(desk.saves.takeRequest()).at("action"), "saves.list");
  // The list it fetches is the load list.
  desk.saves.response(200, savesReply(Json{{"slots", slotEntries()}}));
  EXPECT_TRUE(desk.heardText("Load online save"));
}

TEST(OnlineSaveMenus, LoadingAnEmptyOnlineSlotStillAsksTheServer) {
  SavesDesk desk;
  openList(desk, "load");
  desk.saves.choose(0);
  // Deleting decides from the listed entry that a slot is empty. Loading does not, and leaves that
  // answer to the server.
  EXPECT_EQ(Json::parse(desk.saves.takeRequest()), (Json{{"action", "saves.get"}, {"slot", 0}}));
}

TEST(OnlineSaveMenus, AnInstallResultMustCarryTheConfirmedSave) {
  struct InstallCase {
    const char* name;
    std::string result;
    std::optional<std::string> refusal;
  };
  // The two cases fail at different points. An empty result gets the worded refusal, while "{}" is
  // valid JSON that lacks "bytes", so the JSON library throws. No refusal text stands for that
  // second kind.
  const InstallCase cases[] = {
      {"empty", "", "The confirmed local save does not match the prepared save."},
      {"without bytes", "{}", std::nullopt},
  };
  for (const InstallCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavesDesk desk;
    (void)test::fetchSave(desk.saves, 1, 3, desk.runningSave());
    if (c.refusal) {
      try {
        desk.saves.localResult(true, c.result);
        // ADD_FAILURE lets the test run on, so the binding below is checked even when nothing was
        // thrown.
        ADD_FAILURE() << "installed";
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), *c.refusal);
      }
    } else {
      EXPECT_THROW(desk.saves.localResult(true, c.result), nlohmann::json::exception);
    }
    // The binding stays as it was.
    EXPECT_FALSE(desk.saves.hasBoundSave());
  }
}

TEST(OnlineSaveMenus, ANewGameOnlineKeepsThePlayersSwitchesAndStaysQuietDuringTheNameEntry) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "switches on" : "switches off");
    SavesDesk desk;
    // The two switches get opposite values and both runs swap them, so a reset to fixed defaults
    // shows up in at least one run.
    desk.player.played.feature<Preferences>().setQuickSave(on);
    desk.player.played.feature<Preferences>().setCaughtHint(!on);
    openList(desk, "new");
    desk.saves.choose(1);
    const Json order = Json::parse(desk.saves.takeLocalWork());
    ASSERT_EQ(order.at("kind"), "install");
    (void)desk.heard();
    // For a new game "{}" is enough, because there is no fetched save whose bytes the result would
    // have to repeat.
    desk.saves.localResult(true, "{}");
    EXPECT_EQ(desk.player.played.feature<Preferences>().quickSaveEnabled(), on);
    EXPECT_EQ(desk.player.played.feature<Preferences>().caughtHintEnabled(), !on);
    // The new game opens on the name entry, and a message that the save is ready would talk over
    // it.
    EXPECT_EQ(desk.player.played.menus().current(), "nickname");
    for (const std::string& text : desk.heard()) EXPECT_EQ(text.find("Online save ready"), std::string::npos);
    // The slot is bound before the name has been entered, to the account that is signed in.
    EXPECT_EQ(desk.saves.boundSlot(), 1);
    EXPECT_EQ(desk.saves.boundOwner(), "Rowan");
    EXPECT_FALSE(desk.saves.isOpen());
  }
}

TEST(OnlineSaveMenus, InstallingWithoutSealedAccessTakesThePlayerOutOfASealedRegion) {
  // A world whose region of some room is sealed; the installed save stands in that room.
  Database world = test::shippedWorld().copy();
  MersenneRandom random(20261215);
  // This game serves only to find out in which room a new game starts. Hour, date and time are
  // fixed, so the run does not depend on the clock.
  Game probe(
      world, random, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, nullptr, GameServices{});
  probe.newGame();
  // The room must have a map, must not be water and must lie outside the region of the starting
  // room, so that sealing its region leaves the start open. If the start has no atlas entry, the
  // region is not compared.
  const auto sealedRoom = std::find_if(world.atlasRooms.begin(), world.atlasRooms.end(), [&](const auto& entry) {
    const auto start = world.atlasRooms.find(probe.state.map);
    const auto map = world.maps.find(entry.first);
    return map != world.maps.end() && map->second.terrain != "water" &&
           (start == world.atlasRooms.end() || entry.second != start->second);
  });
  ASSERT_NE(sealedRoom, world.atlasRooms.end());
  // The list is replaced, so this region is the only sealed one, and only in the copied world.
  world.sealedRegions = {sealedRoom->second};
  for (const bool access : {false, true}) {
    SCOPED_TRACE(access ? "with access" : "without access");
    Game game(
        world, random, [] { return 12; },
        [] {
          return CalendarDay{2024, 5, 13, 0};
        },
        [] { return std::int64_t{1700000000}; }, nullptr, GameServices{});
    game.newGame();
    // The position is set directly in the state before saving, so the save stands in the sealed
    // room without any walking there.
    game.state.map = sealedRoom->first;
    game.state.x = 0;
    game.state.y = 0;
    std::ostringstream out;
    game.writeSave(out);
    const std::string bytes = out.str();
    // Session and saves are put together by hand, because the game has to run on the changed
    // world.
    OnlineSession online(game);
    online.restoreSignIn(Json{{"token", test::kSavesToken}, {"username", "Rowan"}}.dump());
    DatabaseSaves saves(game, world, online);
    (void)test::fetchSave(saves, 0, 1, bytes, access);
    // The result repeats the bytes that were fetched, as an install that is to succeed must.
    saves.localResult(true, Json{{"bytes", bytes}}.dump());
    EXPECT_EQ(saves.boundSlot(), 0);
    // With access the player stays in the sealed room. Without it any other room passes; the test
    // does not say which one. The save is installed and bound in both runs.
    EXPECT_EQ(game.state.map == sealedRoom->first, access) << game.state.map;
  }
}

// Copies online slot 1 towards the local slots up to the list of local slots.
void copyOnlineToLocal(SavesDesk& desk, const Json& local) {
  // Slot 1 at revision 3 is the occupied one, and the answer below repeats both numbers together
  // with a digest that fits the bytes.
  openList(desk, "copy-local", slotEntries(1, 3));
  desk.saves.choose(1);
  (void)desk.saves.takeRequest();
  const std::string bytes = desk.runningSave();
  desk.saves.response(200,
                      savesReply(Json{{"slot", 1}, {"revision", 3}, {"bytes", bytes}, {"digest", sha256Hex(bytes)}}));
  const Json order = Json::parse(desk.saves.takeLocalWork());
  // The download alone writes nothing. The device is asked for its slots first, so that the player
  // can pick a target.
  ASSERT_EQ(order.at("kind"), "local-list");
  // The helper ends with the local slots on the screen, and the caller's next choose() picks the
  // target.
  desk.saves.localResult(true, local.dump());
}

TEST(OnlineSaveMenus, AnOccupiedLocalTargetAsksBeforeItIsReplacedAndAnEmptyOneIsWrittenAtOnce) {
  {
    SavesDesk desk;
    copyOnlineToLocal(desk, localSlots(0, "old"));
    EXPECT_TRUE(desk.heardText("Choose local slot for the online save"));
    desk.saves.choose(0);
    EXPECT_EQ(rows(desk), (std::vector<std::string>{"Cancel", "Confirm"}));
    EXPECT_EQ(focused(desk), 0);
    EXPECT_TRUE(desk.heardText(": Replace this local save? The previous save is backed up."));
    EXPECT_TRUE(desk.saves.takeLocalWork().empty());
    choose(desk, "Confirm");
    const Json write = Json::parse(desk.saves.takeLocalWork());
    EXPECT_EQ(write.at("kind"), "local-write");
    EXPECT_EQ(write.at("slot"), 0);
    // The order carries the digest that was listed for the target, "old" here and "e0" for a free
    // slot below. With it the writer can tell whether the slot still holds what the player saw.
    EXPECT_EQ(write.at("expectedDigest"), "old");
    // This comparison works because the running game has not changed since its bytes were sent as
    // the download.
    EXPECT_EQ(write.at("bytes"), desk.runningSave());
  }
  {
    SavesDesk desk;
    copyOnlineToLocal(desk, localSlots(0, "old"));
    desk.saves.choose(0);
    // Cancel drops the downloaded save and returns to the management menu.
    desk.saves.back();
    EXPECT_EQ(rows(desk).front(), "Copy local save slot online");
    EXPECT_TRUE(desk.saves.takeLocalWork().empty());
  }
  SavesDesk desk;
  copyOnlineToLocal(desk, localSlots(0, "old"));
  desk.saves.choose(2);
  const Json write = Json::parse(desk.saves.takeLocalWork());
  EXPECT_EQ(write.at("kind"), "local-write");
  EXPECT_EQ(write.at("expectedDigest"), "e0");
  (void)desk.heard();
  // The message follows the slot named in the result, not the row that was chosen, and it counts
  // from 1: slot 0 is spoken as local slot 1.
  desk.saves.localResult(true, Json{{"slot", 0}}.dump());
  EXPECT_TRUE(desk.heardText("The online save was copied to local slot 1. Load it there to play offline."));
  EXPECT_EQ(rows(desk).front(), "Copy local save slot online");
}

TEST(OnlineSaveMenus, ALocalListThatIsNotFiveSlotsInOrderIsRefused) {
  Json four = localSlots();
  four["slots"].erase(4);
  Json swapped = localSlots();
  // All five slots are still there, but the first two now carry the numbers 1 and 0. So the count
  // is right and the order alone is wrong.
  std::swap(swapped["slots"][0], swapped["slots"][1]);
  const std::pair<Json, std::string> cases[] = {
      {four, "The local save slot list is incomplete."},
      {swapped, "Invalid local save slot."},
  };
  for (const auto& [list, refusal] : cases) {
    SCOPED_TRACE(refusal);
    SavesDesk desk;
    desk.saves.open("manage");
    choose(desk, "Manage saves");
    choose(desk, "Copy local save slot online");
    ASSERT_EQ(Json::parse(desk.saves.takeLocalWork()).at("kind"), "local-list");
    try {
      desk.saves.localResult(true, list.dump());
      ADD_FAILURE() << "listed";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), refusal);
    }
    // The refusal leaves the player on the management page, where the copy can be started again.
    EXPECT_EQ(rows(desk).front(), "Copy local save slot online");
  }
}

TEST(OnlineSaveMenus, ALocalSaveGoesOnlineOnlyAsTheSaveThatWasListed) {
  SavesDesk desk;
  desk.saves.open("manage");
  choose(desk, "Manage saves");
  choose(desk, "Copy local save slot online");
  (void)desk.saves.takeLocalWork();
  const std::string bytes = desk.runningSave();
  desk.saves.localResult(true, localSlots(3, sha256Hex(bytes)).dump());
  (void)desk.heard();
  desk.saves.choose(0);
  // An empty slot is answered from the list alone, and no read is ordered for it.
  EXPECT_EQ(desk.heard(), std::vector<std::string>{"This local save slot is empty."});
  desk.saves.choose(3);
  const Json read = Json::parse(desk.saves.takeLocalWork());
  EXPECT_EQ(read, (Json{{"kind", "local-read"}, {"slot", 3}, {"expectedDigest", sha256Hex(bytes)}}));
  // Changed between listing and reading: refused, nothing prepared.
  try {
    // One added space changes the digest of "bytes" while "preparedBytes" stays as it was, so the
    // check has to be made on the bytes as read.
    desk.saves.localResult(true, Json{{"bytes", bytes + " "}, {"preparedBytes", bytes}}.dump());
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "The local save has changed. Please select it again.");
  }
  EXPECT_TRUE(desk.saves.takeRequest().empty()) << "nothing prepared to go online";
  // Selected again, it is read again and goes online as listed.
  desk.saves.choose(3);
  EXPECT_EQ(test::takenText(desk.saves.takeLocalWork()).value("kind", ""), "local-read");
  desk.saves.localResult(true, Json{{"bytes", bytes}, {"preparedBytes", bytes}}.dump());
  EXPECT_EQ(Json::parse(desk.saves.takeRequest()).at("action"), "saves.list");
  desk.saves.response(200, savesReply(Json{{"slots", slotEntries()}}));
  // Slot 4 is free in the answer, so no question comes up and the staging order is queued at once.
  desk.saves.choose(4);
  const Json stage = Json::parse(desk.saves.takeLocalWork());
  EXPECT_EQ(stage.at("kind"), "stage");
  EXPECT_EQ(stage.at("slot"), 4);
  EXPECT_EQ(stage.at("bytes"), bytes);
}

// ---- the pending transfer ----

TEST(OnlineSaveMenus, AStoredTransferIsOfferedInsteadOfTheSlotListForNewGameSaveAndCopy) {
  struct RouteCase {
    const char* purpose;
    bool pending;
  };
  // New game, save and copy each aim a save at an online slot, so the held transfer has to be
  // settled first. The other three go on to the list.
  const RouteCase cases[] = {{"new", true},   {"save", true},    {"copy", true},
                             {"load", false}, {"delete", false}, {"copy-local", false}};
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.purpose);
    SavesDesk desk;
    // The binding gives the root its "Save" row, which the "save" case needs.
    desk.bind(2, 5);
    desk.saves.restorePendingTransfer(storedEnvelope(desk).dump());
    desk.saves.open("manage");
    (void)desk.heard();
    // For "copy" this walk includes the local list and the local read, so the page of the held
    // transfer appears only after the save was read.
    goToList(desk, c.purpose);
    if (c.pending) {
      EXPECT_EQ(rows(desk),
                (std::vector<std::string>{"Retry transfer", "Continue playing backed-up save", "Discard transfer"}));
      EXPECT_TRUE(desk.heardText("A backed-up save has not been fully transferred yet"));
      EXPECT_TRUE(desk.saves.takeRequest().empty());
    } else {
      EXPECT_EQ(Json::parse(desk.saves.takeRequest()).at("action"), "saves.list");
    }
  }
}

TEST(OnlineSaveMenus, RetryStagesFirstThenUploadsExactlyTheEnvelopesSlotRevisionAndBytes) {
  // A quick save whose staging failed holds its transfer unstaged.
  SavesDesk desk;
  desk.bind(2, 5);
  desk.saves.saveOnline(true);
  const Json envelope = test::takenText(desk.saves.takeLocalWork());
  ASSERT_EQ(envelope.value("kind", ""), "stage");
  // A failed staging does not drop the transfer. It stays held, and that makes the retry below
  // possible.
  desk.saves.localResult(false, {});
  ASSERT_TRUE(desk.saves.hasUnconfirmedTransfer());
  desk.saves.open("manage");
  choose(desk, "Pending transfer");
  choose(desk, "Retry transfer");
  // The retry must not upload yet, because the device has not confirmed its copy. First the same
  // staging order goes out again, and its success queues the upload.
  EXPECT_TRUE(desk.saves.takeRequest().empty());
  const Json stage = desk.finishLocalWork();
  EXPECT_EQ(stage, envelope);
  const Json put = Json::parse(desk.saves.takeRequest());
  // Slot 2 and revision 5 come from the binding made at the start, so the server is asked to
  // replace the revision the game was bound to.
  EXPECT_EQ(put, (Json{{"action", "saves.put"}, {"slot", 2}, {"revision", 5}, {"bytes", desk.runningSave()}}));
  EXPECT_TRUE(desk.heardText("Transfer in progress."));
}

TEST(OnlineSaveMenus, EveryRefusedRetryLeavesTheEnvelopeAndQueuesNothing) {
  struct RetryCase {
    const char* name;
    std::string stored;
    Json held;
    std::function<void(SavesDesk&)> retry;
    std::string refusal;
  };
  // This desk only supplies save bytes for the envelope; every case then runs on a fresh desk.
  SavesDesk probe;
  const Json another = storedEnvelope(probe, "Ash");
  // A stored text that is no envelope is held as this marker with the digest of the text. The "{}"
  // hashed here must therefore equal the stored text of the "damaged" case.
  const Json damaged{{"invalidEnvelope", true}, {"journalDigest", sha256Hex("{}")}};
  const RetryCase cases[] = {
      {"another account", another.dump(), another,
       [](SavesDesk& desk) {
         // The desk is signed in as Rowan while the envelope belongs to Ash, so the row is offered
         // but the retry itself is refused.
         desk.saves.open("manage");
         choose(desk, "Pending transfer");
         choose(desk, "Retry transfer");
       },
       "Please sign in as Ash to transfer this save."},
      // A damaged transfer offers no retry row; a trade's save of the bound game would retry a held transfer.
      {"damaged", "{}", damaged,
       [](SavesDesk& desk) {
         desk.bind(2, 5);
         desk.saves.checkpoint(desk.runningSave());
       },
       "Please finish the previous transfer first."},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavesDesk desk;
    desk.saves.restorePendingTransfer(c.stored);
    try {
      c.retry(desk);
      ADD_FAILURE() << "retried";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.refusal);
    }
    EXPECT_TRUE(desk.saves.takeLocalWork().empty());
    EXPECT_TRUE(desk.saves.takeRequest().empty());
    // The transfer must still be held unchanged, because it is what a later retry or discard works
    // on.
    EXPECT_EQ(desk.heldTransfer(), c.held);
  }
}

TEST(OnlineSaveMenus, ADamagedTransferOffersOnlyItsDiscardWithCancelFocused) {
  SavesDesk desk;
  // The text is valid JSON but has none of an envelope's fields, which is enough to count as
  // damaged.
  desk.saves.restorePendingTransfer(std::string("{}"));
  desk.saves.open("manage");
  choose(desk, "Pending transfer");
  // Retrying and continuing both need the slot and bytes of the envelope, so neither row appears
  // here.
  EXPECT_EQ(rows(desk), std::vector<std::string>{"Discard damaged transfer"});
  desk.saves.choose(0);
  EXPECT_EQ(rows(desk), (std::vector<std::string>{"Cancel", "Discard transfer"}));
  EXPECT_EQ(focused(desk), 0);
  // Back goes up one page at a time: from the question to the damaged transfer, and from there to
  // the root.
  desk.saves.back();
  EXPECT_EQ(rows(desk), std::vector<std::string>{"Discard damaged transfer"});
  desk.saves.back();
  EXPECT_EQ(rows(desk).front(), "Load save");
}

TEST(OnlineSaveMenus, ContinuingTheBackedUpSaveKeepsTheTransferAndDiscardKeepsTheLocalBackup) {
  SavesDesk desk;
  const Json envelope = storedEnvelope(desk);
  desk.saves.restorePendingTransfer(envelope.dump());
  desk.saves.open("manage");
  choose(desk, "Pending transfer");
  choose(desk, "Continue playing backed-up save");
  const Json install = Json::parse(desk.saves.takeLocalWork());
  EXPECT_EQ(install.at("kind"), "install");
  // This flag marks the install as the continuation of a held transfer, which must not end that
  // transfer.
  EXPECT_EQ(install.at("resume"), true);
  (void)desk.heard();
  // The result returns the envelope's own bytes, since the install is checked against the save it
  // was prepared from.
  desk.saves.localResult(true, Json{{"bytes", envelope.at("bytes")}}.dump());
  EXPECT_TRUE(desk.heardText("Backed-up save loaded. Transfer is still pending."));
  EXPECT_TRUE(desk.saves.hasUnconfirmedTransfer());
  // The slot comes from the envelope, as this desk was not bound before.
  EXPECT_EQ(desk.saves.boundSlot(), 2);
  EXPECT_FALSE(desk.saves.isOpen());

  desk.saves.open("manage");
  choose(desk, "Pending transfer");
  choose(desk, "Discard transfer");
  EXPECT_EQ(rows(desk), (std::vector<std::string>{"Cancel", "Discard transfer"}));
  EXPECT_EQ(focused(desk), 0);
  EXPECT_TRUE(desk.heardText("Discard only the pending transfer? The local backup is retained"));
  desk.saves.choose(0);
  EXPECT_EQ(rows(desk).front(), "Retry transfer");
  // The two choices are on different pages: the first opens the question, and the second confirms
  // it with the row of the same name.
  choose(desk, "Discard transfer");
  choose(desk, "Discard transfer");
  const Json discard = Json::parse(desk.saves.takeLocalWork());
  EXPECT_EQ(discard.at("kind"), "discard");
  // Continuing the backed-up save bound the running game to the held transfer.
  EXPECT_EQ(discard.at("bind"), true);
  EXPECT_TRUE(desk.saves.hasUnconfirmedTransfer()) << "dropped before the device reported the backup kept";
  // The successful result is what drops the transfer. Unlike an install, a discard has no bytes to
  // return.
  desk.saves.localResult(true, {});
  EXPECT_TRUE(desk.heardText("Pending transfer discarded. The local backup is retained."));
  EXPECT_FALSE(desk.saves.hasUnconfirmedTransfer());
}

TEST(OnlineSaveMenus, SavingTheBoundSlotReturnsToTheGameOnceStagedAndACheckpointSaysNothing) {
  {
    SavesDesk desk;
    desk.bind(1, 3);
    openList(desk, "save", slotEntries(1, 3));
    desk.saves.choose(1);
    choose(desk, "Confirm");
    (void)desk.heard();
    // This answers the staging order and takes the upload that follows. The screen closes at this
    // point, before the server has replied, so the player does not wait for the network.
    const Json put = desk.stageAndTakeUpload();
    EXPECT_EQ(put.at("slot"), 1);
    EXPECT_FALSE(desk.saves.isOpen());
    EXPECT_NE(desk.player.played.menus().current(), "database");
    // The message closed the save screen: where the player stands in the game follows it.
    EXPECT_EQ(desk.heard(), (std::vector<std::string>{"Transfer in progress.", "Your Home."}));
    // The answer acknowledges the upload with the next revision, 4 after 3, and with the digest of
    // the bytes that were sent.
    desk.saves.response(
        200, savesReply(Json{{"slot", 1}, {"revision", 4}, {"digest", sha256Hex(put.at("bytes").get<std::string>())}}));
    // The server's answer leaves one more local order, which is finished here before the spoken
    // result is checked.
    desk.finishLocalWork();
    EXPECT_TRUE(desk.heardText("Online save stored."));
    EXPECT_FALSE(desk.saves.isOpen());
    EXPECT_NE(desk.player.played.menus().current(), "database");
  }
  SavesDesk desk;
  desk.bind(1, 3);
  // A checkpoint goes through the same staging and upload as the menu's save, but without opening
  // a screen and without a word.
  desk.saves.checkpoint(desk.runningSave());
  (void)desk.stageAndTakeUpload();
  EXPECT_TRUE(desk.heard().empty());
}

TEST(OnlineSaveMenus, BackOnTheRootReturnsToTheStartMenuOrTheGamesMainMenu) {
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "no game loaded" : "in a game");
    SavesDesk desk;
    // Only this run puts the start screen up; the other one stays in the desk's running game, so
    // Back has two places to return to.
    if (atStart) desk.player.played.startScreen().startMenu();
    desk.saves.open("manage");
    desk.saves.back();
    EXPECT_FALSE(desk.saves.isOpen());
    EXPECT_EQ(desk.player.played.menus().current(), atStart ? "start" : "main");
  }
}

// Opened from "Online saves" in the More menu, Escape goes back along the rows that opened each page: from "Manage
// saves" to its row of the root, and from the root to "Online saves" in More, not to the main menu's first row.
TEST(OnlineSaveMenus, BackLeadsToTheRowThatOpenedEachPage) {
  SavesDesk desk;
  test::PlayedGame& game = desk.player.played;
  (void)desk.player.press(Action::MainMenu);
  game.feature<SystemMenuOperations>().openMoreMenu();
  const std::vector<std::string>& ids = game.menus().menuEntryIds();
  // The entry is looked up by its id, so its position in the More menu may change without breaking
  // the test.
  const auto entry = std::find(ids.begin(), ids.end(), "database");
  ASSERT_NE(entry, ids.end());
  (void)desk.player.chooseAt(static_cast<std::int32_t>(entry - ids.begin()));
  // The row does not open the screen itself but leaves a request behind. The test withdraws it and
  // opens the saves in its place, so that no request stays pending.
  ASSERT_EQ(game.keptRequests().pending(), Action::OnlineSavesMenu);
  game.keptRequests().withdraw();
  desk.saves.open("manage");
  ASSERT_EQ(game.menus().current(), "database");
  choose(desk, "Manage saves");
  ASSERT_EQ(rows(desk).front(), "Copy local save slot online");
  desk.saves.back();
  ASSERT_TRUE(desk.saves.isOpen());
  EXPECT_TRUE(rows(desk).at(static_cast<std::size_t>(focused(desk))).starts_with("Manage saves"));
  desk.saves.back();
  EXPECT_FALSE(desk.saves.isOpen());
  ASSERT_EQ(game.menus().current(), "more");
  // Id and caption are both checked at the focused row, since landing on the right menu but the
  // wrong row would also be an error.
  EXPECT_EQ(game.menus().menuEntryIds().at(static_cast<std::size_t>(focused(desk))), "database");
  EXPECT_EQ(rows(desk).at(static_cast<std::size_t>(focused(desk))), "Online saves");
}

TEST(OnlineSaveMenus, BackOnTheRootResumesAScriptThatWaitsForTheSave) {
  SavesDesk desk;
  test::PlayedGame& game = desk.player.played;
  // The cells of the grid need a text to show, so a small catalogue with the one key they use is
  // added to the game.
  nlohmann::json catalog = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "gridtest"}, {"language", "en"}};
  catalog["messages"]["gridtest.cell"] = {{"source", "Cell {n}"}, {"forms", {"Cell {n}"}}};
  game.localization.addCatalog({{"gridtest", {catalog.dump()}}});
  // A conversation whose grid asked for a save and waits for it to end.
  std::optional<ScriptMenu> board = ScriptMenu{};
  board->id = "board";
  ScriptGrid grid;
  grid.rows = 1;
  grid.columns = 2;
  grid.save = ScriptGrid::Save::checkpoint;
  board->grid = grid;
  // One row of two columns takes two options, and each passes its id as the number in the caption:
  // "Cell 0" and "Cell 1".
  for (const char* id : {"0", "1"}) {
    ScriptMenuOption option;
    option.id = id;
    option.key = "gridtest.cell";
    option.parameters = {{"n", ScriptParameter(std::string(id))}};
    board->options.push_back(option);
  }
  // The context hands out this token and accepts no other. The continuation below carries the same
  // one, so the conversation still counts as current when the save ends.
  const ScriptInteractionToken token{7, 3};
  Actor npc;
  npc.id = "meadow_shepherd";
  auto context = std::make_shared<ScriptPresentationContext>();
  context->localization = game.localization;
  // These answers describe a conversation that is still running: its token is current, it is
  // active and its actor is there.
  context->token = [token] { return token; };
  context->isCurrent = [token](const ScriptInteractionToken& asked) { return asked == token; };
  context->isActive = [] { return true; };
  context->hasActor = [] { return true; };
  context->actor = [&npc]() -> const Actor* { return &npc; };
  context->menu = [&board]() -> const std::optional<ScriptMenu>& { return board; };
  context->close = [] {};
  ScriptFeature& scripts = *game.findFeature<ScriptFeature>();
  scripts.setCurrentContext(context);
  // State generation and map are taken from the running game, so the continuation belongs to the
  // game that Back returns to.
  scripts.saveContinuation() =
      ScriptSaveContinuation{context, token, game.flow().stateGeneration, game.state.map, Action::Save, 1, 1};
  desk.saves.open("manage");
  desk.saves.back();
  EXPECT_FALSE(desk.saves.isOpen());
  // The waiting continuation must be used up by Back, otherwise the same conversation could be
  // resumed a second time.
  EXPECT_FALSE(scripts.saveContinuation());
  ASSERT_TRUE(game.screen().tableView.has_value()) << game.menus().current();
  // The script's grid is on the screen again. Without a waiting script, Back in a running game
  // would have opened the main menu.
  EXPECT_EQ(game.screen().tableView->scriptGrid, 1);
  EXPECT_NE(game.menus().current(), "main");
}

TEST(OnlineSaveMenus, SignInOrManageAccountClosesTheScreensAndHandsOnTheAccountCommand) {
  SavesDesk desk;
  desk.saves.open("manage");
  choose(desk, "Manage saves");
  choose(desk, "Sign in or manage account");
  EXPECT_FALSE(desk.saves.isOpen());
  // The account screen is not opened from here. The command is left as a pending request, as
  // choosing "Online saves" in the More menu does.
  EXPECT_EQ(desk.player.played.keptRequests().pending(), Action::AccountMenu);
  // Closing this way differs from Back: the main menu must not come up in front of the account
  // screen that was asked for.
  EXPECT_NE(desk.player.played.menus().current(), "main");
}

}  // namespace
}  // namespace yorl
