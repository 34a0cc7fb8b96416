// The town service and exploration tables: their actor and object indexes, the NPC presence tables, and
// all sixteen tables read from a data folder in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/services_fixture.h"
#include "content/tables/content_loader.h"
#include "script/packages/package_test_support.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using servicestest::actorOf;
using servicestest::errorOf;
using servicestest::rowsOf;
using servicestest::serviceWorld;

// Builds small worlds with serviceWorld, indexes them, and checks the presence loader alone and
// then the load of a whole data folder. indexContentTables comes first, because the loaders find
// actors and objects through its result and write their records into the database behind it. The
// presence tests pass rows directly, while the folder tests go through writeServiceTables,
// loaderWorld and loadContentData. A load that must succeed after a refused one starts from a new
// world, so nothing left by the refusal can affect it.
TEST(ContentLoader, IndexesEveryActorAndObjectOnce) {
  Database database = serviceWorld();
  const ContentTables tables = indexContentTables(database);
  // Twelve actors stand in town, one on the route and one at the lake. The three objects are all
  // in town.
  EXPECT_EQ(tables.actors.size(), 14U);
  EXPECT_EQ(tables.actors.at("hiker").first, "route");
  EXPECT_EQ(tables.actors.at("hiker").second->role, "npc");
  EXPECT_EQ(tables.objects.size(), 3U);
  EXPECT_EQ(tables.objects.at("ball_item")->item, "potion");

  Database twice = serviceWorld();
  // The hiker already stands on the route, so this second one is in another room. Identities must
  // be unique over the whole world, not just within a room.
  tablestest::addActor(twice, "far", "hiker", "npc");
  EXPECT_EQ(errorOf([&] { indexContentTables(twice); }), "Invalid content: duplicate actor hiker");
  Database twoObjects = serviceWorld();
  // Index 1 is the sign, the second of the town's three objects.
  twoObjects.maps.at("far").objects.push_back(twoObjects.maps.at("town").objects[1]);
  EXPECT_EQ(errorOf([&] { indexContentTables(twoObjects); }), "Invalid content: duplicate object sign");

  EXPECT_EQ(errorOf([&] { requireActorRole(tables.actors, "hiker", "npc"); }), "");
  // A wrong role and an unknown actor give the same message, so the error does not tell which of
  // the two happened.
  EXPECT_EQ(errorOf([&] { requireActorRole(tables.actors, "hiker", "research"); }), "Invalid content: actor hiker");
  EXPECT_EQ(errorOf([&] { requireActorRole(tables.actors, "nobody", "npc"); }), "Invalid content: actor nobody");
}

// These are the only presence texts in the catalog. The identities sleeping and hums, used below,
// have no text here, and their refusals depend on that.
std::vector<std::string> presenceKeys() {
  return {"world.npc_presence.hiker.resting", "world.npc_presence.hiker.walking", "world.npc_presence.elder.resting",
          "package.hiker.sings"};
}

TEST(ContentLoader, NpcPresenceRows) {
  Database database = serviceWorld(presenceKeys());
  // The name is set on elder because the hiker's rows give elder as their identity: the entry is
  // stored under hiker but shows the name of elder.
  actorOf(database, "town", "elder").name = LocalizedText("Elder");
  // The index refers to this database and does not stand apart from it: loadNpcPresence receives
  // only the index, yet its entries appear in the database. The database must therefore live as
  // long as the index is used.
  ContentTables tables = indexContentTables(database);
  // Row n of the first table belongs to row n of the second. The third pair has neither text nor
  // identity and adds no observation, so three hiker pairs give two observations and the elder
  // pair gives one.
  loadNpcPresence(tables,
                  rowsOf({"hiker|elder|rests here", "hiker|elder|walks by", "hiker|elder|", "elder|elder|rests"}),
                  rowsOf({"hiker|resting", "hiker|walking", "hiker|", "elder|resting"}));
  ASSERT_EQ(database.npcObservations.size(), 2U);
  const NpcPresence& hiker = database.npcObservations.at("hiker");
  EXPECT_EQ(hiker.identity, "elder");
  EXPECT_EQ(hiker.name.render(tables.english), "Elder");
  ASSERT_EQ(hiker.observations.size(), 2U);
  EXPECT_EQ(hiker.observations[1].key, "world.npc_presence.hiker.walking");
  // The rendered text comes from the catalog under the built key, not from the words "walks by" in
  // the row.
  EXPECT_EQ(hiker.observations[1].text.render(tables.english), "world.npc_presence.hiker.walking");
  EXPECT_EQ(database.npcObservations.at("elder").observations[0].key, "world.npc_presence.elder.resting");

  // A row with no text and no identity only creates the entry.
  Database empty = serviceWorld(presenceKeys());
  ContentTables emptyTables = indexContentTables(empty);
  loadNpcPresence(emptyTables, rowsOf({"hiker|hiker|"}), rowsOf({"hiker|"}));
  EXPECT_TRUE(empty.npcObservations.at("hiker").observations.empty());
}

