// Lookups of the built-in fourth-generation tables: key search, compatibility bits and type multipliers.
#include "content/gen4/table_rows.h"
#include "content/gen4/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace yorl::gen4 {
namespace {

// Compares addresses, not contents: each lookup must return the very row of the table that was
// asked for. A copy of the row, or another row with the same key, would fail.
TEST(Gen4Lookup, EveryRowIsFoundByItsOwnKey) {
  for (const MoveData& move : detail::moveRows()) {
    EXPECT_EQ(findMoveData(move.name), &move) << move.name;
  }
  for (const SpeciesData& species : allSpeciesData()) {
    EXPECT_EQ(findSpeciesData(species.nationalNumber), &species) << species.nationalNumber;
  }
  for (const ItemData& item : allItemData()) {
    EXPECT_EQ(findItemData(item.name), &item) << item.name;
  }
  for (const MachineData& machine : detail::machineRows()) {
    EXPECT_EQ(findMachineData(machine.id), &machine) << machine.id;
  }
  for (const TutorMoveData& tutor : detail::tutorRows()) {
    EXPECT_EQ(findTutorMoveData(tutor.id), &tutor) << tutor.id;
  }
}

TEST(Gen4Lookup, RowsAreInStrictKeyOrder) {
  // Looks for the first neighbouring pair whose keys do not rise, and succeeds when there is none.
  // Equal keys count as a failure: for a, b, b the second pair gives !(b < b), which is true, so a
  // pair is found and the result is false. This rules out duplicate keys as well as wrong order.
  const auto strictlyAscending = [](auto rows, auto key) {
    return std::adjacent_find(rows.begin(), rows.end(),
                              [&](const auto& a, const auto& b) { return !(key(a) < key(b)); }) == rows.end();
  };
  // The text keys are compared byte by byte, the same order the generator sorts by. A comparison
  // that ignores case or follows a language's rules would not be the same.
  EXPECT_TRUE(strictlyAscending(detail::moveRows(), [](const MoveData& r) { return r.name; }));
  EXPECT_TRUE(strictlyAscending(allItemData(), [](const ItemData& r) { return r.name; }));
  EXPECT_TRUE(strictlyAscending(allSpeciesData(), [](const SpeciesData& r) { return r.nationalNumber; }));
  EXPECT_TRUE(strictlyAscending(detail::machineRows(), [](const MachineData& r) { return r.id; }));
  EXPECT_TRUE(strictlyAscending(detail::tutorRows(), [](const TutorMoveData& r) { return r.id; }));
}

TEST(Gen4Lookup, UnknownTextKeysGiveNull) {
  // Neighbours of real keys: a prefix, an extension, another case, another spelling, the empty key.
  for (const char* name : {"chatter", "razor_leaf", "Tackle", "tackl", "tackles", "tackle ", "", "zzz", "psychic"}) {
    EXPECT_EQ(findMoveData(name), nullptr) << name;
  }
  EXPECT_EQ(findItemData("berr"), nullptr);
  EXPECT_EQ(findItemData("berryy"), nullptr);
  EXPECT_EQ(findItemData(""), nullptr);
  EXPECT_EQ(findMachineData("tm01"), nullptr);  // an item key, not a machine id
  // One past the last TM and, on the next line, one past the last HM: the ids end at pt_tm92 and
  // pt_hm08.
  EXPECT_EQ(findMachineData("pt_tm93"), nullptr);
  EXPECT_EQ(findMachineData("pt_hm09"), nullptr);
  EXPECT_EQ(findTutorMoveData("pt_tutor_thunderpunch"), nullptr);  // the id uses the move's full name
  EXPECT_EQ(findTutorMoveData("pt_special_volt_tackle"), nullptr);
}

TEST(Gen4Lookup, IrregularMoveKeysNameTheirMoves) {
  struct Case {
    const char* key;
    int number;
  };
  // The move number is checked because the shortened keys do not say clearly which move they mean.
  // "razor", for example, must lead to move 75.
  for (const Case& c : {Case{"razor", 75}, Case{"psychic_m", 94}, Case{"vine", 22}, Case{"sleep", 79},
                        Case{"quick", 98}, Case{"leech", 141}, Case{"tailwhip", 39}, Case{"rockthrow", 88},
                        Case{"watergun", 55}, Case{"poisonsting", 40}, Case{"faint_attack", 185}}) {
    const MoveData* move = findMoveData(c.key);
    ASSERT_NE(move, nullptr) << c.key;
    EXPECT_EQ(move->number, c.number) << c.key;
  }
}

TEST(Gen4Lookup, SpeciesOutsideTheTableGiveNull) {
  // Covers both ends and the gaps: 0 and -1 lie below the table, 265 and 441 are absent numbers
  // inside it, 479 is just past the last species and 100000 is far beyond it.
  for (int number : {0, -1, 265, 441, 479, 100000}) {
    EXPECT_EQ(findSpeciesData(number), nullptr) << number;
  }
}

TEST(Gen4Lookup, MachineRowsNameTheirMoves) {
  const MachineData* cut = findMachineData("pt_hm01");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->move, "cut");
  EXPECT_EQ(cut->itemNumber, 420);
  EXPECT_TRUE(cut->hm);
  EXPECT_EQ(cut->price, 0u);
  const MachineData* trickRoom = findMachineData("pt_tm92");
  ASSERT_NE(trickRoom, nullptr);
  EXPECT_EQ(trickRoom->move, "trick_room");
  // TM item numbers run on from 328 for TM01, so TM92 has 328 + 91 = 419, and HM01 follows
  // directly with 420.
  EXPECT_EQ(trickRoom->itemNumber, 419);
  EXPECT_EQ(trickRoom->machineNumber, 92);
  EXPECT_FALSE(trickRoom->hm);
}

