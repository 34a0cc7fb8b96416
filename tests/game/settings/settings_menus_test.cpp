// The settings menus' rows with their current values, on the shipped texts: every menu on default settings and
// after changes, the rows that come and go, and the audio controls' table.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/settings_links.h"
#include "game/settings/audio_controls.h"
#include "game/settings/settings_feature.h"
#include "game/settings/settings_test_support.h"

namespace yorl {
namespace {

using Rows = std::vector<std::string>;

// The menu id is used to ask for the rows, to open the menu and to check which menu is current.
// The rows are compared in full and in order, so a missing, extra or moved row fails.
struct MarkCase {
  const char* name;
  const char* menu;
  std::function<void(test::PlayedGame&)> setup;
  Rows rows;
};

// Weekday flags count from Monday as 0: "weekday_test:2" reads Wednesday and "weekday_test:6"
// Sunday. In the weekday menu the calendar row comes first, so a day's row sits one place after
// its number.
std::vector<MarkCase> markCases() {
  const auto none = [](test::PlayedGame&) {};
  return {
      {"audio on defaults",
       "settings_audio",
       none,
       {"Game audio volume. Current: 80 percent", "Toggle music. Current: on", "Music volume. Current: 100 percent",
        "Toggle sound effects. Current: on", "Sound-effect volume. Current: 100 percent",
        "Ambience volume. Current: 100 percent", "Stereo or mono. Current: Stereo.",
        "Music attenuation during speech. Current: 72 percent", "Chime for people in the wild. Current: on",
        "Chime for other players. Current: on"}},
      {"audio changed",
       "settings_audio",
       [](test::PlayedGame& g) {
         // The overall volume lies directly in the state, while the other levels lie in its mix.
         // All values differ from the defaults, so a row that ignored the state would show.
         g.state.volume = 30;
         g.state.music = false;
         // A level of zero is still given as "0 percent"; the word "off" belongs to the separate
         // switch.
         g.state.mix.music = 0;
         // This switch drives the sound-effects row alone. The effects volume keeps its own level
         // and reads 40 percent although the effects are off.
         g.state.audio = false;
         g.state.mix.effects = 40;
         g.state.mix.ambience = 50;
         g.state.stereo = false;
         g.state.mix.ducking = 0;
         g.feature<Preferences>().setWildPersonChime(false);
         g.feature<Preferences>().setPlayerChime(false);
       },
       {"Game audio volume. Current: 30 percent", "Toggle music. Current: off", "Music volume. Current: 0 percent",
        "Toggle sound effects. Current: off", "Sound-effect volume. Current: 40 percent",
        "Ambience volume. Current: 50 percent", "Stereo or mono. Current: Mono.",
        "Music attenuation during speech. Current: 0 percent", "Chime for people in the wild. Current: off",
        "Chime for other players. Current: off"}},
      {"ducking on defaults",
       "settings_audio_ducking",
       none,
       {"Decrease by 10 percentage points. Current: 72 percent",
        "Increase by 10 percentage points. Current: 72 percent", "Default: 72 percent. Current: 72 percent"}},
      {"master at 30",
       "settings_audio_master",
       [](test::PlayedGame& g) { g.state.volume = 30; },
       {"Decrease by 10 percentage points. Current: 30 percent",
        "Increase by 10 percentage points. Current: 30 percent", "Default: 80 percent. Current: 30 percent"}},
      {"music control",
       "settings_audio_music",
       [](test::PlayedGame& g) { g.state.mix.music = 90; },
       {"Decrease by 10 percentage points. Current: 90 percent",
        "Increase by 10 percentage points. Current: 90 percent", "Default: 100 percent. Current: 90 percent"}},
      {"weekday following the calendar",
       "weekday",
       none,
       {"Use local calendar, selected", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}},
      {"weekday fixed on Sunday",
       "weekday",
       [](test::PlayedGame& g) { g.state.flags.insert("weekday_test:6"); },
       {"Use local calendar", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday, selected"}},
      {"test options",
       "settings_test",
       none,
       {"Set time of day. Current: Time of day: day, using the local clock.",
        "Set day of week. Current: Use local calendar"}},
      {"test options on Wednesday",
       "settings_test",
       [](test::PlayedGame& g) { g.state.flags.insert("weekday_test:2"); },
       {"Set time of day. Current: Time of day: day, using the local clock.", "Set day of week. Current: Wednesday"}},
      {"game in a journey",
       "settings_game",
       none,
       {"Change player name: Yorl", "Remember the last move per Dizirud across battles. Current: off",
        "Toggle already-caught hint. Current: on", "Toggle occasional observations. Current: on",
        "Menu shortcuts with Shift. Current: off"}},
      {"game on the start screen, switched",
       "settings_game",
       [](test::PlayedGame& g) {
         // On the start screen the row for the player's name is left out, so four rows remain
         // where a journey has five.
         g.screen().atStartScreen = true;
         // Each of the four switches is turned against its default: remembering and the shift
         // shortcuts go on, the hint and the observations go off.
         g.feature<Preferences>().setRememberMoves(true);
         g.feature<Preferences>().setCaughtHint(false);
         g.feature<Preferences>().setAmbientEnabled(false);
         g.feature<Preferences>().setShiftMenuShortcuts(true);
       },
       {"Remember the last move per Dizirud across battles. Current: on", "Toggle already-caught hint. Current: off",
        "Toggle occasional observations. Current: off", "Menu shortcuts with Shift. Current: on"}},
      {"game signed in",
       "settings_game",
       [](test::PlayedGame& g) {
         g.state.playerName = "Mira";
         // Being signed in adds the row for joining multiplayer at the end. The signed-out case
         // below has the same rows as a plain journey.
         test::setAccountSignedIn(g, true);
       },
       {"Change player name: Mira", "Remember the last move per Dizirud across battles. Current: off",
        "Toggle already-caught hint. Current: on", "Toggle occasional observations. Current: on",
        "Menu shortcuts with Shift. Current: off", "Join multiplayer automatically. Current: on"}},
      {"game signed out",
       "settings_game",
       [](test::PlayedGame& g) { test::setAccountSignedIn(g, false); },
       {"Change player name: Yorl", "Remember the last move per Dizirud across battles. Current: off",
        "Toggle already-caught hint. Current: on", "Toggle occasional observations. Current: on",
        "Menu shortcuts with Shift. Current: off"}},
      {"saving with OneDrive undecided",
       "settings_save",
       none,
       {"Choose save slot by default. Current: on", "Quick save to current slot by default. Current: off",
        "Show or hide OneDrive. Current: off"}},
      {"saving quick, OneDrive shown",
       "settings_save",
       [](test::PlayedGame& g) {
         // One setting drives two rows that mirror each other: with quick save on, choosing a slot
         // reads off.
         g.feature<Preferences>().setQuickSave(true);
         // An undecided visibility reads off, as in the case before, so only a decision to show it
         // turns the row on.
         g.startScreen().setOneDriveVisible(true);
       },
       {"Choose save slot by default. Current: off", "Quick save to current slot by default. Current: on",
        "Show or hide OneDrive. Current: on"}},
      {"controller",
       "settings_controller",
       none,
       {"Toggle vibration. Current: on", "Adjust vibration strength. Current: 70 percent", "Test vibration"}},
      {"controller off",
       "settings_controller",
       [](test::PlayedGame& g) {
         g.state.vibration = false;
         // The strength keeps its value and its row while vibration is off.
         g.state.vibrationStrength = 30;
       },
       {"Toggle vibration. Current: off", "Adjust vibration strength. Current: 30 percent", "Test vibration"}},
  };
}

TEST(SettingsMenus, EveryMenuOpensWithItsCurrentValues) {
  for (const MarkCase& c : markCases()) {
    test::SettingsGame fixture;
    test::PlayedGame& game = *fixture.game;
    c.setup(game);
    // Drops what the start and the setup have queued, because the opening is expected to leave
    // exactly one output. The setup has to run before the rows are asked for, or they would carry
    // the old values.
    game.takeOutputs();
    SettingsFeature& settings = *game.findFeature<SettingsFeature>();
    settings.openSystemMenu(c.menu, settings.settingsRows(c.menu));
    EXPECT_EQ(game.menus().current(), c.menu) << c.name;
    EXPECT_EQ(game.menus().rows(), c.rows) << c.name;
    const std::vector<GameOutput> outputs = game.takeOutputs();
    // Stops the test when the count is wrong, since the first output is read below.
    ASSERT_EQ(outputs.size(), 1u) << c.name;
    // A row that ends its sentence is not given a second full stop before its position.
    const std::string ended = c.rows[0].ends_with('.') ? c.rows[0] : c.rows[0] + ".";
    // The first row is focused whichever row is marked as selected. "Toggle vibration. Current:
    // on" is heard as "Toggle vibration. Current: on. 1 of 3", while the time-of-day row already
    // ends with a full stop and is followed directly by " 1 of 2".
    EXPECT_EQ(outputs[0].text, ended + " 1 of " + std::to_string(c.rows.size())) << c.name;
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove}) << c.name;
  }
}

TEST(SettingsMenus, GermanRowsCarryGermanValues) {
  test::SettingsGame fixture(test::shippedWorld(), "de");
  SettingsFeature& settings = *fixture.game->findFeature<SettingsFeature>();
  settings.openSystemMenu("settings_controller", settings.settingsRows("settings_controller"));
  // The label, the switch word and the unit must all be German, so a value left in English inside
  // a translated row fails.
  EXPECT_EQ(fixture.game->menus().rows(),
            (Rows{"Vibration umschalten. Aktuell: an", "Vibrationsstärke einstellen. Aktuell: 70 Prozent",
                  "Vibration testen"}));
}

TEST(SettingsMenus, OtherMenusOpenUnchangedAndUnknownIdsHaveNoRows) {
  test::SettingsGame fixture;
  SettingsFeature& settings = *fixture.game->findFeature<SettingsFeature>();
  // An id outside the settings menus gives an empty list and no error, whether it belongs to
  // another menu or to none.
  EXPECT_TRUE(settings.settingsRows("main").empty());
  EXPECT_TRUE(settings.settingsRows("settings_unknown").empty());
  settings.openSystemMenu("main", {"Party", "Bag"});
  // Rows handed in for another menu come back word for word, with no current value added.
  EXPECT_EQ(fixture.game->menus().rows(), (Rows{"Party", "Bag"}));
}

TEST(AudioControls, TheTableAndTheLevelsItMoves) {
  State state;
  // Five different levels, each one more than its control's index: index 0 must read 1, the
  // overall volume, and index 4 must read 5, the last level of the mix. Two swapped levels would
  // therefore be noticed.
  state.volume = 1;
  state.mix = {2, 3, 4, 5};
  for (const AudioControl& control : audioControls) {
    // Compares addresses: the lookup has to return the table's own entry. The loop variable must
    // stay a reference, as a copy would have another address.
    EXPECT_EQ(findAudioControl(control.menuId), &control);
    EXPECT_EQ(audioLevel(state, control.index), control.index + 1) << control.menuId;
  }
  // The same 72 percent that the ducking menu offers as its default.
  EXPECT_EQ(audioControls[4].defaultLevel, 72);
  // The menu that lists the controls is not a control itself, so the lookup gives null.
  EXPECT_EQ(findAudioControl("settings_audio"), nullptr);
  // audioLevel returns a reference into the state, so assigning to it changes the state's own
  // level.
  audioLevel(state, 3) = 60;
  EXPECT_EQ(state.mix.ambience, 60);
  // The nearest values outside the valid indexes 0 to 4, one on each side.
  for (const std::int32_t index : {-1, 5}) {
    try {
      audioLevel(state, index);
      // Reached only when nothing was thrown; it records the failure and lets the loop go on.
      ADD_FAILURE() << index;
    } catch (const std::logic_error& error) {
      // Types derived from std::logic_error are caught here as well, so the message is checked
      // too. EXPECT_STREQ compares the characters, where EXPECT_EQ would compare the two pointers.
      EXPECT_STREQ(error.what(), "Invalid audio control");
    }
  }
}

}  // namespace
}  // namespace yorl
