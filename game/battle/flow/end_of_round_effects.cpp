// What the end of a round does to one battler: roots, held items, Leech Seed, status damage, binding, Uproar,
// rampages and the counters of move locks and move-made conditions.
#include <algorithm>
#include <map>
#include <string>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/held_item_rules.h"
#include "game/battle/rules/status_rules.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Carries one battler through its own end of round, with applyEndOfRoundEffects as the driver and
// the other methods as its steps. Healing, held items and Leech Seed come first, then status
// damage and binding, then Uproar, rampages and the counters of timed conditions. HP changes are
// written straight to the active battlers and spoken at once, and settleFaints runs between the
// groups of damage so that a later group sees who has fallen. The driver's result tells whether
// both sides can still fight.
constexpr IndirectDamageKind kRoundEndBindingKind = 11;
constexpr std::int32_t kRoundEndPoisonType = 7;

// Counts a condition down; true when this end of round is its last.
bool roundEndCountDown(std::int32_t& turns) {
  // A condition that is not running stays at 0 and reports false, so its end is announced once, on
  // the step from 1 to 0.
  if (turns <= 0) return false;
  --turns;
  return turns == 0;
}

}  // namespace

std::int32_t BattleFeature::battlerMaxHp(const Zevuduz& battler) const {
  // Stat 0 is the maximum HP, and it is read through effectiveSpecies, the same view of the
  // battler that the type check for held items uses.
  return zevuduzStat(effectiveSpecies(ctx_.tools.database, battler), battler, 0);
}

// Despite the name, true means the round may go on; false means one side has nobody left who can
// fight.
bool BattleFeature::endOfRoundStopCheck() const { return partyCanFight(true) && partyCanFight(false); }

void BattleFeature::applyRootHealing(bool side, bool active, const std::string& move) {
  Zevuduz& battler = activeBattler(side);
  const std::int32_t maxHp = battlerMaxHp(battler);
  // The full-HP test comes before Heal Block, so a battler with nothing to recover gets no line
  // about being blocked.
  if (!active || battler.hp <= 0 || battler.hp >= maxHp) return;
  const std::string name = battlerRoleText(battler, side, BattleRole::Subject, true);
  if (battler.healBlockTurns > 0) {
    ctx_.tools.present(ctx_.tools.localize("battle.round.heal_block", "{name} cannot recover HP because of Heal Block.",
                                           {{"name", name}}),
                       AudioEvent::MenuMove, false);
    return;
  }
  // A sixteenth, with 1 added only when the maximum is below 16 and the division gives 0: a
  // maximum of 100 heals 6, and 10 heals 1.
  std::int32_t heal = maxHp / 16 + (maxHp < 16 ? 1 : 0);
  // Multiplying before dividing keeps the 30 percent in whole numbers: 6 becomes 7, while a heal
  // of 1 stays 1.
  if (effectiveHeldItem(battler) == "big_root") heal = heal * 130 / 100;
  const std::int32_t before = battler.hp;
  battler.hp = std::min(maxHp, battler.hp + heal);
  const std::string line =
      ctx_.tools.localize("battle.round.root_ring_heal", "{name} restores HP with {move}.",
                          {{"name", name}, {"move", localizedMoveName(ctx_.tools.localization, move)}});
  ctx_.tools.present(ctx_.links.get<ZevuduzTexts>().hpChangeText(battler, before, line), AudioEvent::Healing, true);
}

