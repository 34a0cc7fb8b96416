// What a confirmed row of the main, more and settings menus does: the entries carried out by the dispatcher or the
// main window, the groups that have not landed, the confirmations, the settings root, every switch with its one
// sentence and quiet re-render, the level steps, the controller, save and test settings, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/links/session_links.h"
#include "game/links/settings_links.h"
#include "game/naming/name_entry.h"
#include "game/session/session_feature.h"
#include "game/settings/audio_controls.h"
#include "game/settings/settings_feature.h"
#include "game/settings/settings_test_support.h"
#include "game/settings/system_menu_origin.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/atlas_feature.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

// A game over the shipped content, with the steps of choosing rows of the system menus.
class SystemMenuChoice : public ::testing::Test {
 protected:
  // Declared before game, which refers to the game inside it. The opening outputs have already
  // been taken by the fixture's constructor.
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;

  // Reading also empties the queue. A call whose result is not used therefore serves to forget
  // what was said so far, and a second call gives just what came later.
  Texts texts() { return fixture.texts(); }

  // Opens "main" or "more", forgetting what the opening said.
  static void openEntryMenu(test::PlayedGame& target, const std::string& menu) {
    // Any name other than "main" opens the more menu. The target is a parameter because several
    // tests work with two games or make a new one per case.
    if (menu == "main") {
      target.findFeature<SettingsFeature>()->openMainMenu();
    } else {
      target.findFeature<SettingsFeature>()->openMoreMenu();
    }
    target.takeOutputs();
  }

  // Confirms the row of the open main or more menu that holds the entry.
  static void confirmEntry(test::PlayedGame& target, const std::string& entry) {
    // Rows are found by entry id, since which entries a menu has depends on the state of the game.
    // The ids and the rows share their index.
    const std::vector<std::string>& ids = target.menus().menuEntryIds();
    const auto found = std::find(ids.begin(), ids.end(), entry);
    // In a helper this ends the helper alone and not the calling test. It keeps the index below
    // from being computed from the end of the list.
    ASSERT_NE(found, ids.end()) << entry;
    target.menus().select(static_cast<std::int32_t>(found - ids.begin()));
    // Goes through the game's own handling of the confirm key instead of calling the choice
    // method, so the path from key to menu is tested as well.
    target.action(Action::Confirm);
  }

  // Opens a settings menu with its rows and values and confirms one row.
  void confirmSettingsRow(const std::string& menu, int row) {
    // Opens the menu anew for each choice, so the rows show the present values. The outputs of
    // opening are dropped on the way, which leaves the caller with what the choice itself said.
    openSettings(menu);
    game.menus().select(row);
    game.action(Action::Confirm);
  }

  void openSettings(const std::string& menu) { openSettingsIn(game, menu); }

  // The rows come from three sources: the root menu builds its own, the output menu takes the
  // labels of the available outputs, and the others go through settingsRows, which gives no rows
  // for an id it does not know.
  static void openSettingsIn(test::PlayedGame& target, const std::string& menu) {
    SettingsFeature& settings = *target.findFeature<SettingsFeature>();
    if (menu == "settings") {
      settings.openSettingsMenu();
    } else if (menu == "settings_speech_output") {
      settings.openSystemMenu(menu, settings.speechOutputRows());
    } else {
      settings.openSystemMenu(menu, settings.settingsRows(menu));
    }
    target.takeOutputs();
  }
};

// ---- table A: the main and more menus ----

TEST_F(SystemMenuChoice, EntriesTheDispatcherCarriesOutDoWhatTheirActionDoes) {
  // A case is checked against a second game in which the entry's action is dispatched directly.
  // The two are compared, so the test does not have to spell out what each action does.
  struct Case {
    const char* entry;
    const char* menu;
    Action action;
    std::function<void(test::PlayedGame&)> setup;
  };
  // For entries that are in the menu without preparation. OneDrive and the debug menu first need
  // their visibility or the test mode switched on.
  const auto none = [](test::PlayedGame&) {};
  const std::vector<Case> cases = {
      {"team", "main", Action::Party, none},
      {"atlas", "main", Action::Atlas, none},
      {"inventory", "main", Action::Bag, none},
      {"import", "more", Action::ImportSlot, none},
      {"export", "more", Action::ExportSlot, none},
      {"database", "more", Action::OnlineSavesMenu, none},
      {"account", "more", Action::AccountMenu, none},
      {"onedrive", "more", Action::OneDriveMenu, [](test::PlayedGame& g) { g.startScreen().setOneDriveVisible(true); }},
      {"backups", "more", Action::Backups, none},
      {"help", "more", Action::Help, none},
      {"debug", "more", Action::DebugMenu, [](test::PlayedGame& g) { g.debugMode = true; }},
  };
  for (const Case& c : cases) {
    // A new pair for each case, so a menu, request or table view left open by one entry cannot
    // make the next one pass.
    test::SettingsGame chosenFixture;
    test::SettingsGame twinFixture;
    test::PlayedGame& chosen = *chosenFixture.game;
    test::PlayedGame& twin = *twinFixture.game;
    for (test::PlayedGame* each : {&chosen, &twin}) {
      c.setup(*each);
      // After the set-up, because the entries are put together when the menu opens. The twin opens
      // it as well so that both games start from the same menu.
      openEntryMenu(*each, c.menu);
    }
    confirmEntry(chosen, c.entry);
    twin.featureContext().core.dispatch(c.action);
    EXPECT_EQ(chosen.menus().current(), twin.menus().current()) << c.entry;
    EXPECT_EQ(chosen.menus().rows(), twin.menus().rows()) << c.entry;
    // Entries handled by the main window leave a pending request instead of a menu, so a
    // difference there would not show in the rows.
    EXPECT_EQ(chosen.keptRequests().pending(), twin.keptRequests().pending()) << c.entry;
    EXPECT_EQ(chosen.table().tableViewOpen(), twin.table().tableViewOpen()) << c.entry;
    EXPECT_EQ(chosenFixture.texts(), twinFixture.texts()) << c.entry;
    // The mark exists just for the duration of the choice. If it stayed set, a menu opened later
    // by its own key would be taken for one opened from the main menu.
    EXPECT_FALSE(chosen.findFeature<SystemMenuOrigins>()->menuOrigin().choosingFromMainMenu) << c.entry;
  }
}

