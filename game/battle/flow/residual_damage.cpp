// The damage poison, burn, Nightmare and Curse deal at the end of a round, and the spoken HP change of a battler.
#include <algorithm>
#include <string>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/battle_feature.h"
#include "game/battle/moves/variable_power.h"
#include "game/game.h"
#include "game/terms.h"

namespace yorl {

namespace {

constexpr std::int32_t kResidualPoisonHeal = 90;
constexpr IndirectDamageKind kResidualBurnKind = 6;
constexpr IndirectDamageKind kResidualPoisonKind = 7;
constexpr IndirectDamageKind kResidualCurseKind = 13;
constexpr IndirectDamageKind kResidualNightmareKind = 14;

}  // namespace

bool BattleFeature::isViewerBattler(const Zevuduz& battler) const {
  const std::vector<Zevuduz>& party = game_.state.party;
  return std::any_of(party.begin(), party.end(), [&](const Zevuduz& member) { return &member == &battler; });
}

std::string BattleFeature::hpChangeText(const Zevuduz& battler, std::int32_t hpBefore, const std::string& prefix) {
  return hpChangeWords(battler, hpBefore, prefix, localizedZevuduzName(game_.localization, battler, true));
}

std::string BattleFeature::hpChangeLine(const Zevuduz& battler, std::int32_t hpBefore, const std::string& subject) {
  if (exactHpShown(battler)) return hpChangeWords(battler, hpBefore, {}, subject);
  return hpChangeWords(battler, hpBefore, subject + ":", subject);
}

bool BattleFeature::exactHpShown(const Zevuduz& battler) const {
  const std::int32_t maxHp = zevuduzStat(effectiveSpecies(*game_.database, battler), battler, 0);
  return isViewerBattler(battler) || !game_.battle.running || maxHp <= 0;
}

// The prefix, then the change from hpBefore: exact HP naming the Zevuduz as `name` for the player's own and outside
// battle, else percentage points of the maximum.
std::string BattleFeature::hpChangeWords(const Zevuduz& battler, std::int32_t hpBefore, const std::string& prefix,
                                         const std::string& name) const {
  const std::int32_t change = battler.hp - hpBefore;
  if (change == 0) return prefix;
  std::string text = prefix;
  if (!text.empty() && text.back() != ' ') text += ' ';
  const std::int32_t amount = change > 0 ? change : -change;
  const std::int32_t maxHp = zevuduzStat(effectiveSpecies(*game_.database, battler), battler, 0);
  if (exactHpShown(battler)) {
    const std::map<std::string, std::string> values = {{"zevuduz", name},
                                                       {"amount", std::to_string(amount)},
                                                       {"hp", std::to_string(battler.hp)},
                                                       {"max", std::to_string(maxHp)}};
    return text + (change > 0 ? game_.localize("zevuduz.hp.gained",
                                               "{zevuduz} recovers {amount} HP and now has {hp} of {max}.", values)
                              : game_.localize("zevuduz.hp.lost",
                                               "{zevuduz} loses {amount} HP and now has {hp} of {max}.", values));
  }
  const std::int32_t points = static_cast<std::int32_t>(static_cast<std::int64_t>(amount) * 100 / maxHp);
  if (points < 1) {
    return text + (change > 0
                       ? game_.localize("zevuduz.hp.percent_gained_small", "Gained less than one percentage point.")
                       : game_.localize("zevuduz.hp.percent_lost_small", "Lost less than one percentage point."));
  }
  const std::map<std::string, std::string> values = {{"amount", std::to_string(points)}};
  return text + (change > 0 ? game_.localize("zevuduz.hp.percent_gained", "Gained {amount} percentage points. ", values)
                            : game_.localize("zevuduz.hp.percent_lost", "Lost {amount} percentage points. ", values));
}

void BattleFeature::applyResidualStatusDamage(bool playerSide) {
  if (!game_.battle.running) return;
  Zevuduz& battler = activeBattler(playerSide);
  const std::int32_t maxHp = zevuduzStat(effectiveSpecies(*game_.database, battler), battler, 0);
  const std::int32_t eighth = maxHp / 8;
  const std::int32_t ability = activeAbility(battler);
  const auto subject = [&] { return battlerRoleText(battler, playerSide, BattleRole::Subject, true); };
  // One loss of HP that Magic Guard may keep off; a fainted battler takes nothing more.
  const auto indirect = [&](std::int32_t damage, IndirectDamageKind kind, const std::string& key,
                            const std::string& english) {
    if (battler.hp <= 0 || abilityPreventsIndirectDamage(ability, kind)) return;
    const std::int32_t amount = std::max(damage, 1);
    const std::int32_t before = battler.hp;
    markHitByHpChange(battler, -amount);
    battler.hp = std::max(before - amount, 0);
    game_.outputQueue().presentPersistent(
        hpChangeText(battler, before, game_.localize(key, english, {{"name", subject()}})), AudioEvent::Damage, true);
  };

  if (battler.status == 1 && battler.hp > 0) {
    if (ability == kResidualPoisonHeal) {
      if (battler.hp < maxHp) {
        const std::int32_t before = battler.hp;
        battler.hp = std::min(maxHp, battler.hp + std::max(eighth, 1));
        const std::string line = game_.localize(
            "battle.ability.recover", "{zevuduz} recovers thanks to {ability}.",
            {{"zevuduz", subject()}, {"ability", localizedAbilityName(game_.localization, kResidualPoisonHeal)}});
        game_.outputQueue().presentPersistent(hpChangeText(battler, before, line), AudioEvent::Healing, true);
      }
    } else {
      const std::int32_t damage = battler.toxicCounter <= 0 ? eighth : battler.toxicCounter * std::max(1, maxHp / 16);
      indirect(damage, kResidualPoisonKind, "battle.status.poison", "{name} is hurt by poison!");
    }
    if (battler.toxicCounter > 0) battler.toxicCounter = std::min(battler.toxicCounter + 1, 15);
  }
  if (battler.status == 2) {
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
