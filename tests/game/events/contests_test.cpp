// The partner contest's rules and flow, and the catching contest and fishing cup from the entry to the score.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/events/events_feature.h"
#include "game/events/events_fixture.h"
#include "game/events/partner_packages.h"
#include "game/game.h"
#include "game/links/battle_links.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

// Adds the moves, wild species and names these tests need to the shared event world. The tests
// then talk to a host, choose rows by index and compare what is heard.
class Contests : public test::EventWorld {
 protected:
  Contests() {
    // The types decide the partner contest's points. Splash has type 2, which is the type passed
    // to partnerTaskPoints in the tests below.
    for (const auto& [id, type] : std::map<std::string, Type>{{"splash", 2}, {"ember", 1}, {"hidden_power", 0}}) {
      database.moves[id].identifier = id;
      database.moves[id].type = type;
    }
    test::allowWildSpecies(database, 25);
    test::allowWildSpecies(database, 26);
    std::map<std::string, std::string> names{
        {"terms.species.26", "Species 26"}, {"terms.move.splash", "Splash"}, {"terms.move.ember", "Ember"}};
    for (const char* type : {"normal", "fire", "water", "electric", "grass", "ice", "fighting", "poison", "ground",
                             "flying", "psychic", "bug", "rock", "ghost", "dragon", "dark", "steel"}) {
      names[std::string("terms.type.") + type] = std::string("Type ") + type;
    }
    for (auto it = names.begin(); it != names.end();) {
      // Names the localization already has are dropped, so only the gaps are filled. The iterator
      // comes from erase or std::next because an erased map iterator must not be advanced.
      it = game->localization.hasMessage(it->first) ? names.erase(it) : std::next(it);
    }
    test::addTexts(*game, names);
  }
};

TEST(PartnerPackages, TheTableAndItsScoringRules) {
  const auto& packages = partnerEventPackages();
  ASSERT_EQ(packages.size(), 4u);
  const char* order[] = {"garden", "market", "picnic", "shadows"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(packages[i].id, order[i]);
    // A task id begins with the id of its package and a dot, such as "garden." in the first
    // package.
    for (const PartnerEventTask& task : packages[i].tasks) EXPECT_TRUE(task.id.starts_with(packages[i].id + "."));
  }
  const PartnerEventTask& water = packages[0].tasks[0];
  const struct {
    std::int32_t type;
    bool repeated;
    // Two types suit this task and earn 35, another type earns 10. A repeated move gets half,
    // rounded down: 35 becomes 17 and 10 becomes 5.
    std::int32_t points;
  } points[] = {{2, false, 35}, {4, false, 35}, {1, false, 10}, {2, true, 17}, {1, true, 5}};
  for (const auto& p : points) EXPECT_EQ(partnerTaskPoints(water, p.type, p.repeated), p.points) << p.type;

  Move hidden;
  hidden.identifier = "hidden_power";
  Zevuduz partner;
  const struct {
    std::int32_t attack;
    std::int32_t defense;
    std::int32_t type;
  } hiddenTypes[] = {{13, 30, 13}, {0, 0, 6}, {3, 3, 15}, {31, 31, 15}};
  // Hidden Power takes its type from the partner's attack and defense IVs and not from the move. 3
  // and 3 give the same type as 31 and 31, which fits a rule that looks only at the remainder by
  // four.
  for (const auto& h : hiddenTypes) {
    partner.iv[1] = h.attack;
    partner.iv[2] = h.defense;
    EXPECT_EQ(partnerMoveType(hidden, partner), h.type) << h.attack << " " << h.defense;
  }
  Move plain;
  plain.identifier = "ember";
  plain.type = 1;
  // The partner still carries the IVs of the last case, but they do not matter for an ordinary
  // move, which keeps its own type.
  EXPECT_EQ(partnerMoveType(plain, partner), 1);

  // The package is drawn from the date and the room, and index 2 is "picnic" in the order above.
  // The same pair has to give the same package each time it is asked.
  EXPECT_EQ(partnerPackageOfDay("20240305", "room"), 2u);
  EXPECT_EQ(partnerPackageOfDay("20240305", "room"), partnerPackageOfDay("20240305", "room"));
}

