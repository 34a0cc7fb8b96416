// The battles of the shipped first region played by keys alone: the rival in the laboratory, a wild Zevuduz on
// the Dawn Path, fishing at its pond, a lost battle ending in the whiteout, and every trainer of the region; in
// English and German, seeded so it replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/battle/battle_links.h"
#include "game/game.h"
#include "game/items/items_feature.h"
#include "game/mersenne_random.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

constexpr unsigned kRoadEnter = 13;
constexpr unsigned kRoadUp = 38;
constexpr unsigned kRoadDown = 40;

class PlayRoad : public ::testing::TestWithParam<const char*> {
 protected:
  PlayRoad()
      : random_(20261214),
        game_(
            test::shippedWorld(), random_, [] { return 12; },
            [] {
              return CalendarDay{2024, 5, 13, 0};
            },
            [] { return std::int64_t{1700000000}; }, nullptr, GameServices{}) {
    game_.localization.setLanguagePreference(GetParam());
    game_.newGame();
    game_.state.clockMode = 2;
    heard();
  }

  // One partner at the level, placed in the room.
  void startWith(std::int32_t level, const std::string& room) {
    State state = game_.state;
    state.party = {createZevuduz(test::shippedWorld(), 1, level, nullptr, 65535)};
    state.map = room;
    state.x = 3;
    state.y = 2;
    game_.restoreState(state);
    heard();
  }

  void press(unsigned key) {
    game_.action(actionForKey(key));
    for (std::string& text : heard()) transcript_.push_back(std::move(text));
  }

  std::vector<std::string> heard() {
    std::vector<std::string> texts;
    for (const GameOutput& output : game_.takeOutputs()) {
      if (!output.text.empty()) texts.push_back(output.text);
    }
    return texts;
  }

  // Listens to every text and always takes the first row: Fight, then the first move; a learned move or a
  // forced pick takes its first row too.
  void fightToTheEnd() {
    for (int guard = 0; guard < 3000 && (game_.battle.running || game_.outputQueue().waiting); ++guard) {
      if (!game_.outputQueue().waiting && !game_.menus().menuId.empty()) game_.menus().selection = 0;
      if (!game_.outputQueue().waiting && game_.menus().menuId.empty()) {
        press(kRoadDown);
        continue;
      }
      press(kRoadEnter);
    }
    ASSERT_FALSE(game_.battle.running) << "the battle did not end";
  }

  // Walks between the room and its neighbour until a wild Zevuduz appears.
  void walkUntilWildBattle(unsigned away, unsigned back) {
    for (int step = 0; step < 400 && !game_.battle.running; ++step) {
      press(step % 2 == 0 ? away : back);
      while (game_.outputQueue().waiting && !game_.battle.running) press(kRoadEnter);
    }
    ASSERT_TRUE(game_.battle.running) << "no wild Zevuduz in 400 steps";
    ASSERT_TRUE(game_.battle.trainerId.empty());
  }

  bool said(const std::string& english, const std::string& german) const {
    const std::string& wanted = std::string(GetParam()) == "de" ? german : english;
    return std::any_of(transcript_.begin(), transcript_.end(),
                       [&](const std::string& text) { return text.find(wanted) != std::string::npos; });
  }

  MersenneRandom random_;
  Game game_;
  std::vector<std::string> transcript_;
};

TEST_P(PlayRoad, TheRivalIsBeatenAndPaysItsPrize) {
  startWith(20, "lab");
  const std::int32_t money = game_.state.money;
  press('O');
  press(kRoadDown);
  press(kRoadEnter);
  // The challenge is heard before the battle opens.
  while (game_.outputQueue().waiting && !game_.battle.running) press(kRoadEnter);
  ASSERT_TRUE(game_.battle.running) << ::testing::PrintToString(transcript_);
  EXPECT_EQ(game_.battle.trainerId, "rival_voduz_0");
  fightToTheEnd();
  EXPECT_TRUE(game_.state.defeated.contains("rival_voduz_0"));
  EXPECT_GT(game_.state.money, money);
  EXPECT_TRUE(said("Next time I will win.", "Nächstes Mal gewinne ich"));
}

TEST_P(PlayRoad, AWildZevuduzOnTheDawnPathIsBeaten) {
  startWith(30, "morgenau");
  walkUntilWildBattle(kRoadDown, kRoadUp);
  const std::int32_t experience = game_.state.party[0].experience;
  fightToTheEnd();
  EXPECT_GT(game_.state.party[0].experience, experience);
  EXPECT_TRUE(said("The battle is over.", "Der Kampf ist vorbei."));
}

TEST_P(PlayRoad, ALostBattleEndsInTheWhiteout) {
  startWith(2, "morgenau");
  game_.state.party[0].hp = 1;
  game_.state.money = 1000;
  walkUntilWildBattle(kRoadDown, kRoadUp);
  fightToTheEnd();
  EXPECT_EQ(game_.state.money, 500);
  EXPECT_EQ(game_.state.map, "home");
  EXPECT_TRUE(said("You are taken to the last rest stop", "Du wirst zum letzten Rastpunkt gebracht"));
}

