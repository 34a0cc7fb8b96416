// Back in the settings menus and the more menu, and the help text of every system menu row by menu, row, entry and
// start screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/session_links.h"
#include "game/links/settings_links.h"
#include "game/session/session_feature.h"
#include "game/settings/settings_feature.h"
#include "game/settings/settings_test_support.h"
#include "game/settings/system_menu_origin.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

// Opens a menu of the system menus as the player meets it: main, more, start, the settings root or a settings menu
// with its values, else a plain menu with the given rows.
void openForHelp(test::PlayedGame& game, const std::string& menu, const Texts& rows = {}) {
  // The order of the branches matters: main, more, start and settings are opened by their own
  // methods, so rows given for them would be ignored. Rows count only for the menus further down.
  SettingsFeature& settings = *game.findFeature<SettingsFeature>();
  if (menu == "main") {
    settings.openMainMenu();
  } else if (menu == "more") {
    settings.openMoreMenu();
  } else if (menu == "start") {
    game.startScreen().startMenu();
  } else if (menu == "settings") {
    settings.openSettingsMenu();
  } else if (rows.empty()) {
    // Without given rows the settings feature builds them itself, so that the labels carry the
    // values left by the setup, such as "Current: 72 percent" in settings_audio_ducking.
    settings.openSystemMenu(menu, settings.settingsRows(menu));
  } else {
    // Given rows are shown as they stand. This fixes labels that would otherwise depend on saves,
    // dates or installed voices, and the help text then starts with that label, as in "Backup of
    // 12 May. Opens a confirmation...".
    game.menus().open(menu, rows, AudioEvent::MenuMove);
  }
  // Throws away what the opening itself put out, so that the next outputs taken belong to the help
  // request alone.
  game.takeOutputs();
}

// Puts the cursor on the row of the entry in the open main, more or start menu.
void focusEntryForHelp(test::PlayedGame& game, const std::string& entry) {
  // Entry ids and rows share their order, so the position of an id is also the row number to
  // select. An entry that moves within its menu is still found.
  const Texts& ids = game.menus().menuEntryIds();
  const auto found = std::find(ids.begin(), ids.end(), entry);
  // A fatal assertion leaves just this helper, not the test that called it; after a missing entry
  // the caller goes on with the cursor where it was. Such an assertion also needs a function that
  // returns void.
  ASSERT_NE(found, ids.end()) << entry;
  game.menus().select(static_cast<std::int32_t>(found - ids.begin()));
}

// One help request: setup changes the fresh game, menu and rows say what is opened, entry or row
// says where the cursor goes, and spoken is the complete text expected, row label included.
struct HelpCase {
  const char* name;
  // Runs before the menu is opened, because rows and their values are built at opening.
  std::function<void(test::PlayedGame&)> setup;
  std::string menu;
  // An entry id of the main, more or start menu, else the row number.
  std::string entry;
  // Counted from zero and read only while entry is empty; cases with an entry carry a 0 here that
  // has no effect.
  int row;
  std::string spoken;
  // Stays empty for menus that build their own rows; the default lets a case leave it out.
  Texts rows = {};
};

// Shared ending of the level texts. The level rows 0 and 7 of settings_audio and the rows inside a
// level menu must end in the same words, each time after the label and the current value.
const std::string kLevels =
    "Game audio does not change speech volume. Music includes jingles. Ambience controls wind, water and birds. "
    "Music attenuation lowers music during speech; zero disables attenuation.";
// Expected both on a row of the language menu and on the language row of the settings root, so a
// change of wording has to reach both.
const std::string kLanguage =
    "Choose automatic system language, English or German. This device keeps your choice independently of save slots.";
// Shared by the rows of the test settings, the test row of the settings root and the weekday menu.
const std::string kTest = "Set the time or weekday for testing; the local clock and calendar are also available.";
// The more menu and the start menu give the same explanation under different labels: "Load." in
// one, "Load game." in the other.
const std::string kLoad = "Load after confirmation; unsaved progress will be replaced.";

