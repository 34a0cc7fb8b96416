// The Zevuduz condition, trait and description texts over the shipped catalogs: hit points and their changes,
// battle lines, Egg hints, natures, origin rows, dates, the details line and the profile section texts.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/zevuduz_rules.h"
#include "game/base/neighbour_rules.h"
#include "game/base/terms.h"
#include "game/links/battle_links.h"
#include "game/links/condition_texts.h"
#include "game/links/move_rules.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/links/zevuduz_links.h"
#include "game/party/egg_hint.h"
#include "game/party/party_bench.h"
#include "game/party/zevuduz_texts.h"

namespace yorl::test {
namespace {

// Species of these tests: 200 HP at level 100 with an HP gene of 16, and 42 HP at level 10.
constexpr std::int32_t kTwoHundred = 7;
// Both constants are species numbers, named after the maximum HP their members reach; neither is
// itself an amount of HP.
constexpr std::int32_t kFortyTwo = 8;

// A PartyBench with two more species, whose base HP is chosen so that maximum HP comes out at
// round, easily traced values. The language is fixed at construction, which is why tests that
// compare languages build two harnesses.
struct TextsHarness : PartyBench {
  explicit TextsHarness(const std::string& language = "en") : PartyBench(language) {
    database.species[kTwoHundred].number = kTwoHundred;
    // At level 100 the usual HP formula gives 2 × 37 + 16 = 90, plus 100 for the level and 10
    // more: 200. One HP is then half a percent, which makes the rounding cases possible.
    database.species[kTwoHundred].baseStats[0] = 37;
    database.species[kFortyTwo].number = kFortyTwo;
    database.species[kFortyTwo].baseStats[0] = 103;
  }

