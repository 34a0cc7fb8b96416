// The pace of a Link Battle: building one from two six-member team texts, one turn with its state text and digest,
// and a battle view bringing both commands of a turn until its acknowledgement is queued and the first battle message
// presented. The limits are the medians a player waits for; the sanitizer build gets a wide margin.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"
#include "online/battle_state_text.h"
#include "online/link_battle_support.h"
#include "online/online_battle.h"
#include "online/online_session.h"
#include "online/online_session_impl.h"

namespace yorl::link_battle_bench_tests {
namespace {

#ifdef __SANITIZE_ADDRESS__
// Multiplies each limit below, so 5 ms becomes 100 ms in a build with the address sanitizer.
constexpr double kMargin = 20.0;
#else
constexpr double kMargin = 1.0;
#endif

// Sorts its own copy. With 21 samples this is the 11th smallest; with an even count it is the
// upper of the two middle ones. The samples must not be empty, as the index would then point past
// the end.
double medianMilliseconds(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The steady clock never runs backwards, so a change of the system time cannot spoil a sample.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST(LinkBattleBench, BuildingFromTwoSixMemberTeamsTakesUnderFiveMilliseconds) {
  // A fixed seed gives the same two teams on every run, so only the battle seed varies between
  // samples.
  std::mt19937 keys(42);
  const std::string teamA = test::randomTeamText(keys, 6);
  const std::string teamB = test::randomTeamText(keys, 6);
  std::vector<double> samples;
  for (std::uint32_t seed = 1; seed <= 21; ++seed) {
    const auto start = std::chrono::steady_clock::now();
    const auto battle = buildOnlineBattle(test::shippedWorld(), teamA, teamB, seed, 0);
    samples.push_back(millisecondsSince(start));
    // Stands after the sample is taken, so the check is not timed.
    ASSERT_EQ(battle->party(1).size(), 6U);
  }
  const double median = medianMilliseconds(samples);
  std::cout << "link battle build: median " << median << " ms\n";
  EXPECT_LT(median, 5.0 * kMargin);
}

TEST(LinkBattleBench, ATurnWithItsStateTextAndDigestTakesUnderTwoMilliseconds) {
  std::mt19937 keys(43);
  const std::string teamA = test::randomTeamText(keys, 6);
  const std::string teamB = test::randomTeamText(keys, 6);
  std::vector<double> samples;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    const auto battle = buildOnlineBattle(test::shippedWorld(), teamA, teamB, seed, 0);
    // A negative result means the battle is still going. Ten battles of up to eight turns give at
    // most 80 samples, fewer if one ends early.
    for (int turn = 0; turn < 8 && battle->result < 0; ++turn) {
      // Both commands are picked before the clock starts, so only the turn and its digest are
      // measured.
      const OnlineCommand a = test::randomLegalCommand(*battle, 0, keys);
      const OnlineCommand b = test::randomLegalCommand(*battle, 1, keys);
      const auto start = std::chrono::steady_clock::now();
      playOnlineTurn(*battle, a, b);
      const std::string digest = battleStateDigest(*battle);
      samples.push_back(millisecondsSince(start));
      ASSERT_EQ(digest.size(), 64U);
      // Empties the outputs outside the timed part, so they do not pile up from turn to turn.
      battle->game().takeOutputs();
    }
  }
  const double median = medianMilliseconds(samples);
  std::cout << "link battle turn with digest: median " << median << " ms\n";
  EXPECT_LT(median, 2.0 * kMargin);
}

// Indexed by OnlineCommand::kind, so the order of the words must follow the values of that field.
const char* const kWords[] = {"attack", "switch", "replace", "wait", "forfeit"};

Json commandJson(const OnlineCommand& command) { return {{"kind", kWords[command.kind]}, {"index", command.index}}; }

TEST(LinkBattleViewBench, AViewWithBothCommandsToTheQueuedAckAndNarrationTakesUnderFiveMilliseconds) {
  std::mt19937 keys(44);
  const std::string teamA = test::randomTeamText(keys, 6);
  const std::string teamB = test::randomTeamText(keys, 6);
  std::vector<double> samples;
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    test::ShippedPlayer player("en");
    OnlineSession session(player.game);
    OnlineSession::Impl& s = session.internals();
    // The token is set directly, so the session counts as signed in without any request to a
    // server.
    s.token = std::string(64, 'd');
    session.open(0);
    Json view = {{"id", "bench"},    {"side", "a"},    {"phase", "running"}, {"turn", 0},
                 {"teamA", teamA},   {"teamB", teamB}, {"seed", seed},       {"rules", std::string(kOnlineRulesTag)},
                 {"nameA", "Rowan"}, {"nameB", "Ilse"}};
    // The first view carries teams, seed and rules and builds the battle. It is not timed, so the
    // samples hold turns only.
    s.acceptView(view);
    ASSERT_NE(s.battle, nullptr);
    // Later views go without the teams, so the timed calls work on the battle already built.
    view.erase("teamA");
    view.erase("teamB");
    for (std::uint32_t turn = 0; turn < 8 && s.battle->result < 0; ++turn) {
      view["turn"] = turn;
      view["commands"] = Json::array({commandJson(test::randomLegalCommand(*s.battle, 0, keys)),
                                      commandJson(test::randomLegalCommand(*s.battle, 1, keys))});
      const auto start = std::chrono::steady_clock::now();
      s.acceptView(view);
      samples.push_back(millisecondsSince(start));
      // An ack must be waiting as the next request, which shows that the timed call really played
      // the turn and did not return early.
      ASSERT_EQ(Json::parse(session.takeRequest())["action"], "battle.ack");
      // As after the server's reply, with the turn's messages read.
      s.busy = false;
      // Clears by hand what a turn leaves behind, since no server answers here and nobody reads
      // the messages. The next view then meets a session ready for a new turn.
      s.narration.clear();
      s.submitted = false;
      s.queuedCommand.reset();
      (void)player.game.takeOutputs();
    }
  }
  const double median = medianMilliseconds(samples);
  std::cout << "link battle view with both commands: median " << median << " ms\n";
  EXPECT_LT(median, 5.0 * kMargin);
}

}  // namespace
}  // namespace yorl::link_battle_bench_tests