// Plays the cases in order. A failed ASSERT returns from here and skips the rest of the table,
// while a failed EXPECT lets the following cases run; the case name in the message tells which one
// it was.
void runHelpCases(const std::vector<HelpCase>& cases) {
  for (const HelpCase& c : cases) {
    // A new game for each case keeps a preference or flag changed by one setup from reaching the
    // next case.
    test::SettingsGame fixture;
    test::PlayedGame& game = *fixture.game;
    c.setup(game);
    openForHelp(game, c.menu, c.rows);
    if (c.entry.empty()) {
      // Menus without an entry id to search for go by row number.
      game.menus().select(c.row);
    } else {
      focusEntryForHelp(game, c.entry);
    }
    // True means that the menu has taken on the help request; without it there would be no text to
    // compare.
    ASSERT_TRUE(game.menuEntryHelp()) << c.name;
    const std::vector<GameOutput> outputs = game.takeOutputs();
    // Exactly one output: the help must come as a single message, and the checks below index the
    // first element.
    ASSERT_EQ(outputs.size(), 1u) << c.name;
    EXPECT_EQ(outputs[0].text, c.spoken) << c.name;
    EXPECT_TRUE(outputs[0].cues.empty()) << c.name << ": help has no sound";
  }
}

// An empty std::function would throw when called, so cases without preparation need this callable
// that does nothing.
const auto kNoSetup = [](test::PlayedGame&) {};
// Must be set before the menu opens: the cases for the debug entry of the more menu and for row 6
// of the settings root rely on it.
const auto kTestMode = [](test::PlayedGame& g) { g.debugMode = true; };
// Sets just the flag and opens nothing; openForHelp still chooses the menu, which allows
// settings_game to be opened as if from the start screen.
const auto kStartScreen = [](test::PlayedGame& g) { g.screen().atStartScreen = true; };

TEST(SystemMenuHelp, MenuRulesOfTheSettingsMenus) {
  // The expected text is put together from the label, the current value where there is one, and
  // the rule for the row. Row 3 of settings_audio with sounds off gives "Toggle sound effects." +
  // "Current: off." + "Sound effects are off.". The switches are tried on and off where the last
  // part depends on the value.
  runHelpCases({
      {"language menu",
       kNoSetup,
       "settings_language",
       "",
       1,
       "English. " + kLanguage,
       {"Automatic", "English", "Deutsch"}},
      {"backup list",
       kNoSetup,
       "backups",
       "",
       0,
       "Backup of 12 May. Opens a confirmation before restoring. The main save remains unchanged.",
       {"Backup of 12 May"}},
      {"slot list",
       kNoSetup,
       "slots",
       "",
       0,
       "Save slot 1. This save slot has its own automatic backups and backups made before overwriting.",
       {"Save slot 1"}},
      {"voice menu",
       kNoSetup,
       "settings_speech_voice",
       "",
       0,
       "Automatic. Confirm to use this voice. Automatic selection prefers a local voice in the current language. The "
       "choice is saved only in this browser.",
       {"Automatic"}},
      {"a level menu", kNoSetup, "settings_audio_ducking", "", 2,
       "Default: 72 percent. Current: 72 percent. " + kLevels},
      {"a level row, its text once", kNoSetup, "settings_audio", "", 0,
       "Game audio volume. Current: 80 percent. " + kLevels},
      {"the attenuation row", kNoSetup, "settings_audio", "", 7,
       "Music attenuation during speech. Current: 72 percent. " + kLevels},
      {"wild chime on", kNoSetup, "settings_audio", "", 8,
       "Chime for people in the wild. Current: on. A soft chime sounds whenever you meet somebody out in the wild, "
       "also when they come to you. Wild Dizirud you meet there call quietly instead. Towns and villages and "
       "trainers who challenge you on sight stay quiet."},
      {"wild chime off", [](test::PlayedGame& g) { g.feature<Preferences>().setWildPersonChime(false); },
       "settings_audio", "", 8, "Chime for people in the wild. Current: off. The chime is off."},
      {"player chime on", kNoSetup, "settings_audio", "", 9,
       "Chime for other players. Current: on. A soft chime sounds when you enter a place with another player, at "
       "most once every two minutes."},
      {"player chime off", [](test::PlayedGame& g) { g.feature<Preferences>().setPlayerChime(false); },
       "settings_audio", "", 9, "Chime for other players. Current: off. The chime is off."},
      {"sounds off", [](test::PlayedGame& g) { g.state.audio = false; }, "settings_audio", "", 3,
       "Toggle sound effects. Current: off. Sound effects are off."},
      {"music on", kNoSetup, "settings_audio", "", 1, "Toggle music. Current: on. Music is on."},
      {"mono", [](test::PlayedGame& g) { g.state.stereo = false; }, "settings_audio", "", 6,
       "Stereo or mono. Current: Mono. Mono is on."},
      {"OneDrive row", kNoSetup, "settings_save", "", 2,
       "Show or hide OneDrive. Current: off. Show or hide OneDrive in the save menus. Hiding it does not delete saves "
       "or change the online account. You can show it again here."},
      {"slot selection", kNoSetup, "settings_save", "", 0,
       "Choose save slot by default. Current: on. Current: slot selection. Ctrl+F5 or two quick presses of the right "
       "stick always save immediately to the current slot. Backups remain available."},
      {"quick save", [](test::PlayedGame& g) { g.feature<Preferences>().setQuickSave(true); }, "settings_save", "", 1,
       "Quick save to current slot by default. Current: on. Current: quick save. Ctrl+F5 or two quick presses of the "
       "right stick always save immediately to the current slot. Backups remain available."},
      {"controller", [](test::PlayedGame& g) { g.state.vibration = false; }, "settings_controller", "", 1,
       "Adjust vibration strength. Current: 70 percent. Vibration is off. Strength: 70 percent."},
      {"test settings", kTestMode, "settings_test", "", 1, "Set day of week. Current: Use local calendar. " + kTest},
  });
}

