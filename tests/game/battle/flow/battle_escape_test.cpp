// Escape on every screen of a Trainer battle in the shipped world, by keys, in English and German: the League's first
// hall is entered from the forecourt and its battle played up to the turn menu. Each case opens one screen (a message
// waiting for Enter, the turn menu, the move list, the switch list, the Bag and its target list, the party, the bound
// turn, no menu at all) and presses Escape: it goes back one step to the turn menu and says the row that opened the
// screen, or says why it stays and leaves the screen as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/game.h"
#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

struct EscapeWords {
  std::string of;
  std::string messagesStay;
  std::string trainerStays;
  std::string confirmRequired;
};

const std::map<std::string, EscapeWords> kEscapeWords = {
    {"en",
     {"of", "Escape cannot skip the battle's messages. Press Enter to go on.",
      "You can't leave a Trainer battle. Choose what to do from the battle menu.",
      "Confirm the required battle choice."}},
    {"de",
     {"von", "Mit Escape kannst du die Kampfmeldungen nicht überspringen. Mit Eingabe geht es weiter.",
      "Einen Trainerkampf kannst du nicht verlassen. Wähle im Kampfmenü, was du tun willst.",
      "Bestätige die nötige Kampfauswahl."}},
};

std::vector<std::string> spokenTexts(const std::vector<test::Heard>& heard) {
  std::vector<std::string> said;
  for (const test::Heard& one : heard) {
    if (!one.text.empty()) said.push_back(one.text);
  }
  return said;
}

// On the forecourt with the eight badges, two partners, Potions and balls; the step west and the entry's second row
// begin the challenge, whose first hall's opponent speaks and sends out her partner. Ends on the first message of the
// battle that waits for Enter.
void enterTheFirstHall(test::ShippedPlayer& player) {
  Game& game = player.game;
  State state = game.state;
  state.party = {createZevuduz(*player.played.database, 2, 18, nullptr, kContentTrainerId),
                 createZevuduz(*player.played.database, 5, 18, nullptr, kContentTrainerId)};
  state.map = "league";
  state.inventory = {{"potion", 3}, {"ball", 5}};
  for (const char* badge :
       {"badge:Blüten-Orden", "badge:Brandungs-Orden", "badge:Drachen-Orden", "badge:Dynamo-Orden", "badge:Feder-Orden",
        "badge:Gezeiten-Orden", "badge:Kristall-Orden", "badge_echo", "intro_rival:done"}) {
    state.flags.insert(badge);
  }
  game.restoreState(state);
  (void)game.takeOutputs();
  (void)player.press(Action::Left);
  ASSERT_EQ(game.menus().current(), "leagueentry");
  (void)player.chooseAt(1);
  for (int press = 0; press < 10 && !game.battle.running; ++press) (void)player.press(Action::Confirm);
  ASSERT_TRUE(game.battle.running);
  ASSERT_TRUE(game.outputQueue().waiting());
}

// Enter until the turn menu is shown.
void reachTheTurnMenu(test::ShippedPlayer& player) {
  for (int press = 0; press < 10 && player.game.menus().current() != "battle"; ++press) {
    (void)player.press(Action::Confirm);
  }
  ASSERT_EQ(player.game.menus().current(), "battle");
}

class BattleEscape : public ::testing::TestWithParam<const char*> {
 protected:
  const EscapeWords& words() const { return kEscapeWords.at(GetParam()); }

  // What the turn menu says on the row.
  std::string turnRow(const Game& game, std::int32_t row) const {
    return game.menus().rows().at(static_cast<std::size_t>(row)) + ". " + std::to_string(row + 1) + " " + words().of +
           " 4";
  }
};

TEST_P(BattleEscape, AMessageWaitingForEnterSaysHowTheBattleGoesOn) {
  test::ShippedPlayer player(GetParam());
  enterTheFirstHall(player);
  const std::string waiting = player.game.outputQueue().waitingText();
  EXPECT_EQ(spokenTexts(player.press(Action::Back)), std::vector<std::string>{words().messagesStay});
  EXPECT_TRUE(player.game.outputQueue().waiting());
  EXPECT_EQ(player.game.outputQueue().waitingText(), waiting);
  EXPECT_TRUE(player.game.battle.running);
  // Enter still goes on from the same message.
  reachTheTurnMenu(player);
}