  // Builds a level 100 member with the given current HP. The gene value has to be 16, since base
  // 37 reaches a maximum of exactly 200 only with it.
  static Zevuduz hundredLevel(std::int32_t hp) {
    Zevuduz zevuduz = member(kTwoHundred, hp, 100);
    zevuduz.iv[0] = 16;
    return zevuduz;
  }
};

// With a maximum of 200, 199 HP is 99.5 percent and reads 99, 3 HP is 1.5 and reads 1, while 1 HP
// is 0.5 and is lifted to 1. Only 0 HP reads "0 percent".
TEST(ZevuduzHpTexts, PercentIsTruncatedAndNeverZeroWhileHpRemain) {
  TextsHarness harness;
  // Each percentage below rests on this maximum, so the test stops here if the species or the gene
  // value no longer yields it.
  ASSERT_EQ(harness.maxHp(TextsHarness::hundredLevel(1)), 200);
  struct Case {
    std::int32_t hp;
    std::string percent;
  };
  for (const Case& c : {Case{1, "1 percent"}, Case{199, "99 percent"}, Case{0, "0 percent"}, Case{200, "100 percent"},
                        Case{3, "1 percent"}}) {
    const Zevuduz shown = TextsHarness::hundredLevel(c.hp);
    // The second argument picks the form: false gives the percentage, true the exact count out of
    // the maximum.
    EXPECT_EQ(harness.featureContext().links.get<ZevuduzTexts>().hpText(shown, false), c.percent) << c.hp;
    EXPECT_EQ(harness.featureContext().links.get<ZevuduzTexts>().hpText(shown, true),
              std::to_string(c.hp) + " out of 200")
        << c.hp;
  }
  // The maximum comes from the species entry, so a number the catalog lacks has to throw in both
  // texts instead of giving a sentence with a made-up maximum.
  Zevuduz unknown = TextsHarness::hundredLevel(5);
  unknown.species = 999;
  EXPECT_THROW(harness.featureContext().links.get<ZevuduzTexts>().hpText(unknown, true), std::out_of_range);
  EXPECT_THROW(harness.featureContext().links.get<ZevuduzTexts>().hpChangeText(unknown, 4, "Lead"), std::out_of_range);
}

// Where the Zevuduz stands decides exact or percent: outside battle and for the player's side exact, for the
// opponent's in percent; in a link battle on side 1 the party list is the other side.
TEST(ZevuduzHpTexts, ChangeSentencesLeadsAndSides) {
  // Combines the list that holds the Zevuduz with the kind of battle; the loop turns each value
  // into the bench's battle fields.
  enum class Where { NoBattle, PartyInBattle, OpponentInBattle, PartyOnLinkSideOne, OpponentOnLinkSideOne };
  struct Case {
    Where where;
    std::int32_t species;
    std::int32_t previous;
    std::int32_t current;
    // Spoken before the sentence. One blank follows it whether or not the lead already ends in
    // one, and an empty lead adds none.
    std::string lead;
    std::string said;
  };
  // Percentage changes are the difference of the two spoken percentages, not of the raw HP. From
  // 20 to 19 of 200 goes from 10 to 9 percent, so one point is lost although only half a percent
  // went. From 0 to 1 goes from 0 to the lifted 1, so one point is gained. Equal HP before and
  // after drops the change and leaves just the current HP.
  const std::vector<Case> cases = {
      {Where::NoBattle, kFortyTwo, 20, 40, "Ada:", "Ada: Gained 20 HP. HP: 40 out of 42."},
      {Where::NoBattle, kFortyTwo, 40, 35, "", "Lost 5 HP. HP: 35 out of 42."},
      {Where::NoBattle, kFortyTwo, 40, 40, "Ada:", "Ada: HP: 40 out of 42."},
      {Where::NoBattle, kFortyTwo, 20, 40, "Ada: ", "Ada: Gained 20 HP. HP: 40 out of 42."},
      {Where::PartyInBattle, kTwoHundred, 100, 60, "Ada:", "Ada: Lost 40 HP. HP: 60 out of 200."},
      // 20 and 21 of 200 are both 10 percent: the smaller sentence, never "0 percentage points".
      {Where::OpponentInBattle, kTwoHundred, 20, 21,
       "Foe:", "Foe: Gained less than one percentage point. HP: 10 percent."},
      {Where::OpponentInBattle, kTwoHundred, 21, 20, "", "Lost less than one percentage point. HP: 10 percent."},
      {Where::OpponentInBattle, kTwoHundred, 20, 19, "", "Lost 1 percentage point. HP: 9 percent."},
      {Where::OpponentInBattle, kTwoHundred, 0, 1, "", "Gained 1 percentage point. HP: 1 percent."},
      {Where::OpponentInBattle, kTwoHundred, 200, 0, "", "Lost 100 percentage points. HP: 0 percent."},
      {Where::OpponentInBattle, kTwoHundred, 50, 50, "Foe:", "Foe: HP: 25 percent."},
      {Where::PartyOnLinkSideOne, kTwoHundred, 100, 60, "", "Lost 20 percentage points. HP: 30 percent."},
      {Where::OpponentOnLinkSideOne, kTwoHundred, 100, 60, "", "Lost 40 HP. HP: 60 out of 200."},
  };
  for (const Case& c : cases) {
    // A new harness per case keeps the battle fields and lists of one case out of the next.
    TextsHarness harness;
    PartyBench& bench = harness;
    // Only the 200 HP species needs the gene value; the other member is built with 0 HP and gets
    // its current HP on the next line, as both do.
    Zevuduz shown = c.species == kTwoHundred ? TextsHarness::hundredLevel(c.current) : harness.member(c.species, 0);
    shown.hp = c.current;
    // Both lists start with a filler member, so the side that is not under test is filled too. One
    // of the two is overwritten below.
    bench.state.party = {harness.member(kPartyForty, 40)};
    bench.battle.opponents = {harness.member(kPartyForty, 40)};
    bench.battle.running = c.where != Where::NoBattle;
    bench.battle.linkBattle = c.where == Where::PartyOnLinkSideOne || c.where == Where::OpponentOnLinkSideOne;
    // Side 1 is used for link battles only, because that is the side on which the two lists change
    // roles.
    bench.battle.localSide = bench.battle.linkBattle ? 1 : 0;
    const bool inParty =
        c.where == Where::NoBattle || c.where == Where::PartyInBattle || c.where == Where::PartyOnLinkSideOne;
    // Has to be a reference to the list element itself. A local copy would not be recognised as a
    // member of either list.
    Zevuduz& placed = inParty ? bench.state.party[0] : bench.battle.opponents[0];
    placed = shown;
    // Being in the party means the player's side except in these link battles, where it is
    // reversed. Party without link gives true, party with link false, opponent with link true.
    EXPECT_EQ(bench.featureContext().links.get<ZevuduzWording>().isPlayerSideZevuduz(placed),
              inParty != bench.battle.linkBattle)
        << c.said;
    // An equal copy outside both lists is not the party's member: identity decides, not value.
    const Zevuduz copy = placed;
    // The copy counts as not being in the party. That makes it the other side in an ordinary
    // battle, but the player's side in a link battle on side 1, so the answer equals linkBattle.
    EXPECT_EQ(bench.featureContext().links.get<ZevuduzWording>().isPlayerSideZevuduz(copy), bench.battle.linkBattle)
        << c.said;
    EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().hpChangeText(placed, c.previous, c.lead), c.said);
  }
}

TEST(ZevuduzHpTexts, GermanChangeAndSummary) {
  TextsHarness harness("de");
  // This Zevuduz is in neither list, yet its HP is given exactly: with no battle running, the side
  // does not matter.
  const Zevuduz shown = harness.member(kFortyTwo, 40);
  EXPECT_EQ(harness.featureContext().links.get<ZevuduzTexts>().hpChangeText(shown, 20, "Ada:"),
            "Ada: 20 KP gewonnen. KP: 40 von 42.");
  // The opponent's change in percentage points: one point is singular.
  PartyBench& bench = harness;
  bench.state.party = {harness.member(kPartyForty, 40)};
  bench.battle.running = true;
  // 19 of 200 HP reads 9 percent. From 20 HP, or 10 percent, that is one point and takes the
  // singular; from 60 HP, or 30 percent, it is 21 points and takes the plural.
  for (const auto& [previous, said] : {std::pair{20, "1 Prozentpunkt verloren. KP: 9 Prozent."},
                                       std::pair{60, "21 Prozentpunkte verloren. KP: 9 Prozent."}}) {
    bench.battle.opponents = {TextsHarness::hundredLevel(19)};
    bench.battle.opponents[0].hp = 19;
    EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().hpChangeText(bench.battle.opponents[0], previous, ""),
              said);
  }
}