TEST_F(Contests, APartnerContestScoresFriendshipMovesRepeatsAndCalm) {
  Zevuduz partner = test::member();
  // The highest friendship earns the full 15 starting points, which the expected score below
  // begins with.
  partner.friendship = 255;
  partner.moves = {ZevuduzMove{"splash", 10, 0, {}}, ZevuduzMove{"ember", 10, 0, {}}};
  game->state.party = {partner};
  // Monday is a partner day.
  const Texts greeting = talk("town", "partner_host");
  ASSERT_FALSE(greeting.empty());
  EXPECT_EQ(greeting[0], "Host Pat: Host Pat says hello. The contest is held today.");
  EXPECT_EQ(game->menus().current(), "event:partner_host");
  choose(0);
  EXPECT_EQ(game->menus().current(), "partnerpick");
  const Texts start = choose(0);
  ASSERT_FALSE(start.empty());
  EXPECT_EQ(start[0],
            "Official attempt. Your friendship earns 15 of up to 15 starting points. Three tasks; no battle "
            "and no PP used.");
  // The day's attempt is used up as soon as the contest starts, before any task has been scored.
  EXPECT_TRUE(game->featureContext().links.get<EventCalendar>().festivalUsedToday("partner_host"));
  EXPECT_EQ(game->menus().current(), "partnerround");
  // One row for each of the two moves and the calm row after them, at index 2.
  EXPECT_EQ(game->menus().rows().size(), 3u);
  // The day decides the package, so the tasks are read from the running contest and the expected
  // points are worked out from them.
  const auto& tasks = partnerEventPackages()[game->feature<EventsFeature>().partnerContest().package].tasks;
  // The same move twice (the second time halved), then the calm row.
  std::int32_t expected = 15 + partnerTaskPoints(tasks[0], 2, false);
  choose(0);
  EXPECT_EQ(game->feature<EventsFeature>().partnerContest().score, expected);
  // Splash again, now counted as repeated. If it suits both tasks, the score goes from 15 + 35 =
  // 50 to 50 + 17 = 67.
  expected += partnerTaskPoints(tasks[1], 2, true);
  choose(0);
  EXPECT_EQ(game->feature<EventsFeature>().partnerContest().score, expected);
  const Texts last = choose(2);
  // The calm row is worth 20 points. In the example that makes 67 + 20 = 87, which is place 2,
  // since 75 is reached but 100 is not.
  expected += 20;
  EXPECT_FALSE(game->feature<EventsFeature>().partnerContest().running());
  EXPECT_TRUE(game->menus().current().empty());
  ASSERT_GE(last.size(), 2u);
  // The first text belongs to the last task, so the final result is the second one.
  EXPECT_EQ(last[1], "The results are in: " + std::to_string(expected) + " points. Place " +
                         (expected >= 100 ? "1" : (expected >= 75 ? "2" : "3")) +
                         ". The two comparison scores are 75 and 100 points.");
  // The day's official attempt is used: the next contest day is named.
  talk("town", "partner_host");
  EXPECT_EQ(choose(0), Texts{"The official attempt is unavailable today. The next contest is on Wednesday. You can "
                             "choose a practice round at any time."});
}

TEST_F(Contests, TheOfficialRowRefusesOffScheduleAndBackEndsTheContestWithoutAScore) {
  Zevuduz partner = test::member();
  // One below the maximum already costs a point: 254 * 15 / 255 is 14.9, which is rounded down to
  // 14.
  partner.friendship = 254;
  game->state.party = {partner};
  setDay(2024, 5, 14);  // Tuesday: no partner day.
  talk("town", "partner_host");
  EXPECT_EQ(choose(0), Texts{"The official attempt is unavailable today. The next contest is on Wednesday. You can "
                             "choose a practice round at any time."});
  // The refusal leaves the host's menu open, so the practice row can be chosen next without
  // talking again.
  EXPECT_EQ(game->menus().current(), "event:partner_host");
  choose(1);
  const Texts start = choose(0);
  ASSERT_FALSE(start.empty());
  EXPECT_EQ(start[0],
            "Practice round. Your friendship earns 14 of up to 15 starting points. Three tasks; no battle "
            "and no PP used.");
  // Only the calm row: the partner knows no move.
  EXPECT_EQ(game->menus().rows().size(), 1u);
  // One task is played first, so Back has a started round with points to throw away.
  choose(0);
  game->takeOutputs();
  game->featureContext().core.dispatch(Action::Back);
  EXPECT_EQ(texts(), Texts{"The partner contest is over. No score is recorded."});
  EXPECT_FALSE(game->feature<EventsFeature>().partnerContest().running());
  // Neither the refused official attempt nor the abandoned practice round uses up the day.
  EXPECT_FALSE(game->featureContext().links.get<EventCalendar>().festivalUsedToday("partner_host"));
}

