// A whole game played through its parts, without the game's whole header: the database, random source and game of
// the game tests' content (support/test_content.h), the spoken texts of its outputs and the save services they use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/heard.h"
#include "game/support/test_content.h"

namespace yorl::test {

// Every text of the game's outputs taken now, in order, empty texts left out.
inline std::vector<std::string> takeSpokenTexts(GameParts& game) {
  std::vector<std::string> texts;
  for (const GameOutput& output : game.takeOutputs()) {
    if (!output.text.empty()) texts.push_back(output.text);
  }
  return texts;
}

// Runs the steps the output queue deferred, in order, as the window does once the texts before them were spoken.
inline void runDeferredSteps(GameParts& game) {
  while (!game.outputQueue().deferredSteps().empty()) {
    auto step = game.outputQueue().takeStep();
    step();
  }
}

// The handles of the menus' language renderers registered for that menu. Handles count up from 1 and are never
// reused, so a renderer registered and released at once bounds those given out so far.
inline std::vector<std::uint64_t> languageRenderersOf(GameParts& game, const std::string& menuId) {
  MenuStack& menus = game.menus();
  const std::uint64_t bound = menus.registerLanguageRenderer("probe", [] {}, {});
  menus.releaseLanguageRenderer(bound);
  std::vector<std::uint64_t> handles;
  for (std::uint64_t handle = 1; handle < bound; ++handle) {
    const MenuLanguageRenderer* renderer = menus.findLanguageRenderer(handle);
    if (renderer != nullptr && renderer->menuId == menuId) handles.push_back(handle);
  }
  return handles;
}

// Owns the database, the random source and a game built over them (without save services unless given), played
// through `game`.
class PlayedHarness {
 public:
  explicit PlayedHarness(GameServices services = {}, const std::string& preference = "en");
  ~PlayedHarness();
  PlayedHarness(const PlayedHarness&) = delete;
  PlayedHarness& operator=(const PlayedHarness&) = delete;

  Database database;
  ScriptedRandom random;

 private:
  std::unique_ptr<Game> owned_;
  std::unique_ptr<PlayedGame> played_;

 public:
  PlayedGame* const game;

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
