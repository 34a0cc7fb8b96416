// The fixed order of a round's close; each effect speaks its own line at once.
#include "game/battle/flow/end_of_round.h"

#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/feature_context.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/moves/variable_power.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Runs the shared part of a round's close: applyRoundClose counts down side conditions, resolves
// Wish, advances the weather and its damage, then passes the battlers' own effects to a hook.
// Per-side arrays hold the player's side at index 0 and the foe's at 1, which is the mapping made
// here from a side flag of true or false. Lines are presented as each effect is applied, so the
// order of calls is also the order the player hears. makeWish stands outside the sequence and
// plants the state that a later close resolves.
std::size_t roundCloseSide(bool side) { return side ? 0 : 1; }

void sayRoundLine(FeatureContext& ctx, const std::string& text) {
  ctx.tools.present(text, AudioEvent::MenuMove, false);
}

std::int32_t roundCloseMaxHp(FeatureContext& ctx, const Zevuduz& battler) {
  return zevuduzStat(ctx.tools.database.species.at(battler.species), battler, 0);
}

// An egg may carry HP but cannot battle, so the player's party is asked with requireNoEgg; the
// opponents are counted by HP alone.
bool sideCanFight(const std::vector<Zevuduz>& party, bool requireNoEgg) {
  return std::any_of(party.begin(), party.end(),
                     [&](const Zevuduz& member) { return member.hp > 0 && (!requireNoEgg || member.eggSteps == 0); });
}

bool bothSidesFight(FeatureContext& ctx) {
  return sideCanFight(ctx.tools.state.party, true) && sideCanFight(ctx.tools.battle.opponents, false);
}

void countDownGuard(FeatureContext& ctx, std::array<std::int32_t, 2>& turns, const char* ownKey, const char* ownText,
                    const char* foeKey, const char* foeText, std::size_t index) {
  // A count of 0 means the guard is not up. A count of 5 drops to 4 in silence, and 1 drops to 0
  // with the closing line.
  if (turns[index] < 1) return;
  const bool ends = turns[index] == 1;
  --turns[index];
  if (ends) sayRoundLine(ctx, index == 0 ? ctx.tools.localize(ownKey, ownText) : ctx.tools.localize(foeKey, foeText));
}

void applyWish(FeatureContext& ctx, BattleFeature& flow, bool side) {
  BattleState& battle = ctx.tools.battle;
  const std::size_t index = roundCloseSide(side);
  const std::int32_t turns = battle.wishTurns[index];
  if (turns == 0) return;
  const std::vector<Zevuduz>& party = side ? ctx.tools.state.party : battle.opponents;
  const std::int32_t slot = battle.wishSlot[index];
  // This check comes after the return for 0 turns, because a resolved Wish leaves its slot at -1,
  // which would be rejected here.
  if (turns < 0 || turns > 2 || slot < 0 || slot >= static_cast<std::int32_t>(party.size())) {
    throw std::invalid_argument("Invalid Wish state");
  }
  battle.wishTurns[index] = turns - 1;
  // makeWish sets 2, so the close of the same round only brings the count to 1, and the next close
  // grants the Wish.
  if (turns == 2) return;
  // The name comes from the stored slot, so the wisher is still credited after switching out,
  // while the healing goes to whoever is active now.
  const std::string source =
      battlerRolePhrase(flow.battlerLabel(party[static_cast<std::size_t>(slot)], side), BattleRole::Of, false)
          .render(ctx.tools.localization);
  battle.wishSlot[index] = -1;
  Zevuduz& battler = flow.activeBattler(side);
  // The count and slot are already cleared, so a Wish that finds a fainted battler is spent and
  // not held for a replacement.
  if (battler.hp <= 0) return;
  const std::string opening =
      ctx.tools.localize("battle.round.wish", "The wish made by {source} came true! ", {{"source", source}});
  const std::string name = flow.battlerRoleText(battler, side, BattleRole::Subject, true);
  const std::int32_t maxHp = roundCloseMaxHp(ctx, battler);
  if (battler.healBlockTurns > 0) {
    sayRoundLine(
        ctx, opening + ctx.tools.localize("battle.round.heal_block", "{name} cannot recover HP because of Heal Block.",
                                          {{"name", name}}));
    return;
  }
  if (battler.hp >= maxHp) {
    sayRoundLine(ctx,
                 opening + ctx.tools.localize("battle.round.hp_full", "{name} already has full HP.", {{"name", name}}));
    return;
  }
  const std::int32_t before = battler.hp;
  // Half of the receiver's own maximum, at least 1 and capped at full: with a maximum of 101 the
  // heal is 50, so 70 HP ends at 101 and not 120.
  battler.hp = std::min(maxHp, battler.hp + std::max(1, maxHp / 2));
  ctx.tools.present(battleHpChangeText(ctx, battler, before,
                                       opening + ctx.tools.localize("battle.round.wish_heal", "{name} restores HP.",
                                                                    {{"name", name}})),
                    AudioEvent::Healing, true);
}

