// The sighting queries (known species, shiny seen), the spoken species details and the opponent's profile with its
// decimal measures, on a content of three species.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"
#include "game/links/zevuduz_links.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "game/zevuduz/decimal_measures.h"

namespace yorl::test {
namespace {

// Builds the three-species content, runs the game's features on a bench over it and compares
// spoken sentences and species sets with exact expected values. The fixture's constructor fills
// the database, then picks the language, then makes the bench; only after that can a test fetch
// ZevuduzTexts, BattleOperations or ContentConditions from the links. Tests steer the answers by
// editing the bench's state and battle, which the next query reads. The expected sentences combine
// the message patterns with the species numbers set in the constructor, so a change to either has
// to be carried into the expected texts.
constexpr std::int32_t kSparkmouse = 25;
constexpr std::int32_t kSeedling = 1;
constexpr std::int32_t kTiny = 7;

Messages detailMessages() {
  Messages messages = englishMessages();
  messages["terms.species.7"] = "Tinyshell";
  messages["terms.type.electric"] = "Electric";
  messages["terms.type.grass"] = "Grass";
  messages["terms.type.poison"] = "Poison";
  messages["terms.type.water"] = "Water";
  // Each text carries its species number, for example "Profile 7." and "Shiny look 7.", so a text
  // taken from the wrong species shows up in the comparison.
  for (const char* number : {"1", "7", "25"}) {
    const std::string prefix = std::string("descriptions.species.") + number;
    messages[prefix + ".profile"] = std::string("Profile ") + number + ".";
    messages[prefix + ".category"] = std::string("Category ") + number;
    messages[std::string("world.shiny.") + number + ".description"] = std::string("Shiny look ") + number + ".";
  }
  // The catalog's English of the texts the German run translates.
  messages["dex.label"] = "{species}, number {number}. ";
  messages["dex.appearance"] = "Type {types}. {description}";
  // Whole part and fraction have separate slots and the separator belongs to the sentence: a
  // height of 7 tenths fills 0 and 7 and is spoken as 0.7.
  messages["dex.size"] =
      "Average height: {heightWhole}.{heightFraction} metres. Average weight: {weightWhole}.{weightFraction} "
      "kilograms.";
  messages["story.foe_profile"] = "Opponent: {profile}";
  messages["story.uncaught"] = "Not yet caught. ";
  messages["story.decimal"] = "{whole}.{fraction}";
  // Unlike dex.size, this pattern takes finished decimals such as 1.5 and 20.0, so the decimal
  // separator has to be right before they are put in.
  messages["story.measure"] =
      "Fully grown Dizirud of this species average {height} metres tall and weigh {weight} kilograms.";
  return messages;
}

// The German test asks only about species 25, which has the single type Electric, so only that
// name, type and profile are translated here. A German test of another species needs its entries
// added first.
Messages germanDetailMessages() {
  Messages messages = germanMessages();
  messages["terms.species.25"] = "Funkmaus";
  messages["terms.type.electric"] = "Elektro";
  messages["descriptions.species.25.profile"] = "Profil 25.";
  messages["dex.label"] = "{species}, Nummer {number}. ";
  messages["dex.appearance"] = "Typ {types}. {description}";
  messages["dex.size"] =
      "Durchschnittliche Größe: {heightWhole},{heightFraction} Meter. Durchschnittliches Gewicht: "
      "{weightWhole},{weightFraction} Kilogramm.";
  messages["story.foe_profile"] = "Gegner: {profile}";
  messages["story.uncaught"] = "Noch nicht gefangen. ";
  messages["story.decimal"] = "{whole},{fraction}";
  messages["story.measure"] =
      "Ausgewachsene Dizirud dieser Art sind durchschnittlich {height} Meter groß und wiegen {weight} Kilogramm.";
  return messages;
}

// Personality equal to the trainer id in both halves makes a Zevuduz shiny.
Zevuduz zevuduzOf(std::int32_t species, bool shiny = false, std::int32_t eggSteps = 0) {
  Zevuduz zevuduz;
  zevuduz.species = species;
  zevuduz.level = 5;
  zevuduz.hp = 10;
  // Any count above zero makes it an Egg, even 1; the default of zero gives a hatched Zevuduz.
  zevuduz.eggSteps = eggSteps;
  // The trainer id below is the same in both cases, so the personality alone decides: 0x00050005
  // matches it in both halves, while 0x1234 and 0x5678 both differ from 0x0005.
  zevuduz.personality = shiny ? 0x00050005 : 0x12345678;
  zevuduz.trainerId = 0x00050005;
  return zevuduz;
}

class SpeciesTexts : public ::testing::Test {
 protected:
  // The default argument lets the tests of this class run in English, while a derived fixture
  // passes another language code. Both message sets are handed over either way.
  explicit SpeciesTexts(const std::string& language = "en") {
    fillDatabase(database);
    database.localization = catalogLocalization(detailMessages(), germanDetailMessages(), language);
    Species& spark = database.species[kSparkmouse];
    spark.number = kSparkmouse;
    spark.firstType = 3;
    // Heights are tenths of a metre and weights tenths of a kilogram: 7 is spoken as 0.7 metres
    // and the 60 below as 6.0 kilograms.
    spark.height = 7;
    spark.weight = 60;
    Species& seed = database.species[kSeedling];
    seed.number = kSeedling;
    seed.firstType = 4;
    seed.secondType = 7;
    // This is the only species here with two types, so its text is the one that has to join two
    // names, "Grass and Poison".
    seed.hasSecondType = true;
    seed.height = 20;
    // A whole part of several digits: 9999 tenths are spoken as 999.9 kilograms.
    seed.weight = 9999;
    Species& tiny = database.species[kTiny];
    tiny.number = kTiny;
    tiny.firstType = 2;
    tiny.height = 15;
    tiny.weight = 200;
    bench = std::make_unique<FeatureBench>(database);
    addGameFeatures(*bench);
    // As a new game leaves it.
    bench->setFlag("setting:hide-onedrive");
    bench->setFlag("setting:automatic-multiplayer");
  }

