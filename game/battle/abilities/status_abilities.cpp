// Statuses put on by abilities and side effects, the abilities that react to a status, to contact and to the end of
// a round, and what a battler takes with it when it withdraws or faints.
#include <algorithm>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/moves/attack_contract.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/stage_rules.h"
#include "game/battle/rules/status_rules.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Applies what abilities do around statuses, contact, round ends and leaving the field, changing
// the active battlers and speaking each result. inflictBattleStatus and applyStatusReactions call
// each other, so that Synchronize can hand a status back, and the synchronizeAllowed flag ends
// that exchange. applyHitAbilities runs the contact ability first, then the reactions, then
// pending entry abilities. applyEndTurnAbility splits a round's end into a weather phase and a
// later one. Sides are booleans, true for the player's, and this function maps them to 0 and 1 for
// the per-side arrays of the battle state.
std::size_t abilitySideIndex(bool side) { return side ? 0 : 1; }

BattleWeather currentBattleWeather(FeatureContext& ctx, BattleFeature& flow) {
  // Worked out anew on each call, so a Cloud Nine holder that has just entered or left is taken
  // into account.
  return weatherOf(ctx.tools.battle.weatherName, flow.activeBattler(true), flow.activeBattler(false));
}

std::string abilitySubject(BattleFeature& flow, bool side) {
  return flow.battlerRoleText(flow.activeBattler(side), side, BattleRole::Subject, true);
}

// The ability is the battler's current one and not suppressed.
bool holdsAbility(const Zevuduz& battler, std::int32_t ability) {
  // The suppression flag is tested apart from the id, because currentAbility still names an
  // ability that is suppressed.
  return !battler.abilitySuppressed && currentAbility(battler) == ability;
}

// The record's marks, or a battler that keeps up an uproar right now.
UproarFlags uproarMarks(FeatureContext& ctx, BattleFeature& flow) {
  const UproarFlags& marks = ctx.tools.battle.uproar;
  return {marks[0] || flow.activeBattler(true).uproarTurns > 0, marks[1] || flow.activeBattler(false).uproarTurns > 0};
}

void sayStatusLine(FeatureContext& ctx, std::string text) {
  ctx.tools.present(std::move(text), AudioEvent::Damage, true);
}

// Raises the battler's Speed by one stage through its own ability; true when it rose.
bool raiseSpeedByAbility(Zevuduz& battler, std::int32_t ability) {
  // The battler stands on both sides of the request, since it raises its own Speed. Stage index 4
  // is Speed.
  StatStageTarget target;
  target.abilities = AbilityPair{ability, ability};
  target.self = true;
  const StatStageOutcome outcome =
      resolveStatStageRequest(battler.stages[4], StatStageRequest{4, 1, StatusSource::Ability}, target);
  battler.stages[4] = outcome.newStage;
  // Code 0 alone counts as a rise; callers speak their line only then, so a Speed that cannot go
  // up stays unannounced.
  return outcome.code == 0;
}

// Meant for the primary kinds alone: anything not listed falls to the default and is told as
// frozen. Both poison kinds share one line.
void sayPrimaryStatus(FeatureContext& ctx, StatusKind kind, const std::string& subject) {
  switch (kind) {
    case StatusKind::Poison:
    case StatusKind::BadPoison:
      sayStatusLine(
          ctx, ctx.tools.localize("battle.ability.status.poison", "{zevuduz} is poisoned.", {{"zevuduz", subject}}));
      break;
    case StatusKind::Burn:
      sayStatusLine(ctx,
                    ctx.tools.localize("battle.ability.status.burn", "{zevuduz} is burned.", {{"zevuduz", subject}}));
      break;
    case StatusKind::Paralysis:
      sayStatusLine(ctx, ctx.tools.localize("battle.ability.status.paralysis", "{zevuduz} is paralyzed.",
                                            {{"zevuduz", subject}}));
      break;
    case StatusKind::Sleep:
      sayStatusLine(
          ctx, ctx.tools.localize("battle.ability.status.sleep", "{zevuduz} falls asleep.", {{"zevuduz", subject}}));
      break;
    default:
      sayStatusLine(ctx, ctx.tools.localize("battle.ability.status.freeze", "{zevuduz} is frozen solid.",
                                            {{"zevuduz", subject}}));
      break;
  }
}

