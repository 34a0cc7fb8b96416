// A level evolution on the shipped world played by keys alone: a won wild battle brings Seedlet to its evolution
// level, the question names the keys that answer it, the player stops the evolution, a second win brings the next
// level and the player lets it evolve; in English and German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::Heard;

struct Said {
  std::string evolving;
  std::string stopped;
  std::string congratulation;
  std::string cry;
};

Said saidIn(const std::string& language) {
  if (language == "de") {
    return {"Nanu? Keimling entwickelt sich! Mit Eingabe lässt du die Entwicklung zu, mit Escape brichst du sie ab.",
            "Hm? Keimling hat die Entwicklung abgebrochen!",
            "Glückwunsch! Keimling hat sich zu Knospenrück entwickelt!", "Knospenrück stößt einen neuen Ruf aus."};
  }
  return {"What? Seedlet is evolving! Press Enter to let it evolve or Escape to stop it.",
          "Huh? Seedlet stopped evolving!", "Congratulations! Seedlet evolved into Sproutback!",
          "Sproutback lets out its new cry."};
}

class LevelEvolutionTrip : public ::testing::TestWithParam<const char*> {
 protected:
  test::ShippedPlayer player{GetParam()};
  test::PlayedGame& game = player.played;
  const Species& seedlet = test::shippedWorld().species.at(1);

  // Seedlet one experience point short of the level, on the Dawn Path.
  void startWith(std::int32_t level) {
    State state = game.state;
    Zevuduz partner = createZevuduz(test::shippedWorld(), 1, level, nullptr, 65535);
    partner.experience = experienceForLevel(seedlet, level + 1) - 1;
    // One strong move, so taking the first row always ends the battle quickly.
    partner.moves = {ZevuduzMove{"earthquake", test::shippedWorld().moves.at("earthquake").pp, 0, std::nullopt}};
    state.party = {partner};
    state.map = "morgenau";
    state.x = 3;
    state.y = 2;
    state.clockMode = 2;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  // Walks until a wild Zevuduz appears, takes the first row of every battle menu until the battle ends, then
  // confirms the texts that follow until the evolution question waits. What the player heard last.
  std::vector<Heard> winAWildBattle() {
    for (int step = 0; step < 400 && !game.battle.running; ++step) {
      (void)player.press(step % 2 == 0 ? Action::Down : Action::Up);
      while (game.outputQueue().waiting() && !game.battle.running) (void)player.press(Action::Confirm);
    }
    EXPECT_TRUE(game.battle.running) << "no wild Zevuduz in 400 steps";
    EXPECT_TRUE(game.battle.trainerId.empty());
    std::vector<Heard> last;
    for (int guard = 0; guard < 3000 && game.battle.running; ++guard) {
      if (!game.outputQueue().waiting() && game.menus().current().empty()) {
        last = player.press(Action::Down);
        continue;
      }
      if (!game.outputQueue().waiting()) game.menus().select(0);
      last = player.press(Action::Confirm);
    }
    EXPECT_FALSE(game.battle.running) << "the battle did not end";
    for (int guard = 0; guard < 50 && game.outputQueue().waiting() && !game.outputQueue().waitingContinuation();
         ++guard) {
      last = player.press(Action::Confirm);
    }
    return last;
  }
};

TEST_P(LevelEvolutionTrip, StoppedAtTheFirstLevelAndEvolvedAtTheNext) {
  const Said said = saidIn(GetParam());
  startWith(15);
  std::vector<Heard> heard = winAWildBattle();
  ASSERT_EQ(game.state.party[0].level, 16);
  ASSERT_TRUE(game.outputQueue().waitingContinuation());
  const Heard* question = test::findHeard(heard, said.evolving);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(test::hasCue(*question, AudioEvent::Evolution));

  heard = player.press(Action::Back);
  const Heard* stopped = test::findHeard(heard, said.stopped);
  ASSERT_NE(stopped, nullptr);
  EXPECT_TRUE(test::hasCue(*stopped, AudioEvent::MenuCancel));
  while (game.outputQueue().waiting()) (void)player.press(Action::Confirm);
  EXPECT_EQ(game.state.party[0].species, 1);
  // Not offered again before the next level: the party key opens the party.
  (void)player.press(Action::Party);
  EXPECT_EQ(game.menus().current(), "team");
  player.leaveMenus();

  game.state.party[0].experience = experienceForLevel(seedlet, 17) - 1;
  heard = winAWildBattle();
  ASSERT_EQ(game.state.party[0].level, 17);
  ASSERT_NE(test::findHeard(heard, said.evolving), nullptr);
  heard = player.press(Action::Confirm);
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].text, said.congratulation);
  EXPECT_EQ(heard[0].sounds, std::vector<std::string>{"music.evolution_success"});
  heard = player.press(Action::Confirm);
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_EQ(heard[0].text, said.cry);
  EXPECT_EQ(heard[0].sounds, std::vector<std::string>{"cry.2"});
  while (game.outputQueue().waiting()) (void)player.press(Action::Confirm);
  EXPECT_EQ(game.state.party[0].species, 2);
  EXPECT_EQ(game.state.party[0].level, 17);
  EXPECT_TRUE(game.state.caught.contains(2));
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelEvolutionTrip, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
