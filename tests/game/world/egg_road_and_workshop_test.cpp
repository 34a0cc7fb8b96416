// Two places of the shipped world played by keys, in English and in German: the Egg Road west of the Old Mine Road,
// where an Egg hatches while the player walks up and down and no wild Zevuduz comes out even when every draw would
// call one, and Ravu's desk in Tobin's workshop at Raven Market, where the Relic Ball is handed over and the research
// reward waits for the shrine's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl::test {
namespace {

// Every draw gives its lower bound: each step on a road with wild Zevuduz meets one.
class EveryDrawLow final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t lo, std::int32_t) override { return lo; }
};

struct PlaceWords {
  std::string english;
  std::string german;
};

class ShippedPlaces : public ::testing::TestWithParam<const char*> {
 protected:
  ShippedPlaces() : kept(shippedWorld(), random) {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    (void)game.takeOutputs();
  }

  const std::string& in(const PlaceWords& said) const {
    return std::string(GetParam()) == "de" ? said.german : said.english;
  }

  void startAt(const std::string& room, std::vector<Zevuduz> party) {
    State state = game.state;
    state.party = std::move(party);
    state.defeated = {"rival_voduz_0", "wegwache_finn"};
    // The Old Mine Road's trainers are beaten, so only wild Zevuduz could stop a step there.
    for (const Actor& actor : shippedWorld().maps.at("kupferweg_3").actors) state.defeated.insert(actor.id);
    state.flags.insert("intro_rival:done");
    state.map = room;
    state.x = 4;
    state.y = 2;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  Zevuduz member(std::int32_t species, std::int32_t level) const {
    return createZevuduz(shippedWorld(), species, level, nullptr, static_cast<std::int32_t>(game.state.trainerId));
  }

  std::vector<Heard> press(Action action) { return pressAndHear(game, action); }

  // Confirms whatever waits to be heard; what it said.
  std::vector<Heard> confirmWaiting() { return test::confirmWaiting(game); }

  // Opens the room list and talks to the character whose row starts with the name.
  std::vector<Heard> talkTo(const std::string& name) {
    (void)press(Action::Confirm);
    EXPECT_EQ(game.menus().current(), "room");
    return chooseRow(name);
  }

  std::vector<Heard> chooseRow(const std::string& start) { return test::chooseRowAndHear(game, start); }

  std::vector<std::string> rows() const { return game.menus().rows(); }

  std::int32_t count(const std::string& item) const {
    const auto found = game.state.inventory.find(item);
    return found == game.state.inventory.end() ? 0 : found->second;
  }

  EveryDrawLow random;
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
};

TEST_P(ShippedPlaces, AnEggHatchesOnTheEggRoadWithoutAWildZevuduz) {
  Zevuduz egg = member(4, 1);
  egg.eggSteps = 2;
  startAt("kupferweg_3", {member(1, 30), egg});
  (void)press(Action::Left);
  ASSERT_EQ(game.state.map, "eierweg_1");
  const std::vector<Heard> hella = talkTo(in({"Breeder Hella", "Züchterin Hella"}));
  EXPECT_TRUE(
      anyHeard(hella, in({"Breeder Hella: The furnaces keep this road warm, so no wild Dizirud come out here. "
                          "Walk up and down with your Eggs and they will hatch in peace. A companion with Flame "
                          "Body or Magma Armor warms them faster, and Frieda’s Day Care in Echoford keeps the "
                          "Eggs it finds for you.",
                          "Züchterin Hella: Die Öfen halten diesen Weg warm, darum kommen hier keine wilden "
                          "Dizirud heraus. Geh mit deinen Eiern auf und ab, dann schlüpfen sie in Ruhe. Ein "
                          "Begleiter mit Flammenleib oder Magmapanzer wärmt sie schneller, und Friedas "
                          "Pension in Klangfurt verwahrt die Eier, die dort gefunden werden, für dich."})))
      << (hella.empty() ? "" : hella.front().text);
  game.menus().clear();

  // Two Egg cycles of 255 steps each, the step onto the road the first of them, walked between the road's two rooms.
  const std::string hatched =
      in({"Emberkit hatched! It looks around curiously.", "Glutechse ist geschlüpft und schaut sich neugierig um."});
  std::vector<std::string> heardTexts;
  int steps = 1;
  for (; steps < 600 && game.state.party[1].eggSteps > 0; ++steps) {
    game.menus().clear();
    std::vector<Heard> heard = press(game.state.map == "eierweg_1" ? Action::Left : Action::Right);
    const std::vector<Heard> more = confirmWaiting();
    heard.insert(heard.end(), more.begin(), more.end());
    for (const Heard& one : heard) heardTexts.push_back(one.text);
    ASSERT_FALSE(game.battle.running) << "a wild Zevuduz came out on step " << steps << " in " << game.state.map;
    ASSERT_TRUE(game.state.map == "eierweg_1" || game.state.map == "eierweg_2") << game.state.map;
  }
  EXPECT_EQ(game.state.party[1].eggSteps, 0);
  EXPECT_EQ(steps, 2 * 255);
  // The hatched Emberkit may be shiny and then say so after these words.
  EXPECT_TRUE(std::any_of(heardTexts.begin(), heardTexts.end(), [&](const std::string& text) {
    return text.starts_with(hatched);
  })) << (heardTexts.empty() ? "" : heardTexts.back());
  EXPECT_TRUE(game.state.caught.contains(4));

  // The same draws call a wild Zevuduz on the Old Mine Road next door as soon as the hatch's quiet steps are over.
  bool wild = false;
  for (int guard = 0; guard < 8 && !wild; ++guard) {
    game.menus().clear();
    (void)press(game.state.map == "kupferweg_3" ? Action::Left : Action::Right);
    wild = game.battle.running && game.battle.wild;
    if (wild) {
      EXPECT_EQ(game.state.map, "kupferweg_3");
    }
  }
  EXPECT_TRUE(wild);
}

TEST_P(ShippedPlaces, RavuHandsOverTheRelicBallAndKeepsTheResearchReward) {
  startAt("kj_rabenmarkt", {member(1, 30)});
  (void)press(Action::Up);
  ASSERT_EQ(game.state.map, "kj_rabenmarkt_workshop");

  const std::vector<Heard> first = talkTo(in({"Researcher Ravu", "Forscher Ravu"}));
  EXPECT_TRUE(
      anyHeard(first, in({"Researcher Ravu: Take this Relic Ball: its markings match those of the Forest Shrine in "
                          "Whispering Forest. Tobin lets me work at his back bench, so you will find me here when you "
                          "have news.",
                          "Forscher Ravu: Nimm diesen Relikt-Ball: Seine Zeichen gleichen denen des Waldschreins im "
                          "Flüsterwald. Tobin lässt mich an seiner hinteren Werkbank arbeiten, hier findest du mich "
                          "also, wenn du Neuigkeiten hast."})));
  EXPECT_TRUE(anyHeard(first, in({"You receive Relic Ball ×1.", "Du erhältst Relikt-Ball ×1."})));
  EXPECT_EQ(count("relic_ball"), 1);
  EXPECT_TRUE(game.state.flags.contains("story:kj_gs"));

  // From now on Ravu speaks of the research and opens the reward overview.
  game.menus().clear();
  const std::vector<Heard> second = talkTo(in({"Researcher Ravu", "Forscher Ravu"}));
  EXPECT_TRUE(
      anyHeard(second, in({"Ravu: I want to understand why the Relic Ball and the Forest Shrine share the "
                           "same markings. After winning the League, take the Ball to the shrine in "
                           "Whispering Forest. Ziva can explain the way. If you catch the Timesprite there, "
                           "bring your Zariviv back to me; I have a Rare Candy for your help.",
                           "Ravu: Ich möchte verstehen, warum der Relikt-Ball und der Waldschrein dieselben "
                           "Zeichen tragen. Bring den Ball nach deinem Sieg in der Liga zum Schrein im "
                           "Flüsterwald. Ziva kann dir den Weg erklären. Wenn du dort die Zeitfee fängst, bring "
                           "deinen Zariviv zu mir zurück; für deine Hilfe habe ich ein Seltenbonbon."})));
  ASSERT_EQ(game.menus().current(), "progress_rewards");
  const std::string title = in({"Timesprite and the Relic Ball: Rare Candy ×1, ", "Die Zeitfee und der Relikt-Ball: "});
  ASSERT_EQ(rows().size(), 2U);
  EXPECT_EQ(rows()[1], title + in({"not yet complete", "Seltenbonbon ×1, Stand: noch nicht abgeschlossen"}));
  const std::vector<Heard> early = chooseRow(title);
  EXPECT_TRUE(
      anyHeard(early, in({"Take Ravu's Relic Ball to the Forest Shrine after winning the League. Catch the "
                          "Timesprite there, then return to Ravu's workshop with your Zariviv.",
                          "Bring Ravus Relikt-Ball nach deinem Ligasieg zum Waldschrein. Fange dort die Zeitfee "
                          "und kehre dann mit deinem Zariviv in Ravus Werkstatt zurück."})));
  EXPECT_EQ(count("rare_candy"), 0);

  // Once the shrine's task is done, the report is ready and pays once.
  game.state.flags.insert("site:gsball");
  game.menus().clear();
  (void)talkTo(in({"Researcher Ravu", "Forscher Ravu"}));
  ASSERT_EQ(game.menus().current(), "progress_rewards");
  EXPECT_EQ(rows()[1], title + in({"ready to report", "Seltenbonbon ×1, Stand: bereit zum Bericht"}));
  (void)chooseRow(title);
  ASSERT_EQ(game.menus().current(), "progress_reward_confirm");
  const std::vector<Heard> paid =
      chooseRow(in({"Share the report and collect the reward", "Den Bericht teilen und die Belohnung abholen"}));
  EXPECT_TRUE(anyHeard(paid, in({"Ravu: The Timesprite answered the Ball's markings! Your report helps me record its "
                                 "connection with the Forest Shrine. Thank you. This Rare Candy is for one of your "
                                 "companions. You receive Rare Candy ×1.",
                                 "Ravu: Die Zeitfee hat auf die Zeichen des Balls geantwortet! Dein Bericht hilft mir, "
                                 "ihre Verbindung zum Waldschrein festzuhalten. Danke. Dieses Seltenbonbon ist für "
                                 "einen deiner Begleiter. Du erhältst Seltenbonbon ×1."})));
  EXPECT_EQ(count("rare_candy"), 1);
  EXPECT_TRUE(game.state.flags.contains("reward:ravu_rizure"));
  EXPECT_EQ(count("relic_ball"), 1) << "the Ball is handed over only once";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedPlaces, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