// Rough Skin and Aftermath: a share of the attacker's maximum HP, unless Magic Guard keeps it off.
void contactDamage(FeatureContext& ctx, BattleFeature& flow, bool attackerSide, std::int32_t ability,
                   std::int32_t divisor) {
  Zevuduz& attacker = flow.activeBattler(attackerSide);
  if (holdsAbility(attacker, kMagicGuard)) return;
  // At least 1 HP is taken even when the division gives 0. With a divisor of 8, 100 maximum HP
  // loses 12, and 5 maximum HP loses 1 instead of 0.
  const std::int32_t damage = std::max(1, flow.battlerMaxHp(attacker) / divisor);
  // The old HP is kept because the message at the end needs both it and the new value already
  // stored in the battler.
  const std::int32_t before = attacker.hp;
  // The full amount is reported, not what was left: with 5 HP and 12 damage this passes -12, while
  // the HP stops at 0.
  markHitByHpChange(attacker, -damage);
  attacker.hp = std::max(0, attacker.hp - damage);
  const std::string text = ctx.tools.localize(
      "battle.ability.contact_damage", "{zevuduz} is hurt by {target}'s {ability}.",
      {{"zevuduz", abilitySubject(flow, attackerSide)},
       {"target", flow.battlerRoleText(flow.activeBattler(!attackerSide), !attackerSide, BattleRole::Of, false)},
       {"ability", localizedAbilityName(ctx.tools.localization, ability)}});
  ctx.tools.present(ctx.links.get<ZevuduzTexts>().hpChangeText(attacker, before, text), AudioEvent::Damage, true);
}

void healByAbility(FeatureContext& ctx, BattleFeature& flow, bool side, std::int32_t heal, std::string text) {
  Zevuduz& battler = flow.activeBattler(side);
  const std::int32_t before = battler.hp;
  // Heals at least 1 and stops at the maximum: 95 of 100 HP with a heal of 12 ends at 100.
  battler.hp = std::min(flow.battlerMaxHp(battler), battler.hp + std::max(1, heal));
  ctx.tools.present(ctx.links.get<ZevuduzTexts>().hpChangeText(battler, before, text), AudioEvent::Healing, true);
}

// Gives at most one weather effect per call, as each branch that acts leaves the function or is
// the last. The caller makes sure the battler is still standing.
void applyWeatherAbility(FeatureContext& ctx, BattleFeature& flow, bool side) {
  Zevuduz& battler = flow.activeBattler(side);
  const BattleWeather weather = currentBattleWeather(ctx, flow);
  if (weather.negated) return;
  const std::int32_t ability = activeAbility(battler);
  const std::int32_t maxHp = flow.battlerMaxHp(battler);
  // A battler in the hidden turn of Dig or Dive is out of reach of sun damage and of the hail that
  // feeds Ice Body.
  const bool sheltered = battler.chargingMove == "dig" || battler.chargingMove == "dive";
  const std::string subject = abilitySubject(flow, side);
  const auto abilityName = [&ctx, ability] { return localizedAbilityName(ctx.tools.localization, ability); };
  // Tested before the HP comparison below, because the loss applies at full HP too. For 100
  // maximum HP it is 12.
  if (weather.kind == 1 && (ability == kSolarPower || ability == kDrySkin) && !sheltered) {
    const std::int32_t damage = std::max(1, maxHp / 8);
    const std::int32_t before = battler.hp;
    markHitByHpChange(battler, -damage);
    battler.hp = std::max(0, battler.hp - damage);
    ctx.tools.present(
        ctx.links.get<ZevuduzTexts>().hpChangeText(
            battler, before,
            ctx.tools.localize("battle.ability.sun_damage", "{zevuduz} loses HP in the sunlight due to {ability}.",
                               {{"zevuduz", subject}, {"ability", abilityName()}})),
        AudioEvent::Damage, true);
    return;
  }
  if (battler.hp < maxHp) {
    // Rain heals even a battler that is underwater; hail does not reach one below ground or water.
    if (weather.kind == 2 && ability == kDrySkin) {
      healByAbility(ctx, flow, side, maxHp / 8,
                    ctx.tools.localize("battle.ability.dry_skin", "{zevuduz} recovers in the rain thanks to Dry Skin.",
                                       {{"zevuduz", subject}}));
      return;
    }
    // A sixteenth here against the eighth of Dry Skin above: with 160 maximum HP that is 10
    // instead of 20.
    if ((weather.kind == 2 && ability == kRainDish) || (weather.kind == 4 && ability == kIceBody && !sheltered)) {
      healByAbility(ctx, flow, side, maxHp / 16,
                    ctx.tools.localize("battle.ability.recover", "{zevuduz} recovers thanks to {ability}.",
                                       {{"zevuduz", subject}, {"ability", abilityName()}}));
      return;
    }
    // Hydration below works only in rain, so a hurt battler in other weather is done. In rain it
    // goes on, since it may have a status to cure.
    if (weather.kind != 2) return;
  }
  // Being outside the HP test, this cures a battler at full health as well as a hurt one.
  if (ability == kHydration && weather.kind == 2 && battler.status != 0) {
    clearPrimaryStatus(battler);
    announceAbilityRecovery(ctx, flow, side, kHydration);
  }
}

}  // namespace