// The values sit on both edges of each band: up to 6 is soon, 7 to 11 moving, 12 to 41 waiting,
// and from 42 on a long wait. At 0 the function still answers with the nearest hint; it does not
// check whether the Egg has already hatched.
TEST(ZevuduzConditionTexts, EggHintsByStepsLeft) {
  TextsHarness harness;
  const Localization& language = harness.localization;
  struct Case {
    std::int32_t steps;
    const char* key;
  };
  for (const Case& c : {Case{6, "zevuduz.egg.soon"}, Case{7, "zevuduz.egg.moving"}, Case{11, "zevuduz.egg.moving"},
                        Case{12, "zevuduz.egg.wait"}, Case{41, "zevuduz.egg.wait"}, Case{42, "zevuduz.egg.long_wait"},
                        Case{0, "zevuduz.egg.soon"}}) {
    Zevuduz egg = harness.member(kPartyForty, 0);
    egg.eggSteps = c.steps;
    const std::string hint = language.text(c.key, "");
    // Stops if the catalog yields no hint, since the comparison below would then check the fixed
    // sentences alone.
    ASSERT_FALSE(hint.empty()) << c.key;
    EXPECT_EQ(eggHatchHint(language, egg), "Dizirud Egg. Its pale shell is covered with irregular spots. " + hint)
        << c.steps;
  }
}

// Follows one Zevuduz through growing and shrinking conditions, then sets up a battle step by
// step. The steps build on each other, so their order matters.
TEST(ZevuduzConditionTexts, StatusWordsAndBattleLines) {
  TextsHarness harness;
  PartyBench& bench = harness;
  Zevuduz shown = harness.member(kPartyForty, 30);
  shown.nickname = "Ada";
  EXPECT_EQ(statusConditionText(bench.localization, shown), "healthy");
  shown.status = 4;
  shown.confusionTurns = 2;
  // Leech Seed depends on whether a source is set, not on its value: source 0 counts, and only the
  // reset further down removes the condition.
  shown.leechSeedSource = 0;
  EXPECT_EQ(statusConditionText(bench.localization, shown), "asleep, confused, Leech Seed");
  // The words come in a fixed order, not in the order the conditions were set: "drowsy" lands
  // between "asleep" and "confused", and Leech Seed stays last.
  shown.yawnTurns = 1;
  shown.healBlockTurns = 1;
  shown.foresight = true;
  shown.miracleEye = true;
  shown.ingrain = true;
  shown.aquaRing = true;
  EXPECT_EQ(statusConditionText(bench.localization, shown),
            "asleep, drowsy, confused, Heal Block, identified, identified by Miracle Eye, rooted, Aqua Ring, Leech "
            "Seed");
  // Clears everything but the stored status, so the battle line below has a single condition to
  // name.
  shown.yawnTurns = shown.healBlockTurns = shown.confusionTurns = 0;
  shown.foresight = shown.miracleEye = shown.ingrain = shown.aquaRing = false;
  shown.leechSeedSource.reset();
  // The flag has the same meaning as in hpText: true for exact HP, false for percent.
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().battleStatusLine(shown, true),
            "Ada, level 10, HP 30 out of 40, asleep.");
  // A stored status gives way to "fainted" at 0 HP.
  shown.hp = 0;
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().battleStatusLine(shown, false),
            "Ada, level 10, HP 0 percent, fainted.");

  // No battle has been started on the bench yet, so both texts give the same fixed sentence
  // instead of failing on the empty opponent list.
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().activeBattleStatusText(), "No battle is in progress.");
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzWording>().battleOverviewText(), "No battle is in progress.");
  Zevuduz foe = harness.member(kPartyFortyOne, 41);
  foe.nickname = "Cy";
  bench.state.party = {harness.member(kPartyForty, 40)};
  bench.state.party[0].nickname = "Bo";
  bench.battle.opponents = {foe};
  bench.battle.running = true;
  // This text speaks of the opponent alone and therefore in percent; the overview after it names
  // both sides, the player's exactly.
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().activeBattleStatusText(),
            "Cy, level 10, HP 100 percent, healthy.");
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzWording>().battleOverviewText(),
            "Your Dizirud: Bo, level 10, HP 40 out of 40, healthy. Opponent: Cy, level 10, "
            "HP 100 percent, healthy.");
  // Here the argument position decides the side, not the list. With the two swapped, the foe is
  // announced as the player's own with exact HP, and the party member in percent.
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzWording>().battleOverviewLine(foe, bench.state.party[0]),
            "Your Dizirud: Cy, level 10, HP 41 out of 41, healthy. Opponent: Bo, level 10, HP 100 percent, healthy.");
  // An opponent index beyond the opponent's party is no battle to speak of; a player index beyond the party fails.
  bench.battle.opponentActive = 1;
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().activeBattleStatusText(), "No battle is in progress.");
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzWording>().battleOverviewText(), "No battle is in progress.");
  // With the opponent index valid again, the player's index is the only one out of range, so the
  // exception can be put down to it.
  bench.battle.opponentActive = 0;
  bench.battle.playerActive = 3;
  EXPECT_THROW(bench.featureContext().links.get<ZevuduzWording>().battleOverviewText(), std::out_of_range);
}

