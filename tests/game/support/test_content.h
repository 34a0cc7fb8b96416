// What the game tests build on without a game object: in-memory catalogs, a scripted random source and a small
// content database.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/localization.h"
#include "core/random.h"

namespace yorl::test {

// What every menu of a feature group that is not built yet answers.
inline const std::string kUnavailable = "This is not available yet.";

// Key to text, one catalog per language.
using Messages = std::map<std::string, std::string>;

inline std::string catalogDocument(std::string_view language, const Messages& messages, const Messages& english) {
  nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "game"}, {"language", language}};
  root["messages"] = nlohmann::json::object();
  for (const auto& [key, text] : messages) {
    const auto source = english.find(key);
    root["messages"][key] = {{"source", source == english.end() ? text : source->second}, {"forms", {text}}};
  }
  return root.dump();
}

// A Localization holding the English and German messages, set to the given preference.
inline Localization catalogLocalization(const Messages& english, const Messages& german = {},
                                        const std::string& preference = "en") {
  Localization localization;
  const std::string en = catalogDocument("en", english, english);
  const std::string de = catalogDocument("de", german, english);
  std::vector<std::string_view> documents = {en};
  if (!german.empty()) documents.push_back(de);
  localization.addCatalog({{"game", documents}});
  localization.setLanguagePreference(preference);
  return localization;
}

// Answers each draw with the next queued value (clamped into the range), then with the low bound.
class ScriptedRandom final : public Random {
 public:
  std::deque<std::int32_t> values;
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;

  std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) override {
    ranges.emplace_back(lo, hi);
    if (values.empty()) return lo;
    const std::int32_t value = values.front();
    values.pop_front();
    return value < lo ? lo : (value > hi ? hi : value);
  }
};

// The catalog texts the scenario tests use: the room of a new game and a German start menu.
inline Messages englishMessages() {
  return {{"world.room.home.name", "Home"},
          {"terms.species.25", "Sparkmouse"},
          {"terms.species.1", "Seedling"},
          {"terms.zevuduz.egg", "Egg"},
          {"terms.move.tackle", "Tackle"},
          {"terms.move.growl", "Growl"},
          {"terms.zevuduz.shiny", "shiny {zevuduz}"},
          {"menu.position", "{entry}. {position} of {total}"},
          {"menu.new", "New game"},
          {"session.load", "Load game"}};
}

inline Messages germanMessages() {
  return {{"world.room.home.name", "Zuhause"},
          {"menu.position", "{entry}. {position} von {total}"},
          {"menu.new", "Neues Spiel"},
          {"session.load", "Spiel laden"}};
}

// A database with the catalogs above, two species and the empty room "home" a new game starts in.
inline void fillDatabase(Database& database, const std::string& preference = "en") {
  database.localization = catalogLocalization(englishMessages(), germanMessages(), preference);
  database.maps["home"].id = "home";
  database.species[1].number = 1;
  database.species[25].number = 25;
}

}  // namespace yorl::test