void countWeather(FeatureContext& ctx) {
  BattleState& battle = ctx.tools.battle;
  if (battle.weatherName.empty()) return;
  // The name is copied because the state's own is cleared when the weather ends, and the choice of
  // line below still needs it.
  const std::string name = battle.weatherName;
  bool ended = false;
  // Weather with a name but 0 turns has no countdown: it lasts and repeats its line each round.
  if (battle.weatherTurns > 0) {
    ended = battle.weatherTurns == 1;
    --battle.weatherTurns;
    // Clearing the name here, before applyWeatherDamage reads it, means the round in which the
    // weather ends is already without its damage.
    if (ended) battle.weatherName.clear();
  }
  if (name == "sun") {
    sayRoundLine(ctx, ended ? ctx.tools.localize("battle.round.sun_end", "The harsh sunlight faded.")
                            : ctx.tools.localize("battle.round.sun_continue", "The sunlight is strong."));
  } else if (name == "rain") {
    sayRoundLine(ctx, ended ? ctx.tools.localize("battle.round.rain_end", "The rain stopped.")
                            : ctx.tools.localize("battle.round.rain_continue", "Rain continues to fall."));
  } else if (name == "sand") {
    sayRoundLine(ctx, ended ? ctx.tools.localize("battle.round.sand_end", "The sandstorm subsided.")
                            : ctx.tools.localize("battle.round.sand_continue", "The sandstorm rages."));
  } else if (name == "hail") {
    sayRoundLine(ctx, ended ? ctx.tools.localize("battle.round.hail_end", "The hail stopped.")
                            : ctx.tools.localize("battle.round.hail_continue", "Hail continues to fall."));
  }
}

bool hasRoundType(const Species& species, std::initializer_list<std::int32_t> types) {
  for (const std::int32_t type : types) {
    // The second type is compared only when the species has one, so a leftover value in that field
    // cannot grant immunity.
    if (species.firstType == type || (species.hasSecondType && species.secondType == type)) return true;
  }
  return false;
}

void applyWeatherDamage(FeatureContext& ctx, BattleFeature& flow, bool side) {
  Zevuduz& battler = flow.activeBattler(side);
  if (battler.hp <= 0) return;
  const BattleWeather weather =
      weatherOf(ctx.tools.battle.weatherName, flow.activeBattler(true), flow.activeBattler(false));
  // Weather that is negated with these two battlers on the field does no harm, nor does it reach
  // one that is out of sight in the charging turn of Dig or Dive.
  if (weather.negated || battler.chargingMove == "dig" || battler.chargingMove == "dive") return;
  const Species species = effectiveSpecies(ctx.tools.database, battler);
  IndirectDamageKind kind = 0;
  std::string text;
  const std::string name = flow.battlerRoleText(battler, side, BattleRole::Subject, true);
  if (weather.kind == 4 && !hasRoundType(species, {5})) {
    kind = 9;
    text = ctx.tools.localize("battle.round.hail_damage", "{name} is pelted by hail.", {{"name", name}});
  } else if (weather.kind == 3 && !hasRoundType(species, {8, 12, 16})) {
    kind = 8;
    text = ctx.tools.localize("battle.round.sand_damage", "{name} is buffeted by the sandstorm.", {{"name", name}});
  } else {
    return;
  }
  // The kind tells the ability check which weather is hurting, so an ability can block one and not
  // the other.
  if (abilityPreventsIndirectDamage(activeAbility(battler), kind)) return;
  // A sixteenth, rounded down but at least 1: a maximum of 100 gives 6, and a maximum of 10 gives
  // 1 where the division alone gives 0.
  const std::int32_t damage = std::max(1, roundCloseMaxHp(ctx, battler) / 16);
  const std::int32_t before = battler.hp;
  markHitByHpChange(battler, -damage);
  battler.hp = std::max(0, battler.hp - damage);
  ctx.tools.present(battleHpChangeText(ctx, battler, before, text), AudioEvent::Damage, true);
}

}  // namespace