TEST(ZevuduzConditionTexts, ShinyAppearanceNeedsItsText) {
  TextsHarness harness;
  const Localization& language = harness.localization;
  EXPECT_EQ(shinyAppearanceText(language, 1), "Its leaves shine golden instead of green.");
  try {
    // The result is dropped because only the exception counts. It is caught by hand so that its
    // message can be compared, which names the missing catalog key including the species number.
    shinyAppearanceText(language, 9999);
    FAIL() << "a species without a shiny text";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Missing shiny appearance: world.shiny.9999.description");
  }
}

// Every nature by its own rule: raised stat nature / 5, lowered nature % 5 in the order Attack, Defense, Speed,
// Sp. Atk, Sp. Def; each stat's flavour.
TEST(ZevuduzTraitTexts, NaturesZeroToTwentyFourGiveEffectAndFood) {
  TextsHarness harness;
  const Localization& language = harness.localization;
  // Nature order, with Speed ahead of the two special stats. statLabels puts Speed last, so its
  // list cannot be used for these indexes.
  const std::array<const char*, 5> stats = {"Attack", "Defense", "Speed", "Sp. Atk", "Sp. Def"};
  // Runs parallel to stats: the flavour at an index belongs to the stat at the same index, and
  // reordering one array alone breaks the expectations.
  const std::array<const char*, 5> flavours = {"spicy", "sour", "sweet", "dry", "bitter"};
  for (std::uint32_t nature = 0; nature < 25; ++nature) {
    Zevuduz shown = harness.member(kPartyForty, 40);
    // A personality below 25 is its own nature number, so the loop value can be stored directly.
    shown.personality = nature;
    const LabelledRows rows = harness.featureContext().links.get<ZevuduzTexts>().natureText(language, shown);
    // Fatal, since the rows are read by index from here on.
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].first, "Nature");
    EXPECT_EQ(rows[0].second, language.text("terms.nature." + std::to_string(nature), ""));
    EXPECT_EQ(rows[1].first, "Effect of nature");
    EXPECT_EQ(rows[2].first, "Food preferences");
    EXPECT_EQ(rows[3].first, "Characteristic");
    EXPECT_FALSE(rows[3].second.empty());
    const std::uint32_t raised = nature / 5;
    const std::uint32_t lowered = nature % 5;
    // Raised and lowered fall together for 0, 6, 12, 18 and 24, and the nature then changes
    // nothing. Nature 3, by contrast, has raised 0 and lowered 3: Attack goes up and Sp. Atk down.
    if (raised == lowered) {
      // The values of natureText end in a blank. The expectation keeps it here; labelledLines is
      // what trims it when the rows are spoken.
      EXPECT_EQ(rows[1].second, "No stat is raised or lowered by this nature. ") << nature;
      EXPECT_EQ(rows[2].second, "Happily eats anything. ") << nature;
    } else {
      EXPECT_EQ(rows[1].second, std::string(stats[raised]) + " is raised by 10 percent; " + stats[lowered] +
                                    " is lowered by 10 percent. ")
          << nature;
      EXPECT_EQ(rows[2].second,
                std::string("Likes ") + flavours[raised] + " food; dislikes " + flavours[lowered] + " food. ")
          << nature;
    }
  }
  // One nature written out in full, independent of the arrays above: 10 / 5 = 2 likes sweet, 10 %
  // 5 = 0 dislikes spicy.
  Zevuduz ten = harness.member(kPartyForty, 40);
  ten.personality = 10;
  EXPECT_EQ(harness.featureContext().links.get<ZevuduzTexts>().natureText(language, ten)[2].second,
            "Likes sweet food; dislikes spicy food. ");
}

