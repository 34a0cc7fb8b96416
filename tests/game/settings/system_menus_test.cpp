// The main, more and settings root menus: their entry sets under every condition, the labels of their entries and of
// region travel, and the rebuilding of an open system menu in place.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/links/session_links.h"
#include "game/session/session_feature.h"
#include "game/settings/settings_feature.h"
#include "game/settings/settings_test_support.h"
#include "game/shipped_world.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl {
namespace {

using Ids = std::vector<std::string>;

// Sets up a small game state, opens a system menu and compares its entry ids, visible rows and
// spoken texts with fixed expectations. The tests lean on ids and rows being parallel lists: a
// position found in the ids picks the label in the rows and the cursor index. The tables build a
// new game for each case, so a flag set in one case can't leak into the next, and they change
// state before the menu opens, because the entry set is read right after opening. The reopen tests
// work the other way round: they change something under an open menu, then check cursor, rows,
// waiting actions and speech.
struct EntryCase {
  const char* name;
  // Runs on a freshly built game before the menu is opened, so it should only change state and
  // leave the opening to the loop.
  std::function<void(test::PlayedGame&)> setup;
  // Compared as a whole vector, so order counts as well as membership: two swapped entries fail
  // just like a missing one.
  Ids ids;
  // The labels, when the case checks them.
  std::vector<std::string> labels;
};

// Goes straight to the feature instead of pressing the menu key, so these tests don't depend on
// how keys are handled.
void openMain(test::PlayedGame& game) { game.findFeature<SettingsFeature>()->openMainMenu(); }
void openMore(test::PlayedGame& game) { game.findFeature<SettingsFeature>()->openMoreMenu(); }

// A player or multiplayer name alone must leave the set unchanged; only the menu record's
// multiplayerEntry adds "multiplayer", between save and settings.
TEST(MainMenu, EntrySets) {
  // Shared by the three cases that expect no extra entry. Indexes count from 0: status is 6,
  // journal 7, save 8, settings 9.
  const Ids plain = {"zareruz", "team",    "inventory", "atlas",    "phone", "radio",
                     "status",  "journal", "save",      "settings", "more"};
  const std::vector<EntryCase> cases = {
      {"plain",
       [](test::PlayedGame&) {},
       plain,
       {"Zariviv", "Party", "Bag", "Region map", "Phone", "Travel radio", "Yorl", "Journal", "Save", "Settings",
        "More options"}},
      {"named player", [](test::PlayedGame& g) { g.state.playerName = "Mira"; }, plain, {}},
      {"multiplayer name only", [](test::PlayedGame& g) { g.state.multiplayerName = "Net"; }, plain, {}},
      {"multiplayer",
       [](test::PlayedGame& g) { g.feature<SessionMenuRecord>().menus().multiplayerEntry = true; },
       {"zareruz", "team", "inventory", "atlas", "phone", "radio", "status", "journal", "save", "multiplayer",
        "settings", "more"},
       {}},
  };
  for (const EntryCase& c : cases) {
    test::PlayedHarness harness;
    test::PlayedGame& game = *harness.game;
    c.setup(game);
    harness.takeTexts();
    openMain(game);
    EXPECT_EQ(game.menus().current(), "main") << c.name;
    EXPECT_EQ(game.menus().menuEntryIds(), c.ids) << c.name;
    // An empty label list means the case checks ids only, not that the menu should have no labels.
    if (!c.labels.empty()) {
      EXPECT_EQ(game.menus().rows(), c.labels) << c.name;
    }
    // Index 6 is the status entry in every case, since "multiplayer" is inserted behind it at
    // index 9. The row must show whatever playerName() yields, which also covers the cases that
    // list no labels.
    EXPECT_EQ(game.menus().rows()[6], game.playerName()) << c.name;
  }
}

// Optional entries have fixed places: onedrive before account, debug before quit, and the two
// abort entries after quit with League ahead of tower.
TEST(MoreMenu, EntrySets) {
  const std::vector<EntryCase> cases = {
      {"plain",
       [](test::PlayedGame&) {},
       {"load", "backups", "import", "export", "database", "account", "help", "new", "quit"},
       {"Load", "Restore backups", "Import save slot", "Export save slot", "Online saves", "Online account", "Help",
        "New game", "Quit"}},
      {"OneDrive shown and test mode",
       [](test::PlayedGame& g) {
         // Two independent conditions are switched on together, so the nine plain entries grow to
         // eleven and both insert positions are checked at once.
         g.startScreen().setOneDriveVisible(true);
         g.debugMode = true;
       },
       {"load", "backups", "import", "export", "database", "onedrive", "account", "help", "new", "debug", "quit"},
       {}},
      {"OneDrive hidden once decided",
       [](test::PlayedGame& g) { g.startScreen().setOneDriveVisible(false); },
       {"load", "backups", "import", "export", "database", "account", "help", "new", "quit"},
       {}},
      {"League challenge",
       [](test::PlayedGame& g) { g.state.flags.insert("league:active"); },
       {"load", "backups", "import", "export", "database", "account", "help", "new", "quit", "league_abort"},
       {"Load", "Restore backups", "Import save slot", "Export save slot", "Online saves", "Online account", "Help",
        "New game", "Quit", "End League challenge"}},
      {"League challenge in battle",
       [](test::PlayedGame& g) {
         // The League flag stays set here; the running battle alone must keep league_abort out of
         // the menu.
         g.state.flags.insert("league:active");
         g.battle.running = true;
       },
       {"load", "backups", "import", "export", "database", "account", "help", "new", "quit"},
       {}},
      {"tower challenge and League",
       [](test::PlayedGame& g) {
         // Marks the run active directly, without playing into the tower. With the League flag
         // also set, both abort entries must appear side by side.
         g.findFeature<TowerFeature>()->run().active = true;
         g.state.flags.insert("league:active");
       },
       {"load", "backups", "import", "export", "database", "account", "help", "new", "quit", "league_abort",
        "tower_abort"},
       {}},
  };
  for (const EntryCase& c : cases) {
    test::PlayedHarness harness;
    test::PlayedGame& game = *harness.game;
    c.setup(game);
    harness.takeTexts();
    openMore(game);
    EXPECT_EQ(game.menus().menuEntryIds(), c.ids) << c.name;
    // Catches an entry without a row, or a row without an entry, in the cases that list no labels.
    EXPECT_EQ(game.menus().rows().size(), c.ids.size()) << c.name;
    if (!c.labels.empty()) {
      EXPECT_EQ(game.menus().rows(), c.labels) << c.name;
    }
    // Asks the game rather than the case, so a case added later with an active run is covered too.
    // It needs tower_abort to stay the last entry, because it reads the last row.
    if (game.findFeature<TowerFeature>()->run().active) {
      EXPECT_EQ(game.menus().rows().back(), "End Vodara Zozuv challenge");
    }
  }
}

// The second argument of mainMenuLabels selects the start menu wording: "Load game" with true,
// "Load" with false.
TEST(SystemMenuLabels, LoadReadsDifferentlyInTheStartMenuAndUnknownEntriesAreRefused) {
  test::PlayedHarness harness;
  const SettingsFeature& settings = *harness.game->findFeature<SettingsFeature>();
  EXPECT_EQ(settings.mainMenuLabels({"load"}, true), std::vector<std::string>{"Load game"});
  EXPECT_EQ(settings.mainMenuLabels({"load"}, false), std::vector<std::string>{"Load"});
  // The two abort ids are real entries of the more menu, yet this label lookup must refuse them
  // just like an invented id.
  for (const char* unknown : {"league_abort", "tower_abort", "bogus"}) {
    try {
      // The valid "team" comes first, so the lookup has to get past a known entry and still reject
      // the second one. The message names only the rejected id, as in "Unknown main menu entry:
      // bogus".
      settings.mainMenuLabels({"team", unknown}, false);
      ADD_FAILURE() << unknown;
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Unknown main menu entry: ") + unknown);
    }
  }
  // Opens the real start menu as well, to show that it uses the wording the direct call with true
  // returned.
  harness.game->startScreen().startMenu();
  EXPECT_EQ(harness.game->menus().rows().front(), "Load game");
}

TEST(SettingsRoot, TestOptionsOnlyInTestMode) {
  for (const bool testMode : {false, true}) {
    test::SettingsGame fixture;
    test::PlayedGame& game = *fixture.game;
    game.debugMode = testMode;
    game.findFeature<SettingsFeature>()->openSettingsMenu();
    Ids expected = {"game", "audio", "speech", "controller", "save", "language"};
    // The extra entry goes last, giving seven instead of six, so index 1 is "Sound and music" in
    // both modes.
    if (testMode) expected.emplace_back("test");
    EXPECT_EQ(game.findFeature<SettingsFeature>()->settingsEntryIds(), expected);
    EXPECT_EQ(game.menus().rows().size(), expected.size());
    EXPECT_EQ(game.menus().rows()[1], "Sound and music");
  }
}

// The shipped content with its first travel region made experimental.
const Database& experimentalTravelDatabase() {
  // A function-local static is built once, on the first call, and lives until the program ends, so
  // the games and the case table can refer to it freely.
  static const Database database = [] {
    // Works on a copy, so the shipped world that other tests share keeps its own flags.
    Database loaded = test::shippedWorld().copy();
    // Marks every region, not just one: the case with two open regions expects the experimental
    // suffix on both entries.
    for (RegionTravel& region : loaded.regionTravel) region.experimental = true;
    return loaded;
  }();
  return database;
}

TEST(RegionTravel, EntriesSitBeforeSaveWithTheirLabelsAndDescriptions) {
  struct Case {
    const char* name;
    const Database* database;
    const char* room;
    // When true, the loop adds "wegwache_finn" to the defeated set before the menu opens, and the
    // Echo Valley entry is then expected.
    bool echoValleyOpen;
    Ids travel;
    std::vector<std::string> labels;
    std::vector<std::string> descriptions;
  };
  const Database& shipped = test::shippedWorld();
  const Database& experimental = experimentalTravelDatabase();
  const std::vector<Case> cases = {
      // Travelling back names the room it returns to, not the region's entry room.
      {"inside a travel region",
       &shipped,
       "home",
       false,
       {"travel:back"},
       {"Travel back"},
       {"Takes you back to Your Home."}},
      {"inside an experimental region",
       &experimental,
       "home",
       false,
       {"travel:back"},
       {"Travel back (experimental)"},
       {"Takes you back to Your Home. This connection is still experimental."}},
      {"outside, one region open",
       &shipped,
       "klang_islet",
       false,
       {"travel:morgenau_valley"},
       {"Back home to Dawnvale, where your journey began."},
       {"Takes you to Dawnvale in Dawnvale Valley."}},
      {"outside, two regions open",
       &experimental,
       "klang_islet",
       true,
       {"travel:morgenau_valley", "travel:echo_valley"},
       {"Back home to Dawnvale, where your journey began. (experimental)",
        "To Echoford, the town of bells. (experimental)"},
       {"Takes you to Dawnvale in Dawnvale Valley. This connection is still experimental.",
        "Takes you to Echoford in Echo Valley. This connection is still experimental."}},
  };
  for (const Case& c : cases) {
    test::SettingsGame fixture(*c.database);
    test::PlayedGame& game = *fixture.game;
    game.state.map = c.room;
    if (c.echoValleyOpen) game.state.defeated.insert("wegwache_finn");
    openMain(game);
    const Ids& ids = game.menus().menuEntryIds();
    const auto save = std::find(ids.begin(), ids.end(), "save");
    // Stops the test here, because the positions below are counted from this iterator and mean
    // nothing if save is absent.
    ASSERT_NE(save, ids.end()) << c.name;
    // Counts back from save by the number of expected travel entries. With two regions open save
    // is at 10, and 10 - 2 = 8, right behind the journal at 7. If one of the two were missing,
    // save would be at 9 and the result 7, which fails the next check.
    const std::ptrdiff_t first = (save - ids.begin()) - static_cast<std::ptrdiff_t>(c.travel.size());
    EXPECT_EQ(first, 8) << c.name << ": travel entries follow the journal";
    EXPECT_EQ(Ids(ids.begin() + first, save), c.travel) << c.name;
    EXPECT_EQ(std::vector<std::string>(game.menus().rows().begin() + first,
                                       game.menus().rows().begin() + (save - ids.begin())),
              c.labels)
        << c.name;
    for (std::size_t i = 0; i < c.travel.size(); ++i) {
      // Cuts the seven characters of "travel:", so "travel:back" asks for the description of
      // "back".
      EXPECT_EQ(game.findFeature<SettingsFeature>()->regionTravelDescription(c.travel[i].substr(7)), c.descriptions[i])
          << c.name;
    }
  }
}

// "back" is a valid region id only while the player is inside a travel region; from this room it
// must be refused like the invented "atlantis".
TEST(RegionTravel, AnUnknownRegionOrBackOutsideEveryRegionIsRefused) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  game.state.map = "klang_islet";
  for (const char* region : {"back", "atlantis"}) {
    for (const bool label : {true, false}) {
      try {
        // The returned text is dropped, as only the exception matters. Label and description have
        // to refuse with the same message.
        label ? game.findFeature<SettingsFeature>()->regionTravelLabel(region)
              : game.findFeature<SettingsFeature>()->regionTravelDescription(region);
        ADD_FAILURE() << region;
      } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), std::string("Unknown region travel: ") + region);
      }
    }
  }
}

