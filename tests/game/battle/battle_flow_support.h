// A battle builder over a whole game object: the engine's small content, a party and opponents, and a strict
// scripted random source for each stretch of a test.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle_flow_content.h"
#include "game/base/feature_groups.h"
#include "game/battle/battle_feature.h"
#include "game/heard.h"
#include "game/played_harness.h"

namespace yorl::testing {

struct BattleFlowHarness {
  Database database = engineDatabase();
  test::ScriptedRandom idle;
  // The whole game, kept behind its declaration: `game` for the calls that hand it on, `played` to play it.
  std::unique_ptr<test::KeptGame> kept;
  Game* game = nullptr;
  test::PlayedGame* played = nullptr;
  // Every narrated result, with the side that used the move.
  std::vector<std::pair<bool, AttackResult>> narrated;

  BattleFlowHarness() {
    database.localization = test::catalogLocalization(battleFlowMessages());
    database.maps["home"].id = "home";
    idle.values = {0x1234, 0xABCD};
    kept = std::make_unique<test::KeptGame>(database, idle, nullptr, nullptr, [] { return std::int64_t{0}; });
    game = &kept->game;
    played = &kept->played;
    flow().narrateAttackResult = [this](const AttackResult& result, AttackNarrationContext& context) {
      narrated.emplace_back(context.userSide, result);
    };
  }

  BattleFeature& flow() { return dynamic_cast<BattleFeature&>(played->feature<BattleOperations>()); }

  // Runs the body with exactly these draws from the game's random source.
  template <class Body>
  void withDraws(std::vector<ScriptedDraw> draws, Body body) {
    ScriptedRandom random(std::move(draws));
    played->random = &random;
    body();
    played->random = &idle;
  }

  State& state() { return played->state; }

  std::vector<std::string> texts() {
    std::vector<std::string> result;
    for (const GameOutput& output : played->takeOutputs()) {
      if (!output.text.empty()) result.push_back(output.text);
    }
    return result;
  }
};

}  // namespace yorl::testing
