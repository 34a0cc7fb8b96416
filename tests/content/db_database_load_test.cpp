// The Database load: the package bootstrap size rule, the order of the first steps, the English check of
// table keys, and a Database built from the steps that exist on a generated data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog_files.h"
#include "content/database.h"
#include "content/database_load.h"
#include "content/gen4/tables.h"
#include "content/german_term_grammar.h"
#include "script/packages/package_test_support.h"
#include "support/expect_error.h"
#include "table_rows.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using testing::TempFolder;

using testing::expectError;

TEST(DatabaseLoad, FreshDatabaseIsEmpty) {
  const Database database;
  EXPECT_TRUE(database.species.empty());
  EXPECT_TRUE(database.moves.empty());
  EXPECT_FALSE(database.packageRegistry);
  EXPECT_FALSE(database.hostContract);
  EXPECT_FALSE(database.packageCatalogs);
  EXPECT_TRUE(database.localization.catalogs()->empty());
  // The preference and the language in use are separate values: with the preference "auto" and no
  // preferred languages the language comes out as "en".
  EXPECT_EQ(database.localization.preference(), "auto");
  EXPECT_EQ(database.localization.language(), "en");
  EXPECT_TRUE(database.localization.preferredLanguages().empty());
}

TEST(DatabaseLoad, MissingDataFolderFailsAtTheFirstStep) {
  TempFolder folder;
  // The folder itself does not exist, yet the error names script_packages.json, because opening
  // that file is the first thing to fail.
  expectError<std::runtime_error>([&] { Database::load(folder.path("absent")); }, "Cannot open script_packages.json");
}

TEST(DatabaseLoad, BootstrapSizeLimit) {
  TempFolder folder;
  const auto bootstrap = folder.write("script_packages.json", "");
  // The limit comes from the platform's own table, so the test follows a changed bound without an
  // edit.
  const std::uintmax_t bound = platform::fileBound(platform::FileKind::scriptPackages);
  // Growing the empty file fills it with zero bytes up to the bound. That is no JSON, but
  // readPackageBootstrap only reads the text, so a file of exactly the bound is accepted.
  std::filesystem::resize_file(bootstrap, bound);
  Database database;
  ContentLoad load(database, folder.root());
  EXPECT_EQ(load.readPackageBootstrap().size(), bound);

  std::filesystem::resize_file(bootstrap, bound + 1);
  const std::string refused = "Cannot read " + bootstrap.string() + ": larger than " + std::to_string(bound) + " bytes";
  expectError<std::runtime_error>([&] { load.readPackageBootstrap(); }, refused);
  // The full load reports the size as well, not a parse error for the zero bytes, so the size rule
  // comes before parsing.
  expectError<std::runtime_error>([&] { Database::load(folder.root()); }, refused);
}

// The bootstrap is compiled while the catalogs are read; when both fail, the error is the bootstrap's and points at
// its file, as a load going step by step would report it.
TEST(DatabaseLoad, ARefusedBootstrapBesideABrokenCatalogIsTheErrorReported) {
  TempFolder folder;
  // This text is well-formed JSON, so it is refused for its members, while the catalog below
  // already fails as JSON. The two errors can therefore be told apart by the file they name.
  folder.write("script_packages.json", "{\"schema\": 1, \"host\": {}, \"registry\": {}, \"extra\": 1}");
  folder.write("locales/en/core.json", "{ broken");
  try {
    Database::load(folder.root());
    ADD_FAILURE() << "the load went through";
  } catch (const ContentLoadError& error) {
    // The handler for ContentLoadError stands before the one for std::exception, since handlers
    // are tried in order and the general one would otherwise take an error derived from it.
    EXPECT_EQ(error.file(), folder.path("script_packages.json")) << error.what();
  } catch (const std::exception& error) {
    ADD_FAILURE() << "not a content error: " << error.what();
  }
}