TEST(ReopenSystemMenu, ShowingOneDriveKeepsTheCursorOnItsEntry) {
  for (const char* menu : {"more", "start"}) {
    test::PlayedHarness harness;
    test::PlayedGame& game = *harness.game;
    if (std::string(menu) == "more") {
      openMore(game);
    } else {
      game.startScreen().startMenu();
    }
    // Held by reference on purpose: the checks after the rebuild look for "onedrive" through this
    // same name, and a copy would still show the old list.
    const Ids& ids = game.menus().menuEntryIds();
    game.menus().select(static_cast<std::int32_t>(std::find(ids.begin(), ids.end(), "account") - ids.begin()));
    // Leaves a request pending before the rebuild, so that a rebuild which cleared the queue would
    // be noticed.
    game.requests().receive(Action::Save);
    harness.takeTexts();
    game.startScreen().setOneDriveVisible(true);
    EXPECT_EQ(game.menus().current(), menu);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "onedrive"), ids.end()) << menu;
    // The cursor must follow the entry, not the number. In the more menu account moves from index
    // 5 to 6 once onedrive is inserted before it, so keeping the old index would land on onedrive.
    EXPECT_EQ(ids.at(static_cast<std::size_t>(game.menus().selection())), "account") << menu;
    EXPECT_EQ(game.keptRequests().all(), std::deque<Action>{Action::Save})
        << menu << ": the rebuild takes nothing back";
    // The queue was emptied just before the change, so this is the rebuild's own speech: one text,
    // for the entry under the cursor. Only its start is compared, leaving the position out.
    const std::vector<std::string> texts = harness.takeTexts();
    ASSERT_EQ(texts.size(), 1u) << menu;
    EXPECT_TRUE(texts[0].starts_with("Online account. ")) << texts[0];
  }
}

