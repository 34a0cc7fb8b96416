// The rare Zevuduz of the shipped world: each waits at its place for a holder of all eight badges, starts a wild
// battle against its own species there, and once caught only says that it already travels with the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/game.h"
#include "game/mersenne_random.h"
#include "game/shipped_world.h"

namespace yorl::test {
namespace {

class RareEncounters : public ::testing::Test {
 protected:
  RareEncounters()
      : game(
            shippedWorld(), random, [] { return 12; },
            [] {
              return CalendarDay{2024, 5, 13, 0};
            },
            [] { return std::int64_t{1700000000}; }, nullptr, GameServices{}) {
    game.localization.setLanguagePreference("en");
    game.newGame();
    (void)game.takeOutputs();
  }

  // Places the player in the room with a partner and the given badges won (the first leaders of the Gyms).
  void standIn(const std::string& room, std::size_t badges, const std::vector<std::string>& flags = {}) {
    State state = game.state;
    state.party = {createZevuduz(shippedWorld(), 9, 60, nullptr, 65535)};
    state.flags.insert("intro_rival:done");
    state.flags.insert(flags.begin(), flags.end());
    state.defeated = {"rival_voduz_0"};
    for (const auto& [leader, trainers] : shippedWorld().arenas) {
      if (badges == 0) break;
      state.defeated.insert(leader);
      --badges;
    }
    state.map = room;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  std::vector<std::string> press(Action action) {
    game.action(action);
    std::vector<std::string> heard;
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) heard.push_back(output.text);
    }
    return heard;
  }

  // Talks to the character of the name from the room list and takes the row of the menu that begins with `row`.
  std::vector<std::string> talkAndChoose(const std::string& name, const std::string& row) {
    std::vector<std::string> heard = press(Action::Confirm);
    const auto pick = [&](const std::string& begins) {
      const std::vector<std::string>& rows = game.menus().rows();
      const auto found =
          std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.starts_with(begins); });
      if (found == rows.end()) {
        ADD_FAILURE() << "no row " << begins << " in " << ::testing::PrintToString(rows);
        return;
      }
      game.menus().select(static_cast<std::int32_t>(found - rows.begin()));
      const std::vector<std::string> said = press(Action::Confirm);
      heard.insert(heard.end(), said.begin(), said.end());
    };
    pick(name);
    for (int guard = 0; guard < 10 && game.outputQueue().waiting(); ++guard) {
      const std::vector<std::string> said = press(Action::Confirm);
      heard.insert(heard.end(), said.begin(), said.end());
    }
    pick(row);
    return heard;
  }

  bool heardText(const std::vector<std::string>& heard, const std::string& text) const {
    return std::any_of(heard.begin(), heard.end(),
                       [&](const std::string& h) { return h.find(text) != std::string::npos; });
  }

  MersenneRandom random{7};
  Game game;
};

TEST_F(RareEncounters, EightBadgesOpenTheBattleAndACatchEndsIt) {
  struct Case {
    const char* what;
    std::size_t badges;
    std::vector<std::string> flags;
    bool battle;
    const char* heard;
  };
  const Case cases[] = {
      {"seven badges", 7, {}, false, "Only a trainer with all eight badges may come near it."},
      {"eight badges", 8, {}, true, "The frosted boulder in the back of the grotto moves. It is a Glacieron."},
      {"already caught", 8, {"legend_glacieron_caught"}, false, "It already travels with you."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standIn("echo_grotto", c.badges, c.flags);
    const std::vector<std::string> heard = talkAndChoose("Glacieron", "Step closer");
    EXPECT_TRUE(heardText(heard, c.heard)) << ::testing::PrintToString(heard);
    ASSERT_EQ(game.battle.running, c.battle) << ::testing::PrintToString(heard);
    if (c.battle) {
      ASSERT_EQ(game.battle.opponents.size(), 1U);
      EXPECT_EQ(game.battle.opponents[0].species, 378);
      EXPECT_EQ(game.battle.opponents[0].level, 50);
    }
  }
}

}  // namespace
}  // namespace yorl::test