TEST_F(SystemMenuChoice, AMenuOpenedFromTheMainMenuReturnsThereOnBack) {
  openEntryMenu(game, "main");
  // Choosing through the entry records where the player came from; the dispatch further down opens
  // the same menu without that record.
  confirmEntry(game, "atlas");
  ASSERT_EQ(game.menus().current(), "atlas");
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "main");
  // Opened by its own key, the same menu is simply left.
  game.menus().close();
  game.featureContext().core.dispatch(Action::Atlas);
  ASSERT_EQ(game.menus().current(), "atlas");
  // Drops the announcement of the atlas, leaving the two texts that Back causes.
  texts();
  game.action(Action::Back);
  // No menu is open any more: without a recorded origin, Back leads to the world and names the
  // place.
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(texts(), (Texts{"Back.", "Your Home."}));
}

TEST_F(SystemMenuChoice, SaveAndMultiplayerOnlyAskTheMainWindow) {
  struct Case {
    const char* entry;
    Action requested;
  };
  for (const Case& c : {Case{"save", Action::Save}, Case{"multiplayer", Action::Multiplayer}}) {
    test::SettingsGame each;
    test::PlayedGame& g = *each.game;
    // Has to be set before the menu opens, as it decides whether the multiplayer entry is among
    // the rows.
    g.feature<SessionMenuRecord>().menus().multiplayerEntry = true;
    openEntryMenu(g, "main");
    // Copies, not references, so that the comparison after the choice sees the state as it was
    // before.
    const std::set<std::string> flags = g.state.flags;
    const std::vector<std::string> rows = g.menus().rows();
    confirmEntry(g, c.entry);
    // The request is left pending for the window to carry out. In the game itself the menu, its
    // rows, the cursor and the flags stay as they were, and nothing is spoken.
    EXPECT_EQ(g.keptRequests().pending(), c.requested) << c.entry;
    EXPECT_EQ(g.menus().current(), "main") << c.entry;
    EXPECT_EQ(g.menus().rows(), rows) << c.entry;
    EXPECT_EQ(g.menus().menuEntryIds().at(static_cast<std::size_t>(g.menus().selection())), c.entry)
        << c.entry << ": the cursor stays on the chosen row";
    EXPECT_EQ(g.state.flags, flags) << c.entry;
    EXPECT_TRUE(each.texts().empty()) << c.entry;
  }
}

// The records, radio, phone and League entries open their group's menu, and Back from it returns to the entry.
TEST_F(SystemMenuChoice, EntriesOfTheRecordsRadioPhoneAndLeagueOpenTheirGroupsMenus) {
  struct Case {
    const char* entry;
    const char* menu;
    const char* opened;
  };
  // Without saved numbers the phone says so and the main menu stays.
  const std::vector<Case> cases = {{"phone", "main", "main"},
                                   {"radio", "main", "radio"},
                                   {"zareruz", "main", "zareruz"},
                                   {"journal", "main", "journal"},
                                   {"league_abort", "more", "leagueabort"}};
  for (const Case& c : cases) {
    test::SettingsGame each;
    test::PlayedGame& g = *each.game;
    // Makes the entry for leaving the League part of the more menu. The other cases are run with
    // the same flag set.
    g.state.flags.insert("league:active");
    openEntryMenu(g, c.menu);
    EXPECT_NO_THROW(confirmEntry(g, c.entry)) << c.entry;
    // The texts in the failure message are taken from the queue just when the comparison fails,
    // because googletest does not evaluate the streamed part otherwise. The check below therefore
    // still finds them.
    EXPECT_EQ(g.menus().current(), c.opened) << c.entry << ": " << ::testing::PrintToString(each.texts());
    // Tells a real answer from the stock sentence for an unavailable function; for the phone,
    // which stays in the main menu, this is what shows that the entry did its work.
    EXPECT_NE(each.texts(), Texts{test::kUnavailable}) << c.entry;
  }
}

TEST_F(SystemMenuChoice, TheStatusEntryShowsTheTrainerCardBuiltAnewOnEachRender) {
  openEntryMenu(game, "main");
  confirmEntry(game, "status");
  ASSERT_TRUE(game.table().tableViewOpen());
  // The view holds a function and not a finished table, so calling it builds the card from the
  // game's present state.
  const TableData shown = game.screen().tableView->provider();
  EXPECT_EQ(shown.columnHeaders, Texts{"Trainer Card: Yorl"});
  EXPECT_EQ(shown.rowHeaders, game.findFeature<SettingsFeature>()->statusTable().rowHeaders);
  // The provider reads the game when the view asks, not when the entry was chosen.
  game.state.playerName = "Mira";
  // The same provider, called again after the name was changed, gives the new name without the
  // entry being chosen a second time.
  EXPECT_EQ(game.screen().tableView->provider().columnHeaders, Texts{"Trainer Card: Mira"});
}

