// The charge turn of the two-turn moves and Stockpile.
#include <array>
#include <string>

#include "core/random.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/hit_programs.h"

namespace yorl::detail {

namespace {

// Both programs return nullopt when the effect is not theirs, and otherwise a finished
// AttackResult. The two-turn program keeps its state between turns in user_.chargingMove: one use
// stores the move's identifier and ends with a charge message, and the next use of the same move
// clears it and returns nullopt so that the hit goes on. Stockpile counts its uses on the user,
// along with the stat raises that took effect.
struct ChargeMessage {
  const char* key;
  const char* english;
};

// By two-turn kind 1..9; Skull Bash (6) speaks its own way.
constexpr std::array<ChargeMessage, 9> kChargeMessages{{
    {"battle.effect.fly_charge", "{userSubject} flies high into the air."},
    {"battle.effect.dig_charge", "{userSubject} digs underground."},
    {"battle.effect.solar_beam_charge", "{userSubject} absorbs sunlight."},
    {"battle.effect.dive_charge", "{userSubject} dives underwater."},
    {"battle.effect.bounce_charge", "{userSubject} springs high into the air."},
    {"battle.effect.skull_bash_charge", "{userSubject} tucked in its head. "},
    {"battle.effect.razor_wind_charge", "{userSubject} whips up a whirlwind."},
    {"battle.effect.sky_attack_charge", "{userSubject} gathers its energy."},
    {"battle.effect.shadow_force_charge", "{userSubject} vanishes without a trace."},
}};

}  // namespace

std::optional<AttackResult> EffectCall::twoTurnProgram() {
  const TwoTurnKind kind = twoTurnMoveKind(effect_);
  if (kind == 0) {
    return std::nullopt;
  }
  // Either the move was stored on an earlier turn, or kind 3 is used in sun and skips the charge
  // even on its first use. Clearing the field makes the next use charge again.
  if (user_.chargingMove == move_.identifier || (kind == 3 && weatherNameInForce() == "sun")) {
    user_.chargingMove.clear();
    releasedTwoTurnKind_ = kind;
    return std::nullopt;
  }
  user_.chargingMove = move_.identifier;
  result_.announced = false;
  result_.multiTurnStep = true;
  const std::map<std::string, BattleMessageParameter> userSubject{{"userSubject", userRole(0, true)}};
  // Kinds start at 1 and the table at 0, so kind 3 reads entry 2. Kind 0 has already returned, and
  // the kind must not go above 9.
  const ChargeMessage& charge = kChargeMessages[static_cast<std::size_t>(kind - 1)];
  if (kind != 6) {
    return finishEffect(singleBattleMessage(charge.key, charge.english, userSubject), false);
  }
  result_.landed = true;
  if (rollEffectChance()) {
    changeStatStage(user_, true, 1, 1, StatusSource::Secondary, true);
  }
  if (result_.messages.empty()) {
    result_.messages = singleBattleMessage("battle.effect.defense_limit", "{userGen} Defense won't go any higher. ",
                                           {{"userGen", userRole(3, false)}});
  }
  // The charge line goes in front because the Defense text was put in the list first, yet the
  // player must read the charge before it.
  result_.messages.insert(result_.messages.begin(),
                          singleBattleMessage(charge.key, charge.english, userSubject).front());
  return plainCopy();
}

std::optional<AttackResult> EffectCall::stockpileProgram() {
  if (effect_ != "BATTLE_EFFECT_STOCKPILE") {
    return std::nullopt;
  }
  if (user_.stockpileCount == 3) {
    return failEffect(singleBattleMessage("battle.effect.stockpile_full", "{userSubject} cannot stockpile any more. ",
                                          {{"userSubject", userRole(0, true)}}));
  }
  // Counting comes before the message, so the first use speaks of 1. The refusal at 3 keeps the
  // count from going higher.
  ++user_.stockpileCount;
  result_.messages = singleBattleMessage(
      "battle.effect.stockpile", "{userSubject} stockpiles {count}. ",
      {{"userSubject", userRole(0, true)}, {"count", LocalizedText(std::to_string(user_.stockpileCount))}});
  // Each counter grows only when its stage change reports success, so it can stay below
  // stockpileCount.
  if (changeStatStage(user_, true, 1, 1, StatusSource::Self, false)) {
    ++user_.stockpileDefense;
  }
  if (changeStatStage(user_, true, 3, 1, StatusSource::Self, false)) {
    ++user_.stockpileSpecialDefense;
  }
  return plainCopy();
}

}  // namespace yorl::detail