// On the start screen the rename row is missing and the rows behind it move up by one: remembering
// moves goes from row 1 to 0, the caught hint from 2 to 1, the Shift shortcuts from 4 to 3. The
// help text has to follow the option, not the bare row number.
TEST(SystemMenuHelp, TheGameSettingsCountTheirOptionsWithoutTheRenameRowOnTheStartScreen) {
  // This row names the player in its label and has no "Current:" part, unlike the options below
  // it.
  const std::string rename =
      "Change your name in this save. Your account and existing Dizirud original-trainer details stay unchanged. "
      "Multiplayer uses it on your next connection, unless you have set a separate nickname. Save afterwards to keep "
      "the change.";
  // Used for the journey and for the start screen, which proves that the moved row keeps its text.
  const std::string remember =
      "When enabled, each Dizirud starts its next battle with its last chosen move selected. Unavailable moves fall "
      "back to a usable move. Selection is always remembered within a battle.";
  const std::string shift =
      "In all game menus, use letters to find entries. Hold Shift for letter shortcuts, for example Shift+E to "
      "describe an entry. Outside menus, controls stay unchanged. Off keeps the usual shortcuts.";
  // The row for joining automatically, number 5, is read with an account signed in.
  const auto signedIn = [](test::PlayedGame& g) { test::setAccountSignedIn(g, true); };
  runHelpCases({
      {"journey, rename", kNoSetup, "settings_game", "", 0, "Change player name: Yorl. " + rename},
      {"journey, remember moves", kNoSetup, "settings_game", "", 1,
       "Remember the last move per Dizirud across battles. Current: off. " + remember},
      {"journey, caught hint", kNoSetup, "settings_game", "", 2,
       "Toggle already-caught hint. Current: on. The short hint for previously caught wild species is on."},
      {"journey, observations", kNoSetup, "settings_game", "", 3,
       "Toggle occasional observations. Current: on. Occasional short observations are on. They appear at random "
       "intervals of one to five minutes, when nothing else is happening. They need no confirmation."},
      {"journey, observations off", [](test::PlayedGame& g) { g.feature<Preferences>().setAmbientEnabled(false); },
       "settings_game", "", 3, "Toggle occasional observations. Current: off. Occasional observations are off."},
      {"journey, shift", kNoSetup, "settings_game", "", 4, "Menu shortcuts with Shift. Current: off. " + shift},
      {"journey, automatic multiplayer", signedIn, "settings_game", "", 5,
       "Join multiplayer automatically. Current: on. Join multiplayer after loading this journey, as soon as you can "
       "move freely. An online account must be signed in. Leaving multiplayer keeps you offline until you load a "
       "journey again. This preference is saved with your journey."},
      {"start screen, first row", kStartScreen, "settings_game", "", 0,
       "Remember the last move per Dizirud across battles. Current: off. " + remember},
      {"start screen, caught hint off",
       [](test::PlayedGame& g) {
         // A case has one setup, so the start screen flag and the preference are set together
         // here.
         g.screen().atStartScreen = true;
         g.feature<Preferences>().setCaughtHint(false);
       },
       "settings_game", "", 1, "Toggle already-caught hint. Current: off. The hint is off."},
      {"start screen, shift", kStartScreen, "settings_game", "", 3,
       "Menu shortcuts with Shift. Current: off. " + shift},
  });
}