TEST_F(SystemMenuChoice, LoadNewAndQuitAskFirstAndCancelReturnsToTheMoreMenu) {
  struct Case {
    const char* entry;
    const char* confirmation;
    const char* confirmRow;
    const char* heard;
    Action requested;
  };
  // The question comes first, then the focused row.
  const std::vector<Case> cases = {
      {"load", "loadconfirm", "Load a save and discard current progress", "Load a save? Cancel. 1 of 2", Action::Load},
      {"new", "newconfirm", "Start a new game and discard current progress", "Start a new game? Cancel. 1 of 2",
       Action::NewGame},
      {"quit", "quitconfirm", "Quit without saving again", "Quit the game? Cancel. 1 of 2", Action::Quit},
  };
  for (const Case& c : cases) {
    test::SettingsGame each;
    test::PlayedGame& g = *each.game;
    openEntryMenu(g, "more");
    confirmEntry(g, c.entry);
    EXPECT_EQ(g.menus().current(), c.confirmation) << c.entry;
    EXPECT_EQ(g.menus().rows(), (Texts{"Cancel", c.confirmRow})) << c.entry;
    EXPECT_EQ(each.texts(), Texts{c.heard}) << c.entry;
    // No row is selected before this: the cursor starts on Cancel, so a hurried second confirm
    // does not discard the progress.
    g.action(Action::Confirm);
    EXPECT_EQ(g.menus().current(), "more") << c.entry;
    EXPECT_FALSE(g.keptRequests().pending()) << c.entry;
    // Works without opening the menu again, because cancelling has led back to the more menu.
    confirmEntry(g, c.entry);
    g.menus().select(1);
    g.action(Action::Confirm);
    // Even the confirmed choice is left as a request for the window; the game does not load,
    // restart or quit on its own here.
    EXPECT_EQ(g.keptRequests().pending(), c.requested) << c.entry;
  }
}

TEST_F(SystemMenuChoice, EndingTheTowerChallengeAsksWithTwoRows) {
  // The entry for ending the challenge needs a running one, so the run is marked active before the
  // menu opens.
  game.findFeature<TowerFeature>()->run().active = true;
  openEntryMenu(game, "more");
  confirmEntry(game, "tower_abort");
  EXPECT_EQ(game.menus().current(), "towerabort");
  // The harmless answer stands first and is the one in focus when the question appears.
  EXPECT_EQ(game.menus().rows(),
            (Texts{"Continue the challenge", "Leave the challenge and restore your original party"}));
}

TEST_F(SystemMenuChoice, ATravelEntryTravelsToItsRegionAlone) {
  // Both games start from the same map outside the target region, so that the journey has a
  // visible effect.
  game.state.map = "klang_islet";
  test::SettingsGame twinFixture;
  test::PlayedGame& twin = *twinFixture.game;
  twin.state.map = "klang_islet";
  openEntryMenu(game, "main");
  confirmEntry(game, "travel:morgenau_valley");
  // The twin travels by the call behind the entry, and the two must end on the same map with the
  // same texts.
  twin.feature<AtlasFeature>().regionTravelChoice("morgenau_valley");
  // Without this check the comparison below would also pass if neither game had moved.
  EXPECT_NE(game.state.map, "klang_islet");
  EXPECT_EQ(game.state.map, twin.state.map);
  EXPECT_EQ(texts(), twinFixture.texts());
}

TEST_F(SystemMenuChoice, SettingsAndMoreOpenTheirMenus) {
  openEntryMenu(game, "main");
  confirmEntry(game, "settings");
  EXPECT_EQ(game.menus().current(), "settings");
  EXPECT_EQ(game.menus().rows().front(), "Player and gameplay");
  // Needed again because the settings menu has replaced the main menu.
  openEntryMenu(game, "main");
  confirmEntry(game, "more");
  EXPECT_EQ(game.menus().current(), "more");
  EXPECT_EQ(game.menus().menuEntryIds().front(), "load");
}

TEST_F(SystemMenuChoice, ARowBeyondTheEntriesThrowsAndChangesNothing) {
  for (const char* menu : {"main", "more", "settings"}) {
    if (std::string(menu) == "settings") {
      openSettings(menu);
    } else {
      openEntryMenu(game, menu);
    }
    // The rows and their entry ids have drifted apart: the last row has no entry.
    std::vector<std::string> withStray = game.menus().rows();
    // With n entries the added row has index n, one beyond the last id, and the cursor is placed
    // exactly there.
    withStray.push_back("Stray");
    game.menus().replaceRows(std::move(withStray));
    game.menus().select(static_cast<std::int32_t>(game.menus().rows().size()) - 1);
    const std::set<std::string> flags = game.state.flags;
    // The entry is looked up before anything else happens, so the exception leaves the menu, the
    // requests, the flags and the speech untouched.
    EXPECT_THROW(game.action(Action::Confirm), std::out_of_range) << menu;
    EXPECT_EQ(game.menus().current(), menu);
    EXPECT_FALSE(game.keptRequests().pending()) << menu;
    // The origin mark has to be reset on the way out through the exception too, not just after a
    // choice that succeeded.
    EXPECT_FALSE(game.findFeature<SystemMenuOrigins>()->menuOrigin().choosingFromMainMenu) << menu;
    EXPECT_EQ(game.state.flags, flags) << menu;
    EXPECT_TRUE(texts().empty()) << menu;
  }
}

TEST_F(SystemMenuChoice, OnlyTheSystemMenusAreHandled) {
  SettingsFeature& settings = *game.findFeature<SettingsFeature>();
  // False tells the caller that the menu belongs to someone else and the choice is still to be
  // handled. The strength menu is among them although the controller settings open it.
  for (const char* menu : {"raziz:answers", "team", "start", "time", "vibrationstrength", ""}) {
    EXPECT_FALSE(settings.systemMenuChoice(menu, 0)) << menu;
  }
  EXPECT_TRUE(texts().empty());
}

// ---- table B: the settings root ----

