// A whole game over the phone contacts' world (phone_world.h) with a clock and a calendar the tests move, for the
// phone tests that play it through the game object: calls, back actions and the menus the core dispatches. The tests
// that ask the phone alone use phone_bench.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "content/small_database.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/phone/phone_feature.h"
#include "game/phone/phone_world.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

class PhoneWorld : public SmallWorld {
 protected:
  static constexpr std::int64_t kStart = 1700000000;

  PhoneWorld() {
    fillPhoneWorld(database);
    game = std::make_unique<Game>(
        database, random, [this] { return hour; }, [this] { return day; }, [this] { return now; }, nullptr,
        GameServices{});
    game->takeOutputs();
    game->state.map = "route1";
    game->state.party = phoneWorldParty();
  }

  PhoneFeature& phone() { return *game->findFeature<PhoneFeature>(); }
  std::int64_t value(const std::string& key) { return phoneValue(game->state, key); }

  // Confirms a row of the open menu and returns what was said.
  // Talks to a character of the current room, runs what the talk queued and returns what was said.
  std::vector<std::string> talk(const std::string& id) { return talkWith(*world().findActor(id)); }
  // The hiker beaten once by a battle the player won.
  void beatHiker() {
    game->state.defeated.insert("hiker");
    phone().recordContactWin("hiker");
  }

  std::int64_t now = kStart;
};

}  // namespace yorl::test
