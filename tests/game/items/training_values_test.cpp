// Training values: the gain of a defeated foe within its caps, stats that follow on recalculation, and vitamins
// with their limits and friendship.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/links/training_values.h"
#include "game/party/party_content.h"

namespace yorl {
namespace {

using test::kPartyForty;
using test::PartyContent;

// A level-100 member, so that ten more HP training values show in the maximum HP.
Zevuduz trainee(std::int32_t hp = 50) { return PartyContent::member(kPartyForty, hp, 100); }

// The call must throw std::invalid_argument with exactly this message. A normal return is recorded
// as a failure, and another exception type is not caught here, so it leaves the helper and fails
// the test.
void expectTrainingRefusal(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "no refusal";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Ungültige Trainingswerte.");
  }
}

// Two limits meet here: a vitamin lifts a value to 100 at most, and the six values together stop
// at 510. So 95 becomes 100 instead of 105, and 255 + 250 = 505 leaves room for five of the ten.
TEST(TrainingValues, AVitaminAddsUpToTenWithinItsLimits) {
  struct Case {
    std::array<std::int32_t, 6> ev;
    std::int32_t stat;
    bool applied;
    std::int32_t after;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, 1, true, 10},     {{0, 95, 0, 0, 0, 0}, 1, true, 100},
      {{0, 100, 0, 0, 0, 0}, 1, false, 100}, {{255, 250, 0, 0, 0, 0}, 2, true, 5},  // 505 in all: five left
      {{255, 255, 0, 0, 0, 0}, 2, false, 0},                                        // 510 in all
      {{0, 0, 0, 0, 0, 0}, 6, false, 0},     {{0, 0, 0, 0, 0, 0}, -1, false, 0},
  };
  PartyContent harness;
  for (const Case& c : cases) {
    Zevuduz member = trainee();
    member.ev = c.ev;
    // Earned and applied values start out equal, so the later comparison shows that the vitamin
    // itself brought the applied values up to date.
    member.appliedEV = c.ev;
    member.friendship = 70;
    EXPECT_EQ(applyVitamin(harness.database, member, c.stat), c.applied) << c.stat;
    // Stats 6 and -1 must be refused, but they cannot index the six values: -1 cast to std::size_t
    // would become a huge index.
    if (c.stat >= 0 && c.stat <= 5) {
      EXPECT_EQ(member.ev[static_cast<std::size_t>(c.stat)], c.after) << c.stat;
    }
    EXPECT_EQ(member.friendship, c.applied ? 75 : 70) << c.stat;
    if (c.applied) {
      EXPECT_EQ(member.appliedEV, member.ev) << "the stats follow at once";
    }
  }
}

// Friendship rises by 5 below 100, by 3 from 100 to 199 and by 2 from 200, up to 255. So 99 gives
// 104, 199 gives 202 and 254 gives 255. At 255 the vitamin still counts as applied.
TEST(TrainingValues, AVitaminRaisesFriendshipByItsBand) {
  PartyContent harness;
  for (const auto& [before, after] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {0, 5}, {99, 104}, {100, 103}, {199, 202}, {200, 202}, {254, 255}, {255, 255}}) {
    Zevuduz member = trainee();
    member.friendship = before;
    ASSERT_TRUE(applyVitamin(harness.database, member, 5));
    EXPECT_EQ(member.friendship, after) << before;
  }
}

TEST(TrainingValues, AVitaminCarriesTheGrowthOfMaximumHpToCurrentHp) {
  PartyContent harness;
  Zevuduz member = trainee(50);
  // Starting at 2 shows the rounding: 2 / 4 gives 0 HP and 12 / 4 gives 3, so ten more values
  // raise the maximum by 3 and current HP from 50 to 53.
  member.ev[0] = 2;
  member.appliedEV[0] = 2;
  const std::int32_t maxBefore = harness.maxHp(member);
  ASSERT_TRUE(applyVitamin(harness.database, member, 0));
  EXPECT_EQ(harness.maxHp(member), maxBefore + 3);
  EXPECT_EQ(member.hp, 53);

  Zevuduz fainted = trainee(0);
  ASSERT_TRUE(applyVitamin(harness.database, fainted, 0));
  EXPECT_EQ(fainted.hp, 0) << "a fainted Dizirud stays fainted";

  Zevuduz egg = trainee(10);
  // Steps left to hatch mark the member as an Egg, which refuses the vitamin and keeps its value
  // at 0 although it has HP.
  egg.eggSteps = 300;
  EXPECT_FALSE(applyVitamin(harness.database, egg, 0));
  EXPECT_EQ(egg.ev[0], 0);
}

