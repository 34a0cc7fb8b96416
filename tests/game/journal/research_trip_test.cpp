// The shipped research task from start to finish by keys, in English and German: Timo's words, a Sparrit on the
// Dawn Path in the morning, a Flopfish fished at the Lakeside Promenade, the evaluation for money and a Great Ball,
// and Timo listed under the journal's completed tasks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/journal/journal_feature.h"
#include "game/links/battle_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

struct ResearchTripTexts {
  std::string language;
  std::string timo;
  std::string instruction;
  std::string sparrit;
  std::string flopfish;
  std::string ready;
  std::string reward;
  std::string completedTasks;
  std::string completedRow;
};

void PrintTo(const ResearchTripTexts& texts, std::ostream* out) { *out << texts.language; }

class ResearchTrip : public ::testing::TestWithParam<ResearchTripTexts> {
 protected:
  test::ShippedPlayer player{GetParam().language};
  test::PlayedGame& game = player.played;
  std::vector<test::Heard> heard;

  void keep(const std::vector<test::Heard>& said) { heard.insert(heard.end(), said.begin(), said.end()); }

  // Confirms the texts that wait; what they let follow.
  std::vector<test::Heard> settle() {
    std::vector<test::Heard> said;
    for (int guard = 0; guard < 20 && game.outputQueue().waiting(); ++guard) {
      const std::vector<test::Heard> next = player.press(Action::Confirm);
      said.insert(said.end(), next.begin(), next.end());
    }
    return said;
  }

  // Opens the list of the room's people and talks to Timo; what he said, the research menu behind it.
  std::vector<test::Heard> talkToTimo() {
    (void)settle();
    (void)player.press(Action::Status);
    EXPECT_EQ(game.menus().current(), "room");
    std::vector<test::Heard> said = player.choose(GetParam().timo);
    const std::vector<test::Heard> menu = settle();
    said.insert(said.end(), menu.begin(), menu.end());
    return said;
  }

  // Takes the first row of every battle menu until the battle is over and nothing waits.
  void finishBattle() {
    for (int guard = 0; guard < 3000 && game.battle.running; ++guard) {
      if (!game.outputQueue().waiting() && game.menus().current().empty()) {
        keep(player.press(Action::Down));
      } else {
        if (!game.outputQueue().waiting()) game.menus().select(0);
        keep(player.press(Action::Confirm));
      }
    }
    ASSERT_FALSE(game.battle.running);
    for (int guard = 0; guard < 50 && game.outputQueue().waiting(); ++guard) keep(player.press(Action::Confirm));
    player.leaveMenus();
  }
};