TEST(ZevuduzTraitTexts, StatLabelsTypesTenthsAbilityAndFlavours) {
  TextsHarness english;
  TextsHarness german("de");
  const Localization& en = english.localization;
  const Localization& de = german.localization;
  EXPECT_EQ(statLabels(en), (std::array<std::string, 6>{"HP", "Attack", "Defense", "Sp. Atk", "Sp. Def", "Speed"}));
  EXPECT_EQ(statLabels(de)[0], "KP");

  // Only the first type is set, so this also relies on a new Species having no second type by
  // default.
  Species single;
  single.firstType = 4;
  EXPECT_EQ(typesText(en, single), "Grass");
  Species dual = single;
  dual.secondType = 7;
  dual.hasSecondType = true;
  EXPECT_EQ(typesText(en, dual), "Grass and Poison");
  EXPECT_EQ(typesText(de, dual), "Pflanze und Gift");

  struct Tenths {
    std::int32_t tenths;
    const char* english;
    const char* german;
  };
  // The last digit is always spoken and the decimal mark follows the language: 205 gives "20.5" or
  // "20,5", and 10 gives "1.0" or "1,0".
  for (const Tenths& c : {Tenths{7, "0.7", "0,7"}, Tenths{205, "20.5", "20,5"}, Tenths{10, "1.0", "1,0"}}) {
    EXPECT_EQ(tenthsText(en, c.tenths), c.english);
    EXPECT_EQ(tenthsText(de, c.tenths), c.german);
  }

  Zevuduz shown = english.member(kPartyForty, 40);
  // The override takes effect through its flag and fixes the ability at 65, so the expected text
  // does not depend on what the species would have.
  shown.abilityOverride = 65;
  shown.abilityOverridden = true;
  // Name and description are read from the catalog, so the checks below cover how the parts are
  // put together, not the wording of this ability.
  const std::string name = localizedAbilityName(en, 65);
  const std::string description = localizedAbilityDescription(en, 65);
  EXPECT_EQ(abilityText(en, shown, true), "Ability: " + name + ". " + description);
  EXPECT_EQ(abilityText(en, shown, false), name + ". " + description);
  // Suppression does not hide the ability: name and description stay, and one more sentence is
  // added.
  shown.abilitySuppressed = true;
  EXPECT_EQ(abilityText(en, shown, false), name + ". " + description + " Its effect is currently suppressed.");

  // Number 0 stands for no flavour and gives an empty text. This table has its own numbering:
  // sweet is 5 here, but index 2 in the nature order.
  EXPECT_EQ(flavorText(en, kFlavorTable, 0), "");
  EXPECT_EQ(flavorText(en, kFlavorTable, 5), "sweet");
  EXPECT_EQ(flavorText(de, kFlavorTable, 1), "scharf");
  // Each part is a sentence of its own: no second full stop after a value that ends one, no trailing blank, and no
  // part without a value.
  EXPECT_EQ(labelledLines({{"Ball", "Dusk Ball"},
                           {"Date met", "15 March 2024"},
                           {"Effect of nature", "Attack is raised. "},
                           {"Characteristic", ""},
                           {"Food preferences", " "},
                           {"Note", "Wow!"}}),
            (std::vector<std::string>{"Ball: Dusk Ball.", "Date met: 15 March 2024.",
                                      "Effect of nature: Attack is raised.", "Note: Wow!"}));
}

TEST(ZevuduzTraitTexts, DatesFollowTheLanguage) {
  TextsHarness english;
  TextsHarness german("de");
  // A day as a player says it, the month in words; the digits only for a text that is no day.
  EXPECT_EQ(compactDateText(english.localization, "20240315"), "15 March 2024");
  EXPECT_EQ(compactDateText(german.localization, "20240315"), "15. März 2024");
  // 2023 was not a leap year, so 29 February does not exist. The text then falls back to digits,
  // arranged in the order of the language, instead of moving on to 1 March.
  EXPECT_EQ(compactDateText(english.localization, "20230229"), "2023-02-29");
  EXPECT_EQ(compactDateText(german.localization, "20230229"), "29.02.2023");
  // Texts of zero, four and five characters are too short to hold a month and a day. They throw in
  // both languages, so a caller has to check for a missing date first, as the rows without a date
  // in the next test show.
  for (const char* shortDate : {"", "2024", "20243"}) {
    EXPECT_THROW(compactDateText(english.localization, shortDate), std::out_of_range) << shortDate;
    EXPECT_THROW(compactDateText(german.localization, shortDate), std::out_of_range) << shortDate;
  }
}

