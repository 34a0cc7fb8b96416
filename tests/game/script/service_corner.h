// The service corner: one more fixture package (fixtures/service_corner.json) added to the fixture set, in the
// laboratory "lab": the caller "corner_caller" (a phone contact of kind trainer with team "16:4", every weekday;
// greets "ready" while a rematch can start, after a won rematch with its wins; the menu "caller": "number" asks to
// register the number, "battle" for the rematch, "leave"; every contact outcome is said before the menu again), the
// giver "corner_giver" (a daily prize of two Potions, record "corner:corner_prize", asked for as soon as he is talked
// to, the outcome said before closing) and the digger "corner_digger" (kind excavation, the site of the shipped grotto
// wall copied under her name: 3 x 2, parts in cells 3 and 5 under one layer each, stability 10, one Hard Stone; she
// tells the progress with the menu "dig": "brush3", "brush5", "collect", "leave"; each outcome is said before the
// progress and the menu again, a collected find closes, a completed site is said and closed).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/heard.h"
#include "game/played_harness.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"

namespace yorl {
class Game;
}  // namespace yorl

namespace yorl::test {

inline nlohmann::json serviceCornerPackage() {
  std::ifstream in(
      std::filesystem::path(ORVANE_SOURCE_DIR) / "tests" / "game" / "script" / "fixtures" / "service_corner.json",
      std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open the service corner package");
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

inline const Database& serviceCornerDatabase() {
  static const Database database = [] {
    Database loaded =
        loadEditedFixtureDatabase([](nlohmann::json& set) { set["packages"].push_back(serviceCornerPackage()); });
    loaded.excavations["corner_digger"] = loaded.excavations.at("grotto_dig_site");
    return loaded;
  }();
  return database;
}

// A new journey in the laboratory with one partner, on a calendar day the test moves on.
class ServiceCornerPlayer {
 public:
  explicit ServiceCornerPlayer(const std::string& language);
  ~ServiceCornerPlayer();
  ServiceCornerPlayer(const ServiceCornerPlayer&) = delete;
  ServiceCornerPlayer& operator=(const ServiceCornerPlayer&) = delete;

  // Presses a key and returns the texts said, positions of focused rows included.
  std::vector<std::string> say(Action action) {
    std::vector<std::string> texts;
    for (const Heard& heard : pressAndHear(played, action)) texts.push_back(heard.text);
    return texts;
  }

  // Releases what waits for the player's confirmations (held texts, deferred steps) and returns the texts said.
  std::vector<std::string> settle() {
    std::vector<std::string> texts;
    OutputQueue& queue = played.outputQueue();
    for (int round = 0; round < 32; ++round) {
      for (const GameOutput& output : played.takeOutputs()) {
        if (!output.text.empty()) texts.push_back(output.text);
      }
      if (queue.deferredSteps().empty() && queue.pendingOutputs().empty()) break;
      queue.setWaiting(false);
      queue.releasePending();
    }
    queue.setWaiting(false);
    return texts;
  }

  // Opens the room list, moves to the named character and talks to it; what follows is settled.
  std::vector<std::string> talkTo(const std::string& name) {
    (void)say(Action::Confirm);
    const auto& rows = played.menus().rows();
    if (played.menus().current() != "room" || std::find(rows.begin(), rows.end(), name) == rows.end()) {
      throw std::logic_error("Nobody named " + name + " in the room list");
    }
    while (rows[static_cast<std::size_t>(played.menus().selection())] != name) (void)say(Action::Down);
    return confirm();
  }

  // Moves to the row of the open menu and confirms it; what follows is settled.
  std::vector<std::string> choose(const std::string& row) {
    const auto& rows = played.menus().rows();
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) throw std::logic_error("No row " + row);
    while (rows[static_cast<std::size_t>(played.menus().selection())] != row) (void)say(Action::Down);
    return confirm();
  }

  std::vector<std::string> confirm() {
    std::vector<std::string> texts = say(Action::Confirm);
    for (std::string& text : settle()) texts.push_back(std::move(text));
    return texts;
  }

  ScriptFeature& scripts() { return *played.findFeature<ScriptFeature>(); }

  const Database& database = serviceCornerDatabase();
  ScriptedRandom random;
  // The day every calendar read of the game gives.
  CalendarDay day{2024, 5, 17, 4};

 private:
  // Made in service_corner.cpp, so that the players need not compile the game's whole header: a test plays it
  // through `played`, and only a test that needs more of it includes the game's header and uses `game`.
  std::unique_ptr<Game> owned_;

 public:
  Game& game;
  PlayedGame played{game};
};

inline bool saidAny(const std::vector<std::string>& said, const std::string& text) {
  return std::find(said.begin(), said.end(), text) != said.end();
}

}  // namespace yorl::test
