// What the battle flow tests share whether they drive a whole game or the feature bench: the catalog texts, the
// random draws of a round and a one-on-one battle builder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "attack_engine_support.h"
#include "game/base/state.h"
#include "game/battle/battle_feature.h"
#include "game/support/test_content.h"

namespace yorl::testing {

inline test::Messages battleFlowMessages() {
  test::Messages messages = test::englishMessages();
  messages["terms.move.tackle"] = "Tackle";
  messages["terms.move.swift"] = "Swift";
  messages["terms.move.ember"] = "Ember";
  messages["terms.move.protect"] = "Protect";
  messages["terms.move.fly"] = "Fly";
  messages["terms.move.roar"] = "Roar";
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

  // Puts the party into the game's state and starts the battle through the flow's entry (four order words); the
  // harness is the whole-game one or the bench.
  template <class Harness>
  void start(Harness& harness) const {
    Zevuduz lead = engineBattler(harness.database, 1, playerMoves);
    lead.heldItem = playerItem;
    State& state = harness.state();
    state.party = {lead};
    state.party.insert(state.party.end(), reserves.begin(), reserves.end());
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