TEST_F(SystemMenuChoice, TheSettingsRootOpensEachSubmenuWithItsValues) {
  struct Case {
    int row;
    const char* opened;
    const char* firstRow;
  };
  // Test mode adds the row for the test settings, here number 6.
  game.debugMode = true;
  const std::vector<Case> cases = {
      {0, "settings_game", "Change player name: Yorl"},
      {1, "settings_audio", "Game audio volume. Current: 80 percent"},
      {3, "settings_controller", "Toggle vibration. Current: on"},
      {4, "settings_save", "Choose save slot by default. Current: on"},
      {6, "settings_test", nullptr},
  };
  for (const Case& c : cases) {
    confirmSettingsRow("settings", c.row);
    EXPECT_EQ(game.menus().current(), c.opened) << c.row;
    // The test settings are checked by their id alone, so the case has no first row to compare.
    if (c.firstRow != nullptr) {
      EXPECT_EQ(game.menus().rows().front(), c.firstRow) << c.row;
    }
  }
  // The test settings act only in test mode.
  openSettings("settings");
  // Switched off while the menu is still open, so the row is there but the mode is not. The choice
  // has to ask for the mode itself and cannot rely on the row being hidden.
  game.debugMode = false;
  game.menus().select(6);
  game.action(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "settings");
  EXPECT_TRUE(texts().empty());
}

// ---- table C, the language, the voices and the speech values ----

TEST_F(SystemMenuChoice, TheSpeechMenuOpensEachValueMenuAnnouncingOnlyItsFocusedRow) {
  struct Case {
    int row;
    bool browser;
    const char* opened;
    std::int32_t focused;
  };
  // The menus with a list open on the held value, the others on their first row. Output 1 is row
  // 1; the voice ben is row 2, behind Automatic and Anna.
  const std::vector<Case> cases = {
      {0, false, "settings_speech_output", 1}, {1, false, "settings_speech_rate", 0},
      {2, false, "settings_speech_volume", 0}, {3, true, "settings_speech_system_rate", 0},
      {4, true, "settings_speech_voice", 2},
  };
  for (const Case& c : cases) {
    test::SettingsGame each;
    test::PlayedGame& g = *each.game;
    // Rows 3 and 4 of the speech menu exist just with browser speech, so their cases switch it on
    // before the menu opens.
    g.feature<SpeechServices>().setBrowserSpeechAvailable(c.browser);
    g.findFeature<SettingsFeature>()->setBrowserVoices({{"anna", "Anna"}, {"ben", "Ben"}});
    SpeechSettings speech = g.feature<Preferences>().speechSettings();
    speech.output = 1;
    speech.voice = "ben";
    g.feature<SpeechServices>().setSpeechSettings(speech);
    g.findFeature<SettingsFeature>()->openSpeechMenu();
    g.takeOutputs();
    g.menus().select(c.row);
    g.action(Action::Confirm);
    EXPECT_EQ(g.menus().current(), c.opened) << c.row;
    EXPECT_EQ(g.menus().selection(), c.focused) << c.row;
    const std::vector<GameOutput> outputs = g.takeOutputs();
    // One output shows that putting in the current values after opening did not add a second
    // announcement.
    ASSERT_EQ(outputs.size(), 1u) << c.row;
    EXPECT_TRUE(outputs[0].positionAnnouncement) << c.row;
    // Searching backwards from position 0 finds a match at the very beginning or none, so this
    // asks whether the text starts with the focused row. The position that follows is left open.
    EXPECT_EQ(outputs[0].text.rfind(g.menus().rows()[static_cast<std::size_t>(c.focused)] + ". ", 0), 0u)
        << outputs[0].text;
  }
}

TEST_F(SystemMenuChoice, WithoutBrowserVoicesTheVoiceRowSaysSoAndOpensNothing) {
  game.feature<SpeechServices>().setBrowserSpeechAvailable(true);
  game.findFeature<SettingsFeature>()->openSpeechMenu();
  game.takeOutputs();
  // The voice row is offered as soon as browser speech is available, even before the browser has
  // named a voice.
  game.menus().select(4);
  game.action(Action::Confirm);
  // The speech menu stays open, so the player can try again on the same row.
  EXPECT_EQ(game.menus().current(), "settings_speech");
  EXPECT_EQ(texts(), Texts{"The browser has not provided any voices yet. Try again after enabling audio. Your saved "
                           "choice is kept."});
}

TEST_F(SystemMenuChoice, SpeechValuesStepAreClampedAndNamedAsHeld) {
  struct Case {
    const char* menu;
    std::function<void(SpeechSettings&)> before;
    int row;
    std::function<std::int32_t(const SpeechSettings&)> field;
    std::int32_t after;
    const char* spoken;
  };
  const auto rate = [](const SpeechSettings& s) { return s.rate; };
  const auto volume = [](const SpeechSettings& s) { return s.volume; };
  const auto browserRate = [](const SpeechSettings& s) { return s.browserRate; };
  const auto output = [](const SpeechSettings& s) { return s.output; };
  // Rows 0 and 1 step by 10 and stop at the limits: 450 stays 450, 295 becomes 300, and a volume
  // of 5 goes down to 1, not to 0. Row 2 goes to the default from any value. The sentence names
  // the value held afterwards, not the step that was asked for.
  const std::vector<Case> cases = {
      {"settings_speech_rate", [](SpeechSettings& s) { s.rate = 450; }, 1, rate, 450,
       "eSpeak rate: 450 words per minute."},
      {"settings_speech_rate", [](SpeechSettings& s) { s.rate = 200; }, 0, rate, 190,
       "eSpeak rate: 190 words per minute."},
      {"settings_speech_rate", [](SpeechSettings& s) { s.rate = 80; }, 2, rate, 350,
       "eSpeak rate: 350 words per minute."},
      {"settings_speech_volume", [](SpeechSettings& s) { s.volume = 5; }, 0, volume, 1, "Speech volume: 1 percent."},
      {"settings_speech_volume", [](SpeechSettings& s) { s.volume = 5; }, 2, volume, 80, "Speech volume: 80 percent."},
      {"settings_speech_system_rate", [](SpeechSettings& s) { s.browserRate = 295; }, 1, browserRate, 300,
       "Browser speech rate: 300 percent."},
      {"settings_speech_system_rate", [](SpeechSettings& s) { s.browserRate = 60; }, 2, browserRate, 150,
       "Browser speech rate: 150 percent."},
      {"settings_speech_output", [](SpeechSettings&) {}, 1, output, 1, "Speech output: eSpeak."},
      {"settings_speech_output", [](SpeechSettings& s) { s.output = 1; }, 0, output, 0,
       "Speech output: Screen reader."},
  };
  for (const Case& c : cases) {
    test::SettingsGame each;
    test::PlayedGame& g = *each.game;
    g.feature<SpeechServices>().setBrowserSpeechAvailable(true);
    SpeechSettings speech = g.feature<Preferences>().speechSettings();
    // Changes one field of the current record, so the remaining fields keep their values when it
    // is stored.
    c.before(speech);
    // Stored before the menu opens; a change made later would refresh the open rows.
    g.feature<SpeechServices>().setSpeechSettings(speech);
    openSettingsIn(g, c.menu);
    g.menus().select(c.row);
    g.action(Action::Confirm);
    EXPECT_EQ(c.field(g.feature<Preferences>().speechSettings()), c.after) << c.menu << " row " << c.row;
    const std::vector<GameOutput> outputs = g.takeOutputs();
    // The change also rebuilds the open menu, and this makes sure that the rebuild itself stays
    // silent.
    ASSERT_EQ(outputs.size(), 1u) << c.menu << " row " << c.row;
    EXPECT_EQ(outputs[0].text, c.spoken);
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm}) << c.menu;
    EXPECT_EQ(g.menus().current(), c.menu);
  }
  // An output the machine does not offer is beyond the rows.
  openSettingsIn(game, "settings_speech_output");
  // This game has no browser speech, so the outputs are 0 and 1 and the index 2 is the first one
  // beyond them. The method is called directly because the menu has no such row to select.
  EXPECT_THROW(game.findFeature<SettingsFeature>()->systemMenuChoice("settings_speech_output", 2), std::out_of_range);
}

