// Covers: the system menus of the shipped game as the player walks them with keys, in English and German.
// Actions: a new game → the menu key → the arrows to Settings, Enter → Sound and music → Game audio volume → raise →
// back three times to the main menu → the arrows to the player's entry, Enter, the trainer card read cell by cell →
// back → More options → New game → Cancel.
// End state: game audio at 90 percent with its one confirmation, the trainer card's cells heard, the more menu open
// again, no action asked of the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/settings/settings_test_support.h"

namespace yorl {
namespace {

struct WalkTexts {
  const char* language;
  const char* settingsRow;
  const char* soundRow;
  const char* audioRow;
  const char* masterRow;
  const char* raised;
  const char* moneyCell;
  const char* badgesCell;
  const char* goalCell;
  const char* newGameRow;
  const char* questionAndCancelRow;
  const char* backAtMoreRow;
};

class SystemMenuWalk : public ::testing::TestWithParam<WalkTexts> {
 protected:
  test::SettingsGame fixture{test::shippedWorld(), GetParam().language};
  test::PlayedGame& game = *fixture.game;

  // Presses the key and returns what was spoken, in one line.
  std::string press(Action action) {
    game.action(action);
    std::string spoken;
    for (const std::string& text : fixture.texts()) spoken += (spoken.empty() ? "" : " ") + text;
    return spoken;
  }

  // Presses Down until the cursor is on the entry; returns what the last press said.
  std::string downTo(const std::string& entry) {
    const std::vector<std::string>& ids = game.menus().menuEntryIds();
    std::string spoken;
    for (std::size_t presses = 0; presses < ids.size(); ++presses) {
      if (ids.at(static_cast<std::size_t>(game.menus().selection())) == entry) return spoken;
      spoken = press(Action::KeyDown);
    }
    ADD_FAILURE() << "no entry " << entry;
    return spoken;
  }
};

TEST_P(SystemMenuWalk, SettingsTrainerCardAndTheNewGameQuestion) {
  const WalkTexts& expected = GetParam();
  game.newGame();
  fixture.texts();

  ASSERT_FALSE(press(Action::MainMenu).empty());
  ASSERT_EQ(game.menus().current(), "main");
  EXPECT_EQ(downTo("settings"), expected.settingsRow);
  press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "settings");
  EXPECT_EQ(press(Action::KeyDown), expected.soundRow);
  EXPECT_EQ(press(Action::Confirm), expected.audioRow);
  ASSERT_EQ(game.menus().current(), "settings_audio");
  EXPECT_EQ(press(Action::Confirm), expected.masterRow);
  ASSERT_EQ(game.menus().current(), "settings_audio_master");
  press(Action::KeyDown);
  EXPECT_EQ(press(Action::Confirm), expected.raised);
  EXPECT_EQ(game.state.volume, 90);
  for (const char* menu : {"settings_audio", "settings", "main"}) {
    press(Action::Back);
    EXPECT_EQ(game.menus().current(), menu);
  }

  downTo("status");
  const std::string card = press(Action::Confirm);
  ASSERT_TRUE(game.table().tableViewOpen());
  EXPECT_EQ(card, expected.moneyCell);
  EXPECT_EQ(press(Action::KeyDown), expected.badgesCell);
  press(Action::KeyDown);
  press(Action::KeyDown);
  EXPECT_EQ(press(Action::KeyDown), expected.goalCell);
  // The card marks nothing: Enter on a cell says the cell in full, as the repeat key does, and leaves the cursor.
  const std::string entered = press(Action::Confirm);
  EXPECT_TRUE(entered.ends_with(expected.goalCell)) << entered;
  EXPECT_EQ(press(Action::Repeat), entered);
  press(Action::Back);
  EXPECT_FALSE(game.table().tableViewOpen());
  EXPECT_EQ(game.menus().current(), "main");

  downTo("more");
  press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "more");
  EXPECT_EQ(downTo("new"), expected.newGameRow);
  EXPECT_EQ(press(Action::Confirm), expected.questionAndCancelRow);
  ASSERT_EQ(game.menus().current(), "newconfirm");
  EXPECT_EQ(press(Action::Confirm), expected.backAtMoreRow);
  EXPECT_EQ(game.menus().current(), "more");
  EXPECT_FALSE(game.keptRequests().pending());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SystemMenuWalk,
    ::testing::Values(
        WalkTexts{"en", "Settings. 11 of 12", "Sound and music. 2 of 6",
                  "Game audio volume. Current: 80 percent. 1 of 10",
                  "Decrease by 10 percentage points. Current: 80 percent. 1 of 3", "Game audio volume: 90 percent.",
                  "Trainer Card: Yorl. Money 300 Riredorided. Row 2 of 7, column 2 of 2",
                  "Badges none. Row 3 of 7, column 2 of 2",
                  "Next goal Visit Ziva at the Dawnvale laboratory and choose a partner. Row 6 of 7, column 2 of 2",
                  "New game. 8 of 9", "Start a new game? Cancel. 1 of 2", "New game. 8 of 9"},
        WalkTexts{"de", "Einstellungen. 11 von 12", "Klang und Musik. 2 von 6",
                  "Lautst\xC3\xA4rke des Spiels. Aktuell: 80 Prozent. 1 von 10",
                  "Um 10 Prozentpunkte verringern. Aktuell: 80 Prozent. 1 von 3",
                  "Lautst\xC3\xA4rke des Spiels: 90 Prozent.",
                  "Trainerpass: Yorl. Geld 300 Riredorided. Zeile 2 von 7, Spalte 2 von 2",
                  "Orden keine. Zeile 3 von 7, Spalte 2 von 2",
                  "N\xC3\xA4"
                  "chstes Ziel Besuche Ziva in ihrem Labor in Morgenau und w\xC3\xA4hle einen Partner. Zeile 6 "
                  "von 7, Spalte 2 von 2",
                  "Neues Spiel. 8 von 9", "Ein neues Spiel beginnen? Abbrechen. 1 von 2", "Neues Spiel. 8 von 9"}),
    [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace yorl