  FeatureContext& context() { return bench->context(); }
  // A reference to the bench's own state, so edits take effect at the next query. They also last
  // until the test ends, which is why the loops over cases reset what they use.
  State& state() { return bench->editState(); }
  BattleState& battle() { return bench->editBattle(); }
  const Localization& localization() const { return bench->tools().localization; }

  // A battle against one opponent, as the battle opening leaves it.
  void battleAgainst(const Zevuduz& foe, bool wild) {
    battle().running = true;
    battle().wild = wild;
    // Replaces the whole list, so repeated calls in a loop still leave exactly one opponent, at
    // index 0.
    battle().opponents = {foe};
    battle().opponentActive = 0;
  }

  // Declared before the bench because members are destroyed in reverse order: the database has to
  // outlive the bench built over it.
  Database database;
  // Built once the database is filled: the bench takes the database's language when it is made.
  std::unique_ptr<FeatureBench> bench;
};

TEST_F(SpeciesTexts, SightingMethodsAreTheFiveWords) {
  EXPECT_EQ(sightingMethods(), (std::set<std::string>{"contest", "fishing", "special", "surfing", "walking"}));
}

TEST_F(SpeciesTexts, ShinyWalkingSightingWritesAllThreeTagsOnceAndAnyPeriodDigit) {
  context().links.get<ZevuduzTexts>().recordDexPlace(zevuduzOf(kSparkmouse, true), "home", "walking", 0);
  // A copy, not a reference: the comparison after the second recording needs the flags as they
  // were before it.
  const std::set<std::string> after = state().flags;
  EXPECT_TRUE(after.contains("seen:25"));
  EXPECT_TRUE(after.contains("seen_shiny:25"));
  // The parts of the mark are species, method, period and map, in that order.
  EXPECT_TRUE(after.contains("dexplace:25:walking:0:home"));
  // Meeting it again the same way adds nothing.
  context().links.get<ZevuduzTexts>().recordDexPlace(zevuduzOf(kSparkmouse, true), "home", "walking", 0);
  EXPECT_EQ(state().flags, after);
  // A period the caller got wrong is written as given.
  context().links.get<ZevuduzTexts>().recordDexPlace(zevuduzOf(kSparkmouse), "home", "walking", 7);
  EXPECT_TRUE(state().flags.contains("dexplace:25:walking:7:home"));
}

TEST_F(SpeciesTexts, KnownAndCaughtSpeciesFollowTheRecordsOwnedZevuduzAndSeenMarks) {
  struct Case {
    const char* name;
    std::set<std::int32_t> caughtRecord;
    std::vector<Zevuduz> party;
    std::vector<Zevuduz> storage;
    std::vector<Zevuduz> daycare;
    std::vector<std::string> flags;
    // What knownSpecies(true) has to return; the field below is for knownSpecies(false), which
    // adds the species that were only seen.
    std::set<std::int32_t> caught;
    std::set<std::int32_t> known;
  };
  // The two sources treat a species missing from the content differently: a seen mark for 999 is
  // dropped from both sets, while a caught record for 999 stays in both.
  const std::vector<Case> cases = {
      {"nothing", {}, {}, {}, {}, {}, {}, {}},
      {"caught record without the Zevuduz", {kTiny}, {}, {}, {}, {}, {kTiny}, {kTiny}},
      {"owned without the record",
       {},
       {zevuduzOf(kSparkmouse)},
       {zevuduzOf(kTiny)},
       {zevuduzOf(kSeedling)},
       {},
       {kSeedling, kTiny, kSparkmouse},
       {kSeedling, kTiny, kSparkmouse}},
      {"eggs count nowhere",
       {},
       {zevuduzOf(kSparkmouse, false, 100)},
       {zevuduzOf(kTiny, false, 5)},
       {zevuduzOf(kSeedling, false, 1)},
       {},
       {},
       {}},
      {"seen only is known, not caught", {}, {}, {}, {}, {"seen:25"}, {}, {kSparkmouse}},
      {"seen mark of a species the content lacks", {}, {}, {}, {}, {"seen:999", "seen_shiny:999"}, {}, {}},
      {"caught record of a species the content lacks", {999}, {}, {}, {}, {}, {999}, {999}},
  };
  for (const Case& c : cases) {
    // All five sources are set anew for each case, since anything left from the case before would
    // add species to both sets.
    state().caught.clear();
    state().caught.insert(c.caughtRecord.begin(), c.caughtRecord.end());
    state().party = c.party;
    state().storage = c.storage;
    state().daycare = c.daycare;
    state().flags.clear();
    state().flags.insert(c.flags.begin(), c.flags.end());
    EXPECT_EQ(context().links.get<ZevuduzTexts>().knownSpecies(true), c.caught) << c.name;
    EXPECT_EQ(context().links.get<ZevuduzTexts>().knownSpecies(false), c.known) << c.name;
  }
}

TEST_F(SpeciesTexts, ShinySeenByMarkOrByAShinyOwnedZevuduz) {
  struct Case {
    const char* name;
    std::vector<std::string> flags;
    std::vector<Zevuduz> storage;
    std::int32_t species;
    bool seen;
  };
  // Unlike in knownSpecies, a mark counts here even for species 999, which the content lacks. An
  // owned shiny counts without a mark, but only once hatched and only for its own species.
  const std::vector<Case> cases = {
      {"no mark, nothing owned", {}, {}, kSparkmouse, false},
      {"mark of a species the content lacks", {"seen_shiny:999"}, {}, 999, true},
      {"shiny in the Box", {}, {zevuduzOf(kSparkmouse, true)}, kSparkmouse, true},
      {"plain one in the Box", {}, {zevuduzOf(kSparkmouse)}, kSparkmouse, false},
      {"shiny of another species", {}, {zevuduzOf(kTiny, true)}, kSparkmouse, false},
      {"shiny Egg", {}, {zevuduzOf(kSparkmouse, true, 10)}, kSparkmouse, false},
  };
  for (const Case& c : cases) {
    state().flags.clear();
    state().flags.insert(c.flags.begin(), c.flags.end());
    state().storage = c.storage;
    EXPECT_EQ(context().links.get<ZevuduzTexts>().hasSeenShiny(c.species), c.seen) << c.name;
  }
}

TEST_F(SpeciesTexts, CaughtConditionTermCountsTheCaughtSpecies) {
  const auto* conditions = context().links.find<ContentConditions>();
  ASSERT_NE(conditions, nullptr);
  // Two species count: Tinyshell by the record and Sparkmouse by the party. Seedling is in the
  // party only as an Egg and below only as a seen mark, so "caught:2" holds and "caught:3" does
  // not.
  state().caught = {kTiny};
  state().party = {zevuduzOf(kSparkmouse), zevuduzOf(kSeedling, false, 50)};
  // Seen marks do not count as caught.
  state().flags.insert("seen:1");
  EXPECT_TRUE(conditions->conditionHolds("caught:2"));
  EXPECT_FALSE(conditions->conditionHolds("caught:3"));
}

TEST_F(SpeciesTexts, DetailSectionsSpeakTheirTexts) {
  struct Case {
    std::int32_t species;
    // Section 0 speaks types and profile, 1 the size, 2 the category, 3 the ordinary cry and 4 the
    // shiny look.
    std::uint32_t section;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {kSparkmouse, 0, "Sparkmouse, number 25. Type Electric. Profile 25."},
      {kSeedling, 0, "Seedling, number 1. Type Grass and Poison. Profile 1."},
      {kSparkmouse, 1, "Sparkmouse, number 25. Average height: 0.7 metres. Average weight: 6.0 kilograms."},
      {kSeedling, 1, "Seedling, number 1. Average height: 2.0 metres. Average weight: 999.9 kilograms."},
      {kTiny, 2,
       "Tinyshell, number 7. Zariviv category: Category 7. This describes the species; it is not a battle type. Its "
       "actual types are listed under Types and appearance."},
      {kTiny, 3, "Plays Tinyshell’s ordinary cry."},
      {kSparkmouse, 4, "Sparkmouse, number 25. Shiny look 25. Confirm to hear the altered cry."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(context().links.get<ZevuduzTexts>().speciesDetailText(c.species, c.section), c.expected)
        << c.species << " " << c.section;
  }
}

TEST_F(SpeciesTexts, DetailOfAnUnknownSectionOrSpeciesFails) {
  // Caught by hand because the message is checked as well as the type. An exception of another
  // type leaves the block and fails the test.
  try {
    (void)context().links.get<ZevuduzTexts>().speciesDetailText(kSparkmouse, 5);
    // Without this line the test would pass when nothing is thrown, because the check in the
    // handler would not run.
    ADD_FAILURE() << "section 5 was spoken";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Unsupported species detail section");
  }
  // Section 0 is valid, so here it is the unknown species that makes the call throw.
  EXPECT_THROW((void)context().links.get<ZevuduzTexts>().speciesDetailText(999, 0), std::out_of_range);
}

TEST_F(SpeciesTexts, DecimalsOfTenths) {
  struct Case {
    std::int32_t tenths;
    const char* expected;
  };
  // The negative value shows that the sign needs its own handling: plain division and remainder of
  // -15 by 10 give -1 and -5, which would read "-1.-5".
  for (const Case& c : std::vector<Case>{{7, "0.7"}, {15, "1.5"}, {200, "20.0"}, {0, "0.0"}, {-15, "-1.5"}}) {
    EXPECT_EQ(formatDecimal(localization(), c.tenths), c.expected) << c.tenths;
  }
}

TEST_F(SpeciesTexts, NoOpponentOutsideBattle) {
  EXPECT_EQ(context().links.get<BattleOperations>().describeFoe(), "There is no Dizirud facing you right now.");
  // A battle whose active index points past its opponents has nobody to describe either.
  battleAgainst(zevuduzOf(kTiny), true);
  // Has to follow battleAgainst, which sets the index back to 0. With one opponent in the list, 1
  // is the first index out of range.
  battle().opponentActive = 1;
  EXPECT_EQ(context().links.get<BattleOperations>().describeFoe(), "There is no Dizirud facing you right now.");
}

TEST_F(SpeciesTexts, OpponentProfileTellsCaughtOnlyInWildBattles) {
  // The measures of species 7, 15 and 200 tenths, end the text in all three cases; a shiny's look
  // comes between profile and measures.
  const std::string measure = "Fully grown Dizirud of this species average 1.5 metres tall and weigh 20.0 kilograms.";
  const std::string profile = "Opponent: Tinyshell, number 7. Type Water. Profile 7. ";
  struct Case {
    const char* name;
    bool wild;
    bool shiny;
    bool owned;
    std::string expected;
  };
  // The trainer battle has the species caught on purpose, so the missing "Already caught." can
  // only come from the battle not being wild.
  const std::vector<Case> cases = {
      {"wild, not caught", true, false, false, "Not yet caught. " + profile + measure},
      {"wild shiny of an owned species", true, true, true, "Already caught. " + profile + "Shiny look 7. " + measure},
      {"trainer battle", false, false, true, profile + measure},
  };
  for (const Case& c : cases) {
    state().caught.clear();
    if (c.owned) state().caught.insert(kTiny);
    battleAgainst(zevuduzOf(kTiny, c.shiny), c.wild);
    EXPECT_EQ(context().links.get<BattleOperations>().describeFoe(), c.expected) << c.name;
  }
}

// Only tests declared on this class run in German; those of the base fixture are not repeated.
class GermanSpeciesTexts : public SpeciesTexts {
 protected:
  GermanSpeciesTexts() : SpeciesTexts("de") {}
};

TEST_F(GermanSpeciesTexts, TextsFollowTheLanguage) {
  EXPECT_EQ(context().links.get<ZevuduzTexts>().speciesDetailText(kSparkmouse, 1),
            "Funkmaus, Nummer 25. Durchschnittliche Größe: 0,7 Meter. Durchschnittliches Gewicht: 6,0 Kilogramm.");
  // The comma has two sources, the dex.size sentence checked above and formatDecimal, so both are
  // checked.
  EXPECT_EQ(formatDecimal(localization(), 15), "1,5");
  battleAgainst(zevuduzOf(kSparkmouse), true);
  EXPECT_EQ(context().links.get<BattleOperations>().describeFoe(),
            "Noch nicht gefangen. Gegner: Funkmaus, Nummer 25. Typ Elektro. Profil 25. Ausgewachsene Dizirud dieser "
            "Art sind durchschnittlich 0,7 Meter groß und wiegen 6,0 Kilogramm.");
}

}  // namespace
}  // namespace yorl::test
