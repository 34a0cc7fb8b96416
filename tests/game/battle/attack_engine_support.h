// A small battle for engine tests: two battlers, a move list with full records and a callback recorder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/scripted_random.h"
#include "content/small_database.h"
#include "content/zevuduz_rules.h"
#include "game/base/battle_state.h"
#include "game/battle/moves/attack_contract.h"

namespace yorl::testing {

// Sets up a one-on-one battle for engine tests in which the moves and the random draws are chosen
// by the test. The move table becomes content records, these are merged into a small database, and
// two level 50 battlers built from it attack each other through `executeAttack`. Both sides share
// one battle state and one recorder, so recorded calls pile up over all attacks of a battle.
// Scripted draws have to be listed in the order the engine asks for them.
struct EngineMove {
  const char* id;
  std::int32_t type;
  // Status rows have 0. The rows with 1 are damaging moves such as counter, return and sonicboom,
  // whose damage does not come from a plain base power.
  std::int32_t power;
  // Compared with a draw from 1 to 100, so tackle's 95 lands on a draw of 1. Swift has 0 because
  // it never misses and makes no such draw.
  std::int32_t accuracy;
  // 0 physical, 1 special, 2 status.
  std::int32_t category;
  const char* effect;
};

// The moves the engine tests use, with their content records.
inline const std::vector<EngineMove>& engineMoves() {
  // Built on the first call and shared afterwards; the const reference stays valid for the whole
  // test run.
  static const std::vector<EngineMove> moves = {
      {"tackle", 0, 35, 95, 0, ""},
      {"swift", 0, 60, 0, 1, ""},
      {"sonicboom", 0, 1, 90, 1, "fixed"},
      {"false_swipe", 0, 40, 100, 0, ""},
      {"double_slap", 0, 15, 85, 0, ""},
      {"double_kick", 6, 30, 100, 0, ""},
      {"jump_kick", 6, 85, 95, 0, ""},
      {"protect", 0, 0, 0, 2, "protect"},
      {"endure", 0, 0, 0, 2, "endure"},
      {"imprison", 10, 0, 0, 2, ""},
      {"swords_dance", 0, 0, 0, 2, ""},
      {"solarbeam", 4, 120, 100, 1, "solarbeam"},
      {"pursuit", 15, 40, 100, 0, ""},
      {"struggle", 0, 50, 0, 0, ""},
      {"ember", 1, 40, 100, 1, "burn"},
      {"counter", 6, 1, 100, 0, "counter"},
      {"dragon_rage", 14, 1, 100, 1, "fixed"},
      {"tri_attack", 0, 80, 100, 1, ""},
      {"mirror_coat", 10, 1, 100, 1, "mirror_coat"},
      {"metal_burst", 16, 1, 100, 0, ""},
      {"bide", 0, 1, 0, 0, ""},
      {"earthquake", 8, 100, 100, 0, "earthquake"},
      {"metronome", 0, 0, 0, 2, "metronome"},
      {"sleep_talk", 0, 0, 0, 2, "sleep_talk"},
      {"nature_power", 0, 0, 0, 2, ""},
      {"copycat", 0, 0, 0, 2, ""},
      {"substitute", 0, 0, 0, 2, "substitute"},
      {"safeguard", 0, 0, 0, 2, "safeguard"},
      {"mist", 5, 0, 0, 2, "mist"},
      {"focus_energy", 0, 0, 0, 2, "focus_energy"},
      {"haze", 5, 0, 0, 2, "haze"},
      {"mud_sport", 8, 0, 0, 2, ""},
      {"water_sport", 2, 0, 0, 2, "water_sport"},
      {"charge", 3, 0, 0, 2, "charge"},
      {"follow_me", 0, 0, 0, 2, ""},
      {"helping_hand", 0, 0, 0, 2, ""},
      {"magic_coat", 10, 0, 0, 2, ""},
      {"snatch", 15, 0, 0, 2, ""},
      {"healing_wish", 10, 0, 0, 2, ""},
      {"perish_song", 0, 0, 0, 2, ""},
      {"recover", 0, 0, 0, 2, ""},
      {"fly", 9, 90, 95, 0, ""},
      {"return", 0, 1, 100, 0, "return"},
      {"frustration", 0, 1, 100, 0, "frustration"},
      {"hidden_power", 0, 1, 100, 1, "hidden_power"},
      {"fury_cutter", 11, 10, 95, 0, ""},
      {"rollout", 12, 30, 90, 0, ""},
      {"weather_ball", 0, 50, 100, 1, ""},
      {"snore", 0, 40, 100, 1, "snore"},
      {"dream_eater", 10, 100, 100, 1, ""},
      {"judgment", 0, 100, 100, 1, ""},
      {"flail", 0, 1, 100, 0, ""},
      {"present", 0, 1, 90, 0, ""},
      {"thunder_wave", 3, 0, 100, 2, ""},
      {"fling", 15, 1, 100, 0, ""},
      {"natural_gift", 0, 1, 100, 0, ""},
      {"magnitude", 8, 1, 100, 0, ""},
  };
  return moves;
}

// The content record of one move of the table above, 20 PP.
inline Move engineMoveRecord(const EngineMove& definition) {
  Move move;
  move.identifier = definition.id;
  move.text2 = definition.id;
  move.type = definition.type;
  move.power = definition.power;
  move.accuracy = definition.accuracy;
  move.damageClass = definition.category;
  move.effect = definition.effect;
  move.pp = 20;
  return move;
}

// Returned by value, so a test may add or alter records without touching another battle's content.
// Only species 1 and 4 are requested, the two that the battles here use.
inline Database engineDatabase() {
  Database database = smallDatabase(
      {1, 4}, {"chilan_berry", "focus_sash", "focus_band", "occa_berry", "iron_ball", "oran_berry", "life_orb"});
  // Assigning through the index replaces a whole record, so a move that the small database already
  // holds under the same id gives way to the table's version.
  for (const EngineMove& definition : engineMoves()) database.moves[definition.id] = engineMoveRecord(definition);
  return database;
}

// A battler at full HP with no ability and the given moves, 10 PP each.
inline Zevuduz engineBattler(const Database& database, std::int32_t species, std::vector<std::string> moves) {
  Zevuduz battler;
  battler.species = species;
  battler.level = 50;
  // The flag and the value work as a pair: with the flag set, the 0 counts as "no ability", and
  // the species' own ability cannot shift the expected numbers.
  battler.abilityOverridden = true;
  battler.abilityOverride = 0;
  battler.nickname = species == 1 ? "Lefty" : "Righty";
  // Has to follow species and level, since the maximum is worked out from the battler as filled in
  // so far. A species that the database lacks throws `std::out_of_range` here.
  battler.hp = zevuduzStat(database.species.at(species), battler, 0);
  for (std::string& id : moves) {
    // `moves` is this function's own copy, so taking the strings out of it leaves the caller's
    // list alone. The 0 after the PP means no PP-ups.
    battler.moves.push_back(ZevuduzMove{std::move(id), 10, 0, std::nullopt});
  }
  return battler;
}

// Records every callback call in order.
struct CallbackRecorder {
  std::vector<std::string> calls;
  // Gains one entry for each "narrate" in `calls`, in the same order.
  std::vector<AttackResult> narrated;
  // Read when the engine asks, not when the callbacks are made, so a test can change it between
  // attacks.
  bool switchAnswer = false;

