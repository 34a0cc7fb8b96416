// The load steps from the lesson tables to the package catalogs, run in their order on a small data folder
// after the room and travel steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalog_files.h"
#include "content/database.h"
#include "content/database_load.h"
#include "content/tables_fixture.h"
#include "script/packages/package_test_support.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::errorOf;

// Runs the steps of ContentLoad on a temporary data folder and checks what they put in the
// Database, where they stop, and how package texts mix with the catalog. writeCatalog makes the
// English catalog and writeDataFolder adds the tables around it, while startingContent supplies
// species and items directly. Each test then calls the steps one by one on a single ContentLoad,
// which keeps state between them: catalogs, roomDescriptionPools and englishView come first, and
// packageCatalogs comes last. The type names in this array become terms.type keys of the catalog.
const char* const kTypes[] = {"normal",   "fire",   "water",  "electric", "grass",   "ice",
                              "fighting", "poison", "ground", "flying",   "psychic", "bug",
                              "rock",     "ghost",  "dragon", "dark",     "steel",   "mystery"};

// Each message has its own key as its source and its only form, so a rendered text equals the key
// it was found under. That lets the tests see which key was chosen by comparing plain strings.
void writeCatalog(const testing::TempFolder& folder) {
  nlohmann::json catalog = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "world"}, {"language", "en"}};
  catalog["messages"] = nlohmann::json::object();
  std::vector<std::string> keys{"world.room_text.t1",
                                "world.actor.guide.name",
                                "world.actor.giver.name",
                                "world.pastimes.guide.talk.label",
                                "world.pastimes.guide.talk.description",
                                "world.pastimes.guide.talk.response",
                                "world.lessons.guide.first.label",
                                "world.lessons.guide.first.text",
                                "terms.species.1",
                                "world.npc_presence.guide.waving"};
  for (const char* type : kTypes) keys.push_back(std::string("terms.type.") + type);
  for (const char* part : {"history", "motivation", "care", "farewell", "revisit"}) {
    keys.push_back(std::string("world.gift_stories.giver.") + part);
  }
  for (const char* part : {"topic", "prompt", "explanation", "answer.a", "answer.b", "answer.c", "answer.d"}) {
    keys.push_back(std::string("world.quiz.q1.") + part);
  }
  for (const std::string& key : keys) {
    // The braces around the second key make forms an array with one element, not a plain string.
    catalog["messages"][key] = {{"source", key}, {"forms", {key}}};
  }
  folder.write("locales/en.json", catalog.dump());
}

// The tables from the shops to the healer relocations (no water travel tables, which may be left out), then every
// table of the later steps.
void writeDataFolder(const testing::TempFolder& folder) {
  writeCatalog(folder);
  tablestest::writeTwoRoomTables(folder);

  folder.write("lesson_ids.txt", "guide|first\n");
  folder.write("quiz_answer_ids.txt", "q1|a|b|c|d\n");
  folder.write("quiz.txt", "q1|||||||2||travel_controls\n");
  folder.write("broadcasts.txt", "yard|1|Seedlet seen\n");
  folder.write("contacts.txt", "");
  folder.write("arenas.txt", "");
  folder.write("transits.txt", "");
  // This row and the guide|waving row of the next file belong together by position. The second
  // file supplies the last part of the key, giving world.npc_presence.guide.waving; the word waves
  // is not part of it.
  folder.write("npc_presence.txt", "guide|guide|waves\n");
  folder.write("npc_observation_ids.txt", "guide|waving\n");
  folder.write("gift_stories.txt", "giver|a|b|c|d|e\n");
  // These tables have no rows here but the files must still exist, since a step stops with "Cannot
  // open" at a file that is absent.
  for (const char* name :
       {"research_observations.txt", "zevuduz_care.txt", "memory_scenes.txt", "excavations.txt", "radio_passwords.txt",
        "radio_words.txt", "radio_prizes.txt", "exploration_actions.txt", "exploration_quests.txt",
        "exploration_presence.txt", "learning_tutors.txt", "learning_offers.txt"}) {
    folder.write(name, "");
  }
  folder.write("learning_object_conditions.txt", "");
}

// No test here runs a step that loads species or items, so they are put in by hand. The trait and
// wild item entries use the same number, 1, as the one species.
Database startingContent() {
  Database database;
  tablestest::addSpecies(database, 1);
  tablestest::addItems(database, {"potion", "berry", "ball", "goldberry", "greatball", "rare_candy"});
  database.speciesTraitNumbers[1] = 255;
  database.speciesTraitSets[1] = {};
  database.wildItems[1] = {};
  return database;
}

