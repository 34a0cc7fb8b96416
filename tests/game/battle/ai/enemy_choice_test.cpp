// The opponent's choice: which trainers choose by score, the candidates at nine tenths of the best score, forced
// and encored slots, the rules of damaging and status moves and the plain choice's Stockpile penalty. (A trained
// opponent picking its super-effective move in a round played through the game object is in the battle flow tests.)
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "content/battle_rules.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/ai/enemy_choice.h"
#include "game/battle/battle_flow_content.h"
#include "game/battle/effect_bench.h"
#include "game/battle/rules/usable_moves.h"

namespace yorl {
namespace {

using testing::ScriptedDraw;
using testing::ScriptedRandom;

// A content record for a move of the built-in table that the engine's small list lacks.
void addChoiceMove(Database& database, const char* id, std::int32_t type, std::int32_t power, std::int32_t accuracy,
                   std::int32_t category, const char* tag) {
  // Assigning through `[]` adds the move or overwrites one with the same id. Accuracy goes last in
  // `benchMove`, after a fixed 0, although it comes before the category in this helper's own
  // parameters.
  database.moves[id] = testing::benchMove(id, type, power, category, tag, 0, accuracy);
}

// Species 4 is fire; species 1 is grass and poison.
void giveChoiceTypes(Database& database) {
  // `at` throws for a species that is not there, so the engine database has to contain species 4
  // and 1 before this runs.
  database.species.at(4).firstType = 1;
  Species& grass = database.species.at(1);
  grass.firstType = 4;
  grass.secondType = 7;
  // The second type is set together with its flag. SolarBeam's expected factor of 0.25 needs both
  // types of this species to count.
  grass.hasSecondType = true;
}

// The scoring battler is the opponent on side 1 and its foe is the player on side 0. Arrays of the
// battle state that are indexed by side therefore describe the foe at 0, such as `reflectTurns[0]`
// or `mistTurns[0]`.
struct ChoiceFixture {
  Database database = testing::engineDatabase();
  // The scoring battler (species 4, fire) and its foe (species 1, grass and poison), both at level 50.
  Zevuduz battler;
  Zevuduz foe;
  BattleState battle;

  ChoiceFixture() {
    giveChoiceTypes(database);
    // Accuracy 0 does not scale a score down: Hail is expected at its full 18 in clear weather.
    addChoiceMove(database, "hail", 5, 0, 0, 2, "");
    addChoiceMove(database, "sunny_day", 1, 0, 0, 2, "");
    addChoiceMove(database, "perish_song", 0, 0, 0, 2, "");
    addChoiceMove(database, "future_sight", 10, 80, 90, 1, "");
    addChoiceMove(database, "stockpile", 0, 0, 0, 2, "");
    addChoiceMove(database, "swallow", 0, 0, 0, 2, "");
    addChoiceMove(database, "spikes", 8, 0, 0, 2, "");
    addChoiceMove(database, "power_swap", 10, 0, 0, 2, "");
    addChoiceMove(database, "heart_swap", 10, 0, 0, 2, "");
    addChoiceMove(database, "power_trick", 10, 0, 0, 2, "");
    // The accuracy of 60 enters the score, so the sleep rule's 24 becomes 24 * 0.6 = 14.4.
    addChoiceMove(database, "hypnosis", 10, 0, 60, 2, "sleep");
    // These moves get accuracy 100, which leaves the points of their rules unscaled in the
    // expected scores.
    for (const char* id : {"role_play", "skill_swap", "gastro_acid", "embargo", "encore", "tickle", "captivate",
                           "confuse_ray", "supersonic", "swagger", "flatter"}) {
      addChoiceMove(database, id, 0, 0, 100, 2, "");
    }
    addChoiceMove(database, "worry_seed", 4, 0, 100, 2, "");
    // The battler starts without moves, so a test has to call `learn` before it asks for a score
    // or a choice.
    battler = testing::engineBattler(database, 4, {});
    foe = testing::engineBattler(database, 1, {"tackle"});
    battle.running = true;
    // The battle receives a copy of the battler as it is now. Moves, HP and stages that a test
    // changes later reach the scoring through the fixture's `battler`, not through this entry.
    battle.opponents = {battler};
  }

