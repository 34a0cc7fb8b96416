// Recycle, Trick and Switcheroo, Spit Up and Swallow's use of the stockpile, and Uproar against Soundproof.
#include <string>

#include "content/gen4/tables.h"
#include "game/base/terms.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/rules/item_ledger.h"

namespace yorl::detail {

namespace {

// Supplies the steps of EffectCall for moves that handle held items or the stockpile, plus
// Uproar's check against Soundproof. Each step returns std::nullopt when the effect is not its
// own, which lets run() go on, or a result that ends the move. stockpileUseProgram differs: on
// success it changes the user and still returns std::nullopt, because the hit or the healing
// follows later in the chain. An item without a data row counts as movable.
bool itemProgramUnmovable(const std::string& item) {
  const gen4::ItemData* row = gen4::findItemData(item);
  return row != nullptr && row->unmovable;
}

}  // namespace

LocalizedText effectItemName(const std::string& item) {
  // The name is resolved only when the text is localized, so the lambda keeps its own copy of the
  // identifier.
  return LocalizedText([item](const Localization& localization) { return localizedItemName(localization, item); });
}

BattleMessageEvent stockpileUsedMessage() {
  return singleBattleMessage("battle.effect.stockpile_used", "The stockpile was used up. ").front();
}

// Called ahead of the other programs in run(), so a blocked Uproar ends the call before, for
// example, protectProgram can reset the user's protection streak.
std::optional<AttackResult> EffectCall::uproarSoundproofBlock() {
  if (effect_ != "BATTLE_EFFECT_UPROAR") {
    return std::nullopt;
  }
  TypeImmunityContext context;
  context.abilities = abilities_;
  context.moveType = move_.type;
  context.power = move_.power;
  context.sound = true;
  if (typeImmunityAbility(context) != 1) {
    return std::nullopt;
  }
  result_.failed = true;
  result_.noMoveCue = true;
  result_.landed = true;
  result_.messages = singleBattleMessage("battle.effect.soundproof_block", "Soundproof blocks the move. ");
  return plainCopy();
}

std::optional<AttackResult> EffectCall::recycleProgram() {
  if (effect_ != "BATTLE_EFFECT_RECYCLE") {
    return std::nullopt;
  }
  ItemLedger* ledger = itemLedgerFor(user_);
  // A missing ledger fails with the same message as an item that cannot be recycled.
  if (ledger == nullptr || !recycleBattleItem(user_, *ledger)) {
    return failEffect(singleBattleMessage("battle.effect.recycle_failed", "Recycle has no effect. "));
  }
  // Reads the held item after recycleBattleItem has succeeded, so the message names what the user
  // holds now.
  return finishEffect(singleBattleMessage("battle.effect.recycle", "{userSubject} recovered {item}. ",
                                          {{"userSubject", userRole(0, true)},
                                           {"item", effectItemName(std::string(activeItemView(user_)))}}),
                      false);
}

std::optional<AttackResult> EffectCall::itemSwapProgram() {
  if (effect_ != "BATTLE_EFFECT_SWITCH_HELD_ITEMS") {
    return std::nullopt;
  }
  // Owned copies keep the two names valid while swapItems changes what the battlers hold.
  const std::string userItem(activeItemView(user_));
  const std::string targetItem(activeItemView(target_));
  const ItemLedger* ledger = itemLedgerFor(user_, true);
  const bool ordinaryAgainstPlayer = targetSide_ == 0 && battle_ != nullptr && battle_->kind == 0;
  // One empty hand is allowed, two are not. The rule for side 0 applies only when a battle state
  // of kind 0 is present.
  const bool refused = ordinaryAgainstPlayer || isBattleItemConsumed(user_, ledger) ||
                       isBattleItemConsumed(target_, ledger) || (userItem.empty() && targetItem.empty()) ||
                       target_.substituteHp > 0 || itemProgramUnmovable(userItem) || itemProgramUnmovable(targetItem) ||
                       target_.quickClawActed || hasStickyHold(abilities_);
  if (refused) {
    return failEffect(singleBattleMessage("battle.effect.item_swap_failed", "The held-item swap has no effect. "));
  }
  swapItems(userItem, targetItem);
  return finishEffect(singleBattleMessage("battle.effect.item_swap", "The Dizirud swap their held items. "), false);
}

std::optional<AttackResult> EffectCall::stockpileUseProgram() {
  const std::int32_t kind = stockpileKind(effect_);
  if (kind == 0) {
    return std::nullopt;
  }
  checkStockpileState(user_.stockpileCount, user_.stockpileDefense, user_.stockpileSpecialDefense);
  // Kind 1 only gets its state checked here; stockpileProgram deals with it later in run().
  if (kind == 1) {
    return std::nullopt;
  }
  if (user_.stockpileCount == 0) {
    return failEffect(singleBattleMessage("battle.effect.stockpile_empty",
                                          "{userSubject} has not stockpiled anything. ",
                                          {{"userSubject", userRole(0, true)}}));
  }
  // Power and healing are computed from the count, so this has to come before the count is zeroed.
  if (kind == 2) {
    move_.power = spitUpPower(user_.stockpileCount);
    swallowHeal_ = 0;
  } else {
    swallowHeal_ = swallowHealing(maxHp(user_), user_.stockpileCount);
  }
  // The recorded Defense and Sp. Def gains are taken back from stages 1 and 3 before those records
  // are cleared. All of this precedes hitChecks, so a miss still uses up the stockpile.
  user_.stages[1] = stockpileReleaseStage(user_.stages[1], user_.stockpileDefense);
  user_.stages[3] = stockpileReleaseStage(user_.stages[3], user_.stockpileSpecialDefense);
  user_.stockpileCount = 0;
  user_.stockpileDefense = 0;
  user_.stockpileSpecialDefense = 0;
  // finishEffect rebuilds the message list and uses this flag to add the message again; the push
  // below serves paths that keep result_.messages.
  stockpileUsed_ = true;
  result_.messages.push_back(stockpileUsedMessage());
  return std::nullopt;
}

}  // namespace yorl::detail
