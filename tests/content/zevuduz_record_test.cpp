// The Zevuduz record: defaults, value semantics, PP assignment, friendship bands and the battle resets.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "content/zevuduz.h"

namespace yorl {
namespace {

ZevuduzMove move(std::string id, std::int32_t pp, std::int32_t ppUps = 0) { return {std::move(id), pp, ppUps, {}}; }

// Stored facts that no reset may touch.
Zevuduz storedRecord() {
  Zevuduz z;
  z.iv = {1, 2, 3, 4, 5, 6};
  z.ev = {10, 0, 0, 0, 0, 20};
  z.appliedEV = {8, 0, 0, 0, 0, 16};
  z.personality = 0xDEADBEEF;
  z.trainerId = 12345;
  z.form = 0;
  z.instanceId = "z-1";
  z.extraMembers = nlohmann::json{{"future", 1}};
  z.feedingDay = FeedingDay{"2026-01-01", 2, {}};
  z.species = 25;
  z.level = 30;
  z.experience = 27000;
  z.hp = 50;
  z.daycareLevel = 12;
  z.friendship = 120;
  z.caughtPlace = "route_1";
  z.caughtBall = "ball";
  z.metDate = "2026-01-01";
  z.eggOrigin = EggOrigin{1, "2025-12-31", std::string("2026-01-02"), {}};
  z.nickname = "Sparky";
  z.heldItem = "light_ball";
  z.lastMove = "thundershock";
  z.preferredMove = "quick";
  z.originalTrainer = "Ada";
  z.moves = {move("thundershock", 20), move("quick", 25, 1)};
  z.pendingMove = "thunderbolt";
  z.pendingMoves = {"agility"};
  z.pendingEvolution = true;
  z.status = 1;
  z.statusTurns = 0;
  return z;
}

// Every battle field set to something other than its default.
void dirtyBattleFields(Zevuduz& z) {
  z.lockedMove = LockedMove{"outrage", 1, 2};
  z.copiedMoveRound = 3;
  z.abilityOverride = 36;
  z.abilityOverridden = true;
  z.abilitySuppressed = true;
  z.usedEntryAbilities = 5;
  z.flashFireBoost = true;
  z.itemLost = true;
  z.enteredRound = 4;
  z.choiceLockedMove = 33;
  z.embargoTurns = 2;
  z.quickClawActed = true;
  z.destinyBond = true;
  z.rage = true;
  z.grudge = true;
  z.powerTrick = true;
  z.perishSong = true;
  z.perishCount = 2;
  z.rampageTurns = 2;
  z.rampageMove = "outrage";
  z.lockInterrupted = true;
  z.uproarTurns = 3;
  z.uproarMove = "uproar";
  z.bideTurns = 1;
  z.bideMove = "bide";
  z.bideDamage = 40;
  z.bideTarget = 1;
  z.lockOnTurns = 2;
  z.lockOnSource = 1;
  z.lastUsedMove = "tackle";
  z.firstActionRound = 5;
  z.usedMoveSlots = {0, 1};
  z.waterSport = true;
  z.mudSport = true;
  z.substituteHp = 20;
  z.chargeTurns = 2;
  z.physicalDamageTaken = 5;
  z.physicalDamageSource = 1;
  z.specialDamageTaken = 6;
  z.specialDamageSource = 1;
  z.damageTaken = 11;
  z.damageSource = 1;
  z.hitThisRound = true;
  z.toxicCounter = 3;
  z.bindTurns = 2;
  z.critStageBonus = 2;
  z.rechargeTurns = 1;
  z.consecutiveHits = 2;
  z.protectCount = 1;
  z.repeatedMove = 33;
  z.repeatedMoveCount = 2;
  z.rechargeRound = 4;
  z.rechargeMove = "hyper_beam";
  z.stockpileCount = 2;
  z.stockpileDefense = 2;
  z.stockpileSpecialDefense = 2;
  z.healBlockTurns = 5;
  z.magnetRiseTurns = 5;
  z.yawnTurns = 1;
  z.magicCoat = true;
  z.snatch = true;
  z.tormentLastMove = "tackle";
  z.disabledMove = "tackle";
  z.encoredMove = "growl";
  z.disableTurns = 3;
  z.encoreTurns = 3;
  z.tauntTurns = 3;
  z.encoreSlot = 1;
  z.torment = true;
  z.imprison = true;
  z.foresight = true;
  z.miracleEye = true;
  z.ingrain = true;
  z.aquaRing = true;
  z.roosted = true;
  z.leechSeedSource = 1;
  z.trappedBy = 1;
  z.protecting = true;
  z.enduring = true;
  z.nightmare = true;
  z.cursed = true;
  z.infatuated = true;
  z.defenseCurl = true;
  z.minimized = true;
  z.freezeStarted = true;
  z.chargingMove = "solarbeam";
  z.rollingMove = "rollout";
  z.battleItem = "";
  z.itemLedgerSide = 0;
  z.itemLedgerSlot = 2;
  z.accuracyBoostNextMove = true;
  z.savedMoves = std::vector<ZevuduzMove>{move("thundershock", 20), move("quick", 25, 1)};
  z.moves = {move("thundershock", 20), move("mimic_copy", 5)};
  z.temporarySlots = {false, true};
  z.transformSpecies = 132;
  z.transformWeight = 40;
  z.transformForm = 1;
  z.transformGender = Gender::Genderless;
  z.transformShiny = true;
  z.transformPersonality = 77;
  z.transformStats = {1, 2, 3, 4, 5};
  z.transformIv = {6, 5, 4, 3, 2, 1};
  z.transformed = true;
  z.overrideTypes = {3, 9};
  z.typeOverridden = true;
  z.lastHitMove = "surf";
  z.lastHitType = 2;
  z.lastHitSide = 1;
  z.confusionTurns = 2;
  z.flinched = true;
  z.stages = {1, -1, 2, -2, 3, -3, 6};
}

TEST(ZevuduzRecord, Defaults) {
  const Zevuduz z;
  EXPECT_EQ(z.iv, (std::array<std::int32_t, 6>{15, 15, 15, 15, 15, 15}));
  EXPECT_EQ(z.trainerId, 65535U);
  EXPECT_EQ(z.species, 1);
  EXPECT_EQ(z.level, 5);
  EXPECT_EQ(z.hp, 1);
  EXPECT_EQ(z.friendship, 70);
  EXPECT_EQ(z.firstActionRound, -1);
  EXPECT_EQ(z.personality, 0U);
  EXPECT_TRUE(z.moves.empty());
  EXPECT_FALSE(z.savedMoves.has_value());
  EXPECT_FALSE(z.extraMembers.has_value());
  EXPECT_EQ(z.stages, (std::array<std::int32_t, 7>{}));
}

TEST(ZevuduzRecord, CopiesAreDeepAndMovesLeaveTheSourceEmpty) {
  Zevuduz original = storedRecord();
  Zevuduz copy = original;
  copy.moves[0].id = "thunderbolt";
  (*copy.extraMembers)["future"] = 2;
  EXPECT_EQ(original.moves[0].id, "thundershock");
  EXPECT_EQ((*original.extraMembers)["future"], 1);

  Zevuduz moved = std::move(original);
  EXPECT_EQ(moved.moves.size(), 2U);
  EXPECT_TRUE(original.moves.empty());  // NOLINT(bugprone-use-after-move): a moved-from record stays valid
}

TEST(ZevuduzRecord, ResetBattleVolatilesClearsExactlyTheVolatileFields) {
  Zevuduz z = storedRecord();
  dirtyBattleFields(z);

  Zevuduz expected = storedRecord();
  // Kept by this reset: the values that count only through their flags, the fields the wider reset
  // clears, the transformation, the type override and the move lists.
  expected.abilityOverride = 36;
  expected.usedEntryAbilities = 5;
  expected.enteredRound = 4;
  expected.toxicCounter = 3;
  expected.battleItem = "";
  expected.itemLedgerSide = 0;
  expected.itemLedgerSlot = 2;
  expected.savedMoves = z.savedMoves;
  expected.moves = z.moves;
  expected.temporarySlots = z.temporarySlots;
  expected.transformSpecies = 132;
  expected.transformWeight = 40;
  expected.transformForm = 1;
  expected.transformGender = Gender::Genderless;
  expected.transformShiny = true;
  expected.transformPersonality = 77;
  expected.transformStats = {1, 2, 3, 4, 5};
  expected.transformIv = {6, 5, 4, 3, 2, 1};
  expected.transformed = true;
  expected.overrideTypes = {3, 9};
  expected.typeOverridden = true;

  z.resetBattleVolatiles();
  EXPECT_TRUE(z == expected);
  EXPECT_EQ(z.firstActionRound, -1);
  EXPECT_EQ(z.hp, 50);
  EXPECT_EQ(z.status, 1);
}

TEST(ZevuduzRecord, ClearBattleStateLeavesOnlyStoredFacts) {
  Zevuduz z = storedRecord();
  dirtyBattleFields(z);
  z.clearBattleState();

  Zevuduz expected = storedRecord();
  // The permanent list is back; the battle-only slot is gone.
  expected.moves = {move("thundershock", 20), move("quick", 25, 1)};
  expected.toxicCounter = 1;
  // Values that count only through a flag keep their last value.
  expected.abilityOverride = 36;
  expected.transformSpecies = 132;
  expected.transformWeight = 40;
  expected.transformForm = 1;
  expected.transformGender = Gender::Genderless;
  expected.transformShiny = true;
  expected.transformPersonality = 77;
  expected.transformStats = {1, 2, 3, 4, 5};
  expected.transformIv = {6, 5, 4, 3, 2, 1};
  expected.overrideTypes = {3, 9};
  EXPECT_TRUE(z == expected);
}

TEST(ZevuduzRecord, ToxicCounterAfterBattle) {
  struct Case {
    std::int32_t status;
    std::int32_t counter;
    std::int32_t after;
  };
  for (const Case c : {Case{1, 3, 1}, Case{1, 0, 0}, Case{2, 3, 0}, Case{0, 2, 0}}) {
    Zevuduz z;
    z.status = c.status;
    z.toxicCounter = c.counter;
    z.clearBattleState();
    EXPECT_EQ(z.toxicCounter, c.after) << c.status << " " << c.counter;
  }
}

TEST(ZevuduzRecord, PermanentMovesAfterATemporarySlot) {
  Zevuduz z;
  z.moves = {move("tackle", 35), move("growl", 40)};
  z.savedMoves = z.moves;
  z.moves[1] = move("surf", 5);
  z.temporarySlots = {false, true};
  EXPECT_EQ(z.permanentMoves()[1].id, "growl");

  z.setMovePp(0, 30);  // spent on a permanent slot: both lists
  z.setMovePp(1, 4);   // spent on the battle-only slot: the battle list only
  z.restorePermanentMoves();
  EXPECT_FALSE(z.savedMoves.has_value());
  EXPECT_TRUE(z.temporarySlots.empty());
  ASSERT_EQ(z.moves.size(), 2U);
  EXPECT_EQ(z.moves[0], move("tackle", 30));
  EXPECT_EQ(z.moves[1], move("growl", 40));
  EXPECT_EQ(&z.permanentMoves(), &z.moves);
}

TEST(ZevuduzRecord, SetMovePpRefusals) {
  struct Case {
    const char* what;
    std::uint64_t slot;
    std::int32_t pp;
    void (*prepare)(Zevuduz&);
    const char* message;
  };
  const Case cases[] = {
      {"negative", 0, -1, [](Zevuduz&) {}, "Invalid battle PP assignment"},
      {"slot beyond", 2, 1, [](Zevuduz&) {}, "Invalid battle PP assignment"},
      {"marks missing", 0, 1, [](Zevuduz& z) { z.savedMoves = z.moves; }, "Invalid temporary move ownership"},
      {"marks too many", 0, 1,
       [](Zevuduz& z) {
         z.savedMoves = z.moves;
         z.temporarySlots = {false, false, false};
       },
       "Invalid temporary move ownership"},
      {"different permanent move", 1, 1,
       [](Zevuduz& z) {
         z.savedMoves = z.moves;
         z.moves[1].id = "surf";
         z.temporarySlots = {false, false};
       },
       "Wrong permanent move slot"},
      {"permanent list shorter", 1, 1,
       [](Zevuduz& z) {
         z.savedMoves = std::vector<ZevuduzMove>{z.moves[0]};
         z.temporarySlots = {false, false};
       },
       "Wrong permanent move slot"},
  };
  for (const Case& c : cases) {
    Zevuduz z;
    z.moves = {move("tackle", 35), move("growl", 40)};
    c.prepare(z);
    const Zevuduz before = z;
    try {
      z.setMovePp(c.slot, c.pp);
      ADD_FAILURE() << c.what;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message) << c.what;
    }
    EXPECT_TRUE(z == before) << c.what;
  }
}

TEST(ZevuduzRecord, SetMovePpOutsideBattle) {
  Zevuduz z;
  z.moves = {move("tackle", 35)};
  z.setMovePp(0, 0);
  EXPECT_EQ(z.moves[0].pp, 0);
}

TEST(ZevuduzRecord, FriendshipBandsAndClamp) {
  struct Case {
    std::int32_t before;
    std::int32_t low;
    std::int32_t mid;
    std::int32_t high;
    std::int32_t after;
  };
  const Case cases[] = {{99, 5, 3, 2, 104},     {100, 5, 3, 2, 103},   {199, 5, 3, 2, 202},
                        {200, 5, 3, 2, 202},    {254, 5, 3, 2, 255},   {3, -5, -5, -10, 0},
                        {255, 10, 10, 10, 255}, {150, -1, -200, 0, 0}, {0, -1, 0, 0, 0}};
  for (const Case& c : cases) {
    Zevuduz z;
    z.friendship = c.before;
    z.changeFriendship(c.low, c.mid, c.high);
    EXPECT_EQ(z.friendship, c.after) << c.before;
  }
}

TEST(ZevuduzRecord, SettleFainted) {
  Zevuduz standing = storedRecord();
  dirtyBattleFields(standing);
  standing.hp = 1;
  const Zevuduz before = standing;
  standing.settleFainted();
  EXPECT_TRUE(standing == before);

  Zevuduz fainted = storedRecord();
  dirtyBattleFields(fainted);
  fainted.hp = 0;
  Zevuduz expected = fainted;
  expected.resetBattleVolatiles();
  expected.lastMove.clear();
  fainted.settleFainted();
  EXPECT_TRUE(fainted == expected);
  EXPECT_TRUE(fainted.lastMove.empty());
}

TEST(ZevuduzRecord, BattleSpeciesId) {
  Zevuduz z;
  z.species = 25;
  z.transformSpecies = 132;
  EXPECT_EQ(z.battleSpeciesId(), 25);
  z.transformed = true;
  EXPECT_EQ(z.battleSpeciesId(), 132);
}

}  // namespace
}  // namespace yorl