  // The lambdas hold a pointer to this recorder, which must therefore outlive them and stay at the
  // same address.
  AttackExecutionCallbacks callbacks() {
    AttackExecutionCallbacks result;
    result.reportContext = [this](const AttackExecutionContext&) { calls.emplace_back("context"); };
    result.switchPossible = [this](gen4::AttackSwitchKind) {
      calls.emplace_back("switch");
      return switchAnswer;
    };
    // Answers that nobody is waiting on the bench, which fits a battle of one against one.
    result.hasReserve = [this] {
      calls.emplace_back("reserve");
      return false;
    };
    result.updateChoiceLock = [this] { calls.emplace_back("choice"); };
    result.refreshSnapshot = [this] { calls.emplace_back("snapshot"); };
    result.narrateResult = [this](const AttackResult& result) {
      calls.emplace_back("narrate");
      narrated.push_back(result);
    };
    result.cureParty = [this](PartyCureKind) {
      calls.emplace_back("cure");
      return BattleMessages{};
    };
    return result;
  }
};

// One battle between the player's battler (`player`) and the opponent's (`foe`).
struct EngineBattle {
  // Must stay declared before the battlers: members are initialized in declaration order, and both
  // battlers read the database.
  Database database = engineDatabase();
  Zevuduz player;
  Zevuduz foe;
  BattleState state;
  CallbackRecorder recorder;

  EngineBattle(std::vector<std::string> playerMoves, std::vector<std::string> foeMoves)
      : player(engineBattler(database, 1, std::move(playerMoves))),
        foe(engineBattler(database, 4, std::move(foeMoves))) {
    state.running = true;
  }

  // The flag after the state tells the engine that the player's battler is the user; `foeAttacks`
  // swaps the battlers and passes false.
  AttackExecution playerAttacks(ScriptedRandom& random, std::uint64_t slot = 0,
                                std::optional<bool> struggle = std::nullopt,
                                AttackExecutionMode mode = AttackExecutionMode::Normal) {
    return executeAttack(database, player, foe, slot, random, state, true, recorder.callbacks(), struggle, mode);
  }
  AttackExecution foeAttacks(ScriptedRandom& random, std::uint64_t slot = 0) {
    return executeAttack(database, foe, player, slot, random, state, false, recorder.callbacks(), std::nullopt,
                         AttackExecutionMode::Normal);
  }
  // Worked out afresh from the battler's present level, so it is the maximum and not the HP left.
  std::int32_t maxHp(const Zevuduz& battler) const {
    return zevuduzStat(database.species.at(battler.species), battler, 0);
  }
};

// The draws of one ordinary hit that lands: no critical hit, the top roll, an accuracy draw of 1.
inline std::vector<ScriptedDraw> plainHit(std::int32_t roll = 100) {
  // Each draw lists lower bound, upper bound and result. The accuracy draw comes last, and `roll`
  // has to lie between 85 and 100.
  return {{0, 15, 1}, {85, 100, roll}, {1, 100, 1}};
}

}  // namespace yorl::testing
