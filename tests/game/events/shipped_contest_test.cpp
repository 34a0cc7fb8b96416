// The catching contest on the shipped world: entered at the judge, a lent Park Ball thrown until the catch, the
// score announced and the lent balls taken back; the radio's password show and Ranger Report; in English and German.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/wild_zevuduz.h"
#include "game/base/feature_groups.h"
#include "game/battle/battle_feature.h"
#include "game/events/events_feature.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

// Each test gets a newly built fixture, and with it its own played game, so a party, lent balls or
// a used entry from one test never reach the next. The contest tests call the features directly
// and gather what the game says after each throw, while the radio test goes through menu rows and
// a talk.
class ShippedContest : public ::testing::TestWithParam<const char*> {
 protected:
  // The parameter is the language code. Game texts and the expected wording both follow from it,
  // so a test must pick its German or English strings by the same GetParam().
  ShippedContest() : player(GetParam()) {}
  test::ShippedPlayer player;
};

// Five Park Balls are in the Bag before the entry. The count must then read 20, not 25, and 0 once
// the contest is over, so the five from before are not kept apart from the lent ones.
TEST_P(ShippedContest, AParkBallCatchIsScoredAndTheLentBallsGoBack) {
  test::PlayedGame& game = player.played;
  game.state.party = {createWildZevuduzDefault(*game.database, 25, 20, player.random, 1)};
  game.state.inventory["park_ball"] = 5;
  // The override counts from 1 for Monday. Fixing the day keeps the result independent of the date
  // on which the test runs.
  game.featureContext().coreSettings.setWeekdayOverride(2);  // Tuesday, a contest day.
  game.setCurrentRoom("fork");
  EventsFeature& events = *game.findFeature<EventsFeature>();
  events.openEventEntryMenu("route1_bug_judge");
  // Row 0 is the entry row. The menu name is the entry's identifier behind "event:", the same
  // identifier that the battle holds in contestEntry.
  EXPECT_TRUE(events.eventChoice("event:route1_bug_judge", 0));
  ASSERT_TRUE(game.battleRunning());
  EXPECT_EQ(player.count("park_ball"), 20);
  std::vector<std::string> said;
  BattleFeature& battle = *game.findFeature<BattleFeature>();
  // A throw can miss, so the loop repeats, but at most 20 times, once for each lent ball. It also
  // stops when the running battle no longer belongs to this entry.
  for (int throwN = 0; throwN < 20 && game.battleRunning() && game.battle.contestEntry == "route1_bug_judge";
       ++throwN) {
    (void)game.takeOutputs();
    battle.throwBallFromBag("park_ball", true);
    // The texts are taken before the deferred steps run. What those steps say is dropped at the
    // start of the next round, so the results line has to come from the throw itself.
    for (const GameOutput& output : game.takeOutputs()) said.push_back(output.text);
    test::runDeferredSteps(game);
  }
  // Only the opening words are compared, because the score after them depends on the catch.
  const std::string results = std::string(GetParam()) == "de" ? "Die Ergebnisse stehen fest: " : "The results are in: ";
  ASSERT_FALSE(game.battleRunning());
  // The partner set up above plus the catch. Twenty misses would already fail the check that the
  // battle is over.
  EXPECT_EQ(game.state.party.size(), 2u);
  EXPECT_NE(
      std::find_if(said.begin(), said.end(), [&results](const std::string& text) { return text.starts_with(results); }),
      said.end());
  EXPECT_EQ(player.count("park_ball"), 0);
  EXPECT_TRUE(game.featureContext().links.get<EventCalendar>().festivalUsedToday("route1_bug_judge"));
}