TEST_F(SystemMenuChoice, AVoiceIsChosenAndAMissingSavedVoiceIsNamedSo) {
  game.feature<SpeechServices>().setBrowserSpeechAvailable(true);
  SettingsFeature& settings = *game.findFeature<SettingsFeature>();
  settings.setBrowserVoices({{"anna", "Anna"}, {"ben", "Ben"}});
  settings.openVoiceMenu();
  game.takeOutputs();
  // Row 0 is the automatic choice, so the voices start at 1 and Ben is row 2.
  game.menus().select(2);
  game.action(Action::Confirm);
  EXPECT_EQ(game.feature<Preferences>().speechSettings().voice, "ben");
  EXPECT_EQ(texts(), Texts{"Browser voice: Ben."});

  // Takes the chosen voice out of the browser's list while its id stays saved.
  settings.setBrowserVoices({{"anna", "Anna"}});
  settings.openVoiceMenu();
  game.takeOutputs();
  // Automatic, Anna and the saved voice that is no longer offered. An assertion, because the row
  // chosen next exists just with three entries.
  ASSERT_EQ(settings.voiceMenuEntries().size(), 3u);
  game.menus().select(2);
  game.action(Action::Confirm);
  // Choosing the unavailable voice keeps its id instead of clearing it, so it is used again once
  // the browser offers it; until then the sentence says that the automatic selection stands in.
  EXPECT_EQ(game.feature<Preferences>().speechSettings().voice, "ben");
  EXPECT_EQ(texts(), Texts{"Browser voice: Saved voice, currently unavailable. Currently unavailable; using automatic "
                           "selection for now."});
  game.menus().select(0);
  game.action(Action::Confirm);
  // The automatic choice is stored as an empty id.
  EXPECT_TRUE(game.feature<Preferences>().speechSettings().voice.empty());
  EXPECT_EQ(texts(), Texts{"Browser voice: Automatic: current language, local voice preferred."});
  // One beyond the last of the three entries.
  EXPECT_THROW(settings.systemMenuChoice("settings_speech_voice", 3), std::out_of_range);
}

TEST_F(SystemMenuChoice, ALanguageChoiceIsSaidInTheNewLanguageTogetherWithTheMenusAnnouncement) {
  struct Case {
    const char* name;
    int row;
    std::vector<std::string> system;
    const char* preference;
    const char* spoken;
    const char* before;
    // How far the menu-language generation advances.
    std::uint64_t generationStep;
  };
  // In the third case the stored preference is "auto", but the sentence names the language it
  // resolves to. The last case chooses the language already in use: the generation stays, yet the
  // confirmation is spoken all the same. The bytes C3 A4 are the letter ä in UTF-8.
  const std::vector<Case> cases = {
      {"German", 2, {"en-GB"}, "de", "Sprache: Deutsch. Deutsch, ausgew\xC3\xA4hlt. 3 von 3", "en", 1},
      {"English", 1, {"de-DE"}, "en", "Language: English. English, selected. 2 of 3", "de", 1},
      {"automatic on a German system",
       0,
       {"de-DE"},
       "auto",
       "Sprache: Deutsch. Automatisch (Systemsprache). Aktuell: Deutsch, ausgew\xC3\xA4hlt. 1 von 3",
       "en",
       1},
      {"the same language again", 1, {"de-DE"}, "en", "Language: English. English, selected. 2 of 3", "en", 0},
  };
  for (const Case& c : cases) {
    test::SettingsGame each;
    test::PlayedGame& g = *each.game;
    g.localization.setPreferredLanguages(c.system);
    // Sets the starting language before the menu opens, so the rows are first shown in the old
    // language.
    g.localization.setLanguagePreference(c.before);
    g.findFeature<SettingsFeature>()->openLanguageMenu();
    g.takeOutputs();
    g.menus().select(c.row);
    // Read after the menu has opened, so the difference counts the confirmed choice and not the
    // set-up.
    const std::uint64_t generationBefore = g.language().menuLanguageGeneration();
    g.action(Action::Confirm);
    EXPECT_EQ(g.localization.preference(), c.preference) << c.name;
    EXPECT_EQ(g.language().menuLanguageGeneration() - generationBefore, c.generationStep) << c.name;
    EXPECT_EQ(g.menus().current(), "settings_language") << c.name;
    EXPECT_EQ(g.menus().selection(), c.row) << c.name;
    const std::vector<GameOutput> outputs = g.takeOutputs();
    // The confirmation and the announcement of the rebuilt menu are joined in one output. As two
    // outputs, the second could interrupt the first.
    ASSERT_EQ(outputs.size(), 1u) << c.name << ": no second output";
    EXPECT_EQ(outputs[0].text, c.spoken) << c.name;
    // The joined text is also what the queue remembers as last spoken, so a repeat gives the
    // confirmation along with the row.
    EXPECT_EQ(g.outputQueue().lastText(), c.spoken) << c.name;
  }
}