TEST(SystemMenuHelp, EntryRulesOfTheMainMoreStartAndSettingsMenus) {
  // The entry travel:morgenau_valley is looked up in the main menu of this map; the position has
  // to be set before the menu is built.
  const auto onIslet = [](test::PlayedGame& g) { g.state.map = "klang_islet"; };
  // Switches on the multiplayer entry, which serves as the example of an entry without a text of
  // its own.
  const auto withMultiplayer = [](test::PlayedGame& g) {
    g.feature<SessionMenuRecord>().menus().multiplayerEntry = true;
  };
  // Cases for main, more and start find their row by entry id; those for the settings root and
  // weekday leave the id empty and count rows. An entry without its own rule falls back to its
  // label used twice: "Multiplayer. Opens Multiplayer.", and likewise for Help, Online account and
  // Player and gameplay.
  runHelpCases({
      {"zareruz", kNoSetup, "main", "zareruz", 0,
       "Zariviv. Known species, their types, appearance and cries. The Zariviv category has its own entry."},
      {"team", kNoSetup, "main", "team", 0, "Party. Your companions, their stats, moves and held items."},
      {"inventory", kNoSetup, "main", "inventory", 0, "Bag. Inspect and use items, or give one to a Dizirud to hold."},
      {"atlas", kNoSetup, "main", "atlas", 0, "Region map. Choose a destination and mark the way there."},
      {"journal", kNoSetup, "main", "journal", 0,
       "Journal. Read tasks and hints you have heard, check progress and find people you have met."},
      {"radio", kNoSetup, "main", "radio", 0,
       "Travel radio. Listen to ranger reports about today's Dizirud swarms and event schedules."},
      {"phone", kNoSetup, "main", "phone", 0,
       "Phone. Saved trainer contacts, rematch invitations, teams and visiting days. You can mark a location as your "
       "destination or delete a number."},
      {"status", kNoSetup, "main", "status", 0,
       "Yorl. Your Trainer Card: money, Badges, caught species, completed tasks and your next goal."},
      {"travel", onIslet, "main", "travel:morgenau_valley", 0,
       "Back home to Dawnvale, where your journey began. Takes you to Dawnvale in Dawnvale Valley."},
      {"save", kNoSetup, "main", "save", 0, "Save. Choose one of five save slots."},
      {"settings", kNoSetup, "main", "settings", 0,
       "Settings. Player name and gameplay, sound and music, speech output, controller, saving preferences and "
       "language."},
      {"more outside test mode", kNoSetup, "main", "more", 0, "More options. Load, backups, help, new game and quit."},
      {"more in test mode", kTestMode, "main", "more", 0,
       "More options. Load, backups, help, new game, quit and debug menu."},
      {"an entry without a rule", withMultiplayer, "main", "multiplayer", 0, "Multiplayer. Opens Multiplayer."},
      {"import", kNoSetup, "more", "import", 0,
       "Import save slot. Choose a destination slot for a .yorl file from Windows or the browser. The previous save "
       "is backed up. Your current game is unchanged; load the slot afterwards."},
      {"export", kNoSetup, "more", "export", 0,
       "Export save slot. Copy a saved slot to a .yorl file for Windows and the browser. Save first to include your "
       "latest progress."},
      {"load", kNoSetup, "more", "load", 0, "Load. " + kLoad},
      {"backups", kNoSetup, "more", "backups", 0, "Restore backups. Choose a save slot and one of its backups."},
      {"new", kNoSetup, "more", "new", 0, "New game. Opens a confirmation first."},
      {"quit", kNoSetup, "more", "quit", 0, "Quit. Opens a confirmation first."},
      {"debug", kTestMode, "more", "debug", 0,
       "Debug menu. Receive test items or set a party Dizirud's friendship to 220, optionally evolving it. This can "
       "change normal progress."},
      {"help", kNoSetup, "more", "help", 0, "Help. Opens Help."},
      {"start menu load", kNoSetup, "start", "load", 0, "Load game. " + kLoad},
      {"start menu new", kNoSetup, "start", "new", 0, "New game. Opens a confirmation first."},
      {"start menu account", kNoSetup, "start", "account", 0, "Online account. Opens Online account."},
      {"settings root game", kNoSetup, "settings", "", 0, "Player and gameplay. Opens Player and gameplay."},
      {"settings root save", kNoSetup, "settings", "", 4, "Saving preferences. Choose one of five save slots."},
      {"settings root language", kNoSetup, "settings", "", 5, "Language. Current: English. " + kLanguage},
      {"settings root test", kTestMode, "settings", "", 6, "Test options. " + kTest},
      {"settings root speech", kNoSetup, "settings", "", 2,
       "Speech output. Choose screen reader or eSpeak. Adjust eSpeak rate and volume."},
      {"settings root speech with browser speech",
       [](test::PlayedGame& g) { g.feature<SpeechServices>().setBrowserSpeechAvailable(true); }, "settings", "", 2,
       "Speech output. Choose eSpeak or browser speech. Adjust speech rate and volume."},
      {"weekday menu", kTestMode, "weekday", "", 4, "Thursday. " + kTest},
  });
}