TEST(DatabaseLoad, UnreadableBootstrap) {
  TempFolder folder;
  // A directory under the bootstrap's name exists as a path but cannot be read as a file, which is
  // a different failure from an absent file.
  std::filesystem::create_directory(folder.path("script_packages.json"));
  Database database;
  ContentLoad load(database, folder.root());
  EXPECT_THROW(load.readPackageBootstrap(), std::runtime_error);
}

TEST(DatabaseLoad, BootstrapCompilesThePackageRegistry) {
  TempFolder folder;
  // A document the script packages refuse ends the load before the catalogs.
  folder.write("script_packages.json", "[]");
  // An empty array is valid JSON. The parse_error comes from the input policy, which demands an
  // object at the root.
  expectError<nlohmann::json::parse_error>(
      [&] { Database::load(folder.root()); },
      "[json.exception.parse_error.101] parse error at line 1, column 1: input policy requires an object root");

  // The package set is an empty array, so the bootstrap compiles to a registry that exists but
  // lists no packages. A null registry and an empty one are different states.
  const std::string bootstrap = scriptPackages::testing::bootstrapText(
      scriptPackages::testing::hostMembers(), scriptPackages::testing::packageSet(nlohmann::json::array()));
  folder.write("script_packages.json", bootstrap);
  Database database;
  ContentLoad load(database, folder.root());
  load.packageBootstrap();
  // These two are ASSERT checks because the lines below dereference both pointers.
  ASSERT_TRUE(database.packageRegistry);
  ASSERT_TRUE(database.hostContract);
  // The registry moves out of the contract into the Database.
  EXPECT_FALSE(database.hostContract->registry);
  EXPECT_TRUE(database.packageRegistry->packages().empty());
  // The next step needs the catalogs, which this folder lacks.
  std::filesystem::create_directory(folder.path("locales"));
  // The bootstrap now passes, so the same full load gets as far as the catalogs and fails on the
  // empty locales folder.
  expectError<std::runtime_error>([&] { Database::load(folder.root()); }, "Localization catalogs are missing");
}

// Tables generated from the built-in data: every built-in move and species, items, evolutions and traits.
void writeGeneratedTables(const TempFolder& folder) {
  std::string moves;
  // Numbers without built-in data give null and are skipped. A move that several species learn is
  // appended once for each of them, since nothing here removes duplicates.
  for (std::int32_t number = 1; number <= 478; ++number) {
    if (const gen4::SpeciesData* data = gen4::findSpeciesData(number)) {
      for (const gen4::LevelUpMove& entry : data->levelUpMoves) {
        moves += std::string(entry.move) + "|x|normal\n";
      }
    }
  }
  std::string species;
  std::string profiles;
  for (const gen4::SpeciesData& data : gen4::allSpeciesData()) {
    species += std::to_string(data.nationalNumber) + "|name|normal\n";
    // The 10 in the third column is read back as the height of species 1 in the test below, so
    // change both together.
    profiles += std::to_string(data.nationalNumber) + "|profile|10|100|second\n";
  }
  folder.write("moves.txt", testing::fullRows("moves.txt", moves));
  folder.write("zevuduz.txt", testing::fullRows("zevuduz.txt", species));
  folder.write("zevuduz_profiles.txt", profiles);
  folder.write("items.txt", testing::fullRows("items.txt", "oran_berry|x|heal\n"));
  folder.write("evolutions.txt", testing::fullRows("evolutions.txt", "1|level|2|16\n"));
  folder.write("zevuduz_traits.txt", "1|1|0|a\n");
  // The item named here also has a row in items.txt above, and the test below looks it up under
  // species 25.
  folder.write("wild_items.txt", testing::fullRows("wild_items.txt", "25|oran_berry\n"));
}

