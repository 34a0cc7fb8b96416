// The League on top of the shipped world: the forecourt with its healing station (and its nurse) to the north, five
// halls and the Hall of Fame in a row to the west, the five opponents and the historian; and a seeded player of it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/links/league_links.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"

namespace yorl::test {

inline const char* const kLeagueHalls[] = {"league",   "league1",        "league2", "league3",
                                           "champion", "champion_final", "hall"};
inline const char* const kLeagueOpponentIds[] = {"trainer_league1", "trainer_league2", "trainer_league3",
                                                 "trainer_champion", "trainer_league_voduz"};

// One opponent with a level 5 Zevuduz that only knows Tackle.
inline Actor leagueOpponent(const Database& database, const std::string& id, const std::string& name) {
  Actor actor;
  actor.id = id;
  actor.role = "trainer";
  actor.name = LocalizedText(name);
  actor.dialogue = LocalizedText(std::string("Show me your team."));
  actor.reward = 100;
  Zevuduz member = createZevuduz(database, 4, 5, nullptr, 65535);
  member.moves = {ZevuduzMove{"tackle", 35, 0, std::nullopt}};
  actor.team = {member};
  // League trainers stop the player who enters their hall.
  actor.trainerOptions.automatic = true;
  return actor;
}

// The shipped world with the League added, loaded once per test program.
inline const Database& leagueWorld() {
  static const Database database = [] {
    Database world = shippedWorld().copy();
    LocalizedText shippedGreeting;
    for (const Actor& shipped : world.maps.at("hall").actors) {
      if (shipped.id == "historian") shippedGreeting = shipped.dialogue;
    }
    Messages english = {{"world.room.league_center.name", "League Center"}};
    Messages german = {{"world.room.league_center.name", "Ligazentrum"}};
    const char* const names[] = {"Forecourt",   "First Hall", "Second Hall", "Third Hall",
                                 "Fourth Hall", "Final Hall", "Hall of Fame"};
    const char* const germanNames[] = {"Vorplatz",     "Erste Halle",  "Zweite Halle", "Dritte Halle",
                                       "Vierte Halle", "Letzte Halle", "Ruhmeshalle"};
    for (std::size_t index = 0; index < 7; ++index) {
      english["world.room." + std::string(kLeagueHalls[index]) + ".name"] = names[index];
      german["world.room." + std::string(kLeagueHalls[index]) + ".name"] = germanNames[index];
    }
    // The rooms' names come as a domain of their own, beside the shipped catalogs.
    const auto ownDomain = [](std::string document) {
      const std::string game = "\"domain\":\"game\"";
      return document.replace(document.find(game), game.size(), "\"domain\":\"leaguerooms\"");
    };
    const std::string en = ownDomain(catalogDocument("en", english, english));
    const std::string de = ownDomain(catalogDocument("de", german, english));
    // The shipped world names its League rooms itself.
    if (world.localization.text("world.room.league.name", "").empty()) {
      world.localization.addCatalog({{"leaguerooms", {en, de}}});
    }
    const auto room = [&world](const std::string& id, const std::string& description) {
      Map map;
      map.id = id;
      map.terrain = "stone";
      map.width = 7;
      map.height = 5;
      map.description = LocalizedText(description);
      world.maps[id] = map;
    };
    room("league_center", "A quiet healing station.");
    room("league", "A wide forecourt before the first door.");
    Actor nurse;
    nurse.id = "league_nurse";
    nurse.role = "healer";
    nurse.name = LocalizedText(std::string("Nurse Ena"));
    nurse.dialogue = LocalizedText(std::string("Rest a while."));
    world.maps["league_center"].actors = {nurse};
    world.maps["league_center"].exits[kSouth] = "league";
    world.maps["league"].exits[kNorth] = "league_center";
    for (std::size_t index = 1; index < 7; ++index) {
      room(kLeagueHalls[index], "A tall hall.");
      world.maps[kLeagueHalls[index - 1]].exits[kWest] = kLeagueHalls[index];
      world.maps[kLeagueHalls[index]].exits[kEast] = kLeagueHalls[index - 1];
    }
    const char* const opponentNames[] = {"Ines", "Bruno", "Kora", "Varo", "Voduz"};
    for (std::size_t index = 0; index < 5; ++index) {
      world.maps[kLeagueHalls[index + 1]].actors = {
          leagueOpponent(world, kLeagueOpponentIds[index], opponentNames[index])};
    }
    Actor historian;
    historian.id = "historian";
    historian.role = "npc";
    historian.name = LocalizedText(std::string("Alma"));
    // Her greeting is the shipped one, in both languages.
    historian.dialogue = shippedGreeting;
    world.maps["hall"].actors = {historian};
    return world;
  }();
  return database;
}

// A seeded game on the League world with fixed clocks (13 May 2024, noon).
class LeaguePlayer {
 public:
  explicit LeaguePlayer(const std::string& language = "en") : random(20261215), kept(leagueWorld(), random) {
    played.localization.setLanguagePreference(language);
    played.newGame();
    played.state.clockMode = 2;
    played.state.map = "league";
    played.state.party = {strong(3), strong(9)};
    played.state.flags.insert("rest:league_center");
    (void)played.takeOutputs();
  }

  // A level 100 Zevuduz whose first move ends every battle of the League quickly.
  Zevuduz strong(std::int32_t species) const {
    Zevuduz member = createZevuduz(*played.database, species, 100, nullptr, 65535);
    member.moves.clear();
    for (const char* move : {"surf", "earthquake"}) {
      member.moves.push_back(ZevuduzMove{move, played.database->moves.at(move).pp, 0, std::nullopt});
    }
    return member;
  }

  LeagueOperations& league() { return yorl::league(game); }

  // Every text said since the last call.
  std::vector<std::string> texts() { return test::takeSpokenTexts(played); }

  void press(Action action) {
    played.action(action);
    for (std::string& text : texts()) transcript.push_back(std::move(text));
  }

  // Confirms the row of the open menu.
  void choose(const std::string& menu, int row) {
    ASSERT_EQ(played.menus().current(), menu);
    played.menus().select(row);
    press(Action::Confirm);
  }

  // Listens through the challenge until the battle opens, then always takes the first row until it ends.
  void fightToTheEnd() {
    for (int guard = 0; guard < 20 && played.outputQueue().waiting() && !played.battle.running; ++guard) {
      press(Action::Confirm);
    }
    ASSERT_TRUE(played.battle.running) << ::testing::PrintToString(transcript);
    for (int guard = 0; guard < 3000 && (played.battle.running || played.outputQueue().waiting()); ++guard) {
      if (!played.outputQueue().waiting() && !played.menus().current().empty()) played.menus().select(0);
      press(!played.outputQueue().waiting() && played.menus().current().empty() ? Action::Down : Action::Confirm);
    }
    ASSERT_FALSE(played.battle.running) << "the battle did not end";
  }

  bool heard(const std::string& text) const {
    return std::find(transcript.begin(), transcript.end(), text) != transcript.end();
  }

  MersenneRandom random;
  KeptGame kept;
  // The whole game, for the calls that hand it on (the save layer); the League is played through `played`.
  Game& game = kept.game;
  PlayedGame& played = kept.played;
  std::vector<std::string> transcript;
};

}  // namespace yorl::test