TEST(SystemMenuHelp, TheSpeechMenusSpeakTheCurrentValuesAndTheBrowserRateWhenOffered) {
  // Both runs store the same values, so the only difference in the text comes from whether browser
  // speech is available.
  for (const bool browser : {false, true}) {
    test::SettingsGame fixture;
    test::PlayedGame& game = *fixture.game;
    game.feature<SpeechServices>().setBrowserSpeechAvailable(browser);
    // A copy of the current settings: the output keeps its preset value, and the changes take
    // effect only once the copy is handed to setSpeechSettings.
    SpeechSettings speech = game.feature<Preferences>().speechSettings();
    // Three different numbers, so that a rate, volume or browser rate spoken in the wrong place
    // shows up in the comparison.
    speech.rate = 200;
    speech.volume = 40;
    speech.browserRate = 120;
    game.feature<SpeechServices>().setSpeechSettings(speech);
    // The rows are given here, so row 1 is certain to be "Faster".
    openForHelp(game, "settings_speech_rate", {"Slower", "Faster", "Default"});
    game.menus().select(1);
    ASSERT_TRUE(game.menuEntryHelp());
    // The name of the output is asked from the feature, because the test leaves that setting as it
    // found it.
    std::string expected = "Faster. Output: " + game.findFeature<SettingsFeature>()->speechOutputLabel(speech.output) +
                           ". eSpeak rate: 200 words per minute. Speech volume: 40 percent.";
    // The browser rate of 120 is stored in both runs but may be spoken only in this one.
    if (browser) {
      expected +=
          " Browser rate: 120 percent of normal voice speed. Set screen reader rate and volume in your screen reader.";
    }
    // Compares the whole list, so a second message would fail as well as a wrong one.
    EXPECT_EQ(fixture.texts(), Texts{expected}) << browser;
  }
}

