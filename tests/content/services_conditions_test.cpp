// Content conditions: the load-time check of each term, the known progress flags, and the pass over every
// condition of the tables with the exploration completion checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/services_fixture.h"
#include "content/tables/content_loader.h"
#include "script/packages/package_test_support.h"

namespace yorl {
namespace {

using servicestest::errorOf;
using servicestest::serviceWorld;

// All conditions go through one context, which parsing leaves unchanged for the next case. An
// empty message means that the condition is accepted.
TEST(ContentConditions, EachTermAndItsRefusal) {
  Database database = serviceWorld();
  // The lake lists species 399 but has an encounter rate of 0, so nothing can be met there and
  // "seen:399:lake" must be refused in spite of the list.
  database.maps.at("lake").encounterRate = 0;
  database.maps.at("lake").encounters = {{399, 2, 3, 10}};
  // The far room's wild slots are replaced by its timed lists.
  database.timeEncounters["far"][2] = {{54, 2, 3, 5}};
  // The world is changed before it is indexed, so the tables and the context are built from the
  // changed rooms.
  const ContentTables tables = indexContentTables(database);
  // The known flags are given by hand here. "flag:story:other" is therefore unknown, although it
  // has the same form as the known "story:intro".
  const ContentConditionContext context(tables, {"starter", "story:intro"});
  // A comma or an item list may end in its separator, but a leading or doubled one fails; a list
  // of rooms may not even end in one. Only the first colon ends the type, so "flag:story:other"
  // asks for the flag "story:other". Each listed room must offer the species: in "route;town" the
  // route passes and the town fails. Numbers take digits only, which rules out "+1".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""},
      {"flag:starter,", ""},
      {"flag:starter,item:potion,win:hiker", ""},
      {"anyitem:potion;berry", ""},
      {"anyitem:potion;", ""},
      {"caught:1", ""},
      {"caught:3", ""},
      {"badges:8", ""},
      {"seen:399:route", ""},
      {"seen:399:route;town", "Invalid content: sighting habitat"},
      {"seen:54:far", ""},
      {"seen:399:far", "Invalid content: sighting habitat"},
      {"seen:54:route", "Invalid content: sighting habitat"},  // listed with weight 0
      {"seen:399:lake", "Invalid content: sighting habitat"},  // no encounter rate
      {",flag:starter", "Invalid content: condition syntax"},
      {"flag:starter,,item:potion", "Invalid content: condition syntax"},
      {"starter", "Invalid content: condition syntax"},
      {"flag:", "Invalid content: empty condition"},
      {"hour:4:10", "Invalid content: condition type"},
      {"weekday:1", "Invalid content: condition type"},
      {"party_level:5", "Invalid content: condition type"},
      {"win:nobody", "Invalid content: condition victory"},
      {"flag:story:other", "Invalid content: unknown condition flag story:other"},
      {"item:rare_candy", "Invalid content: condition item"},
      {"anyitem:potion;;berry", "Invalid content: condition alternative"},
      {"anyitem:rare_candy;potion", "Invalid content: condition alternative"},
      {"caught:4", "Invalid content number"},
      {"caught:0", "Invalid content number"},
      {"badges:0", "Invalid content number"},
      {"badges:9", "Invalid content number"},
      {"badges:+1", "Invalid content number"},
      {"seen:399", "Invalid content: sighting syntax"},
      {"seen:0399:route", "Invalid content: sighting species format"},
      {"seen:25:route", "Invalid content: sighting species format"},
      {"seen:494:route", "Invalid content number"},
      {"seen:x:route", "Invalid content number"},
      {"seen:399:", "Invalid content: sighting places"},
      {"seen:399:route;", "Invalid content: sighting places"},
      {"seen:399:route;route", "Invalid content: sighting room"},
      {"seen:399:cave", "Invalid content: sighting room"},
      {"seen:399:route;;far", "Invalid content: sighting room"},
  };
  // The lambda captures the condition through an initializer because lambdas could not capture a
  // structured binding directly before C++20.
  for (const auto& [condition, error] : cases) {
    EXPECT_EQ(errorOf([&, &condition = condition] { context.parseContentCondition(condition); }), error) << condition;
  }
}

// The known flags are gathered from several tables, so each source gets one entry here, some with
// a second entry that must add nothing.
TEST(ContentConditions, KnownFlags) {
  Database database = serviceWorld();
  // The flag is made from the key of the entry: "intro" becomes "story:intro", even though the
  // entry itself is empty.
  database.story["intro"] = StoryEntry{};
  Pastime pastime;
  pastime.flag = "pastime:kite";
  // The second pastime has no flag. It must not bring an empty string into the set, and neither
  // must the second exploration option below.
  database.pastimes["elder"] = {pastime, Pastime{}};
  ExplorationOption option;
  option.flag = "explore:well";
  database.explorationActions["sign"] = {option, ExplorationOption{}};
  // Only a site with a reward gets a "done" flag, so a count of 1 adds one and the count of 0
  // below does not.
  database.excavations["digger"].rewardCount = 1;
  database.excavations["empty_pit"].rewardCount = 0;
  scriptPackages::testing::RegistryUnderConstruction packages;
  scriptPackages::WildEncounterDeclaration wild;
  wild.captureFlag = "capture:lake_spirit";
  packages.write.add(wild);
  // The registry is filled first and then handed over as const, so the encounter has to be added
  // before this move.
  database.packageRegistry = std::shared_ptr<const scriptPackages::PackageRegistry>(std::move(packages.registry));

  const ContentTables tables = indexContentTables(database);
  const std::set<std::string> flags = knownContentFlags(tables);
  for (const std::string flag : {"starter", "story:intro", "capture:lake_spirit", "pastime:kite", "explore:well",
                                 "quest:hiker", "gift:hiker", "quest:swimmer", "excavation:digger:done"}) {
    EXPECT_EQ(flags.count(flag), 1U) << flag;
  }
  EXPECT_EQ(flags.count(""), 0U);
  EXPECT_EQ(flags.count("excavation:empty_pit:done"), 0U);
  // The six are the starter, story, capture, pastime, exploration and excavation flags. Each actor
  // adds a "quest:" and a "gift:" flag, so ten actors would make 26. The exact size shows that no
  // other flag slips in.
  EXPECT_EQ(flags.size(), 6U + 2U * tables.actors.size());
}

// An option that completes a quest and has no condition, so that only the completion checks can
// refuse it.
ExplorationOption completing() {
  ExplorationOption option;
  option.completesQuest = true;
  return option;
}

// Some cases put in two faults at once. The message then shows which table is checked first, which
// pins the order of the pass.
TEST(ContentConditions, ThePassChecksEveryTableInItsOrder) {
  struct Case {
    std::function<void(Database&)> change;
    std::string error;
  };
  const std::vector<Case> cases{
      {[](Database&) {}, ""},
      {[](Database& d) {
         d.regionTravel.push_back(RegionTravel{"r", "town", "", false, "item:gold"});
       },
       "Invalid content: condition item"},
      {[](Database& d) { d.excavations["digger"].condition = "badges:9"; }, "Invalid content number"},
      {[](Database& d) { d.radio["host"].condition = "hour:1:2"; }, "Invalid content: condition type"},
      {[](Database& d) {
         d.waterAccessRules[{"route", "lake"}].condition = "item:gold";
       },
       "Invalid content: condition item"},
      // Water access rules come after the excavation sites, before the radio programs, and in key order.
      {[](Database& d) {
         d.excavations["digger"].condition = "badges:9";
         d.waterAccessRules[{"route", "lake"}].condition = "item:gold";
       },
       "Invalid content number"},
      {[](Database& d) {
         d.waterAccessRules[{"route", "lake"}].condition = "item:gold";
         d.radio["host"].condition = "hour:1:2";
       },
       "Invalid content: condition item"},
      {[](Database& d) {
         d.waterAccessRules[{"route", "lake"}].condition = "item:gold";
         // This rule is added second but its key sorts first, "lake" before "route", so its
         // unknown opponent is reported and not the item of the other rule.
         d.waterAccessRules[{"lake", "route"}].condition = "win:ghost";
       },
       "Invalid content: condition victory"},
      {[](Database& d) {
         d.waterAccessRules[{"lake", "route"}].condition = "flag:starter,win:swimmer";
       },
       ""},
      {[](Database& d) { d.explorationActions["sign"].at(0).condition = "win:ghost"; },
       "Invalid content: condition victory"},
      {[](Database& d) { d.explorationQuests["hiker"].condition = "flag:x"; },
       "Invalid content: unknown condition flag x"},
      {[](Database& d) { d.explorationPresence["hiker"].leaveCondition = "flag"; },
       "Invalid content: condition syntax"},
      // Completion checks run with the option's condition, before the quests' conditions.
      {[](Database& d) {
         // The sign has no quest to complete, and the quest of the hiker has an unknown flag. The
         // owner message shows that options are checked before quests.
         d.explorationActions["sign"].at(0).completesQuest = true;
         d.explorationQuests["hiker"].condition = "flag:x";
       },
       "Invalid content: exploration completion owner"},
      {[](Database& d) { d.explorationActions["teller"].push_back(completing()); },
       "Invalid content: exploration completion owner"},
      {[](Database& d) {
         // The quest now exists, so the owner check passes and the missing hand-in is the next
         // fault. Two items, "potion,berry", fail in the same way; a single "potion" passes.
         d.explorationActions["teller"].push_back(completing());
         d.explorationQuests["teller"] = ExplorationQuest{"flag:starter", "Later"};
       },
       "Invalid content: exploration completion requires single consumption"},
      {[](Database& d) {
         d.explorationActions["teller"].push_back(completing());
         d.explorationQuests["teller"] = ExplorationQuest{"flag:starter", "Later"};
         d.story["teller"].handIn = "potion,berry";
       },
       "Invalid content: exploration completion requires single consumption"},
      {[](Database& d) {
         d.explorationActions["teller"].push_back(completing());
         d.explorationQuests["teller"] = ExplorationQuest{"flag:starter", "Later"};
         d.story["teller"].handIn = "potion";
       },
       ""},
      {[](Database& d) {
         // No hand-in is set here, so what the hiker consumes has to come from the services world
         // itself.
         d.explorationActions["hiker"].push_back(completing());
         d.explorationQuests["hiker"] = ExplorationQuest{"flag:starter", "Later"};
       },
       ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Database database = serviceWorld();
    // The sign gets its option before the change runs, because some cases reach it with at(0),
    // which throws when there is none.
    database.explorationActions["sign"] = {ExplorationOption{}};
    database.explorationActions["sign"][0].condition = "flag:starter";
    cases[i].change(database);
    const ContentTables tables = indexContentTables(database);
    // The flags come from the changed tables and not from a fixed list, so a case may rely on a
    // flag that its own change brings in.
    const ContentConditionContext context(tables, knownContentFlags(tables));
    EXPECT_EQ(errorOf([&] { checkContentConditions(tables, context); }), cases[i].error) << "case " << i;
  }
}

}  // namespace
}  // namespace yorl