TEST(ContentLoader, NpcPresenceRefusals) {
  struct Case {
    std::vector<std::string> presence;
    std::vector<std::string> observations;
    std::string error;
  };
  // The two tables must have equally many rows, with the same owner at each position. An owner and
  // its identity must both be known actors, and an owner keeps one identity over all its rows.
  // Text and observation identity are either both filled or both empty, so each of the two mixed
  // cases is refused. An observation identity may not contain a space or occur twice for one
  // owner.
  const std::vector<Case> cases{
      {{"hiker|elder|rests"}, {}, "Invalid content: NPC observation identity count"},
      {{"hiker|elder|rests"}, {"elder|resting"}, "Invalid content: NPC observation owner/order"},
      {{"ghost|elder|rests"}, {"ghost|resting"}, "Invalid content: NPC presence actor/identity"},
      {{"hiker|ghost|rests"}, {"hiker|resting"}, "Invalid content: NPC presence actor/identity"},
      {{"hiker|elder|rests", "hiker|hiker|walks"},
       {"hiker|resting", "hiker|walking"},
       "Invalid content: NPC identity mismatch"},
      {{"hiker|elder|"}, {"hiker|resting"}, "Invalid content: unexpected empty NPC observation identity"},
      {{"hiker|elder|rests"}, {"hiker|"}, "Invalid content: invalid NPC observation identity"},
      {{"hiker|elder|rests"}, {"hiker|rest ing"}, "Invalid content: invalid NPC observation identity"},
      {{"hiker|elder|rests", "hiker|elder|again"},
       {"hiker|resting", "hiker|resting"},
       "Invalid content: duplicate NPC observation identity"},
      {{"hiker|elder|sleeps"},
       {"hiker|sleeping"},
       "Invalid content: missing English NPC presence text world.npc_presence.hiker.sleeping"},
  };
  for (const Case& c : cases) {
    Database database = serviceWorld(presenceKeys());
    ContentTables tables = indexContentTables(database);
    EXPECT_EQ(errorOf([&] { loadNpcPresence(tables, rowsOf(c.presence), rowsOf(c.observations)); }), c.error)
        << c.error;
  }
}

TEST(ContentLoader, PackagesMayNameTheObservationText) {
  Database database = serviceWorld(presenceKeys());
  scriptPackages::testing::RegistryUnderConstruction packages;
  // Static storage keeps this array alive until the program ends, longer than the registry that
  // both databases below share.
  static const scriptPackages::PresenceObservation observations[]{{"sings", "package.hiker.sings"},
                                                                  {"hums", "package.hiker.hums"}};
  packages.write.add(scriptPackages::PresenceDeclaration{"hiker", "hiker", observations});
  database.packageRegistry = std::shared_ptr<const scriptPackages::PackageRegistry>(std::move(packages.registry));
  ContentTables tables = indexContentTables(database);
  // The key built from the table need not exist; the package's key must.
  loadNpcPresence(tables, rowsOf({"hiker|hiker|sings"}), rowsOf({"hiker|sings"}));
  const NpcObservation& sings = database.npcObservations.at("hiker").observations.at(0);
  // The key still follows the table, world.npc_presence.hiker.sings, although that key is not in
  // the catalog. Only the text is taken from the package's key.
  EXPECT_EQ(sings.key, "world.npc_presence.hiker.sings");
  EXPECT_EQ(sings.text.render(tables.english), "package.hiker.sings");
  Database other = serviceWorld(presenceKeys());
  other.packageRegistry = database.packageRegistry;
  ContentTables otherTables = indexContentTables(other);
  // The package declares hums, but the catalog has no package.hiker.hums. The error names that key
  // and not the one built from the table.
  EXPECT_EQ(errorOf([&] { loadNpcPresence(otherTables, rowsOf({"hiker|hiker|hums"}), rowsOf({"hiker|hums"})); }),
            "Invalid content: missing English NPC presence text package.hiker.hums");
}

// Every table of the loader, one row each where the world needs one.
void writeServiceTables(const testing::TempFolder& folder) {
  // The line starting with # is not a row. If it were counted, two presence rows would face one
  // observation identity and the load would be refused for the count.
  folder.write("npc_presence.txt", "# presence\nhiker|hiker|rests\n");
  folder.write("npc_observation_ids.txt", "hiker|resting\n");
  folder.write("research_observations.txt", "station_a|prof|town|399|walking|0|Label|Describe|Respond|\n");
  folder.write("gift_stories.txt", "giver|a|b|c|d|e\n");
  folder.write("zevuduz_care.txt", "salon|||grooming\n");
  folder.write("memory_scenes.txt", "studio|first_scene|Title|Text\n");
  folder.write("excavations.txt", "digger|1|1|2|0|3|Pit|nugget|1|item:potion\n");
  folder.write("radio_passwords.txt", "host|flag:starter|10\n");
  folder.write("radio_words.txt", "host|Topic|one|two|three|group|w1|w2|w3\n");
  folder.write("radio_prizes.txt", "host|berry|5\n");
  // The sixth column is the flag the option sets, and here it is empty. The quest row below waits
  // for flag:explore:x, so this set of files is refused until a test writes the sixth column as
  // explore:x.
  folder.write("exploration_actions.txt", "sign|Read|The sign|It says hello|||Again|0|0|||read\n");
  folder.write("exploration_quests.txt", "hiker|flag:explore:x|Not yet\n");
  folder.write("exploration_presence.txt", "hiker|flag:starter|\n");
  folder.write("learning_tutors.txt", "teacher|pt_tutor_snore|\n");
  folder.write("learning_offers.txt", "clerk|potion|cash|0|\n");
  folder.write("learning_object_conditions.txt", "ball_item|badges:1\n");
}