// A return that waits for the player's next menu is no business of a rebuild in place: it keeps waiting, and the
// window is handed nothing.
TEST(ReopenSystemMenu, ARebuildLeavesAWaitingReturnWaiting) {
  for (const char* menu : {"main", "start"}) {
    test::PlayedHarness harness;
    test::PlayedGame& game = *harness.game;
    if (std::string(menu) == "main")
      game.feature<SystemMenuOperations>().openMainMenu();
    else
      game.startScreen().startMenu();
    ASSERT_EQ(game.menus().current(), menu);
    game.flow().deferredFrameAction = Action::Multiplayer;
    harness.takeTexts();
    // The true result matters: it shows a rebuild really took place, so the action still waiting
    // below was left alone and not merely never reached.
    EXPECT_TRUE(game.feature<SystemMenuOperations>().reopenSystemMenu()) << menu;
    EXPECT_EQ(game.menus().current(), menu);
    EXPECT_EQ(game.flow().deferredFrameAction, Action::Multiplayer) << menu;
    EXPECT_TRUE(game.keptRequests().all().empty()) << menu;
  }
}

TEST(ReopenSystemMenu, RebuildsSettingsMenusWithNewValuesAndKeepsOlderOutputs) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  SettingsFeature& settings = *game.findFeature<SettingsFeature>();
  settings.openSystemMenu("settings_audio", settings.settingsRows("settings_audio"));
  game.menus().select(7);
  // Discards what opening and selecting put out, so the final comparison holds only the earlier
  // text and the rebuild's own.
  game.takeOutputs();
  game.outputQueue().present("Earlier.", AudioEvent::MenuMove, false);
  // Changed behind the open menu's back; the row can show the new value only if the rebuild
  // computes its rows again.
  game.state.mix.ducking = 10;
  EXPECT_TRUE(settings.reopenSystemMenu());
  EXPECT_EQ(game.menus().selection(), 7);
  EXPECT_EQ(game.menus().rows()[7], "Music attenuation during speech. Current: 10 percent");
  // The earlier text must survive and come first. Spoken positions count from 1, so index 7 is
  // read as "8 of 10".
  EXPECT_EQ(fixture.texts(),
            (std::vector<std::string>{"Earlier.", "Music attenuation during speech. Current: 10 percent. 8 of 10"}));
}

