// A battle builder over a whole game object: the engine's small content, a party and opponents, and a strict
// scripted random source for each stretch of a test.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "attack_engine_support.h"
#include "game/base/feature_groups.h"
#include "game/battle/battle_feature.h"
#include "game/game.h"
#include "game/game_test_support.h"

namespace yorl::testing {

inline test::Messages battleFlowMessages() {
  test::Messages messages = test::englishMessages();
  messages["terms.move.tackle"] = "Tackle";
  messages["terms.move.swift"] = "Swift";
  messages["terms.move.ember"] = "Ember";
  messages["terms.move.protect"] = "Protect";
  messages["terms.move.fly"] = "Fly";
  messages["terms.item.choice_band"] = "Choice Band";
  messages["terms.move.future_sight"] = "Future Sight";
  messages["terms.ability.poison_heal"] = "Poison Heal";
  return messages;
}

// The four order words a battle or a round draws.
inline std::vector<ScriptedDraw> orderWordDraws(std::int32_t word = 1) {
  return {{0, 65535, word}, {0, 65535, word}, {0, 65535, word}, {0, 65535, word}};
}

// Swift never misses, so it draws only the critical hit and the damage roll.
inline std::vector<ScriptedDraw> swiftHit() { return {{0, 15, 1}, {85, 100, 100}}; }

inline std::vector<ScriptedDraw> joinedDraws(std::vector<ScriptedDraw> first, const std::vector<ScriptedDraw>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct BattleFlowHarness {
  Database database = engineDatabase();
  test::ScriptedRandom idle;
  std::unique_ptr<Game> game;
  // Every narrated result, with the side that used the move.
  std::vector<std::pair<bool, AttackResult>> narrated;

  BattleFlowHarness() {
    database.localization = test::catalogLocalization(battleFlowMessages());
    database.maps["home"].id = "home";
    idle.values = {0x1234, 0xABCD};
    game = std::make_unique<Game>(
        database, idle, nullptr, nullptr, [] { return std::int64_t{0}; }, nullptr, GameServices{});
    flow().narrateAttackResult = [this](const AttackResult& result, AttackNarrationContext& context) {
      narrated.emplace_back(context.userSide, result);
    };
  }

  BattleFeature& flow() { return dynamic_cast<BattleFeature&>(game->feature<BattleOperations>()); }

  // Runs the body with exactly these draws from the game's random source.
  template <class Body>
  void withDraws(std::vector<ScriptedDraw> draws, Body body) {
    ScriptedRandom random(std::move(draws));
    game->random = &random;
    body();
    game->random = &idle;
  }

  std::vector<std::string> texts() {
    std::vector<std::string> result;
    for (const GameOutput& output : game->takeOutputs()) {
      if (!output.text.empty()) result.push_back(output.text);
    }
    return result;
  }
};

// Builds a one-on-one battle: the player's Lefty (species 1) against Righty (species 4), level 50 each.
struct BattleBuilder {
  std::vector<std::string> playerMoves{"tackle"};
  std::vector<std::string> foeMoves{"swift"};
  bool wild = true;
  std::string playerItem;
  std::string foeItem;
  // Further members of the player's party, behind the lead.
  std::vector<Zevuduz> reserves;
  // Further members of the opponent's party, behind Righty.
  std::vector<Zevuduz> foeReserves;

  BattleBuilder& player(std::vector<std::string> moves) {
    playerMoves = std::move(moves);
    return *this;
  }
  BattleBuilder& foe(std::vector<std::string> moves) {
    foeMoves = std::move(moves);
    return *this;
  }
  BattleBuilder& trainer() {
    wild = false;
    return *this;
  }

  // Puts the party into the game's state and starts the battle through the flow's entry (four order words).
  void start(BattleFlowHarness& harness) const {
    Zevuduz lead = engineBattler(harness.database, 1, playerMoves);
    lead.heldItem = playerItem;
    harness.game->state.party = {lead};
    harness.game->state.party.insert(harness.game->state.party.end(), reserves.begin(), reserves.end());
    BattleStart start;
    Zevuduz foe = engineBattler(harness.database, 4, foeMoves);
    foe.heldItem = foeItem;
    start.opponents = {foe};
    start.opponents.insert(start.opponents.end(), foeReserves.begin(), foeReserves.end());
    start.wild = wild;
    if (!wild) start.trainerId = "trainer_test";
    harness.withDraws(orderWordDraws(), [&] { harness.flow().beginBattle(std::move(start)); });
  }
};

}  // namespace yorl::testing