// Enter alone plays a practice round through: each press answers at once with the result, the next task's scene
// and the row that the next press chooses; nothing waits for a key the player cannot know of, and the last result
// ends the contest cleanly.
TEST_F(Contests, EachTaskOfAPartnerContestIsHeardBeforeItsRowIsChosen) {
  Zevuduz partner = test::member();
  partner.moves = {ZevuduzMove{"splash", 10, 0, {}}, ZevuduzMove{"ember", 10, 0, {}}};
  game->state.party = {partner};
  talk("town", "partner_host");
  choose(1);
  game->takeOutputs();
  // The focus is on the only partner, so this press picks it and starts the round.
  game->action(Action::Confirm);
  ASSERT_TRUE(game->feature<EventsFeature>().partnerContest().running());
  const auto& package = partnerEventPackages()[game->feature<EventsFeature>().partnerContest().package];
  // Builds the beginning of a task's announcement. Tasks count from 0 in the code and from 1 in
  // speech, so index 0 is heard as "task 1 of 3".
  const auto taskText = [&](std::size_t task) {
    return package.name.render(game->localization) + ", task " + std::to_string(task + 1) + " of 3. " +
           package.tasks[task].scene.render(game->localization);
  };
  const auto startsWith = [](const std::string& text, const std::string& start) { return text.starts_with(start); };
  Texts heard = texts();
  // The start message, the scene of the first task and the focused row, in this order.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_TRUE(startsWith(heard[1], taskText(0))) << heard[1];
  EXPECT_EQ(heard[2], "Splash. 1 of 3");
  std::int32_t score = game->feature<EventsFeature>().partnerContest().score;
  for (std::size_t task = 0; task < 3; ++task) {
    SCOPED_TRACE(task);
    game->action(Action::Confirm);
    // Nothing may be waiting, pending or deferred. Otherwise the next press would go to releasing
    // it instead of choosing the focused row, and the count of presses would no longer fit the
    // tasks.
    EXPECT_FALSE(game->outputQueue().waiting());
    EXPECT_TRUE(game->outputQueue().pendingOutputs().empty());
    EXPECT_TRUE(game->outputQueue().deferredSteps().empty());
    std::vector<GameOutput> outputs = game->takeOutputs();
    ASSERT_FALSE(outputs.empty());
    EXPECT_EQ(outputs[0].sounds, std::vector<std::string>{"cry.25"}) << "the partner's cry comes with the result";
    heard.clear();
    // The texts are gathered by hand because taking the outputs for the cry check has already
    // emptied the queue. Outputs without a text are left out.
    for (const GameOutput& output : outputs) {
      if (!output.text.empty()) heard.push_back(output.text);
    }
    // The row heard last is the one scored: Splash, shown again in the later tasks.
    score += partnerTaskPoints(package.tasks[task], 2, task > 0);
    ASSERT_FALSE(heard.empty());
    // The sentence about the type names the points before halving, and the judges' award names
    // them after it. A suited repeat is heard as 35 points and then as an award of 17.
    EXPECT_EQ(heard[0], (task == 0 ? "The move's type suits the task: 35 points."
                                   : (partnerTaskPoints(package.tasks[task], 2, false) == 35
                                          ? "The move's type suits the task: 35 points."
                                          : "The move's type is less suited to the task: 10 points.") +
                                         std::string(" This move has already been shown; its points are halved and "
                                                     "rounded down.")) +
                            std::string(" The judges award ") +
                            std::to_string(partnerTaskPoints(package.tasks[task], 2, task > 0)) +
                            " points. Running total: " + std::to_string(score) + ".");
    if (task < 2) {
      ASSERT_EQ(heard.size(), 3u);
      EXPECT_TRUE(startsWith(heard[1], taskText(task + 1))) << heard[1];
      EXPECT_EQ(heard[2], "Splash. 1 of 3");
      EXPECT_EQ(game->menus().current(), "partnerround");
    } else {
      // The practice's end closes its menu: the place follows the result.
      EXPECT_EQ(heard, (Texts{heard[0],
                              "Practice complete: " + std::to_string(score) +
                                  " points. No prize; your official daily attempt is unchanged.",
                              "town name."}));
    }
  }
  EXPECT_FALSE(game->feature<EventsFeature>().partnerContest().running());
  EXPECT_TRUE(game->menus().current().empty());
  // With the contest over and its menu closed, Back finds nothing left to act on.
  game->action(Action::Back);
  EXPECT_EQ(texts(), Texts{"Nothing to close."});
}