// Only the presence and gift story rows need catalog texts here. Others, such as the memory
// scene's title and the quest's blocked text, are stored as written in their rows.
std::vector<std::string> serviceKeys() {
  std::vector<std::string> keys{"world.npc_presence.hiker.resting"};
  for (const std::string part : {"history", "motivation", "care", "farewell", "revisit"}) {
    keys.push_back("world.gift_stories.giver." + part);
  }
  return keys;
}

// The research station's room has walking encounters; the world otherwise needs none of it.
Database loaderWorld() {
  Database database = serviceWorld(serviceKeys());
  // The research row for station_a names species 399 walking in town, and serviceWorld leaves town
  // without encounters.
  database.maps.at("town").encounterRate = 5;
  database.maps.at("town").encounters = {{399, 2, 3, 10}};
  return database;
}

TEST(ContentLoader, LoadsEveryTableOfTheDataFolder) {
  testing::TempFolder folder;
  writeServiceTables(folder);
  Database database = loaderWorld();
  // The quest's flag is set by no option yet: the condition pass refuses it.
  EXPECT_EQ(errorOf([&] { loadContentData(database, folder.root()); }),
            "Invalid content: unknown condition flag explore:x");

  // The option names the flag as explore:x, while the quest's condition writes it as
  // flag:explore:x. The condition flag:starter, used in two other tables, loads without any option
  // that sets it.
  folder.write("exploration_actions.txt", "sign|Read|The sign|It says hello||explore:x|Again|0|0|||read\n");
  Database loaded = loaderWorld();
  loadContentData(loaded, folder.root());
  EXPECT_EQ(loaded.npcObservations.at("hiker").observations.size(), 1U);
  EXPECT_EQ(loaded.researchObservations.at("station_a").habitats, std::vector<std::string>{"town"});
  EXPECT_EQ(loaded.researcherStations.at("prof"), std::vector<std::string>{"station_a"});
  EXPECT_EQ(loaded.giftStories.at("giver").revisit, "world.gift_stories.giver.revisit");
  EXPECT_TRUE(loaded.zevuduzCare.at("salon").grooming);
  EXPECT_EQ(loaded.memoryScenes.at("studio").at(0).title, "Title");
  EXPECT_EQ(loaded.excavations.at("digger").cells, std::vector<std::int32_t>{0});
  EXPECT_EQ(loaded.radio.at("host").prizes.at(0).points, 5);
  EXPECT_EQ(loaded.explorationActions.at("sign").at(0).flag, "explore:x");
  EXPECT_EQ(loaded.explorationQuests.at("hiker").blockedText, "Not yet");
  // The empty last column of the row is stored as an empty condition and is not an error.
  EXPECT_EQ(loaded.explorationPresence.at("hiker").leaveCondition, "");
  EXPECT_EQ(loaded.learningTutors.at("teacher").at(0).service, "pt_tutor_snore");
  EXPECT_EQ(loaded.learningOffers.at("clerk").at(0).price, 0);
  EXPECT_EQ(loaded.learningObjectConditions.at("ball_item"), "badges:1");
}

TEST(ContentLoader, FileErrorsOfTheTables) {
  testing::TempFolder folder;
  writeServiceTables(folder);
  // With the flag in place the quest's condition is met by an option, so the care table is the
  // only thing wrong in this folder.
  folder.write("exploration_actions.txt", "sign|Read|The sign|It says hello||explore:x|Again|0|0|||read\n");
  // The good row, salon|||grooming, has four columns, and the second row here has five. The error
  // names the file but not the row.
  folder.write("zevuduz_care.txt", "salon||\nsalon|1|2|haircut|x\n");
  Database wrongColumns = loaderWorld();
  EXPECT_EQ(errorOf([&] { loadContentData(wrongColumns, folder.root()); }), "Invalid columns in zevuduz_care.txt");

  std::filesystem::remove(folder.path("zevuduz_care.txt"));
  Database missing = loaderWorld();
  EXPECT_EQ(errorOf([&] { loadContentData(missing, folder.root()); }),
            "Cannot open " + folder.path("zevuduz_care.txt").string());
}

}  // namespace
}  // namespace yorl
