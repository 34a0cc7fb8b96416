// Tutor lessons apart from the conversation: the menu identifier with its malformed forms, who may take a lesson,
// the price in shards and paying it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_creation.h"
#include "game/moves/tutor_lessons.h"
#include "game/shipped_world.h"
#include "game/support/shipped_bench.h"

namespace yorl {
namespace {

// Turns the table's null answer for an unknown id into an exception, so a mistyped id ends the
// test with that id as its message instead of dereferencing null. The reference is to the row the
// lookup found, not to a copy.
const gen4::TutorMoveData& lesson(std::string_view id) {
  const gen4::TutorMoveData* row = gen4::findTutorMoveData(id);
  if (row == nullptr) throw std::invalid_argument(std::string(id));
  return *row;
}

// The first species of the table that may learn the lesson, or that may not.
std::int32_t speciesFor(std::string_view service, bool compatible) {
  // Ids missing from the shipped database are skipped before compatibility is asked, so the result
  // can always be handed to createZevuduz. The lowest match wins, which keeps the choice the same
  // on every run.
  for (std::int32_t species = 1; species <= 478; ++species) {
    if (test::shippedWorld().species.contains(species) && gen4::tutorCompatible(species, service) == compatible) {
      return species;
    }
  }
  // Reached only when no species has the wanted compatibility; throwing keeps a test from going on
  // with a made-up species.
  throw std::logic_error("no species");
}

// The moves from creation are dropped so that the caller's list is complete and in its order. Each
// move gets 5 PP and 1 PP Up whatever the database says, which is why signatures built from it
// contain "tackle,5,1".
Zevuduz member(std::int32_t species, const std::vector<std::string>& moves) {
  Zevuduz zevuduz = createZevuduz(test::shippedWorld(), species, 20, nullptr, 65535);
  zevuduz.moves.clear();
  for (const std::string& move : moves) zevuduz.moves.push_back(ZevuduzMove{move, 5, 1, std::nullopt});
  return zevuduz;
}

TEST(TutorMenuId, ParsesWellFormedIdentifiersAndRefusesMalformedOnes) {
  struct Case {
    std::string id;
    std::optional<TutorMenuId> expected;
  };
  // Lessons need only an actor and drop later fields, the party step also needs a service, and the
  // last two steps need two whole numbers and a signature that isn't empty. Numbers may carry one
  // minus but no plus, space or trailing letter, and must fit 32 bits: 2147483647 is read,
  // 2147483648 is refused. A signature ends at a line break, so "sig\nrest" gives "sig".
  const std::vector<Case> cases = {
      {"tutor:offers|hermit", TutorMenuId{"offers", "hermit", "", -1, -1, ""}},
      {"tutor:offers||more", TutorMenuId{"offers", "", "", -1, -1, ""}},
      {"tutor:offers|hermit|ignored|3", TutorMenuId{"offers", "hermit", "", -1, -1, ""}},
      {"tutor:partner|hermit|pt_tutor_seed_bomb", TutorMenuId{"partner", "hermit", "pt_tutor_seed_bomb", -1, -1, ""}},
      {"tutor:confirm|a|s|2|-1|1,2,3,0,tackle,5,1", TutorMenuId{"confirm", "a", "s", 2, -1, "1,2,3,0,tackle,5,1"}},
      {"tutor:replace|a|s|0|4|sig\nrest", TutorMenuId{"replace", "a", "s", 0, 4, "sig"}},
      {"tutor:confirm|a|s|-2147483648|2147483647|x", TutorMenuId{"confirm", "a", "s", -2147483648, 2147483647, "x"}},
      {"tutor:offers|", std::nullopt},
      {"tutor:offers", std::nullopt},
      {"tutor:", std::nullopt},
      {"tutor", std::nullopt},
      {"tutors:offers|a", std::nullopt},
      {"tutor:partner|hermit", std::nullopt},
      {"tutor:partner|hermit|", std::nullopt},
      {"tutor:confirm|a|s|+1|-1|sig", std::nullopt},
      {"tutor:confirm|a|s| 1|-1|sig", std::nullopt},
      {"tutor:confirm|a|s||-1|sig", std::nullopt},
      {"tutor:confirm|a|s|1x|-1|sig", std::nullopt},
      {"tutor:confirm|a|s|1|-1|", std::nullopt},
      {"tutor:confirm|a|s|1|-1", std::nullopt},
      {"tutor:confirm|a|s|2147483648|-1|sig", std::nullopt},
      {"tutor:confirm|a|s|1|--1|sig", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(parseTutorMenuId(c.id), c.expected);
    // Exact text can come back only if parsing dropped nothing. "tutor:offers|hermit|ignored|3"
    // would be written as "tutor:offers|hermit", so it is left out here, as are the identifier
    // with a line break and the one with an empty actor.
    if (c.expected && c.id.find('\n') == std::string::npos && c.id != "tutor:offers|hermit|ignored|3" &&
        c.id != "tutor:offers||more") {
      EXPECT_EQ(formatTutorMenuId(*c.expected), c.id);
    }
    // An empty actor would end the lessons identifier on its final "|", which does not read back.
    if (c.expected && !c.expected->actor.empty()) {
      // Compares values instead of text, so shortened identifiers are covered too: "sig\nrest" was
      // read as "sig", and writing and reading that must give the same fields again.
      EXPECT_EQ(parseTutorMenuId(formatTutorMenuId(*c.expected)), c.expected);
    }
  }
}

TEST(TutorPartySignature, ChangesWithMembersMovesPpAndPpUps) {
  const std::int32_t species = speciesFor("pt_tutor_seed_bomb", true);
  Zevuduz first = member(species, {"tackle", "growl"});
  // Larger than a signed 32-bit number can hold, so a signature that printed it as signed would
  // show a negative value and fail below.
  first.personality = 4000000000u;
  first.trainerId = 12345;
  // Fixes the order of the parts: species, personality, trainer id and form, then id, PP and PP
  // Ups for each move in slot order.
  EXPECT_EQ(tutorPartySignature(first),
            std::to_string(species) + ",4000000000,12345," + std::to_string(first.form) + ",tackle,5,1,growl,5,1");
  const std::string before = tutorPartySignature(first);
  // Every variation starts again from the untouched member, so each inequality is caused by a
  // single change.
  Zevuduz changed = first;
  changed.moves[0].pp = 4;
  EXPECT_NE(tutorPartySignature(changed), before);
  changed = first;
  changed.moves[1].ppUps = 2;
  EXPECT_NE(tutorPartySignature(changed), before);
  changed = first;
  // Both moves have the same PP and PP Ups, so only their order differs. Slot order has to count
  // because the menu identifier names the move to replace by its index.
  std::swap(changed.moves[0], changed.moves[1]);
  EXPECT_NE(tutorPartySignature(changed), before);
  changed = first;
  changed.personality = 1;
  EXPECT_NE(tutorPartySignature(changed), before);
  // The menu identifier separates its fields with "|" and carries the signature as the last one,
  // so the signature must not contain that character.
  EXPECT_EQ(tutorPartySignature(first).find('|'), std::string::npos);
}

// An empty text means the lesson may be taken. Otherwise the first failing check answers, in the
// order Egg, compatibility, move already known, friendship.
TEST(TutorEligibility, GivesTheFirstFailingReasonInBothLanguages) {
  const std::string seed = "pt_tutor_seed_bomb";
  const std::string special = "pt_special_frenzy_plant";
  const std::int32_t learner = speciesFor(seed, true);
  const std::int32_t stranger = speciesFor(seed, false);
  const std::int32_t specialLearner = speciesFor(special, true);
  struct Case {
    std::string name;
    Zevuduz zevuduz;
    std::string service;
    std::string english;
    std::string german;
  };
  // Breaks two rules at once, being an Egg of a species that cannot learn the move, so the answer
  // shows which check runs first.
  Zevuduz egg = member(stranger, {"tackle"});
  egg.eggSteps = 10;
  Zevuduz knowsAndDistrusts = member(specialLearner, {"frenzy_plant"});
  knowsAndDistrusts.friendship = 0;
  // One point below the required 255; the copy raised to 255 differs in nothing else, so the pair
  // pins the limit itself.
  Zevuduz almost = member(specialLearner, {"tackle"});
  almost.friendship = 254;
  Zevuduz trusting = almost;
  trusting.friendship = 255;
  const std::vector<Case> cases = {
      {"egg before incompatible", egg, seed, "An Egg cannot learn moves yet.",
       "Ein Ei kann noch keine Attacken lernen."},
      {"incompatible", member(stranger, {"tackle"}), seed, "This Dizirud cannot learn this move.",
       "Dieses Dizirud kann diese Attacke nicht lernen."},
      {"known before trust", knowsAndDistrusts, special, "This move is already known.",
       "Diese Attacke ist bereits bekannt."},
      {"friendship 254", almost, special, "Your Dizirud must trust you completely before it can learn this move.",
       "Dein Dizirud muss dir völlig vertrauen, bevor es diese Attacke lernen kann."},
      {"friendship 255", trusting, special, "", ""},
      {"compatible", member(learner, {"tackle"}), seed, "", ""},
  };
  test::ShippedBench english("en");
  test::ShippedBench german("de");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tutorEligibility(english.localization(), c.zevuduz, lesson(c.service)), c.english);
    EXPECT_EQ(tutorEligibility(german.localization(), c.zevuduz, lesson(c.service)), c.german);
  }
}

TEST(TutorShards, PriceTextTestAndPayment) {
  test::ShippedBench player("en");
  const Localization& localization = player.localization();
  EXPECT_EQ(tutorCostText(localization, lesson("pt_tutor_signal_beam")),
            "2 Red Shards, 2 Blue Shards, 2 Yellow Shards, 2 Green Shards");
  EXPECT_EQ(tutorCostText(localization, lesson("pt_tutor_seed_bomb")), "4 Red Shards, 4 Green Shards");
  for (const std::string_view special :
       {"pt_special_blast_burn", "pt_special_draco_meteor", "pt_special_frenzy_plant", "pt_special_hydro_cannon"}) {
    SCOPED_TRACE(special);
    EXPECT_EQ(tutorCostText(localization, lesson(special)), "no shards needed");
    EXPECT_EQ(lesson(special).minimumFriendship, 255);
    // Cleared explicitly so that the check doesn't depend on what a new state holds: a lesson
    // without a price must be affordable with no items at all.
    State empty;
    empty.inventory.clear();
    EXPECT_TRUE(hasTutorShards(empty, lesson(special)));
  }

  State state;
  // Exactly enough of three colours but one green shard short, so the check has to look at each
  // colour. The potion shows later that payment leaves other items alone.
  state.inventory = {{"red_shard", 2}, {"blue_shard", 2}, {"yellow_shard", 2}, {"green_shard", 1}, {"potion", 1}};
  EXPECT_FALSE(hasTutorShards(state, lesson("pt_tutor_signal_beam")));
  state.inventory["green_shard"] = 2;
  ASSERT_TRUE(hasTutorShards(state, lesson("pt_tutor_signal_beam")));
  payTutorLesson(state, lesson("pt_tutor_signal_beam"));
  // Comparing the whole map also proves that used-up shards lose their entry: 2 - 2 leaves no
  // "red_shard" key, not one with a count of 0.
  EXPECT_EQ(state.inventory, (std::map<std::string, std::int32_t>{{"potion", 1}}));

  // Covers both outcomes in one payment: 5 - 4 leaves one red shard, while 4 - 4 removes the green
  // entry.
  state.inventory = {{"red_shard", 5}, {"green_shard", 4}};
  payTutorLesson(state, lesson("pt_tutor_seed_bomb"));
  EXPECT_EQ(state.inventory, (std::map<std::string, std::int32_t>{{"red_shard", 1}}));
}

TEST(TutorShards, GermanPriceAndLessonDescription) {
  test::ShippedBench player("de");
  const Localization& localization = player.localization();
  EXPECT_EQ(tutorCostText(localization, lesson("pt_tutor_seed_bomb")), "4 Rote Scherben, 4 Grüne Scherben");
  EXPECT_EQ(tutorCostText(localization, lesson("pt_special_blast_burn")), "keine Scherben nötig");
  const std::string description =
      tutorLessonDescription(localization, player.database(), lesson("pt_special_blast_burn"));
  // Only the ending is fixed, so the text in front of it may change freely. The trust sentence
  // must follow the price even when no shards are needed.
  EXPECT_TRUE(description.ends_with(" Lektion: keine Scherben nötig. Dein Dizirud muss dir völlig vertrauen."))
      << description;
}

}  // namespace
}  // namespace yorl
