// Seeded battles of random parties against random teams from the built-in tables and against the shipped trainers
// and encounter tables, the player pressing random keys: no battle throws, none gets stuck, and one seed always
// plays the same battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/gen4_key_lists.h"
#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/mersenne_random.h"
#include "game/battle/battle_feature.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

struct SelfPlayPools {
  std::vector<std::int32_t> species;
  std::vector<std::string> moves;
  std::vector<std::string> heldItems;
  std::vector<std::string> trainers;
  std::vector<const Actor*> trainerActors;
  std::vector<EncounterSlot> wildSlots;
};

const SelfPlayPools& selfPlayPools() {
  static const SelfPlayPools pools = [] {
    const Database& database = test::shippedWorld();
    SelfPlayPools built;
    for (const auto& [number, species] : database.species) {
      (void)species;
      built.species.push_back(number);
    }
    for (const std::string_view key : gen4::testing::kMoveKeys) {
      const std::string id(key);
      if (gen4::findMoveData(key) != nullptr && database.moves.contains(id)) built.moves.push_back(id);
    }
    for (const auto& [id, item] : database.items) {
      if (item.category == "held" || item.category == "berry") built.heldItems.push_back(id);
    }
    for (const auto& [mapId, map] : database.maps) {
      (void)mapId;
      built.wildSlots.insert(built.wildSlots.end(), map.encounters.begin(), map.encounters.end());
      for (const auto& actor : map.actors) {
        if (!actor.team.empty()) {
          built.trainers.push_back(actor.id);
          built.trainerActors.push_back(&actor);
        }
      }
    }
    return built;
  }();
  return pools;
}

// The sanitizer build runs every battle many times slower; a share of the seeds keeps it within the test timeout
// while the normal build plays all of them.
#ifdef __SANITIZE_ADDRESS__
constexpr std::uint32_t kSelfPlayLastSeed = 20;
#else
constexpr std::uint32_t kSelfPlayLastSeed = 1000;
#endif

// For looking into a failure: SELF_PLAY_TRACE=1 prints the first failing battle with its menus after every
// key, SELF_PLAY_FROM=N starts at seed N.
bool selfPlayTrace() { return std::getenv("SELF_PLAY_TRACE") != nullptr; }
std::uint32_t selfPlayFirstSeed() {
  const char* from = std::getenv("SELF_PLAY_FROM");
  return from != nullptr ? static_cast<std::uint32_t>(std::stoul(from)) : 1U;
}

template <class T>
const T& pickFrom(std::mt19937& keys, const std::vector<T>& pool) {
  return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(keys)];
}

Zevuduz selfPlayMember(const Database& database, std::mt19937& keys, Random& random) {
  const SelfPlayPools& pools = selfPlayPools();
  const std::int32_t level = std::uniform_int_distribution<std::int32_t>(2, 100)(keys);
  Zevuduz member = createZevuduz(database, pickFrom(keys, pools.species), level, &random, 1);
  member.moves.clear();
  const int count = std::uniform_int_distribution<int>(1, 4)(keys);
  for (int slot = 0; slot < count; ++slot) {
    member.moves.push_back(ZevuduzMove{pickFrom(keys, pools.moves), 10, 0, std::nullopt});
  }
  if (keys() % 3 == 0 && !pools.heldItems.empty()) member.heldItem = pickFrom(keys, pools.heldItems);
  return member;
}

struct SelfPlayResult {
  std::vector<std::string> transcript;
  std::string failure;
  std::int64_t finalMoney = 0;
  std::size_t partySize = 0;
  std::int32_t rounds = 0;
};

// Where the opponents come from: random teams of the built-in tables, or the shipped trainers' teams and the
// shipped encounter tables.
enum class SelfPlayOpponents { Random, Shipped };

