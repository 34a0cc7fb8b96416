// The pace of the lockstep view: a battle view that brings both commands of a turn, from its arrival until the
// acknowledgement is queued and the first battle message is presented. The sanitizer build gets a wide margin.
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

namespace yorl::link_battle_view_bench_tests {
namespace {

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer slows down memory access, so the limit checked at the end grows from 5 ms
// to 5 * 20 = 100 ms in that build.
constexpr double kMargin = 20.0;
#else
constexpr double kMargin = 1.0;
#endif

using Json = nlohmann::json;

// The position is the command kind that legalCommands uses, so a reordered word would send a
// different command.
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
    s.token = std::string(64, 'd');
    session.open(0);
    Json view = {{"id", "bench"},   {"side", "a"},     {"phase", "running"}, {"turn", 0},
                 {"teamA", teamA},  {"teamB", teamB},  {"seed", seed},       {"rules", std::string(kOnlineRulesTag)},
                 {"nameA", "Rowan"}, {"nameB", "Ilse"}};
    // This view has teams but no commands, so it builds the battle without playing a turn and
    // stays outside the timing.
    s.acceptView(view);
    ASSERT_NE(s.battle, nullptr);
    view.erase("teamA");
    view.erase("teamB");
    // A battle gives at most 8 samples, so five seeds give at most 40; one that ends early gives
    // fewer.
    for (std::uint32_t turn = 0; turn < 8 && s.battle->result < 0; ++turn) {
      view["turn"] = turn;
      view["commands"] = Json::array({commandJson(test::randomLegalCommand(*s.battle, 0, keys)),
                                      commandJson(test::randomLegalCommand(*s.battle, 1, keys))});
      // The clock starts after both commands are drawn, so the cost of finding legal commands is
      // not measured.
      const auto start = std::chrono::steady_clock::now();
      s.acceptView(view);
      samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      ASSERT_EQ(Json::parse(session.takeRequest())["action"], "battle.ack");
      // As after the server's reply, with the turn's messages read.
      s.busy = false;
      // Messages left unread here would still be queued when the next timed view arrives, so each
      // sample starts from an empty narration.
      s.narration.clear();
      s.submitted = false;
      s.queuedCommand.reset();
      (void)player.game.takeOutputs();
    }
  }
  std::sort(samples.begin(), samples.end());
  // With 40 samples this takes index 20, the upper of the two middle values; a few slow outliers
  // hardly move it.
  const double median = samples[samples.size() / 2];
  std::cout << "link battle view with both commands: median " << median << " ms\n";
  EXPECT_LT(median, 5.0 * kMargin);
}

}  // namespace
}  // namespace yorl::link_battle_view_bench_tests