TEST(DatabaseLoad, StepsThatExistBuildADatabase) {
  TempFolder folder;
  // The catalog says "A lake." and room_texts.txt says "A still lake." The texts differ on purpose
  // of the last check on the room description, which shows which of them is rendered.
  testing::writeCatalogs(folder, {{"world.room_text.lake", "A lake."}});
  folder.write("room_texts.txt", "lake|A still lake.\n");
  writeGeneratedTables(folder);

  Database database;
  ContentLoad load(database, folder.root());
  load.catalogs();
  load.roomDescriptionPools();
  // worldTexts() below throws std::logic_error until this step has run, and the catalogs must be
  // loaded before it.
  load.englishView();
  load.moveTable();
  load.speciesTable();
  load.speciesProfiles();
  load.itemTables();
  EXPECT_EQ(database.species.size(), gen4::allSpeciesData().size());
  // The species rows written above carry no moves; the 14 come from the built-in species data.
  EXPECT_EQ(database.species.at(1).levelUpMoves.size(), 14U);
  EXPECT_EQ(database.species.at(1).height, 10);
  EXPECT_EQ(database.wildItems.at(25).first, "oran_berry");
  EXPECT_EQ(load.roomTexts().size(), 1U);
  EXPECT_TRUE(load.roomGrids().empty());
  // The room names "lake" as its text, which leads to the message world.room_text.lake. The result
  // is the catalog's wording, not the line in room_texts.txt.
  EXPECT_EQ(load.worldTexts()
                .roomDescriptionText({"lake_room", "", "", "", "", "lake"}, 3, 6, "base", "description")
                .render(database.localization),
            "A lake.");
  // Metronome is learned, but the move table lacks most other moves.
  ASSERT_EQ(database.moves.count("metronome"), 1U);
  expectError<std::invalid_argument>([&] { load.metronomeCatalogue(); }, "Incomplete Metronome catalogue");
  // Without a package registry the snapshot holds the localization alone.
  load.packageCatalogs();
  ASSERT_TRUE(database.packageCatalogs);
  EXPECT_FALSE(database.packageCatalogs->registry);
  EXPECT_EQ(database.packageCatalogs->localization.catalogs(), database.localization.catalogs());
}

TEST(DatabaseLoad, ContentWithoutMetronomeNeedsNoCatalogue) {
  TempFolder folder;
  folder.write("moves.txt", testing::fullRows("moves.txt", "tackle|x|normal\n"));
  Database database;
  ContentLoad load(database, folder.root());
  load.moveTable();
  EXPECT_NO_THROW(load.metronomeCatalogue());
  folder.write("moves.txt", testing::fullRows("moves.txt", "metronome|x|normal\n"));
  // Calling moveTable again reads the rewritten file. The table then has Metronome but not the
  // moves its catalogue needs, so the step that just passed now throws.
  load.moveTable();
  expectError<std::invalid_argument>([&] { load.metronomeCatalogue(); }, "Incomplete Metronome catalogue");
}

TEST(DatabaseLoad, TableKeysAreCheckedAgainstTheEnglishCatalog) {
  TempFolder folder;
  // The German catalog alone has the key: the English view does not count it.
  testing::writeCatalogs(folder, {{"world.a", "A"}}, {{"world.a", "A-de"}});
  // The helper's document is parsed and changed so that the source holds the English text "Only"
  // while the German form stays "Nur".
  nlohmann::json german = nlohmann::json::parse(testing::catalogDocument("de", {{"world.only_german", "Nur"}}));
  german["messages"]["world.only_german"]["source"] = "Only";
  folder.write("locales/extra_de.json", german.dump());
  Database database;
  // German is preferred before loading. A key check that followed the preference would find
  // world.only_german and accept it, so the error below shows that the check looks at English
  // alone.
  database.localization.setLanguagePreference("de");
  ContentLoad load(database, folder.root());
  load.catalogs();
  load.roomDescriptionPools();
  load.englishView();
  EXPECT_NO_THROW(load.worldTexts().worldText("world.a"));
  expectError<std::runtime_error>([&] { load.worldTexts().worldText("world.only_german"); },
                                  "Missing English world text: world.only_german");
  // The Database's own localization keeps its language preference.
  EXPECT_EQ(database.localization.preference(), "de");
}

