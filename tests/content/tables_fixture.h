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

namespace yorl::tablestest {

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
      : english_(englishWith(keys)), roomTexts_(std::move(roomTexts)), keys_(english_, roomTexts_, PackageActorKeys{}) {}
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
