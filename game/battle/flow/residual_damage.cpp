// The damage poison, burn, Nightmare and Curse deal at the end of a round.
#include <algorithm>
#include <string>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/feature_context.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/battle_feature.h"
#include "game/battle/moves/variable_power.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Takes one side's battler through its end-of-round losses in a fixed order: poison, burn,
// nightmare, curse. The losses share one local lambda, which does nothing at zero HP or when the
// ability blocks that kind of damage, so a battler brought down early gets no later loss or
// message. Amounts derive from a maximum HP worked out once at the start. The pass also advances
// the toxic counter and drops a nightmare from a battler whose status is not 4.
constexpr std::int32_t kResidualPoisonHeal = 90;
constexpr IndirectDamageKind kResidualBurnKind = 6;
constexpr IndirectDamageKind kResidualPoisonKind = 7;
constexpr IndirectDamageKind kResidualCurseKind = 13;
constexpr IndirectDamageKind kResidualNightmareKind = 14;

}  // namespace

void BattleFeature::applyResidualStatusDamage(bool playerSide) {
  if (!ctx_.tools.battle.running) return;
  Zevuduz& battler = activeBattler(playerSide);
  const std::int32_t maxHp = zevuduzStat(effectiveSpecies(ctx_.tools.database, battler), battler, 0);
  const std::int32_t eighth = maxHp / 8;
  const std::int32_t ability = activeAbility(battler);
  const auto subject = [&] { return battlerRoleText(battler, playerSide, BattleRole::Subject, true); };
  // One loss of HP that Magic Guard may keep off; a fainted battler takes nothing more.
  const auto indirect = [&](std::int32_t damage, IndirectDamageKind kind, const std::string& key,
                            const std::string& english) {
    if (battler.hp <= 0 || abilityPreventsIndirectDamage(ability, kind)) return;
    // Integer division can give 0, so a loss is raised to 1: with 7 maximum HP an eighth is 0 and
    // the battler still loses 1.
    const std::int32_t amount = std::max(damage, 1);
    const std::int32_t before = battler.hp;
    // The mark gets the full amount, before HP is floored at 0: with 5 HP and a loss of 12 it
    // receives -12.
    markHitByHpChange(battler, -amount);
    battler.hp = std::max(before - amount, 0);
    ctx_.tools.outputs.presentPersistent(ctx_.links.get<ZevuduzTexts>().hpChangeText(
                                             battler, before, ctx_.tools.localize(key, english, {{"name", subject()}})),
                                         AudioEvent::Damage, true);
  };

  if (battler.status == 1 && battler.hp > 0) {
    // This ability replaces the poison loss with a heal of an eighth, at least 1 and capped at
    // maximum HP. At full HP nothing is shown, yet the toxic counter below still rises.
    if (ability == kResidualPoisonHeal) {
      if (battler.hp < maxHp) {
        const std::int32_t before = battler.hp;
        battler.hp = std::min(maxHp, battler.hp + std::max(eighth, 1));
        const std::string line = ctx_.tools.localize(
            "battle.ability.recover", "{zevuduz} recovers thanks to {ability}.",
            {{"zevuduz", subject()}, {"ability", localizedAbilityName(ctx_.tools.localization, kResidualPoisonHeal)}});
        ctx_.tools.outputs.presentPersistent(ctx_.links.get<ZevuduzTexts>().hpChangeText(battler, before, line),
                                             AudioEvent::Healing, true);
      }
    } else {
      // With 160 maximum HP, a counter of 0 costs 20 and a counter of 3 costs 3 * 10 = 30. The
      // inner minimum of 1 keeps the loss growing for maxima below 16.
      const std::int32_t damage = battler.toxicCounter <= 0 ? eighth : battler.toxicCounter * std::max(1, maxHp / 16);
      indirect(damage, kResidualPoisonKind, "battle.status.poison", "{name} is hurt by poison!");
    }
    // Raised after the damage, so this round used the old value. The cap of 15 limits the loss to
    // about 15/16 of maximum HP.
    if (battler.toxicCounter > 0) battler.toxicCounter = std::min(battler.toxicCounter + 1, 15);
  }
  if (battler.status == 2) {
    // With 100 maximum HP the loss is 12, or 6 with Heatproof.
    indirect(ability == kHeatproof ? eighth / 2 : eighth, kResidualBurnKind, "battle.status.burn",
             "{name} is hurt by its burn!");
  }
  if (battler.nightmare && battler.status == 4) {
    indirect(maxHp / 4, kResidualNightmareKind, "battle.status.nightmare", "{name} is locked in a nightmare!");
  } else if (battler.status != 4) {
    battler.nightmare = false;
  }
  if (battler.cursed) {
    indirect(maxHp / 4, kResidualCurseKind, "battle.status.curse", "{name} is afflicted by the curse!");
  }
}

}  // namespace yorl
