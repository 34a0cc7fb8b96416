// The Zevuduz the shipped world hands out late: the rare ones, each waiting at its place for a holder of all eight
// badges (to anyone else the place is empty), starting a wild battle against its own species there and, once caught,
// gone from that place (its room list, the "Here:" of the room and the room's description name it no more); and the
// first partners of far regions, which the visiting professors in the Hall of Fame give only to a trainer who has
// beaten Champion Voduz.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/shipped_world.h"
#include "script/packages/package_registry.h"

namespace yorl::test {
namespace {

class RareEncounters : public ::testing::Test {
 protected:
  RareEncounters() : kept(shippedWorld(), random) {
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
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
};

TEST_F(RareEncounters, EightBadgesOpenTheBattle) {
  standIn("echo_grotto", 8);
  const std::vector<std::string> heard = talkAndChoose("Glacieron", "Step closer");
  EXPECT_TRUE(heardText(heard, "The frosted boulder in the back of the grotto moves. It is a Glacieron."))
      << ::testing::PrintToString(heard);
  ASSERT_TRUE(game.battle.running) << ::testing::PrintToString(heard);
  ASSERT_EQ(game.battle.opponents.size(), 1U);
  EXPECT_EQ(game.battle.opponents[0].species, 378);
  EXPECT_EQ(game.battle.opponents[0].level, 50);
}

// Every rare one the packages declare waits in its room only for a holder of all eight badges, and only until its
// capture flag is set: before the badges and once caught, its room neither lists nor names it (its words say it
// shows itself to such a trainer alone). Timesprite comes to its shrine only once the Relic Ball has called it there.
TEST_F(RareEncounters, ARareOneWaitsOnlyForEightBadgesAndUntilItIsCaught) {
  const scriptPackages::PackageRegistry& registry = *shippedWorld().packageRegistry;
  ASSERT_FALSE(registry.wildEncounters().empty());
  const struct {
    const char* what;
    const char* language;
    std::size_t badges;
    bool caught;
    bool waiting;
  } cases[] = {
      {"waiting", "en", 8, false, true},
      {"seven badges", "en", 7, false, false},
      {"one badge", "en", 1, false, false},
      {"waiting, German", "de", 8, false, true},
      {"one badge, German", "de", 1, false, false},
      // Last: the capture flags stay in the state the later places start from.
      {"caught", "en", 8, true, false},
  };
  for (const auto& c : cases) {
    game.language().setLanguage(c.language);
    for (const auto& encounter : registry.wildEncounters()) {
      const std::string source(encounter.source);
      const scriptPackages::WorldActorDeclaration* placed = registry.findWorldActor(source);
      ASSERT_NE(placed, nullptr) << source;
      const std::string name = game.localization.text("legend." + std::string(encounter.id) + ".name", "");
      ASSERT_FALSE(name.empty()) << source;
      SCOPED_TRACE(source + ", " + c.what);
      std::vector<std::string> flags = {"site:gsball"};
      if (c.caught) flags.push_back(std::string(encounter.captureFlag));
      standIn(std::string(placed->room), c.badges, flags);
      const std::vector<std::string> described = press(Action::DescribeLocation);
      ASSERT_FALSE(described.empty());
      EXPECT_EQ(heardText(described, name), c.waiting) << described.front();
      (void)press(Action::Confirm);
      const std::vector<std::string>& rows = game.menus().rows();
      EXPECT_EQ(std::find(rows.begin(), rows.end(), name) != rows.end(), c.waiting) << ::testing::PrintToString(rows);
      game.menus().clear();
    }
  }
}

TEST_F(RareEncounters, AVisitingProfessorGivesAFarPartnerOnlyAfterTheChampionsDefeat) {
  struct Case {
    const char* what;
    bool championBeaten;
    std::size_t party;
  };
  const Case cases[] = {{"before the League", false, 1}, {"after the League", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standIn("hall", 8);
    if (c.championBeaten) {
      State state = game.state;
      state.defeated.insert("trainer_league_voduz");
      game.restoreState(state);
      (void)game.takeOutputs();
    }
    const std::vector<std::string> heard = talkAndChoose("Visiting Professor Jorunn", "Take in the Dizirud");
    EXPECT_TRUE(heardText(heard, "This Leaflet was hatched in my lab far to the west"))
        << ::testing::PrintToString(heard);
    if (c.championBeaten) {
      ASSERT_EQ(game.menus().current(), "giftstory_confirm");
      game.menus().select(1);
      (void)press(Action::Confirm);
    } else {
      EXPECT_NE(game.menus().current(), "giftstory_confirm");
    }
    ASSERT_EQ(game.state.party.size(), c.party);
    if (c.championBeaten) {
      EXPECT_EQ(game.state.party.back().species, 152);
      EXPECT_EQ(game.state.party.back().level, 5);
    }
  }
}

}  // namespace
}  // namespace yorl::test
