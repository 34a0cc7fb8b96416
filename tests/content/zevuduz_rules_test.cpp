// Number rules of a Zevuduz: natures, stats, gender, shininess, training values, Hidden Power and experience.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/experience.h"
#include "content/zevuduz_rules.h"

namespace yorl {
namespace {

using gen4::StatArray;

void expectStatValueError(const std::function<void()>& call, const char* what) {
  try {
    call();
    ADD_FAILURE() << "accepted: " << what;
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Ungültiger Gen4-Statuswert.") << what;
  }
}

TEST(ZevuduzRules, NatureMultipliers) {
  struct Case {
    std::int32_t nature;
    std::array<std::int32_t, 6> percent;  // by stat index
  };
  const Case cases[] = {
      {0, {100, 100, 100, 100, 100, 100}},  {1, {100, 110, 90, 100, 100, 100}},  {2, {100, 110, 100, 100, 100, 90}},
      {3, {100, 110, 100, 90, 100, 100}},   {6, {100, 100, 100, 100, 100, 100}}, {10, {100, 90, 100, 100, 100, 110}},
      {12, {100, 100, 100, 100, 100, 100}}, {15, {100, 90, 100, 110, 100, 100}}, {23, {100, 100, 100, 90, 110, 100}},
      {24, {100, 100, 100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    for (std::int32_t stat = 0; stat < 6; ++stat) {
      EXPECT_EQ(gen4::natureMultiplier(c.nature, stat), c.percent[static_cast<std::size_t>(stat)])
          << "nature " << c.nature << " stat " << stat;
    }
  }
  expectStatValueError([] { gen4::natureMultiplier(25, 1); }, "nature 25");
  expectStatValueError([] { gen4::natureMultiplier(0, 6); }, "stat 6");
  expectStatValueError([] { gen4::natureMultiplier(-1, 1); }, "nature -1");
}

TEST(ZevuduzRules, NatureOfPersonality) {
  EXPECT_EQ(gen4::natureOf(0), 0);
  EXPECT_EQ(gen4::natureOf(26), 1);
  EXPECT_EQ(gen4::natureOf(0xFFFFFFFFU), static_cast<std::int32_t>(0xFFFFFFFFU % 25U));
}

TEST(ZevuduzRules, StatValues) {
  struct Case {
    std::int32_t base, iv, ev, level, stat, nature, value;
  };
  const Case cases[] = {
      {45, 31, 252, 100, 0, 0, 294},    // HP
      {100, 31, 252, 100, 1, 3, 328},   // raised Attack
      {100, 31, 252, 100, 1, 10, 269},  // lowered Attack: (294 + 5) x 90 / 100
      {45, 0, 0, 50, 5, 2, 45},         // lowered Speed
      {45, 0, 0, 50, 5, 0, 50},        {1, 0, 0, 1, 0, 0, 11},
      {255, 31, 255, 100, 0, 0, 714},  // ev 255 counts as 63: the largest HP
      {50, 15, 3, 7, 2, 0, 13},        // ev 3 truncates to 0: (100 + 15) x 7 / 100 = 8, then 8 + 5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gen4::statValue(c.base, c.iv, c.ev, c.level, c.stat, c.nature), c.value)
        << c.base << "/" << c.iv << "/" << c.ev << "/" << c.level << "/" << c.stat << "/" << c.nature;
  }
  expectStatValueError([] { gen4::statValue(0, 0, 0, 50, 1, 0); }, "base 0");
  expectStatValueError([] { gen4::statValue(256, 0, 0, 50, 1, 0); }, "base 256");
  expectStatValueError([] { gen4::statValue(50, 32, 0, 50, 1, 0); }, "iv 32");
  expectStatValueError([] { gen4::statValue(50, -1, 0, 50, 1, 0); }, "iv -1");
  expectStatValueError([] { gen4::statValue(50, 0, 256, 50, 1, 0); }, "ev 256");
  expectStatValueError([] { gen4::statValue(50, 0, 0, 0, 1, 0); }, "level 0");
  expectStatValueError([] { gen4::statValue(50, 0, 0, 101, 1, 0); }, "level 101");
  expectStatValueError([] { gen4::statValue(50, 0, 0, 50, 6, 0); }, "stat 6");
}

TEST(ZevuduzRules, GenderFromRatio) {
  struct Case {
    std::uint32_t personality;
    std::int32_t ratio;
    Gender gender;
  };
  constexpr Gender M = Gender::Male;
  constexpr Gender F = Gender::Female;
  const Case cases[] = {{126, 127, F}, {127, 127, M}, {0xFFFFFF7EU, 127, F}, {0, 0, M},
                        {255, 0, M},   {0, 254, F},   {255, 254, F},         {0, 255, Gender::Genderless},
                        {0, 31, F},    {31, 31, M},   {0x1F00, 31, F},       {0, 1, F},
                        {1, 1, M},     {252, 253, F}};
  for (const Case& c : cases) {
    EXPECT_EQ(gen4::genderFromRatio(c.personality, c.ratio), c.gender) << c.personality << " " << c.ratio;
  }
  expectStatValueError([] { gen4::genderFromRatio(0, 256); }, "ratio 256");
  expectStatValueError([] { gen4::genderFromRatio(0, -1); }, "ratio -1");
}

TEST(ZevuduzRules, ShinyChecks) {
  struct Case {
    std::uint32_t personality;
    std::uint32_t trainerId;
    bool shiny;
  };
  const Case cases[] = {
      {12345, 12345, true},        // equal values are always shiny
      {12345 ^ 8U, 12345, false},  // differ by 8 in the low half
      {0x00070000U, 0, true},      // halves XOR to 7
      {0x00080000U, 0, false},     // halves XOR to 8
      {0x00000007U, 0, true},
      {0x12345678U, 0x12345678U ^ 0x00010001U, true},
      {0xABCD0000U, 0x0000ABCDU, true},  // x has two equal halves
      {0x00100000U, 0, false},
      {0xFFFF0000U, 0x00000000U, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gen4::shinyBits(c.personality, c.trainerId), c.shiny) << std::hex << c.personality;
  }
}

TEST(ZevuduzRules, AbilitySlot) {
  EXPECT_EQ(gen4::abilitySlot(1, true), 1U);
  EXPECT_EQ(gen4::abilitySlot(2, true), 0U);
  EXPECT_EQ(gen4::abilitySlot(1, false), 0U);
}

TEST(ZevuduzRules, TrainingValues) {
  EXPECT_TRUE(gen4::isValidTrainingValues({255, 255, 0, 0, 0, 0}));
  EXPECT_FALSE(gen4::isValidTrainingValues({255, 255, 1, 0, 0, 0}));
  EXPECT_FALSE(gen4::isValidTrainingValues({256, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(gen4::isValidTrainingValues({-1, 0, 0, 0, 0, 0}));

  struct Case {
    StatArray values;
    StatArray gains;
    StatArray after;
    std::int32_t added;
  };
  const Case cases[] = {
      // The 510 cap: Attack comes before Speed in the order of application.
      {{255, 200, 53, 0, 0, 0}, {0, 2, 0, 0, 0, 2}, {255, 202, 53, 0, 0, 0}, 2},
      // Speed comes before Special Attack.
      {{255, 253, 0, 0, 0, 0}, {0, 0, 0, 3, 0, 3}, {255, 253, 0, 0, 0, 2}, 2},
      // The 255 cap per value.
      {{250, 0, 0, 0, 0, 0}, {10, 1, 0, 0, 0, 0}, {255, 1, 0, 0, 0, 0}, 6},
      {{0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 21},
  };
  for (const Case& c : cases) {
    StatArray values = c.values;
    EXPECT_EQ(gen4::addTrainingValues(values, c.gains), c.added);
    EXPECT_EQ(values, c.after);
  }
  StatArray tooMuch{255, 255, 1, 0, 0, 0};
  expectStatValueError([&] { gen4::addTrainingValues(tooMuch, {0, 0, 0, 0, 0, 0}); }, "sum 511");
  StatArray fine{};
  expectStatValueError([&] { gen4::addTrainingValues(fine, {0, -1, 0, 0, 0, 0}); }, "negative gain");
  EXPECT_EQ(fine, StatArray{});
}

TEST(ZevuduzRules, Vitamins) {
  struct Case {
    StatArray values;
    std::int32_t stat;
    std::int32_t added;
    std::int32_t after;
  };
  const Case cases[] = {{{95, 0, 0, 0, 0, 0}, 0, 5, 100},
                        {{100, 0, 0, 0, 0, 0}, 0, 0, 100},
                        {{0, 0, 0, 0, 0, 0}, 3, 10, 10},
                        {{255, 255, 0, 0, 0, 0}, 2, 0, 0},
                        {{255, 251, 0, 0, 0, 0}, 2, 4, 4}};
  for (const Case& c : cases) {
    StatArray values = c.values;
    EXPECT_EQ(gen4::addVitaminTrainingValue(values, c.stat), c.added);
    EXPECT_EQ(values[static_cast<std::size_t>(c.stat)], c.after);
  }
  StatArray values{};
  expectStatValueError([&] { gen4::addVitaminTrainingValue(values, 6); }, "stat 6");
}

TEST(ZevuduzRules, HiddenPower) {
  struct Case {
    StatArray ivs;  // HP, Attack, Defense, Special Attack, Special Defense, Speed
    std::int32_t type;
    std::int32_t power;
  };
  const Case cases[] = {
      {{31, 31, 31, 31, 31, 31}, 15, 70},  // dark
      {{0, 0, 0, 0, 0, 0}, 0, 30},         // fighting
      {{30, 31, 31, 30, 31, 31}, 10, 70},  // grass
      {{31, 30, 31, 30, 31, 30}, 8, 70},   // fire
      {{30, 31, 31, 31, 31, 31}, 14, 70},  // dragon
      {{31, 31, 31, 31, 31, 30}, 13, 70},  // ice: Speed is bit 3
      {{2, 0, 0, 0, 0, 0}, 0, 30},         // bit 1 of HP alone: 1 x 40 / 63 + 30
      {{3, 3, 3, 3, 3, 3}, 15, 70},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gen4::hiddenPowerType(c.ivs), c.type) << ::testing::PrintToString(c.ivs);
    EXPECT_EQ(gen4::hiddenPowerPower(c.ivs), c.power) << ::testing::PrintToString(c.ivs);
  }
  EXPECT_EQ(gen4::hiddenPowerBits({1, 0, 0, 0, 0, 1}, 0), 1 | 8);
  EXPECT_EQ(gen4::hiddenPowerBits({0, 0, 0, 1, 1, 0}, 0), 16 | 32);
  expectStatValueError([] { gen4::hiddenPowerType({32, 0, 0, 0, 0, 0}); }, "iv 32");
}

TEST(ZevuduzRules, ExperienceCurves) {
  struct Case {
    const char* curve;
    std::int32_t level;
    std::int32_t experience;
  };
  const Case cases[] = {
      {"fast", 1, 0},
      {"fast", 100, 800000},
      {"medium", 50, 125000},
      {"medium", 0, 0},
      {"medium", 150, 1000000},
      {"slow", 100, 1250000},
      {"mediumslow", 2, 9},
      {"mediumslow", 100, 1059860},
      {"erratic", 50, 125000},
      {"erratic", 60, 194400},
      {"erratic", 70, 276458},
      {"erratic", 99, 591882},
      {"erratic", 100, 600000},
      {"fluctuating", 10, 540},
      {"fluctuating", 20, 5440},
      {"fluctuating", 50, 142500},
      {"fluctuating", 100, 1640000},
  };
  for (const Case& c : cases) {
    Species species;
    species.growthCurve = c.curve;
    EXPECT_EQ(experienceForLevel(species, c.level), c.experience) << c.curve << " " << c.level;
  }
  Species unknown;
  unknown.growthCurve = "Medium";
  try {
    experienceForLevel(unknown, 10);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown Zevuduz experience growth curve");
  }
}

}  // namespace
}  // namespace yorl
