// The exploration options, quests and presences, and the learning tutors, offers and object conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/services_fixture.h"
#include "content/tables/content_loader.h"

namespace yorl {
namespace {

using servicestest::expectTableCases;
using servicestest::rowsOf;
using servicestest::serviceWorld;

// Twelve fields: owner, label, description, response, condition, flag, repeat, collect, completes, origin,
// blocked text, identity.
std::string option(const std::string& owner, const std::string& flag, const std::string& collect,
                   const std::string& origin, const std::string& blocked, const std::string& identity) {
  // Condition is left empty and completes is fixed at 0, so a case that needs either of them, or
  // an empty text, writes its row out by hand.
  return owner + "|Look|A thing|You look||" + flag + "|Again|" + collect + "|0|" + origin + "|" + blocked + "|" +
         identity;
}

TEST(ExplorationTables, Options) {
  Database database = serviceWorld();
  // The index is built over the filled world and the loaders write through it, so the results are
  // read back from the database itself.
  ContentTables tables = indexContentTables(database);
  // Between them the two rows cover both forms: the hiker has an approach origin with its blocked
  // text, while the item leaves that pair empty and sets collect and completes. The item's flag is
  // the bare prefix "explore:", which is accepted.
  loadExplorationActions(tables, rowsOf({option("hiker", "explore:hill", "0", "town", "Come from the town", "hill"),
                                         "ball_item|Take|A ball|Got it|flag:starter|explore:|Gone|1|1|||take"}));
  const ExplorationOption& hill = database.explorationActions.at("hiker").at(0);
  EXPECT_EQ(hill.label, "Look");
  EXPECT_EQ(hill.description, "A thing");
  EXPECT_EQ(hill.response, "You look");
  EXPECT_EQ(hill.flag, "explore:hill");
  EXPECT_EQ(hill.repeatResponse, "Again");
  EXPECT_EQ(hill.approachOrigin, "town");
  EXPECT_EQ(hill.approachBlockedText, "Come from the town");
  EXPECT_FALSE(hill.collect);
  // Options are kept in a list under their owner, so one owner can have several with different
  // identities.
  const ExplorationOption& take = database.explorationActions.at("ball_item").at(0);
  EXPECT_EQ(take.condition, "flag:starter");
  EXPECT_TRUE(take.collect);
  EXPECT_TRUE(take.completesQuest);

  // Wraps the loader in the shape that expectTableCases calls, an index plus rows.
  const auto load = [](ContentTables& t, const Table& rows) { loadExplorationActions(t, rows); };
  // An empty message marks rows that must load. A flag may be empty or start with "explore:" or
  // "site:", and near misses such as "explore_" and "sites:" are refused. Identities need to
  // differ only within one owner: sign and elder may both use "a", sign may not use it twice.
  // Origin and blocked text come together or not at all, and the origin must be a room that leads
  // to the actor. Collecting suits ball_item, but not a sign, a person or the hidden object.
  expectTableCases(
      [] { return serviceWorld(); }, load,
      {
          {{option("sign", "", "0", "", "", "read")}, ""},
          {{option("sign", "site:relic", "0", "", "", "read")}, ""},
          {{option("sign", "", "0", "", "", "a"), option("elder", "", "0", "", "", "a")}, ""},
          {{option("ghost", "", "0", "", "", "a")}, "Invalid content: exploration owner"},
          {{"sign||A thing|You look||||0|0|||a"}, "Invalid content: exploration text"},
          {{"sign|Look|A thing|||||0|0|||a"}, "Invalid content: exploration text"},
          {{option("sign", "explore_", "0", "", "", "a")}, "Invalid content: exploration flag"},
          {{option("sign", "pastime:x", "0", "", "", "a")}, "Invalid content: exploration flag"},
          {{option("sign", "sites:x", "0", "", "", "a")}, "Invalid content: exploration flag"},
          {{option("sign", "", "2", "", "", "a")}, "Invalid content number"},
          {{option("sign", "", "0", "", "", "a b")}, "Invalid content: invalid exploration option identity"},
          {{option("sign", "", "0", "", "", "")}, "Invalid content: invalid exploration option identity"},
          {{option("hiker", "", "0", "town", "", "a")}, "Invalid content: incomplete approach rule"},
          {{option("hiker", "", "0", "", "Blocked", "a")}, "Invalid content: incomplete approach rule"},
          {{option("sign", "", "0", "route", "Blocked", "a")}, "Invalid content: approach actor or origin"},
          {{option("hiker", "", "0", "cave", "Blocked", "a")}, "Invalid content: approach actor or origin"},
          {{option("elder", "", "0", "lake", "Blocked", "a")}, "Invalid content: approach origin must lead to actor"},
          {{option("sign", "", "0", "", "", "a"), option("sign", "", "0", "", "", "a")},
           "Invalid content: duplicate exploration identity"},
          {{option("sign", "", "1", "", "", "a")}, "Invalid content: exploration collection"},
          {{option("hiker", "", "1", "", "", "a")}, "Invalid content: exploration collection"},
          {{option("hidden_thing", "", "1", "", "", "a")}, "Invalid content: exploration collection"},
      });
}

TEST(ExplorationTables, QuestsAndPresence) {
  Database database = serviceWorld();
  ContentTables tables = indexContentTables(database);
  loadExplorationQuests(tables, rowsOf({"hiker|flag:starter|Not yet"}));
  // Either condition of a presence row may be empty: the hiker has one for appearing and none for
  // leaving.
  loadExplorationPresence(tables, rowsOf({"hiker|flag:starter|", "elder|item:potion|badges:2"}));
  EXPECT_EQ(database.explorationQuests.at("hiker").condition, "flag:starter");
  EXPECT_EQ(database.explorationQuests.at("hiker").blockedText, "Not yet");
  EXPECT_EQ(database.explorationPresence.at("elder").appearCondition, "item:potion");
  EXPECT_EQ(database.explorationPresence.at("elder").leaveCondition, "badges:2");

  // A quest needs both its condition and its blocked text, and each owner may have one quest. In
  // the last case "a:b" passes as a condition, since the refusal comes only from the second row
  // being a duplicate; this loader does not check what the condition says.
  expectTableCases([] { return serviceWorld(); },
                   [](ContentTables& t, const Table& rows) { loadExplorationQuests(t, rows); },
                   {
                       {{"ghost|flag:starter|Later"}, "Invalid content: exploration quest"},
                       {{"hiker||Later"}, "Invalid content: exploration quest"},
                       {{"hiker|flag:starter|"}, "Invalid content: exploration quest"},
                       {{"hiker|a:b|Later", "hiker|a:b|Later"}, "Invalid content: duplicate exploration quest"},
                   });
  // Unlike a quest, a presence row with both conditions empty is accepted, so "hiker||" fails only
  // when it is repeated.
  expectTableCases([] { return serviceWorld(); },
                   [](ContentTables& t, const Table& rows) { loadExplorationPresence(t, rows); },
                   {
                       {{"ghost||"}, "Invalid content: exploration presence"},
                       {{"hiker||", "hiker||"}, "Invalid content: duplicate exploration presence"},
                   });
}

// The learning tables with a condition context over the service world.
void expectLearningCases(void (*load)(ContentTables&, const ContentConditionContext&, const Table&),
                         const std::vector<servicestest::TableCase>& cases) {
  // Adapts the loaders that also take a condition context. The function pointer is captured by
  // value, so the lambda does not depend on this parameter.
  expectTableCases([] { return serviceWorld(); },
                   [load](ContentTables& tables, const Table& rows) {
                     // The context is built anew from the tables of the world under test, before
                     // the load, so conditions are judged against the flags known in that world.
                     const ContentConditionContext conditions(tables, knownContentFlags(tables));
                     load(tables, conditions, rows);
                   },
                   cases);
}

TEST(ExplorationTables, LearningTutors) {
  Database database = serviceWorld();
  ContentTables tables = indexContentTables(database);
  // The context is made from the same index the loader fills, and has to exist before the load
  // because conditions are checked while rows are read.
  const ContentConditionContext conditions(tables, knownContentFlags(tables));
  // One actor may teach several services, kept in row order. The second row has no condition,
  // which is allowed.
  loadLearningTutors(tables, conditions, rowsOf({"teacher|pt_tutor_snore|badges:1", "teacher|pt_tutor_swift|"}));
  // Stops the test here if the count is wrong, as the next lines index both entries directly.
  ASSERT_EQ(database.learningTutors.at("teacher").size(), 2U);
  EXPECT_EQ(database.learningTutors.at("teacher")[0].condition, "badges:1");
  EXPECT_EQ(database.learningTutors.at("teacher")[1].service, "pt_tutor_swift");

  // Elder exists in this world, as the exploration cases show, but is no tutor, so existing is not
  // enough. A duplicate means the same actor with the same service; the teacher above has two
  // different ones.
  expectLearningCases(
      loadLearningTutors,
      {
          {{"elder|pt_tutor_snore|"}, "Invalid content: actor elder"},
          {{"teacher|pt_tutor_nothing|"}, "Invalid content: unknown tutor service pt_tutor_nothing"},
          {{"teacher|pt_tutor_snore|hour:1:2"}, "Invalid content: condition type"},
          {{"teacher|pt_tutor_snore|", "teacher|pt_tutor_snore|"}, "Invalid content: duplicate tutor service"},
      });
}

TEST(ExplorationTables, LearningOffers) {
  Database database = serviceWorld();
  ContentTables tables = indexContentTables(database);
  const ContentConditionContext conditions(tables, knownContentFlags(tables));
  // The prices are the two ends of the range: potion is free for cash, and berry costs the highest
  // accepted price, 999999.
  loadLearningOffers(tables, conditions, rowsOf({"clerk|potion|cash|0|", "clerk|berry|bp|999999|badges:3"}));
  const LearningOffer& berry = database.learningOffers.at("clerk").at(1);
  EXPECT_EQ(berry.item, "berry");
  EXPECT_EQ(berry.currency, "bp");
  EXPECT_EQ(berry.price, 999999);
  EXPECT_EQ(berry.condition, "badges:3");

  // The lowest price depends on currency and item. Potion may cost 0 in cash but not in bp, and
  // berry is refused at 0 in cash by a separate check. One step above the top, 1000000, and
  // anything negative fail as numbers. An actor may offer an item once, so potion for cash and
  // again for bp is a duplicate even though the currencies differ.
  expectLearningCases(loadLearningOffers,
                      {
                          {{"clerk|berry|game_coin|1|"}, ""},
                          {{"ghost|potion|cash|1|"}, "Invalid content: learning shop actor ghost"},
                          {{"elder|potion|cash|1|"}, "Invalid content: learning merchant kind"},
                          {{"clerk|gold|cash|1|"}, "Invalid content: learning shop item gold"},
                          {{"clerk|potion|coins|1|"}, "Invalid content: learning currency"},
                          {{"clerk|potion|bp|0|"}, "Invalid content number"},
                          {{"clerk|potion|cash|1000000|"}, "Invalid content number"},
                          {{"clerk|potion|cash|-1|"}, "Invalid content number"},
                          // The condition is checked before the item's own price.
                          {{"clerk|berry|cash|0|item:gold"}, "Invalid content: condition item"},
                          {{"clerk|berry|cash|0|"}, "Invalid content: learning cash price"},
                          {{"clerk|potion|cash|5|", "clerk|potion|bp|5|"}, "Invalid content: duplicate learning offer"},
                      });
}

TEST(ExplorationTables, LearningObjectConditions) {
  Database database = serviceWorld();
  ContentTables tables = indexContentTables(database);
  const ContentConditionContext conditions(tables, knownContentFlags(tables));
  // Both the visible and the hidden item object are accepted as owners, although the hidden one
  // cannot be collected through an exploration option.
  loadLearningObjectConditions(tables, conditions, rowsOf({"ball_item|badges:2", "hidden_thing|"}));
  EXPECT_EQ(database.learningObjectConditions.at("ball_item"), "badges:2");
  // An empty condition is stored as an entry of its own, so at() finds it and does not throw.
  EXPECT_EQ(database.learningObjectConditions.at("hidden_thing"), "");

  // A sign and a person are refused although both exist, because these conditions belong to item
  // objects. "flag:unknown" has the right form and still fails, since the flag must be among those
  // gathered for the context. An empty condition does not exempt a row from the duplicate check.
  expectLearningCases(loadLearningObjectConditions,
                      {
                          {{"sign|"}, "Invalid content: learning object"},
                          {{"hiker|"}, "Invalid content: learning object"},
                          {{"ball_item|flag:unknown"}, "Invalid content: unknown condition flag unknown"},
                          {{"ball_item|", "ball_item|"}, "Invalid content: duplicate learning object"},
                      });
}

}  // namespace
}  // namespace yorl
