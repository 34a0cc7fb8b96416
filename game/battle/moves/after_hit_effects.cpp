// What follows a damaging hit: streaks, Anger Point, Rapid Spin, protection breaks, held items, drain, recoil,
// recharge, binding, Beat Up and Pay Day, and the cures of Wake-Up Slap and SmellingSalt.
#include <algorithm>
#include <string>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/terms.h"
#include "game/battle/moves/beat_up_pay_day.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/stage_messages.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/item_ledger.h"

namespace yorl::detail {

// Applies the consequences of a hit once its damage is known, working on the user, the target and
// the battle state and adding messages to the shared result. HP changes to the user from drain and
// recoil go through one helper, which marks the unclamped change first and then keeps HP between 0
// and the maximum. The order matters: streaks and Abilities come first, then the early effect
// roll, protection, items, drain and recoil, and last the cure of the target.
void EffectCall::adjustHp(Zevuduz& battler, std::int32_t delta) {
  markHitByHpChange(battler, delta);
  battler.hp = std::clamp(battler.hp + delta, 0, maxHp(battler));
}

void EffectCall::afterHitEffects() {
  // Kind 0 skips nearly everything. Items, binding and coins need kind 1, while the other effects
  // accept any non-zero kind.
  const std::int32_t hit = result_.hitKind;
  const auto append = [this](BattleMessages message) { result_.messages.push_back(message.front()); };
  const std::map<std::string, BattleMessageParameter> userSubject{{"userSubject", userRole(0, true)}};
  const std::map<std::string, BattleMessageParameter> targetSubject{{"targetSubject", targetRole(0, true)}};
  if (hit != 0 && (rollout_ || move_.identifier == "fury_cutter" || move_.effect == "fury_cutter")) {
    // The streak counts 1, 2, 3, 4, 5 and then stays at 5, because the old value is cut to 4
    // before 1 is added.
    user_.consecutiveHits = std::min(user_.consecutiveHits, 4) + 1;
    if (rollout_ && user_.consecutiveHits == 5) {
      endStreak();
    }
  }
  // Needs a critical hit, a target still standing and an Attack stage below 6. The stage is set
  // straight to 6, whatever it was.
  if (hit != 0 && result_.critical && target_.hp > 0 && activeAbility(target_) == kAngerPoint &&
      target_.stages[0] <= 5) {
    target_.stages[0] = 6;
    append(singleBattleMessage("battle.effect.anger_point", "{targetSubject} maximizes its Attack with Anger Point. ",
                               targetSubject));
  }
  if (hit != 0 && effect_ == "BATTLE_EFFECT_REMOVE_HAZARDS_AND_BINDING") {
    if (user_.bindTurns > 0) {
      user_.bindTurns = 0;
      append(singleBattleMessage("battle.effect.rapid_spin_trap", "{userSubject} escapes the binding. ", userSubject));
    }
    if (user_.leechSeedSource.has_value()) {
      user_.leechSeedSource.reset();
      append(singleBattleMessage("battle.effect.leech_seed_removed", "The Leech Seed disappeared. "));
    }
    // These are the hazards on the user's own side, not the target's.
    if (battle_ != nullptr) {
      const BattleMessages removed = hazardRemovalMessages(battle_->hazards[static_cast<std::size_t>(userSide_)]);
      result_.messages.insert(result_.messages.end(), removed.begin(), removed.end());
    }
  }
  if (hit == 0 || (!hitProgram_.recoilBurnRoll && !hitProgram_.recoilParalysisRoll)) {
    // This flag tells a later reader that no roll was made, so the false beside it is not taken
    // for a failed roll.
    noEarlyRoll_ = true;
    earlyRoll_ = false;
  } else {
    noEarlyRoll_ = false;
    // The roll is drawn here, ahead of the random draws for items and binding below; moving it
    // would change which numbers they get.
    earlyRoll_ = rollEffectChance();
  }
  if (hit != 0 && hitProgram_.breaksProtection) {
    // Read before it is cleared. A move that needs a protecting target reports the break
    // regardless, the other kind only if there was protection to break.
    const bool wasProtecting = target_.protecting;
    target_.protecting = false;
    if (hitProgram_.needsProtectingTarget) {
      append(singleBattleMessage("battle.effect.feint_breaks", "Feint breaks through {targetGen} protection. ",
                                 {{"targetGen", targetRole(2, false)}}));
    } else if (wasProtecting) {
      append(singleBattleMessage("battle.effect.shadow_force_breaks",
                                 "Shadow Force breaks through {targetGen} protection. ",
                                 {{"targetGen", targetRole(2, false)}}));
    }
  }
  // A Quick Claw that acted this round keeps its holder's item until its own move starts.
  const bool itemHeld = !target_.quickClawActed && !hasStickyHold(abilities_);
  if (hit == 1) {
    // Copied into a string of its own, because the messages below still need the name after the
    // item has been removed.
    const std::string targetItem(activeItemView(target_));
    if (effect_ == "BATTLE_EFFECT_REMOVE_HELD_ITEM" && itemHeld && battle_ != nullptr && !targetItem.empty()) {
      // With a ledger the removal is recorded there; without one the item is cleared directly and
      // the loss is flagged on the battler.
      if (ItemLedger* ledger = itemLedgerFor(target_)) {
        removeBattleItem(target_, *ledger);
      } else {
        setBattleItemUnbound(target_, std::string());
        target_.itemLost = true;
      }
      append(singleBattleMessage("battle.effect.knock_off", "{item} is knocked off. ",
                                 {{"item", effectItemName(targetItem)}}));
    }
    const gen4::ItemData* berry = gen4::findItemData(targetItem);
    if (effect_ == "BATTLE_EFFECT_EAT_BERRY" && itemHeld && berry != nullptr && berry->berry) {
      // The berry is gone even if the user gets nothing from it: Embargo or Klutz on the user
      // blocks only the bonus, and the message is shown in either case.
      consumeItem(target_);
      if (user_.embargoTurns == 0 && abilities_.user != kKlutz) {
        const ItemBonus bonus = itemBonusEffect(database_, user_, *berry, false, random_);
        applyItemBonus(database_, user_, user_, bonus, random_, battle_, static_cast<std::uint32_t>(userSide_));
      }
      append(singleBattleMessage("battle.effect.eat_berry", "{userSubject} eats {targetGen} {item}. ",
                                 {{"userSubject", userRole(0, true)},
                                  {"targetGen", targetRole(2, false)},
                                  {"item", effectItemName(targetItem)}}));
    }
    if (flingBonus_ && target_.hp > 0 && target_.embargoTurns == 0) {
      const std::int32_t statusBefore = target_.status;
      if (applyItemBonus(database_, target_, user_, *flingBonus_, random_, battle_,
                         static_cast<std::uint32_t>(targetSide_))) {
        append(singleBattleMessage("battle.effect.flung_item_effect", "The thrown item affects {targetAcc}. ",
                                   {{"targetAcc", targetRole(1, false)}}));
      }
      // A status is reported as inflicted only if the target had none before, so an existing one
      // is not credited to the thrown item.
      if (statusBefore == 0 && target_.status != 0) result_.inflictedStatus = target_.status;
    }
    // An opposing battler takes nothing from the player's party in an ordinary battle.
    const bool mayTake = battle_ == nullptr || userSide_ == 0 || battle_->kind != 0;
    const ItemLedger* ledger = itemLedgerFor(user_, true);
    // The user must have empty hands, and neither battler's item may count as consumed. The
    // exchange then passes an empty item the other way.
    if (effect_ == "BATTLE_EFFECT_STEAL_HELD_ITEM" && mayTake && itemHeld && activeItemView(user_).empty() &&
        !targetItem.empty() && !isBattleItemConsumed(user_, ledger) && !isBattleItemConsumed(target_, ledger)) {
      swapItems(std::string(), targetItem);
      append(singleBattleMessage("battle.effect.steal", "{userSubject} steals {item}. ",
                                 {{"userSubject", userRole(0, true)}, {"item", effectItemName(targetItem)}}));
    }
  }
  if (hit != 0) {
    const FollowUpKind kind = followUpKind(effect_);
    // Kind 2 works from the damage dealt, the others from the HP the target really lost.
    const std::int32_t amount = hit == 2 ? result_.damage : result_.hpLost;
    if (kind == 1 || kind == 2) {
      // The amount goes in negative and comes back as a loss, so Liquid Ooze applies it as it is
      // and healing reverses the sign.
      const std::int32_t drained = followUpAmount(-amount, 2, effectiveHeldItem(user_) == "big_root");
      // Tested before Heal Block, so a user under Heal Block still loses HP here. If its Ability
      // prevents this damage, it neither loses nor heals and no message appears. Kind 2 is not
      // affected by Liquid Ooze.
      if (kind == 1 && activeAbility(target_) == kLiquidOoze) {
        if (!abilityPreventsIndirectDamage(abilities_.user, 15)) {
          adjustHp(user_, drained);
          append(
              singleBattleMessage("battle.effect.liquid_ooze", "{userSubject} loses HP to Liquid Ooze. ", userSubject));
        }
      } else if (user_.healBlockTurns != 0) {
        append(singleBattleMessage("battle.effect.user_heal_block", "Heal Block prevents {userGen} recovery. ",
                                   {{"userGen", userRole(2, false)}}));
      } else {
        adjustHp(user_, -drained);
        append(kind == 1 ? singleBattleMessage("battle.effect.drain_heal", "{userSubject} drains energy and recovers. ",
                                               userSubject)
                         : singleBattleMessage("battle.effect.dream_eater_heal",
                                               "{userSubject} eats the dream and recovers. ", userSubject));
      }
    }
    if ((struggle_ || (kind >= 3 && kind <= 5)) && !abilityPreventsRecoil(abilities_.user, struggle_)) {
      static constexpr std::array<std::int32_t, 3> kRecoilDivisors{4, 3, 2};
      // Struggle costs a quarter of the user's maximum HP whatever the damage: 37 of 150, and at
      // least 1. Otherwise kinds 3, 4 and 5 pick the divisors 4, 3 and 2. Struggle is tested
      // first, so the table is not indexed with a kind outside that range.
      const std::int32_t loss =
          struggle_ ? std::max(1, zevuduzStat(effectiveSpecies(database_, user_), user_, 0) / 4)
                    : -followUpAmount(-amount, kRecoilDivisors[static_cast<std::size_t>(kind - 3)], false);
      adjustHp(user_, -loss);
      append(singleBattleMessage("battle.effect.recoil", "{userSubject} is hit by recoil. ", userSubject));
    }
    if (kind == 6) {
      user_.rechargeTurns = 1;
      user_.rechargeMove = move_.identifier;
      // The round is stored so the round counters can drop a recharge that was never served.
      // Without a battle it stays empty, and that clean-up then leaves the recharge alone.
      user_.rechargeRound =
          battle_ != nullptr ? std::optional<std::int32_t>(battle_->roundNumber) : std::optional<std::int32_t>();
    }
    // A target already bound keeps its present count; a new hit does not renew it.
    if (kind == 7 && hit == 1 && target_.hp > 0 && target_.bindTurns == 0) {
      target_.bindTurns = bindTurns(random_.nextInRange(3, 6), effectiveHeldItem(user_) == "grip_claw");
      append(singleBattleMessage("battle.effect.binding", "{targetSubject} is trapped. ", targetSubject));
    }
  }
  const std::int32_t beatUpPayDay = beatUpPayDayKind(effect_);
  if (beatUpPayDay == 1 && hit != 0 && step_ != nullptr) {
    // Put at the front, so the attacker is named before the results of its hit.
    result_.messages.insert(result_.messages.begin(),
                            singleBattleMessage("battle.effect.beat_up", "{name} attacks with Beat Up. ",
                                                {{"name", step_->beatUpHitterName}})
                                .front());
  }
  if (beatUpPayDay == 2 && hit == 1 && battle_ != nullptr) {
    const std::int32_t coins = payDayCoins(static_cast<std::uint32_t>(user_.level), userSide_ == 0, result_.failed);
    battle_->payDayTotal = addPayDayCoins(battle_->payDayTotal, static_cast<std::uint32_t>(coins));
    append(singleBattleMessage("battle.effect.pay_day", "Coins are scattered everywhere. "));
  }
  // Runs last and only for a target still standing. The turn count is cleared along with the
  // status, so none of it carries over to a later one.
  if (hit != 0 && cureAfterHit_ != 0 && target_.hp > 0) {
    target_.status = 0;
    target_.statusTurns = 0;
    append(cureAfterHit_ == 1 ? singleBattleMessage("battle.effect.wake", "{targetSubject} wakes up. ", targetSubject)
                              : singleBattleMessage("battle.effect.paralysis_cured",
                                                    "{targetSubject} is no longer paralyzed. ", targetSubject));
  }
}

}  // namespace yorl::detail