void BattleFeature::applyLeechSeed(bool side) {
  Zevuduz& battler = activeBattler(side);
  if (battler.hp <= 0 || !battler.leechSeedSource || activeAbility(battler) == kMagicGuard) return;
  // The seed remembers a side, 0 being the player's, and not a battler, so whoever is active there
  // now receives the HP.
  const bool seederSide = *battler.leechSeedSource == 0;
  Zevuduz& seeder = activeBattler(seederSide);
  // With nobody standing to receive the HP, the seeded battler loses nothing either.
  if (seeder.hp <= 0) return;
  const std::int32_t maxHp = battlerMaxHp(battler);
  // An eighth of the maximum, but no more than is left: with a maximum of 100 the drain is 12, and
  // a battler at 5 HP gives up 5. The seeder's share is based on this capped amount.
  const std::int32_t drained = std::min(maxHp < 16 ? 1 : maxHp / 8, battler.hp);
  const std::int32_t before = battler.hp;
  markHitByHpChange(battler, -drained);
  battler.hp -= drained;
  ctx_.tools.present(ctx_.links.get<ZevuduzTexts>().hpChangeText(
                         battler, before,
                         ctx_.tools.localize("battle.round.seed_damage", "{name} loses HP to Leech Seed.",
                                             {{"name", battlerRoleText(battler, side, BattleRole::Subject, true)}})),
                     AudioEvent::Damage, true);
  std::int32_t heal = drained;
  if (effectiveHeldItem(seeder) == "big_root") heal = heal * 130 / 100;
  const std::string seederName = battlerRoleText(seeder, seederSide, BattleRole::Subject, true);
  const std::int32_t seederBefore = seeder.hp;
  // Liquid Ooze belongs to the drained battler and turns the seeder's gain into a loss of the same
  // size, Big Root's bonus included: a drain of 12 then costs the seeder 15.
  if (activeAbility(battler) == kLiquidOoze) {
    if (activeAbility(seeder) == kMagicGuard) {
      ctx_.tools.present(
          ctx_.tools.localize("battle.round.ooze_guard", "{name} is protected from Liquid Ooze by Magic Guard.",
                              {{"name", seederName}}),
          AudioEvent::MenuMove, false);
      return;
    }
    markHitByHpChange(seeder, -heal);
    // The seeder can reach 0 here; the driver settles faints right after this method returns.
    seeder.hp = std::max(0, seeder.hp - heal);
    ctx_.tools.present(
        ctx_.links.get<ZevuduzTexts>().hpChangeText(
            seeder, seederBefore,
            ctx_.tools.localize("battle.round.ooze_damage", "{name} is hurt by Liquid Ooze.", {{"name", seederName}})),
        AudioEvent::Damage, true);
  } else if (seeder.healBlockTurns <= 0) {
    seeder.hp = std::min(battlerMaxHp(seeder), seeder.hp + heal);
    // A seeder already at full HP gains nothing, so no line is spoken.
    if (seeder.hp != seederBefore) {
      ctx_.tools.present(ctx_.links.get<ZevuduzTexts>().hpChangeText(
                             seeder, seederBefore,
                             ctx_.tools.localize("battle.round.seed_heal", "{name} restores HP with Leech Seed.",
                                                 {{"name", seederName}})),
                         AudioEvent::Healing, true);
    }
  } else {
    ctx_.tools.present(ctx_.tools.localize("battle.round.heal_block", "{name} cannot recover HP because of Heal Block.",
                                           {{"name", seederName}}),
                       AudioEvent::MenuMove, false);
  }
}

void BattleFeature::applyHeldItemHpChange(bool side, bool stickyBarb) {
  Zevuduz& battler = activeBattler(side);
  const std::int32_t maxHp = battlerMaxHp(battler);
  const std::string item(effectiveHeldItem(battler));
  const bool magicGuard = activeAbility(battler) == kMagicGuard;
  const Species species = effectiveSpecies(ctx_.tools.database, battler);
  const bool poisonType =
      species.firstType == kRoundEndPoisonType || (species.hasSecondType && species.secondType == kRoundEndPoisonType);
  // The two rules are asked at different points of the round: the general one early, Sticky Barb's
  // near the end.
  std::int32_t change = stickyBarb ? stickyBarbDamage(item, battler.hp, maxHp, magicGuard)
                                   : heldItemHpChange(item, battler.hp, maxHp, poisonType, magicGuard);
  // The change is cut to what the battler can lose or gain: +6 at 95 of 100 becomes +5, and -12 at
  // 4 HP becomes -4. The inner max keeps the upper bound from dropping below zero should HP exceed
  // the maximum.
  change = std::clamp(change, -battler.hp, std::max(0, maxHp - battler.hp));
  if (change == 0) return;
  const std::int32_t before = battler.hp;
  const std::map<std::string, std::string> values = {
      {"name", battlerRoleText(battler, side, BattleRole::Subject, true)},
      {"item", localizedItemName(ctx_.tools.localization, item)}};
  battler.hp += change;
  if (change < 0) {
    // The hit is recorded with the clamped change, so it matches the HP really lost.
    markHitByHpChange(battler, change);
    ctx_.tools.present(
        ctx_.links.get<ZevuduzTexts>().hpChangeText(
            battler, before, ctx_.tools.localize("battle.round.held_damage", "{name} is hurt by its {item}.", values)),
        AudioEvent::Damage, true);
    return;
  }
  const std::string line =
      item == "leftovers"
          ? ctx_.tools.localize("battle.round.leftovers", "{name} restores HP with its Leftovers.", values)
          : ctx_.tools.localize("battle.round.held_recovery", "{name} restores HP with its {item}.", values);
  ctx_.tools.present(ctx_.links.get<ZevuduzTexts>().hpChangeText(battler, before, line), AudioEvent::Healing, true);
}

