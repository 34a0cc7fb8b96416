// The battles of the shipped first region played by keys alone: the rival in the laboratory, a wild Zevuduz on
// the Dawn Path, and a lost battle ending in the whiteout; in English and German, seeded so it replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/game.h"
#include "game/mersenne_random.h"

namespace yorl {
namespace {

const Database& playRoadData() {
  static const Database database = Database::load(ORVANE_DATA_DIR);
  return database;
}

constexpr unsigned kRoadEnter = 13;
constexpr unsigned kRoadUp = 38;
constexpr unsigned kRoadDown = 40;

class PlayRoad : public ::testing::TestWithParam<const char*> {
 protected:
  PlayRoad()
      : random_(20261214),
        game_(
            playRoadData(), random_, [] { return 12; },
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
    state.party = {createZevuduz(playRoadData(), 1, level, nullptr, 65535)};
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
    for (int guard = 0; guard < 3000 && (game_.battle.running || game_.waiting); ++guard) {
      if (!game_.waiting && !game_.menuId.empty()) game_.selection = 0;
      if (!game_.waiting && game_.menuId.empty()) {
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
      while (game_.waiting && !game_.battle.running) press(kRoadEnter);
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
  while (game_.waiting && !game_.battle.running) press(kRoadEnter);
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

INSTANTIATE_TEST_SUITE_P(Languages, PlayRoad, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace yorl