TEST(SystemMenuHelp, OtherMenusAreLeftToTheirOwnersAndARowOutsideTheMenuThrows) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  SettingsFeature& settings = *game.findFeature<SettingsFeature>();
  // The menus time and vibrationstrength belong here although systemMenuBack can lead back from
  // them: having a way back does not mean having help text in this handler.
  for (const char* menu : {"team", "time", "vibrationstrength", "raziz:answers", ""}) {
    game.menus().open(menu, {"First"}, AudioEvent::MenuMove);
    game.takeOutputs();
    // False passes the request on, and it must come without a message, or the player would hear
    // something before the real owner answers.
    EXPECT_FALSE(settings.systemMenuHelp()) << menu;
    EXPECT_TRUE(fixture.texts().empty()) << menu;
  }
  openForHelp(game, "settings_audio");
  // The cases above use rows 0 to 9 of this menu; 10 is the first number past them, and the help
  // has to refuse it rather than describe a neighbouring row.
  game.menus().select(10);
  EXPECT_THROW(settings.systemMenuHelp(), std::out_of_range);
  openForHelp(game, "main");
  // Works on a copy, which is then set as the new list. With n rows there are now n - 1 ids.
  std::vector<std::string> fewer = game.menus().menuEntryIds();
  fewer.pop_back();
  game.menus().setMenuEntryIds(std::move(fewer));
  // The last row, n - 1, still exists but no longer has an id, so this checks the lookup of the id
  // and not that of the row.
  game.menus().select(static_cast<std::int32_t>(game.menus().rows().size()) - 1);
  EXPECT_THROW(settings.systemMenuHelp(), std::out_of_range);
  // The throw has to come before anything is spoken.
  EXPECT_TRUE(fixture.texts().empty());
}

// The other tests call the help directly; this one goes through the key, so it also covers the way
// from the action to the help of the system menus.
TEST(SystemMenuHelp, TheExplainKeyReachesIt) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  openForHelp(game, "more");
  focusEntryForHelp(game, "quit");
  game.action(Action::Explain);
  EXPECT_EQ(fixture.texts(), Texts{"Quit. Opens a confirmation first."});
}

// ---- back ----

TEST(SystemMenuBack, EachSettingsMenuLeadsBackOneStep) {
  // One step back: the menu that is open, and the menu expected after it. Nearly all cases get by
  // without a setup or rows of their own.
  struct Case {
    const char* name;
    std::function<void(test::PlayedGame&)> setup;
    std::string menu;
    // Empty: back is not this handler's; the answer is false.
    std::string opened;
    // One row is enough, since the cases tell the menus apart by name and not by content.
    Texts rows = {"First"};
  };
  // Builds a setup that records where a shared menu was opened from. The inner lambda holds copies
  // of both values because it runs long after this call has returned.
  const auto returnTo = [](std::string menu, bool testMode) {
    return [menu, testMode](test::PlayedGame& g) {
      g.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu = menu;
      g.debugMode = testMode;
    };
  };
  // Settings menus have a fixed parent, for example settings_audio_ducking, settings_audio,
  // settings. The menus weekday, time and vibrationstrength depend on the recorded return menu and
  // are not handled without one. If settings_test is recorded but test mode has ended, the way
  // leads to settings instead.
  const std::vector<Case> cases = {
      {"a level menu", kNoSetup, "settings_audio_ducking", "settings_audio"},
      {"the sound menu", kNoSetup, "settings_audio", "settings"},
      {"the language menu", kNoSetup, "settings_language", "settings"},
      {"the speech menu", kNoSetup, "settings_speech", "settings"},
      {"the controller menu", kNoSetup, "settings_controller", "settings"},
      {"the root on the start screen", kStartScreen, "settings", "start"},
      {"more", kNoSetup, "more", "main"},
      {"main", kNoSetup, "main", ""},
      {"weekday back to the test settings", returnTo("settings_test", true), "weekday", "settings_test"},
      {"weekday, test mode since ended", returnTo("settings_test", false), "weekday", "settings"},
      {"the time menu", returnTo("settings_test", true), "time", "settings_test"},
      {"strength back to the controller", returnTo("settings_controller", false), "vibrationstrength",
       "settings_controller"},
      {"weekday without a return menu", kNoSetup, "weekday", ""},
      {"strength without a return menu", kNoSetup, "vibrationstrength", ""},
      {"another menu", kNoSetup, "team", ""},
  };
  for (const Case& c : cases) {
    test::SettingsGame fixture;
    test::PlayedGame& game = *fixture.game;
    c.setup(game);
    // Opened after the setup, so the recorded return menu must still be there when back is
    // pressed.
    game.menus().open(c.menu, c.rows, AudioEvent::MenuMove);
    game.takeOutputs();
    // Read before going back, since a successful step empties it.
    const std::string returnBefore = game.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu;
    EXPECT_EQ(game.findFeature<SettingsFeature>()->systemMenuBack(), !c.opened.empty()) << c.name;
    // Not handled means nothing has changed: same menu, no message, and the return menu kept as it
    // was.
    if (c.opened.empty()) {
      EXPECT_EQ(game.menus().current(), c.menu) << c.name;
      EXPECT_TRUE(fixture.texts().empty()) << c.name;
      EXPECT_EQ(game.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu, returnBefore) << c.name;
      continue;
    }
    EXPECT_EQ(game.menus().current(), c.opened) << c.name;
    // The parent has to be opened with its real rows, not merely by name.
    EXPECT_FALSE(game.menus().rows().empty()) << c.name;
    // The return menu is good for one step. Left in place, it could send a later back from a
    // shared menu to the wrong parent.
    EXPECT_TRUE(game.findFeature<SystemMenuOrigins>()->menuOrigin().settingsReturnMenu.empty()) << c.name;
  }
}