// ---- audio levels ----

TEST_F(SystemMenuChoice, LevelStepsStayWithinZeroAndHundredAndTheThirdRowRestoresTheDefault) {
  struct Case {
    const char* menu;
    std::int32_t before;
    int row;
    std::int32_t after;
    const char* spoken;
  };
  // A step is 10 and the result is kept from 0 to 100: 95 becomes 100 and 5 becomes 0. A step at
  // the limit changes nothing but still names the level. Row 2 restores each control's own
  // default, such as 80 for the game audio and 72 for the attenuation.
  const std::vector<Case> cases = {
      {"settings_audio_master", 80, 1, 90, "Game audio volume: 90 percent."},
      {"settings_audio_music", 95, 1, 100, "Music volume: 100 percent."},
      {"settings_audio_music", 100, 1, 100, "Music volume: 100 percent."},
      {"settings_audio_ducking", 5, 0, 0, "Music attenuation during speech: 0 percent."},
      {"settings_audio_effects", 0, 0, 0, "Sound-effect volume: 0 percent."},
      {"settings_audio_ambience", 0, 1, 10, "Ambience volume: 10 percent."},
      {"settings_audio_master", 5, 2, 80, "Game audio volume: 80 percent."},
      {"settings_audio_master", 100, 2, 80, "Game audio volume: 80 percent."},
      {"settings_audio_ducking", 0, 2, 72, "Music attenuation during speech: 72 percent."},
  };
  for (const Case& c : cases) {
    // The menu id leads to the control, whose index picks the level in the state. The pointer is
    // dereferenced unchecked, so a case must name an existing audio menu.
    const AudioControl& control = *findAudioControl(c.menu);
    // The call gives a reference into the state, so the starting level is written directly,
    // without a spoken sentence or a refresh.
    audioLevel(game.state, control.index) = c.before;
    confirmSettingsRow(c.menu, c.row);
    EXPECT_EQ(audioLevel(game.state, control.index), c.after) << c.menu << " " << c.before;
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u) << c.menu << ": the re-render says nothing";
    EXPECT_EQ(outputs[0].text, c.spoken);
    // Unlike the speech values, the audio levels carry no confirm sound.
    EXPECT_TRUE(outputs[0].cues.empty()) << c.menu;
    // The menu shows the new level on its rows and keeps the cursor.
    EXPECT_EQ(game.menus().current(), c.menu);
    EXPECT_EQ(game.menus().selection(), c.row);
    // The first row is the one for decreasing, but it shows the current level too, so it is enough
    // to look there for the number.
    EXPECT_NE(game.menus().rows()[0].find("Current: " + std::to_string(c.after) + " percent"), std::string::npos)
        << game.menus().rows()[0];
  }
}

// ---- tables D to G: the switches ----