// Kinds beyond Freeze are checked and set here, while primary ones are left to checkPrimaryStatus.
// A refusal returns false without a message, so a caller that wants a failure told must do it
// itself.
bool inflictBattleStatus(FeatureContext& ctx, BattleFeature& flow, bool targetSide, StatusKind kind, bool sourceSide,
                         StatusSource source, bool synchronizeAllowed) {
  BattleState& battle = ctx.tools.battle;
  Zevuduz& target = flow.activeBattler(targetSide);
  const Zevuduz& origin = flow.activeBattler(sourceSide);
  // The causing battler stands as user and the receiving one as target, so a Mold Breaker on the
  // causing side can get past a protecting ability. When both sides are the same, one battler
  // fills both places.
  const AbilityPair abilities{activeAbility(origin), activeAbility(target)};
  const std::int32_t safeguard = battle.safeguardTurns[abilitySideIndex(targetSide)];
  const BattleWeather weather = currentBattleWeather(ctx, flow);
  const std::string subject = abilitySubject(flow, targetSide);
  // Relies on the order of StatusKind: 0 to 5 are the primary statuses, and 6 to 8 are confusion,
  // infatuation and flinch. A new kind must be placed with this comparison in mind.
  if (static_cast<std::int32_t>(kind) > static_cast<std::int32_t>(StatusKind::Freeze)) {
    if (target.hp < 1 || isStatusShielded(target, safeguard, kind, source) ||
        abilityPreventsStatus(abilities, kind, source, weather)) {
      return false;
    }
    // Leaves without a message and without applyStatusReactions, since the flinch shows only when
    // the battler tries to act.
    if (kind == StatusKind::Flinch) {
      // Steadfast reacts when the flinch stops the move, not when it is set.
      target.flinched = true;
      return true;
    }
    if (kind == StatusKind::Infatuation) {
      const auto hasGender = [](const Zevuduz& battler) { return gen4::genderOf(battler) != Gender::Genderless; };
      // Infatuation needs two battlers that both have a gender, and different ones; a battler
      // already infatuated is refused too.
      if (target.infatuated || !hasGender(target) || !hasGender(origin) ||
          gen4::genderOf(target) == gen4::genderOf(origin)) {
        return false;
      }
      target.infatuated = true;
      sayStatusLine(ctx, ctx.tools.localize(
                             "battle.ability.status.infatuation", "{zevuduz} falls in love with {source}.",
                             {{"zevuduz", subject},
                              {"source", flow.battlerRoleText(origin, sourceSide, BattleRole::Accusative, false)}}));
    } else {
      // Running confusion is not renewed. The test also stands before the random draw, so a
      // refused attempt does not advance the random numbers.
      if (target.confusionTurns != 0) return false;
      target.confusionTurns = ctx.tools.random.nextInRange(2, 5);
      sayStatusLine(ctx, ctx.tools.localize("battle.ability.status.confusion", "{zevuduz} becomes confused.",
                                            {{"zevuduz", subject}}));
    }
    applyStatusReactions(ctx, flow, targetSide, kind, sourceSide, source, synchronizeAllowed);
    return true;
  }
  const std::int32_t answer = checkPrimaryStatus(ctx.tools.database, target, kind, ctx.tools.random, abilities, weather,
                                                 source, safeguard, uproarMarks(ctx, flow));
  // An answer of 0 means the status took hold; any other one is a refusal.
  if (answer != 0) return false;
  // Spoken before the reactions, so the line for this status comes ahead of the one Synchronize
  // may cause on the other side.
  sayPrimaryStatus(ctx, kind, subject);
  applyStatusReactions(ctx, flow, targetSide, kind, sourceSide, source, synchronizeAllowed);
  return true;
}