TEST(ReopenSystemMenu, ChangesNothingWhileANarrationWaitsOrNoSystemMenuIsOpen) {
  struct Case {
    const char* name;
    std::function<void(test::PlayedGame&)> setup;
  };
  const std::vector<Case> cases = {
      {"waiting",
       [](test::PlayedGame& g) {
         g.findFeature<SettingsFeature>()->openMainMenu();
         // Set after the menu is open, so the refusal comes from the waiting narration and not
         // from a lack of menu.
         g.outputQueue().setWaiting(true);
       }},
      {"no menu", [](test::PlayedGame& g) { g.menus().clear(); }},
      {"a menu without settings rows", [](test::PlayedGame& g) { g.menus().open("team", {"Zap"}); }},
  };
  for (const Case& c : cases) {
    test::PlayedHarness harness;
    test::PlayedGame& game = *harness.game;
    c.setup(game);
    harness.takeTexts();
    // Id and rows are copied by value; references would follow any change and make the comparisons
    // below pass regardless.
    const std::string id = game.menus().current();
    const std::vector<std::string> rows = game.menus().rows();
    EXPECT_FALSE(game.findFeature<SettingsFeature>()->reopenSystemMenu()) << c.name;
    EXPECT_EQ(game.menus().current(), id) << c.name;
    EXPECT_EQ(game.menus().rows(), rows) << c.name;
    // A refused rebuild must also be silent: it may not announce the current row again.
    EXPECT_TRUE(game.takeOutputs().empty()) << c.name;
  }
}

