// A small world for the Zariviv tests: six species (one of two types, two whose names fold alike, the alphabet
// species), rooms on routes 3 and 12, a town, a room with an umlaut name, a room outside every region and two travel
// regions; the real catalogs with the fixture's names on top, in English or German.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/database.h"
#include "game/played_harness.h"
#include "game/zareruz/zareruz_feature.h"

namespace yorl::test {

inline constexpr std::int32_t kSeedling = 1;     // Grass, second type Psychic
inline constexpr std::int32_t kAlvin = 2;        // "Alvin", folds like kAelvin
inline constexpr std::int32_t kAelvin = 7;       // "Älvin"
inline constexpr std::int32_t kSparkmouse = 25;  // Electric
inline constexpr std::int32_t kGlyphet = 201;
inline constexpr std::int32_t kBlazebird = 250;  // Psychic
inline constexpr std::int32_t kPsychic = 10;
inline constexpr std::int32_t kGrass = 4;
inline constexpr std::int32_t kDragon = 14;

// Every message of the data folder's catalogs of one language, read once.
inline const Messages& dataFolderMessages(const std::string& language) {
  static const auto read = [](const std::string& code) {
    Messages messages;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(ORVANE_DATA_DIR) / "locales" / code)) {
      if (file.path().extension() != ".json") continue;
      std::ifstream in(file.path());
      const nlohmann::json catalog = nlohmann::json::parse(in);
      for (const auto& [key, entry] : catalog.at("messages").items()) {
        messages[key] = entry.at("forms").at(0).get<std::string>();
      }
    }
    return messages;
  };
  static const Messages english = read("en");
  static const Messages german = read("de");
  return language == "de" ? german : english;
}

inline Messages zareruzMessages(const std::string& language) {
  Messages messages = dataFolderMessages(language);
  const bool de = language == "de";
  messages["terms.species.1"] = de ? "Keimling" : "Seedling";
  messages["terms.species.2"] = "Alvin";
  messages["terms.species.7"] = "\xC3\x84lvin";
  messages["terms.species.25"] = de ? "Funkmaus" : "Sparkmouse";
  messages["terms.species.201"] = "Glyphet";
  messages["terms.species.250"] = de ? "Glutvogel" : "Blazebird";
  for (const char* number : {"1", "2", "7", "25", "201", "250"}) {
    const std::string prefix = std::string("descriptions.species.") + number;
    messages[prefix + ".profile"] = std::string(de ? "Profil " : "Profile ") + number + ".";
    messages[prefix + ".category"] = std::string(de ? "Kategorie " : "Category ") + number;
  }
  messages["world.room.home.name"] = de ? "Zuhause" : "Home";
  messages["world.room.brook.name"] = de ? "Bachlauf" : "Brook";
  messages["world.room.acre.name"] =
      "\xC3\x84"
      "ckerfeld";
  messages["world.room.ridge.name"] = "Aardvark Ridge";
  messages["world.room.town.name"] = "Aston";
  messages["world.room.lab.name"] = de ? "Labor" : "Lab";
  messages["world.routes.route_3.name"] = de ? "Schilfweg" : "Reed Lane";
  messages["world.routes.route_12.name"] = de ? "Klippenpfad" : "Cliff Way";
  messages["world.atlas_regions.north.name"] = de ? "Nordmoor" : "Northmoor";
  messages["world.atlas_regions.north.description"] = de ? "Moore im Norden." : "Moors in the north.";
  messages["world.atlas_regions.south.name"] = de ? "Aschküste" : "Ashcoast";
  messages["world.atlas_regions.south.description"] = de ? "Asche am Meer." : "Ash by the sea.";
  return messages;
}

struct ZareruzHarness {
  Database database;
  ScriptedRandom random;
  std::unique_ptr<KeptGame> kept;
  PlayedGame* game = nullptr;

  explicit ZareruzHarness(const std::string& language = "en") {
    // Built once per test program; copies share its catalogs.
    static const Localization catalogs = catalogLocalization(zareruzMessages("en"), zareruzMessages("de"));
    database.localization = catalogs;
    database.localization.setLanguagePreference(language);
    const auto species = [this](std::int32_t number, std::int32_t first, std::int32_t second = -1) {
      Species& record = database.species[number];
      record.number = number;
      record.firstType = first;
      record.hasSecondType = second >= 0;
      record.secondType = second >= 0 ? second : first;
      record.height = 7;
      record.weight = 60;
    };
    species(kSeedling, kGrass, kPsychic);
    species(kAlvin, 0);
    species(kAelvin, 0);
    species(kSparkmouse, 3);
    species(kGlyphet, 13);
    species(kBlazebird, kPsychic);
    for (const char* room : {"home", "brook", "acre", "ridge", "town", "lab"}) database.maps[room].id = room;
    // Routes 3 (brook, acre) and 12 (ridge); the town and the lab lie on no route; the lab in no region.
    database.routes["route_3"].number = 3;
    database.routes["route_12"].number = 12;
    database.routeRooms["brook"] = "route_3";
    database.routeRooms["acre"] = "route_3";
    database.routeRooms["ridge"] = "route_12";
    database.atlasRegions["north"];
    database.atlasRegions["south"];
    for (const char* room : {"home", "brook", "acre", "town"}) database.atlasRooms[room] = "north";
    database.atlasRooms["ridge"] = "south";
    kept = std::make_unique<KeptGame>(
        database, random, [] { return 12; }, nullptr, [] { return std::int64_t{1700000000}; });
    game = &kept->played;
    game->newGame();
    game->takeOutputs();
  }

  ZareruzFeature& zareruz() { return *game->findFeature<ZareruzFeature>(); }

  // A sighting tag of the species: method, period digit and room.
  void sighted(std::int32_t species, const std::string& method, std::int32_t period, const std::string& room) {
    game->state.flags.insert("seen:" + std::to_string(species));
    game->state.flags.insert("dexplace:" + std::to_string(species) + ":" + method + ":" + std::to_string(period) + ":" +
                             room);
  }

  static Zevuduz owned(std::int32_t species, std::int32_t form = 0, std::int32_t eggSteps = 0) {
    Zevuduz zevuduz;
    zevuduz.species = species;
    zevuduz.form = form;
    zevuduz.level = 5;
    zevuduz.hp = 10;
    zevuduz.eggSteps = eggSteps;
    zevuduz.personality = 0x12345678;
    zevuduz.trainerId = 0x00050005;
    return zevuduz;
  }

  // Every text of the taken outputs, in order, empty texts left out.
  std::vector<std::string> takeTexts() { return test::takeSpokenTexts(*game); }

  // The last text spoken since the outputs were last taken, or empty.
  std::string lastText() {
    const std::vector<std::string> texts = takeTexts();
    return texts.empty() ? std::string() : texts.back();
  }

  const std::string& menuId() const { return game->menus().current(); }
  const std::vector<std::string>& rows() const { return game->menus().rows(); }
  std::int32_t selection() const { return game->menus().selection(); }

  // Confirms a row of the open menu.
  void choose(std::int32_t row) {
    game->menus().select(row);
    game->choose();
  }

  // The help of a row of the open menu.
  std::string helpOf(std::int32_t row) {
    game->takeOutputs();
    game->menus().select(row);
    game->menuEntryHelp();
    return lastText();
  }

  void back() {
    game->takeOutputs();
    game->action(Action::Back);
  }
};

}  // namespace yorl::test
