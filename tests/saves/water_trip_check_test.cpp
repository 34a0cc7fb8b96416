// The check of a saved water trip in both modes: each key rule, the companion, completeness and the position.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "saves/field_fixture.h"
#include "saves/save_fixture.h"
#include "saves/state_checks.h"

namespace yorl {
namespace {

using test::errorOf;

// One saved state and the text it must give in full and in structural mode. Rows where the two
// texts differ mark rules that need the player's map or the game content, so structural mode lets
// them through.
struct WaterTripCase {
  const char* label;
  std::string room;
  std::set<std::string> keys;
  const char* full;
  const char* structural;
};

// Compared like an error text, so rows that pass and rows that are refused run through the same
// assertion.
constexpr const char* kPasses = "no error";
const std::string kSurf = "watertrip:v1:surf";
const std::string kLakeShore = "watertrip:v1:shore:lake_shore";

// The keys alone decide the structural result. A trip needs both surf and a shore: a lone
// companion, surf or shore is incomplete in both modes. The shore `town` shows the split, as the
// key is well formed and passes structurally, while full mode refuses it as a starting point. An
// empty or second shore is a fault of the keys themselves and fails in both. The text for the room
// `gone` is that of `std::map::at`, so its wording belongs to the standard library.
TEST(WaterTripCheck, EachRuleInBothModes) {
  const WaterTripCase cases[] = {
      {"no trip on land", "town", {}, kPasses, kPasses},
      {"no trip on the water", "lake", {}, "Wasserposition ohne gültige Überfahrt.", kPasses},
      {"surf and shore without companion", "lake", {kSurf, kLakeShore}, kPasses, kPasses},
      {"complete trip with companion",
       "lake",
       {kSurf, kLakeShore, "watertrip:v1:companion:25:Ness:ie"},
       kPasses,
       kPasses},
      {"helper companion without nickname",
       "lake",
       {kSurf, kLakeShore, "watertrip:v1:companion:25:"},
       kPasses,
       kPasses},
      {"only a companion",
       "town",
       {"watertrip:v1:companion:25:Ness"},
       "Unvollständiger Wasserreise-Stand.",
       "Unvollständiger Wasserreise-Stand."},
      {"surf without shore",
       "lake",
       {kSurf},
       "Unvollständiger Wasserreise-Stand.",
       "Unvollständiger Wasserreise-Stand."},
      {"shore without surf",
       "lake_shore",
       {kLakeShore},
       "Unvollständiger Wasserreise-Stand.",
       "Unvollständiger Wasserreise-Stand."},
      {"other version",
       "lake",
       {kSurf, kLakeShore, "watertrip:v2:surf"},
       "Unbekannter Wasserreise-Stand.",
       "Unbekannter Wasserreise-Stand."},
      {"unknown part",
       "lake",
       {kSurf, kLakeShore, "watertrip:v1:dive"},
       "Ungültiger Wasserreise-Eintrag.",
       "Ungültiger Wasserreise-Eintrag."},
      {"whirlpool not earned",
       "lake",
       {kSurf, kLakeShore, "watertrip:v1:whirlpool"},
       "Wasserreise ohne erworbene Reisehilfe.",
       "Wasserreise ohne erworbene Reisehilfe."},
      {"shore on the water",
       "lake",
       {kSurf, "watertrip:v1:shore:lake"},
       "Ungültiger Wasserreise-Ausgangspunkt.",
       kPasses},
      {"shore unknown to the content",
       "lake",
       {kSurf, "watertrip:v1:shore:gone"},
       "Ungültiger Wasserreise-Ausgangspunkt.",
       kPasses},
      {"shore without water area",
       "lake",
       {kSurf, "watertrip:v1:shore:town"},
       "Ungültiger Wasserreise-Ausgangspunkt.",
       kPasses},
      {"empty shore",
       "lake",
       {kSurf, "watertrip:v1:shore:"},
       "Ungültiger Wasserreise-Ausgangspunkt.",
       "Ungültiger Wasserreise-Ausgangspunkt."},
      {"second shore",
       "lake",
       {kSurf, kLakeShore, "watertrip:v1:shore:sea_shore"},
       "Ungültiger Wasserreise-Ausgangspunkt.",
       "Ungültiger Wasserreise-Ausgangspunkt."},
      {"player in another area", "sea", {kSurf, kLakeShore}, "Wasserreise gehört zu einem anderen Gewässer.", kPasses},
      {"player ashore in the area", "lake_shore", {kSurf, kLakeShore}, kPasses, kPasses},
      {"player outside the content", "gone", {}, "map::at:  key not found", kPasses},
  };
  for (const WaterTripCase& c : cases) {
    // A fresh state for each row keeps the flags of one row out of the next.
    State state = test::fieldState();
    state.map = c.room;
    // Inserting keeps the flags the fixture already has. The next test replaces them, and the same
    // two keys are then refused as not earned, so those fixture flags are what earns surf here.
    state.flags.insert(c.keys.begin(), c.keys.end());
    EXPECT_EQ(errorOf([&] { validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full); }), c.full)
        << c.label;
    EXPECT_EQ(errorOf([&] { validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::structural); }),
              c.structural)
        << c.label;
  }
}

// Assigning `flags` drops what the fixture had earned, so the machine in the inventory is the one
// thing that changes between the three checks.
TEST(WaterTripCheck, SurfMachineInTheBagCountsAsEarned) {
  State state = test::fieldState();
  state.map = "lake";
  state.flags = {kSurf, kLakeShore};
  EXPECT_EQ(errorOf([&] { validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full); }),
            "Wasserreise ohne erworbene Reisehilfe.");
  state.inventory["surf_machine"] = 1;
  EXPECT_EQ(errorOf([&] { validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full); }), kPasses);
  // The entry stays in the inventory with a count of 0 and must not count as owned, so the check
  // has to look at the number and not at the presence of the key.
  state.inventory["surf_machine"] = 0;
  EXPECT_EQ(errorOf([&] { validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full); }),
            "Wasserreise ohne erworbene Reisehilfe.");
}

TEST(WaterTripCheck, MalformedCompanionKeys) {
  const std::string companion = "watertrip:v1:companion:";
  // In order: nothing after the prefix, no second colon, a leading zero, a plus sign, another
  // number than 25, a control character, U+0085 (a control character in two bytes), an overlong
  // UTF-8 form of a slash, and a nickname of 193 bytes.
  const std::string cases[] = {
      companion,
      companion + "25",
      companion + "025:Ness",
      companion + "+25:Ness",
      companion + "26:Ness",
      companion + "25:Ne\x01ss",
      companion + "25:\xC2\x85",
      companion + "25:\xC0\xAF",
      companion + "25:" + std::string(193, 'n'),
  };
  for (const std::string& key : cases) {
    State state = test::fieldState();
    state.map = "lake";
    // Surf and shore are valid, so the companion key is the sole reason for the refusal.
    state.flags.insert({kSurf, kLakeShore, key});
    EXPECT_EQ(errorOf([&] { validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full); }),
              "Invalid water companion")
        << key;
  }
  // 192 bytes is the longest nickname accepted, one less than the refused row above.
  State state = test::fieldState();
  state.map = "lake";
  state.flags.insert({kSurf, kLakeShore, companion + "25:" + std::string(192, 'n')});
  EXPECT_EQ(errorOf([&] { validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full); }), kPasses);
  // Both companion keys are well formed on their own; having two of them is what is refused.
  state.flags.insert(companion + "25:Other");
  EXPECT_EQ(errorOf([&] { validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full); }),
            "Invalid water companion");
}

}  // namespace
}  // namespace yorl
