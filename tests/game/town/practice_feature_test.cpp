// The practice trainer on the shipped content with a Trainer House room added: the refusals, both battles' set-up,
// the restored state after a mirror battle and the Vs. Seeker gift.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/base/output.h"
#include "game/battle/battle_feature.h"
#include "game/links/battle_links.h"
#include "game/shipped_world.h"
#include "game/support/bench_game.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "game/support/playing_core.h"
#include "game/town/practice_feature.h"

namespace yorl {
namespace {

// The shipped content with the Trainer House as a copy of an indoor room nobody stands in (a copied character would
// stand in two rooms).
const Database& practiceWorld() {
  // Built once and kept for the whole run, so the reference handed to each bench stays valid.
  static const Database database = [] {
    // Works on a copy, since other tests share the shipped world and must not find the added room.
    Database loaded = test::shippedWorld().copy();
    for (const auto& [id, map] : loaded.maps) {
      if (map.terrain == "interior" && map.actors.empty()) {
        Map house = map;
        house.id = "zavuziz_trainerhaus";
        // Adding to the container that the loop is walking is possible here only because the break
        // follows at once and the iterator is not used again.
        loaded.maps["zavuziz_trainerhaus"] = house;
        break;
      }
    }
    return loaded;
  }();
  return database;
}

// The order of the members matters: they are built from top to bottom, the bench takes the core,
// the view takes the bench, and the pointer takes the view.
struct PracticeHarness {
  // Talks, the held player and the activity are answered as the game answers them.
  test::PlayingCore core;
  test::FeatureBench bench{practiceWorld(), core};
  test::BenchGame view{bench};
  test::BenchGame* const game = &view;

  PracticeHarness() {
    core.attach(bench);
    bench.setToday(CalendarDay{2024, 3, 5, 1});
    test::addGameFeatures(bench);
    game->state.map = "zavuziz_trainerhaus";
    // Drops what the set-up put out, so a test reads only its own outputs.
    game->takeOutputs();
  }
  // A copy would keep a pointer to the view inside the original harness, so copying is ruled out.
  PracticeHarness(const PracticeHarness&) = delete;
  PracticeHarness& operator=(const PracticeHarness&) = delete;

  PracticeFeature& practice() { return *game->findFeature<PracticeFeature>(); }

  // 3 PP and a held item are chosen so that a refill and a removed item can be seen afterwards.
  static Zevuduz member(std::int32_t species, std::int32_t level, std::int32_t hp) {
    Zevuduz zevuduz;
    zevuduz.species = species;
    zevuduz.level = level;
    zevuduz.hp = hp;
    zevuduz.moves = {{"tackle", 3, 0, {}}};
    zevuduz.heldItem = "everstone";
    return zevuduz;
  }
  static Zevuduz egg() {
    Zevuduz zevuduz = member(1, 1, 0);
    zevuduz.heldItem.clear();
    zevuduz.eggSteps = 10;
    return zevuduz;
  }
  // Stat index 0 is HP, so this is the value a healed member must have.
  std::int32_t fullHp(const Zevuduz& zevuduz) const {
    return zevuduzStat(practiceWorld().species.at(zevuduz.species), zevuduz, 0);
  }