void applyStatusReactions(FeatureContext& ctx, BattleFeature& flow, bool targetSide, StatusKind kind, bool sourceSide,
                          StatusSource source, bool synchronizeAllowed) {
  Zevuduz& battler = flow.activeBattler(targetSide);
  if (kind == StatusKind::Flinch) {
    // A suppressed Steadfast does nothing, and neither does one whose holder has no HP left.
    if (battler.hp <= 0 || !holdsAbility(battler, kSteadfast)) return;
    if (raiseSpeedByAbility(battler, kSteadfast)) {
      ctx.tools.present(ctx.tools.localize("battle.ability.steadfast", "{zevuduz} raises Speed with Steadfast.",
                                           {{"zevuduz", abilitySubject(flow, targetSide)}}),
                        AudioEvent::MenuMove, false);
    }
    return;
  }
  // A status the battler brought on itself, or one from a hazard or the end of a round, is not passed back.
  if (sourceSide == targetSide || !synchronizeAllowed || source == StatusSource::Self ||
      source == StatusSource::Hazard || source == StatusSource::EndOfRound) {
    return;
  }
  // Kinds 0 to 3 are the two poisons, burn and paralysis. Sleep, freeze and the kinds above them
  // stay with the battler.
  if (!holdsAbility(battler, kSynchronize) || static_cast<std::int32_t>(kind) > 3) return;
  // Bad poison goes back as ordinary poison.
  const StatusKind passed = kind == StatusKind::BadPoison ? StatusKind::Poison : kind;
  // The sides swap roles: the battler that caused the status now receives it. Passing false for
  // synchronizeAllowed stops the chain here; with true, two Synchronize holders could keep
  // answering each other.
  inflictBattleStatus(ctx, flow, sourceSide, passed, targetSide, StatusSource::Ability, false);
}

// Here the defender's ability acts on the attacker, so the statuses below name the attacker's side
// as target and the defender's as source.
void applyContactAbilities(FeatureContext& ctx, BattleFeature& flow, bool attackerSide, const gen4::MoveData& move,
                           std::int32_t damage, bool /*critical*/, bool skip, bool skipToo, bool synchronizeAllowed) {
  if (damage < 0) throw std::invalid_argument("Invalid hit damage");
  Zevuduz& attacker = flow.activeBattler(attackerSide);
  const Zevuduz& defender = flow.activeBattler(!attackerSide);
  const std::int32_t ability = activeAbility(defender);
  // Needs a contact move that took HP and an attacker still standing. The defender's HP is left to
  // the single abilities, as Aftermath requires a fallen holder.
  if (skip || skipToo || damage == 0 || !move.contact || attacker.hp <= 0) return;
  switch (ability) {
    case kStatic:
    case kPoisonPoint:
    case kFlameBody:
    case kEffectSpore: {
      // Goes on for 0, 1 and 2 out of 0 to 9, three values in ten. An attacker with a status
      // leaves before the draw, so no random number is used up.
      if (attacker.status != 0 || ctx.tools.random.nextInRange(0, 9) > 2) return;
      // The last choice is right for Flame Body and only provisional for Effect Spore, which
      // replaces it just below.
      StatusKind kind = ability == kStatic        ? StatusKind::Paralysis
                        : ability == kPoisonPoint ? StatusKind::Poison
                                                  : StatusKind::Burn;
      if (ability == kEffectSpore) {
        static constexpr std::array<StatusKind, 3> kSpores{StatusKind::Poison, StatusKind::Paralysis,
                                                           StatusKind::Sleep};
        // A second draw picks among the three entries, so its bounds must follow the array if an
        // entry is added or removed.
        kind = kSpores[static_cast<std::size_t>(ctx.tools.random.nextInRange(0, 2))];
      }
      inflictBattleStatus(ctx, flow, attackerSide, kind, !attackerSide, StatusSource::Ability, synchronizeAllowed);
      return;
    }
    case kCuteCharm:
      // Unlike the status abilities above, this one needs its holder to survive the hit.
      if (defender.hp <= 0 || attacker.infatuated) return;
      if (ctx.tools.random.nextInRange(0, 9) <= 2) {
        inflictBattleStatus(ctx, flow, attackerSide, StatusKind::Infatuation, !attackerSide, StatusSource::Ability,
                            synchronizeAllowed);
      }
      return;
    case kAftermath:
      // Only the hit that knocked the holder out sets it off, and Damp on a standing battler stops it.
      if (defender.hp > 0 || (attacker.hp > 0 && holdsAbility(attacker, kDamp))) return;
      // Takes a quarter of the attacker's maximum HP, twice the share of Rough Skin. contactDamage
      // still spares a Magic Guard holder.
      contactDamage(ctx, flow, attackerSide, ability, 4);
      return;
    case kRoughSkin:
      contactDamage(ctx, flow, attackerSide, ability, 8);
      return;
    default:
      return;
  }
}