TEST_P(PlayRoad, FishingAtTheDawnPathPondMeetsItsWaterZevuduz) {
  startWith(30, "route1_pond");
  game_.state.inventory = {{"old_rod", 1}};
  for (int cast = 0; cast < 40 && !game_.battle.running; ++cast) {
    game_.action(Action::Bag);
    ASSERT_EQ(game_.menus().menuId, "inventory");
    const std::vector<std::string>& listed = game_.findFeature<ItemsFeature>()->inventoryList;
    const auto rod = std::find(listed.begin(), listed.end(), "old_rod");
    ASSERT_NE(rod, listed.end());
    game_.menus().selection = static_cast<std::int32_t>(rod - listed.begin());
    press(kRoadEnter);
    // A travel item offers "Use now" first.
    game_.menus().selection = 0;
    press(kRoadEnter);
    while (game_.outputQueue().waiting && !game_.battle.running) press(kRoadEnter);
  }
  ASSERT_TRUE(game_.battle.running) << ::testing::PrintToString(
      std::vector<std::string>(transcript_.end() - std::min<std::ptrdiff_t>(8, transcript_.size()), transcript_.end()));
  EXPECT_TRUE(game_.battle.fishing);
  const Zevuduz& fish = game_.battle.opponents.at(0);
  EXPECT_EQ(fish.species, 129);
  EXPECT_GE(fish.level, 5);
  EXPECT_LE(fish.level, 10);
  fightToTheEnd();
  EXPECT_TRUE(said("The battle is over.", "Der Kampf ist vorbei."));
}

// Every trainer of the shipped region that is no landmark, room by room (in a room, the table's order: the arena's
// trainers before their leader): talked to
// in its room, it battles with its team, is beaten, pays its prize, and the leader gives the badge.
TEST(PlayRoadTrainers, EveryTrainerBattlesWithItsTeamAndPays) {
  const Database& database = test::shippedWorld();
  MersenneRandom random(7);
  Game game(
      database, random, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, nullptr, GameServices{});
  game.localization.setLanguagePreference("en");
  game.newGame();
  std::vector<std::string> transcript;
  const auto press = [&](unsigned key) {
    game.action(actionForKey(key));
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) transcript.push_back(output.text);
    }
  };
  std::vector<std::pair<std::string, const Actor*>> trainers;
  for (const auto& [room, map] : database.maps) {
    for (const Actor& actor : map.actors) {
      // A trainer who is also a landmark answers a talk with its exploration; it challenges on sight instead.
      if ((actor.role == "trainer" || actor.role == "leader") && !actor.team.empty() &&
          !database.explorationActions.contains(actor.id))
        trainers.emplace_back(room, &actor);
    }
  }
  ASSERT_FALSE(trainers.empty());
  for (const auto& [room, trainer] : trainers) {
    SCOPED_TRACE(trainer->id);
    State state = game.state;
    state.party = {createZevuduz(database, 1, 70, nullptr, 65535), createZevuduz(database, 4, 70, nullptr, 65535)};
    // Strong moves first, so taking the first row always ends the battle.
    for (Zevuduz& member : state.party) {
      member.moves.clear();
      for (const char* move : {"surf", "earthquake"}) {
        member.moves.push_back(ZevuduzMove{move, database.moves.at(move).pp, 0, std::nullopt});
      }
    }
    state.map = room;
    state.x = 3;
    state.y = 2;
    state.money = 1000;
    game.restoreState(state);
    game.takeOutputs();
    transcript.clear();
    // The people of the room, down to the trainer's row.
    const std::string name = trainer->name.render(game.localization);
    press('O');
    for (int row = 0; row < 12 && !transcript.back().starts_with(name); ++row) press(kRoadDown);
    ASSERT_TRUE(transcript.back().starts_with(name)) << transcript.back();
    press(kRoadEnter);
    while (game.outputQueue().waiting && !game.battle.running) press(kRoadEnter);
    ASSERT_TRUE(game.battle.running) << ::testing::PrintToString(transcript);
    EXPECT_EQ(game.battle.opponents.size(), trainer->team.size());
    for (std::size_t i = 0; i < game.battle.opponents.size() && i < trainer->team.size(); ++i) {
      EXPECT_EQ(game.battle.opponents[i].species, trainer->team[i].species);
      EXPECT_EQ(game.battle.opponents[i].level, trainer->team[i].level);
    }
    for (int guard = 0; guard < 3000 && (game.battle.running || game.outputQueue().waiting); ++guard) {
      if (!game.outputQueue().waiting && !game.menus().menuId.empty()) game.menus().selection = 0;
      press(!game.outputQueue().waiting && game.menus().menuId.empty() ? kRoadDown : kRoadEnter);
    }
    ASSERT_FALSE(game.battle.running) << game.menus().menuId << " "
                                      << ::testing::PrintToString(std::vector<std::string>(
                                             transcript.end() - std::min<std::ptrdiff_t>(20, transcript.size()),
                                             transcript.end()));
    EXPECT_TRUE(game.state.defeated.contains(trainer->id)) << ::testing::PrintToString(transcript);
    EXPECT_EQ(game.state.money, 1000 + trainer->reward);
    if (!trainer->badge.empty()) {
      EXPECT_TRUE(game.state.flags.contains("badge:" + trainer->badge));
    }
  }
  EXPECT_TRUE(game.state.flags.contains("badge_echo")) << "the Echoford leader gives the Echo Badge";
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayRoad, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace yorl