TEST_F(Contests, TheCatchingContestLendsParkBallsOnceADayAndScoresTheCatch) {
  setDay(2024, 5, 17);  // Friday: a catching contest day.
  // Starting with 5 balls shows that entering sets the count to 20. Adding the loan would give 25.
  game->state.inventory["park_ball"] = 5;
  // Scripted draws make the encounter repeatable. With them the opponent is species 26.
  random.values = {70, 20};
  talk("route1", "bug_judge");
  const Texts entered = choose(0);
  EXPECT_TRUE(game->battleRunning());
  EXPECT_EQ(game->battle.contestEntry, "bug_judge");
  EXPECT_TRUE(game->battle.parkBallContest);
  EXPECT_EQ(game->battle.opponents.at(0).species, 26);
  EXPECT_EQ(game->state.inventory["park_ball"], 20);
  // The entry is used as soon as the encounter starts, whatever is caught in it.
  EXPECT_TRUE(game->featureContext().links.get<EventCalendar>().festivalUsedToday("bug_judge"));
  EXPECT_NE(std::find(entered.begin(), entered.end(),
                      "Twenty Park Balls are ready for this encounter. Return any unused Park Balls afterwards."),
            entered.end());

  // The score of a catch: a fourth of the contest value, the level up to 30, the IVs and the HP left.
  Zevuduz caught = test::member(45);
  // Level 45 is above the limit, so it adds only 30 to the score. The IVs, all at 31, add 31.
  caught.iv = {31, 31, 31, 31, 31, 31};
  const std::int32_t maxHp = zevuduzStat(database.species.at(caught.species), caught, 0);
  caught.hp = maxHp;
  game->takeOutputs();
  events().contestCatchScore(caught);
  const Texts full = texts();
  ASSERT_FALSE(full.empty());
  // Full HP adds 50 to this base. 30 + 31 + 50 is already 111, so the catch takes place 1 whatever
  // the species adds.
  const std::int32_t base = database.species.at(caught.species).contestValue / 4 + 30 + 31;
  EXPECT_EQ(full[0], "The results are in: " + std::to_string(base + 50) +
                         " points. Place 1. The two comparison scores are 75 and 100 points.");

  // A fresh battle state ends the encounter and clears the contest entry. The last check of this
  // test depends on that, since a catch scores only while an entry is set.
  game->battle = BattleState();
  talk("route1", "bug_judge");
  EXPECT_EQ(choose(0), Texts{"Your entry for today is already recorded. Come back on another event day."});
  // Saturday: the next of the two contest days is named, not both.
  setDay(2024, 5, 18);
  // The judge's menu stays open after a refusal, so changing the day and choosing again is enough.
  EXPECT_EQ(choose(0), Texts{"The next opportunity is on Wednesday."});
  setDay(2024, 5, 16);
  EXPECT_EQ(choose(0), Texts{"The next opportunity is on Friday."});
  // Outside a contest a catch scores nothing.
  game->takeOutputs();
  events().contestCatchScore(caught);
  EXPECT_EQ(texts(), Texts{});
}

