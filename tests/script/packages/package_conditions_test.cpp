// Conditions, trainer profiles and wild encounters of a package, and their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package_section_support.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// A guide and a captain in the square, a trainer in the harbor; a personal state backing two flags.
Json encounterPackage(std::string_view id = "harbor", std::string_view prefix = "harbor") {
  // The id names the package, while the prefix goes into actor ids and progress flags. Building a
  // second package with "ferry" for both therefore gives a set whose actors and flags do not
  // collide.
  Json package = minimalPackage(id);
  Json& declarations = declarationsOf(package);
  const std::string p(prefix);
  Json captain = actorEntry(p + "_captain", "trainer", "square", false);
  captain["actor"]["team"] = "25:5";
  // Stands in the harbor while the guide is in the square, so the refusal case for an opponent in
  // another room has a real trainer to name.
  Json far = actorEntry(p + "_far", "trainer", "harbor", false, 1, 1);
  // The guide is the one interactive actor, which is why both the duel and the wild encounter use
  // it as their source; naming the captain there is refused.
  declarations["actors"] = Json::array({actorEntry(p + "_guide", "npc", "square", true), captain, far});
  declarations["conditions"] = Json::object({{"night", "hour:20:24"}, {"rich", "badges:3"}});
  // "won" and "caught" each back a progress flag, such as "harbor:won", which the duel and the
  // encounter refer to. "plain" backs none and serves the case of a capture flag without backing.
  declarations["personal_state"] =
      Json::object({{"fields", Json::object({{"won", booleanField(false, p + ":won")},
                                             {"caught", booleanField(false, p + ":caught")},
                                             {"plain", booleanField(false)}})}});
  // Source and opponent share a room and a package, and the supervised policy comes with a
  // completion flag backed above. Each of these is a condition that a refusal case breaks.
  declarations["trainer_profiles"] = Json::object({{"duel", Json::object({{"source", p + "_guide"},
                                                                          {"opponent", p + "_captain"},
                                                                          {"team", "25:5,133:7"},
                                                                          {"policy", "supervised"},
                                                                          {"completion_flag", p + ":won"}})}});
  // The capture flag must be backed by this package's personal state, and "night" must be one of
  // its own conditions.
  declarations["wild_encounters"] = Json::object({{"pika", Json::object({{"source", p + "_guide"},
                                                                         {"species", 25},
                                                                         {"level", 5},
                                                                         {"capture_flag", p + ":caught"},
                                                                         {"consume_item", "oran_berry"},
                                                                         {"requires", Json::array({"night"})}})}});
  return package;
}

TEST(PackageConditions, CompilesEveryRecord) {
  const auto registry = readSet(packageSet(Json::array({encounterPackage()})), testContract());
  ASSERT_EQ(registry->conditions().size(), 2u);
  EXPECT_EQ(registry->conditions()[0].id, "night");  // key order
  EXPECT_EQ(registry->conditions()[0].expression, "hour:20:24");
  // Index 1 is "rich", which follows "night" in key order; the record carries the id of its
  // package.
  EXPECT_EQ(registry->conditions()[1].package, "harbor");

  const TrainerProfileDeclaration* duel = registry->findTrainerProfile("harbor", "duel");
  ASSERT_NE(duel, nullptr);
  EXPECT_EQ(duel->source, "harbor_guide");
  EXPECT_EQ(duel->opponent, "harbor_captain");
  EXPECT_EQ(duel->completionFlag, "harbor:won");
  // The policy is kept as a number: the text "supervised" compiles to 1.
  EXPECT_EQ(duel->supervised, 1);
  ASSERT_EQ(duel->team.size(), 2u);
  // The team text "25:5,133:7" splits at the comma into two members, and the number before the
  // colon is the species, so the second member has species 133.
  EXPECT_EQ(duel->team[1].species, 133);
  // Profiles are looked up by package and id together; the right id under another package finds
  // nothing.
  EXPECT_EQ(registry->findTrainerProfile("other", "duel"), nullptr);

  const WildEncounterDeclaration* pika = registry->findWildEncounter("harbor", "pika");
  ASSERT_NE(pika, nullptr);
  EXPECT_EQ(pika->source, "harbor_guide");
  EXPECT_EQ(pika->species, 25);
  EXPECT_EQ(pika->level, 5);
  EXPECT_EQ(pika->captureFlag, "harbor:caught");
  EXPECT_EQ(pika->consumeItem, "oran_berry");
  ASSERT_EQ(pika->requires_.size(), 1u);
  EXPECT_EQ(pika->requires_[0], "night");
}