TEST_P(BattleEscape, TheTurnMenuOfATrainerBattleSaysWhyItStays) {
  test::ShippedPlayer player(GetParam());
  enterTheFirstHall(player);
  reachTheTurnMenu(player);
  Game& game = player.game;
  (void)player.press(Action::Down);
  (void)player.press(Action::Down);
  for (int press = 0; press < 2; ++press) {
    EXPECT_EQ(spokenTexts(player.press(Action::Back)), std::vector<std::string>{words().trainerStays});
    EXPECT_EQ(game.menus().current(), "battle");
    EXPECT_EQ(game.menus().selection(), 2);
  }
  EXPECT_TRUE(game.battle.running);
  const std::vector<std::string> moved = spokenTexts(player.press(Action::Down));
  EXPECT_EQ(moved, std::vector<std::string>{turnRow(game, 3)});
}

struct BattleScreen {
  const char* name;
  // Opens the screen from the turn menu.
  std::function<void(test::ShippedPlayer&)> open;
  const char* menu;
  // How many Escapes lead back to the turn menu, and the row they come back to.
  int escapes;
  std::int32_t row;
};

void chooseTurnMenuRow(test::ShippedPlayer& player, std::int32_t row) { (void)player.chooseAt(row); }

const BattleScreen kBattleScreens[] = {
    {"MoveList", [](test::ShippedPlayer& p) { chooseTurnMenuRow(p, 0); }, "attack", 1, 0},
    {"MoveListAfterAStep",
     [](test::ShippedPlayer& p) {
       chooseTurnMenuRow(p, 0);
       (void)p.press(Action::Down);
     },
     "attack", 1, 0},
    {"SwitchList", [](test::ShippedPlayer& p) { chooseTurnMenuRow(p, 1); }, "switchpick", 1, 1},
    {"Bag", [](test::ShippedPlayer& p) { chooseTurnMenuRow(p, 2); }, "inventory", 1, 2},
    {"BagTargetList",
     [](test::ShippedPlayer& p) {
       chooseTurnMenuRow(p, 2);
       (void)p.choose(p.game.menus().rows().at(0));
     },
     "itemtarget:potion", 2, 2},
    {"PartyKey",
     [](test::ShippedPlayer& p) {
       (void)p.press(Action::Down);
       (void)p.press(Action::Party);
     },
     "team", 1, 1},
};

TEST_P(BattleEscape, EachListGoesBackToTheTurnMenuOnTheRowThatOpenedIt) {
  for (const BattleScreen& screen : kBattleScreens) {
    SCOPED_TRACE(screen.name);
    test::ShippedPlayer player(GetParam());
    enterTheFirstHall(player);
    reachTheTurnMenu(player);
    Game& game = player.game;
    screen.open(player);
    ASSERT_EQ(game.menus().current(), screen.menu);
    std::vector<std::string> said;
    for (int press = 0; press < screen.escapes; ++press) said = spokenTexts(player.press(Action::Back));
    EXPECT_EQ(game.menus().current(), "battle");
    EXPECT_EQ(game.menus().selection(), screen.row);
    EXPECT_EQ(said, std::vector<std::string>{turnRow(game, screen.row)});
    EXPECT_TRUE(game.battle.running);
    EXPECT_FALSE(game.battle.roundInProgress);
  }
}

TEST_P(BattleEscape, ABoundTurnSaysWhyItStays) {
  test::ShippedPlayer player(GetParam());
  enterTheFirstHall(player);
  reachTheTurnMenu(player);
  Game& game = player.game;
  // A battler that must recharge has only its one row; Escape elsewhere brings that row back.
  game.state.party.at(static_cast<std::size_t>(game.battle.playerActive)).rechargeTurns = 1;
  (void)player.press(Action::Back);
  ASSERT_EQ(game.menus().current(), "forcedturn");
  EXPECT_EQ(spokenTexts(player.press(Action::Back)), std::vector<std::string>{words().confirmRequired});
  EXPECT_EQ(game.menus().current(), "forcedturn");
}

TEST_P(BattleEscape, WithNoMenuShownEscapeBringsTheTurnMenu) {
  test::ShippedPlayer player(GetParam());
  enterTheFirstHall(player);
  reachTheTurnMenu(player);
  Game& game = player.game;
  game.menus().close();
  const std::vector<std::string> said = spokenTexts(player.press(Action::Back));
  EXPECT_EQ(said, std::vector<std::string>{turnRow(game, 0)});
  EXPECT_EQ(game.menus().current(), "battle");
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleEscape, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