// Works from the finished result of a hit and must run once the hit's own changes are stored,
// because it reads the battlers as they now are. A healing sacrifice or Baton Pass ends it before
// any ability acts.
void applyHitAbilities(FeatureContext& ctx, BattleFeature& flow, const AttackResult& result,
                       const AttackNarrationContext& context) {
  if (!ctx.tools.battle.running || result.healingSacrifice != 0 ||
      result.switchKind == gen4::AttackSwitchKind::BatonPass) {
    return;
  }
  const gen4::MoveData* data = gen4::findMoveData(result.move);
  const bool attackerSide = context.userSide;
  const bool targetSide = context.targetSide;
  // For Pursuit and U-turn the contact ability is the last thing handled; status reactions and
  // entry abilities are left out.
  const bool contactOnly = context.pursuit || result.switchKind == gen4::AttackSwitchKind::UTurn;
  if (context.pursuit && result.hitKind != 1) return;
  // Taken before the contact ability runs, so the comparison further down can tell a status the
  // attacker gained since from one it had already.
  const std::int32_t attackerStatus = flow.activeBattler(attackerSide).status;
  if (data != nullptr && attackerSide != targetSide) {
    // The HP loss is raised to at least 0 because applyContactAbilities throws on a negative
    // damage. Synchronize is held back here with false, as the attacker's reaction comes after the
    // target's below.
    applyContactAbilities(ctx, flow, attackerSide, *data, std::max(0, result.hpLost), result.critical,
                          result.hitKind == 2, false, false);
  }
  if (contactOnly) return;
  // Only poison, burn and paralysis are passed on; bad poison keeps its kind here.
  const auto passOn = [&](bool side, std::int32_t status, StatusSource source) {
    if (status < 1 || status > 3) return;
    const Zevuduz& battler = flow.activeBattler(side);
    // Status 1 stands for both poisons, and a running toxic counter marks the bad one. Burn is 2
    // and paralysis 3 in the battler and in StatusKind alike, so those can be cast; casting 1
    // would always give BadPoison.
    const StatusKind kind = status == 1 ? (battler.toxicCounter != 0 ? StatusKind::BadPoison : StatusKind::Poison)
                                        : static_cast<StatusKind>(status);
    applyStatusReactions(ctx, flow, side, kind, !side, source, true);
  };
  if (attackerSide != targetSide) {
    // A status from a move of damage class 2 counts as the move's own effect, otherwise as a
    // secondary one. Without a table row it is taken as secondary.
    passOn(targetSide, result.inflictedStatus,
           data != nullptr && data->damageClass == 2 ? StatusSource::Move : StatusSource::Secondary);
  }
  const std::int32_t newStatus = flow.activeBattler(attackerSide).status;
  // Here the attacker is the one affected, so with Synchronize it hands the status to the
  // defender's side.
  if (newStatus != attackerStatus) passOn(attackerSide, newStatus, StatusSource::Ability);
  // Comes last, so an ability gained through this hit acts after the hit's own reactions. The
  // false leaves held items out.
  if (result.abilityEntrySides != 0) applySwitchInAbilities(ctx, flow, false);
}

void applyEndTurnAbility(FeatureContext& ctx, BattleFeature& flow, bool side, std::uint32_t phase) {
  BattleState& battle = ctx.tools.battle;
  if (!battle.running) return;
  // Checked after the running test, so a call for a battle that is over returns quietly whatever
  // phase it names.
  if (phase > 1) throw std::invalid_argument("Invalid endturn phase");
  Zevuduz& battler = flow.activeBattler(side);
  if (battler.hp <= 0) return;
  if (phase == 0) {
    applyWeatherAbility(ctx, flow, side);
    return;
  }
  const std::int32_t ability = activeAbility(battler);
  // Draws a number only when there is a status to cure, and succeeds for 0, 1 and 2 out of 0 to 9.
  if (ability == kShedSkin && battler.status != 0 && ctx.tools.random.nextInRange(0, 9) <= 2) {
    clearPrimaryStatus(battler);
    announceAbilityRecovery(ctx, flow, side, kShedSkin);
  }
  // Speed Boost waits out the round in which its holder entered.
  if (ability == kSpeedBoost && battler.enteredRound != battle.roundNumber &&
      raiseSpeedByAbility(battler, kSpeedBoost)) {
    ctx.tools.present(ctx.tools.localize("battle.ability.speed_boost", "{zevuduz} raises Speed with Speed Boost.",
                                         {{"zevuduz", abilitySubject(flow, side)}}),
                      AudioEvent::MenuMove, false);
  }
}