  // Both fields are needed: the number names the ability and the flag makes it replace the one
  // from the species.
  static void giveAbility(Zevuduz& battler, std::int32_t ability) {
    battler.abilityOverridden = true;
    battler.abilityOverride = ability;
  }

  // The old list is cleared first, so the position of an id in the argument is the slot number
  // that the tests expect.
  void learn(std::vector<std::string> moves) {
    battler.moves.clear();
    for (std::string& id : moves) battler.moves.push_back(ZevuduzMove{std::move(id), 10, 0, std::nullopt});
  }

  // The input is rebuilt on each call, so weather or screens changed between two calls are picked
  // up. Without a battle the weather name is still passed on; only the pointer is null.
  std::vector<AiMoveScore> scores(bool withBattle = true) {
    AiScoringInput input;
    input.weatherName = battle.weatherName;
    input.battle = withBattle ? &battle : nullptr;
    input.side = 1;
    return aiMoveScores(database, battler, foe, input);
  }

  // The entry is looked up by its slot and not by its position, because a skipped move leaves no
  // entry and shifts those after it.
  double scoreOf(std::uint64_t slot, bool withBattle = true) {
    for (const AiMoveScore& entry : scores(withBattle)) {
      if (entry.slot == slot) return entry.score;
    }
    // A missing entry fails the test without stopping it. The -1 that follows matches none of the
    // expected scores, so a skipped move cannot pass for one that scored 0.
    ADD_FAILURE() << "no score for slot " << slot;
    return -1.0;
  }

