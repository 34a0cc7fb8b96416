// One input action on the start menu, from the action entry to the queued spoken output; opening the controls
// card and one move between its cells with the shipped catalogs; one million damage calculations over varied
// inputs; the two attacks of one battle round through the move engine, and a round of two status moves;
// committing a round up to its first step; opening the party screen of six; an open party profile labelled again in
// another language and its section table built again; one room step of the world; the
// atlas's nearby search over the shipped region; a round of a wild battle in the shipped game and its move key to
// the first spoken text; the package view of the fixture package set over the shipped world; a personal script
// transaction of 64 field writes; the personal view refresh over five packages with unchanged values, and one view
// computed again; an ambient environment tick over 64 waiting characters, one with nothing due, and the window's
// tick with the observation scheduler in a quiet room; the menu key
// to the main menu's first row queued, and a setting change to its confirmation; the full details line of one
// shipped Zevuduz; the stats of a party of six recalculated; a Bag of 10000 entries opened by groups; a sorted,
// filtered Box list of 10000 built and opened; the "badges:8" condition term on the shipped world; a step towards a
// whirlpool up to its confirmation menu; the moves a level-100 Zevuduz can remember; the journal's open tasks of 200
// noted people.

// whirlpool up to its confirmation menu; the moves a level-100 Zevuduz can remember; a Hall of Fame of 1000 teams
// read.

// whirlpool up to its confirmation menu; the moves a level-100 Zevuduz can remember; one chisel stroke on an
// excavation site; one land table reweighted for the day's swarm.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/feature_groups.h"
#include "game/battle/battle_feature.h"
#include "game/battle/moves/attack_contract.h"
#include "game/battle/rules/damage_formula.h"
#include "game/events/events_feature.h"
#include "game/exploration/excavation.h"
#include "game/journal/journal_feature.h"
#include "game/links/battle_links.h"
#include "game/played_harness.h"

#include "game/league/hall_of_fame.h"
#include "game/links/party_links.h"
#include "game/links/training_values.h"
#include "game/moves/move_service.h"
#include "game/party/party_feature.h"
#include "game/phone/phone_feature.h"
#include "game/script/first_steps_player.h"
#include "game/script/fixture_package_set.h"
#include "game/script/fixture_packages.h"
#include "game/script/hearth_player.h"
#include "game/script/personal_state.h"
#include "game/script/script_feature.h"
#include "game/settings/settings_feature.h"
#include "game/town/daycare_feature.h"

#include "game/links/collection_slots.h"
#include "game/links/script_links.h"
#include "game/world/nearby_services.h"
#include "game/world/world_feature.h"
#include "game/zareruz/zareruz_feature.h"
#include "script/environment/script_environment.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace {

class FixedRandom final : public yorl::Random {
 public:
  std::int32_t nextInRange(std::int32_t lo, std::int32_t) override { return lo; }
};

