// Screens, Lucky Chant, Tailwind, Trick Room, the weathers, and Brick Break's breaking of screens.
#include <array>
#include <string>

#include "content/battle_rules.h"
#include "game/battle/flow/battle_messages.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/rules/hazards_durations.h"

namespace yorl::detail {

namespace {

// The user side's turns of a side effect (kinds 1 to 4).
std::int32_t& sideFieldTurns(BattleState& battle, SideFieldMoveKind kind, std::int32_t side) {
  const auto index = static_cast<std::size_t>(side);
  // The result is a reference into the battle state, so the caller can both test the counter and
  // start it through the same name.
  switch (kind) {
    case 1:
      return battle.reflectTurns[index];
    case 2:
      return battle.lightScreenTurns[index];
    case 3:
      return battle.luckyChantTurns[index];
    default:
      // Tailwind is kept in two named fields instead of an array. Any kind outside 1 to 3 ends up
      // here, so callers must pass only 1 to 4, as the kind <= 4 branch below does.
      return side == 0 ? battle.playerTailwind : battle.opponentTailwind;
  }
}

}  // namespace

// Kinds 1 to 9 give a finished result, while kind 0 and kind 10 give an empty optional. Kind 10
// may have changed the battle state and added a message by then, so an empty return does not mean
// that nothing happened.
std::optional<AttackResult> EffectCall::sideFieldPrograms() {
  const SideFieldMoveKind kind = sideFieldMoveKind(effect_);
  if (kind == 0) {
    return std::nullopt;
  }
  if (kind == 10) {
    if (battle_ != nullptr) {
      const auto side = static_cast<std::size_t>(targetSide_);
      // One standing screen is enough to enter, and both counters are then cleared under a single
      // message. With Reflect at 3 and Light Screen at 0, both end at 0.
      if (battle_->reflectTurns[side] >= 1 || battle_->lightScreenTurns[side] >= 1) {
        battle_->reflectTurns[side] = 0;
        battle_->lightScreenTurns[side] = 0;
        result_.messages.push_back(singleBattleMessage("battle.effect.screens_break",
                                                       "{targetGen} protective screens shatter. ",
                                                       {{"targetGen", targetRole(3, false)}})
                                       .front());
      }
    }
    return std::nullopt;
  }
  if (battle_ == nullptr) {
    return finishEffect(singleBattleMessage("battle.effect.move_no_effect", "The move has no effect."), true);
  }
  // One duration is worked out up front from the kind and the user's effective held item, and it
  // serves the side effects, Trick Room and the weathers alike.
  const std::int32_t duration = sideFieldDuration(kind, effectiveHeldItem(user_));
  const auto replaceMessages = [this](BattleMessages events) {
    result_.messages = std::move(events);
    return plainCopy();
  };
  if (kind <= 4) {
    std::int32_t& turns = sideFieldTurns(*battle_, kind, userSide_);
    const std::map<std::string, BattleMessageParameter> moveName{{"move", battleMove(move_.identifier)}};
    // A running effect is neither renewed nor extended. With 2 turns left the move fails and the
    // counter stays at 2.
    if (turns >= 1) {
      return failEffect(
          singleBattleMessage("battle.effect.side_present", "{move} is already active on this side. ", moveName));
    }
    turns = duration;
    return replaceMessages(
        singleBattleMessage("battle.effect.side_support", "{move} supports {userTeam}. ",
                            {{"move", battleMove(move_.identifier)}, {"userTeam", userRole(5, false)}}));
  }
  if (kind == 5) {
    // Trick Room is a toggle: using it while it runs ends it at once. With 3 turns left the
    // counter goes to 0 and is not set to a new duration.
    if (battle_->trickRoomTurns < 1) {
      battle_->trickRoomTurns = duration;
      return replaceMessages(singleBattleMessage("battle.effect.trick_room_start", "The dimensions twist. "));
    }
    battle_->trickRoomTurns = 0;
    return replaceMessages(
        singleBattleMessage("battle.effect.trick_room_end", "The twisted dimensions return to normal. "));
  }
  static constexpr std::array<const char*, 4> kWeatherNames{"sun", "rain", "sand", "hail"};
  // Kinds 6 to 9 are left at this point, so the index runs from 0 to 3; kind 8 gives index 2,
  // "sand". The order of the names must match the cases of the switch below.
  const std::string name = kWeatherNames[static_cast<std::size_t>(kind - 6)];
  // A hail whose turns ran down to 0 may be called again; every other weather already in force refuses.
  if (battle_->weatherName == name && !(name == "hail" && battle_->weatherTurns == 0)) {
    return failEffect(singleBattleMessage("battle.effect.weather_present", "This weather is already active. "));
  }
  // There is one weather slot, so a new weather replaces the name and the turns of a different one
  // without ending it separately.
  battle_->weatherName = name;
  battle_->weatherTurns = duration;
  switch (kind) {
    case 6:
      return replaceMessages(singleBattleMessage("battle.effect.sun_start", "The sunlight turns harsh. "));
    case 7:
      return replaceMessages(singleBattleMessage("battle.effect.rain_start", "Rain begins to fall. "));
    case 8:
      return replaceMessages(singleBattleMessage("battle.effect.sand_start", "A sandstorm kicks up. "));
    default:
      return replaceMessages(singleBattleMessage("battle.effect.hail_start", "It starts to hail. "));
  }
}

}  // namespace yorl::detail
