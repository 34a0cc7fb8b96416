// One call of the effect dispatcher between two test battlers, with a move record written in place.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "attack_engine_support.h"
#include "game/battle/moves/move_effect.h"

namespace yorl::testing {

inline Move benchMove(const char* id, std::int32_t type, std::int32_t power, std::int32_t category, const char* effect,
                      std::int32_t chance = 0, std::int32_t accuracy = 0) {
  Move move;
  move.identifier = id;
  move.text2 = id;
  move.type = type;
  move.power = power;
  move.accuracy = accuracy;
  move.damageClass = category;
  move.effect = effect;
  move.effectChance = chance;
  move.pp = 10;
  return move;
}

// The player's battler (user, side 0) uses a move on the opponent's (target, side 1).
struct EffectBench {
  Database database = engineDatabase();
  Zevuduz user = engineBattler(database, 1, {"tackle"});
  Zevuduz target = engineBattler(database, 4, {"tackle"});
  BattleState state;
  CallbackRecorder recorder;
  bool withBattle = true;
  // The target's side; 0 turns the call around so that the opponent's battler uses the move on the player's.
  std::size_t targetSide = 1;

  EffectBench() { state.running = true; }

  // Binds both battlers' held items to the battle's item ledger, as the battle flow does when they enter.
  void bindItems() {
    state.itemLedger.initialize(1, 1);
    state.itemLedger.bindActiveItem(user, static_cast<std::uint32_t>(1 - targetSide), 0);
    state.itemLedger.bindActiveItem(target, static_cast<std::uint32_t>(targetSide), 0);
  }

  AttackResult use(const Move& move, std::vector<ScriptedDraw> draws) {
    ScriptedRandom random(std::move(draws));
    std::int32_t focusCell = 0;
    std::array<std::int32_t, 2> damage{};
    return applyMoveEffect(database, user, target, move, random, withBattle ? &state : nullptr, targetSide, false, 0,
                           focusCell, nullptr, recorder.callbacks(), damage, AttackExecutionMode::Normal);
  }
  std::int32_t maxHp(const Zevuduz& battler) const {
    return zevuduzStat(database.species.at(battler.species), battler, 0);
  }
};

inline std::string firstEventKey(const AttackResult& result) {
  return result.messages.empty() ? std::string() : result.messages.front().key;
}

inline std::vector<std::string> messageKeys(const AttackResult& result) {
  std::vector<std::string> keys;
  for (const BattleMessageEvent& event : result.messages) {
    keys.push_back(event.key);
  }
  return keys;
}

// Move slots with 10 PP and one PP-up each.
inline std::vector<ZevuduzMove> benchSlots(std::initializer_list<const char*> ids) {
  std::vector<ZevuduzMove> moves;
  for (const char* id : ids) {
    moves.push_back(ZevuduzMove{id, 10, 1, std::nullopt});
  }
  return moves;
}

// The draws of a damaging hit of a move that never misses: no critical hit, the top roll.
inline std::vector<ScriptedDraw> sureHit() { return {{0, 15, 1}, {85, 100, 100}}; }

}  // namespace yorl::testing