// The HP change spoken after a base text: exact for the player's battlers, in percentage points for the foe.
std::string battleHpChangeText(FeatureContext& ctx, const Zevuduz& battler, std::int32_t previousHp,
                               const std::string& base) {
  return ctx.links.get<ZevuduzTexts>().hpChangeText(battler, previousHp, base);
}

void endSideEffects(FeatureContext& ctx, std::array<std::int32_t, 2>& turns, const std::string& move) {
  for (std::size_t index = 0; index < 2; ++index) {
    // Both sides are counted in one call, the player's first whatever the turn order, so call this
    // once per condition and round or it runs out early.
    if (turns[index] < 1) continue;
    const bool ends = turns[index] == 1;
    --turns[index];
    if (!ends) continue;
    const std::string name = battleMove(move).render(ctx.tools.localization);
    sayRoundLine(ctx, index == 0
                          ? ctx.tools.localize("battle.round.side_own_end", "{move} no longer supports your team.",
                                               {{"move", name}})
                          : ctx.tools.localize("battle.round.side_foe_end",
                                               "{move} no longer supports the opposing team.", {{"move", name}}));
  }
}

bool makeWish(FeatureContext& ctx, bool side) {
  BattleState& battle = ctx.tools.battle;
  const std::size_t index = roundCloseSide(side);
  // A pending Wish is left untouched, so repeating the move can neither restart its count nor
  // change whose Wish it is.
  if (battle.wishTurns[index] != 0) return false;
  battle.wishTurns[index] = 2;
  // The slot is noted along with the count because the wisher may have left the field when the
  // Wish comes true.
  battle.wishSlot[index] = side ? battle.playerActive : battle.opponentActive;
  return true;
}

void applyRoundClose(FeatureContext& ctx, BattleFeature& flow) {
  BattleState& battle = ctx.tools.battle;
  if (!battle.running) return;
  releaseFaintedLinks(ctx, flow);
  // When one side has nobody left to fight, none of the counters below move and no line about them
  // is spoken.
  if (!bothSidesFight(ctx)) return;
  flow.settleFaints();
  flow.updateTurnOrder();
  // The order is fixed here, after updateTurnOrder, and serves Wish, weather damage and the hook
  // alike.
  const std::array<bool, 2> order{battle.playerMovesFirst, !battle.playerMovesFirst};
  endSideEffects(ctx, battle.reflectTurns, "reflect");
  endSideEffects(ctx, battle.lightScreenTurns, "light_screen");
  for (std::size_t index = 0; index < 2; ++index) {
    countDownGuard(ctx, battle.mistTurns, "battle.round.mist_own_end", "Mist no longer protects your team.",
                   "battle.round.mist_foe_end", "Mist no longer protects the opposing team.", index);
    countDownGuard(ctx, battle.safeguardTurns, "battle.round.safeguard_own_end",
                   "Safeguard no longer protects your team.", "battle.round.safeguard_foe_end",
                   "Safeguard no longer protects the opposing team.", index);
  }
  // Tailwind is kept in two separate fields, so it goes through a temporary array and has to be
  // written back, or the countdown would be lost.
  std::array<std::int32_t, 2> tailwind{battle.playerTailwind, battle.opponentTailwind};
  endSideEffects(ctx, tailwind, "tailwind");
  battle.playerTailwind = tailwind[0];
  battle.opponentTailwind = tailwind[1];
  endSideEffects(ctx, battle.luckyChantTurns, "lucky_chant");
  for (const bool side : order) applyWish(ctx, flow, side);
  // The weather is counted once for the field, before either battler can be hurt by it.
  countWeather(ctx);
  for (const bool side : order) {
    if (flow.activeBattler(side).hp <= 0) continue;
    applyEndTurnAbility(ctx, flow, side, 0);
    applyWeatherDamage(ctx, flow, side);
    // Faints are settled after each battler, so if the first one's loss decides the battle, the
    // second takes no weather damage and fog, Gravity and the hook are skipped.
    flow.settleFaints();
    if (!bothSidesFight(ctx)) return;
  }
  if (battle.fog) sayRoundLine(ctx, ctx.tools.localize("battle.round.fog", "The battlefield is shrouded in deep fog."));
  if (battle.calling.gravityTurns > 0) {
    const bool ends = battle.calling.gravityTurns == 1;
    --battle.calling.gravityTurns;
    if (ends) sayRoundLine(ctx, ctx.tools.localize("battle.round.gravity_end", "Gravity returned to normal."));
  }
  // The per-battler effects and the round counters (with the round number) follow through their own hook.
  if (flow.closeRoundForBattlers) flow.closeRoundForBattlers(order);
}

}  // namespace yorl
