// The dispatcher's early programs: team and field set-up, the move gates, guards, and power and type preparation.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "content/battle_rules.h"
#include "content/gen4/move_effect_rules.h"
#include "content/zevuduz_rules.h"
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/moves/beat_up_pay_day.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/turn_order.h"

namespace yorl::detail {

namespace {

// Moves that Heal Block forbids, by move number.
constexpr std::array<std::int32_t, 14> kHealingMoves{105, 135, 156, 208, 234, 235, 236,
                                                     256, 273, 303, 355, 361, 456, 461};

// Hidden Power types by the index the individual values give.
constexpr std::array<std::int32_t, 16> kHiddenPowerTypes{6, 9, 7, 8, 12, 11, 13, 16, 1, 2, 4, 3, 10, 5, 14, 15};

// Capitalised because the messages using it open with {userSubject}.
std::map<std::string, BattleMessageParameter> userSubject() { return {{"userSubject", userRole(0, true)}}; }

BattleMessages noEffect() { return singleBattleMessage("battle.effect.move_no_effect", "The move has no effect."); }

}  // namespace

// An engaged result ends the call; an empty one means that none of these programs applied and the
// dispatcher may go on. The checks for a missing battle come before the branches that need one, so
// their order matters.
std::optional<AttackResult> EffectCall::teamFieldPrograms() {
  const std::int32_t ally = allyMoveKind(effect_);
  if (ally != 0) {
    if (battle_ == nullptr) {
      return finishEffect(noEffect(), true);
    }
    // Only kind 2 can succeed, by marking the user's side as the center of attention. Kind 1 falls
    // through to the failure message even inside a battle.
    if (ally == 2) {
      setAttention(battle_->attention[static_cast<std::size_t>(userSide_)], static_cast<std::uint32_t>(userSide_));
      return finishEffect(singleBattleMessage("battle.effect.follow_me", "{name} became the center of attention! ",
                                              {{"name", nameOf(user_)}}),
                          false);
    }
    return failEffect(singleBattleMessage("battle.effect.helping_hand_failed", "Helping Hand has no effect. "));
  }
  const std::int32_t coat = magicCoatSnatchKind(effect_);
  if (coat != 0) {
    if (battle_ == nullptr) {
      return finishEffect(noEffect(), true);
    }
    // Counts the entries of actedThisRound that are still false. Exactly one left refuses both
    // Magic Coat and Snatch, while any other count lets them through.
    const auto waiting = std::count(battle_->actedThisRound.begin(), battle_->actedThisRound.end(), false);
    if (waiting == 1) {
      return failEffect(noEffect());
    }
    if (coat == 2) {
      user_.snatch = true;
      return finishEffect(singleBattleMessage("battle.effect.snatch_ready",
                                              "{userSubject} waits for a chance to snatch a move. ", userSubject()),
                          false);
    }
    user_.magicCoat = true;
    return finishEffect(singleBattleMessage("battle.effect.magic_coat_ready",
                                            "{userSubject} shrouds itself with Magic Coat. ", userSubject()),
                        false);
  }
  const std::int32_t payDay = beatUpPayDayKind(effect_);
  const DelayedEffectKind delayed = delayedEffectKind(effect_);
  const bool itemMove = effect_ == "BATTLE_EFFECT_SWITCH_HELD_ITEMS" || effect_ == "BATTLE_EFFECT_RECYCLE" ||
                        effect_ == "BATTLE_EFFECT_REMOVE_HELD_ITEM" || effect_ == "BATTLE_EFFECT_NATURAL_GIFT" ||
                        effect_ == "BATTLE_EFFECT_EAT_BERRY" || effect_ == "BATTLE_EFFECT_FLING";
  // Refuses moves whose surroundings are absent. Beat Up needs a step that supplies a hitter, so
  // step_ is tested for null before its field is read; the other three groups need a battle.
  // Perish Song is refused here too, although its branch below never reads battle_.
  if ((payDay == 2 && battle_ == nullptr) || (payDay == 1 && (step_ == nullptr || !step_->beatUpHitter)) ||
      (itemMove && battle_ == nullptr) || (delayed != 0 && battle_ == nullptr)) {
    return finishEffect(noEffect(), true);
  }
  if (delayed == 3 || delayed == 4) {
    // The callback may be unset; that counts as having no reserve.
    const bool reserve = callbacks_.hasReserve ? callbacks_.hasReserve() : false;
    // This check reads the user's HP, so it has to run before the HP is set to 0 below. Any
    // nonzero answer refuses the move and leaves the user standing.
    if (healingSacrificeCheck(delayed, user_.hp > 0, user_.healBlockTurns >= 1, reserve) != 0) {
      return failEffect(singleBattleMessage("battle.effect.healing_sacrifice_no_target",
                                            "There is no Dizirud that can receive the healing. "));
    }
    user_.hp = 0;
    // Records which of the two sacrifices was made, 3 or 4, for whoever reads the result.
    result_.healingSacrifice = delayed;
    return finishEffect(singleBattleMessage("battle.effect.healing_sacrifice",
                                            "{userSubject} sacrifices itself for its team. ", userSubject()),
                        false);
  }
  if (delayed == 2) {
    bool started = false;
    // The song reaches the user as well as the target, and the user is handled first, which also
    // fixes the order of the Soundproof messages.
    for (Zevuduz* battler : {&user_, &target_}) {
      const bool isUser = battler == &user_;
      const std::int32_t ability = isUser ? abilities_.user : abilities_.target;
      // Mold Breaker on the user cancels only the target's Soundproof. The user's own Soundproof
      // still protects it.
      const bool soundproof = ability == kSoundproof && (isUser || abilities_.user != kMoldBreaker);
      const std::int32_t answer = startPerishSong(*battler, battler->hp > 0, soundproof);
      // Answer 0 means that the count started, and one battler is enough for the success message.
      // If the user is affected and the target answers 3, the Soundproof message comes first and
      // the success message follows.
      started = started || answer == 0;
      if (answer == 3) {
        result_.messages.push_back(singleBattleMessage("battle.effect.soundproof_named",
                                                       "{name} is protected by Soundproof. ",
                                                       {{"name", nameOf(*battler)}})
                                       .front());
      }
    }
    result_.landed = true;
    result_.messages.push_back(
        started ? singleBattleMessage("battle.effect.perish_song", "All Dizirud that hear Perish Song are affected. ")
                      .front()
                : singleBattleMessage("battle.effect.perish_song_failed", "Perish Song has no effect. ").front());
    // The messages are already in result_, so a copy is returned instead of passing them through
    // finishEffect.
    return plainCopy();
  }
  return std::nullopt;
}

// Takes power from the held item for Fling, or power and type for Natural Gift. Other moves return
// at once and leave itemMissing_ untouched.
void EffectCall::itemPower() {
  const bool fling = effect_ == "BATTLE_EFFECT_FLING";
  if (!fling && effect_ != "BATTLE_EFFECT_NATURAL_GIFT") {
    return;
  }
  // Assumed missing until an item qualifies, so each early return below leaves the flag set
  // without further work.
  itemMissing_ = true;
  const gen4::ItemData* row = gen4::findItemData(activeItemView(user_));
  // The null test must stay first because the later terms read the row. Klutz stops only Natural
  // Gift in this condition; Fling passes it.
  if (row == nullptr || row->dataClass == 2 || user_.embargoTurns >= 1 || row->unmovable ||
      (!fling && abilities_.user == kKlutz)) {
    return;
  }
  // Fling keeps the move's type and changes only its power. The item's bonus is worked out now,
  // with access to the random source, and kept in flingBonus_ until the hit has landed.
  if (fling && row->flingPower >= 1) {
    move_.power = row->flingPower;
    flingBonus_ = itemBonusEffect(database_, target_, *row, true, random_);
  } else if (!fling && row->berry && row->naturalGift && row->naturalGiftPower >= 1) {
    move_.power = row->naturalGiftPower;
    move_.type = static_cast<std::int32_t>(row->naturalGiftType);
  } else {
    return;
  }
  // Reached only when one of the two branches accepted the item, so poweringItem_ is set exactly
  // when the flag is cleared.
  itemMissing_ = false;
  poweringItem_ = row;
}

std::optional<AttackResult> EffectCall::moveGates() {
  // A move without a table row gets number 0, which kHealingMoves does not contain, so neither
  // number-based gate can stop it.
  const std::int32_t number = row_ != nullptr ? row_->number : 0;
  if (battle_ != nullptr && battle_->calling.gravityTurns >= 1 && number != 0 && isGravityBlockedMove(number)) {
    return failEffect(singleBattleMessage("battle.effect.gravity_block", "Gravity prevents this move. "));
  }
  if (effect_ == "BATTLE_EFFECT_UPROAR" && battle_ == nullptr) {
    return finishEffect(noEffect(), true);
  }
  // The Heal Block counter belongs to the user, so unlike Gravity this gate also works without a
  // battle.
  if (user_.healBlockTurns >= 1 &&
      std::find(kHealingMoves.begin(), kHealingMoves.end(), number) != kHealingMoves.end()) {
    return failEffect(singleBattleMessage("battle.effect.heal_block_move", "Heal Block prevents this move. "));
  }
  return std::nullopt;
}

// Picks the program by the move's effect word, except for Mud Sport, which is recognised by its
// effect name. A repeated Substitute, Safeguard, Mist, Focus Energy or sport fails and leaves the
// running effect unchanged.
std::optional<AttackResult> EffectCall::guardPrograms() {
  const std::string& word = move_.effect;
  if (word == "substitute") {
    if (user_.substituteHp >= 1) {
      return failEffect(singleBattleMessage("battle.effect.substitute_present",
                                            "{userSubject} already has a substitute. ", userSubject()));
    }
    // A quarter of maximum HP, at least 1: 200 gives 50, while 3 would give 0 and is raised to 1.
    // Equal HP is refused too, so paying the cost cannot bring the user to 0; with a cost of 50 it
    // needs at least 51.
    const std::int32_t cost = std::max(maxHp(user_) / 4, 1);
    if (cost >= user_.hp) {
      return failEffect(singleBattleMessage("battle.effect.substitute_hp",
                                            "{userSubject} has too little HP to make a substitute. ", userSubject()));
    }
    markHitByHpChange(user_, -cost);
    user_.hp -= cost;
    // The substitute starts with exactly the HP the user paid, and making it also ends any binding
    // on the user.
    user_.substituteHp = cost;
    user_.bindTurns = 0;
    return finishEffect(singleBattleMessage("battle.effect.substitute_created", "A substitute protects {userAcc}. ",
                                            {{"userAcc", userRole(1, false)}}),
                        false);
  }
  if (word == "safeguard" || word == "mist") {
    if (battle_ == nullptr) {
      return finishEffect(singleBattleMessage("battle.effect.no_effect", "No effect. "), true);
    }
    const bool safeguard = word == "safeguard";
    // This must be a reference: assigning 5 below writes into the battle's own counter for the
    // user's side. A copy would lose the new duration.
    std::int32_t& turns =
        (safeguard ? battle_->safeguardTurns : battle_->mistTurns)[static_cast<std::size_t>(userSide_)];
    const std::map<std::string, BattleMessageParameter> team{{"userTeam", userRole(5, false)}};
    if (turns < 1) {
      turns = 5;
      return finishEffect(safeguard ? singleBattleMessage("battle.effect.safeguard_created",
                                                          "A mysterious veil protects {userTeam}. ", team)
                                    : singleBattleMessage("battle.effect.mist_created",
                                                          "Mist protects {userTeam} from stat reductions. ", team),
                          false);
    }
    return failEffect(
        safeguard
            ? singleBattleMessage("battle.effect.safeguard_present", "Safeguard already protects {userTeam}. ", team)
            : singleBattleMessage("battle.effect.mist_present", "Mist already protects {userTeam}. ", team));
  }
  if (word == "focus_energy") {
    // The bonus goes up by 2 in one step, and any bonus already present refuses the move, so it
    // does not stack.
    if (user_.critStageBonus < 1) {
      user_.critStageBonus = 2;
      return finishEffect(singleBattleMessage("battle.effect.focus_energy",
                                              "{userSubject} is getting pumped for critical hits. ", userSubject()),
                          false);
    }
    return failEffect(
        singleBattleMessage("battle.effect.focus_present", "{userSubject} is already focused. ", userSubject()));
  }
  // Resets both battlers, including the critical-hit bonus that Focus Energy gives, and has no
  // failure case.
  if (word == "haze") {
    user_.stages = {};
    target_.stages = {};
    user_.critStageBonus = 0;
    target_.critStageBonus = 0;
    return finishEffect(singleBattleMessage("battle.effect.haze", "All stat changes were eliminated. "), false);
  }
  if (specialPowerEffectKind(effect_) == 3) {
    if (user_.mudSport) {
      return failEffect(singleBattleMessage("battle.effect.no_effect", "No effect. "));
    }
    user_.mudSport = true;
    return finishEffect(singleBattleMessage("battle.effect.mud_sport", "Electric-type moves were weakened. "), false);
  }
  if (word == "water_sport") {
    if (user_.waterSport) {
      return failEffect(singleBattleMessage("battle.effect.no_effect", "No effect. "));
    }
    user_.waterSport = true;
    return finishEffect(singleBattleMessage("battle.effect.water_sport", "Fire-type moves were weakened. "), false);
  }
  if (word == "charge") {
    // The turns are set to 2 even if a charge is already running, so using the move again renews
    // it.
    user_.chargeTurns = 2;
    result_.messages.push_back(
        singleBattleMessage("battle.effect.charge", "{userSubject} charges electrical energy. ", userSubject())
            .front());
    // Stage 3 is Sp. Def. Its message must follow the charge message, hence the call comes after
    // the push. The answer is ignored, so the move does not fail when the stage cannot rise.
    changeStatStage(user_, true, 3, 1, StatusSource::Move, true);
    return plainCopy();
  }
  return std::nullopt;
}

// Refusals come first, then the base power and type, then variable power, and the streak last. The
// order counts because each later step works on the power the earlier one left.
std::optional<AttackResult> EffectCall::preparePowerAndType() {
  const std::string& word = move_.effect;
  if (word == "snore" && user_.status != 4) {
    return failEffect(singleBattleMessage("battle.effect.sleep_only", "Only works while asleep."));
  }
  if (effect_ == "BATTLE_EFFECT_RECOVER_DAMAGE_SLEEP") {
    // Tested before sleep, so a sleeping target behind a substitute still gives the substitute
    // message.
    if (target_.substituteHp > 0) {
      return failEffect(
          singleBattleMessage("battle.effect.dream_eater_substitute", "The substitute blocks Dream Eater. "));
    }
    if (target_.status != 4) {
      return failEffect(singleBattleMessage("battle.effect.target_awake", "{targetSubject} is not asleep. ",
                                            {{"targetSubject", targetRole(0, true)}}));
    }
  }
  // Friendship 255 gives 510 / 5 = 102 for Return and 0 for Frustration, which is raised to 1. At
  // friendship 0 the two results swap.
  if (word == "return") {
    move_.power = std::max(1, 2 * user_.friendship / 5);
  } else if (word == "frustration") {
    move_.power = std::max(1, (510 - 2 * user_.friendship) / 5);
  } else if (word == "hidden_power") {
    // A transformed user takes type and power from the copied individual values, not from its own.
    const gen4::StatArray& ivs = user_.transformed ? user_.transformIv : user_.iv;
    move_.type = kHiddenPowerTypes[static_cast<std::size_t>(gen4::hiddenPowerType(ivs))];
    move_.power = gen4::hiddenPowerPower(ivs);
  }
  if (effect_ == "BATTLE_EFFECT_JUDGEMENT") {
    const gen4::ItemData* item = gen4::findItemData(effectiveHeldItem(user_));
    // An absent item or one that is no plate both give type 0, Normal.
    move_.type = item != nullptr ? plateTypeOfItem(item->holdEffect) : 0;
  } else if (effect_ == "BATTLE_EFFECT_CHANGE_TYPE_WITH_WEATHER") {
    const WeatherBallForm form = weatherBallForm(weather_, battle_ != nullptr && battle_->fog);
    move_.type = form.type;
    move_.power = form.power;
  }
  if (row_ != nullptr) {
    const VariablePowerKind kind = variablePowerKind(effect_);
    // A record without power (a content list that gives none) has nothing the rules could scale.
    if (kind != 0 && move_.power >= 1) {
      if (kind == 13 || kind == 14) {
        // Kinds 13 and 14 become 1 and 2, the sleep and paralysis codes of cureAfterHit_. Only the
        // second value is kept here; the power itself comes from applyVariablePower below. The
        // call reads move_.power, so it stays ahead of that change.
        cureAfterHit_ =
            statusCurePower(move_.power, kind - 12, statusConditionCode(target_), target_.substituteHp >= 1).second;
      }
      std::optional<PowerSideConditions> sides;
      if (battle_ != nullptr) {
        sides = PowerSideConditions{{battle_->playerTailwind, battle_->opponentTailwind}, battle_->actedThisRound};
      }
      const std::optional<std::int32_t> ppLeft = step_ != nullptr ? step_->remainingCallerPp : std::nullopt;
      // Negated weather is passed as 0, the same as no weather. `sides` and `ppLeft` stay empty
      // when there is no battle or no step.
      move_.power =
          applyVariablePower(kind, move_.power, database_, user_, target_, weather_.negated ? 0 : weather_.kind, ppLeft,
                             sides, static_cast<std::size_t>(targetSide_));
    }
  }
  if (rollout_ || move_.identifier == "fury_cutter") {
    std::int32_t count = 0;
    // The streak continues only if the previous recorded move is the same one; a different move
    // starts again from 0. The count is only read or cleared here, not raised.
    if (user_.rollingMove == move_.identifier) {
      count = user_.consecutiveHits;
    } else {
      user_.consecutiveHits = 0;
    }
    // Each earlier hit doubles the power, up to four times: power 30 with a count of 3 becomes
    // 240, and with 4 or more it becomes 480. Defense Curl then doubles the Rollout family once
    // more.
    move_.power <<= std::min(count, 4);
    if (rollout_ && user_.defenseCurl) {
      move_.power *= 2;
    }
    user_.rollingMove = move_.identifier;
  } else {
    // Any other move that gets this far breaks the streak. One refused earlier in this method
    // returns before this point and leaves it alone.
    endStreak();
  }
  return std::nullopt;
}

}  // namespace yorl::detail
