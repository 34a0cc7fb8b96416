// Helpers of the game tests: in-memory catalogs, a scripted random source and a small content database.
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
#include "game/game.h"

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

// Every text of the game's outputs taken now, in order, empty texts left out.
inline std::vector<std::string> takeSpokenTexts(Game& game) {
  std::vector<std::string> texts;
  for (const GameOutput& output : game.takeOutputs()) {
    if (!output.text.empty()) texts.push_back(output.text);
  }
  return texts;
}

// Runs the steps the output queue deferred, in order, as the window does once the texts before them were spoken.
inline void runDeferredSteps(Game& game) {
  while (!game.outputQueue().deferredSteps().empty()) {
    auto step = game.outputQueue().takeStep();
    step();
  }
}

// Owns the database, the random source and a game object built over them without save services.
struct GameHarness {
  Database database;
  ScriptedRandom random;
  std::unique_ptr<Game> game;

  explicit GameHarness(GameServices services = {}, const std::string& preference = "en") {
    fillDatabase(database, preference);
    random.values = {0x1234, 0xABCD};
    game = std::make_unique<Game>(
        database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; }, nullptr, std::move(services));
  }

  // Every text of the taken outputs, in order, empty texts left out.
  std::vector<std::string> takeTexts() { return takeSpokenTexts(*game); }
};

inline Save10GameServices fakeSave10Services(std::string zone = "Europe/Berlin") {
  Save10GameServices services;
  services.entropy = [counter = std::uint8_t{0}]() mutable {
    InstanceEntropy bytes{};
    bytes[0] = ++counter;
    return bytes;
  };
  services.calendarZone = [zone] { return zone; };
  services.calendarDay = [](std::string_view) { return CalendarDay{2024, 5, 17, 4}; };
  services.writer = "orvane";
  services.worldRevision = 31;
  return services;
}

}  // namespace yorl::test