  std::vector<std::string> takeTexts() { return bench.texts(); }
  void runSteps() { bench.runSteps(); }
  // Any name other than mirror_ranked opens the mirror menu. The texts of opening it are thrown
  // away, so the next takeTexts returns only the answer to the chosen row.
  void choose(const std::string& menu, int row) {
    practice().openPracticeMenu(menu == "mirror_ranked");
    takeTexts();
    game->menus().select(row);
    game->choose();
  }
};

// The two battles ask for different things. The mirror battle heals its fighters and needs just
// one hatched member, while the battle for experience needs one that can fight as it is. An
// Egg-only party therefore gets a different text in each menu.
TEST(PracticeBattles, Refusals) {
  const std::string unavailable = "Davu is waiting for your next practice battle at the Trainer House.";
  const std::string needReady = "Davu: Bring at least one hatched partner that can battle.";
  const std::string needHatched = "Davu: Bring at least one hatched Dizirud. Eggs still need their rest.";
  Zevuduz fainted = PracticeHarness::member(1, 10, 0);
  const struct {
    const char* label;
    std::string map;
    std::vector<Zevuduz> party;
    const char* menu;
    std::string text;
  } cases[] = {
      {"outside the house, mirror", "home", {PracticeHarness::member(1, 10, 5)}, "mirror", unavailable},
      {"outside the house, ranked", "home", {PracticeHarness::member(1, 10, 5)}, "mirror_ranked", unavailable},
      {"only Eggs, mirror", "zavuziz_trainerhaus", {PracticeHarness::egg()}, "mirror", needHatched},
      {"only Eggs, ranked", "zavuziz_trainerhaus", {PracticeHarness::egg()}, "mirror_ranked", needReady},
      {"empty party, mirror", "zavuziz_trainerhaus", {}, "mirror", needHatched},
      {"only fainted, ranked", "zavuziz_trainerhaus", {fainted}, "mirror_ranked", needReady},
      {"seven members, ranked", "zavuziz_trainerhaus", std::vector<Zevuduz>(7, PracticeHarness::member(1, 10, 5)),
       "mirror_ranked", "Davu: No more than six partners can take part."},
  };
  for (const auto& c : cases) {
    PracticeHarness h;
    h.game->state.map = c.map;
    h.game->state.party = c.party;
    h.choose(c.menu, 0);
    EXPECT_EQ(h.takeTexts(), std::vector<std::string>{c.text}) << c.label;
    EXPECT_FALSE(h.game->battle.running) << c.label;
    // A refusal leaves the menu open and the party as it was, so the player can change the party
    // and try again.
    EXPECT_EQ(h.game->menus().current(), c.menu) << c.label;
    EXPECT_EQ(h.game->state.party, c.party) << c.label;
  }
}

// The mirror battle swaps the party for healed fighters and keeps the real state aside until the
// end. Both outcomes are run, because a loss has to restore just as much as a win.
TEST(PracticeBattles, MirrorBattleRestoresTheWholeState) {
  for (const bool won : {true, false}) {
    PracticeHarness h;
    Zevuduz hurt = PracticeHarness::member(1, 12, 3);
    hurt.status = 2;
    hurt.statusTurns = 3;
    h.game->state.party = {PracticeHarness::egg(), hurt, PracticeHarness::member(4, 9, 0)};
    h.game->state.inventory = {{"potion", 2}};
    h.game->state.money = 1234;
    // A full copy by value, taken before the battle changes the party.
    const State before = h.game->state;
    h.choose("mirror", 0);
    ASSERT_TRUE(h.game->battle.running) << won;
    EXPECT_EQ(h.game->battle.trainerId, "mirror:zavuziz");
    ASSERT_TRUE(h.game->findFeature<BattleFeature>()->session().practiceSavedState.has_value());
    // Of three members the Egg is left out, while the one with 0 HP takes part because it is
    // healed first.
    ASSERT_EQ(h.game->state.party.size(), 2u) << "no Eggs in the battle";
    for (const Zevuduz& fighter : h.game->state.party) {
      EXPECT_EQ(fighter.hp, h.fullHp(fighter));
      EXPECT_EQ(fighter.status, 0);
      EXPECT_EQ(fighter.heldItem, "everstone");
      EXPECT_EQ(fighter.moves[0].pp, practiceWorld().maxPp(fighter.moves[0]));
    }
    // A second start while the copy is held is refused.
    h.game->menus().markOpen("mirror");
    // The menu is opened by hand here, so that the choice itself meets the battle already running.
    // A second start would otherwise save the healed party over the real one.
    h.game->menus().replaceRows({"Start mirror battle"});
    h.game->menus().select(0);
    h.takeTexts();
    h.game->choose();
    EXPECT_EQ(h.takeTexts(),
              std::vector<std::string>{"Davu is waiting for your next practice battle at the Trainer House."});
    h.game->feature<BattleHandOver>().endBattle(won);
    EXPECT_FALSE(h.game->findFeature<BattleFeature>()->session().practiceSavedState.has_value());
    // Comparing the whole party covers the Egg, the 3 HP, the status with its turns and the 3 PP.
    EXPECT_EQ(h.game->state.party, before.party) << won;
    EXPECT_EQ(h.game->state.inventory, before.inventory);
    EXPECT_EQ(h.game->state.money, before.money);
    EXPECT_EQ(h.game->state.flags, before.flags);
    EXPECT_EQ(h.game->state.map, before.map);
  }
}

TEST(PracticeBattles, BattleForExperienceCopiesHoldNothing) {
  PracticeHarness h;
  Zevuduz hurt = PracticeHarness::member(1, 12, 3);
  h.game->state.party = {hurt, PracticeHarness::egg()};
  h.choose("mirror_ranked", 0);
  ASSERT_TRUE(h.game->battle.running);
  EXPECT_EQ(h.game->battle.trainerId, "zavuziz_mirror");
  // This battle works on the real party, so no state is set aside for it.
  EXPECT_FALSE(h.game->findFeature<BattleFeature>()->session().practiceSavedState.has_value());
  EXPECT_EQ(h.game->state.party[0].heldItem, "everstone") << "the player's own keep their items";
  EXPECT_EQ(h.game->state.party[0].hp, 3) << "no healing beforehand";
  // Only the hatched member is mirrored, so a party of two gives one opponent.
  ASSERT_EQ(h.game->battle.opponents.size(), 1u);
  EXPECT_EQ(h.game->battle.opponents[0].heldItem, "");
  // The opponent starts with full HP although the member it copies has 3.
  EXPECT_EQ(h.game->battle.opponents[0].hp, h.fullHp(hurt));
}

TEST(PracticeBattles, MenusHelpBackAndTheVsSeeker) {
  PracticeHarness h;
  // The gift is made only to a player without the device, so it is taken out first in case the
  // starting inventory has one.
  h.game->state.inventory.erase("vs_seeker");
  h.choose("mirror", 3);
  std::vector<std::string> texts = h.takeTexts();
  // One text for the gift and three explanations; the second visit brings just the three.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Davu: I have something for your training on the road: a Vs. Seeker!");
  EXPECT_EQ(h.game->state.inventory["vs_seeker"], 1);
  h.choose("mirror", 3);
  texts = h.takeTexts();
  EXPECT_EQ(texts.size(), 3u) << "the explanations again, no second item";
  EXPECT_EQ(h.game->state.inventory["vs_seeker"], 1);
  // The German rules say that the device cannot call Voduz, not that Voduz cannot call it.
  h.game->localization.setLanguagePreference("de");
  h.choose("mirror", 3);
  texts = h.takeTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_TRUE(
      texts[1].ends_with(" Arenatrainer und Wachen auf den Routen machen nicht mit. Auch Voduz lässt sich damit "
                         "nicht rufen."))
      << texts[1];
  h.game->localization.setLanguagePreference("en");

  h.choose("mirror", 1);
  h.game->takeOutputs();
  // The change to the other menu is a queued step, so it is seen only after the steps have run.
  h.runSteps();
  EXPECT_EQ(h.game->menus().current(), "mirror_ranked");
  EXPECT_EQ(h.game->menus().rows(), std::vector<std::string>{"Start battle for experience"});
  h.takeTexts();
  h.game->menuEntryHelp();
  EXPECT_EQ(h.takeTexts(), std::vector<std::string>{practiceRankedRulesText(h.game->localization)});
  // Back from the inner menu is handled here and leads to the mirror menu. From the mirror menu
  // the answer is false, which leaves the key to the caller.
  EXPECT_TRUE(h.practice().back("mirror_ranked"));
  EXPECT_EQ(h.game->menus().current(), "mirror");
  EXPECT_FALSE(h.practice().back("mirror"));
  // A choice in a menu of another feature is declined, so that it can be offered elsewhere.
  EXPECT_FALSE(h.practice().practiceChoice("daycare", 0));
}

}  // namespace
}  // namespace yorl