TEST_F(SystemMenuChoice, EverySwitchChangesRendersQuietlyAndSaysOneSentence) {
  struct Case {
    const char* menu;
    int row;
    std::function<bool(const test::PlayedGame&)> value;
    const char* onText;
    const char* offText;
    // Tells whether the sentence comes with the confirm sound. Of these switches the quick-save
    // row alone has it.
    bool confirmSound;
    // On the start screen there is no player to rename, so the game settings begin one row
    // earlier: remembering moves is row 0 instead of 1, and the caught hint is row 1 instead of 2.
    bool startScreen = false;
  };
  const std::vector<Case> cases = {
      {"settings_audio", 1, [](const test::PlayedGame& g) { return g.state.music; }, "Music on.", "Music off.", false},
      {"settings_audio", 3, [](const test::PlayedGame& g) { return g.state.audio; }, "Sound effects on.",
       "Sound effects off.", false},
      {"settings_audio", 6, [](const test::PlayedGame& g) { return g.state.stereo; }, "Stereo.", "Mono.", false},
      {"settings_audio", 8, [](const test::PlayedGame& g) { return g.feature<Preferences>().wildPersonChimeEnabled(); },
       "Chime for people in the wild: on.", "Chime for people in the wild: off.", false},
      {"settings_audio", 9, [](const test::PlayedGame& g) { return g.feature<Preferences>().playerChimeEnabled(); },
       "Chime for other players: on.", "Chime for other players: off.", false},
      {"settings_controller", 0, [](const test::PlayedGame& g) { return g.state.vibration; }, "Vibration on.",
       "Vibration off.", false},
      {"settings_game", 2, [](const test::PlayedGame& g) { return g.feature<Preferences>().caughtHintEnabled(); },
       "Already-caught hint: on.", "Already-caught hint: off.", false},
      {"settings_game", 3, [](const test::PlayedGame& g) { return g.feature<Preferences>().ambientEnabled(); },
       "Occasional observations: on.", "Occasional observations: off.", false},
      {"settings_game", 1, [](const test::PlayedGame& g) { return g.feature<Preferences>().caughtHintEnabled(); },
       "Already-caught hint: on.", "Already-caught hint: off.", false, true},
      {"settings_game", 1, [](const test::PlayedGame& g) { return g.feature<Preferences>().rememberMoves(); },
       "Remember the last move: on.", "Remember the last move: off.", false},
      {"settings_game", 4, [](const test::PlayedGame& g) { return g.feature<Preferences>().shiftMenuShortcuts(); },
       "Menu shortcuts with Shift: on.", "Menu shortcuts with Shift: off.", false},
      {"settings_game", 0, [](const test::PlayedGame& g) { return g.feature<Preferences>().rememberMoves(); },
       "Remember the last move: on.", "Remember the last move: off.", false, true},
      {"settings_save", 1, [](const test::PlayedGame& g) { return g.feature<Preferences>().quickSaveEnabled(); },
       "Saving now uses the current slot immediately. Previous saves are backed up.",
       "Saving now opens the save slot selection.", true},
  };
  for (const Case& c : cases) {
    test::SettingsGame each;
    test::PlayedGame& g = *each.game;
    // Set before the menu opens, since the rows and the meaning of their numbers depend on it.
    g.screen().atStartScreen = c.startScreen;
    const std::string label = std::string(c.menu) + " row " + std::to_string(c.row);
    // Two rounds flip a switch and flip it back, so both sentences are heard whichever value is
    // the default.
    for (int round = 0; round < 2; ++round) {
      const bool before = c.value(g);
      SettingsFeature& settings = *g.findFeature<SettingsFeature>();
      settings.openSystemMenu(c.menu, settings.settingsRows(c.menu));
      const std::vector<std::string> rowsBefore = g.menus().rows();
      g.takeOutputs();
      g.menus().select(c.row);
      g.action(Action::Confirm);
      const bool after = c.value(g);
      // The quick-save rows set rather than flip: row 1 always turns it on.
      if (std::string(c.menu) == "settings_save") {
        EXPECT_TRUE(after) << label;
      } else {
        EXPECT_NE(after, before) << label << " round " << round;
      }
      const std::vector<GameOutput> outputs = g.takeOutputs();
      ASSERT_EQ(outputs.size(), 1u) << label;
      // The expected sentence is picked by the value the switch has now, not by the round.
      EXPECT_EQ(outputs[0].text, after ? c.onText : c.offText) << label;
      EXPECT_EQ(outputs[0].cues.empty(), !c.confirmSound) << label;
      if (c.confirmSound) {
        EXPECT_EQ(outputs[0].cues.front(), AudioEvent::MenuConfirm) << label;
      }
      EXPECT_EQ(g.menus().current(), c.menu) << label;
      EXPECT_EQ(g.menus().selection(), c.row) << label;
      // In the second round quick save is already on, so row 1 sets what is set and the marks stay
      // the same.
      if (std::string(c.menu) != "settings_save" || round == 0) {
        EXPECT_NE(g.menus().rows(), rowsBefore) << label << ": the marks show the change";
      }
    }
  }
}

TEST_F(SystemMenuChoice, QuickSaveRowsSetTheModeAndTheOneDriveRowShowsItFirst) {
  confirmSettingsRow("settings_save", 1);
  EXPECT_TRUE(game.feature<Preferences>().quickSaveEnabled());
  texts();
  // The first two save rows are opposite choices: row 0 switches quick save off again.
  confirmSettingsRow("settings_save", 0);
  EXPECT_FALSE(game.feature<Preferences>().quickSaveEnabled());
  EXPECT_EQ(texts(), Texts{"Saving now opens the save slot selection."});

  // The visibility is an optional value. Emptying it puts the game in the undecided state, from
  // which the first choice shows OneDrive.
  game.screen().oneDriveVisible.reset();
  confirmSettingsRow("settings_save", 2);
  EXPECT_EQ(game.screen().oneDriveVisible, true);
  // The choice is written to the flags of the state as well as to the screen.
  EXPECT_TRUE(game.state.flags.contains("setting:show-onedrive"));
  EXPECT_EQ(texts(), Texts{"OneDrive is shown."});
  EXPECT_EQ(game.menus().rows()[2], "Show or hide OneDrive. Current: on");
  confirmSettingsRow("settings_save", 2);
  // Hidden is stored as false and is not the same as undecided.
  EXPECT_EQ(game.screen().oneDriveVisible, false);
  EXPECT_EQ(texts(), Texts{"OneDrive is hidden. You can show it again here."});
}

TEST_F(SystemMenuChoice, SwitchingObservationsOffDropsTheQueuedTransientOutputs) {
  openSettings("settings_game");
  GameOutput passing;
  passing.text = "A gull calls.";
  // Marks the text as passing, the kind of output that is to be dropped when observations are
  // switched off.
  passing.transient = true;
  game.outputQueue().push(passing);
  game.menus().select(3);
  // Called directly instead of through the confirm key, so that what happens to the waiting output
  // is the work of the switch alone.
  game.findFeature<SettingsFeature>()->systemMenuChoice("settings_game", 3);
  EXPECT_FALSE(game.feature<Preferences>().ambientEnabled());
  // The gull is gone from the queue. Without the clearing, an observation would still be heard
  // before the sentence that there will be none.
  EXPECT_EQ(texts(), Texts{"Occasional observations: off."});
}

TEST_F(SystemMenuChoice, TheFirstGameRowRenamesInAJourney) {
  confirmSettingsRow("settings_game", 0);
  // The text entry starts with the present name, so the player edits it rather than typing it
  // anew.
  EXPECT_EQ(game.feature<NameEntryFeature>().draft, "Yorl");
  // The window is asked to open the text field; the name itself is not changed by choosing the
  // row.
  EXPECT_EQ(game.keptRequests().pending(), Action::NameEntry);
  // On the start screen row 0 is the switch for remembering moves. This makes sure that during a
  // journey the same number is not taken for it.
  EXPECT_FALSE(game.feature<Preferences>().rememberMoves());
}