// A contest held on some weekdays, the partner contest too, greets with whether today is one, so the greeting and the
// entry agree.
TEST_F(Contests, TheGreetingSaysWhetherTodayIsAContestDay) {
  const struct {
    const char* room;
    const char* id;
    std::int32_t date;
    const char* greeting;
  } cases[] = {
      {"route1", "bug_judge", 17, "Judge Kai: Judge Kai says hello. The contest is held today."},
      {"route1", "bug_judge", 18,
       "Judge Kai: Judge Kai says hello. There is no contest today. It is held on Wednesday and Friday."},
      {"shore", "cup_angler", 15, "Angler Ann: Angler Ann says hello. The contest is held today."},
      {"shore", "cup_angler", 13,
       "Angler Ann: Angler Ann says hello. There is no contest today. It is held on Wednesday."},
      {"town", "partner_host", 13, "Host Pat: Host Pat says hello. The contest is held today."},
      {"town", "partner_host", 18,
       "Host Pat: Host Pat says hello. There is no contest today. It is held on Monday and Wednesday."},
  };
  // The date is set before the talk because the greeting is worked out from the current day. In
  // this month the 13th is a Monday, the 15th a Wednesday and the 17th a Friday.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " on the " + std::to_string(c.date));
    setDay(2024, 5, c.date);
    const Texts heard = talk(c.room, c.id);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), c.greeting);
    // Clears the host's menu so that the next case does not start inside it.
    game->menus().clear();
  }
}

TEST_F(Contests, TheScoreFollowsTheTable) {
  // A value of 64 gives 64 / 4 = 16 points for the species, the same in each case below.
  database.species.at(25).contestValue = 64;
  // The entry alone makes a catch count for the score. No encounter has to be started.
  game->battle.contestEntry = "bug_judge";
  Zevuduz caught = test::member(30);
  caught.iv = {31, 31, 31, 31, 31, 31};
  // At 1 HP the bonus is 50 * 1 divided by the maximum HP. That rounds down to 0 only if the
  // maximum is above 50, and the second case relies on it.
  ASSERT_GT(zevuduzStat(database.species.at(25), caught, 0), 50);
  const struct {
    std::int32_t level;
    bool fullHp;
    // Level 30 at full HP gives 16 + 30 + 31 + 50 = 127, and 77 without the HP bonus. Level 45 is
    // capped to the same 127, and level 7 gives 16 + 7 + 31 + 50 = 104.
    std::string score;
  } cases[] = {{30, true, "127 points. Place 1"},
               {30, false, "77 points. Place 2"},
               {45, true, "127 points. Place 1"},
               {7, true, "104 points. Place 1"}};
  for (const auto& c : cases) {
    caught.level = c.level;
    // The maximum HP depends on the level, so the level has to be set first.
    caught.hp = c.fullHp ? zevuduzStat(database.species.at(25), caught, 0) : 1;
    game->takeOutputs();
    events().contestCatchScore(caught);
    EXPECT_EQ(texts().at(0), "The results are in: " + c.score + ". The two comparison scores are 75 and 100 points.")
        << c.level;
  }
}

TEST_F(Contests, TheFishingCupNeedsTheirOwnBallsAndAnOpenSpot) {
  setDay(2024, 5, 15);  // Wednesday.
  // Park Balls do not count as the player's own, so three of them still leave the cup without
  // usable balls.
  game->state.inventory = {{"park_ball", 3}};
  talk("shore", "cup_angler");
  EXPECT_EQ(choose(0), Texts{"Bring your own Zire Balls to the fishing cup first. Your entry remains available."});
  EXPECT_TRUE(events().lacksOwnBalls());
  // One ball of the player's own is enough. The entry then gets as far as the next check, the
  // fishing spot.
  game->state.inventory["ball"] = 1;
  EXPECT_FALSE(events().lacksOwnBalls());
  EXPECT_EQ(choose(0), Texts{"The fishing spot is unavailable today. Your entry remains available."});
  // Both refusals so far leave the day's entry unused.
  EXPECT_FALSE(game->featureContext().links.get<EventCalendar>().festivalUsedToday("cup_angler"));
  // The spot is still unavailable, yet the missing partner is what is named, so the party is
  // checked before the spot.
  game->state.party = {};
  EXPECT_EQ(choose(0), Texts{"You need a partner that can battle."});
}

}  // namespace
}  // namespace yorl