TEST(PackageConditions, Refusals) {
  auto declarations = [](Json& p) -> Json& { return declarationsOf(p[0]); };
  // Each helper walks down from the package array anew on every call. That lets a case append a
  // package first and still edit the right record, where a reference kept across the append could
  // dangle.
  auto duel = [&](Json& p) -> Json& { return declarations(p)["trainer_profiles"]["duel"]; };
  auto pika = [&](Json& p) -> Json& { return declarations(p)["wild_encounters"]["pika"]; };
  const std::vector<SetCase> cases = {
      {"fixture", [](Json&) {}, ""},
      // Conditions.
      {"invalid expression", [&](Json& p) { declarations(p)["conditions"]["late"] = "hour:5:5"; },
       "Invalid condition expression"},
      {"first faulty condition in key order is reported",
       [&](Json& p) {
         declarations(p)["conditions"]["zeta"] = "badges:9";
         // Added second but sorted first, since capitals come before lower-case letters in byte
         // order. Its capitalised id is therefore reported before the bad expression of "zeta".
         declarations(p)["conditions"]["Alpha"] = "badges:1";
       },
       "Invalid package identity"},
      {"33 conditions",
       [&](Json& p) {
         // 31 added conditions plus "night" and "rich" make 33.
         for (int i = 0; i < 31; ++i) declarations(p)["conditions"]["c" + std::to_string(i)] = "badges:1";
       },
       "Invalid package object"},
      {"expression of 2049 bytes", [&](Json& p) { declarations(p)["conditions"]["long"] = std::string(2049, 'a'); },
       "Invalid package text"},
      // Trainer profiles.
      {"source without interaction", [&](Json& p) { duel(p)["source"] = "harbor_captain"; },
       "Invalid trainer profile authority"},
      {"opponent in another room", [&](Json& p) { duel(p)["opponent"] = "harbor_far"; },
       "Invalid trainer profile authority"},
      {"opponent not a trainer", [&](Json& p) { duel(p)["opponent"] = "harbor_guide"; },
       "Invalid trainer profile authority"},
      {"opponent of another package",
       [&](Json& p) {
         p.push_back(encounterPackage("ferry", "ferry"));
         // The ferry captain is a trainer in the same room as the guide, so the package is the
         // only thing that differs from a valid opponent.
         duel(p)["opponent"] = "ferry_captain";
       },
       "Invalid trainer profile authority"},
      {"unknown profile member", [&](Json& p) { duel(p)["music"] = ""; }, "Unsupported package field"},
      {"supervised without completion flag", [&](Json& p) { duel(p).erase("completion_flag"); },
       "Supervised trainer requires completion flag"},
      {"supervised with empty completion flag", [&](Json& p) { duel(p)["completion_flag"] = ""; },
       "Supervised trainer requires completion flag"},
      {"standard without completion flag",
       [&](Json& p) {
         // Both edits are needed: the standard policy does without a completion flag, while the
         // supervised one is refused when the flag is missing or empty.
         duel(p).erase("completion_flag");
         duel(p)["policy"] = "standard";
       },
       ""},
      {"policy in capitals", [&](Json& p) { duel(p)["policy"] = "Standard"; }, "Invalid trainer completion policy"},
      {"completion flag beginning with a capital", [&](Json& p) { duel(p)["completion_flag"] = "Harbor:won"; },
       "Invalid trainer completion flag"},
      {"completion flag with a dot", [&](Json& p) { duel(p)["completion_flag"] = "harbor.won"; },
       "Invalid trainer completion flag"},
      {"completion flag nobody backs", [&](Json& p) { duel(p)["completion_flag"] = "harbor:lost"; },
       "Trainer completion requires owned progress flag"},
      {"completion flag of another package",
       [&](Json& p) {
         p.push_back(encounterPackage("ferry", "ferry"));
         // "ferry:won" is a backed flag, but ferry's personal state backs it. A flag known
         // somewhere in the set is not enough; the package with the profile must own it.
         duel(p)["completion_flag"] = "ferry:won";
       },
       "Trainer completion requires owned progress flag"},
      {"completion flag without personal state",
       [&](Json& p) {
         declarations(p).erase("personal_state");
         // The encounter's capture flag relies on the same personal state, so it is removed as
         // well to leave the duel's flag as the single fault.
         declarations(p).erase("wild_encounters");
       },
       "Trainer completion requires owned progress flag"},
      {"empty team", [&](Json& p) { duel(p)["team"] = ""; }, "Empty trainer profile team"},
      // Wild encounters.
      {"wild encounters below 8.3.0", [](Json& p) { runtimeOf(p[0])["api"] = "8.2.9"; },
       "Wild encounters require Lua API 8.3.0"},
      {"no wild encounters below 8.3.0",
       [&](Json& p) {
         runtimeOf(p[0])["api"] = "8.2.9";
         // The API gate looks at whether encounters are declared, not at whether the member
         // exists: an empty object passes on 8.2.9, the same version the case above refuses.
         declarations(p)["wild_encounters"] = Json::object();
       },
       ""},
      {"source without interaction", [&](Json& p) { pika(p)["source"] = "harbor_captain"; },
       "Invalid wild encounter source"},
      {"species the host lacks", [&](Json& p) { pika(p)["species"] = 26; }, "Unknown wild encounter species"},
      {"species 494", [&](Json& p) { pika(p)["species"] = 494; }, "Package unsigned integer outside bounds"},
      {"capture flag with a blank", [&](Json& p) { pika(p)["capture_flag"] = "harbor caught"; },
       "Invalid wild capture flag"},
      {"empty capture flag", [&](Json& p) { pika(p)["capture_flag"] = ""; }, "Invalid wild capture flag"},
      {"capture flag on an unbacked field", [&](Json& p) { pika(p)["capture_flag"] = "plain"; },
       "Wild capture requires owned progress flag"},
      {"same capture flag twice in one package", [&](Json& p) { declarations(p)["wild_encounters"]["pikb"] = pika(p); },
       "Duplicate wild capture flag"},
      {"same capture flag in two packages",
       [&](Json& p) {
         Json ferry = encounterPackage("ferry", "ferry");
         // Ferry's own field now backs "harbor:caught", so the ownership rule is met and the clash
         // between the two packages is what remains. Capture flags must be unique over the whole
         // set, not just within a package.
         declarationsOf(ferry)["personal_state"]["fields"]["caught"]["progress_flag"] = "harbor:caught";
         declarationsOf(ferry)["wild_encounters"]["pika"]["capture_flag"] = "harbor:caught";
         p.push_back(ferry);
       },
       "Duplicate wild capture flag"},
      {"unknown consumed item", [&](Json& p) { pika(p)["consume_item"] = "rope"; }, "Unknown wild encounter item"},
      {"condition of another package",
       [&](Json& p) {
         Json ferry = encounterPackage("ferry", "ferry");
         // Gives ferry a condition that harbor lacks. The name exists in the set, yet harbor's
         // encounter may not require it, because conditions are resolved within the declaring
         // package.
         declarationsOf(ferry)["conditions"]["dawn"] = "hour:5:6";
         p.push_back(ferry);
         pika(p)["requires"] = Json::array({"dawn"});
       },
       "Unknown wild encounter condition"},
      {"level 0", [&](Json& p) { pika(p)["level"] = 0; }, "Package integer outside bounds"},
      {"missing level", [&](Json& p) { pika(p).erase("level"); }, "json:"},
  };
  runSetCases(Json::array({encounterPackage()}), cases, testContract());
}

}  // namespace
}  // namespace yorl::scriptPackages