void StartMenuActionToOutput(benchmark::State& state) {
  yorl::Database database;
  FixedRandom random;
  yorl::test::KeptGame kept(database, random, nullptr, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.startScreen().startMenu();
  game.takeOutputs();
  for (auto _ : state) {
    game.action(yorl::Action::KeyDown);
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
  }
}
BENCHMARK(StartMenuActionToOutput);

// The game over the shipped catalogs in German, so every cell is looked up in a full catalog.
struct ControlsCardGame {
  yorl::Database database;
  FixedRandom random;
  std::unique_ptr<yorl::test::KeptGame> kept;
  yorl::test::PlayedGame* game = nullptr;

  ControlsCardGame() {
    database.localization.loadCatalogs(std::filesystem::path(ORVANE_SOURCE_DIR) / "data" / "locales");
    database.localization.setLanguagePreference("de");
    kept = std::make_unique<yorl::test::KeptGame>(database, random, nullptr, nullptr, nullptr);
    game = &kept->played;
    game->startScreen().startMenu();
    game->takeOutputs();
  }
};

// F1 to the first cell queued (the table built anew, validated, adopted and announced), then Back.
void ControlsCardOpen(benchmark::State& state) {
  ControlsCardGame fixture;
  yorl::test::PlayedGame& game = *fixture.game;
  for (auto _ : state) {
    game.action(yorl::Action::Help);
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
    state.PauseTiming();
    game.action(yorl::Action::Back);
    game.takeOutputs();
    state.ResumeTiming();
  }
}
BENCHMARK(ControlsCardOpen)->Unit(benchmark::kMicrosecond);

// One move to the neighbouring cell, alternating right and left, with its announcement queued.
void ControlsCardCellMove(benchmark::State& state) {
  ControlsCardGame fixture;
  yorl::test::PlayedGame& game = *fixture.game;
  game.action(yorl::Action::Help);
  game.takeOutputs();
  bool right = true;
  for (auto _ : state) {
    game.action(right ? yorl::Action::KeyRight : yorl::Action::KeyLeft);
    right = !right;
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
  }
}
BENCHMARK(ControlsCardCellMove)->Unit(benchmark::kMicrosecond);

// Each iteration runs one million calculations whose inputs vary with a cheap counter-driven mix, so that
// every stage, modifier and type factor path is taken.
void MillionDamageCalculations(benchmark::State& state) {
  constexpr std::int32_t kFactors[] = {0, 5, 10, 20};
  for (auto _ : state) {
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < 1000000; ++i) {
      yorl::Gen4DamageInput input;
      input.level = static_cast<std::int32_t>(1 + i % 100);
      input.power = 10 + i % 141;
      input.attack = 5 + (i * 7) % 500;
      input.defense = 5 + (i * 13) % 500;
      input.attackStage = static_cast<std::int32_t>(i % 13) - 6;
      input.defenseStage = static_cast<std::int32_t>((i / 13) % 13) - 6;
      input.category = static_cast<std::int32_t>(i % 2);
      input.criticalMultiplier = 1 + static_cast<std::int32_t>((i / 7) % 3);
      input.burned = i % 11 == 0;
      input.screen = static_cast<std::int32_t>(i % 3);
      input.weather = static_cast<std::int32_t>((i / 3) % 3);
      input.lifeOrb = i % 5 == 0;
      input.metronomeCount = i % 11;
      input.roll = 85 + i % 16;
      input.stab = static_cast<std::int32_t>(i % 3);
      input.typeFactor1 = kFactors[i % 4];
      input.typeFactor2 = kFactors[(i / 4) % 4];
      input.filter = i % 17 == 0;
      input.tintedLens = i % 19 == 0;
      total += static_cast<std::uint64_t>(yorl::gen4Damage(input));
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(MillionDamageCalculations)->Unit(benchmark::kMillisecond);

yorl::Move benchTackle() {
  yorl::Move tackle;
  tackle.identifier = "tackle";
  tackle.power = 35;
  tackle.accuracy = 95;
  tackle.pp = 35;
  return tackle;
}

yorl::Zevuduz benchBattler(yorl::Database& database, std::int32_t number) {
  const yorl::gen4::SpeciesData* data = yorl::gen4::findSpeciesData(number);
  yorl::Species species;
  species.number = number;
  species.baseStats = data->baseStats;
  database.species[number] = species;
  yorl::Zevuduz battler;
  battler.species = number;
  battler.level = 50;
  battler.abilityOverridden = true;
  battler.hp = yorl::zevuduzStat(species, battler, 0);
  battler.moves.push_back(yorl::ZevuduzMove{"tackle", 35, 0, std::nullopt});
  return battler;
}

// Times rounds in which each battler uses its first move once; the battlers are restored between rounds, outside
// the timing.
void timeRounds(benchmark::State& state, const yorl::Database& database, const yorl::Zevuduz& first,
                const yorl::Zevuduz& second) {
  FixedRandom random;
  yorl::AttackExecutionCallbacks callbacks;
  std::int32_t narrated = 0;
  callbacks.narrateResult = [&narrated](const yorl::AttackResult&) { ++narrated; };
  for (auto _ : state) {
    state.PauseTiming();
    yorl::Zevuduz player = first;
    yorl::Zevuduz opponent = second;
    yorl::BattleState battle;
    state.ResumeTiming();
    yorl::executeAttack(database, player, opponent, 0, random, battle, true, callbacks, std::nullopt,
                        yorl::AttackExecutionMode::Normal);
    yorl::executeAttack(database, opponent, player, 0, random, battle, false, callbacks, std::nullopt,
                        yorl::AttackExecutionMode::Normal);
    benchmark::DoNotOptimize(player);
    benchmark::DoNotOptimize(opponent);
  }
  benchmark::DoNotOptimize(narrated);
}

// Both sides strike with an ordinary damaging move.
void RoundOfTwoAttacks(benchmark::State& state) {
  yorl::Database database;
  database.moves["tackle"] = benchTackle();
  const yorl::Zevuduz first = benchBattler(database, 1);
  const yorl::Zevuduz second = benchBattler(database, 4);
  timeRounds(state, database, first, second);
}
BENCHMARK(RoundOfTwoAttacks)->Unit(benchmark::kMicrosecond);

// One side badly poisons, the other seeds: both status programs with their checks and messages.
void RoundOfTwoStatusMoves(benchmark::State& state) {
  yorl::Database database;
  for (const char* id : {"toxic", "leech_seed"}) {
    yorl::Move move;
    move.identifier = id;
    move.type = 7;
    move.effect = std::string(id) == "toxic" ? "toxic" : "";
    move.damageClass = 2;
    database.moves[id] = move;
  }
  yorl::Zevuduz first = benchBattler(database, 1);
  yorl::Zevuduz second = benchBattler(database, 4);
  first.moves.front() = yorl::ZevuduzMove{"toxic", 10, 0, std::nullopt};
  second.moves.front() = yorl::ZevuduzMove{"leech_seed", 10, 0, std::nullopt};
  timeRounds(state, database, first, second);
}
BENCHMARK(RoundOfTwoStatusMoves)->Unit(benchmark::kMicrosecond);

// Lefty against a wild Righty, waiting for the player's move choice.
yorl::BattleFeature& beginBenchBattle(yorl::test::PlayedGame& game, yorl::Database& database) {
  // Nicknames spare the bench a species catalog.
  game.state.party = {benchBattler(database, 1)};
  game.state.party[0].nickname = "Lefty";
  auto& flow = dynamic_cast<yorl::BattleFeature&>(game.feature<yorl::BattleOperations>());
  yorl::BattleStart start;
  start.opponents = {benchBattler(database, 4)};
  start.opponents[0].nickname = "Righty";
  flow.beginBattle(std::move(start));
  game.takeOutputs();
  return flow;
}

// A wild battle waits for the move choice; each iteration commits a round for both sides (the opponent's choice,
// the order, the order words) up to the posting of its first step, which is dropped outside the timing.
void CommitRoundToFirstStep(benchmark::State& state) {
  yorl::Database database;
  database.moves["tackle"] = benchTackle();
  FixedRandom random;
  yorl::test::KeptGame kept(database, random, nullptr, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  yorl::BattleFeature& flow = beginBenchBattle(game, database);
  for (auto _ : state) {
    flow.combatTurn(0);
    state.PauseTiming();
    game.outputQueue().clearSteps();
    game.battle.roundInProgress = false;
    game.takeOutputs();
    state.ResumeTiming();
  }
}
BENCHMARK(CommitRoundToFirstStep)->Unit(benchmark::kMicrosecond);

// A whole round of a wild battle: both attacks with their full narration (announcements, hit texts, cues, after-hit
// effects) and the round close, run step by step until the turn menu; the battle is restored outside the timing.
void FullRoundWithNarration(benchmark::State& state) {
  yorl::Database database;
  database.moves["tackle"] = benchTackle();
  database.localization = yorl::test::catalogLocalization({{"terms.move.tackle", "Tackle"}});
  FixedRandom random;
  yorl::test::KeptGame kept(database, random, nullptr, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  yorl::BattleFeature& flow = beginBenchBattle(game, database);
  const yorl::BattleState battle = game.battle;
  const std::vector<yorl::Zevuduz> party = game.state.party;
  std::size_t spoken = 0;
  for (auto _ : state) {
    flow.combatTurn(0);
    while (!game.outputQueue().deferredSteps().empty()) {
      std::function<void()> step = game.outputQueue().takeStep();
      step();
    }
    spoken += game.takeOutputs().size();
    state.PauseTiming();
    game.battle = battle;
    game.state.party = party;
    game.menus().markOpen("battle");
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(spoken);
  state.counters["outputs_per_round"] = benchmark::Counter(static_cast<double>(spoken) / state.iterations());
}
BENCHMARK(FullRoundWithNarration)->Unit(benchmark::kMicrosecond);

// ---- world: the location sentence and the guidance status on the shipped region ----
const yorl::Database& shippedWorld() {
  static const yorl::Database database = yorl::Database::load(std::string(ORVANE_SOURCE_DIR) + "/data");
  return database;
}

// ---- system menus on the shipped game ----

// The menu key in the field to the main menu's first row queued, then Back outside the timing.
void MenuKeyToFirstRow(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  (void)game.takeOutputs();
  for (auto _ : state) {
    game.action(yorl::Action::MainMenu);
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
    state.PauseTiming();
    if (outputs.empty() || !outputs.back().positionAnnouncement) state.SkipWithError("no first row queued");
    game.action(yorl::Action::Back);
    (void)game.takeOutputs();
    state.ResumeTiming();
  }
}
BENCHMARK(MenuKeyToFirstRow)->Unit(benchmark::kMicrosecond);

// Enter on a row of the game audio volume menu to its confirmation queued: the level changed, the menu rendered
// again quietly, one sentence. Lower and raise alternate, so every press changes the level.
void SettingChangeToConfirmation(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  yorl::SettingsFeature& settings = *game.findFeature<yorl::SettingsFeature>();
  settings.openSystemMenu("settings_audio_master", settings.settingsRows("settings_audio_master"));
  (void)game.takeOutputs();
  std::int32_t row = 1;
  for (auto _ : state) {
    game.menus().select(row);
    game.action(yorl::Action::Confirm);
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
    row = 1 - row;
  }
  if (game.state.volume != 80 && game.state.volume != 90) state.SkipWithError("the level left its two values");
}
BENCHMARK(SettingChangeToConfirmation)->Unit(benchmark::kMicrosecond);

// A step towards the Echo Lake whirlpool asked before it is made: the connection looked up and the confirmation
// menu bound and opened with its row. Its target is under 20 microseconds.
void PrepareWaterMove(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  auto& world = dynamic_cast<yorl::WorldFeature&>(game.feature<yorl::WorldOperations>());
  game.state.map = "klang_lake";
  game.state.flags.insert({"watertrip:v1:surf", "watertrip:v1:shore:klang_shore"});
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.prepareWaterMove(yorl::kEast, false));
    state.PauseTiming();
    if (game.menus().current() != "waterconfirm") state.SkipWithError("no confirmation opened");
    (void)game.takeOutputs();
    state.ResumeTiming();
  }
}
BENCHMARK(PrepareWaterMove)->Unit(benchmark::kMicrosecond);

void WorldLocationText(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  game.state.map = "morgenau";
  for (auto _ : state) benchmark::DoNotOptimize(game.feature<yorl::WorldOperations>().describeLocation());
}
BENCHMARK(WorldLocationText)->Unit(benchmark::kMicrosecond);

void WorldGuidanceStatus(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  auto& world = dynamic_cast<yorl::WorldFeature&>(game.feature<yorl::WorldOperations>());
  // With a partner the routes out of the village are open, so the search walks the region.
  game.state.party.emplace_back();
  // A destination in the starting room's connected part: its last room in id order.
  std::string farthest;
  for (const auto& [id, map] : shippedWorld().maps) {
    if (world.routeGraph().sameComponent("home", id)) farthest = id;
  }
  game.state.flags.insert("nav:" + farthest);
  for (auto _ : state) benchmark::DoNotOptimize(world.navigationStatus());
  state.SetLabel(farthest + ": " + world.navigationStatus());
}
BENCHMARK(WorldGuidanceStatus)->Unit(benchmark::kMicrosecond);

// One room step from the key's action to the queued arrival text: Dawnvale to the lab and back, alternately.
void WorldRoomStep(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  game.state.map = "morgenau";
  bool east = true;
  for (auto _ : state) {
    game.action(east ? yorl::Action::KeyRight : yorl::Action::KeyLeft);
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
    game.outputQueue().setWaiting(false);
    game.outputQueue().clearPending();
    east = !east;
  }
  state.SetLabel(game.state.map);
}
BENCHMARK(WorldRoomStep)->Unit(benchmark::kMicrosecond);

// The atlas's nearby search over the shipped region from Dawnvale with a partner: every room the player may reach
// gets its step distance, train included; the label names how many rooms it reached.
void WorldNearbySearch(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  game.state.map = "morgenau";
  game.state.party.emplace_back();
  auto& world = dynamic_cast<yorl::WorldFeature&>(game.feature<yorl::WorldOperations>());
  std::size_t reached = 0;
  for (auto _ : state) {
    const auto distances = yorl::nearbyDistances(shippedWorld(), game.state.map, world.routePermission(), false);
    reached = distances.size();
    benchmark::DoNotOptimize(reached);
  }
  state.SetLabel(std::to_string(reached) + " rooms reached");
}
BENCHMARK(WorldNearbySearch)->Unit(benchmark::kMicrosecond);

// The "badges:8" term of a content condition on the shipped world, with seven of the eight badges won so every arena
// leader is looked at: the story gates and room texts ask such terms on every step. Budget: 50 us.
void ConditionEightBadges(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  auto& world = dynamic_cast<yorl::WorldFeature&>(game.feature<yorl::WorldOperations>());
  std::size_t won = 0;
  for (const auto& [leader, trainers] : shippedWorld().arenas) {
    if (++won < shippedWorld().arenas.size()) game.state.defeated.insert(leader);
  }
  bool holds = true;
  for (auto _ : state) {
    holds = world.conditionHolds("badges:8");
    benchmark::DoNotOptimize(holds);
  }
  state.SetLabel(holds ? "holds" : "does not hold");
}
BENCHMARK(ConditionEightBadges)->Unit(benchmark::kMicrosecond);

}  // namespace

// A party of six over the shipped catalogs: the party key from the room to the screen's first row queued.
void PartyScreenOfSixOpen(benchmark::State& state) {
  ControlsCardGame fixture;
  yorl::test::PlayedGame& game = *fixture.game;
  fixture.database.species[25].number = 25;
  yorl::Zevuduz member;
  member.species = 25;
  member.level = 30;
  member.hp = 60;
  game.state.party.assign(6, member);
  game.screen().atStartScreen = false;
  game.menus().close();
  game.menus().clearRows();
  game.action(yorl::Action::Party);
  if (game.menus().current() != "team" || game.menus().rows().size() != 9)
    state.SkipWithError("the party screen did not open");
  game.takeOutputs();
  game.menus().close();
  game.menus().clearRows();
  for (auto _ : state) {
    game.action(yorl::Action::Party);
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
    state.PauseTiming();
    game.menus().close();
    game.menus().clearRows();
    state.ResumeTiming();
  }
}
BENCHMARK(PartyScreenOfSixOpen)->Unit(benchmark::kMicrosecond);

// The full details line of a hatched level-50 Zevuduz of the shipped game with four moves, a held item, a ball and its
// day-care origin, over the shipped catalogs.
void ZevuduzDetailsLine(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept{shippedWorld(), random, [] { return 12; }, nullptr, nullptr};
  yorl::test::PlayedGame& game = kept.played;
  yorl::Zevuduz shown = yorl::createZevuduz(shippedWorld(), 1, 50, nullptr, yorl::kContentTrainerId);
  shown.moves = {yorl::ZevuduzMove{"tackle", 35, 0, std::nullopt}, yorl::ZevuduzMove{"growl", 40, 0, std::nullopt},
                 yorl::ZevuduzMove{"ember", 25, 0, std::nullopt}, yorl::ZevuduzMove{"protect", 10, 0, std::nullopt}};
  shown.heldItem = "potion";
  shown.caughtBall = "dusk_ball";
  shown.metDate = "20240315";
  shown.eggOrigin = yorl::EggOrigin{1, "20240301", std::nullopt, {}};
  if (game.featureContext().links.get<yorl::ZevuduzTexts>().zevuduzDetailsLine(shown).empty())
    state.SkipWithError("no details line");
  for (auto _ : state) {
    std::string line = game.featureContext().links.get<yorl::ZevuduzTexts>().zevuduzDetailsLine(shown);
    benchmark::DoNotOptimize(line.data());
  }
}
BENCHMARK(ZevuduzDetailsLine)->Unit(benchmark::kMicrosecond);

// The stats of a party of six shipped Zevuduz made to follow their earned training values, as after a battle; the
// earned values alternate between two sets so that every pass has a change of maximum HP to carry.
void RecalculateStatsPartyOfSix(benchmark::State& state) {
  const yorl::Database& database = shippedWorld();
  std::vector<yorl::Zevuduz> party;
  for (std::int32_t slot = 0; slot < 6; ++slot) {
    yorl::Zevuduz member =
        yorl::createZevuduz(database, 1 + slot % 3, 20 + slot * 10, nullptr, yorl::kContentTrainerId);
    member.ev = {40, 12, 0, 8, 0, 60};
    party.push_back(std::move(member));
  }
  bool even = false;
  for (auto _ : state) {
    even = !even;
    for (yorl::Zevuduz& member : party) {
      member.ev[0] = even ? 40 : 80;
      yorl::recalculateStats(database, member, true);
    }
    benchmark::DoNotOptimize(party.data());
  }
  if (party.front().appliedEV != party.front().ev) state.SkipWithError("the stats did not follow");
}
BENCHMARK(RecalculateStatsPartyOfSix)->Unit(benchmark::kMicrosecond);

namespace {

// The shipped game with a party of two whose second member's profile is open, in English.
std::unique_ptr<yorl::test::FirstStepsPlayer> openPartyProfileGame() {
  auto player = std::make_unique<yorl::test::FirstStepsPlayer>("en");
  yorl::test::PlayedGame& game = player->played;
  yorl::State saved;
  for (std::int32_t species : {1, 4}) {
    yorl::Zevuduz member;
    member.species = species;
    member.level = 20;
    member.moves = {{"tackle", 35, 0, {}}, {"growl", 40, 0, {}}};
    member.hp = yorl::zevuduzStat(yorl::speciesAt(*game.database, species), member, 0);
    saved.party.push_back(member);
  }
  game.restoreState(saved);
  game.feature<yorl::PartyOperations>().openPartyProfile(1);
  game.takeOutputs();
  return player;
}

}  // namespace

// The open profile list of a party member labelled again after a change of language, its focused row spoken.
void PartyProfileRelabel(benchmark::State& state) {
  const auto player = openPartyProfileGame();
  yorl::test::PlayedGame& game = player->played;
  bool german = false;
  for (auto _ : state) {
    german = !german;
    game.language().setLanguage(german ? "de" : "en");
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
  }
  if (game.menus().current() != "profile:1" || game.menus().rows().size() != 9)
    state.SkipWithError("the profile closed");
}
BENCHMARK(PartyProfileRelabel)->Unit(benchmark::kMicrosecond);

// The open general information table of a party member's profile built again and its cell announced.
void PartyProfileTableRender(benchmark::State& state) {
  const auto player = openPartyProfileGame();
  yorl::test::PlayedGame& game = player->played;
  game.menus().select(0);
  game.choose();
  if (!game.table().tableViewOpen()) state.SkipWithError("the section table did not open");
  game.takeOutputs();
  for (auto _ : state) {
    game.table().renderTableView();
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
  }
}
BENCHMARK(PartyProfileTableRender)->Unit(benchmark::kMicrosecond);

namespace {

// A wild battle of the shipped game, two level-50 partners with Tackle: from the move key to the first spoken battle
// text, and a whole round from the move key through every waiting text back to the turn menu.
struct ShippedBattle {
  FixedRandom random;
  yorl::test::KeptGame kept{shippedWorld(), random, [] { return 12; }, nullptr, nullptr};
  yorl::test::PlayedGame& game = kept.played;
  yorl::BattleFeature& flow = dynamic_cast<yorl::BattleFeature&>(game.feature<yorl::BattleOperations>());

  ShippedBattle() {
    game.newGame();
    game.state.party = {battler(1)};
    yorl::BattleStart start;
    start.opponents = {battler(4)};
    flow.beginBattle(std::move(start));
    toTurnMenu();
  }

  yorl::Zevuduz battler(std::int32_t species) const {
    yorl::Zevuduz member = yorl::createZevuduz(shippedWorld(), species, 50, nullptr, yorl::kContentTrainerId);
    member.moves = {yorl::ZevuduzMove{"tackle", 35, 0, std::nullopt}};
    return member;
  }

  void toTurnMenu() {
    for (int guard = 0; guard < 50 && game.menus().current() != "battle"; ++guard) game.action(yorl::Action::Confirm);
    game.takeOutputs();
  }

  // Fight, then the move row; the move key itself is left to the caller.
  void openMoves() {
    game.menus().select(0);
    game.action(yorl::Action::Confirm);
    game.menus().select(0);
    game.takeOutputs();
  }

  void heal() {
    for (yorl::Zevuduz* member : {&game.state.party[0], &game.battle.opponents[0]}) {
      member->hp = yorl::zevuduzStat(shippedWorld().species.at(member->species), *member, 0);
      member->moves[0].pp = 35;
    }
  }
};

void ShippedBattleMoveKeyToSpokenText(benchmark::State& state) {
  ShippedBattle battle;
  for (auto _ : state) {
    state.PauseTiming();
    battle.heal();
    battle.openMoves();
    state.ResumeTiming();
    battle.game.action(yorl::Action::Confirm);
    std::vector<yorl::GameOutput> outputs = battle.game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
    state.PauseTiming();
    if (outputs.empty()) {
      state.SkipWithError("the move key said nothing");
      break;
    }
    battle.toTurnMenu();
    state.ResumeTiming();
  }
}
BENCHMARK(ShippedBattleMoveKeyToSpokenText)->Unit(benchmark::kMicrosecond);

void ShippedBattleRound(benchmark::State& state) {
  ShippedBattle battle;
  for (auto _ : state) {
    state.PauseTiming();
    battle.heal();
    battle.openMoves();
    state.ResumeTiming();
    battle.game.action(yorl::Action::Confirm);
    battle.toTurnMenu();
    state.PauseTiming();
    if (!battle.game.battleRunning()) {
      state.SkipWithError("the battle ended");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(ShippedBattleRound)->Unit(benchmark::kMicrosecond);

// The package view of the fixture's two packages over the shipped world, built against the game's installed view.
void FixturePackageView(benchmark::State& state) {
  yorl::test::FixtureGame fixture;
  const auto registry = fixture.database.packageRegistry;
  for (auto _ : state) {
    auto view = fixture.played.feature<yorl::PackageViewInstallation>().buildScriptPackageView(registry);
    benchmark::DoNotOptimize(view.get());
  }
}
BENCHMARK(FixturePackageView)->Unit(benchmark::kMicrosecond);

// One key in the hearth host's board of the fixture: Enter on a cell runs the module's choice step (a message and the
// board again), checks the batch, presents the text and renders the board anew; the outputs are taken as the window
// would.
void ConversationKeyThroughAStep(benchmark::State& state) {
  yorl::test::HearthPlayer player("en");
  player.walkUpTo("Host Wilma");
  (void)player.press(yorl::Action::Confirm);
  (void)player.press(yorl::Action::Confirm);
  (void)player.press(yorl::Action::Down);
  (void)player.press(yorl::Action::Confirm);
  if (!player.played.table().tableViewOpen()) {
    state.SkipWithError("the board did not open");
    return;
  }
  for (auto _ : state) {
    player.played.action(yorl::Action::Confirm);
    benchmark::DoNotOptimize(player.played.takeOutputs());
  }
}
BENCHMARK(ConversationKeyThroughAStep)->Unit(benchmark::kMicrosecond);

// Space on the first partner row of Professor Ziva's choice on the shipped data, up to the gift text waiting in the
// output queue: the module's transaction, the partner's creation and placement, and the module's answer to it.
void PartnerChoiceToTheGiftText(benchmark::State& state) {
  yorl::test::FirstStepsPlayer player("en");
  player.walkToTheLab();
  const yorl::State atTheLab = player.played.state;
  for (auto _ : state) {
    state.PauseTiming();
    player.played.restoreState(atTheLab);
    (void)player.played.takeOutputs();
    player.openTheChoice();
    player.played.menus().select(0);
    state.ResumeTiming();
    player.played.action(yorl::Action::Confirm);
    state.PauseTiming();
    if (player.played.state.party.size() != 1 || !player.played.outputQueue().waiting()) {
      state.SkipWithError("no partner and gift text");
      return;
    }
    player.played.outputQueue().setWaiting(false);
    (void)player.played.takeOutputs();
    state.ResumeTiming();
  }
}
BENCHMARK(PartnerChoiceToTheGiftText)->Unit(benchmark::kMicrosecond);

// A package of 64 fields (16 each of flag-backed switches, plain switches, counters and 64-byte texts) over a
// state holding 1000 progress flags and 200 bag entries; one transaction writes every field.
void PersonalTransactionOf64Writes(benchmark::State& state) {
  using yorl::scriptPackages::StateFieldDeclaration;
  using yorl::scriptPackages::StateFieldType;
  std::vector<StateFieldDeclaration> fields;
  yorl::PersonalTransaction transaction;
  for (int i = 0; i < 16; ++i) {
    const std::string n = std::to_string(i);
    StateFieldDeclaration lamp;
    lamp.name = "lamp" + n;
    lamp.progressFlag = "bench:lamp:" + n;
    StateFieldDeclaration seen;
    seen.name = "seen" + n;
    StateFieldDeclaration count;
    count.name = "count" + n;
    count.type = StateFieldType::integer;
    count.maximum = 1000000;
    count.defaultValue = std::int64_t{0};
    StateFieldDeclaration note;
    note.name = "note" + n;
    note.type = StateFieldType::string;
    note.maxBytes = 64;
    note.defaultValue = std::string();
    for (const StateFieldDeclaration* field : {&lamp, &seen, &count, &note}) fields.push_back(*field);
    transaction.writes[lamp.name] = i % 2 == 0;
    transaction.writes[seen.name] = true;
    transaction.writes[count.name] = std::int64_t{1000 + i};
    transaction.writes[note.name] = std::string(64, static_cast<char>('a' + i));
  }
  const yorl::scriptPackages::PersonalStateDeclaration declaration{"bench", fields, {}, {}, {}, {}, {}};
  yorl::Database database;
  yorl::State game;
  for (int i = 0; i < 1000; ++i) game.flags.insert("visited:room_" + std::to_string(i));
  for (int i = 0; i < 200; ++i) game.inventory["item_" + std::to_string(i)] = 1 + i;
  for (auto _ : state) {
    const yorl::PersonalTransactionOutcome outcome =
        yorl::applyPersonalScriptTransaction(game, database, declaration, transaction, nullptr);
    if (outcome.kind != yorl::PersonalTransactionOutcome::Kind::applied) {
      state.SkipWithError("the transaction was not applied");
      break;
    }
    transaction.expectedRevision = outcome.state->revision;
    benchmark::DoNotOptimize(game.documentMetadata.get());
  }
}
BENCHMARK(PersonalTransactionOf64Writes)->Unit(benchmark::kMicrosecond);

// The fixture's "lantern_watch" package five times over ("lantern1_watch" to "lantern5_watch"), each with its own
// characters on their own floor of the rest, so that five personal views are declared.
const yorl::Database& fivePersonalViewWorld() {
  static const yorl::Database database = [] {
    nlohmann::json set = nlohmann::json::parse(yorl::test::fixturePackagesText());
    nlohmann::json lantern;
    for (const auto& package : set["packages"]) {
      if (package["runtime"]["id"] == "lantern_watch") lantern = package;
    }
    nlohmann::json packages = nlohmann::json::array();
    for (int copy = 1; copy <= 5; ++copy) {
      std::string text = lantern.dump();
      for (std::size_t at = text.find("lantern"); at != std::string::npos; at = text.find("lantern", at + 1)) {
        text.insert(at + 7, std::to_string(copy));
      }
      nlohmann::json package = nlohmann::json::parse(text);
      package["revision"] = std::string(64, static_cast<char>('3' + copy));
      auto& actors = package["runtime"]["declarations"]["actors"];
      actors[0]["actor"]["x"] = copy < 3 ? copy : copy + 1;  // row 1 around the camper at x 3
      actors[1]["actor"]["x"] = copy;                        // row 3
      packages.push_back(std::move(package));
    }
    set["packages"] = std::move(packages);
    yorl::Database loaded = yorl::Database::load(std::filesystem::path(ORVANE_SOURCE_DIR) / "data");
    loaded.packageRegistry = yorl::scriptPackages::readPackageSet(
        set.dump(), *loaded.hostContract, yorl::scriptPackages::PackageRepresentation::executable);
    return loaded;
  }();
  return database;
}

// Five declared views whose values did not change: one values computation and comparison per package, no script.
void PersonalViewRefreshUnchanged(benchmark::State& state) {
  yorl::test::FixtureGame fixture(fivePersonalViewWorld());
  yorl::test::PlayedGame& game = fixture.played;
  yorl::ScriptFeature& scripts = *game.findFeature<yorl::ScriptFeature>();
  game.state.map = "rest";
  scripts.refreshPersonalView();
  if (scripts.personalViews().size() != 5 || scripts.personalViewComputations() != 5) {
    state.SkipWithError("the five views were not computed");
    return;
  }
  for (auto _ : state) scripts.refreshPersonalView();
  if (scripts.personalViewComputations() != 5) state.SkipWithError("a view was computed again");
}
BENCHMARK(PersonalViewRefreshUnchanged)->Unit(benchmark::kMicrosecond);

// One of the five views with new values each time: its module runs and its answer is checked and stored.
void PersonalViewRecomputeOne(benchmark::State& state) {
  yorl::test::FixtureGame fixture(fivePersonalViewWorld());
  yorl::test::PlayedGame& game = fixture.played;
  yorl::ScriptFeature& scripts = *game.findFeature<yorl::ScriptFeature>();
  game.state.map = "rest";
  std::int64_t tick = 0;
  scripts.personalViewValuesProvider = [&](const std::string& package) {
    yorl::ScriptContext values = {{"currentRoom", game.state.map}, {"playerName", game.playerName()}};
    values["tick"] = package == "lantern1_watch" ? tick : std::int64_t{0};
    return values;
  };
  scripts.refreshPersonalView();
  const std::uint64_t before = scripts.personalViewComputations();
  for (auto _ : state) {
    ++tick;
    scripts.refreshPersonalView();
  }
  if (scripts.personalViewComputations() - before != static_cast<std::uint64_t>(tick) ||
      scripts.personalViews().size() != 5) {
    state.SkipWithError("the changed view was not computed once per refresh");
  }
}
BENCHMARK(PersonalViewRecomputeOne)->Unit(benchmark::kMicrosecond);

// The fixture without its forest club and with a package of 63 roaming characters, one to a free floor cell of the
// ordinary rooms, each waiting an hour after its start: with the meadow's wanderer the environment holds its limit
// of 64 actors.
yorl::Database ambientCrowdDatabase() {
  const yorl::Database& shipped = yorl::test::sharedFixtureDatabase();
  std::set<std::pair<std::string, std::pair<std::int32_t, std::int32_t>>> taken;
  for (const auto& [id, map] : shipped.maps) {
    for (const yorl::Actor& actor : map.actors) taken.insert({id, {actor.x, actor.y}});
  }
  for (const auto& world : shipped.packageRegistry->worldActors()) {
    taken.insert({std::string(world.room), {world.x, world.y}});
  }
  nlohmann::json actors = nlohmann::json::array();
  nlohmann::json environment = nlohmann::json::array();
  for (const std::string& room : shipped.hostContract->ordinaryRooms) {
    const yorl::Map& map = shipped.maps.at(room);
    for (std::int32_t y = 0; y < static_cast<std::int32_t>(map.grid.size()) && environment.size() < 63; ++y) {
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(map.grid[y].size()) && environment.size() < 63; ++x) {
        if (map.grid[y][x] != '.' || taken.contains({room, {x, y}})) continue;
        const std::string id = "crowd_" + std::to_string(environment.size());
        actors.push_back(
            {{"actor", {{"id", id}, {"kind", "npc"}, {"x", x}, {"y", y}}},
             {"room", room},
             {"interaction", true},
             {"texts", {{"name", "crowd.name"}, {"dialogue", "crowd.about"}, {"short_description", "crowd.about"}}},
             {"services", nlohmann::json::array()}});
        environment.push_back({{"actor", id},
                               {"module", "crowd"},
                               {"area", {room}},
                               {"spawn", room},
                               {"behavior", "roaming"},
                               {"remarks", nlohmann::json::object()},
                               {"scenes", nlohmann::json::array()}});
      }
    }
  }
  const auto catalog = [](const std::string& language) {
    return nlohmann::json{{"schema", 1},
                          {"pluralRule", "one-other"},
                          {"domain", "script-crowd"},
                          {"language", language},
                          {"messages",
                           {{"crowd.name", {{"source", "Walker"}, {"forms", {"Walker"}}}},
                            {"crowd.about", {{"source", "A walker."}, {"forms", {"A walker."}}}}}}};
  };
  const std::string source =
      "local M = {}\n"
      "function M.handle(input, ctx)\n"
      "  if input == 'talk' then return {{kind = 'message', key = 'crowd.about'}, {kind = 'close'}} end\n"
      "  if input == 'start' then return {{kind = 'wait', requestId = 'idle', delayMs = 3600000}} end\n"
      "  return {}\n"
      "end\n"
      "function M.describe(ctx) return {key = 'crowd.about'} end\n"
      "return M\n";
  nlohmann::json package = {{"revision", std::string(64, '6')},
                            {"runtime",
                             {{"schema", 1},
                              {"id", "crowd"},
                              {"api", "8.4.0"},
                              {"source", source},
                              {"declarations", {{"actors", actors}}},
                              {"catalogs", {{"de", catalog("de")}, {"en", catalog("en")}}},
                              {"environment", environment},
                              {"dailyRewards", nlohmann::json::array()}}}};
  return yorl::test::loadEditedFixtureDatabase([&package](nlohmann::json& packages) {
    auto& list = packages["packages"];
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
      if ((*entry)["runtime"]["id"] == "wander_club") {
        list.erase(entry);
        break;
      }
    }
    list.push_back(package);
  });
}

// A game in the room after its environment's first tick, the outputs taken.
std::unique_ptr<yorl::test::FixtureGame> ambientGame(const yorl::Database& database, const std::string& room) {
  auto fixture = std::make_unique<yorl::test::FixtureGame>(database);
  yorl::test::PlayedGame& game = fixture->played;
  game.localization.setLanguagePreference("en");
  game.newGame();
  game.setCurrentRoom(room);
  game.feature<yorl::ScriptEnvironmentSteps>().tickScriptEnvironment(1000, 2);
  (void)game.takeOutputs();
  return fixture;
}

// One 20 ms tick of the environment holding 64 actors, every one waiting: the player and the nearby characters are
// told again, each actor is looked at, nothing is shown.
void AmbientTickOf64WaitingActors(benchmark::State& state) {
  static const yorl::Database database = ambientCrowdDatabase();
  const auto fixture = ambientGame(database, "klang_reise15");
  if (fixture->played.feature<yorl::ScriptEnvironmentSteps>().scriptEnvironment().actorStates().size() != 64)
    state.SkipWithError("not 64 actors");
  yorl::test::PlayedGame& game = fixture->played;
  std::uint64_t now = 1000;
  for (auto _ : state) {
    now += 20;
    benchmark::DoNotOptimize(game.feature<yorl::ScriptEnvironmentSteps>().tickScriptEnvironment(now, 2));
  }
  if (!game.takeOutputs().empty()) state.SkipWithError("the crowd said something");
}
BENCHMARK(AmbientTickOf64WaitingActors)->Unit(benchmark::kMicrosecond);

// One tick of the fixture's environment at a moment with nothing due.
void AmbientTickNothingDue(benchmark::State& state) {
  const auto fixture = ambientGame(yorl::test::sharedFixtureDatabase(), "foxwood_glade");
  yorl::test::PlayedGame& game = fixture->played;
  for (auto _ : state)
    benchmark::DoNotOptimize(game.feature<yorl::ScriptEnvironmentSteps>().tickScriptEnvironment(1000, 2));
  if (!game.takeOutputs().empty()) state.SkipWithError("the idle tick said something");
}
BENCHMARK(AmbientTickNothingDue)->Unit(benchmark::kMicrosecond);

// The window's whole 20 ms tick on route 1 of the shipped world, where Beekeeper Hedda stands, while the observation
// scheduler times its quiet period (budget 5 µs: it runs 50 times a second).
void ObservationTickInAQuietRoom(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  game.setCurrentRoom("route1");
  (void)game.takeOutputs();
  game.ambientTick(1000, 2);
  for (auto _ : state) benchmark::DoNotOptimize(game.ambientTick(1000, 2));
  if (!game.takeOutputs().empty()) state.SkipWithError("the quiet tick said something");
}
BENCHMARK(ObservationTickInAQuietRoom)->Unit(benchmark::kMicrosecond);

// A Bag of 10000 entries at the count limit, over twelve kinds of generated items (one per Bag group) with their
// names in the catalog: the Bag opened by groups, its group menu's first row queued.
void BagOfTenThousandByGroups(benchmark::State& state) {
  static constexpr const char* kKinds[] = {"heal", "ball", "rod",     "battleboost", "berry", "tm",
                                           "hm",   "held", "vitamin", "husknut",     "quest", "repel"};
  yorl::Database database;
  database.maps["home"].id = "home";
  yorl::test::Messages names = yorl::test::englishMessages();
  std::map<std::string, std::int32_t> bag;
  for (int index = 0; index < 10000; ++index) {
    const std::string id = "gen_" + std::to_string(100000 + index);
    yorl::Item& item = database.items[id];
    item.identifier = id;
    item.category = kKinds[index % 12];
    names["terms.item." + id] = "Item " + std::to_string(index);
    bag[id] = 9999;
  }
  database.localization = yorl::test::catalogLocalization(names);
  FixedRandom random;
  yorl::test::KeptGame kept(database, random, nullptr, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.state.inventory = std::move(bag);
  game.feature<yorl::PartyOperations>().openBag();
  if (game.menus().current() != "itemgroups" || game.menus().rows().size() != 14) {
    state.SkipWithError("the Bag did not open by groups");
  }
  game.takeOutputs();
  for (auto _ : state) {
    game.feature<yorl::PartyOperations>().openBag();
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
  }
}
BENCHMARK(BagOfTenThousandByGroups)->Unit(benchmark::kMillisecond);

// A Box of 10000 over every shipped species, levels spread over 1..100, every ninth an Egg and every fourth with a
// nickname (some starting with an umlaut): the withdraw list sorted by name, number or level (the first argument),
// filtered by the flying type (either of two types) when the second argument is 1 or unfiltered, built and opened
// with its first row queued.
void SortedFilteredBoxOfTenThousand(benchmark::State& state) {
  const yorl::Database& database = shippedWorld();
  FixedRandom random;
  yorl::test::KeptGame kept(
      database, random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  std::vector<std::int32_t> species;
  for (const auto& [number, record] : database.species) species.push_back(number);
  for (std::size_t position = 0; position < 10000; ++position) {
    yorl::Zevuduz stored;
    stored.species = species[(position * 37) % species.size()];
    stored.level = 1 + static_cast<std::int32_t>(position % 100);
    stored.hp = 10;
    if (position % 9 == 0) stored.eggSteps = 200;
    if (position % 4 == 0) stored.nickname = (position % 8 == 0 ? "\xC3\x84" : "b") + std::to_string(position % 613);
    game.state.storage.push_back(stored);
  }
  auto& party = static_cast<yorl::PartyFeature&>(game.feature<yorl::PartyOperations>());
  party.resetStorageState();
  party.storageView.storageTypeFilter = state.range(1) == 1 ? 9 : -1;
  party.storageView.storageSort = static_cast<std::int32_t>(state.range(0));
  party.storageList("withdraw");
  if (game.menus().current() != "withdraw" || party.storageView.storageVisible.size() < 100) {
    state.SkipWithError("the Box list did not list its Zevuduz");
  }
  game.takeOutputs();
  for (auto _ : state) {
    party.storageList("withdraw");
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
  }
  state.counters["listed"] = static_cast<double>(party.storageView.storageVisible.size());
}
BENCHMARK(SortedFilteredBoxOfTenThousand)->ArgsProduct({{1, 2, 3}, {1, 0}})->Unit(benchmark::kMillisecond);

// ---- move service: the moves a level-100 Zevuduz can remember (budget 50 µs) ----
void RememberableMovesAtLevelHundred(benchmark::State& state) {
  const yorl::Database& database = shippedWorld();
  const yorl::Zevuduz member = yorl::createZevuduz(database, 1, 100, nullptr, 0);
  for (auto _ : state) {
    std::vector<std::string> moves = yorl::rememberableMoves(database, member);
    benchmark::DoNotOptimize(moves.data());
  }
}
BENCHMARK(RememberableMovesAtLevelHundred)->Unit(benchmark::kMicrosecond);

// ---- Zariviv: the known list with every species of the shipped world known, in name order (budget 5 ms) ----
void ZareruzKnownListByName(benchmark::State& state) {
  FixedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; }, nullptr, nullptr);
  yorl::test::PlayedGame& game = kept.played;
  game.newGame();
  for (const auto& [number, record] : shippedWorld().species) game.state.caught.insert(number);
  auto& zareruz = *game.findFeature<yorl::ZareruzFeature>();
  zareruz.dexSortByName = true;
  zareruz.showZareruzCategory(0);
  if (game.menus().current() != "dexlist" || zareruz.dexSpecies.size() != shippedWorld().species.size()) {
    state.SkipWithError("the known list did not list every species");
  }
  game.takeOutputs();
  for (auto _ : state) {
    zareruz.showZareruzCategory(0);
    std::vector<yorl::GameOutput> outputs = game.takeOutputs();
    benchmark::DoNotOptimize(outputs.data());
  }
  state.counters["listed"] = static_cast<double>(zareruz.dexSpecies.size());
}
BENCHMARK(ZareruzKnownListByName)->Unit(benchmark::kMillisecond);

// ---- journal: the open tasks of 200 noted quest givers in 20 rooms (budget 2 ms) ----
void JournalOpenTasksOfTwoHundred(benchmark::State& state) {
  yorl::test::PlayedHarness harness;
  yorl::test::PlayedGame& game = *harness.game;
  for (int room = 0; room < 20; ++room) {
    yorl::Map& map = harness.database.maps["room" + std::to_string(room)];
    for (int person = 0; person < 10; ++person) {
      yorl::Actor actor;
      actor.id = "giver" + std::to_string(room * 10 + person);
      actor.role = person % 2 == 0 ? "quest" : "survey";
      actor.name = yorl::LocalizedText(actor.id);
      map.actors.push_back(actor);
      game.state.flags.insert("journal:" + actor.id);
    }
  }
  game.feature<yorl::WorldOperations>().indexActors();
  const yorl::JournalFeature& journal = *game.findFeature<yorl::JournalFeature>();
  std::size_t listed = 0;
  for (auto _ : state) {
    const std::vector<yorl::JournalRow> rows = journal.journalRows(yorl::JournalCategory::Open);
    listed = rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  if (listed != 200) state.SkipWithError("the open list did not hold every noted person");
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(JournalOpenTasksOfTwoHundred)->Unit(benchmark::kMicrosecond);

// ---- Hall of Fame: 1000 winning teams of six, read, checked and sorted (budget 5 ms) ----
void HallOfFameOfAThousandTeams(benchmark::State& state) {
  yorl::State saved;
  for (std::int32_t number = 1; number <= 1000; ++number) {
    yorl::HallOfFameEntry entry{number, "20240513", {}};
    for (std::int32_t member = 0; member < 6; ++member) {
      entry.members.push_back({25 + member, 50 + member, member % 2 == 0 ? "" : "Zip \"the\" fast", member == 3});
    }
    saved.flags.insert(yorl::writeHallOfFameEntry(entry));
  }
  for (auto _ : state) {
    std::vector<yorl::HallOfFameEntry> entries = yorl::readHallOfFame(saved);
    if (entries.size() != 1000) state.SkipWithError("the Hall did not read every team");
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(HallOfFameOfAThousandTeams)->Unit(benchmark::kMillisecond);

// The phone's tick after a direction key with forty saved numbers, none of them due: every check down to the search
// for a caller runs each time. Should stay under 50 microseconds.
void PhoneTickWithFortyContacts(benchmark::State& state) {
  yorl::Database database;
  yorl::test::fillDatabase(database);
  database.maps["far"].id = "far";
  std::vector<std::string> ids;
  for (int i = 0; i < 40; ++i) {
    const std::string id = "contact_" + std::to_string(100 + i);
    yorl::Actor actor;
    actor.id = id;
    actor.role = "contact";
    actor.name = yorl::LocalizedText("Caller");
    database.maps["home"].actors.push_back(actor);
    database.contacts[id] = yorl::PhoneContact{"home", "0123456", "call", "story2", "story3", "1,25"};
    ids.push_back(id);
  }
  FixedRandom random;
  std::int64_t now = 1700000000;
  yorl::test::KeptGame kept(
      database, random, [] { return 12; },
      [] {
        return yorl::CalendarDay{2024, 5, 13, 0};
      },
      [&now] { return now; });
  yorl::test::PlayedGame& game = kept.played;
  game.state.map = "far";
  for (const std::string& id : ids) {
    game.state.flags.insert("phone_number:" + id);
    game.state.defeated.insert(id);
    yorl::setPhoneValue(game.state, "due:" + id, now + 10000000);
  }
  yorl::PhoneFeature& phone = *game.findFeature<yorl::PhoneFeature>();
  // Past the active play a first call needs.
  for (int tick = 0; tick < 80; ++tick) {
    now += 5;
    phone.phoneTick();
  }
  for (auto _ : state) {
    now += 5;
    phone.phoneTick();
  }
  state.counters["calls"] = static_cast<double>(yorl::phoneValue(game.state, "count"));
}
BENCHMARK(PhoneTickWithFortyContacts)->Unit(benchmark::kMicrosecond);

// ---- excavation: one chisel stroke on a 4 × 4 site, up to its changed cells (budget 20 µs) ----
void ExcavationChiselStroke(benchmark::State& state) {
  yorl::ExcavationSite site;
  site.width = 4;
  site.height = 4;
  site.strikes = 99;
  site.rewardCount = 1;
  site.layers = "3333333333333333";
  site.name = "Wall";
  site.rewardItem = "hard_stone";
  site.cells = {5, 6, 9, 10};
  yorl::State fresh;
  fresh.map = "echo_grotto";
  fresh.flags = {"badge:1", "story:intro", "quest:ranger", "object:patch", "excavation:other:done"};
  const yorl::ExcavationStepContext context{"digger", "echo_grotto", 1, false};
  yorl::ExcavationStepRequest request{yorl::kExcavationDig,
                                      yorl::kExcavationChisel,
                                      0,
                                      "digger",
                                      "echo_grotto",
                                      1,
                                      yorl::excavationProgress(fresh, "digger", site).signature};
  for (auto _ : state) {
    yorl::State dug = fresh;
    const yorl::ExcavationStepResult result = yorl::applyExcavationStep(dug, site, context, request);
    benchmark::DoNotOptimize(result.changed.data());
  }
}
BENCHMARK(ExcavationChiselStroke)->Unit(benchmark::kMicrosecond);

// ---- the nursery: one step with two Day Care partners and six Eggs in the party (budget 20 microseconds) ----

void NurseryStepWithSixEggs(benchmark::State& state) {
  yorl::test::ScriptedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; },
      [] {
        return yorl::CalendarDay{2024, 3, 5, 1};
      },
      [] { return std::int64_t{1700000000}; });
  yorl::test::PlayedGame& game = kept.played;
  const auto make = [](std::int32_t species, std::uint32_t personality, std::uint32_t trainerId) {
    yorl::Zevuduz zevuduz = yorl::createZevuduz(shippedWorld(), species, 30, nullptr, trainerId);
    zevuduz.personality = personality;
    return zevuduz;
  };
  game.state.daycare = {make(1, 0x00, 1), make(1, 0xFF, 2)};
  for (int i = 0; i < 6; ++i) {
    yorl::Zevuduz egg = make(4, 0, 1);
    egg.eggSteps = 1000;
    game.state.party.push_back(egg);
  }
  yorl::DaycareFeature& daycare = *game.findFeature<yorl::DaycareFeature>();
  for (auto _ : state) {
    // Eggs and a waiting Egg are kept as they were, so every step does the same work as a walk would.
    if (game.state.party.front().eggSteps < 10) {
      for (yorl::Zevuduz& egg : game.state.party) egg.eggSteps = 1000;
    }
    game.state.nursery.clear();
    benchmark::DoNotOptimize(daycare.nurseryStep());
  }
  (void)game.takeOutputs();
}
BENCHMARK(NurseryStepWithSixEggs)->Unit(benchmark::kMicrosecond);

// ---- town pastimes: the fingerprint of a full Zevuduz, which a salon or studio compares before it acts (budget
// 20 µs) ----
void ZevuduzFingerprintOfAFullZevuduz(benchmark::State& state) {
  yorl::Zevuduz zevuduz;
  zevuduz.species = 25;
  zevuduz.level = 100;
  zevuduz.nickname = std::string(10, '"') + "\\Zap";
  zevuduz.caughtPlace = "echo_grotto";
  zevuduz.heldItem = "potion";
  zevuduz.pendingMove = "move_a";
  zevuduz.lastMove = "move_b";
  zevuduz.pendingMoves = {"move_c", "move_d", "move_e", "move_f"};
  zevuduz.moves = {{"move_a", 15, 3, {}}, {"move_b", 30, 3, {}}, {"move_c", 15, 3, {}}, {"move_d", 15, 3, {}}};
  zevuduz.ev = {252, 252, 4, 0, 0, 0};
  zevuduz.appliedEV = zevuduz.ev;
  for (auto _ : state) {
    std::string fingerprint = yorl::zevuduzFingerprint(zevuduz);
    benchmark::DoNotOptimize(fingerprint.data());
  }
}
BENCHMARK(ZevuduzFingerprintOfAFullZevuduz)->Unit(benchmark::kMicrosecond);

// ---- the day's swarm: one land table of eight slots reweighted for the swarm species of its area (budget 2 µs) ----
void DailySwarmOneTable(benchmark::State& state) {
  yorl::test::ScriptedRandom random;
  yorl::test::KeptGame kept(
      shippedWorld(), random, [] { return 12; },
      [] {
        return yorl::CalendarDay{1970, 1, 1, 3};
      },
      [] { return std::int64_t{0}; });
  yorl::test::PlayedGame& game = kept.played;
  const yorl::EventsFeature& events = *game.findFeature<yorl::EventsFeature>();
  const std::string area = events.todaysSwarm();
  if (area.empty()) {
    state.SkipWithError("the shipped world has no swarm today");
    return;
  }
  // The swarm species (a tenth of the table) among seven others, so that every call reweights it.
  std::vector<yorl::EncounterSlot> slots{{shippedWorld().broadcasts.at(area).species, 3, 5, 10}};
  for (const auto& [species, weight] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {1, 30}, {2, 30}, {3, 30}, {4, 20}, {5, 20}, {6, 10}, {8, 5}}) {
    slots.push_back(yorl::EncounterSlot{species, 3, 5, weight});
  }
  for (auto _ : state) {
    std::vector<yorl::EncounterSlot> reweighted = events.applyDailySwarm(area, slots);
    benchmark::DoNotOptimize(reweighted.data());
  }
}
BENCHMARK(DailySwarmOneTable)->Unit(benchmark::kMicrosecond);

}  // namespace
