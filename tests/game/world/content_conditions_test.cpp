// Content conditions: each term, the empty and comma-only conditions, and malformed terms that never hold.
#include <gtest/gtest.h>

#include "game/world/world_bench.h"

namespace yorl::test {
namespace {

// A fixed journey state, hour and weekday are set up once, and a table of condition strings is
// evaluated against them. Commas join terms that must all hold, with empty terms skipped, while
// semicolons inside a term list alternatives of which one is enough. The setup therefore pairs
// values that satisfy a term with near misses, such as an item entry with a count of zero.
class Conditions : public SmallWorldBench {
 protected:
  Conditions() {
    State& state = bench.editState();
    state.flags = {"starter", "story:intro", "dexplace:25:walking:2:cave"};
    state.defeated = {"hiker", "leader_a"};
    state.inventory = {{"potion", 2}, {"ether", 0}};
    state.caught = {1, 4};
    state.party = {member(6)};
    database.arenas = {{"leader_a", {}}, {"leader_b", {}}};
    bench.setHour(6);
    day.weekday = 0;
  }
};

TEST_F(Conditions, EachTerm) {
  // Number reading differs by term: caught accepts "3x" and "+3", while weekday refuses "00" and
  // hour refuses a trailing space. At hour 6, "hour:6:18" holds because the start is included.
  const std::vector<std::pair<std::string, bool>> cases{
      {"", true},
      {",", true},
      {"flag:starter,", true},
      {"flag:starter,,win:hiker", true},
      {"flag", false},
      {"Flag:starter", false},
      {" flag:starter", false},
      {"flag:story:intro", true},
      {"item:ether", false},
      {"anyitem:ether;potion", true},
      {"anyitem:", false},
      {"hour:6:18", true},
      {"hour:06:18", true},
      {"hour:18:6", false},
      {"hour:6:25", false},
      {"hour:-1:5", false},
      {"hour:6", false},
      {"hour:0:24 ", false},
      {"weekday:0", true},
      {"weekday:6", false},
      {"weekday:7", false},
      {"weekday:00", false},
      {"seen:25:lake;cave", true},
      {"seen:25:", false},
      {"seen:25", false},
      {"caught: 3", true},
      {"caught:3x", true},
      {"caught:+3", true},
      {"caught:4", false},
      {"caught:abc", false},
      {"caught:99999999999", false},
      {"badges:1", true},
      {"badges:2", false},
      {"badges:0", false},
      {"badges:9", false},
      {"party_level:6", true},
      {"party_level:5", false},
  };
  for (const auto& [condition, holds] : cases) {
    EXPECT_EQ(world().conditionHolds(condition), holds) << condition;
  }
  // Turning the only member into an Egg removes its level 6 from the party level.
  state().party.front().eggSteps = 10;
  EXPECT_FALSE(world().conditionHolds("party_level:6"));
}

}  // namespace
}  // namespace yorl::test