// Checks which rows appear and in which order: the origin of the Egg first, then the ball, then
// the met date. Each missing value leaves out its row instead of giving an empty one.
TEST(ZevuduzTraitTexts, EggOriginRows) {
  struct Case {
    const char* name;
    std::optional<EggOrigin> origin;
    std::string ball;
    std::string metDate;
    // Above zero the Zevuduz is still an Egg. Together with an origin, this decides how the met
    // date is labelled.
    std::int32_t eggSteps;
    LabelledRows rows;
  };
  // Origin 1 is spoken as the Day-Care Couple and carries the day the Egg was received.
  const EggOrigin daycare{1, "20240301", std::nullopt, {}};
  // Origin 2 is spoken as a Link Trade. Its received date is empty and gives no row; the trade
  // date in the third place gives "Egg last traded on".
  const EggOrigin traded{2, "", std::string("20240302"), {}};
  // The same met date is "Date met" for a caught one and for an unhatched Egg, but "Hatched on"
  // once an Egg with an origin has 0 steps left. An origin with no values in it counts as no
  // origin.
  const std::vector<Case> cases = {
      {"nothing known", std::nullopt, "", "", 0, {}},
      {"a caught one",
       std::nullopt,
       "dusk_ball",
       "20240315",
       0,
       {{"Ball", "Dusk Ball"}, {"Date met", "15 March 2024"}}},
      {"a day-care Egg",
       daycare,
       "",
       "20240315",
       20,
       {{"Egg received from", "Day-Care Couple"}, {"Egg received on", "1 March 2024"}, {"Date met", "15 March 2024"}}},
      {"the same Egg hatched",
       daycare,
       "dusk_ball",
       "20240315",
       0,
       {{"Egg received from", "Day-Care Couple"},
        {"Egg received on", "1 March 2024"},
        {"Ball", "Dusk Ball"},
        {"Hatched on", "15 March 2024"}}},
      {"a traded Egg",
       traded,
       "",
       "",
       5,
       {{"Egg received from", "Link Trade"}, {"Egg last traded on", "2 March 2024"}}},
      {"an origin with nothing in it", EggOrigin{}, "", "", 0, {}},
  };
  TextsHarness harness;
  for (const Case& c : cases) {
    // A new member for each case, with all four inputs set, so that no value is carried over from
    // the case before.
    Zevuduz shown = harness.member(kPartyForty, 40);
    shown.eggOrigin = c.origin;
    shown.caughtBall = c.ball;
    shown.metDate = c.metDate;
    shown.eggSteps = c.eggSteps;
    EXPECT_EQ(harness.featureContext().links.get<ZevuduzTexts>().eggOriginText(harness.localization, shown), c.rows)
        << c.name;
  }
  TextsHarness german("de");
  // No ball is set here, so the German rows go straight from the received date to the hatching
  // date.
  Zevuduz hatched = german.member(kPartyForty, 40);
  hatched.eggOrigin = daycare;
  hatched.metDate = "20240315";
  EXPECT_EQ(german.featureContext().links.get<ZevuduzTexts>().eggOriginText(german.localization, hatched),
            (LabelledRows{{"Ei erhalten von", "Pensionspaar"},
                          {"Ei erhalten am", "1. März 2024"},
                          {"Geschlüpft am", "15. März 2024"}}));
}