// One battle from the seed: the teams, the game's random source and the player's key presses all follow it.
SelfPlayResult playSelfPlayBattle(std::uint32_t seed, SelfPlayOpponents source = SelfPlayOpponents::Random) {
  const Database& database = test::shippedWorld();
  std::mt19937 keys(seed);
  MersenneRandom random(seed);
  test::KeptGame kept(database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; });
  test::PlayedGame& game = kept.played;
  SelfPlayResult result;
  auto record = [&] {
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) result.transcript.push_back(output.text);
    }
  };
  try {
    game.newGame();
    record();
    const int partySize = std::uniform_int_distribution<int>(1, 6)(keys);
    game.state.party.clear();
    for (int i = 0; i < partySize; ++i) game.state.party.push_back(selfPlayMember(database, keys, random));
    game.state.inventory = {{"potion", 3}, {"ball", 5}, {"revive", 1}, {"antidote", 1}};
    BattleStart start;
    const SelfPlayPools& pools = selfPlayPools();
    start.wild = pools.trainers.empty() || keys() % 2 == 0;
    if (source == SelfPlayOpponents::Shipped && start.wild) {
      const EncounterSlot& slot = pickFrom(keys, pools.wildSlots);
      const std::int32_t level = std::uniform_int_distribution<std::int32_t>(slot.minLevel, slot.maxLevel)(keys);
      start.opponents.push_back(createZevuduz(database, slot.species, level, &random, 1));
    } else if (source == SelfPlayOpponents::Shipped) {
      const Actor& trainer = *pickFrom(keys, pools.trainerActors);
      start.trainerId = trainer.id;
      start.opponents = trainer.team;
    } else {
      const int opponents = start.wild ? 1 : std::uniform_int_distribution<int>(1, 3)(keys);
      if (!start.wild) start.trainerId = pickFrom(keys, pools.trainers);
      for (int i = 0; i < opponents; ++i) start.opponents.push_back(selfPlayMember(database, keys, random));
    }
    dynamic_cast<BattleFeature&>(game.feature<BattleOperations>()).beginBattle(std::move(start));
    record();
    // A battle ends within 1000 rounds; a round takes a handful of key presses.
    for (int press = 0; press < 20000 && game.battle.running; ++press) {
      if (game.outputQueue().waiting()) {
        game.action(Action::Confirm);
      } else if (game.menus().current().empty() && !game.tableViewOpen()) {
        // Back closes the turn menu; an arrow key must bring it back.
        game.action(Action::Down);
        if (!game.outputQueue().waiting() && game.menus().current().empty() && game.battle.running) {
          result.failure = "no menu after an arrow key, " + std::to_string(press) + " presses in";
          break;
        }
      } else {
        const std::uint32_t roll = keys() % 10;
        if (roll == 0) {
          game.action(Action::Back);
        } else {
          const std::size_t rows = std::max<std::size_t>(game.menus().rows().size(), 1);
          for (std::size_t down = keys() % rows; down > 0; --down) game.action(Action::Down);
          game.action(Action::Confirm);
        }
      }
      record();
      result.rounds = std::max(result.rounds, game.battle.roundNumber);
      if (selfPlayTrace())
        result.transcript.push_back("[menu " + game.menus().current() + " sel " +
                                    std::to_string(game.menus().selection()) + "]");
    }
    if (result.failure.empty() && game.battle.running) result.failure = "the battle did not end";
    result.finalMoney = game.state.money;
    result.partySize = game.state.party.size();
  } catch (const std::exception& error) {
    result.failure = std::string("exception: ") + error.what();
  }
  return result;
}

// The pace of a round lies in bench/ (FullRoundWithNarration, ShippedBattleRound).
TEST(SelfPlay, ThousandSeededBattlesEndWithoutErrors) {
  std::vector<std::string> failures;
  for (std::uint32_t seed = selfPlayFirstSeed(); seed <= kSelfPlayLastSeed; ++seed) {
    const SelfPlayResult result = playSelfPlayBattle(seed);
    if (!result.failure.empty() && selfPlayTrace() && failures.empty()) {
      for (const auto& line : result.transcript) std::cout << line << "\n";
    }
    if (!result.failure.empty()) failures.push_back("seed " + std::to_string(seed) + ": " + result.failure);
    if (failures.size() >= 10) break;
  }
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST(SelfPlay, ThousandBattlesAgainstTheShippedTrainersAndWildTables) {
  ASSERT_FALSE(selfPlayPools().trainerActors.empty());
  ASSERT_FALSE(selfPlayPools().wildSlots.empty());
  std::vector<std::string> failures;
  for (std::uint32_t seed = selfPlayFirstSeed(); seed <= kSelfPlayLastSeed; ++seed) {
    const SelfPlayResult result = playSelfPlayBattle(seed, SelfPlayOpponents::Shipped);
    if (!result.failure.empty()) failures.push_back("seed " + std::to_string(seed) + ": " + result.failure);
    if (failures.size() >= 10) break;
  }
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST(SelfPlay, OneSeedPlaysTheSameBattle) {
  for (const std::uint32_t seed : {7U, 123U, 999U}) {
    SCOPED_TRACE(seed);
    const SelfPlayResult first = playSelfPlayBattle(seed);
    const SelfPlayResult second = playSelfPlayBattle(seed);
    EXPECT_EQ(first.transcript, second.transcript);
    EXPECT_EQ(first.finalMoney, second.finalMoney);
    EXPECT_EQ(first.partySize, second.partySize);
    EXPECT_GT(first.transcript.size(), 3U);
  }
}

}  // namespace
}  // namespace yorl