// The German texts build species names into sentences: a German species name needs its gender; a name German does
// not have needs none.
TEST(DatabaseLoad, GermanSpeciesNamesCarryTheirGender) {
  // germanMessages is the inside of a JSON "messages" object, without its outer braces; the loop
  // below adds them.
  struct Case {
    const char* name;
    const char* germanMessages;
    const char* error;  // empty when the names are accepted
  };
  // The second case has a grammar object with a dative but no gender: having some grammar is not
  // enough. The fourth has no German entry for the species at all and is accepted.
  const Case cases[] = {
      {"a species without a gender", R"("terms.species.1": {"source": "Seedlet", "forms": ["Keimling"]})",
       "The German name terms.species.1 has no grammatical gender"},
      {"a species with only forms", R"("terms.species.1": {"source": "Seedlet", "forms": ["Keimling"],
                                      "grammar": {"dative": "Keimling"}})",
       "The German name terms.species.1 has no grammatical gender"},
      {"a species with its gender",
       R"("terms.species.1": {"source": "Seedlet", "forms": ["Keimling"], "grammar": {"gender": "m"}})", ""},
      {"no species in German", R"("other": {"source": "Other", "forms": ["Anderes"]})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database database;
    // The species number has to match the key terms.species.1 used in the messages.
    database.species[1] = Species{};
    // The English document is the same in all cases, so the outcome depends on the German messages
    // alone. The German one is written as raw text because its entries carry grammar members.
    database.localization.addCatalog(
        {{"world",
          {testing::catalogDocument("en", {{"terms.species.1", "Seedlet"}, {"other", "Other"}}),
           R"({"schema":1,"pluralRule":"one-other","domain":"world","language":"de","messages":{)" +
               std::string(c.germanMessages) + "}}"}}});
    if (std::string(c.error).empty()) {
      EXPECT_NO_THROW(checkGermanSpeciesGrammar(database));
    } else {
      expectError<std::runtime_error>([&database] { checkGermanSpeciesGrammar(database); }, c.error);
    }
  }
}

