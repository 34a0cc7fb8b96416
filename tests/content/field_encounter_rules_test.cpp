// The lead's effects on wild encounters: lead record, bite rate, slot choice, level and letting weak ones go.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/field_encounter_rules.h"
#include "scripted_random.h"
#include "small_database.h"

namespace yorl {
namespace {

using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Ability numbers as they appear in a lead record. They must agree with the numbers the rules
// compare against, or the tests would silently exercise a lead without effect.
constexpr std::int32_t kStatic = 9;
constexpr std::int32_t kSuctionCups = 21;
constexpr std::int32_t kIntimidate = 22;
constexpr std::int32_t kMagnetPull = 42;
constexpr std::int32_t kPressure = 46;
constexpr std::int32_t kKeenEye = 51;
constexpr std::int32_t kHustle = 55;
constexpr std::int32_t kStickyHold = 60;
constexpr std::int32_t kVitalSpirit = 72;
// Serves as the ability that must not change the bite rate.
constexpr std::int32_t kSwiftSwim = 33;

// Type numbers in the same numbering as the types stored in a Species record.
constexpr Type kWater = 2;
constexpr Type kElectric = 3;
constexpr Type kSteel = 16;

// Shares its name with the function that builds a lead from a party: a call with a vector picks
// that one, a call with an ability number picks this one. Nature and gender are fixed because the
// tests that use this helper don't depend on them.
FieldLead fieldLead(std::int32_t ability, std::int32_t level = 20) {
  return FieldLead{ability, level, 0, Gender::Genderless, false};
}

// A lead record marked absent keeps its ability but must have no effect.
FieldLead absent(std::int32_t ability) { return FieldLead{ability, 50, 0, Gender::Genderless, true}; }

template <typename Error, typename Call>
std::string errorText(Call&& call) {
  // Returns the message so that a test can compare it in one line. If nothing is thrown, the text
  // "no error" makes the comparison fail, and an exception of another type escapes and fails the
  // test too.
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

// Sets just the fields a lead is read from; the rest keep their defaults. The ability slot, nature
// and gender all follow from the personality, so tests choose that number with care.
Zevuduz member(std::int32_t species, std::uint32_t personality, std::int32_t level) {
  Zevuduz z;
  z.species = species;
  z.personality = personality;
  z.level = level;
  return z;
}

TEST(FieldLead, FirstPartyMemberWhateverItsHitPoints) {
  struct Case {
    const char* name;
    Zevuduz first;
    FieldLead expected;
  };
  // Hit points must not matter: a lead at 0 still counts and the next member is not taken instead.
  Zevuduz fainted = member(16, 201, 20);
  fainted.hp = 0;
  const std::vector<Case> cases = {
      // Personality 201: second ability slot, nature 1, low byte above the ratio 127 (male).
      {"fainted lead, second ability", fainted, FieldLead{77, 20, 1, Gender::Male, false}},
      {"first ability, female", member(16, 26, 33), FieldLead{kKeenEye, 33, 1, Gender::Female, false}},
      {"genderless", member(81, 4, 12), FieldLead{kMagnetPull, 12, 4, Gender::Genderless, false}},
  };
  for (const Case& c : cases) {
    // The second member has another species and level, so reading the wrong party position would
    // show. For personality 26 the trace is: even, so the first ability; 26 % 25 = 1 for the
    // nature; 26 is below the ratio 127, so female.
    const std::vector<Zevuduz> party = {c.first, member(25, 0, 50)};
    const FieldLead result = fieldLead(party);
    EXPECT_EQ(result.ability, c.expected.ability) << c.name;
    EXPECT_EQ(result.level, c.expected.level) << c.name;
    EXPECT_EQ(result.nature, c.expected.nature) << c.name;
    EXPECT_EQ(result.gender, c.expected.gender) << c.name;
    EXPECT_FALSE(result.none) << c.name;
  }
}

TEST(FieldLead, NoLeadForAnEmptyPartyOrAnEggInFront) {
  Zevuduz egg = member(25, 0, 1);
  // Remaining egg steps make this member an egg. The level 30 member behind it must not step in as
  // the lead.
  egg.eggSteps = 10;
  for (const std::vector<Zevuduz>& party : {std::vector<Zevuduz>{}, std::vector<Zevuduz>{egg, member(16, 0, 30)}}) {
    const FieldLead result = fieldLead(party);
    EXPECT_TRUE(result.none);
    // An absent lead still carries defined values, with level 1 and not 0, so code that forgets to
    // test the flag reads no garbage.
    EXPECT_EQ(result.ability, 0);
    EXPECT_EQ(result.level, 1);
    EXPECT_EQ(result.nature, 0);
    EXPECT_EQ(result.gender, Gender::Genderless);
  }
  // An unknown species is an error, unlike an empty party or an egg, which simply give no lead.
  const std::vector<Zevuduz> unknown = {member(600, 0, 5)};
  EXPECT_EQ(errorText<std::invalid_argument>([&] { fieldLead(unknown); }), "invalid field lead species");
}

TEST(LeadBiteRate, SuctionCupsAndStickyHoldDoubleUpToHundred) {
  struct Case {
    std::int32_t rate;
    FieldLead lead;
    std::int32_t expected;
  };
  // Doubling is capped: 60 would become 120 and gives 100, while 0 stays 0. An absent lead with
  // the right ability leaves 50 alone.
  const std::vector<Case> cases = {
      {50, FieldLead{}, 50},
      {50, fieldLead(kSwiftSwim), 50},
      {50, fieldLead(kSuctionCups), 100},
      {30, fieldLead(kStickyHold), 60},
      {60, fieldLead(kStickyHold), 100},
      {0, fieldLead(kSuctionCups), 0},
      {50, absent(kSuctionCups), 50},
      {100, fieldLead(kSuctionCups), 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leadBiteRate(c.rate, c.lead), c.expected) << c.rate << " ability " << c.lead.ability;
  }
  // The rate is checked even when there is no lead to change it.
  EXPECT_EQ(errorText<std::invalid_argument>([] { leadBiteRate(101, FieldLead{}); }), "invalid field rate");
}

// Flopfish (water), Zapril (electric), Magnetick (electric and steel) and Bladebird, made steel only here.
class ChooseFieldSlotTest : public ::testing::Test {
 protected:
  // The types are set by hand so that the slot tests don't depend on what the small database holds
  // for these species.
  ChooseFieldSlotTest() : database(testing::smallDatabase({129, 25, 81, 227})) {
    setTypes(129, kWater);
    setTypes(25, kElectric);
    setTypes(81, kElectric, kSteel);
    setTypes(227, kSteel);
  }

  // The species must be in the database, since at() throws otherwise. Leaving out the second type
  // clears both the flag and the number, so no earlier second type lingers.
  void setTypes(std::int32_t species, Type first, std::optional<Type> second = std::nullopt) {
    Species& record = database.species.at(species);
    record.firstType = first;
    record.hasSecondType = second.has_value();
    record.secondType = second.value_or(0);
  }

  std::size_t choose(const std::vector<EncounterSlot>& slots, const FieldLead& leadRecord,
                     std::vector<ScriptedDraw> draws) {
    // Each scripted draw reads as lowest, highest and the number returned. The tests list them in
    // the order the rule under test asks for them.
    ScriptedRandom random(std::move(draws));
    return database.chooseFieldSlot(slots, leadRecord, random);
  }

  Database database;
};

TEST_F(ChooseFieldSlotTest, WeightedDrawWalksTheSlotsInOrder) {
  const std::vector<EncounterSlot> slots = {{129, 5, 10, 60}, {25, 5, 10, 30}, {81, 5, 10, 10}};
  // Both ends of each slot's share are tested. With weights 60, 30 and 10, draws 1 to 60 pick slot
  // 0, 61 to 90 slot 1 and 91 to 100 slot 2.
  const std::vector<std::pair<std::int32_t, std::size_t>> draws = {{1, 0},  {60, 0}, {61, 1},
                                                                   {90, 1}, {91, 2}, {100, 2}};
  for (const auto& [draw, expected] : draws) {
    EXPECT_EQ(choose(slots, FieldLead{}, {{1, 100, draw}}), expected) << draw;
  }
}

TEST_F(ChooseFieldSlotTest, StaticAndMagnetPullFavourTheirTypeHalfTheTime) {
  // Flopfish 50, Zapril 30 (electric), Bladebird-like 20 (steel), Magnetick 10 (electric and steel).
  const std::vector<EncounterSlot> slots = {{129, 5, 10, 50}, {25, 5, 10, 30}, {227, 5, 10, 20}, {81, 5, 10, 10}};
  struct Case {
    const char* name;
    FieldLead lead;
    std::vector<ScriptedDraw> draws;
    std::size_t expected;
  };
  // A 0 in the first draw means the type is favoured. For Static the second draw then runs over 30
  // + 10 = 40, so 30 is the last number of slot 1 and 31 falls to slot 3. The result is an index
  // into the full list, not into the narrowed one. When the first draw is 1, the range is the full
  // 110, and leads without a favouring ability skip that first draw altogether.
  const std::vector<Case> cases = {
      {"static, favoured draw: electric slots only", fieldLead(kStatic), {{0, 1, 0}, {1, 40, 31}}, 3},
      {"static, favoured draw: first electric slot", fieldLead(kStatic), {{0, 1, 0}, {1, 40, 30}}, 1},
      {"static, other draw: all slots", fieldLead(kStatic), {{0, 1, 1}, {1, 110, 31}}, 0},
      {"magnet pull, favoured draw: steel slots only", fieldLead(kMagnetPull), {{0, 1, 0}, {1, 30, 21}}, 3},
      {"magnet pull, favoured draw: first steel slot", fieldLead(kMagnetPull), {{0, 1, 0}, {1, 30, 20}}, 2},
      {"magnet pull, other draw", fieldLead(kMagnetPull), {{0, 1, 1}, {1, 110, 51}}, 1},
      {"other ability: no favour draw", fieldLead(kKeenEye), {{1, 110, 81}}, 2},
      {"absent static lead: no favour draw", absent(kStatic), {{1, 110, 110}}, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose(slots, c.lead, c.draws), c.expected) << c.name;
  }
}

TEST_F(ChooseFieldSlotTest, FavourNeedsSomeButNotAllSlotsOfTheType) {
  // The favour draw is taken and succeeds, yet no slot matches, so the choice falls back to all
  // slots: 51 of 100 is just past the first slot's 50. If only the matching slots were kept here,
  // there would be nothing left to choose from.
  const std::vector<EncounterSlot> noElectric = {{129, 5, 10, 50}, {227, 5, 10, 50}};
  EXPECT_EQ(choose(noElectric, fieldLead(kStatic), {{0, 1, 0}, {1, 100, 51}}), 1U);
  const std::vector<EncounterSlot> onlyElectric = {{25, 5, 10, 50}, {81, 5, 10, 50}};
  EXPECT_EQ(choose(onlyElectric, fieldLead(kStatic), {{0, 1, 0}, {1, 100, 51}}), 1U);
}

TEST_F(ChooseFieldSlotTest, Refusals) {
  // The scripts of the refusals are empty because a bad population has to be rejected before any
  // number is drawn.
  EXPECT_EQ(errorText<std::invalid_argument>([&] { choose({}, FieldLead{}, {}); }), "empty field population");
  EXPECT_EQ(errorText<std::invalid_argument>([&] {
              choose({{129, 5, 10, 10}, {25, 5, 10, 0}}, FieldLead{}, {});
            }),
            "invalid encounter weight");
  // The weights are summed in 32 bits. A total equal to the maximum is still valid, as the single
  // slot below shows, and one more must raise an error instead of wrapping round to a negative
  // range.
  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(errorText<std::overflow_error>([&] {
              choose({{129, 5, 10, most}, {25, 5, 10, 1}}, FieldLead{}, {});
            }),
            "field population weight");
  EXPECT_EQ(choose({{129, 5, 10, most}}, FieldLead{}, {{1, most, most}}), 0U);
  // Species 130 is not in the database. It is looked up even though this lead favours no type. The
  // expected text is the wording of libc++'s map, so this comparison is tied to that standard
  // library.
  EXPECT_EQ(errorText<std::out_of_range>([&] {
              choose({{130, 5, 10, 10}}, FieldLead{}, {});
            }),
            "map::at:  key not found");
}

TEST(RollFieldLevel, HustlePressureAndVitalSpiritRaiseToTheMaximumHalfTheTime) {
  // Two Flopfish slots (maxima 10 and 25) and a Finfancy slot with maximum 40.
  const std::vector<EncounterSlot> slots = {{129, 5, 10, 10}, {118, 20, 40, 10}, {129, 15, 25, 10}};
  struct Case {
    const char* name;
    FieldLead lead;
    bool slotOnly;
    std::vector<ScriptedDraw> draws;
    std::int32_t expected;
  };
  // The first draw is the level within the slot's own range, the second decides on the raise. Here
  // 1 raises and 0 keeps, the reverse of the favour draw in the slot choice. With slotOnly the
  // raise goes to the slot's maximum, 10; without it, to the highest maximum among slots of the
  // same species, 25. The 40 belongs to another species and must not be used.
  const std::vector<Case> cases = {
      {"no lead", FieldLead{}, true, {{5, 10, 7}}, 7},
      {"other ability", fieldLead(kKeenEye), false, {{5, 10, 7}}, 7},
      {"hustle, draw 0 keeps the level", fieldLead(kHustle), false, {{5, 10, 7}, {0, 1, 0}}, 7},
      {"hustle within the slot", fieldLead(kHustle), true, {{5, 10, 7}, {0, 1, 1}}, 10},
      {"hustle over the species", fieldLead(kHustle), false, {{5, 10, 7}, {0, 1, 1}}, 25},
      {"pressure over the species", fieldLead(kPressure), false, {{5, 10, 6}, {0, 1, 1}}, 25},
      {"vital spirit within the slot", fieldLead(kVitalSpirit), true, {{5, 10, 6}, {0, 1, 1}}, 10},
      {"absent hustle lead", absent(kHustle), false, {{5, 10, 6}}, 6},
  };
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws);
    EXPECT_EQ(rollFieldLevel(slots, 0, c.slotOnly, c.lead, random), c.expected) << c.name;
  }
  // The highest maximum never falls below the slot's own.
  ScriptedRandom random({{15, 25, 16}, {0, 1, 1}});
  EXPECT_EQ(rollFieldLevel(slots, 2, false, fieldLead(kHustle), random), 25);
}

TEST(RollFieldLevel, Refusals) {
  // Draws nothing, since the index and the level range are checked before a level is rolled.
  const auto failure = [](std::vector<EncounterSlot> slots, std::size_t index) {
    return errorText<std::invalid_argument>([&] {
      ScriptedRandom random({});
      rollFieldLevel(slots, index, true, FieldLead{}, random);
    });
  };
  // The index must be below the number of slots, so 1 is already too large for a single slot and 0
  // is too large for none.
  EXPECT_EQ(failure({{129, 5, 10, 10}}, 1), "invalid field slot");
  EXPECT_EQ(failure({}, 0), "invalid field slot");
  // Levels must lie between 1 and 100 with the minimum not above the maximum. The three cases
  // break one of these conditions each.
  EXPECT_EQ(failure({{129, 0, 10, 10}}, 0), "invalid field level");
  EXPECT_EQ(failure({{129, 5, 101, 10}}, 0), "invalid field level");
  EXPECT_EQ(failure({{129, 11, 10, 10}}, 0), "invalid field level");
}

TEST(LeadRepelsWild, KeenEyeAndIntimidateLetMuchWeakerOnesGoHalfTheTime) {
  struct Case {
    const char* name;
    std::int32_t wildLevel;
    FieldLead lead;
    bool bypass;
    std::vector<ScriptedDraw> draws;
    bool expected;
  };
  // The wild one must be at least five levels below the lead: 20 against 15 draws, 20 against 16
  // doesn't. The same gap explains the low leads, since 5 against 1 is only four and 6 against 1
  // is five. A draw of 0 lets the wild one go. Where no draw is expected the script is empty,
  // because an extra draw would also shift the random sequence for whatever is rolled next.
  const std::vector<Case> cases = {
      {"keen eye, five below, draw 0", 15, fieldLead(kKeenEye, 20), false, {{0, 1, 0}}, true},
      {"keen eye, five below, draw 1", 15, fieldLead(kKeenEye, 20), false, {{0, 1, 1}}, false},
      {"intimidate, far below", 1, fieldLead(kIntimidate, 20), false, {{0, 1, 0}}, true},
      {"four below: no draw", 16, fieldLead(kKeenEye, 20), false, {}, false},
      {"lead level 5: no draw", 1, fieldLead(kKeenEye, 5), false, {}, false},
      {"lead level 6 meets level 1", 1, fieldLead(kIntimidate, 6), false, {{0, 1, 0}}, true},
      {"bypass: no draw", 1, fieldLead(kKeenEye, 50), true, {}, false},
      {"other ability: no draw", 1, fieldLead(kHustle, 50), false, {}, false},
      {"absent lead: no draw", 1, absent(kKeenEye), false, {}, false},
  };
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws);
    EXPECT_EQ(leadRepelsWild(c.wildLevel, c.lead, random, c.bypass), c.expected) << c.name;
  }
  // The levels just outside 1 to 100 are refused, even with a lead whose ability would apply. The
  // bypass argument is left to its default here.
  for (const std::int32_t level : {0, 101}) {
    ScriptedRandom random({});
    EXPECT_EQ(errorText<std::invalid_argument>([&] { leadRepelsWild(level, fieldLead(kKeenEye, 50), random); }),
              "invalid wild level")
        << level;
  }
}

}  // namespace
}  // namespace yorl