bool BattleFeature::applyEndOfRoundEffects(bool side) {
  BattleState& battle = ctx_.tools.battle;
  Zevuduz& battler = activeBattler(side);
  if (battler.hp <= 0) return endOfRoundStopCheck();
  const auto say = [&](const std::string& key, const std::string& english) {
    ctx_.tools.present(
        ctx_.tools.localize(key, english, {{"name", battlerRoleText(battler, side, BattleRole::Subject, true)}}),
        AudioEvent::MenuMove, false);
  };

  applyRootHealing(side, battler.ingrain, "ingrain");
  applyRootHealing(side, battler.aquaRing, "aqua_ring");
  applyEndTurnAbility(ctx_, *this, side, 1);
  // Triggers run before the item's own HP change, which looks up the held item afresh and so goes
  // by what is still held.
  applyHeldItemTriggers(battleSideOf(side), side ? battle.playerActive : battle.opponentActive);
  applyHeldItemHpChange(side, false);
  applyLeechSeed(side);
  settleFaints();
  // If the drain or an item decided the battle, nothing below runs, neither counters nor the
  // resets at the end.
  if (!endOfRoundStopCheck()) return false;

  applyResidualStatusDamage(side);
  settleFaints();

  if (battler.hp > 0 && battler.bindTurns > 0) {
    // The count drops before the damage, so a count of 2 hurts once more, and a count of 1 frees
    // the battler unhurt and forgets who trapped it.
    if (--battler.bindTurns == 0) {
      battler.trappedBy.reset();
      say("battle.round.bind_end", "{name} was freed from the binding attack.");
    } else if (!abilityPreventsIndirectDamage(activeAbility(battler), kRoundEndBindingKind)) {
      const std::int32_t damage = std::max(1, battlerMaxHp(battler) / 16);
      const std::int32_t before = battler.hp;
      markHitByHpChange(battler, -damage);
      battler.hp = std::max(0, battler.hp - damage);
      ctx_.tools.present(
          ctx_.links.get<ZevuduzTexts>().hpChangeText(
              battler, before,
              ctx_.tools.localize("battle.round.bind_continue", "{name} is hurt by the binding attack.",
                                  {{"name", battlerRoleText(battler, side, BattleRole::Subject, true)}})),
          AudioEvent::Damage, true);
    }
  }
  settleFaints();

  if (battler.hp > 0 && battler.uproarTurns > 0) {
    // An uproar wakes sleepers on both sides, its own included, and does so before its count is
    // checked, so its last round still wakes them. Status 4 is sleep, and its turns and Nightmare
    // go with it.
    for (const bool wakeSide : {true, false}) {
      Zevuduz& sleeper = activeBattler(wakeSide);
      if (sleeper.hp > 0 && sleeper.status == 4 && activeAbility(sleeper) != kSoundproof) {
        sleeper.status = 0;
        sleeper.statusTurns = 0;
        sleeper.nightmare = false;
        ctx_.tools.present(
            ctx_.tools.localize("battle.round.uproar_wakes", "{name} woke up in the uproar.",
                                {{"name", battlerRoleText(sleeper, wakeSide, BattleRole::Subject, true)}}),
            AudioEvent::MenuMove, false);
      }
    }
    const bool last = battler.uproarTurns == 1;
    --battler.uproarTurns;
    if (battler.lockInterrupted || last) {
      // endUproar also zeroes the turns, which matters when an interruption ends the uproar with
      // turns still left, and lowers this side's flag so that it stops preventing sleep.
      endUproar(battler, battle.uproar, side ? 0 : 1);
      say("battle.round.uproar_end", "{name} calmed down.");
    } else {
      say("battle.round.uproar_continue", "{name} is making an uproar!");
    }
  }

  if (battler.hp > 0 && battler.rampageTurns > 0) {
    const bool last = battler.rampageTurns == 1;
    --battler.rampageTurns;
    // Interruption is tested first: a rampage cut short ends without the confusion, even in what
    // would have been its last round.
    if (battler.lockInterrupted) {
      battler.rampageTurns = 0;
      battler.rampageMove.clear();
    } else if (last) {
      battler.rampageMove.clear();
      // A battler that is already confused keeps its present count instead of drawing a new one.
      if (battler.confusionTurns == 0 && activeAbility(battler) != kOwnTempo) {
        battler.confusionTurns = ctx_.tools.random.nextInRange(2, 5);
        say("battle.round.rampage_confused", "{name} became confused from fatigue!");
      }
    }
  }

  const auto findSlot = [&](const std::string& move) {
    return std::find_if(battler.moves.begin(), battler.moves.end(),
                        [&](const ZevuduzMove& slot) { return slot.id == move; });
  };
  if (!battler.disabledMove.empty()) {
    const bool found = findSlot(battler.disabledMove) != battler.moves.end();
    // Unlike roundEndCountDown, reaching 0 does not end Disable yet: a count of 1 drops to 0 here,
    // and the next round's end clears it. A disabled move that the battler no longer has ends it
    // at once.
    if (found && battler.disableTurns > 0) {
      --battler.disableTurns;
    } else {
      battler.disableTurns = 0;
      battler.disabledMove.clear();
      say("battle.round.disable_end", "{name} is no longer affected by Disable.");
    }
  }
  if (!battler.encoredMove.empty()) {
    const auto slot = findSlot(battler.encoredMove);
    // The slot is tested against the end before its PP is read. A missing move or one without PP
    // ends Encore early, whatever turns remain.
    const bool usable = slot != battler.moves.end() && slot->pp >= 1;
    if (usable && battler.encoreTurns > 0) {
      --battler.encoreTurns;
    } else {
      battler.encoreTurns = 0;
      battler.encoredMove.clear();
      battler.encoreSlot.reset();
      say("battle.round.encore_end", "{name} is no longer affected by Encore.");
    }
  }
  if (roundEndCountDown(battler.lockOnTurns)) clearLockOn(battler);
  // The result is dropped on purpose of the count alone: this condition runs out without a line.
  roundEndCountDown(battler.chargeTurns);
  if (roundEndCountDown(battler.tauntTurns)) say("battle.round.taunt_end", "{name} can use status moves again.");
  // Magnet Rise and Heal Block stand still for a fainted battler, while Taunt above and Embargo
  // below count down regardless.
  if (battler.hp > 0) {
    if (roundEndCountDown(battler.magnetRiseTurns)) {
      say("battle.round.magnet_end", "{name} stopped levitating with Magnet Rise.");
    }
    if (roundEndCountDown(battler.healBlockTurns))
      say("battle.round.heal_block_end", "{name} can use healing moves again.");
  }
  if (roundEndCountDown(battler.embargoTurns)) say("battle.round.embargo_end", "{name} can use items again.");
  // Yawn's sleep comes from the battler's own drowsiness: no shield stops it and Synchronize has nothing to pass.
  if (battler.hp > 0 && roundEndCountDown(battler.yawnTurns)) {
    // Sleep arrives on the step from 1 to 0, so a yawnTurns of 2 passes one round's end and takes
    // effect at the next.
    inflictBattleStatus(ctx_, *this, side, StatusKind::Sleep, side, StatusSource::EndOfRound, false);
  }
  // The triggers run a second time because damage, confusion or Yawn's sleep may have come since
  // the first pass.
  applyHeldItemTriggers(battleSideOf(side), side ? battle.playerActive : battle.opponentActive);
  if (battler.hp > 0) {
    applyHeldItemHpChange(side, true);
    settleFaints();
  }
  // This comes after Yawn so that a battler put to sleep just now also loses its Bide and rampage;
  // the rampage ends here without confusion.
  if (battler.status == 4) {
    clearBide(battler);
    battler.rampageTurns = 0;
    battler.rampageMove.clear();
  }
  // These flags hold for a single round and must be down before the next one, or a flinch or a
  // protection would carry over.
  battler.flinched = false;
  battler.protecting = false;
  battler.enduring = false;
  battler.freezeStarted = false;
  return endOfRoundStopCheck();
}

}  // namespace yorl