// The German texts build place names into sentences with the place's own preposition and article: a form a sentence
// asks of a place ("at": "in der Kupfermine", "to": "in die Kupfermine") is needed of every room, travel region and
// route German names; a form no sentence asks is needed of none.
TEST(DatabaseLoad, GermanPlaceNamesCarryTheFormsTheirSentencesAsk) {
  // "cases" maps a placeholder to the form it asks for. The German sentence has no preposition of
  // its own: {location} becomes "in der Kupfermine", while the English source keeps its "in".
  const std::string asksWhere =
      R"("trainer.place": {"source": "{trainer} in {location}.", "forms": ["{trainer} {location}."],
                           "grammar": {"cases": {"location": "at"}}})";
  const std::string asksWhither =
      R"("travel.back": {"source": "Back to {destination}.", "forms": ["Zurück {destination}."],
                         "grammar": {"cases": {"destination": "to"}}})";
  const std::string mineBare = R"("world.room.mine.name": {"source": "Copper Mine", "forms": ["Kupfermine"]})";
  const std::string mineWhere = R"("world.room.mine.name": {"source": "Copper Mine", "forms": ["Kupfermine"],
                                    "grammar": {"at": "in der Kupfermine"}})";
  // This entry also has a gender, but the valley and the path below have none and still pass, so
  // the place check does not ask for one.
  const std::string mineBoth = R"("world.room.mine.name": {"source": "Copper Mine", "forms": ["Kupfermine"],
                                   "grammar": {"gender": "f", "at": "in der Kupfermine", "to": "in die Kupfermine"}})";
  // The stored form is the whole phrase, with preposition and article already merged: "im Tal" and
  // "ins Tal" here, "zum Morgenpfad" for the route. It cannot be put together from the bare name.
  const std::string valleyBoth = R"("world.atlas_regions.valley.name": {"source": "Valley", "forms": ["Tal"],
                                     "grammar": {"at": "im Tal", "to": "ins Tal"}})";
  const std::string valleyBare = R"("world.atlas_regions.valley.name": {"source": "Valley", "forms": ["Tal"]})";
  const std::string pathBoth = R"("world.routes.route_1.name": {"source": "Dawn Path", "forms": ["Morgenpfad"],
                                   "grammar": {"at": "auf dem Morgenpfad", "to": "zum Morgenpfad"}})";
  const std::string pathBare = R"("world.routes.route_1.name": {"source": "Dawn Path", "forms": ["Morgenpfad"]})";
  struct Case {
    const char* name;
    std::vector<std::string> germanMessages;
    const char* error;  // empty when the names are accepted
  };
  // In each refused case exactly one place lacks an asked form and the other two are complete, so
  // the error can name only that place. The message also names the sentence that asks. In the
  // accepted case "a form no sentence asks", the mine has no "to" form, but travel.back is left
  // out.
  const Case cases[] = {
      {"a room without the form a sentence asks",
       {asksWhere, mineBare, valleyBoth, pathBoth},
       R"(The German place name world.room.mine.name has no "at" form, which trainer.place asks for)"},
      {"a room with one form of the two asked",
       {asksWhere, asksWhither, mineWhere, valleyBoth, pathBoth},
       R"(The German place name world.room.mine.name has no "to" form, which travel.back asks for)"},
      {"a travel region without its forms",
       {asksWhither, mineBoth, valleyBare, pathBoth},
       R"(The German place name world.atlas_regions.valley.name has no "to" form, which travel.back asks for)"},
      {"a route without its forms",
       {asksWhere, mineBoth, valleyBoth, pathBare},
       R"(The German place name world.routes.route_1.name has no "at" form, which trainer.place asks for)"},
      {"every place with the forms asked", {asksWhere, asksWhither, mineBoth, valleyBoth, pathBoth}, ""},
      {"a form no sentence asks", {asksWhere, mineWhere, valleyBoth, pathBoth}, ""},
      {"no sentence asks a form", {mineBare, valleyBare, pathBare}, ""},
      {"a place German does not name", {asksWhere, asksWhither, valleyBoth, pathBoth}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database database;
    // Default values are enough for the three places, because the names come from the
    // localization. Their keys must match the message keys, as "mine" does in
    // world.room.mine.name.
    database.maps["mine"] = Map{};
    database.atlasRegions["valley"] = AtlasRegion{};
    database.routes["route_1"] = NumberedRoute{};
    std::string german;
    // The comma goes before every message but the first, since a trailing comma would make the
    // JSON invalid.
    for (const std::string& message : c.germanMessages) german += (german.empty() ? "" : ",") + message;
    database.localization.addCatalog(
        {{"world",
          {testing::catalogDocument("en", {{"world.room.mine.name", "Copper Mine"},
                                           {"world.atlas_regions.valley.name", "Valley"},
                                           {"world.routes.route_1.name", "Dawn Path"},
                                           {"trainer.place", "{trainer} in {location}."},
                                           {"travel.back", "Back to {destination}."}}),
           R"({"schema":1,"pluralRule":"one-other","domain":"world","language":"de","messages":{)" + german + "}}"}}});
    if (std::string(c.error).empty()) {
      EXPECT_NO_THROW(checkGermanPlaceGrammar(database));
    } else {
      expectError<std::runtime_error>([&database] { checkGermanPlaceGrammar(database); }, c.error);
    }
  }
}

TEST(DatabaseLoad, WorldTextsNeedTheEnglishView) {
  Database database;
  // The folder does not exist, and building the ContentLoad does not fail on it. The error is a
  // logic_error about the order of calls, not a runtime_error about a file.
  ContentLoad load(database, "unused");
  EXPECT_THROW(load.worldTexts(), std::logic_error);
}

}  // namespace
}  // namespace yorl