TEST(Gen4Lookup, CompatibilityFollowsTheSpeciesLists) {
  EXPECT_TRUE(machineCompatible(1, "pt_tm22"));   // SolarBeam
  EXPECT_FALSE(machineCompatible(1, "pt_tm24"));  // Thunderbolt
  EXPECT_TRUE(machineCompatible(25, "pt_tm24"));
  EXPECT_FALSE(machineCompatible(25, "pt_hm03"));
  EXPECT_TRUE(machineCompatible(1, "pt_hm01"));
  EXPECT_FALSE(machineCompatible(1, "tm22"));  // unknown machine id
  EXPECT_TRUE(tutorCompatible(25, "pt_tutor_thunder_punch"));
  EXPECT_TRUE(tutorCompatible(1, "pt_tutor_seed_bomb"));
  EXPECT_FALSE(tutorCompatible(1, "pt_tutor_thunder_punch"));
  // An unknown tutor id answers false, just like an unknown machine id, instead of throwing. A
  // caller cannot tell a mistyped id from a species that does not learn the move.
  EXPECT_FALSE(tutorCompatible(1, "pt_tutor_no_such_move"));
}

TEST(Gen4Lookup, SpeciesOutsideOneTo478AreNeverCompatible) {
  // The numbers test the edges of the bit arrays, which have 8 words of 64 bits. Species 479 and
  // 512 would be bits 478 and 511, still inside the last word, while 1000 would be bit 999, past
  // the end of the array. Zero and -5 would give a negative bit, so the range has to be checked
  // before a word is read.
  for (int species : {0, -5, 479, 512, 1000}) {
    for (const MachineData& machine : detail::machineRows()) {
      EXPECT_FALSE(machineCompatible(species, machine.id)) << species << " " << machine.id;
    }
    for (const TutorMoveData& tutor : detail::tutorRows()) {
      EXPECT_FALSE(tutorCompatible(species, tutor.id)) << species << " " << tutor.id;
    }
  }
}

// Checks the stored bits against the move lists they stand for, over the full grid of species and
// ids. A bit missing from a listed move and a bit set without one both fail.
TEST(Gen4Lookup, CompatibilityAgreesWithEveryListForEverySpecies) {
  const auto lists = [](std::span<const std::string_view> moves, std::string_view move) {
    return std::find(moves.begin(), moves.end(), move) != moves.end();
  };
  for (int number = 1; number <= 478; ++number) {
    const SpeciesData* species = findSpeciesData(number);
    for (const MachineData& machine : detail::machineRows()) {
      // The null test comes first because absent numbers have no row to read a list from. For
      // those the expected answer is false, so the loop also proves that their bits are clear.
      const bool expected = species != nullptr && lists(species->machineMoves, machine.move);
      EXPECT_EQ(machineCompatible(number, machine.id), expected) << number << " " << machine.id;
    }
    for (const TutorMoveData& tutor : detail::tutorRows()) {
      const bool expected = species != nullptr && lists(species->tutorMoves, tutor.move);
      EXPECT_EQ(tutorCompatible(number, tutor.id), expected) << number << " " << tutor.id;
    }
  }
}

