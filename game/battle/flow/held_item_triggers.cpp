// Held items that act on their own in battle: berries eaten at their moment, White Herb and Berserk Gene.
#include <algorithm>
#include <string>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/battle/battle_feature.h"
#include "game/battle/moves/attack_narration.h"
#include "game/battle/moves/move_effect.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/held_item_rules.h"
#include "game/battle/rules/item_ledger.h"
#include "game/links/items_links.h"
#include "game/links/party_links.h"

namespace yorl {

// Lets held items act without a command and tells the player what happened. The trigger method
// picks out one item of one party member and tries Berserk Gene, White Herb and berries in that
// order. For berries it asks the effect function first and consumes the item only if that reports
// success, so a berry without a use stays held. Life Orb recoil is narrated separately, from an
// amount the caller has already worked out.
bool applyBattleBerryEffect(const Database& database, Zevuduz& zevuduz, const Item& berry) {
  if (zevuduz.hp < 1 || zevuduz.eggSteps > 0) return false;
  const std::string& kind = berry.category;
  if (kind == "berryheal" || kind == "berryhealpercent") {
    // In battle a healing berry waits until its holder is down to half its HP.
    const std::int32_t maxHp = zevuduzStat(speciesAt(database, zevuduz.species), zevuduz, 0);
    // The half is rounded down: with 51 max HP the berry waits at 26 and is eaten at 25.
    if (zevuduz.hp > maxHp / 2) return false;
    const std::int32_t before = zevuduz.hp;
    if (!applyBerryEffect(database, zevuduz, berry, -1)) return false;
    const std::int32_t gained = zevuduz.hp - before;
    // HP is put back for a moment so that markHitByHpChange runs against the value before healing,
    // as it does for damage. The healed value is then restored.
    zevuduz.hp = before;
    markHitByHpChange(zevuduz, gained);
    zevuduz.hp = before + gained;
    return true;
  }
  if (kind == "berrypp") {
    // Only a move that has run out of PP gets it back.
    const auto empty =
        std::find_if(zevuduz.moves.begin(), zevuduz.moves.end(), [](const ZevuduzMove& slot) { return slot.pp == 0; });
    if (empty == zevuduz.moves.end()) return false;
    // The first empty move is passed by its index; the other berry calls here pass -1 because they
    // concern no single move.
    return applyBerryEffect(database, zevuduz, berry, static_cast<std::int32_t>(empty - zevuduz.moves.begin()));
  }
  return applyBerryEffect(database, zevuduz, berry, -1);
}

void narrateLifeOrb(FeatureContext& ctx, BattleFeature& flow, bool side, std::int32_t recoil) {
  if (recoil <= 0) return;
  Zevuduz& battler = flow.activeBattler(side);
  const std::int32_t before = battler.hp;
  markHitByHpChange(battler, -recoil);
  // The change is marked before HP drops, and HP stops at 0: a recoil of 12 at 5 HP leaves 0. The
  // earlier value is kept for the text.
  battler.hp = std::max(0, battler.hp - recoil);
  ctx.tools.present(ctx.links.get<ZevuduzTexts>().hpChangeText(
                        battler, before,
                        ctx.tools.localize("battle.narration.life_orb", "{name} loses HP because of its Life Orb.",
                                           {{"name", flow.battlerRoleText(battler, side, BattleRole::Subject, true)}})),
                    AudioEvent::Damage, true);
}

void BattleFeature::applyHeldItemTriggers(BattleSide side, int index) {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running || (side != BattleSide::player && side != BattleSide::opponent)) return;
  bindActiveBattleItems();
  std::vector<Zevuduz>& party = partyOf(side == BattleSide::player);
  if (index < 0 || static_cast<std::size_t>(index) >= party.size()) return;
  Zevuduz& battler = party[static_cast<std::size_t>(index)];
  if (battler.hp <= 0 || battler.eggSteps > 0) return;
  // This is a string of its own, so the item can still be named after it has been consumed.
  const std::string item(activeItemView(battler));
  if (item.empty()) return;
  // The ledger is passed on only if the battler's item is bound to a side and slot; otherwise the
  // item is consumed without one.
  const bool bound = battler.battleItem && battler.itemLedgerSide && battler.itemLedgerSlot;
  ItemLedger* ledger = bound ? &battle.itemLedger : nullptr;
  // The prize flag is set without using up the item, and only for the player's active battler.
  if (itemHasHoldEffect(item, "HOLD_EFFECT_MONEY_UP") && side == BattleSide::player && index == battle.playerActive) {
    battle.doubledPrize = true;
  }
  // The index may point at a benched member, which is then called by its plain name instead of its
  // role in the battle.
  const bool onField = index == (side == BattleSide::player ? battle.playerActive : battle.opponentActive);
  const auto name = [&] {
    return onField ? battlerRoleText(battler, side == BattleSide::player, BattleRole::Subject, true)
                   : battlerName(battler).render(ctx_.tools.localization);
  };
  if (item == "berserk_gene") {
    consumeBattleItem(battler, ledger);
    // The stage is capped, so Attack at +5 rises by one step to +6.
    battler.stages[0] = std::min(battler.stages[0] + 2, 6);
    // checkBeforeMove lowers this counter before it tests it, so a value of 2 means one turn at
    // risk and recovery on the next.
    battler.confusionTurns = ctx_.tools.random.nextInRange(2, 5);
    ctx_.tools.present(
        ctx_.tools.localize("battle.round.berserk_gene",
                            "{name} activates its Berserk Gene. Its Attack rises sharply, but it becomes "
                            "confused.",
                            {{"name", name()}}),
        AudioEvent::MenuMove, false);
    return;
  }
  const Item& entry = ctx_.tools.database.items.at(item);
  const std::string effective(effectiveHeldItem(battler));
  if (effective == "white_herb") {
    // Without a lowered stat the herb is kept for later.
    if (std::none_of(battler.stages.begin(), battler.stages.end(), [](std::int32_t stage) { return stage < 0; })) {
      return;
    }
    // Raised stages survive: -2, 0 and 3 become 0, 0 and 3.
    for (std::int32_t& stage : battler.stages) stage = std::max(stage, 0);
    consumeBattleItem(battler, ledger);
    ctx_.tools.present(ctx_.tools.localize("battle.round.white_herb",
                                           "{name} restores its lowered stats with a White Herb.", {{"name", name()}}),
                       AudioEvent::Healing, true);
    return;
  }
  // HP is noted before the berry works, since the healing text below needs the old value.
  const std::int32_t before = battler.hp;
  if (effective.empty() || !applyBattleBerryEffect(ctx_.tools.database, battler, entry)) return;
  consumeBattleItem(battler, ledger);
  const std::string opening =
      ctx_.tools.localize("battle.round.held_berry", "{name} eats its held {item}. ",
                          {{"name", name()}, {"item", battleItem(item).render(ctx_.tools.localization)}});
  std::string second;
  if (entry.category == "berryheal" || entry.category == "berryhealpercent") {
    second = ctx_.links.get<ZevuduzTexts>().hpChangeText(battler, before, "");
  } else if (entry.category == "berrypp") {
    second = ctx_.tools.localize("battle.round.held_pp", "PP was restored.");
  } else {
    second = ctx_.tools.localize("battle.round.held_cure", "Its status problem was cured.");
  }
  ctx_.tools.present(opening + second, AudioEvent::Healing, true);
}

}  // namespace yorl
