// Helpers of the game tests that drive a whole game object, over the catalogs, random source and database of
// support/test_content.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/support/test_content.h"

namespace yorl::test {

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
