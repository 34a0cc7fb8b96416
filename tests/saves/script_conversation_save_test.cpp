// Scenario: a new game on the shipped world with the fixture's hearth, played by keys as a player would: talk to the
// host, choose in her menu, acknowledge her tale, play her board, save inside it and come back to the same cell, then
// say goodbye; in English and in German. A save whose player meanwhile left the room or loaded ends the conversation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/script/hearth_player.h"
#include "game/script/script_feature.h"
#include "running_save_game.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::Heard;
using test::HearthPlayer;

struct HearthTexts {
  std::string language;
  std::string greeting, tale, taleEnd, talePrompt, boardIntro, boardCell1, marked5, cell5Help, putAway, farewell;
  std::string topicsFirst, boardRow, saved;
};

const HearthTexts kEnglish{"en",
                           "Welcome to the hearth, I am Host Wilma. What shall we do?",
                           "Long ago a lantern kept the whole village warm.",
                           "That was the tale. Anything else?",
                           "Hear a tale. 1 of 4",
                           "Here is the board.",
                           "Cell 1. Row 1 of 2, column 1 of 3",
                           "You marked cell 5.",
                           "Mark cell 5.",
                           "The board is put away.",
                           "Come back to the hearth soon.",
                           "Hear a tale. 1 of 4",
                           "Play on the board. 2 of 4",
                           "Game saved."};

const HearthTexts kGerman{"de",
                          "Willkommen am Kamin, ich bin Gastgeberin Wilma. Was wollen wir machen?",
                          "Vor langer Zeit hielt eine Laterne das ganze Dorf warm.",
                          "Das war die Geschichte. Noch etwas?",
                          "Eine Geschichte hören. 1 von 4",
                          "Hier ist das Brett.",
                          "Feld 1. Zeile 1 von 2, Spalte 1 von 3",
                          "Du hast Feld 5 markiert.",
                          "Feld 5 markieren.",
                          "Das Brett wird weggeräumt.",
                          "Komm bald wieder an den Kamin.",
                          "Eine Geschichte hören. 1 von 4",
                          "Auf dem Brett spielen. 2 von 4",
                          "Spiel gespeichert."};

class HearthConversationByLanguage : public ::testing::TestWithParam<HearthTexts> {};

