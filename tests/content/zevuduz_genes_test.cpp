// Genes of a new Zevuduz: the gene roll with its draw order, validity, ability slot and gender by species.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/zevuduz_rules.h"
#include "scripted_random.h"

namespace yorl {
namespace {

using testing::ScriptedRandom;

TEST(ZevuduzGenes, RollGenesDrawsPersonalityHalvesThenIvsInIndexOrder) {
  ScriptedRandom random({{0, 65535, 0x1234},
                         {0, 65535, 0xABCD},
                         {0, 31, 1},
                         {0, 31, 2},
                         {0, 31, 3},
                         {0, 31, 4},
                         {0, 31, 5},
                         {0, 31, 31}});
  Zevuduz z;
  z.ev = {4, 4, 4, 4, 4, 4};
  z.appliedEV = {4, 4, 4, 4, 4, 4};
  gen4::rollGenes(z, 25, 4242, random, 0);
  EXPECT_EQ(z.personality, 0xABCD1234U);
  EXPECT_EQ(z.iv, (gen4::StatArray{1, 2, 3, 4, 5, 31}));
  EXPECT_EQ(z.ev, gen4::StatArray{});
  EXPECT_EQ(z.appliedEV, gen4::StatArray{});
  EXPECT_EQ(z.trainerId, 4242U);
  EXPECT_EQ(z.form, 0);
}

TEST(ZevuduzGenes, RollGenesRefusesUnknownSpeciesAndForms) {
  struct Case {
    std::int32_t species;
    std::int32_t form;
  };
  for (const Case c : {Case{265, 0}, Case{0, 0}, Case{479, 0}, Case{25, 1}, Case{201, 28}, Case{201, -1}}) {
    ScriptedRandom random({});
    Zevuduz z;
    const Zevuduz before = z;
    try {
      gen4::rollGenes(z, c.species, 1, random, c.form);
      ADD_FAILURE() << c.species << " form " << c.form;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid Gen4 species or form");
    }
    EXPECT_TRUE(z == before);
  }
  ScriptedRandom random(
      {{0, 65535, 0}, {0, 65535, 0}, {0, 31, 0}, {0, 31, 0}, {0, 31, 0}, {0, 31, 0}, {0, 31, 0}, {0, 31, 0}});
  Zevuduz z;
  gen4::rollGenes(z, 201, 1, random, 27);
  EXPECT_EQ(z.form, 27);
}

TEST(ZevuduzGenes, RecordValidity) {
  Zevuduz z;
  EXPECT_TRUE(gen4::isValidZevuduzRecord(25, z));
  EXPECT_FALSE(gen4::isValidZevuduzRecord(265, z));
  z.form = 3;
  EXPECT_FALSE(gen4::isValidZevuduzRecord(25, z));
  EXPECT_TRUE(gen4::isValidZevuduzRecord(201, z));
  z.form = 0;
  z.iv[4] = 32;
  EXPECT_FALSE(gen4::isValidZevuduzRecord(25, z));
  z.iv[4] = 31;
  z.ev = {255, 255, 1, 0, 0, 0};
  EXPECT_FALSE(gen4::isValidZevuduzRecord(25, z));
  z.ev = {};
  z.appliedEV = {0, 0, 0, 256, 0, 0};
  EXPECT_FALSE(gen4::isValidZevuduzRecord(25, z));
}

TEST(ZevuduzGenes, AbilityBySlot) {
  Zevuduz z;
  z.personality = 2;
  EXPECT_EQ(gen4::abilityOf(63, z), 28);  // two abilities, slot 0
  z.personality = 3;
  EXPECT_EQ(gen4::abilityOf(63, z), 39);  // slot 1
  EXPECT_EQ(gen4::abilityOf(25, z), 9);   // one ability: the lowest bit does not matter
  try {
    gen4::abilityOf(265, z);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid Gen4 species");
  }
}

TEST(ZevuduzGenes, GenderBySpeciesRatio) {
  Zevuduz z;
  z.species = 25;  // ratio 127
  z.personality = 0x100 + 126;
  EXPECT_EQ(gen4::genderOf(z), Gender::Female);
  z.personality = 127;
  EXPECT_EQ(gen4::genderOf(z), Gender::Male);
  z.species = 113;  // always female
  EXPECT_EQ(gen4::genderOf(z), Gender::Female);
  z.species = 132;  // genderless
  EXPECT_EQ(gen4::genderOf(z), Gender::Genderless);
  z.species = 265;
  try {
    gen4::genderOf(z);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown species");
  }
}

}  // namespace
}  // namespace yorl