TEST(ServiceLoadSteps, RunInOrderAfterTheTravelTables) {
  testing::TempFolder folder;
  writeDataFolder(folder);
  Database database = startingContent();
  ContentLoad load(database, folder.root());
  // Every later step needs the English view first.
  EXPECT_THROW(load.lessonQuizAndContactTables(), std::logic_error);
  // The refused call above does not spoil the load: the same object now runs the steps from the
  // beginning.
  load.catalogs();
  load.roomDescriptionPools();
  load.englishView();
  load.storyAndServiceTables();
  load.roomTables();
  load.evolutionAndBreedingTables();
  load.timedEncounterAndWaterTables();
  load.travelTables();
  load.lessonQuizAndContactTables();
  load.quizBuilder();
  load.endgameSets();
  load.serviceAndExplorationTables();
  load.packageCatalogs();

  EXPECT_EQ(database.lessons.at("guide").at(0).textKey, "world.lessons.guide.first.text");
  // The single row of quiz.txt stays at index 0 with its answer 2, and the questions from
  // quizBuilder follow it. 289 is 17 times 17, and the last question belongs to species 1, the
  // only species in this world. A further species or quiz row in the setup would change this sum.
  ASSERT_EQ(database.quiz.size(), 1U + 17U + 289U + 1U);
  EXPECT_EQ(database.quiz[0].correctAnswer, 2);
  EXPECT_EQ(database.quiz.back().id, "species_type_1");
  EXPECT_EQ(database.broadcasts.at("yard").text, "Seedlet seen");
  EXPECT_EQ(database.npcObservations.at("guide").observations.at(0).key, "world.npc_presence.guide.waving");
  // The story holds the catalog key, not the letter a from the row in gift_stories.txt.
  EXPECT_EQ(database.giftStories.at("giver").history, "world.gift_stories.giver.history");
  ASSERT_TRUE(database.packageCatalogs);
  // packageBootstrap was not called in this test, so no package text is added and both sides hold
  // the same catalogs.
  EXPECT_EQ(database.packageCatalogs->localization.catalogs(), database.localization.catalogs());
}

TEST(ServiceLoadSteps, AMissingTableStopsItsStep) {
  testing::TempFolder folder;
  writeDataFolder(folder);
  // Both files are removed before the load begins, and each belongs to a different step. The
  // second step is still called after the first has failed, and it reports its own absent file, so
  // a failed step does not block a later one.
  std::filesystem::remove(folder.path("arenas.txt"));
  std::filesystem::remove(folder.path("learning_offers.txt"));
  Database database = startingContent();
  ContentLoad load(database, folder.root());
  load.catalogs();
  load.roomDescriptionPools();
  load.englishView();
  load.storyAndServiceTables();
  load.roomTables();
  EXPECT_EQ(errorOf([&] { load.lessonQuizAndContactTables(); }), "Cannot open " + folder.path("arenas.txt").string());
  EXPECT_EQ(errorOf([&] { load.serviceAndExplorationTables(); }),
            "Cannot open " + folder.path("learning_offers.txt").string());
}

TEST(ServiceLoadSteps, PackagesNameTheTextsOfTheirCharacters) {
  testing::TempFolder folder;
  writeCatalog(folder);
  Database database;
  scriptPackages::testing::RegistryUnderConstruction packages;
  // This declaration names terms.species.1 as the name of guide. The catalog also has
  // world.actor.guide.name, so the test shows that the package's choice wins over the usual key.
  // The giver has no declaration and keeps world.actor.giver.name.
  packages.write.add(scriptPackages::ActorTextDeclaration{packages.text("guide"), packages.text("name"),
                                                          packages.text("terms.species.1")});
  // The finished registry is set on the database directly, in place of packageBootstrap, and
  // before the steps that build the world texts.
  database.packageRegistry = std::shared_ptr<const scriptPackages::PackageRegistry>(std::move(packages.registry));
  ContentLoad load(database, folder.root());
  load.catalogs();
  load.roomDescriptionPools();
  load.englishView();
  EXPECT_EQ(load.worldTexts().actorText("guide", "name").render(database.localization), "terms.species.1");
  EXPECT_EQ(load.worldTexts().actorText("giver", "name").render(database.localization), "world.actor.giver.name");
}

TEST(ServiceLoadSteps, PackageCatalogsJoinTheLocalizationLast) {
  testing::TempFolder folder;
  writeCatalog(folder);
  // The identity town_core corresponds to the domain script-town-core below: script- in front, and
  // a hyphen for the underscore.
  nlohmann::json town = scriptPackages::testing::minimalPackage("town_core");
  // A package catalog is a whole catalog document of the package's domain.
  town["runtime"]["catalogs"] = nlohmann::json::object(
      {{"en",
        nlohmann::json::parse(testing::catalogDocument("en", {{"town.greeting", "Hello"}}, "script-town-core"))}});
  folder.write("script_packages.json", scriptPackages::testing::bootstrapText(
                                           scriptPackages::testing::hostMembers(),
                                           scriptPackages::testing::packageSet(nlohmann::json::array({town}))));
  Database database;
  ContentLoad load(database, folder.root());
  // The bootstrap runs first, so the package is already known when the English view is built. Its
  // text is still absent from both the view and the localization until packageCatalogs runs.
  load.packageBootstrap();
  load.catalogs();
  load.roomDescriptionPools();
  load.englishView();
  // The English view of the tables never sees package texts.
  EXPECT_EQ(errorOf([&] { load.worldTexts().worldText("town.greeting"); }),
            "Missing English world text: town.greeting");
  EXPECT_FALSE(database.localization.hasMessage("town.greeting"));
  // This step adds to the database's localization without replacing it: the world text from
  // en.json is still there afterwards, next to the package's greeting.
  load.packageCatalogs();
  EXPECT_TRUE(database.localization.hasMessage("town.greeting"));
  EXPECT_TRUE(database.localization.hasMessage("world.room_text.t1"));
  ASSERT_TRUE(database.packageCatalogs);
  EXPECT_EQ(database.packageCatalogs->registry, database.packageRegistry);
  EXPECT_TRUE(database.packageCatalogs->localization.hasMessage("town.greeting"));
  EXPECT_EQ(database.packageCatalogs->localization.text("town.greeting", ""), "Hello");
}

}  // namespace
}  // namespace yorl
