// Escape on every screen of a Trainer battle in the shipped world, by keys, in English and German: the League's first
// hall is entered from the forecourt and its battle played up to the turn menu. Each case opens one screen (a message
// waiting for Enter, the turn menu, the move list, the switch list, the Bag and its target list, the party, the bound
// turn, no menu at all) and presses Escape: it goes back one step to the turn menu and says the row that opened the
// screen, or says why it stays and leaves the screen as it was. The messages of a battle's last turn (a lost Trainer
// battle, a lost wild battle, a catch) wait after the battle has closed, and Escape on each says how they go on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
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
  std::string noRunning;
};

const std::map<std::string, EscapeWords> kEscapeWords = {
    {"en",
     {"of", "Escape cannot skip the battle's messages. Press Enter to go on.",
      "You can't leave a Trainer battle. Choose what to do from the battle menu.",
      "Confirm the required battle choice.", "You can't run from a Trainer battle."}},
    {"de",
     {"von", "Mit Escape kannst du die Kampfmeldungen nicht überspringen. Mit Eingabe geht es weiter.",
      "Einen Trainerkampf kannst du nicht verlassen. Wähle im Kampfmenü, was du tun willst.",
      "Bestätige die nötige Kampfauswahl.", "Aus einem Trainerkampf kannst du nicht fliehen."}},
};

using test::spokenTexts;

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

TEST_P(BattleEscape, RunIsRefusedAndTheEnterThatClosesTheRefusalSaysTheRow) {
  test::ShippedPlayer player(GetParam());
  enterTheFirstHall(player);
  reachTheTurnMenu(player);
  Game& game = player.game;
  EXPECT_EQ(spokenTexts(player.chooseAt(3)), std::vector<std::string>{words().noRunning});
  ASSERT_TRUE(game.outputQueue().waiting());
  EXPECT_EQ(spokenTexts(player.press(Action::Back)), std::vector<std::string>{words().messagesStay});
  EXPECT_EQ(spokenTexts(player.press(Action::Confirm)), std::vector<std::string>{turnRow(game, 3)});
  EXPECT_FALSE(game.outputQueue().waiting());
  EXPECT_EQ(game.menus().current(), "battle");
  EXPECT_EQ(game.menus().selection(), 3);
  EXPECT_FALSE(game.battle.roundInProgress);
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

// Takes the first row of every battle menu until the battle has closed; what waits then is its last turn's words.
void fightUntilTheBattleEnds(test::ShippedPlayer& player) {
  Game& game = player.game;
  for (int press = 0; press < 300 && game.battle.running; ++press) {
    if (!game.outputQueue().waiting()) game.menus().select(0);
    (void)player.press(Action::Confirm);
  }
  ASSERT_FALSE(game.battle.running) << "the battle did not end";
}

// A wild battle in the shipped world whose turn menu is open.
void meetAWildZevuduz(test::ShippedPlayer& player, std::int32_t species, std::int32_t level) {
  player.game.findFeature<WorldOperations>()->startBattle(
      {createZevuduz(*player.played.database, species, level, nullptr, kContentTrainerId)}, true, "", "",
      gen4::EncounterOrigin::OnFoot);
  (void)player.game.takeOutputs();
  reachTheTurnMenu(player);
}

// The lead stands on its last HP and every other member has fainted: the opponent's first hit ends the battle.
void standOnTheLastHp(Game& game) {
  for (Zevuduz& member : game.state.party) member.hp = 0;
  game.state.party.at(static_cast<std::size_t>(game.battle.playerActive)).hp = 1;
}

struct BattleEnding {
  const char* name;
  // From a new game to the battle's last turn, which leaves its words waiting once the battle has closed.
  std::function<void(test::ShippedPlayer&)> play;
};

const BattleEnding kBattleEndings[] = {
    {"ALostTrainerBattle",
     [](test::ShippedPlayer& p) {
       enterTheFirstHall(p);
       reachTheTurnMenu(p);
       standOnTheLastHp(p.game);
       fightUntilTheBattleEnds(p);
     }},
    {"ALostWildBattle",
     [](test::ShippedPlayer& p) {
       p.game.state.party = {createZevuduz(*p.played.database, 1, 5, nullptr, kContentTrainerId)};
       meetAWildZevuduz(p, 6, 60);
       standOnTheLastHp(p.game);
       fightUntilTheBattleEnds(p);
     }},
    {"ACatchWithAMasterBall",
     [](test::ShippedPlayer& p) {
       p.game.state.party = {createZevuduz(*p.played.database, 1, 30, nullptr, kContentTrainerId)};
       p.game.state.inventory = {{"masterball", 1}};
       meetAWildZevuduz(p, 25, 5);
       (void)p.chooseAt(2);
       (void)p.choose(localizedItemName(p.played.localization, "masterball"));
       ASSERT_FALSE(p.game.battle.running);
     }},
};

TEST_P(BattleEscape, EscapeOnTheLastTurnsMessagesSaysHowTheyGoOn) {
  for (const BattleEnding& ending : kBattleEndings) {
    SCOPED_TRACE(ending.name);
    test::ShippedPlayer player(GetParam());
    Game& game = player.game;
    ending.play(player);
    ASSERT_TRUE(game.outputQueue().waiting());
    int messages = 0;
    for (; messages < 30 && game.outputQueue().waiting(); ++messages) {
      const std::string waiting = game.outputQueue().waitingText();
      SCOPED_TRACE(waiting);
      EXPECT_EQ(spokenTexts(player.press(Action::Back)), std::vector<std::string>{words().messagesStay});
      EXPECT_TRUE(game.outputQueue().waiting());
      EXPECT_EQ(game.outputQueue().waitingText(), waiting);
      (void)player.press(Action::Confirm);
    }
    EXPECT_FALSE(game.outputQueue().waiting());
    EXPECT_FALSE(game.battle.running);
    // Heard out, the messages leave the player where the battle put them: Escape there answers as it does anywhere.
    EXPECT_NE(spokenTexts(player.press(Action::Back)), std::vector<std::string>{words().messagesStay});
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleEscape, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
