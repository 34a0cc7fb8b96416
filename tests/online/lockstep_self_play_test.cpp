// Lockstep self-play: two engines per battle, one for each side, fed the same random legal commands, must agree
// on the battle state digest after every turn until the battle ends; a changed copy must disagree from the turn
// of the change on. Fixed battles keep their digests, so an unnoticed change of the rules or the text fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "game/shipped_world.h"
#include "online/battle_state_text.h"
#include "online/link_battle_support.h"
#include "online/online_battle.h"

namespace yorl::lockstep_self_play_tests {
namespace {

// The sanitizer build plays every battle many times slower; a share of the seeds keeps it within the test timeout.
#ifdef __SANITIZE_ADDRESS__
constexpr std::uint32_t kLastSeed = 25;
#else
// Seeds run from 1 up to and including this one. Every tenth also plays the changed copy, 100
// battles of 1000, and the least total of turns expected at the end grows with it.
constexpr std::uint32_t kLastSeed = 1000;
#endif
// A battle still undecided after this many turns counts as a failure, so a fight that never ends
// cannot hang the test.
constexpr std::uint32_t kTurnLimit = 600;

// For looking into a failure: LINK_TRACE=1 prints side a's commands and narration of every battle played.
bool linkTrace() { return std::getenv("LINK_TRACE") != nullptr; }

// Takes the texts out of the battle, so each call is meant to cover what was said since the one
// before. Calling it once more between two comparisons would take texts away from the next one.
std::vector<std::string> heardTexts(OnlineBattle& battle) {
  std::vector<std::string> texts;
  for (const GameOutput& output : GameParts(battle.game()).takeOutputs()) {
    texts.push_back(output.text);
    if (linkTrace() && battle.battleState().localSide == 0) std::cout << "  " << output.text << "\n";
  }
  return texts;
}

// An empty failure means the engines agreed to the end. turns and result are filled in only after
// the last turn, so a battle given up early keeps 0 and -1. A decided battle has a result of 0 or
// more.
struct LockstepOutcome {
  std::string failure;
  std::uint32_t turns = 0;
  std::int32_t result = -1;
};

// One seeded battle: engines for side a, side b and a second side a; with `mutate` also a copy in which one stored
// hit point changes after turn 3.
LockstepOutcome playLockstep(std::uint32_t seed, bool mutate) {
  const Database& database = test::shippedWorld();
  // One generator supplies the team sizes, the teams, the battle seed and then all commands, in
  // that order. A draw added or moved anywhere changes everything after it, so a seed number noted
  // from an earlier failure would then name another battle.
  std::mt19937 keys(seed);
  // The 1 + keeps a team from being empty when the draw is 0.
  const std::string teamA = test::randomTeamText(keys, 1 + test::drawBelow(keys, 6));
  const std::string teamB = test::randomTeamText(keys, 1 + test::drawBelow(keys, 6));
  const std::uint32_t battleSeed = keys();
  LockstepOutcome outcome;
  // An exception from building or playing becomes this seed's failure, and the remaining seeds
  // still run.
  try {
    // All engines get the same teams in the same order and the same seed; only the last argument,
    // the side, differs. The twin repeats a's arguments exactly, so a difference between those two
    // must come from something other than the input, and their narration can be compared word for
    // word.
    const auto a = buildOnlineBattle(database, teamA, teamB, battleSeed, 0);
    const auto b = buildOnlineBattle(database, teamA, teamB, battleSeed, 1);
    const auto twin = buildOnlineBattle(database, teamA, teamB, battleSeed, 0);
    std::unique_ptr<OnlineBattle> changed = mutate ? buildOnlineBattle(database, teamA, teamB, battleSeed, 0) : nullptr;
    // Compares the state first and the narration only when the states agree, and records the first
    // difference it finds. It returns true while no failure is recorded.
    const auto compare = [&](const char* when) {
      const std::string digest = battleStateDigest(*a);
      if (battleStateDigest(*b) != digest) {
        outcome.failure = std::string("sides disagree ") + when + " turn " + std::to_string(a->turn);
      } else if (battleStateDigest(*twin) != digest) {
        outcome.failure = std::string("twins disagree ") + when + " turn " + std::to_string(a->turn);
      } else if (heardTexts(*a) != heardTexts(*twin)) {
        outcome.failure = "twins speak differently at turn " + std::to_string(a->turn);
      } else {
        // The texts of b are taken but not compared, since b is built for the other side.
        heardTexts(*b);
      }
      return outcome.failure.empty();
    };
    // Checking before the first turn separates a difference in the set-up from one made by
    // playing.
    if (!compare("after building")) return outcome;
    while (a->result < 0 && a->turn < kTurnLimit) {
      // Both commands are drawn from a's state, in two statements, because the arguments of a
      // single call could be evaluated in either order and the draws would then depend on the
      // compiler.
      const OnlineCommand commandA = test::randomLegalCommand(*a, 0, keys);
      const OnlineCommand commandB = test::randomLegalCommand(*a, 1, keys);
      if (linkTrace()) {
        // The turn is not played yet, hence the + 1. The index is forced into the move list
        // whatever the kind of command: with four moves, -1 shows move 0 and 5 shows move 1. The
        // move name therefore means something only for an attack.
        std::cout << "turn " << a->turn + 1 << ": a " << commandA.kind << "/" << commandA.index << " b "
                  << commandB.kind << "/" << commandB.index << " ("
                  << a->active(0)
                         .moves.at(static_cast<std::size_t>(std::max(0, commandA.index)) % a->active(0).moves.size())
                         .id
                  << ", "
                  << a->active(1)
                         .moves.at(static_cast<std::size_t>(std::max(0, commandB.index)) % a->active(1).moves.size())
                         .id
                  << ")\n";
      }
      // An empty answer means the command is accepted. Since a supplied the commands as legal, the
      // other engines must accept them too, and they are asked before the turn changes their
      // state.
      for (const OnlineBattle* other : {b.get(), twin.get()}) {
        if (!validateOnlineCommand(*other, 0, commandA).empty() ||
            !validateOnlineCommand(*other, 1, commandB).empty()) {
          outcome.failure = "the engines judge a command differently at turn " + std::to_string(a->turn);
          return outcome;
        }
      }
      for (OnlineBattle* engine : {a.get(), b.get(), twin.get()}) playOnlineTurn(*engine, commandA, commandB);
      // Checked after every turn, the deciding one included, so the battle must still report
      // itself running once its result is set.
      if (!a->battleState().running) {
        outcome.failure = "the battle stopped running without a result at turn " + std::to_string(a->turn);
        return outcome;
      }
      if (!compare("after")) return outcome;
      // The copy plays along only while it is undecided and accepts both commands; otherwise it is
      // dropped without a failure. A battle decided before turn 3 never reaches the change.
      if (changed && changed->result < 0 && validateOnlineCommand(*changed, 0, commandA).empty() &&
          validateOnlineCommand(*changed, 1, commandB).empty()) {
        playOnlineTurn(*changed, commandA, commandB);
        if (changed->turn == 3) {
          Zevuduz& member = changed->party(1).back();
          // Always moves the value by exactly one and never down to 0: 40 becomes 39, 1 becomes 2
          // and 0 becomes 1. The digest has to notice even this, in the last member of side 1.
          member.hp = member.hp > 1 ? member.hp - 1 : member.hp + 1;
        }
        // Turns 1 and 2 must match, so that the difference at turn 3 can only come from the
        // change.
        if (changed->turn < 3 && battleStateDigest(*changed) != battleStateDigest(*a)) {
          outcome.failure = "the copy disagrees before the change at turn " + std::to_string(changed->turn);
          return outcome;
        }
        if (changed->turn == 3) {
          if (battleStateDigest(*changed) == battleStateDigest(*a)) {
            outcome.failure = "the changed copy agrees at turn 3";
            return outcome;
          }
          // The copy is compared once after its change and then let go; the null pointer skips
          // this block for the rest of the battle.
          changed.reset();
        }
      } else {
        changed.reset();
      }
    }
    outcome.turns = a->turn;
    outcome.result = a->result;
    // The loop ends on a result or at the limit, so a negative result here means the limit was
    // reached. A battle decided on turn 600 itself still passes.
    if (a->result < 0) outcome.failure = "no result after " + std::to_string(kTurnLimit) + " turns";
  } catch (const std::exception& error) {
    outcome.failure = std::string("exception: ") + error.what();
  }
  return outcome;
}

// Failures are gathered by seed instead of stopping at the first, up to ten, so that one run shows
// whether a fault is rare or general.
TEST(LinkBattleLockstep, SeededBattlesAgreeAfterEveryTurnUntilTheirResult) {
  std::vector<std::string> failures;
  std::array<int, 3> results{};
  std::uint64_t turns = 0;
  // LINK_FROM starts at a later seed to reach a failing battle sooner. The totals expected at the
  // end stay the same, so a late start can miss them although every battle agrees.
  const char* from = std::getenv("LINK_FROM");
  for (std::uint32_t seed = from != nullptr ? static_cast<std::uint32_t>(std::stoul(from)) : 1U;
       seed <= kLastSeed && failures.size() < 10; ++seed) {
    const LockstepOutcome outcome = playLockstep(seed, seed % 10 == 0);
    if (!outcome.failure.empty()) {
      failures.push_back("seed " + std::to_string(seed) + ": " + outcome.failure);
      continue;
    }
    // Failed battles were skipped above, so the -1 of an undecided battle never becomes an index;
    // at() throws for a result beyond 2.
    ++results.at(static_cast<std::size_t>(outcome.result));
    turns += outcome.turns;
  }
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  // Battles are decided both ways, not only by forfeits or draws.
  EXPECT_GT(results[0], 0);
  EXPECT_GT(results[1], 0);
  // With 1000 seeds the sum must exceed 3000, an average of more than three turns, so battles that
  // end almost at once cannot pass as agreement.
  EXPECT_GT(turns, kLastSeed * 3U);
}

// Fixed battles: the team texts, the seed and a command rule that needs no random draws (every side gives its
// first legal command of the order attacks, switches, replacements, wait).
struct GoldenBattle {
  std::string teamA;
  std::string teamB;
  std::uint32_t seed;
  std::array<std::string, 3> digests;  // after building, after turn 1, after turn 5
};

// One engine is enough here, because its digests are compared with stored values and not with
// another engine.
std::array<std::string, 3> goldenDigests(const GoldenBattle& golden) {
  const auto battle = buildOnlineBattle(test::shippedWorld(), golden.teamA, golden.teamB, golden.seed, 0);
  std::array<std::string, 3> digests;
  digests[0] = battleStateDigest(*battle);
  for (std::uint32_t turn = 1; turn <= 5; ++turn) {
    // Taking the first legal command needs no generator, so the digests depend only on the teams,
    // the seed and the order in which legalCommands lists its entries.
    playOnlineTurn(*battle, test::legalCommands(*battle, 0).front(), test::legalCommands(*battle, 1).front());
    if (turn == 1) digests[1] = battleStateDigest(*battle);
  }
  // The battle must still be open after five turns; otherwise some of the turns would have been
  // played past its end.
  EXPECT_EQ(battle->result, -1);
  digests[2] = battleStateDigest(*battle);
  return digests;
}

TEST(LinkBattleLockstep, FixedBattlesKeepTheirDigests) {
  // The teams are raw strings: backslashes, quotes and line ends reach the engine as they stand
  // here, so indenting or rewrapping them changes the input. The battles pit 6 members against 6,
  // 3 against 4 and 2 against 1.
  const std::vector<GoldenBattle> battles = {
      {R"(YORL_TEAM 2
6
440 10 140 "N\"ick\\0" "" 3559793079 1 0 1 7 3 17 12 31 0 0 0 0 0 0 0 0 0 0 0 0 3 "magnet_rise" 3 "drill_peck" 3 "iron_tail" 1
116 56 70 "" "lucky_punch" 3607309806 1 0 19 3 1 20 25 23 0 0 0 0 0 0 0 0 0 0 0 0 1 "outrage" 0
217 77 70 "N\"ick\\2" "" 2823063660 1 0 24 29 7 20 14 28 0 0 0 0 0 0 0 0 0 0 0 0 2 "x_scissor" 1 "psycho_cut" 3
293 90 70 "" "soft_sand" 2943687132 1 0 11 15 0 24 20 10 0 0 0 0 0 0 0 0 0 0 0 0 4 "zen_headbutt" 2 "hydro_cannon" 0 "endeavor" 3 "octazooka" 2
361 89 70 "N\"ick\\4" "" 1621589924 1 0 5 28 12 0 31 7 0 0 0 0 0 0 0 0 0 0 0 0 2 "worry_seed" 1 "sand_tomb" 0
247 88 35 "N\"ick\\5" "choice_band" 882778724 1 0 24 3 30 15 23 10 0 0 0 0 0 0 0 0 0 0 0 0 1 "aromatherapy" 3
)",
       R"(YORL_TEAM 2
6
1 39 70 "N\"ick\\0" "passho_berry" 194461473 1 0 10 21 28 21 10 27 0 0 0 0 0 0 0 0 0 0 0 0 2 "endure" 2 "destiny_bond" 3
116 13 70 "" "" 388975761 1 0 19 22 20 28 27 0 0 0 0 0 0 0 0 0 0 0 0 0 3 "barrage" 1 "lock_on" 3 "withdraw" 3
212 9 70 "" "" 3977380047 1 0 2 27 21 4 7 7 0 0 0 0 0 0 0 0 0 0 0 0 1 "attack_order" 3
409 51 70 "" "" 849981447 1 0 18 16 16 28 27 10 0 0 0 0 0 0 0 0 0 0 0 0 4 "dragonbreath" 3 "hidden_power" 3 "thunderpunch" 2 "whirlpool" 2
397 88 70 "" "silverpowder" 2735703666 1 0 20 12 14 15 6 19 0 0 0 0 0 0 0 0 0 0 0 0 3 "weather_ball" 2 "hyper_fang" 1 "tri_attack" 2
395 88 70 "" "reaper_cloth" 946074218 1 0 25 19 22 26 26 23 0 0 0 0 0 0 0 0 0 0 0 0 4 "dragon_rage" 1 "wrap" 3 "rest" 3 "roar_of_time" 0
)",
       707U,
       {"8d66f2100c9f5eb1b75ba33e10db39476327f6cfacd4371315b412f49cd8d268",
        "226576d55cb66f1847e3937d664b1b637ed4ca7e5475f03a8b82036fee86256c",
        "b9e172f23b1a7a6fea48fc065a3e50ba294bdcd707596f8775e2ea124fcb4b3a"}},
      {R"(YORL_TEAM 2
3
55 37 70 "" "" 1416454442 1 0 17 9 21 4 18 7 0 0 0 0 0 0 0 0 0 0 0 0 1 "feint" 1
270 47 70 "" "" 226440593 1 0 29 12 17 9 8 7 0 0 0 0 0 0 0 0 0 0 0 0 2 "egg_bomb" 0 "fake_out" 2
429 41 35 "" "" 3631109986 1 0 28 7 0 21 21 15 0 0 0 0 0 0 0 0 0 0 0 0 2 "hidden_power" 3 "smog" 0
)",
       R"(YORL_TEAM 2
4
138 92 70 "" "pink_bow" 2318672135 1 0 27 25 29 31 19 24 0 0 0 0 0 0 0 0 0 0 0 0 1 "rage" 3
252 9 70 "N\"ick\\1" "" 1406522615 1 0 11 28 31 11 30 5 0 0 0 0 0 0 0 0 0 0 0 0 1 "heal_order" 2
335 86 70 "N\"ick\\2" "" 1365986223 1 0 11 10 16 1 22 31 0 0 0 0 0 0 0 0 0 0 0 0 4 "barrage" 0 "confuse_ray" 1 "camouflage" 1 "bounce" 1
96 92 70 "" "" 658264519 1 0 16 11 9 12 12 8 0 0 0 0 0 0 0 0 0 0 0 0 4 "future_sight" 1 "wish" 3 "ice_fang" 3 "shock_wave" 3
)",
       1414U,
       {"54b0cd7b23b174dbd7c412ee7173dfd827c90220222b1f8624071d0ceebb2e73",
        "91016a80961286894d56474cbf5721f543d3c2b0ce5bccb3b55208c3bfdaa203",
        "5aca5999793b390bcb2da8bff502ce65c83ca0817b2e0cedac70396f977e4229"}},
      {R"(YORL_TEAM 2
2
94 35 70 "" "" 2476652994 1 0 25 22 5 6 28 18 0 0 0 0 0 0 0 0 0 0 0 0 2 "attract" 1 "brick_break" 1
366 93 70 "" "" 4121288790 1 0 28 23 3 1 2 30 0 0 0 0 0 0 0 0 0 0 0 0 3 "baton_pass" 3 "crunch" 0 "power_trick" 2
)",
       R"(YORL_TEAM 2
1
40 87 50 "" "icicle_plate" 4180749338 1 0 27 0 23 24 0 13 0 0 0 0 0 0 0 0 0 0 0 0 3 "sand_tomb" 2 "assist" 1 "defog" 0
)",
       2121U,
       {"7014a499f83118326181e94a2aeb66ca4bc45f800a003ac7885a9ef0728a94f2",
        "87fbb38fd5a593c2e2f4b876e387d1c03b666156de10d2aef4dfa38d4fc71d08",
        "8422c92a7b92025b5cb8c3ea54996c4be56bd8fdca5c2aad3b2cf2b876d656cd"}},
  };
  // An empty list would let the loop pass without checking anything.
  ASSERT_FALSE(battles.empty());
  for (const GoldenBattle& golden : battles) {
    // Names the failing battle by its seed, as the digests alone do not tell which one it was.
    SCOPED_TRACE(golden.seed);
    // The rules tag heads the text: a change of the rules changes these digests, a reminder to change the tag.
    EXPECT_EQ(goldenDigests(golden), golden.digests);
  }
}

}  // namespace
}  // namespace yorl::lockstep_self_play_tests