  // The script states which draws the choice may ask for. An empty one is used where the slot must
  // be found without chance.
  std::uint64_t choose(std::vector<ScriptedDraw> draws) {
    ScriptedRandom random(std::move(draws));
    return scoreAiMoves(database, battler, foe, battle.weatherName, random, nullptr, 0, false, &battle, 1);
  }
};

TEST(EnemyChoice, TrainedOpponentsChooseByScore) {
  struct TrainerCase {
    const char* id;
    bool wild;
    bool scored;
  };
  ChoiceFixture fixture;
  // The key is the arena's leader and the list holds its other trainer. Both ids are looked up
  // below and both must choose by score.
  fixture.database.arenas["arena_leader"] = {"arena_trainer"};
  Actor trained;
  trained.id = "trained_hiker";
  trained.trainerOptions.ai = 1;
  Actor basic;
  basic.id = "basic_hiker";
  // The two actors differ in their `ai` option, so the trained one is scored and the basic one is
  // not. They have to be placed on a map, which is where their options can be found by trainer id.
  fixture.database.maps["home"].actors = {trained, basic};
  // The near misses matter as much as the hits. "trainer_champion2" shows that starting with the
  // champion's id is not enough, and "trainer_league_2" in a wild battle shows that the wild flag
  // overrules a matching id.
  const TrainerCase cases[] = {
      {"mirror:zavuziz", false, true},     {"zavuziz_mirror", false, true},   {"arena_leader", false, true},
      {"arena_trainer", false, true},      {"trainer_league_2", false, true}, {"trainer_champion", false, true},
      {"tower_fighter_7", false, true},    {"trained_hiker", false, true},    {"basic_hiker", false, false},
      {"trainer_champion2", false, false}, {"trainer_league_2", true, false}, {"", false, false},
  };
  for (const TrainerCase& c : cases) {
    // Each row sets both the id and the wild flag, so one fixture can serve them all without
    // carrying anything over.
    fixture.battle.trainerId = c.id;
    fixture.battle.wild = c.wild;
    EXPECT_EQ(scoredChoiceApplies(fixture.database, fixture.battle), c.scored) << c.id << " wild " << c.wild;
  }
}

TEST(EnemyChoice, DamageScoresFollowTheEstimateTypesScreensAndAccuracy) {
  ChoiceFixture fixture;
  fixture.learn({"tackle", "ember", "swift", "solarbeam"});
  const Species& own = fixture.database.species.at(4);
  const Species& other = fixture.database.species.at(1);
  // The estimate of the foe's Defense and Sp. Def from its base stats, then the damage in floating point.
  const auto estimate = [&](std::int32_t base, std::int32_t attack, std::int32_t power) {
    // At level 50 this comes to the base stat plus 13: base 49 gives 114 * 50 / 100 + 5 = 62. The
    // lower bound of 1 keeps the divisor below from reaching zero.
    const double defense = std::max(1.0, static_cast<double>((2 * base + 16) * 50) / 100.0 + 5.0);
    // The level term is 2 * 50 / 5 + 2 = 22. With attack 60, power 35 and defense 62 the result is
    // 60 * 22 * 35 / 62 / 50, about 14.9. Nothing is rounded on the way, unlike damage in whole
    // numbers.
    return static_cast<double>(attack) * (2.0 * 50 / 5.0 + 2.0) * power / defense / 50.0;
  };
  // The attacker's own stat is exact while the foe's is estimated. Tackle has no type bonus from a
  // fire battler, so only its accuracy of 95 percent scales the sum.
  const double tackle = (estimate(other.baseStats[2], battleStat(own, fixture.battler, 1), 35) + 2.0) * 0.95;
  // Fire is doubled against grass and neutral against poison, and 1.5 is the bonus for a move of
  // the battler's own type.
  const double ember = 2.0 * (estimate(other.baseStats[4], battleStat(own, fixture.battler, 3), 40) + 2.0) * 1.5;
  const double swift = estimate(other.baseStats[4], battleStat(own, fixture.battler, 3), 60) + 2.0;
  // Grass is halved by both of the foe's types, which makes 0.25. The 0.55 applies while the move
  // needs its charging turn.
  const double solarbeam = 0.25 * (estimate(other.baseStats[4], battleStat(own, fixture.battler, 3), 120) + 2.0) * 0.55;
  EXPECT_DOUBLE_EQ(fixture.scoreOf(0), tackle);
  EXPECT_DOUBLE_EQ(fixture.scoreOf(1), ember);
  EXPECT_DOUBLE_EQ(fixture.scoreOf(2), swift);
  EXPECT_DOUBLE_EQ(fixture.scoreOf(3), solarbeam);
  fixture.battle.weatherName = "sun";
  EXPECT_DOUBLE_EQ(fixture.scoreOf(3), solarbeam / 0.55) << "SolarBeam fires at once in sun";
  // The sun is cleared before the screen goes up, so the next two checks differ from the first
  // ones by Reflect alone.
  fixture.battle.weatherName.clear();
  fixture.battle.reflectTurns[0] = 3;
  EXPECT_DOUBLE_EQ(fixture.scoreOf(0), tackle * 0.5) << "Reflect on the foe's side halves a physical move";
  EXPECT_DOUBLE_EQ(fixture.scoreOf(1), ember) << "Reflect leaves a special move";
}

TEST(EnemyChoice, StatusAndFieldRulesSetTheirScores) {
  struct StatusCase {
    const char* name;
    const char* move;
    std::function<void(ChoiceFixture&)> arrange;
    bool withBattle;
    double score;
  };
  const auto none = [](ChoiceFixture&) {};
  // The swap rows work out to 8 points for each stage gained. Power Swap gains (2 - 1) + (1 - 0) =
  // 2 stages, so 16; Heart Swap gains 1 from the stages and 2 from the critical-hit bonus, so 24.
  // A swap that would bring a loss scores 0.
  const StatusCase cases[] = {
      {"Sleep Talk while asleep", "sleep_talk", [](ChoiceFixture& f) { f.battler.status = 4; }, true, 100.0},
      {"Sleep Talk while awake", "sleep_talk", none, true, 0.0},
      {"Hail in clear weather", "hail", none, true, 18.0},
      {"Hail falling for a while", "hail",
       [](ChoiceFixture& f) { f.battle.weatherName = "hail", f.battle.weatherTurns = 3; }, true, 0.0},
      {"Hail falling for good", "hail",
       [](ChoiceFixture& f) { f.battle.weatherName = "hail", f.battle.weatherTurns = -1; }, true, 18.0},
      {"Sunny Day in sun", "sunny_day", [](ChoiceFixture& f) { f.battle.weatherName = "sun"; }, true, 0.0},
      {"Perish Song", "perish_song", none, true, 18.0},
      {"Perish Song already counting", "perish_song", [](ChoiceFixture& f) { f.foe.perishCount = 2; }, true, 0.0},
      {"Future Sight", "future_sight", none, true, 22.0 * 0.9},
      {"Future Sight already pending", "future_sight", [](ChoiceFixture& f) { f.battle.futureHits[0].turns = 2; }, true,
       0.0},
      {"Future Sight without a battle state", "future_sight", none, false, 0.0},
      {"Power Swap against raised foe stages", "power_swap",
       [](ChoiceFixture& f) { f.foe.stages[0] = 2, f.foe.stages[2] = 1, f.battler.stages[0] = 1; }, true, 16.0},
      {"Power Swap against lowered foe stages", "power_swap", [](ChoiceFixture& f) { f.foe.stages[0] = -2; }, true,
       0.0},
      {"Heart Swap counts the critical-hit stage", "heart_swap",
       [](ChoiceFixture& f) { f.foe.stages[6] = 1, f.foe.critStageBonus = 2; }, true, 24.0},
      {"Power Trick without a physical move raises Defense", "power_trick", none, true, 12.0},
      {"Power Trick beside a physical move would lower Attack", "power_trick",
       [](ChoiceFixture& f) {
         // The list is replaced as a whole, with Power Trick first again, because the loop reads
         // the score of slot 0.
         f.learn({"power_trick", "tackle"});
       },
       true, 0.0},
      {"Spikes", "spikes", none, true, 18.0},
      {"Spikes at three layers", "spikes", [](ChoiceFixture& f) { f.battle.hazards[0].spikes = 3; }, true, 0.0},
      {"Spikes when hurt", "spikes", [](ChoiceFixture& f) { f.battler.hp = 1; }, true, 0.0},
      {"Stockpile healthy", "stockpile", none, true, 18.0},
      {"Stockpile hurt", "stockpile", [](ChoiceFixture& f) { f.battler.hp = 1; }, true, 4.0},
      {"sleep move on a healthy foe, with its accuracy", "hypnosis", none, true, 24.0 * 0.6},
      {"sleep move on a poisoned foe", "hypnosis", [](ChoiceFixture& f) { f.foe.status = 1; }, true, 0.0},
  };
  for (const StatusCase& c : cases) {
    ChoiceFixture fixture;
    fixture.learn({c.move});
    // The arrangement runs after `learn` so that a row can still change the move list.
    c.arrange(fixture);
    // An expected 0 here means that the move was scored and found useless. A move left out of the
    // scoring would fail inside `scoreOf`.
    EXPECT_DOUBLE_EQ(fixture.scoreOf(0, c.withBattle), c.score) << c.name;
  }
  // A foe whose species has no Attack at all: Counter expects nothing back, Mirror Coat the full share.
  ChoiceFixture counters;
  // Counter answers physical damage and Mirror Coat special damage. With base Attack 0 and base
  // Sp. Atk 100, everything the foe is expected to deal falls to Mirror Coat.
  counters.database.species.at(1).baseStats[1] = 0;
  counters.database.species.at(1).baseStats[3] = 100;
  counters.learn({"counter", "mirror_coat"});
  // A third of the full HP is the damage expected, and the last factor doubles it as these moves
  // do. A battler with 120 HP would give 40 * 0.8 * 2 = 64.
  const double returned = (zevuduzStat(counters.database.species.at(4), counters.battler, 0) / 3) * 0.8 * 2.0;
  EXPECT_DOUBLE_EQ(counters.scoreOf(0), 0.0);
  EXPECT_DOUBLE_EQ(counters.scoreOf(1), returned);
  ChoiceFixture stocked;
  stocked.learn({"stockpile"});
  stocked.battler.stockpileCount = 3;
  // An empty list differs from a score of 0: a skipped move can never be a candidate, while one at
  // 0 still is when nothing scores better.
  EXPECT_TRUE(stocked.scores().empty()) << "Stockpile at three layers is skipped";
  ChoiceFixture nature;
  nature.learn({"nature_power"});
  EXPECT_TRUE(nature.scores(false).empty()) << "Nature Power without a battle state is skipped";
}

// The rules of the moves that change abilities, restrict the foe, lower its stats or confuse it; an empty score
// means the move is skipped altogether.
// Content moves carry their display name in the second text column; the rules still find a move by its identifier.
TEST(EnemyChoice, RulesFindTheMoveByItsIdentifierWhateverItsDisplayName) {
  const struct {
    const char* move;
    const char* name;
  } cases[] = {{"hail", "Hail"}, {"perish_song", "Perish Song"}, {"future_sight", "Future Sight"}};
  for (const auto& c : cases) {
    ChoiceFixture fixture;
    fixture.learn({c.move});
    // The score is taken before the record is renamed, in the same fixture, so the name is the
    // only thing that changes between the two readings.
    const double byIdentifier = fixture.scoreOf(0);
    fixture.database.moves.at(c.move).text2 = c.name;
    EXPECT_EQ(fixture.scoreOf(0), byIdentifier) << c.move;
  }
}

TEST(EnemyChoice, AbilityRestrictionStatDropAndConfusionRulesSetTheirScores) {
  struct FoeRuleCase {
    const char* name;
    const char* move;
    std::function<void(ChoiceFixture&)> arrange;
    // No value means that the move must not appear in the scores at all; 0.0 means that it appears
    // and is worth nothing.
    std::optional<double> score;
  };
  const auto none = [](ChoiceFixture&) {};
  const auto hurt = [](ChoiceFixture& f) { f.battler.hp = 1; };
  // The ability is captured by value because the returned function runs in the loop below, long
  // after this call has ended.
  const auto foeAbility = [](std::int32_t ability) {
    return [ability](ChoiceFixture& f) { ChoiceFixture::giveAbility(f.foe, ability); };
  };
  const auto foeItem = [](ChoiceFixture& f) { f.foe.heldItem = "leftovers"; };
  const auto foeUsedTackle = [](ChoiceFixture& f) { f.foe.lastMove = "tackle"; };
  // Being down to 1 HP costs Tickle, Confuse Ray and Swagger 11 points each: 18 becomes 7 and 17
  // becomes 6. Tickle keeps its 18 as long as one of its two stats can still fall, as against
  // Hyper Cutter, and reaches 0 when both are at -6.
  const FoeRuleCase cases[] = {
      {"Role Play with the same ability", "role_play",
       [](ChoiceFixture& f) {
         ChoiceFixture::giveAbility(f.battler, kOwnTempo), ChoiceFixture::giveAbility(f.foe, kOwnTempo);
       },
       0.0},
      {"Role Play with nothing to copy", "role_play", none, std::nullopt},
      {"Role Play against another ability", "role_play", foeAbility(kInsomnia), 12.0},
      {"Skill Swap against another ability", "skill_swap", foeAbility(kInsomnia), 10.0},
      {"Skill Swap refused by a Griseous Orb", "skill_swap",
       [](ChoiceFixture& f) { ChoiceFixture::giveAbility(f.foe, kInsomnia), f.foe.heldItem = "griseous_orb"; },
       std::nullopt},
      {"Worry Seed", "worry_seed", none, 10.0},
      {"Worry Seed against Insomnia", "worry_seed", foeAbility(kInsomnia), 0.0},
      {"Gastro Acid against an active ability", "gastro_acid", foeAbility(kOwnTempo), 18.0},
      {"Gastro Acid against no ability", "gastro_acid", none, 0.0},
      {"Gastro Acid refused behind a substitute", "gastro_acid",
       [](ChoiceFixture& f) { ChoiceFixture::giveAbility(f.foe, kOwnTempo), f.foe.substituteHp = 10; }, std::nullopt},
      {"Embargo against a held item", "embargo", foeItem, 14.0},
      {"Embargo without an item", "embargo", none, 0.0},
      {"Embargo already running", "embargo", [&](ChoiceFixture& f) { foeItem(f), f.foe.embargoTurns = 2; }, 0.0},
      {"Embargo behind a substitute", "embargo", [&](ChoiceFixture& f) { foeItem(f), f.foe.substituteHp = 5; }, 0.0},
      {"Embargo after the item acted", "embargo", [&](ChoiceFixture& f) { foeItem(f), f.foe.quickClawActed = true; },
       0.0},
      {"Encore after a move with PP", "encore", foeUsedTackle, 18.0},
      {"Encore before any move", "encore", none, 0.0},
      {"Encore after the last PP", "encore", [&](ChoiceFixture& f) { foeUsedTackle(f), f.foe.moves[0].pp = 0; }, 0.0},
      {"Encore while under Encore", "encore",
       [&](ChoiceFixture& f) { foeUsedTackle(f), f.foe.encoredMove = "tackle", f.foe.encoreTurns = 2; }, 0.0},
      {"Encore after a move it cannot repeat", "encore",
       [](ChoiceFixture& f) {
         // The foe has to know the move it used last and have PP left for it. Otherwise one of the
         // other Encore rules would already explain the 0.
         f.foe.moves = {ZevuduzMove{"encore", 5, 0, std::nullopt}};
         f.foe.lastMove = "encore";
       },
       0.0},
      {"Tickle", "tickle", none, 18.0},
      {"Tickle when hurt", "tickle", hurt, 7.0},
      {"Tickle against Clear Body", "tickle", foeAbility(kClearBody), 0.0},
      {"Tickle lowers Defense past Hyper Cutter", "tickle", foeAbility(kHyperCutter), 18.0},
      {"Tickle at the lowest stages", "tickle", [](ChoiceFixture& f) { f.foe.stages[0] = -6, f.foe.stages[1] = -6; },
       0.0},
      {"Tickle against Mist", "tickle", [](ChoiceFixture& f) { f.battle.mistTurns[0] = 3; }, 0.0},
      {"Captivate on the other gender", "captivate", [](ChoiceFixture& f) { f.battler.personality = 255; }, 18.0},
      {"Captivate on the same gender", "captivate", none, 0.0},
      {"Captivate against Oblivious", "captivate",
       [](ChoiceFixture& f) { f.battler.personality = 255, ChoiceFixture::giveAbility(f.foe, kOblivious); }, 0.0},
      {"Captivate at the lowest Sp. Atk", "captivate",
       [](ChoiceFixture& f) { f.battler.personality = 255, f.foe.stages[2] = -6; }, 0.0},
      {"Confuse Ray", "confuse_ray", none, 17.0},
      {"Confuse Ray when hurt", "confuse_ray", hurt, 6.0},
      {"Confuse Ray on a confused foe", "confuse_ray", [](ChoiceFixture& f) { f.foe.confusionTurns = 2; }, 0.0},
      {"Confuse Ray against Own Tempo", "confuse_ray", foeAbility(kOwnTempo), 0.0},
      {"Confuse Ray against Safeguard", "confuse_ray", [](ChoiceFixture& f) { f.battle.safeguardTurns[0] = 3; }, 0.0},
      {"Confuse Ray against a substitute", "confuse_ray", [](ChoiceFixture& f) { f.foe.substituteHp = 5; }, 0.0},
      {"Confuse Ray is no sound for Soundproof", "confuse_ray", foeAbility(kSoundproof), 17.0},
      {"a sound that confuses against Soundproof", "supersonic", foeAbility(kSoundproof), 0.0},
      {"Swagger", "swagger", none, 17.0},
      {"Swagger when hurt", "swagger", hurt, 6.0},
      {"Swagger on a confused foe", "swagger", [](ChoiceFixture& f) { f.foe.confusionTurns = 2; }, 0.0},
      {"Swagger against a substitute", "swagger", [](ChoiceFixture& f) { f.foe.substituteHp = 5; }, 0.0},
      {"Swagger against Own Tempo", "swagger", foeAbility(kOwnTempo), 0.0},
      {"Flatter", "flatter", none, 17.0},
      {"Flatter against Safeguard", "flatter", [](ChoiceFixture& f) { f.battle.safeguardTurns[0] = 3; }, 0.0},
  };
  for (const FoeRuleCase& c : cases) {
    ChoiceFixture fixture;
    fixture.learn({c.move});
    c.arrange(fixture);
    const std::vector<AiMoveScore> scores = fixture.scores();
    // Rows without a score are settled first, so the value is read only when there is one.
    if (!c.score.has_value()) {
      EXPECT_TRUE(scores.empty()) << c.name;
      continue;
    }
    // This has to stop the test on a wrong size, because the next line reads the first entry.
    ASSERT_EQ(scores.size(), 1U) << c.name;
    EXPECT_DOUBLE_EQ(scores[0].score, *c.score) << c.name;
  }
}

TEST(EnemyChoice, CandidatesAreTheMovesAtNineTenthsOfTheBestAndAForcedSlotWins) {
  ChoiceFixture fixture;
  fixture.learn({"tackle", "ember"});
  // Even a single candidate takes a draw, from the range 0 to 0.
  EXPECT_EQ(fixture.choose({{0, 0, 0}}), 1U) << "only the super-effective move reaches nine tenths";
  // An awake Sleep Talk scores 0, so the candidates are slots 0 and 2. The draw picks a position
  // in that list and not a slot: position 1 is slot 2.
  fixture.learn({"tackle", "sleep_talk", "tackle"});
  EXPECT_EQ(fixture.choose({{0, 1, 1}}), 2U) << "two equal scores are both candidates";
  // Sleep Talk is useless while awake and Hail while it already falls for 4 turns. Nine tenths of
  // a best score of 0 is still 0, so all three slots qualify and position 1 is slot 1.
  fixture.learn({"sleep_talk", "hail", "sleep_talk"});
  fixture.battle.weatherName = "hail";
  fixture.battle.weatherTurns = 4;
  EXPECT_EQ(fixture.choose({{0, 2, 1}}), 1U) << "every move is a candidate when the best score is 0";
  fixture.battle.weatherName.clear();
  fixture.learn({"tackle", "ember"});
  // By score Ember would win here, as in the first check, so slot 0 can only come from the Encore.
  fixture.battler.encoredMove = "tackle";
  fixture.battler.encoreTurns = 2;
  fixture.battler.encoreSlot = 0;
  EXPECT_EQ(fixture.choose({}), 0U) << "the encored slot, without a draw";
  // The Encore is lifted first, so that the next result of slot 0 is owed to the recharge turn.
  fixture.battler.encoredMove.clear();
  fixture.battler.encoreSlot.reset();
  fixture.battler.rechargeTurns = 1;
  EXPECT_EQ(fixture.choose({}), 0U) << "a recharge turn";
  ScriptedRandom random({});
  // The last argument is the side, which may only be 0 or 1. The recharge turn is still set, so
  // the side is refused before a forced slot can be returned.
  EXPECT_THROW(
      scoreAiMoves(fixture.database, fixture.battler, fixture.foe, "", random, nullptr, 0, false, &fixture.battle, 2),
      std::invalid_argument);
}

TEST(EnemyChoice, AChargedTwoTurnMoveIsFinishedWhateverTheOtherMovesScore) {
  ChoiceFixture fixture;
  // Shadow Force spent its last PP on the charge turn; the only move left with PP is a pointless Stockpile.
  fixture.learn({"tackle", "shadow_force", "stockpile"});
  // Without PP in slots 0 and 1, an ordinary choice could only reach slot 2. That makes the answer
  // of slot 1 below proof of the continuation.
  fixture.battler.moves[0].pp = 0;
  fixture.battler.moves[1].pp = 0;
  fixture.battler.stockpileCount = 3;
  EXPECT_FALSE(mustContinueMove(fixture.battler));
  // This mark alone turns the answer around. Nothing else about the battler changes between the
  // two checks.
  fixture.battler.chargingMove = "shadow_force";
  EXPECT_TRUE(mustContinueMove(fixture.battler)) << "the move menu offers only the continuation";
  const gen4::BattleMoveSelection selection = usableBattleMoves(fixture.battler, &fixture.battle, &fixture.foe, 0);
  // The pending move is forced although its slot has 0 PP, and for the same reason the battler
  // does not have to struggle.
  EXPECT_TRUE(selection.forced);
  EXPECT_FALSE(selection.mustStruggle);
  EXPECT_EQ(selection.forcedSlot, std::optional<std::uint64_t>(1));
  EXPECT_EQ(fixture.choose({}), 1U) << "the hidden battler strikes instead of staying out of reach";
  // Slot 2 still has PP, so an empty move cannot be the reason for the refusal.
  EXPECT_EQ(moveSelectionFailure(fixture.database, fixture.battler, 2, &fixture.battle, &fixture.foe).kind, 2)
      << "another move is refused while the charge is pending";
}

TEST(EnemyChoice, ThePlainChoiceAvoidsPointlessStockpileMovesOnlyAgainstTrainers) {
  ChoiceFixture fixture;
  fixture.learn({"stockpile", "swallow", "tackle"});
  fixture.battler.stockpileCount = 3;
  // All three slots are offered as usable, so only the penalties can take one out of the choice.
  const std::vector<bool> usable{true, true, true};
  {
    // The range 0 to 0 shows that Tackle is the only candidate left, since both other moves carry
    // a penalty.
    ScriptedRandom random({{0, 0, 0}});
    EXPECT_EQ(plainEnemyChoice(fixture.database, fixture.battler, usable, false, random), 2U)
        << "Stockpile at three layers scores -10 and Swallow at full HP -8";
  }
  {
    // In the wild case the range grows to 0 to 2: all three moves tie, and position 0 is the
    // Stockpile that a trainer would avoid.
    ScriptedRandom random({{0, 2, 0}});
    EXPECT_EQ(plainEnemyChoice(fixture.database, fixture.battler, usable, true, random), 0U)
        << "a wild battle knows no penalty";
  }
  // `learn` replaces only the moves, so the count of 3 stays. With Tackle gone both moves are
  // below zero, and the choice still takes the better one: Swallow at -8 over Stockpile at -10.
  fixture.learn({"stockpile", "swallow"});
  {
    ScriptedRandom random({{0, 0, 0}});
    EXPECT_EQ(plainEnemyChoice(fixture.database, fixture.battler, {true, true}, false, random), 1U);
  }
}

}  // namespace
}  // namespace yorl