// Does nothing for a battler that has fainted or has no status, so it can be called for any
// withdrawal.
void cureStatusByAbility(FeatureContext& ctx, BattleFeature& flow, bool side) {
  Zevuduz& battler = flow.activeBattler(side);
  if (battler.hp <= 0 || battler.status == 0) return;
  std::int32_t ability = currentAbility(battler);
  if (ability != kNaturalCure) {
    // Only Natural Cure works as the current ability; the others cure as the species' own ability, so one that
    // was suppressed or replaced still cures on the way out.
    ability = gen4::abilityOf(battler.species, battler);
    // The sign is tested before the cast for the same reason as in the ability hooks: a negative
    // id would turn into a large positive one.
    if (ability < 0 || !toGen4Ability(static_cast<std::uint32_t>(ability))) {
      throw std::invalid_argument("Invalid species ability");
    }
    const std::int32_t status = battler.status;
    // Each ability cures just the status it guards against: Limber 3, Insomnia and Vital Spirit 4,
    // Immunity 1, Magma Armor 5 and Water Veil 2. Limber on a burned battler therefore cures
    // nothing.
    const bool cures = (ability == kLimber && status == 3) ||
                       ((ability == kInsomnia || ability == kVitalSpirit) && status == 4) ||
                       (ability == kImmunity && status == 1) || (ability == kMagmaArmor && status == 5) ||
                       (ability == kWaterVeil && status == 2);
    if (!cures) return;
  }
  clearPrimaryStatus(battler);
  // Names the ability that did the curing, which may be the species' own rather than the current
  // one.
  announceAbilityRecovery(ctx, flow, side, ability);
}

// Must run while the leaving battler is still the active one of its side, since both battlers are
// fetched through activeBattler.
void withdrawBattler(FeatureContext& ctx, BattleFeature& flow, bool side, bool cure) {
  // The cure comes before the resets below, because it reads the current ability and these flags
  // describe what happened to it during the stay.
  if (cure) cureStatusByAbility(ctx, flow, side);
  Zevuduz& leaving = flow.activeBattler(side);
  Zevuduz& foe = flow.activeBattler(!side);
  const auto sideIndex = static_cast<std::int32_t>(abilitySideIndex(side));
  releaseLockOn(leaving, foe, sideIndex);
  // A single battle has one binder for the foe: the battler that leaves.
  if (foe.bindTurns > 0) foe.bindTurns = 0;
  endUproar(leaving, ctx.tools.battle.uproar, sideIndex);
  // These fields last for one stay on the field. Clearing usedEntryAbilities lets the entry
  // abilities act again on a return, and a leftover override or suppression would otherwise follow
  // the battler back in.
  leaving.abilityOverridden = false;
  leaving.abilitySuppressed = false;
  leaving.usedEntryAbilities = 0;
  leaving.itemLost = false;
  leaving.enteredRound = 0;
}

void releaseFaintedLinks(FeatureContext& ctx, BattleFeature& flow) {
  if (!ctx.tools.battle.running) return;
  // Both sides are looked at, so when both battlers have fainted each gets its links released.
  for (const bool side : {true, false}) {
    Zevuduz& fainted = flow.activeBattler(side);
    if (fainted.hp > 0) continue;
    fainted.bindTurns = 0;
    // The opponent is freed as well, since the battler that held it can no longer do so.
    flow.activeBattler(!side).bindTurns = 0;
    // Takes the marks of the battle record along with the battler, because uproarMarks counts
    // either of them as an uproar.
    endUproar(fainted, ctx.tools.battle.uproar, static_cast<std::int32_t>(abilitySideIndex(side)));
    clearLockOn(fainted);
  }
}

}  // namespace yorl