TEST_F(SystemMenuChoice, AutomaticMultiplayerChangesOnlyWhileSignedInAndReopensTheMenuEitherWay) {
  struct Case {
    const char* name;
    std::function<bool()> signedIn;
    bool changes;
  };
  const std::vector<Case> cases = {
      {"signed in", [] { return true; }, true},
      {"signed out", [] { return false; }, false},
  };
  for (const Case& c : cases) {
    test::SettingsGame each;
    test::PlayedGame& g = *each.game;
    // Signed in when the menu opens in both cases, because the sixth row, index 5, is offered just
    // then.
    test::setAccountSignedIn(g, true);
    SettingsFeature& settings = *g.findFeature<SettingsFeature>();
    settings.openGameSettingsMenu();
    g.takeOutputs();
    ASSERT_EQ(g.menus().rows().size(), 6u) << c.name;
    // The query may change its answer while the menu is open.
    test::setAccountSignedIn(g, c.signedIn());
    const bool before = g.feature<Preferences>().automaticMultiplayer();
    // The choice counts as handled even when nothing is changed, so no other group tries it.
    ASSERT_TRUE(settings.systemMenuChoice("settings_game", 5)) << c.name;
    EXPECT_EQ(g.feature<Preferences>().automaticMultiplayer() != before, c.changes) << c.name;
    EXPECT_EQ(g.menus().current(), "settings_game") << c.name;
    const Texts spoken = each.texts();
    ASSERT_EQ(spoken.size(), 1u) << c.name;
    // The menu opens from its first row again, which also removes the row after signing out. The
    // number of rows therefore differs between the cases, and the comparison stops before it.
    EXPECT_EQ(spoken[0].rfind("Change player name: Yorl. 1 of ", 0), 0u) << spoken[0];
  }
}

// ---- table E: the controller ----

TEST_F(SystemMenuChoice, TheStrengthRowOpensItsMenuThatReturnsOnceAndTheTestRowAsksTheWindow) {
  confirmSettingsRow("settings_controller", 1);
  EXPECT_EQ(game.menus().current(), "vibrationstrength");
  // The strength menu can be opened in several ways, so the menu to return to is noted when the
  // settings open it.
  EXPECT_EQ(game.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu, "settings_controller");
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "settings_controller");
  // Used up by the first Back. Left in place, it would send the player to the controller settings
  // even after opening the strength menu by its key.
  EXPECT_TRUE(game.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu.empty());
  // Opened later by its own key, the strength menu is left by the shared rules.
  game.menus().close();
  game.featureContext().core.dispatch(Action::VibrationStrength);
  texts();
  game.action(Action::Back);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(texts(), (Texts{"Back.", "Your Home."}));

  confirmSettingsRow("settings_controller", 2);
  // The vibration test is left to the window as a request, and the menu stays open so that it can
  // be repeated.
  EXPECT_EQ(game.keptRequests().pending(), Action::SettingsCommand);
  EXPECT_EQ(game.menus().current(), "settings_controller");
}

// ---- test settings and the test weekday ----

TEST_F(SystemMenuChoice, TestSettingsActOnlyInTestMode) {
  for (const char* menu : {"settings_test", "weekday"}) {
    // Both menus are put up directly, past the settings root, since outside test mode the root
    // does not lead to them.
    openSettings(menu);
    const std::set<std::string> flags = game.state.flags;
    game.menus().select(1);
    // True although nothing happens: the menus belong to this group, so the choice is swallowed
    // here and not offered to another.
    EXPECT_TRUE(game.findFeature<SettingsFeature>()->systemMenuChoice(menu, 1)) << menu;
    EXPECT_EQ(game.menus().current(), menu);
    EXPECT_EQ(game.state.flags, flags) << menu;
    EXPECT_TRUE(game.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu.empty()) << menu;
    EXPECT_TRUE(texts().empty()) << menu;
  }
}

TEST_F(SystemMenuChoice, TheTestWeekdayIsFixedConfirmedAndMarkedAndTheTimeRowOpensTheClock) {
  game.debugMode = true;
  confirmSettingsRow("settings_test", 1);
  EXPECT_EQ(game.menus().current(), "weekday");
  // Remembered so that Back from the weekday list returns to the test settings.
  EXPECT_EQ(game.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu, "settings_test");
  texts();
  game.menus().select(3);
  game.action(Action::Confirm);
  // The row number is the override itself, with Monday as 1, so Wednesday is 3. The flag counts
  // from zero, with Monday as 0, and therefore ends in 2.
  EXPECT_EQ(game.clock().weekdayOverride(), 3);
  EXPECT_TRUE(game.state.flags.contains("weekday_test:2"));
  EXPECT_EQ(texts(), Texts{"Weekday: Wednesday, fixed."});
  EXPECT_EQ(game.menus().current(), "weekday");
  EXPECT_EQ(game.menus().rows()[3], "Wednesday, selected");
  // The menu is rendered again to move the mark, and the cursor stays on the chosen day.
  EXPECT_EQ(game.menus().selection(), 3);
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "settings_test");

  confirmSettingsRow("settings_test", 0);
  EXPECT_EQ(game.menus().current(), "time");
  // The clock opened from the first row gets the same way back as the weekday list.
  EXPECT_EQ(game.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu, "settings_test");
}

TEST_F(SystemMenuChoice, AWeekdayBeyondSundayIsRefusedWithTheFlagsUnchanged) {
  game.debugMode = true;
  openSettings("weekday");
  const std::set<std::string> flags = game.state.flags;
  // Sunday is row 7, so 8 is the first number outside the week. It is refused before an earlier
  // weekday flag could be removed, which leaves the flags as they were.
  EXPECT_THROW(game.findFeature<SettingsFeature>()->systemMenuChoice("weekday", 8), std::invalid_argument);
  EXPECT_EQ(game.state.flags, flags);
}

}  // namespace
}  // namespace yorl