TEST(TrainingValues, RecalculationKeepsHpWithinOneAndTheMaximum) {
  PartyContent harness;
  struct Case {
    std::int32_t hp;
    std::int32_t eggSteps;
    std::int32_t earned;
    std::int32_t applied;
    bool carry;
    std::int32_t hpAfter;
  };
  // At level 100 every 4 training values are one HP.
  const Case cases[] = {
      {50, 0, 40, 0, true, 60},   // the maximum grows by 10 and HP with it
      {50, 0, 40, 0, false, 50},  // the storage does not carry it
      {1, 0, 0, 252, true, 1},    // the maximum falls by 63: HP stays at 1
      {0, 0, 40, 0, true, 0},     // fainted
      {30, 300, 40, 0, true, 0},  // an Egg
  };
  // The earned value differs from the applied one, so the call has a change to work through. It
  // must copy earned to applied in every case, even where HP does not follow.
  for (const Case& c : cases) {
    Zevuduz member = trainee(c.hp);
    member.eggSteps = c.eggSteps;
    member.ev[0] = c.earned;
    member.appliedEV[0] = c.applied;
    recalculateStats(harness.database, member, c.carry);
    EXPECT_EQ(member.appliedEV[0], c.earned);
    EXPECT_EQ(member.hp, c.hpAfter) << c.hp << " " << c.earned << " " << c.applied;
  }
  Zevuduz full = trainee(0);
  full.hp = harness.maxHp(full);
  full.appliedEV[0] = 252;
  recalculateStats(harness.database, full, false);
  EXPECT_EQ(full.hp, harness.maxHp(full)) << "clamped to the smaller maximum";
}

// Values fill from the first stat onward until the sum is 510: two full stats use it up and the
// other four get nothing. The applied values stay at zero, because a battle gain does not
// recalculate the stats.
TEST(TrainingValues, ABattleGainFillsInItsOrderAndWaitsForTheRecalculation) {
  Zevuduz member = PartyContent::member(kPartyForty, 20, 50);
  gainTrainingValues(member, {255, 255, 255, 255, 255, 255});
  EXPECT_EQ(member.ev, (std::array<std::int32_t, 6>{255, 255, 0, 0, 0, 0}));
  EXPECT_EQ(member.appliedEV, (std::array<std::int32_t, 6>{}));

  Zevuduz partial = PartyContent::member(kPartyForty, 20, 50);
  // The sum is 500, so ten points are left. The first stat takes 5 of its 10 because it stops at
  // 255, the next two take 3 and 2, and the last finds no room.
  partial.ev = {250, 0, 0, 0, 0, 250};
  gainTrainingValues(partial, {10, 3, 2, 0, 0, 10});
  EXPECT_EQ(partial.ev, (std::array<std::int32_t, 6>{255, 3, 2, 0, 0, 250})) << "510 reached after Defense";

  for (auto change : std::vector<std::function<void(Zevuduz&)>>{
           [](Zevuduz& z) { z.level = 100; }, [](Zevuduz& z) { z.eggSteps = 10; }, [](Zevuduz& z) { z.hp = 0; }}) {
    Zevuduz idle = PartyContent::member(kPartyForty, 20, 50);
    change(idle);
    gainTrainingValues(idle, {4, 4, 4, 4, 4, 4});
    EXPECT_EQ(idle.ev, (std::array<std::int32_t, 6>{}));
    // A member that cannot gain still refuses a negative amount, so the amounts are checked before
    // the member is passed over.
    expectTrainingRefusal([&] { gainTrainingValues(idle, {0, -1, 0, 0, 0, 0}); });
  }
}

TEST(TrainingValues, ANegativeGainChangesNoValueEvenBeforeIt) {
  Zevuduz member = PartyContent::member(kPartyForty, 20, 50);
  member.ev = {10, 0, 0, 0, 0, 0};
  // The bad amount stands last on purpose: adding while checking would already have turned the
  // first value from 10 into 15.
  expectTrainingRefusal([&] { gainTrainingValues(member, {5, 5, 5, 5, 5, -1}); });
  EXPECT_EQ(member.ev, (std::array<std::int32_t, 6>{10, 0, 0, 0, 0, 0}));
  Zevuduz broken = member;
  broken.ev = {255, 255, 1, 0, 0, 0};  // 511 in all
  expectTrainingRefusal([&] { gainTrainingValues(broken, {1, 1, 1, 1, 1, 1}); });
  EXPECT_EQ(broken.ev, (std::array<std::int32_t, 6>{255, 255, 1, 0, 0, 0}));
}

TEST(TrainingValues, BrokenRecordsAreRefusedUnchanged) {
  PartyContent harness;
  Zevuduz badGenes = trainee();
  badGenes.iv[2] = 40;
  // The copy lets the whole record be compared after both refusals, so a change to any compared
  // field would show.
  const Zevuduz before = badGenes;
  expectTrainingRefusal([&] { applyVitamin(harness.database, badGenes, 0); });
  expectTrainingRefusal([&] { recalculateStats(harness.database, badGenes, true); });
  EXPECT_EQ(badGenes, before);
  Zevuduz badLevel = trainee();
  badLevel.level = 101;
  expectTrainingRefusal([&] { applyVitamin(harness.database, badLevel, 0); });
  Zevuduz unknown = trainee();
  unknown.species = 150;  // a known species of the rules that this content leaves out
  // A species without content raises std::out_of_range, which is not a std::invalid_argument, so
  // the refusal helper would not catch it.
  EXPECT_THROW(recalculateStats(harness.database, unknown, true), std::out_of_range);
}

}  // namespace
}  // namespace yorl