TEST_P(HearthConversationByLanguage, TalkChooseAcknowledgePlaySaveInTheBoardAndSayGoodbye) {
  const HearthTexts& t = GetParam();
  HearthPlayer player(t.language);
  test::PlayedGame& game = player.played;
  player.walkUpTo(t.language == "de" ? "Gastgeberin Wilma" : "Host Wilma");

  // The greeting comes with the talk sound and the package's chime, and holds the player until the menu opens.
  const std::vector<Heard> greeting = player.press(Action::Confirm);
  ASSERT_EQ(greeting.size(), 1u);
  EXPECT_EQ(greeting[0].text, t.greeting);
  EXPECT_EQ(greeting[0].cues, std::vector<AudioEvent>{AudioEvent::NPCInteract});
  EXPECT_EQ(greeting[0].sounds, std::vector<std::string>{"hearth.chime"});
  EXPECT_TRUE(player.scripts().scriptInteractionActive());
  EXPECT_EQ(player.say(Action::Confirm), std::vector<std::string>{t.topicsFirst});
  EXPECT_EQ(game.menus().current(), "script:topics");

  // The tale waits for the player's acknowledgement, which the module answers.
  EXPECT_EQ(player.say(Action::Confirm), std::vector<std::string>{t.tale});
  EXPECT_EQ(player.say(Action::Confirm), std::vector<std::string>{t.taleEnd});
  EXPECT_EQ(player.say(Action::Confirm), std::vector<std::string>{t.talePrompt}) << "the tale was chosen last";
  EXPECT_EQ(player.say(Action::Down), std::vector<std::string>{t.boardRow});

  // The board opens in the table view at once; a marked cell keeps the cursor where it was.
  EXPECT_EQ(player.say(Action::Confirm), (std::vector<std::string>{t.boardIntro, t.boardCell1}));
  ASSERT_TRUE(game.table().tableViewOpen());
  EXPECT_EQ(game.screen().tableView->scriptGrid, 1);
  (void)player.press(Action::Right);
  (void)player.press(Action::Down);
  EXPECT_EQ(player.cursor(), std::make_pair(1, 1));
  const std::vector<std::string> marked = player.say(Action::Confirm);
  ASSERT_FALSE(marked.empty());
  EXPECT_EQ(marked[0], t.marked5);
  EXPECT_EQ(player.cursor(), std::make_pair(1, 1));
  EXPECT_EQ(player.say(Action::Explain), std::vector<std::string>{t.cell5Help});

  // F5 sends the save control with the cell; the module keeps the cell in the player's record and hands the save to
  // the main window; a second F5 sends nothing.
  EXPECT_TRUE(player.say(Action::Save).empty());
  ASSERT_EQ(game.keptRequests().pending(), Action::Save);
  EXPECT_FALSE(game.table().tableViewOpen());
  EXPECT_TRUE(game.isSafePoint()) << "the module asked for the save";
  const std::uint64_t generation = player.scripts().localSession()->generation;
  (void)player.press(Action::Save);
  EXPECT_EQ(player.scripts().localSession()->generation, generation);
  game.keptRequests().withdraw();

  // The main window saves; its closing message brings the board back on the cell of the F5.
  test::TempFolder folder;
  ASSERT_NO_THROW(test::writeSaveFile(player.game, folder.path() / "slot.sav"));
  game.startScreen().showMessage(t.saved);
  ASSERT_TRUE(game.table().tableViewOpen());
  EXPECT_EQ(game.screen().tableView->scriptGrid, 1);
  EXPECT_EQ(player.cursor(), std::make_pair(1, 1));
  (void)game.takeOutputs();

  // Escape leaves the board through the module: its answer does not hold the player, so the topics follow at once on
  // the row chosen last; Escape there says goodbye and ends the conversation.
  EXPECT_EQ(player.say(Action::Back), (std::vector<std::string>{t.putAway, t.boardRow}));
  EXPECT_FALSE(game.table().tableViewOpen());
  EXPECT_EQ(game.menus().current(), "script:topics");
  const std::vector<Heard> goodbye = player.press(Action::Back);
  ASSERT_FALSE(goodbye.empty());
  EXPECT_EQ(goodbye[0].text, t.farewell);
  EXPECT_FALSE(goodbye[0].waits) << "a closing text does not hold the player";
  EXPECT_FALSE(player.scripts().scriptInteractionActive());
  EXPECT_TRUE(game.menus().current().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HearthConversationByLanguage, ::testing::Values(kEnglish, kGerman),
                         [](const auto& info) { return info.param.language; });

TEST(HearthConversationSave, AfterTheSaveTheConversationEndsWhenThePlayerLeftTheRoomOrLoaded) {
  {
    HearthPlayer player("en");
    test::saveInsideTheBoard(player);
    player.played.state.map = "home_kitchen";
    player.played.startScreen().showMessage("Game saved.");
    EXPECT_FALSE(player.played.table().tableViewOpen());
    EXPECT_FALSE(player.scripts().scriptInteractionActive());
  }
  {
    HearthPlayer player("en");
    test::TempFolder folder;
    ASSERT_NO_THROW(test::writeSaveFile(player.game, folder.path() / "before.sav"));
    test::saveInsideTheBoard(player);
    test::readSaveFromFile(player.game, folder.path() / "before.sav");
    player.played.startScreen().showMessage("Game loaded.");
    EXPECT_FALSE(player.played.table().tableViewOpen());
    EXPECT_FALSE(player.scripts().scriptInteractionActive());
  }
}

}  // namespace
}  // namespace yorl
