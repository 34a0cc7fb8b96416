// Rematches with phone contacts: when one can start, the team grown by wins and the party, the battle, the wins the
// end of a battle records and the rest counted by steps.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/battle/battle_feature.h"
#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/links/battle_links.h"
#include "game/phone/phone_bench.h"
#include "game/phone/phone_feature.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl::test {
namespace {

// Each test sets the inputs of a rematch directly (wins, rest, party, room, weekday), asks the
// phone feature for a team, a state or a battle, and compares the result. The helpers return
// references into the bench's database, so rewriting the hiker's team changes what the next
// contactTeam call grows from.
class ContactRematch : public PhoneWorldBench {
 protected:
  std::vector<Actor>& routeActors() { return database.maps["route1"].actors; }
  Actor& hiker() { return routeActors().front(); }
};

// The expected rises fit the larger of two numbers: two levels per win, up to four wins, and the
// party's average plus 2, less the team's top level of 20. With one win, 30, 28 and 10 average 22,
// which gives 24 - 20 = 4 against 2, so 18 becomes 22. With three wins the wins give 6 and
// prevail. Reserves turn in threes: species 4 takes the last place after 1, 4 or 7 wins, 74 the
// third after 2, and neither comes after 0 or 3.
TEST_F(ContactRematch, TheTeamGrowsByWinsAndThePartyAndTakesItsReserves) {
  struct Case {
    const char* what;
    std::int64_t wins;
    std::vector<std::int32_t> party;  // levels; 0 stands for an Egg
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> species;
  };
  const std::vector<Case> cases = {
      {"no wins", 0, {30, 28, 10}, {20, 18, 10, 15, 12, 20}, {25, 25, 25, 25, 25, 25}},
      {"one win, party strength 24", 1, {30, 28, 10}, {24, 22, 14, 19, 16, 24}, {25, 25, 25, 25, 25, 4}},
      {"two wins", 2, {30, 28, 10}, {24, 22, 14, 19, 16, 24}, {25, 25, 74, 25, 25, 25}},
      {"three wins", 3, {30, 28, 10}, {26, 24, 16, 21, 18, 26}, {25, 25, 25, 25, 25, 25}},
      {"four wins", 4, {30, 28, 10}, {28, 26, 18, 23, 20, 28}, {25, 25, 25, 25, 25, 4}},
      {"seven wins add no more than four", 7, {5}, {28, 26, 18, 23, 20, 28}, {25, 25, 25, 25, 25, 4}},
      {"only Eggs count as base", 1, {0, 0}, {22, 20, 12, 17, 14, 22}, {25, 25, 25, 25, 25, 4}},
      {"two members average", 3, {40, 30, 0}, {37, 35, 27, 32, 29, 37}, {25, 25, 25, 25, 25, 25}},
  };
  for (const Case& c : cases) {
    game->state.party.clear();
    for (std::int32_t level : c.party) {
      // An Egg gets level 5 here, which would show if it were counted: 40, 30 and 5 average 25,
      // not the 35 behind the expected rise of 17.
      Zevuduz each = member(level == 0 ? 5 : level);
      if (level == 0) each.eggSteps = 100;
      game->state.party.push_back(each);
    }
    setPhoneValue(game->state, "wins:hiker", c.wins);
    const std::vector<Zevuduz> team = phone().contactTeam("hiker");
    // The loop below indexes the expected lists up to the team's size, so a longer team has to
    // stop the test here.
    ASSERT_EQ(team.size(), 6U) << c.what;
    for (std::size_t i = 0; i < team.size(); ++i) {
      const Zevuduz& grown = team[i];
      EXPECT_EQ(grown.level, c.levels[i]) << c.what << " member " << i;
      EXPECT_EQ(grown.species, c.species[i]) << c.what << " member " << i;
      const Species& species = database.species.at(grown.species);
      EXPECT_EQ(grown.experience, experienceForLevel(species, grown.level)) << c.what;
      EXPECT_EQ(grown.hp, zevuduzStat(species, grown, 0)) << c.what;
      EXPECT_EQ(grown.moves.size(), initialMoves(database, grown.species, grown.level).size()) << c.what;
      // The level after the rise decides: in the last case 20 + 17 = 37 brings a goldberry, while
      // 10 + 17 = 27 still has a berry.
      EXPECT_EQ(grown.heldItem, grown.level >= 30 ? "goldberry" : "berry") << c.what;
    }
  }
}

TEST_F(ContactRematch, LevelsStopAtOneHundredAndGrownMembersEvolve) {
  // Four wins would add 8, but the top member has room for 1 below 100, and the whole team rises
  // by that: 99 to 100, 95 to 96, 15 to 16.
  hiker().team = {contactMember(25, 99), contactMember(1, 95), contactMember(1, 15)};
  setPhoneValue(game->state, "wins:hiker", 4);
  std::vector<Zevuduz> team = phone().contactTeam("hiker");
  ASSERT_EQ(team.size(), 3U);
  EXPECT_EQ(team[0].level, 100);
  EXPECT_EQ(team[1].level, 96);
  EXPECT_EQ(team[1].species, 2);
  // A team shorter than six keeps its members where the reserves would go.
  EXPECT_EQ(team[2].species, 2);
  EXPECT_EQ(team[2].level, 16);
  setPhoneValue(game->state, "wins:hiker", 2);
  team = phone().contactTeam("hiker");
  EXPECT_EQ(team[2].species, 74) << "the third place takes the second reserve";

  // Without wins nothing evolves.
  hiker().team = {contactMember(1, 30)};
  setPhoneValue(game->state, "wins:hiker", 0);
  EXPECT_EQ(phone().contactTeam("hiker").front().species, 1);
  // An unknown id throws here, while contactRematchState answers Unavailable for it.
  EXPECT_THROW(phone().contactTeam("nobody"), std::out_of_range);
}

TEST_F(ContactRematch, TheRematchStateFollowsPlaceDayRestAndParty) {
  struct Case {
    const char* what;
    std::function<void(BenchGame&)> setUp;
    ContactOutcome expected;
  };
  const std::vector<Case> cases = {
      {"here on a schedule day", [](BenchGame&) {}, ContactOutcome::Ready},
      {"another room", [](BenchGame& g) { g.state.map = "town"; }, ContactOutcome::Unavailable},
      {"a battle", [](BenchGame& g) { g.battle.running = true; }, ContactOutcome::Unavailable},
      {"a challenge", [](BenchGame& g) { g.findFeature<TowerFeature>()->run().active = true; },
       ContactOutcome::Unavailable},
      {"a partner contest", [](BenchGame& g) { g.findFeature<EventsFeature>()->partnerContest().round = 0; },
       ContactOutcome::Unavailable},
      {"a practice battle",
       [](BenchGame& g) { g.findFeature<BattleFeature>()->session().practiceSavedState = g.state; },
       ContactOutcome::Unavailable},
      {"resting",
       [](BenchGame& g) {
         g.state.defeated.insert("hiker");
         setPhoneValue(g.state, "walk:hiker", 1);
       },
       ContactOutcome::Resting},
      {"rested",
       [](BenchGame& g) {
         g.state.defeated.insert("hiker");
         setPhoneValue(g.state, "walk:hiker", 0);
       },
       ContactOutcome::Ready},
      {"an invitation lifts the rest",
       [](BenchGame& g) {
         g.state.defeated.insert("hiker");
         setPhoneValue(g.state, "walk:hiker", 50);
         g.state.flags.insert("phone_pending:hiker");
         setPhoneValue(g.state, "expires:hiker", kStart + 10);
       },
       ContactOutcome::Ready},
      {"no one able to battle",
       [](BenchGame& g) {
         g.state.party[0].hp = 0;
         g.state.party[1].eggSteps = 10;
         g.state.party.resize(2);
       },
       ContactOutcome::NoZevuduz},
      {"resting comes before the party",
       [](BenchGame& g) {
         // Two reasons to refuse hold at once; Resting as the answer fixes which is checked first.
         g.state.party.clear();
         g.state.defeated.insert("hiker");
         setPhoneValue(g.state, "walk:hiker", 3);
       },
       ContactOutcome::Resting},
  };
  const State initial = game->state;
  for (const Case& c : cases) {
    // Restoring the state undoes changes to the room, party, flags and phone values. The battle,
    // the tower run, the partner contest and the practice session are held outside it and are
    // reset one by one, so a case that changes anything else outside the state needs its own reset
    // here.
    game->state = initial;
    game->battle.running = false;
    game->findFeature<TowerFeature>()->run().active = false;
    // Round 0 already counts as a contest, so -1 stands for none.
    game->findFeature<EventsFeature>()->partnerContest().round = -1;
    game->findFeature<BattleFeature>()->session().practiceSavedState.reset();
    c.setUp(*game);
    EXPECT_EQ(phone().contactRematchState("hiker"), c.expected) << c.what;
  }
  game->state = initial;
  EXPECT_EQ(phone().contactRematchState("nobody"), ContactOutcome::Unavailable);
  // Weekdays count from Monday as 0.
  day.weekday = 1;
  EXPECT_EQ(phone().contactRematchState("hiker"), ContactOutcome::Unavailable) << "Tuesday";
}

TEST_F(ContactRematch, TheBattleStartsWithTheGrownTeamOnlyWhenReady) {
  game->state.map = "town";
  // The start checks the state itself and throws before a battle runs, so a caller asks
  // contactRematchState first or handles the exception.
  EXPECT_THROW(phone().startContactBattle("hiker"), std::invalid_argument);
  EXPECT_FALSE(game->battle.running);
  game->state.map = "route1";
  game->menus().open("contact:hiker", {"Battle"});
  const std::vector<Zevuduz> team = phone().contactTeam("hiker");
  phone().startContactBattle("hiker");
  EXPECT_TRUE(game->menus().current().empty());
  ASSERT_TRUE(game->battle.running);
  EXPECT_FALSE(game->battle.wild);
  EXPECT_EQ(game->battle.trainerId, "hiker");
  ASSERT_EQ(game->battle.opponents.size(), team.size());
  EXPECT_EQ(game->battle.opponents.front().heldItem, "berry");

  // Winning it counts a win and starts the rest.
  game->feature<BattleHandOver>().endBattle(true);
  EXPECT_TRUE(game->state.defeated.contains("hiker"));
  EXPECT_EQ(value("wins:hiker"), 1);
  // The rest is 100 steps and the next due time seven days away, 7 * 86400 = 604800 seconds; the
  // win sets it because the test gave none before.
  EXPECT_EQ(value("walk:hiker"), 100);
  EXPECT_EQ(value("due:hiker"), kStart + 604800);
}

TEST_F(ContactRematch, AWinMovesTheDueTimeOnlyAfterAnInvitationOrWithoutOne) {
  // This due time is sooner than a week from now, and yet the win leaves it, because no invitation
  // is pending.
  setPhoneValue(game->state, "due:hiker", kStart + 50);
  beatHiker();
  EXPECT_EQ(value("due:hiker"), kStart + 50) << "a due time set before stays";
  EXPECT_EQ(value("wins:hiker"), 1);

  // With an invitation pending, the win uses it up and moves the due time to a week from the
  // current clock. The clock is moved on first, so a value counted from kStart would fail.
  game->state.flags.insert("phone_pending:hiker");
  now += 1000;
  beatHiker();
  EXPECT_EQ(value("due:hiker"), now + 604800);
  EXPECT_FALSE(game->state.flags.contains("phone_pending:hiker"));
  EXPECT_EQ(value("wins:hiker"), 2);

  // A due time later than a week from now stays.
  setPhoneValue(game->state, "due:hiker", now + 900000);
  game->state.flags.insert("phone_pending:hiker");
  beatHiker();
  EXPECT_EQ(value("due:hiker"), now + 900000);
}

TEST_F(ContactRematch, StepsCountDownTheRestOfEveryContactAndTheSeekerCharge) {
  const std::set<std::string> untouched = game->state.flags;
  phone().phoneStep();
  EXPECT_EQ(game->state.flags, untouched) << "nothing to count";
  setPhoneValue(game->state, "seeker", 1);
  setPhoneValue(game->state, "walk:hiker", 100);
  // The counters at 1 reach 0 with the first step, and the second step must leave them there
  // instead of going below.
  setPhoneValue(game->state, "walk:angler", 1);
  phone().phoneStep();
  EXPECT_EQ(value("seeker"), 0);
  EXPECT_EQ(value("walk:hiker"), 99);
  EXPECT_EQ(value("walk:angler"), 0);
  phone().phoneStep();
  EXPECT_EQ(value("seeker"), 0);
  EXPECT_EQ(value("walk:angler"), 0);

  // Stepping into a room is such a step.
  world().stepIntoRoom("town", false);
  EXPECT_EQ(game->state.map, "town");
  // 100 less two direct steps and one for the room change, so entering a room counts once.
  EXPECT_EQ(value("walk:hiker"), 97);
}

}  // namespace
}  // namespace yorl::test
