// Whole-table facts of the built-in species and item tables: roster, evolutions, key sets, kinds and counts.
#include "content/gen4/table_rows.h"
#include "content/gen4/tables.h"
#include "content/gen4_key_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace yorl::gen4 {
namespace {

// The 43 numbers between 1 and 478 that have no row. The roster test reads the set both ways: a
// number in it must be missing from the table, and a number outside it must be present. Adding or
// removing a species therefore means changing this set and both sizes in that test.
const std::set<int>& absentSpecies() {
  // The set is built once, on the first call, and lives until the program ends, so returning a
  // reference to it is valid.
  static const std::set<int> absent{265, 266, 267, 268, 269, 287, 288, 289, 290, 291, 292, 300, 301, 311, 312,
                                    327, 345, 346, 349, 350, 351, 352, 377, 379, 380, 381, 382, 383, 384, 385,
                                    386, 412, 413, 414, 415, 416, 420, 421, 422, 423, 431, 432, 441};
  return absent;
}

using testing::twoDigits;

TEST(Gen4FullSpecies, RosterIsOneToFourSeventyEightWithoutTheAbsentNumbers) {
  // 478 numbers minus 43 absent ones leave 435 rows. The loop below looks only at 1 to 478, so it
  // is this size that would reveal a row with a number outside that range or a second row for the
  // same number.
  EXPECT_EQ(allSpeciesData().size(), 435u);
  EXPECT_EQ(absentSpecies().size(), 43u);
  for (int number = 1; number <= 478; ++number) {
    // Comparing the two booleans checks both directions at once: a listed number that has a row
    // fails, and so does an unlisted number without one.
    EXPECT_EQ(findSpeciesData(number) == nullptr, absentSpecies().contains(number)) << number;
  }
  EXPECT_NE(findSpeciesData(478), nullptr);
}

TEST(Gen4FullSpecies, PreEvolutionsNamePresentSpeciesWithoutLoops) {
  int withPreEvolution = 0;
  for (const SpeciesData& s : allSpeciesData()) {
    if (s.preEvolution == 0) {
      continue;
    }
    ++withPreEvolution;
    // A chain has at most three stages, so two steps back always reach a species without one.
    const SpeciesData* step = &s;
    int steps = 0;
    // The walk ends in one of three ways. A null step means a pre-evolution number has no row, a
    // zero preEvolution means the first stage is reached, and three steps mean the chain is too
    // long or runs in a circle. A third-stage species stops after 2 steps, while a loop such as A
    // to B to A is cut off at 3 and fails the limit below. The null test has to come first because
    // the next condition dereferences step.
    while (step != nullptr && step->preEvolution != 0 && steps < 3) {
      step = findSpeciesData(static_cast<std::int32_t>(step->preEvolution));
      ++steps;
    }
    ASSERT_NE(step, nullptr) << s.nationalNumber << " evolves from a missing species";
    EXPECT_LE(steps, 2) << s.nationalNumber;
  }
  // Counts the rows that have a pre-evolution. A row whose link was lost by being set to 0 would
  // be skipped by the loop above, and only this total would show it.
  EXPECT_EQ(withPreEvolution, 229);
}

TEST(Gen4FullSpecies, IncenseBabiesHatchIntoTheirFamilies) {
  for (const IncenseBaby& row : incenseBabies()) {
    ASSERT_NE(findSpeciesData(row.baby), nullptr) << row.baby;
    const SpeciesData* without = findSpeciesData(row.withoutIncense);
    ASSERT_NE(without, nullptr) << row.withoutIncense;
    // The species that hatches without the incense must itself evolve from the baby. For the row
    // with baby 360 and withoutIncense 202, species 202 must have preEvolution 360.
    EXPECT_EQ(without->preEvolution, static_cast<std::uint32_t>(row.baby)) << row.withoutIncense;
  }
}

TEST(Gen4FullSpecies, MachineCompatibilityExamples) {
  // The two species are asked about the same machine and must differ, so a lookup that gives one
  // fixed answer for the whole row cannot pass.
  EXPECT_TRUE(machineCompatible(7, "pt_hm03"));
  EXPECT_FALSE(machineCompatible(4, "pt_hm03"));
  EXPECT_TRUE(machineCompatible(478, "pt_tm13"));   // the last species learns Ice Beam
  EXPECT_FALSE(machineCompatible(478, "pt_tm35"));  // but not Flamethrower
}

TEST(Gen4FullItems, CountsByKindAndSource) {
  EXPECT_EQ(allItemData().size(), 455u);
  std::map<std::uint32_t, int> byKind;
  std::map<std::string_view, int> bySource;
  int naturalGift = 0;
  std::set<std::string_view> flingEffects;
  std::set<std::string_view> pluckEffects;
  std::set<std::string_view> holdEffects;
  for (const ItemData& item : allItemData()) {
    ++byKind[item.kind];
    ++bySource[item.source];
    naturalGift += item.naturalGift ? 1 : 0;
    // The Natural Gift flag and the berry flag must agree on each row, so the total of 34 below is
    // also the number of berry rows, the ten old berry names of kind 1 included.
    EXPECT_EQ(item.naturalGift, item.berry) << item.name;
    // Each pair holds a pointer to a set, not the set itself, because the braced list copies its
    // elements and an insert into a copied set would be lost. Empty names are skipped: they mean
    // the row has no effect column filled, which is not an effect to count.
    for (auto [set, name] : {std::pair{&flingEffects, item.flingEffect}, std::pair{&pluckEffects, item.pluckEffect},
                             std::pair{&holdEffects, item.holdEffect}}) {
      if (!name.empty()) {
        set->insert(name);
      }
    }
  }
  // The kinds add up to the whole table: 356 + 10 + 2 + 79 + 8 = 455. Map equality also fails on
  // an unexpected sixth kind, not only on a wrong count.
  EXPECT_EQ(byKind, (std::map<std::uint32_t, int>{{0, 356}, {1, 10}, {2, 2}, {3, 79}, {4, 8}}));
  // The sources split the same 455 rows: 368 is kinds 0, 1 and 2 together (356 + 10 + 2), and 8
  // and 79 match the counts of kinds 4 and 3.
  EXPECT_EQ(bySource, (std::map<std::string_view, int>{{"gen4", 368}, {"remake", 8}, {"project", 79}}));
  EXPECT_EQ(naturalGift, 34);
  // These three are upper limits, not exact counts, since an effect that no item uses never enters
  // its set.
  EXPECT_LE(flingEffects.size(), 15u);
  EXPECT_LE(pluckEffects.size(), 11u);
  EXPECT_LE(holdEffects.size(), 108u);
  for (auto [set, name] :
       {std::pair{&flingEffects, "FLING_EFFECT_NONE"}, std::pair{&flingEffects, "FLING_EFFECT_FLINCH"},
        std::pair{&pluckEffects, "PLUCK_EFFECT_NONE"}, std::pair{&pluckEffects, "PLUCK_EFFECT_HP_RESTORE"},
        std::pair{&holdEffects, "HOLD_EFFECT_NONE"}, std::pair{&holdEffects, "HOLD_EFFECT_MONEY_UP"}}) {
    EXPECT_TRUE(set->contains(name)) << name;
  }
}

TEST(Gen4FullItems, KindZeroKeysAreThePlainItemsAndTheMachines) {
  // The machine keys added below are 50 + 7 + 92 + 8 = 157, so the plain list has to supply the
  // other 199 of the 356 keys without repeating one of them.
  std::set<std::string> expected(testing::kPlainItemKeys.begin(), testing::kPlainItemKeys.end());
  for (int n = 1; n <= 50; ++n) {
    expected.insert("tm" + twoDigits(n));
  }
  for (int n = 1; n <= 7; ++n) {
    expected.insert("hm" + twoDigits(n));
  }
  for (int n = 1; n <= 92; ++n) {
    expected.insert("pt_tm" + twoDigits(n));
  }
  for (int n = 1; n <= 8; ++n) {
    expected.insert("pt_hm" + twoDigits(n));
  }
  std::set<std::string> actual;
  for (const ItemData& item : allItemData()) {
    if (item.kind == 0) {
      actual.emplace(item.name);
    }
  }
  // A set silently drops repeats, so this size shows that the plain list and the generated machine
  // keys do not overlap. Without it, a repeated key in the list would go unnoticed.
  EXPECT_EQ(expected.size(), 356u);
  EXPECT_EQ(actual, expected);
}

TEST(Gen4FullItems, MachineItemsShareTheirPublishedItem) {
  for (const MachineData& machine : detail::machineRows()) {
    const ItemData* item = findItemData(machine.id);
    ASSERT_NE(item, nullptr) << machine.id;
    EXPECT_EQ(item->number, static_cast<std::uint32_t>(machine.itemNumber)) << machine.id;
    // Builds the constant from the machine's type and number: machine 1 with hm set gives
    // "ITEM_HM01", machine 92 without it gives "ITEM_TM92".
    const std::string constant = (machine.hm ? "ITEM_HM" : "ITEM_TM") + twoDigits(machine.machineNumber);
    EXPECT_EQ(item->constant, constant) << machine.id;
    // The older keys "tm01".."tm50" and "hm01".."hm07" name the same published items.
    const std::string oldKey = (machine.hm ? "hm" : "tm") + twoDigits(machine.machineNumber);
    // The older keys stop at TM50 and HM07, so machines such as pt_tm51 and pt_hm08 have no older
    // row to compare with and are left out here.
    if ((machine.hm && machine.machineNumber <= 7) || (!machine.hm && machine.machineNumber <= 50)) {
      const ItemData* old = findItemData(oldKey);
      ASSERT_NE(old, nullptr) << oldKey;
      EXPECT_EQ(old->constant, item->constant) << oldKey;
      EXPECT_EQ(old->number, item->number) << oldKey;
    }
  }
}

TEST(Gen4FullItems, OldBerryNamesMapToTheirBerries) {
  const std::map<std::string, std::pair<std::string, std::uint32_t>> expected{
      {"przberry", {"ITEM_CHERI_BERRY", 149}},   {"mintberry", {"ITEM_CHESTO_BERRY", 150}},
      {"psnberry", {"ITEM_PECHA_BERRY", 151}},   {"burnberry", {"ITEM_RAWST_BERRY", 152}},
      {"iceberry", {"ITEM_ASPEAR_BERRY", 153}},  {"mysteryberry", {"ITEM_LEPPA_BERRY", 154}},
      {"berry", {"ITEM_ORAN_BERRY", 155}},       {"bitterberry", {"ITEM_PERSIM_BERRY", 156}},
      {"miracleberry", {"ITEM_LUM_BERRY", 157}}, {"goldberry", {"ITEM_SITRUS_BERRY", 158}}};
  std::set<std::string> kindOne;
  for (const ItemData& item : allItemData()) {
    if (item.kind == 1) {
      kindOne.emplace(item.name);
    }
  }
  // Ten rows of kind 1 here, and ten distinct names found with kind 1 below, together prove that
  // no other key has this kind.
  EXPECT_EQ(kindOne.size(), 10u);
  for (const auto& [name, berry] : expected) {
    const ItemData* item = findItemData(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->kind, 1u) << name;
    EXPECT_EQ(item->constant, berry.first) << name;
    EXPECT_EQ(item->number, berry.second) << name;
    EXPECT_TRUE(item->berry) << name;
  }
}

TEST(Gen4FullItems, BorrowedOwnAndRemakeItems) {
  for (const char* name : {"pink_bow", "polkadot_bow"}) {
    const ItemData* bow = findItemData(name);
    ASSERT_NE(bow, nullptr) << name;
    EXPECT_EQ(bow->kind, 2u);
    // Comparing with a filled optional also fails cleanly when the alias is empty, so no separate
    // check is needed before reading the value.
    EXPECT_EQ(bow->aliasNumber, std::optional<std::uint32_t>(251));
    EXPECT_EQ(bow->aliasConstant, "ITEM_SILK_SCARF");
  }
  std::set<std::string> own;
  for (const ItemData& item : allItemData()) {
    if (item.kind == 3) {
      own.emplace(item.name);
      // Of the game's own items only the Berserk Gene can be held, and it is no key item.
      const bool gene = item.name == "berserk_gene";
      EXPECT_EQ(item.holdable, gene) << item.name;
      EXPECT_EQ(item.keyItem, !gene) << item.name;
    }
  }
  EXPECT_EQ(own, std::set<std::string>(testing::kOwnItemKeys.begin(), testing::kOwnItemKeys.end()));
  const std::map<std::string, std::uint32_t> balls{{"fast_ball", 492},  {"level_ball", 493}, {"lure_ball", 494},
                                                   {"heavy_ball", 495}, {"love_ball", 496},  {"friend_ball", 497},
                                                   {"moon_ball", 498},  {"park_ball", 499}};
  for (const auto& [name, number] : balls) {
    const ItemData* ball = findItemData(name);
    ASSERT_NE(ball, nullptr) << name;
    EXPECT_EQ(ball->kind, 4u) << name;
    EXPECT_EQ(ball->number, number) << name;
  }
  // The key and the constant differ for this ball, so one cannot be derived from the other. The
  // loop above has already asserted that the row exists, which makes the dereference valid.
  EXPECT_EQ(findItemData("park_ball")->constant, "ITEM_SPORT_BALL");
}

TEST(Gen4FullItems, IrregularKeysAndHoldParameters) {
  // These keys follow no single spelling rule: "greatball" runs its words together while
  // "tiny_mushroom" separates them. They have to be looked up exactly as written.
  for (const char* name :
       {"ball",       "greatball", "ultraball",     "masterball",     "superpotion",   "hyperpotion", "maxpotion",
        "maxrevive",  "fullheal",  "fullrestore",   "firestone",      "leafstone",     "moonstone",   "sunstone",
        "waterstone", "blackbelt", "energy_powder", "never_melt_ice", "tiny_mushroom", "up_grade",    "x_defend"}) {
    EXPECT_NE(findItemData(name), nullptr) << name;
  }
  // The loop above uses EXPECT, which lets the test go on after a missing key, so the pointer is
  // asserted again before it is read.
  ASSERT_NE(findItemData("ball"), nullptr);
  EXPECT_EQ(findItemData("ball")->number, 4u);
  EXPECT_EQ(findItemData("amulet_coin")->holdParameter, 10);
  EXPECT_EQ(findItemData("potion")->holdParameter, 20);
  EXPECT_EQ(findItemData("sitrus_berry")->holdParameter, 25);
  EXPECT_EQ(findItemData("amulet_coin")->holdEffect, "HOLD_EFFECT_MONEY_UP");
}

TEST(Gen4FullItems, IncenseItemsCarryTheIncenseNumbers) {
  const std::map<std::string, int> incense{{"lax_incense", 255},  {"sea_incense", 254},  {"odd_incense", 314},
                                           {"rock_incense", 315}, {"full_incense", 316}, {"wave_incense", 317},
                                           {"rose_incense", 318}, {"luck_incense", 319}, {"pure_incense", 320}};
  std::set<int> babyItems;
  for (const IncenseBaby& row : incenseBabies()) {
    babyItems.insert(row.incenseItemNumber);
  }
  for (const auto& [name, number] : incense) {
    const ItemData* item = findItemData(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->number, static_cast<std::uint32_t>(number)) << name;
    // Ties the item table to the baby table: the number of each incense item must appear in some
    // baby row. An item number changed in only one of the two tables fails here.
    EXPECT_TRUE(babyItems.contains(number)) << name;
  }
}

}  // namespace
}  // namespace yorl::gen4