TEST(ZevuduzDescription, DetailsLineParts) {
  TextsHarness harness;
  PartyBench& bench = harness;
  Zevuduz shown = harness.member(kPartyForty, 30);
  shown.nickname = "Ada";
  shown.experience = 1000;
  const std::string line = bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(shown);
  const std::string ability = abilityText(bench.localization, shown, true);
  // The opening runs from nickname through species, level and HP to condition, and ends where the
  // types begin.
  EXPECT_TRUE(line.starts_with("Ada, species " + localizedSpeciesName(bench.localization, kPartyForty) +
                               ", level 10, HP 30 out of 40, healthy. Type "))
      << line;
  const std::size_t next = line.find(", to the next level ");
  ASSERT_NE(next, std::string::npos) << line;
  // With no met date, the first full stop after the next-level part must be the one that leads
  // into the nature. That shows no empty origin part is left between them.
  EXPECT_EQ(line.find(". Nature: "), line.find('.', next));
  EXPECT_NE(line.find(" Characteristic: "), std::string::npos);
  // Each part of the origin and the nature is a sentence of its own, the date said as a player says it.
  Zevuduz met = shown;
  // The met date adds its sentence between the experience and the nature, the place the check
  // above found empty.
  met.metDate = "20240517";
  EXPECT_NE(bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(met).find(
                " Date met: 17 May 2024. Nature: Hardy. Effect of nature: No stat is raised or lowered by this nature. "
                "Food preferences: Happily eats anything. Characteristic: "),
            std::string::npos)
      << bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(met);
  // Moves are numbered from 1 when spoken, while moveFullDetail counts from 0, so spoken move 1 is
  // index 0.
  EXPECT_NE(line.find(" " + ability + " Holding: nothing. Moves: 1 " +
                      bench.featureContext().links.get<MoveLearning>().moveFullDetail(shown, 0) + " 2 " +
                      bench.featureContext().links.get<MoveLearning>().moveFullDetail(shown, 1) + " "),
            std::string::npos)
      << line;
  // The blank after the last move is part of the line; trimming it would break this check.
  EXPECT_TRUE(line.ends_with(bench.featureContext().links.get<MoveLearning>().moveFullDetail(shown, 1) + " "));

  // The highest level has no next level; no moves leave the held item part last.
  shown.level = 100;
  // Without moves, the heading "Moves: " still stands and closes the line, blank included.
  shown.moves.clear();
  shown.heldItem = "potion";
  const std::string highest = bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(shown);
  EXPECT_EQ(highest.find(", to the next level"), std::string::npos) << highest;
  EXPECT_TRUE(highest.ends_with(" Holding: Potion. Moves: ")) << highest;
  // The level just below the highest still names a next level, so the part is dropped at exactly
  // 100.
  shown.level = 99;
  EXPECT_NE(bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(shown).find(", to the next level "),
            std::string::npos);

  // An Egg's details are its identity section; its description its hatch hint alone.
  Zevuduz egg = harness.member(kPartyForty, 0);
  // Steps left above zero are what make this an Egg; nothing else about the member is changed.
  egg.eggSteps = 30;
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(egg),
            bench.featureContext().links.get<ZevuduzTexts>().profileSectionText(egg, 0));
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().describeZevuduz(egg),
            eggHatchHint(bench.localization, egg));
}

TEST(ZevuduzDescription, ShinyTextAndOneBlank) {
  TextsHarness harness;
  PartyBench& bench = harness;
  Zevuduz plain = harness.member(kPartyForty, 40);
  // The four 16-bit halves of trainer id and personality, combined by exclusive or, give 0x1234 ^
  // 0x5678 ^ 0x0001 ^ 0x0000 = 0x444D, far too large for a shiny one.
  plain.trainerId = 0x12345678;
  plain.personality = 0x00010000;
  ASSERT_FALSE(isShiny(plain));
  Zevuduz shiny = harness.member(kPartyForty, 40);
  // With both values zero the combination is 0, the lowest possible, which makes this one shiny.
  shiny.trainerId = 0;
  shiny.personality = 0;
  ASSERT_TRUE(isShiny(shiny));
  const std::string species = localizedSpeciesName(bench.localization, kPartyForty);
  const std::string appearance = localizedSpeciesProfile(bench.localization, kPartyForty);
  // The description joins species name, profile text and details line with one blank each. The
  // parts come from the functions themselves, so only the joining is checked.
  EXPECT_EQ(
      bench.featureContext().links.get<ZevuduzTexts>().describeZevuduz(plain),
      species + ". " + appearance + " " + bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(plain));
  // The shiny text goes between the profile text and the details line, and the plain one above
  // shows that its absence leaves no double blank.
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().describeZevuduz(shiny),
            species + ". " + appearance + " " + shinyAppearanceText(bench.localization, kPartyForty) + " " +
                bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(shiny));
}

TEST(ZevuduzDescription, GermanDetailsLine) {
  TextsHarness harness("de");
  PartyBench& bench = harness;
  Zevuduz shown = harness.member(kPartyForty, 30);
  shown.nickname = "Ada";
  // Nature 1 has raised 1 / 5 = 0 and lowered 1 % 5 = 1, so Attack rises and Defense falls, as the
  // German sentence below says.
  shown.personality = 1;
  shown.metDate = "20240315";
  const std::string line = bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(shown);
  EXPECT_TRUE(line.starts_with("Ada, Art " + localizedSpeciesName(bench.localization, kPartyForty) +
                               ", Level 10, KP 30 von 40, gesund. Typ "))
      << line;
  // Each part its own sentence, the date as a player says it.
  EXPECT_NE(line.find(" Getroffen am: 15. März 2024. Wesen: Einsam. Wirkung des Wesens: "), std::string::npos) << line;
  EXPECT_NE(line.find("Wirkung des Wesens: Angriff steigt um 10 Prozent; Verteidigung sinkt um 10 Prozent. "),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(" Trägt: nichts. Attacken: 1 "), std::string::npos) << line;
}

