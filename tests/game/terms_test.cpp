// Term keys: identity checks, key patterns, the characteristic and the display name of a Zevuduz.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/term_keys.h"
#include "game/base/neighbour_rules.h"
#include "game/base/terms.h"
#include "game/support/test_content.h"

namespace yorl {
namespace {

using test::catalogLocalization;

// Turns a refusal into its message so that tests can compare text. Only std::invalid_argument is
// caught; another exception type passes through and fails the test. A call that does not throw
// returns words that match no expected message.
template <class F>
std::string failure(F&& call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no failure";
}

// A German catalogue with a single entry over a full English one. Only the potion has its own
// translation, so every other term in these tests is found through the English messages.
Localization termCatalog() {
  test::Messages english = {
      {"world.room.home.name", "Home"},
      {"world.room.Big_Cave-2.name", "Big Cave"},
      {"terms.species.25", "Sparkmouse"},
      {"terms.move.thunder_shock", "Thunder Shock"},
      {"terms.item.potion", "Potion"},
      {"terms.ability.none", "No ability"},
      {"terms.ability.reckless", "Reckless"},
      {"terms.ability_description.none", "Nothing special."},
      {"terms.nature.24", "Quirky"},
      {"terms.type.mystery", "???"},
      {"descriptions.species.25.profile", "A small mouse."},
      {"descriptions.species.25.category", "Mouse"},
      {"descriptions.move.thunder_shock", "A jolt."},
      {"descriptions.item.potion", "Heals 20 HP."},
      {"terms.zevuduz.egg", "Egg"},
      {"terms.zevuduz.shiny", "shiny {zevuduz}"},
  };
  // Thirty texts are needed because a characteristic is one of six groups with five texts each,
  // numbered 0 to 29.
  for (int n = 0; n < 30; ++n)
    english["terms.characteristic." + std::to_string(n)] = "Characteristic " + std::to_string(n);
  return catalogLocalization(english, {{"terms.item.potion", "Trank"}}, "de");
}

TEST(TermKeys, RendersEachKindUnderItsKey) {
  const Localization l = termCatalog();
  EXPECT_EQ(localizedRoomName(l, "home"), "Home");
  EXPECT_EQ(localizedRoomName(l, "Big_Cave-2"), "Big Cave");
  EXPECT_EQ(localizedSpeciesName(l, 25), "Sparkmouse");
  EXPECT_EQ(localizedMoveName(l, "thunder_shock"), "Thunder Shock");
  // The one term translated in the upper catalogue, which shows that it is asked before English.
  EXPECT_EQ(localizedItemName(l, "potion"), "Trank");
  // Ability 0 is accepted and has the key of none, so a Zevuduz without an ability still has a
  // name and a description.
  EXPECT_EQ(localizedAbilityName(l, 0), "No ability");
  // The highest accepted ability number; 121 is refused in the next test.
  EXPECT_EQ(localizedAbilityName(l, 120), "Reckless");
  EXPECT_EQ(localizedAbilityDescription(l, 0), "Nothing special.");
  EXPECT_EQ(localizedNatureName(l, 24), "Quirky");
  // The last accepted type number; 18 is refused in the next test.
  EXPECT_EQ(localizedTypeName(l, 17), "???");
  EXPECT_EQ(localizedSpeciesProfile(l, 25), "A small mouse.");
  EXPECT_EQ(localizedSpeciesCategory(l, 25), "Mouse");
  EXPECT_EQ(localizedMoveDescription(l, "thunder_shock"), "A jolt.");
  EXPECT_EQ(localizedItemDescription(l, "potion"), "Heals 20 HP.");
  EXPECT_EQ(abilityIdentifier(53), "pickup");
  EXPECT_EQ(abilityIdentifier(119), "frisk");
}

// Two kinds of refusal are told apart. A badly formed identity gets a general message, while a
// well-formed one that has no text is named in the message, a term with its full key. Room names
// may hold capitals and hyphens, but move and item names may not.
TEST(TermKeys, RefusesBadIdentitiesWithTheirMessages) {
  const Localization l = termCatalog();
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  // The lambdas hold the catalogue by reference and run only in the loop below, while it is still
  // alive.
  const std::vector<Case> cases = {
      {"empty room", [&] { localizedRoomName(l, ""); }, "Invalid localized room identity"},
      {"room with dot", [&] { localizedRoomName(l, "home.x"); }, "Invalid localized room identity"},
      {"unknown room", [&] { localizedRoomName(l, "attic"); }, "Unknown localized room: attic"},
      {"uppercase move", [&] { localizedMoveName(l, "Tackle"); }, "Invalid localized term identity"},
      {"hyphen item", [&] { localizedItemName(l, "super-potion"); }, "Invalid localized term identity"},
      {"blank item", [&] { localizedItemDescription(l, "a b"); }, "Invalid localized term identity"},
      {"empty move", [&] { localizedMoveDescription(l, ""); }, "Invalid localized term identity"},
      {"unknown move", [&] { localizedMoveName(l, "tackle"); }, "Unknown localized term: terms.move.tackle"},
      {"ability 2", [&] { localizedAbilityName(l, 2); }, "Invalid localized ability identity"},
      {"ability 121", [&] { localizedAbilityName(l, 121); }, "Invalid localized ability identity"},
      {"ability -1", [&] { localizedAbilityDescription(l, -1); }, "Invalid localized ability identity"},
      {"type 18", [&] { localizedTypeName(l, 18); }, "Invalid localized type identity"},
      {"nature 25", [&] { localizedNatureName(l, 25); }, "Invalid nature"},
      {"species 0 name", [&] { localizedSpeciesName(l, 0); }, "Invalid localized species identity"},
      {"species 0 profile", [&] { localizedSpeciesProfile(l, 0); }, "Invalid localized species identity"},
      {"species 0 category", [&] { localizedSpeciesCategory(l, 0); }, "Invalid localized species identity"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure(c.call), c.message) << c.name;
}

// The number is five times the group of the highest value plus that value modulo 5. The search
// begins at the group given by the personality, and on a tie the first one met wins.
TEST(TermKeys, CharacteristicStartsAtThePersonalityAndKeepsTheFirstHighest) {
  const Localization l = termCatalog();
  struct Case {
    std::uint32_t personality;
    std::array<std::int32_t, 6> iv;
    int number;
  };
  // In the first case the search starts at group 1, finds 31 and gives 5 + 31 % 5 = 6; from
  // personality 0 the same values give 1. The groups do not follow the array order: the last entry
  // belongs to group 3, so 29 gives 15 + 4 = 19, and entry 4 belongs to group 5, so 9 gives 25 + 4
  // = 29.
  const Case cases[] = {
      {1, {31, 31, 10, 10, 10, 10}, 6}, {0, {31, 31, 10, 10, 10, 10}, 1}, {3, {20, 20, 20, 20, 20, 20}, 15},
      {6, {0, 0, 0, 0, 0, 29}, 19},     {2, {0, 0, 0, 0, 9, 0}, 29},
  };
  for (const Case& c : cases) {
    Zevuduz zevuduz;
    zevuduz.personality = c.personality;
    zevuduz.iv = c.iv;
    EXPECT_EQ(localizedCharacteristic(l, zevuduz), "Characteristic " + std::to_string(c.number)) << c.personality;
  }
}

// Personality and trainer id chosen so that the shiny test holds.
Zevuduz shinyZevuduz() {
  Zevuduz zevuduz;
  zevuduz.species = 25;
  zevuduz.personality = 0;
  zevuduz.trainerId = 0;
  return zevuduz;
}

TEST(TermKeys, DisplayNameHandlesEggsNicknamesAndTheShinyMarker) {
  const Localization l = termCatalog();
  Zevuduz zevuduz = shinyZevuduz();
  // Asserted first because the marker checks below mean nothing unless the Zevuduz really is
  // shiny.
  ASSERT_TRUE(isShiny(zevuduz));
  EXPECT_EQ(localizedZevuduzName(l, zevuduz, false), "Sparkmouse");
  EXPECT_EQ(localizedZevuduzName(l, zevuduz, true), "shiny Sparkmouse");
  // The nickname takes the place of the species name inside the marker's text, so the two combine.
  zevuduz.nickname = "Zap";
  EXPECT_EQ(localizedZevuduzName(l, zevuduz, true), "shiny Zap");
  // The personality and trainer id are unchanged, yet as an egg it no longer counts as shiny, and
  // its name gives away neither species nor nickname.
  zevuduz.eggSteps = 100;
  EXPECT_FALSE(isShiny(zevuduz));
  EXPECT_EQ(localizedZevuduzName(l, zevuduz, true), "Egg");

  // Asking for the marker only permits it. A Zevuduz that is not shiny keeps its bare name even
  // when the flag is true.
  Zevuduz plain = shinyZevuduz();
  plain.trainerId = 0x12345678;
  plain.personality = 0x00010000;
  ASSERT_FALSE(isShiny(plain));
  EXPECT_EQ(localizedZevuduzName(l, plain, true), "Sparkmouse");
}

// The shiny flag replaces the prefix of the cry key and leaves the number. Species terms are built
// without a catalogue, yet they refuse species 0 with the same message as the localized names.
TEST(NeighbourRules, CryKeysAndSpeciesTerms) {
  EXPECT_EQ(cryCueKeyFor(25, false), "cry.25");
  EXPECT_EQ(cryCueKeyFor(25, true), "shiny.25");
  EXPECT_EQ(speciesTerm(493), "terms.species.493");
  EXPECT_EQ(failure([] { speciesTerm(0); }), "Invalid localized species identity");
}

}  // namespace
}  // namespace yorl