// The park's own catching contest on the shipped world: a catch is told first and the prize after it, and an entry
// that ends without a catch (here the target knocked out) says so and takes back the lent Park Balls.
TEST_P(ShippedContest, TheParksContestTellsThePrizeAfterTheCatchAndAnEntryWithoutACatchSaysSo) {
  const bool german = std::string(GetParam()) == "de";
  test::PlayedGame& game = player.played;
  game.state.party = {createWildZevuduzDefault(*game.database, 25, 20, player.random, 1)};
  game.setCurrentRoom("weiden_park");
  WorldFeature& world = *game.findFeature<WorldFeature>();
  BattleFeature& battle = *game.findFeature<BattleFeature>();
  world.chooseContestEntry(0);
  ASSERT_TRUE(game.battleRunning());
  std::vector<std::string> said;
  for (int throwN = 0; throwN < 20 && game.battleRunning(); ++throwN) {
    (void)game.takeOutputs();
    battle.throwBallFromBag("park_ball", true);
    for (const GameOutput& output : game.takeOutputs()) said.push_back(output.text);
    test::runDeferredSteps(game);
  }
  ASSERT_FALSE(game.battleRunning());
  ASSERT_EQ(game.state.party.size(), 2u) << ::testing::PrintToString(said);
  // The lambda holds said by reference and searches what it contains at the time of the call, so
  // it can be used again after the list is refilled below. Iterators it returned earlier are
  // invalid once said is cleared.
  const auto first = [&said](const std::string& part) {
    return std::find_if(said.begin(), said.end(),
                        [&part](const std::string& text) { return text.find(part) != std::string::npos; });
  };
  const auto caught = first(german ? " gefangen und ins Team aufgenommen!" : " It joins your party.");
  const auto prize = first(german ? "Fangwettbewerb: " : "Catching contest: ");
  ASSERT_NE(caught, said.end()) << ::testing::PrintToString(said);
  ASSERT_NE(prize, said.end()) << ::testing::PrintToString(said);
  // Both iterators become positions in said, so a smaller number means spoken earlier.
  EXPECT_LT(caught - said.begin(), prize - said.begin()) << ::testing::PrintToString(said);
  EXPECT_EQ(player.count("park_ball"), 0);

  // The second entry follows on the same day with the catch still in the party, and it must start
  // a battle again.
  world.chooseContestEntry(0);
  ASSERT_TRUE(game.battleRunning());
  (void)game.takeOutputs();
  battle.endBattle(true);
  said.clear();
  for (const GameOutput& output : game.takeOutputs()) said.push_back(output.text);
  EXPECT_NE(first(german ? "Die Wettbewerbsteilnahme endet ohne Fangwertung."
                         : "The contest entry ends without a catch score."),
            said.end())
      << ::testing::PrintToString(said);
  EXPECT_EQ(player.count("park_ball"), 0);
}

// The password show on the shipped world: heard through the main menu's Travel Radio, the password given to Radio
// Host Pia for one point; the Ranger Report then marks the place of the day's swarm as the destination.
TEST_P(ShippedContest, ThePasswordHeardOnTheRadioEarnsAPointAtItsHostAndTheReportMarksTheSwarm) {
  test::PlayedGame& game = player.played;
  const std::string host = "klang_radio_host";
  game.startScreen().chooseMainMenuEntry("radio");
  (void)game.takeOutputs();
  ASSERT_EQ(game.menus().current(), "radio");
  ASSERT_EQ(game.menus().rows().size(), 4u) << "the report, the events, the explanation and the one open show";
  const std::vector<test::Heard> broadcast = player.chooseAt(3);
  EventsFeature& events = *game.findFeature<EventsFeature>();
  const RadioProgram& show = game.database->radio.at(host);
  const std::optional<RadioBroadcastOfDay> today = events.todaysRadioBroadcast(show);
  ASSERT_TRUE(today.has_value());
  // The expected word is looked up from today's broadcast: broadcast picks the group and word the
  // entry within it. The test therefore holds on whichever day it runs.
  const std::string word = radioShowWord(game.localization, host, show.groups.at(today->broadcast), today->word);
  EXPECT_TRUE(std::any_of(broadcast.begin(), broadcast.end(), [&word](const test::Heard& heard) {
    return heard.text.find(word) != std::string::npos;
  })) << word;
  player.leaveMenus();

  game.setCurrentRoom("klang_south");
  const Actor* pia = game.findFeature<WorldFeature>()->findActor(host);
  ASSERT_NE(pia, nullptr);
  const std::vector<test::Heard> met = player.talkTo(pia->name.render(game.localization));
  ASSERT_FALSE(met.empty());
  EXPECT_TRUE(met.front().waits) << "her greeting is taken in before her menu opens";
  (void)player.press(Action::Confirm);
  // The host's menu opens only in a deferred step after the greeting is confirmed, so the steps
  // must run before the menu is checked.
  test::runDeferredSteps(game);
  ASSERT_EQ(game.menus().current(), "raziz:root");
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "raziz:answers");
  (void)player.choose(word);
  ASSERT_EQ(game.menus().current(), "raziz:answerconfirm");
  (void)player.chooseAt(1);
  EXPECT_EQ(events.radioShowPoints(host), 1);
  player.leaveMenus();

  game.startScreen().chooseMainMenuEntry("radio");
  (void)game.takeOutputs();
  const std::vector<test::Heard> report = player.chooseAt(0);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.front().text, events.rangerReportText());
  (void)player.press(Action::Confirm);
  test::runDeferredSteps(game);
  ASSERT_EQ(game.menus().current(), "radio_swarm");
  (void)player.chooseAt(1);
  const std::string swarm = game.featureContext().links.get<EventCalendar>().todaysSwarm();
  // Every string ends with an empty one, so without this check any "nav:" flag would satisfy the
  // search below.
  ASSERT_FALSE(swarm.empty()) << "the shipped world has a swarm every day";
  EXPECT_TRUE(std::any_of(game.state.flags.begin(), game.state.flags.end(), [&swarm](const std::string& flag) {
    return flag.starts_with("nav:") && flag.ends_with(swarm);
  })) << swarm;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedContest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