// The details line says "Type" before one type and "Types" before two, in both languages.
TEST(ZevuduzDescription, DetailsLineNamesOneTypeOrTwo) {
  struct Case {
    std::string language;
    bool twoTypes;
    std::string types;
  };
  const Case cases[] = {
      {"en", false, ". Type Fire. "},
      {"en", true, ". Types Fire and Flying. "},
      {"de", false, ". Typ Feuer. "},
      {"de", true, ". Typen Feuer und Flug. "},
  };
  for (const Case& c : cases) {
    TextsHarness harness(c.language);
    PartyBench& bench = harness;
    Species& species = harness.database.species[kPartyForty];
    species.firstType = 1;
    // The second type is stored in every case and only the flag varies, so a line that looked at
    // the value instead of the flag would fail the one-type cases.
    species.secondType = 9;
    species.hasSecondType = c.twoTypes;
    const std::string line =
        bench.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(harness.member(kPartyForty, 30));
    // The searched text includes the full stops on both sides, so a wrong label or an extra type
    // cannot pass as a partial match.
    EXPECT_NE(line.find(c.types), std::string::npos) << line;
  }
}

TEST(ZevuduzDescription, SectionTextsJoinTheTableLines) {
  TextsHarness harness;
  PartyBench& bench = harness;
  Zevuduz shown = harness.member(kPartyForty, 30);
  shown.metDate = "20240315";
  // Sections 0 to 6 are built from a table; section 7 is a fixed text and is checked separately
  // below.
  for (int section = 0; section <= 6; ++section) {
    const TableData table = bench.featureContext().links.get<ZevuduzTexts>().zevuduzProfileTable(shown, section);
    const std::vector<std::string> lines =
        bench.featureContext().links.get<ZevuduzWording>().profileSectionLines(shown, section);
    // Fatal because lines and rows are walked with the same index below.
    ASSERT_EQ(lines.size(), table.rows.size()) << section;
    std::string joined;
    for (std::size_t row = 0; row < lines.size(); ++row) {
      // A table without row headers gives the bare cell. Otherwise header and cell are joined by a
      // blank, and by a colon and a blank in section 1 only.
      const std::string expected = table.rowHeaders.empty()
                                       ? table.rows[row][0]
                                       : table.rowHeaders[row] + (section == 1 ? ": " : " ") + table.rows[row][0];
      EXPECT_EQ(lines[row], expected) << section << " " << row;
      // asSentence closes each line before joining, so neighbouring rows do not run together; the
      // first row gets no blank in front.
      joined += (row == 0 ? "" : " ") + asSentence(lines[row]);
    }
    EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().profileSectionText(shown, section), joined) << section;
  }
  // Each row is its own sentence, as a Box summary reads it; the highest level is said with the level.
  Zevuduz top = shown;
  // Raising the level lifts the maximum to 311 but leaves the current HP at 30, as the expected
  // text shows.
  top.level = 100;
  top.experience = 1000000;
  // The row header stays "Types" even for a single type, unlike the details line, which switches
  // to "Type".
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().profileSectionText(top, 0),
            "Dizirud Seedlet. Gender female. Level 100, the highest level. Types Normal. HP 30 out of 311. "
            "Condition healthy. Experience 1000000.");
  TextsHarness german("de");
  Zevuduz germanTop = german.member(kPartyForty, 30);
  germanTop.level = 100;
  EXPECT_NE(german.featureContext()
                .links.get<ZevuduzTexts>()
                .profileSectionText(germanTop, 0)
                .find(" Level 100, das höchste Level. "),
            std::string::npos)
      << german.featureContext().links.get<ZevuduzTexts>().profileSectionText(germanTop, 0);
  const std::string cry = "Plays this Dizirud’s cry. Shiny Dizirud have a modified cry; Eggs do not cry yet.";
  Zevuduz egg = shown;
  egg.eggSteps = 10;
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().profileSectionText(shown, 7), cry);
  // The Egg gets the same text as the hatched one, because the sentence itself says that Eggs do
  // not cry yet.
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().profileSectionText(egg, 7), cry);

  bench.state.party = {shown};
  // The party version takes a list index and must give the same text as passing the member
  // directly.
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().partyProfileSectionText(0, 1),
            bench.featureContext().links.get<ZevuduzTexts>().profileSectionText(shown, 1));
  // The party holds one member, so index 1 is the first one past the end; -1 has to be refused as
  // well and not wrap around.
  EXPECT_THROW(bench.featureContext().links.get<ZevuduzTexts>().partyProfileSectionText(1, 1), std::out_of_range);
  EXPECT_THROW(bench.featureContext().links.get<ZevuduzTexts>().partyProfileSectionText(-1, 1), std::out_of_range);
}

}  // namespace
}  // namespace yorl::test