TEST_P(ResearchTrip, TimosTaskIsObservedEvaluatedAndNoted) {
  const ResearchTripTexts& expected = GetParam();
  // The partner restored in Dawnvale, the rival already met, in the morning, with the Old Rod on the quick action.
  State state = game.state;
  state.defeated.insert("rival_voduz_0");
  state.party = {createZevuduz(test::shippedWorld(), 8, 30, nullptr, 65535)};
  state.map = "morgenau";
  state.x = 3;
  state.y = 2;
  state.clockMode = 1;
  state.inventory["old_rod"] = 1;
  state.flags.insert("shortcut:item:old_rod");
  game.restoreState(state);
  (void)game.takeOutputs();
  const std::int32_t money = game.state.money;

  (void)player.press(Action::Right);
  ASSERT_EQ(game.state.map, "lab");
  const std::vector<test::Heard> met = talkToTimo();
  ASSERT_FALSE(met.empty());
  EXPECT_EQ(met.front().text, expected.instruction);
  EXPECT_EQ(game.menus().current(), "research");
  player.leaveMenus();
  (void)player.press(Action::Left);
  ASSERT_EQ(game.state.map, "morgenau");

  // Between Dawnvale and the Dawn Path until a Sparrit is met there.
  for (int battles = 0; battles < 20 && !game.state.flags.contains("research:note:route1_station"); ++battles) {
    for (int step = 0; step < 400 && !game.battle.running; ++step) {
      keep(player.press(game.state.map == "morgenau" ? Action::Down : Action::Up));
      while (game.outputQueue().waiting() && !game.battle.running) keep(player.press(Action::Confirm));
    }
    ASSERT_TRUE(game.battle.running) << "no wild Zevuduz in 400 steps";
    finishBattle();
  }
  EXPECT_TRUE(test::anyHeard(heard, expected.sparrit));

  // Fishing at the promenade, with the partner rested.
  heard.clear();
  game.state.party = {createZevuduz(test::shippedWorld(), 8, 30, nullptr, 65535)};
  game.setCurrentRoom("klang_shore");
  (void)game.takeOutputs();
  for (int cast = 0; cast < 50 && !game.battle.running; ++cast) keep(player.press(Action::QuickAction));
  ASSERT_TRUE(game.battle.running) << "nothing bit in 50 casts";
  finishBattle();
  EXPECT_TRUE(test::anyHeard(heard, expected.flopfish));

  // Back at the lab, the evaluation.
  game.setCurrentRoom("lab");
  (void)game.takeOutputs();
  const std::vector<test::Heard> ready = talkToTimo();
  ASSERT_FALSE(ready.empty());
  EXPECT_EQ(ready.front().text, expected.ready);
  (void)player.chooseAt(1);
  ASSERT_EQ(game.menus().current(), "research_submit");
  const std::vector<test::Heard> reward = player.chooseAt(0);
  ASSERT_FALSE(reward.empty());
  EXPECT_EQ(reward.front().text, expected.reward);
  EXPECT_EQ(game.state.money, money + 500);
  EXPECT_EQ(player.count("greatball"), 1);
  player.leaveMenus();

  // The journal lists Timo among the completed tasks.
  game.findFeature<JournalFeature>()->journalMenu();
  (void)game.takeOutputs();
  (void)player.choose(expected.completedTasks);
  ASSERT_EQ(game.menus().current(), "journal_list");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{expected.completedRow});
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ResearchTrip,
    ::testing::Values(
        ResearchTripTexts{
            "en", "Assistant Timo",
            "Assistant Timo: I run the research posts on the Dawn Path and at Echo Lake. Report what you observe "
            "there! Note the stated place, time of day and encounter method for each observation.",
            "Research task: Sparrit observed.",
            "Research task: Flopfish observed. All observations are recorded. Return to Assistant Timo.",
            "Assistant Timo: I run the research posts on the Dawn Path and at Echo Lake. Report what you observe "
            "there! All observations are recorded. Let us evaluate your results.",
            "Assistant Timo: Your notes help the professor's research a great deal. Thank you! You receive 500 "
            "Riredorided and Great Ball.",
            "Completed tasks", "Assistant Timo – Ziva’s Laboratory, completed"},
        ResearchTripTexts{
            "de", "Assistent Timo",
            "Assistent Timo: Ich betreue die Forschungsposten am Morgenpfad und am Echosee. Berichte mir, was du dort "
            "beobachtest! Achte bei jeder Beobachtung auf den genannten Ort, die Tageszeit und die Art der Begegnung.",
            "Forschungsauftrag: Spatzling beobachtet.",
            "Forschungsauftrag: Zappelfisch beobachtet. Alle Beobachtungen sind notiert. Kehre zu Assistent Timo "
            "zurück.",
            "Assistent Timo: Ich betreue die Forschungsposten am Morgenpfad und am Echosee. Berichte mir, was du dort "
            "beobachtest! Alle Beobachtungen sind notiert. Lass uns deine Ergebnisse auswerten.",
            "Assistent Timo: Deine Notizen helfen der Forschung der Professorin sehr. Vielen Dank! Du erhältst 500 "
            "Riredorided und Starkball.",
            "Erledigte Aufträge", "Assistent Timo – Zivas Labor, erledigt"}),
    [](const ::testing::TestParamInfo<ResearchTripTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
