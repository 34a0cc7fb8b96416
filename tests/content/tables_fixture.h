// Fixtures for the table loader tests: rows written like table lines, a small Database with built-in species,
// and text builders over an English catalog that holds exactly the given keys.
#pragma once

#include <exception>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/table_files.h"
#include "content/world_text_keys.h"
#include "core/localization.h"
#include "temp_folder.h"

namespace yorl::tablestest {

// The tables from the shops to the healer relocations of a two-room world (a hall with a guide, a yard with
// a gift giver, a pond profile and route 1), without its catalog and without the optional water travel tables.
inline void writeTwoRoomTables(const testing::TempFolder& folder) {
  folder.write("room_texts.txt", "t1|A hall.\n");
  // The hall is a city, so a flight lands on its walkable cell at column 3, row 2.
  folder.write("room_grids.txt", "g1|#####/#...#/#...#\n");
  folder.write("shops.txt", "mart|potion\n");
  folder.write("story.txt", "");
  folder.write("pastimes.txt", "guide|l|d|r||||talk\n");
  folder.write("story_gates.txt", "");
  folder.write("room_after.txt", "");
  folder.write("chapters.txt", "");
  folder.write("area_weather.txt", "field|rain|\n");
  folder.write("zevuduz_gifts.txt", "giver|1|5|\n");
  folder.write("contest_mons.txt", "1|5|5|100\n");
  folder.write("cities.txt", "hall\n");
  folder.write("maps.txt", "hall|h||||t1||g1\nyard|y|||\n");
  folder.write("portals.txt", "");
  folder.write("actors.txt", "hall|guide||pastime|0|0||||||||||\nyard|giver||gift|1|1||||||||||\n");
  folder.write("encounters.txt", "yard|1|2|3|10\n");
  folder.write("objects.txt", "");
  folder.write("rooms.txt", "hall|yard||||interior|town|none|0|||||\nyard||hall|||grass|route|none|10||field|||\n");
  folder.write("battle_terrains.txt", "hall|building\nyard|grass\n");
  folder.write("positions.txt", "hall|0|0\nyard|0|-1\n");
  folder.write("evolution_locations.txt", "");
  folder.write("breeding.txt", "1|20||||\n");
  folder.write("encounters_time.txt", "");
  folder.write("water_encounters.txt", "pond|old_rod|0|1|5|5|1\npond|old_rod|1|1|5|5|1\npond|old_rod|2|1|5|5|1\n");
  folder.write("water_sites.txt", "yard|pond\n");
  folder.write("rooms_time.txt", "");
  folder.write("journey.txt", "");
  folder.write("events.txt", "");
  folder.write("atlas_regions.txt", "north|x|hall|x\n");
  folder.write("atlas_rooms.txt", "hall|north\nyard|north\n");
  folder.write("atlas_sites.txt", "");
  folder.write("routes.txt", "route1|1|x|yard|north\n");
  folder.write("route_rooms.txt", "yard|route1|\n");
  folder.write("healer_relocations.txt", "");
}

// Lines as the readers see them: split() for readPipeTable, a cut at every "|" for readPipeTableWithText.
inline Table pipeRows(std::initializer_list<std::string> lines) {
  Table rows;
  for (const std::string& line : lines) {
    rows.push_back(split(line, '|'));
  }
  return rows;
}

inline Table textRows(std::initializer_list<std::string> lines) {
  Table rows;
  for (const std::string& line : lines) {
    TableRow row;
    std::size_t start = 0;
    for (std::size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', start)) {
      row.push_back(line.substr(start, bar - start));
      start = bar + 1;
    }
    row.push_back(line.substr(start));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The message of whatever the call throws, or the empty text when it returns.
template <class F>
std::string errorOf(F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

// A species record with the built-in base stats and level-up moves, and every move it learns.
inline void addSpecies(Database& database, std::int32_t number, const std::string& growthCurve = "medium") {
  const gen4::SpeciesData* data = gen4::findSpeciesData(number);
  if (data == nullptr) {
    throw std::logic_error("no built-in species " + std::to_string(number));
  }
  Species species;
  species.number = number;
  species.baseStats = data->baseStats;
  species.growthCurve = growthCurve;
  for (const gen4::LevelUpMove& entry : data->levelUpMoves) {
    const std::string id(entry.move);
    species.levelUpMoves.push_back(LevelUpMove{entry.level, id});
    Move move;
    move.identifier = id;
    const gen4::MoveData* builtIn = gen4::findMoveData(id);
    move.pp = builtIn != nullptr ? builtIn->pp : 10;
    database.moves.emplace(id, move);
  }
  database.species.emplace(number, std::move(species));
}

inline void addItems(Database& database, std::initializer_list<const char*> ids) {
  for (const char* id : ids) {
    Item item;
    item.identifier = id;
    database.items.emplace(id, item);
  }
}

inline Map& addRoom(Database& database, const std::string& id) {
  Map room;
  room.id = id;
  return database.maps.emplace(id, std::move(room)).first->second;
}

inline Actor& addActor(Database& database, const std::string& room, const std::string& id, const std::string& role) {
  Actor actor;
  actor.id = id;
  actor.role = role;
  return database.maps.at(room).actors.emplace_back(std::move(actor));
}

// An English view whose catalog renders every key as itself, so a text shows which key it was built from.
inline Localization englishWith(const std::vector<std::string>& keys) {
  nlohmann::json document = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "world"}, {"language", "en"}};
  document["messages"] = nlohmann::json::object();
  for (const std::string& key : keys) {
    document["messages"][key] = {{"source", key}, {"forms", {key}}};
  }
  const std::string text = document.dump();
  Localization english;
  english.addCatalog({{"world", {std::string_view(text)}}});
  english.setLanguagePreference("en");
  return english;
}

// Text builders bound to an English catalog of the given keys and a room text pool; never moved.
class Texts {
 public:
  explicit Texts(const std::vector<std::string>& keys, RoomDescriptionPool roomTexts = {})
      : english_(englishWith(keys)),
        roomTexts_(std::move(roomTexts)),
        keys_(english_, roomTexts_, PackageActorKeys{}) {}
  Texts(const Texts&) = delete;
  Texts& operator=(const Texts&) = delete;

  const WorldTextKeys& keys() const { return keys_; }
  const Localization& english() const { return english_; }
  // The text rendered in English: its key, or the empty text.
  std::string render(const LocalizedText& text) const { return text.render(english_); }

 private:
  Localization english_;
  RoomDescriptionPool roomTexts_;
  WorldTextKeys keys_;
};

}  // namespace yorl::tablestest