// Going back must give the same result as opening the speech menu afresh, so a second game opens
// it directly and supplies the expected rows and texts. Nothing has to be written out here when
// the speech menu changes.
TEST(SystemMenuBack, TheSpeechValueMenusReturnToTheSpeechMenu) {
  for (const char* menu : {"settings_speech_rate", "settings_speech_voice", "settings_speech_output",
                           "settings_speech_volume", "settings_speech_system_rate"}) {
    test::SettingsGame fixture;
    test::PlayedGame& game = *fixture.game;
    test::SettingsGame twinFixture;
    test::PlayedGame& twin = *twinFixture.game;
    game.menus().open(menu, {"First"}, AudioEvent::MenuMove);
    // Drops the message of the value menu, so that only what back itself speaks is compared with
    // the twin.
    game.takeOutputs();
    EXPECT_TRUE(game.findFeature<SettingsFeature>()->systemMenuBack()) << menu;
    twin.findFeature<SettingsFeature>()->openSpeechMenu();
    EXPECT_EQ(game.menus().current(), "settings_speech") << menu;
    EXPECT_EQ(game.menus().rows(), twin.menus().rows()) << menu;
    EXPECT_EQ(fixture.texts(), twinFixture.texts()) << menu;
  }
}

// The whole way by key: the menus are opened with Confirm as in play, so each step back starts
// from a state the game itself has built.
TEST(SystemMenuBack, TheBackKeyWalksFromALevelMenuToTheStartMenu) {
  test::SettingsGame fixture;
  test::PlayedGame& game = *fixture.game;
  game.startScreen().startMenu();
  focusEntryForHelp(game, "settings");
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "settings");
  // Row 1 of the settings root is the sound menu.
  game.menus().select(1);
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "settings_audio");
  // Row 7 is the music attenuation, the same row number as in the help cases; a new row before it
  // would break both.
  game.menus().select(7);
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "settings_audio_ducking");
  // The outputs of the way in are of no interest here; the checks below look at the open menu.
  game.takeOutputs();
  // Three steps back for three steps in. The last one ends at start and not at main, because the
  // settings were opened from the start screen.
  for (const char* expected : {"settings_audio", "settings", "start"}) {
    game.action(Action::Back);
    EXPECT_EQ(game.menus().current(), expected);
  }
  // The start menu has its entry ids again, with load first, so it was rebuilt as a working menu.
  EXPECT_EQ(game.menus().menuEntryIds().front(), "load");
}

}  // namespace
}  // namespace yorl