TEST(Gen4Lookup, OnlySpeciesBitsAreEverSet) {
  // Bits 478..511 stand for no species.
  const std::uint64_t unusedInLastWord = ~((std::uint64_t{1} << (478 - 448)) - 1);
  for (auto bitsets : {detail::machineBits(), detail::tutorBits()}) {
    for (const CompatibilityBits& bits : bitsets) {
      EXPECT_EQ(bits[7] & unusedInLastWord, 0u);
    }
  }
  // The bitsets have no id of their own and are matched to the rows by position, so each list must
  // be as long as its rows.
  EXPECT_EQ(detail::machineBits().size(), detail::machineRows().size());
  EXPECT_EQ(detail::tutorBits().size(), detail::tutorRows().size());
}

// One matchup and its two factors in tenths: 10 is neutral, 20 doubles, 5 halves and 0 cancels.
// The refusal test reuses the type and leaves expected unset, because no result is returned there.
struct MultiplierCase {
  int attacking;
  int defending;
  std::optional<int> second;
  std::pair<int, int> expected;
};

TEST(Gen4Lookup, TypeMultipliers) {
  constexpr int kNormal = 0, kFire = 1, kWater = 2, kElectric = 3, kGrass = 4, kIce = 5, kFighting = 6, kGround = 8,
                kFlying = 9, kPsychic = 10, kGhost = 13, kDark = 15, kSteel = 16, kMystery = 17;
  // A slot that no chart row fills stays at 10. Both factors are kept apart instead of being
  // multiplied: ground against flying and steel gives 0 and 20, so a zero does not end the scan or
  // clear the other slot. Ice against fire and grass gives 20 and 5, which would multiply to a
  // neutral result.
  const MultiplierCase cases[] = {
      {kElectric, kGround, std::nullopt, {0, 10}},
      {kElectric, kWater, kFlying, {20, 20}},
      {kNormal, kGhost, std::nullopt, {0, 10}},
      {kFighting, kGhost, std::nullopt, {0, 10}},
      {kFighting, kNormal, kGhost, {20, 0}},
      {kPsychic, kDark, std::nullopt, {0, 10}},
      {kNormal, kNormal, std::nullopt, {10, 10}},
      {kNormal, kMystery, kMystery, {10, 10}},
      {kElectric, kGround, kGround, {0, 10}},  // a second type equal to the first counts once
      {kFire, kNormal, kGrass, {20, 10}},      // only the second type is hit: its factor takes the first slot
      // Slots fill in chart order: ice meets grass before fire, although fire is the first type here.
      {kIce, kFire, kGrass, {20, 5}},
      {kIce, kSteel, kFire, {5, 5}},
      {kGround, kFlying, kSteel, {0, 20}},
  };
  for (const MultiplierCase& c : cases) {
    EXPECT_EQ(typeMultipliers(c.attacking, c.defending, c.second), c.expected)
        << c.attacking << " vs " << c.defending << "/" << c.second.value_or(-1);
  }
}

TEST(Gen4Lookup, TypeMultipliersRefuseTypesOutsideZeroToSeventeen) {
  // Each of the three type arguments is tried one step outside the range on both sides, 18 and -1,
  // while the others stay valid. The optional second type is therefore checked too when it is
  // present.
  const MultiplierCase refused[] = {{18, 0, std::nullopt, {}},
                                    {-1, 0, std::nullopt, {}},
                                    {0, 18, std::nullopt, {}},
                                    {0, -1, std::nullopt, {}},
                                    {0, 0, 18, {}},
                                    {0, 0, -1, {}}};
  for (const MultiplierCase& c : refused) {
    try {
      typeMultipliers(c.attacking, c.defending, c.second);
      // Reached only if the call did not throw. It records the failure and lets the loop go on, so
      // one run reports every combination that was wrongly accepted.
      ADD_FAILURE() << "accepted " << c.attacking << " " << c.defending << " " << c.second.value_or(99);
    } catch (const std::invalid_argument& error) {
      // Compares the text itself, since what() returns a pointer. The wording is part of what this
      // test fixes.
      EXPECT_STREQ(error.what(), "Invalid Gen4 type");
    }
  }
}

TEST(Gen4Lookup, IncenseBabiesKeepTheirOrder) {
  const auto babies = incenseBabies();
  // The size is asserted first because front and back may not be called on an empty span.
  ASSERT_EQ(babies.size(), 9u);
  EXPECT_EQ(babies.front().baby, 360);
  EXPECT_EQ(babies.front().incenseItemNumber, 255);
  EXPECT_EQ(babies.front().withoutIncense, 202);
  // Pinning the first and the last row catches a reversed or re-sorted list, which the size alone
  // would not.
  EXPECT_EQ(babies.back().baby, 433);
  EXPECT_EQ(babies.back().incenseItemNumber, 320);
  EXPECT_EQ(babies.back().withoutIncense, 358);
}

}  // namespace
}  // namespace yorl::gen4