TEST(SystemMenus, TheMenuKeyOpensTheMainMenuAndItsLanguageFollowsAChange) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  // This room lies outside the travel regions, so one travel entry joins the eleven plain ones.
  // That gives the "1 of 12" below and moves settings from index 9 to 10.
  game.state.map = "klang_islet";
  game.action(Action::MainMenu);
  ASSERT_EQ(game.menus().current(), "main");
  EXPECT_EQ(fixture.texts().back(), "Zariviv. 1 of 12");
  game.menus().select(10);
  // No reopen is called here: the language change itself has to rebuild the open menu, keep the
  // cursor and speak the row in German.
  game.language().setLanguage("de");
  EXPECT_EQ(game.menus().rows()[10], "Einstellungen");
  EXPECT_EQ(game.menus().selection(), 10);
  EXPECT_EQ(fixture.texts().back(), "Einstellungen. 11 von 12");
}

TEST(SystemMenus, TheGermanAccountRowIsSpelledLikeTheAccountTitle) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  // Switched before the menu opens, so the rows are built in German from the start and no rebuild
  // is involved.
  game.language().setLanguage("de");
  openMore(game);
  const Ids& ids = game.menus().menuEntryIds();
  const auto account = std::find(ids.begin(), ids.end(), "account");
  ASSERT_NE(account, ids.end());
  const std::string& row = game.menus().rows().at(static_cast<std::size_t>(account - ids.begin()));
  // The account window's title is spelled the same way.
  EXPECT_EQ(row, "Online-Konto");
}

}  // namespace
}  // namespace yorl
