// The abilities that act when a battler enters: Trace, the weather setters, Intimidate, Download, Anticipation,
// Forewarn, Frisk, the announcements and the cures of abilities that now hold.
#include <array>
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
#include "game/battle/rules/damage_formula.h"
#include "game/battle/rules/stage_rules.h"
#include "game/battle/rules/status_rules.h"

namespace yorl {

namespace {

// One bit per entry ability in a battler's record of the abilities that acted since it entered.
enum SwitchInBit : std::uint32_t {
  // Each value is its own power of two, because the pass adds a bit with |= and spent() tests it
  // with &. A battler that has used Trace and Frisk holds 1 + 32 = 33.
  kSwitchInTraceBit = 1,
  kSwitchInWeatherBit = 2,
  kSwitchInIntimidateBit = 4,
  kSwitchInDownloadBit = 8,
  kSwitchInForewarnBit = 16,
  kSwitchInFriskBit = 32,
  kSwitchInMoldBreakerBit = 64,
  kSwitchInPressureBit = 128,
  kSwitchInAnticipationBit = 256,
};

constexpr std::int32_t kSwitchInStruggleNumber = 165;
constexpr std::int32_t kSwitchInGroundType = 8;

// Each public method handles one ability for one side, where true is the player and false the
// opponent. It leaves early unless the ability holds and its bit is still clear, then sets the bit
// and acts. The bit is set even when nothing comes of the attempt, except in trace.
class SwitchInPass {
 public:
  SwitchInPass(FeatureContext& ctx, BattleFeature& flow) : ctx_(ctx), flow_(flow) {}

  // Stores the foe's ability as the battler's override. The bit is set only after every condition
  // has passed, so a Trace that met a fainted foe or another Trace can still copy on a later pass.
  void trace(bool side) {
    Zevuduz& battler = flow_.activeBattler(side);
    Zevuduz& foe = flow_.activeBattler(!side);
    if (!has(battler, kTrace) || foe.hp <= 0 || spent(battler, kSwitchInTraceBit)) return;
    // Two Trace holders that face each other both stop here, so neither copies and neither bit is
    // set.
    if (activeItemView(battler) == "griseous_orb" || currentAbility(foe) == kTrace) return;
    battler.usedEntryAbilities |= kSwitchInTraceBit;
    const std::int32_t copied = currentAbility(foe);
    battler.abilityOverride = copied;
    battler.abilityOverridden = true;
    say(ctx_.tools.localize("battle.ability.trace", "{zevuduz} uses Trace to copy {ability} from {target}.",
                            {{"zevuduz", subject(side)},
                             {"ability", localizedAbilityName(ctx_.tools.localization, copied)},
                             {"target", foePhrase(side, BattleRole::Of)}}));
  }

  // The sides run in turn order and each setter overwrites the weather. When the first to act has
  // Sand Stream and the other Snow Warning, hail is what remains.
  void weather(bool side) {
    Zevuduz& battler = flow_.activeBattler(side);
    const std::int32_t ability = activeAbility(battler);
    if ((ability != kSandStream && ability != kSnowWarning) || battler.hp <= 0 || spent(battler, kSwitchInWeatherBit)) {
      return;
    }
    battler.usedEntryAbilities |= kSwitchInWeatherBit;
    const bool sand = ability == kSandStream;
    const std::string name = sand ? "sand" : "hail";
    BattleState& battle = ctx_.tools.battle;
    // This method stores -1 for its own weather, so sand with 3 turns left is replaced and
    // announced, while sand already at -1 passes without text. The bit stays set in both cases.
    if (battle.weatherName == name && battle.weatherTurns == -1) return;
    battle.weatherName = name;
    battle.weatherTurns = -1;
    say(sand ? ctx_.tools.localize("battle.ability.sand", "{zevuduz} whips up a sandstorm.",
                                   {{"zevuduz", subject(side)}})
             : ctx_.tools.localize("battle.ability.hail", "{zevuduz} makes it hail.", {{"zevuduz", subject(side)}}));
  }

  void intimidate(bool side) {
    Zevuduz& battler = flow_.activeBattler(side);
    Zevuduz& foe = flow_.activeBattler(!side);
    if (!has(battler, kIntimidate) || spent(battler, kSwitchInIntimidateBit)) return;
    battler.usedEntryAbilities |= kSwitchInIntimidateBit;
    // The bit is already set, so an entry against a fainted foe uses up Intimidate, and a later
    // pass does not catch the replacement while the bit stands.
    if (foe.hp <= 0) return;
    StatStageTarget target;
    // The first ability belongs to the battler that causes the change, the second to the one whose
    // stage changes.
    target.abilities = AbilityPair{kIntimidate, activeAbility(foe)};
    // Mist is read for the side that would lose the stage: when the player's battler intimidates,
    // that is index 1, the opponent.
    target.mist = ctx_.tools.battle.mistTurns[side ? 1 : 0] > 0;
    target.substitute = foe.substituteHp > 0;
    const StatStageOutcome outcome =
        resolveStatStageRequest(foe.stages[0], StatStageRequest{0, -1, StatusSource::Ability}, target);
    foe.stages[0] = outcome.newStage;
    // The new stage is written whatever the code is. Code 0 reports the drop, code 2 reports that
    // the foe held out, and any other code passes without text.
    if (outcome.code == 0) {
      say(ctx_.tools.localize("battle.ability.intimidate", "{zevuduz} uses Intimidate to lower the Attack of {target}.",
                              {{"zevuduz", subject(side)}, {"target", foePhrase(side, BattleRole::Of)}}));
    } else if (outcome.code == 2) {
      say(ctx_.tools.localize("battle.ability.intimidate.blocked", "{zevuduz} cannot be intimidated.",
                              {{"zevuduz", subject(!side)}}));
    }
  }

  // Compares the foe's Defense and Special Defense, with their stages applied, and raises the
  // attacking stat that meets the lower one. battleStat counts from HP at 0, so these are stats 2
  // and 4, while the stages start with Attack, hence stages[1] and stages[3].
  void download(bool side) {
    Zevuduz& battler = flow_.activeBattler(side);
    const Zevuduz& foe = flow_.activeBattler(!side);
    if (!has(battler, kDownload) || spent(battler, kSwitchInDownloadBit)) return;
    battler.usedEntryAbilities |= kSwitchInDownloadBit;
    // A foe that has fainted or stands behind a substitute gives no boost, yet the entry is used
    // up.
    if (foe.hp <= 0 || foe.substituteHp > 0) return;
    const Species species = effectiveSpecies(ctx_.tools.database, foe);
    const std::int32_t defense = applyStatStage(battleStat(species, foe, 2), foe.stages[1]);
    const std::int32_t specialDefense = applyStatStage(battleStat(species, foe, 4), foe.stages[3]);
    // A tie goes to Special Attack: Defense 90 against Special Defense 90 raises stage 2, while 80
    // against 90 raises stage 0, Attack.
    const bool special = defense >= specialDefense;
    const std::int32_t stat = special ? 2 : 0;
    const std::int32_t ability = activeAbility(battler);
    StatStageTarget target;
    // The battler changes its own stage, so its ability fills both places of the pair.
    target.abilities = AbilityPair{ability, ability};
    target.self = true;
    const StatStageOutcome outcome = resolveStatStageRequest(battler.stages[static_cast<std::size_t>(stat)],
                                                             StatStageRequest{stat, 1, StatusSource::Ability}, target);
    battler.stages[static_cast<std::size_t>(stat)] = outcome.newStage;
    if (outcome.code != 0) return;
    say(special ? ctx_.tools.localize("battle.ability.download.special", "{zevuduz} raises Sp. Atk with Download.",
                                      {{"zevuduz", subject(side)}})
                : ctx_.tools.localize("battle.ability.download.attack", "{zevuduz} raises Attack with Download.",
                                      {{"zevuduz", subject(side)}}));
  }

  void anticipation(bool side) {
    Zevuduz& battler = flow_.activeBattler(side);
    const Zevuduz& foe = flow_.activeBattler(!side);
    if (!has(battler, kAnticipation) || spent(battler, kSwitchInAnticipationBit)) return;
    battler.usedEntryAbilities |= kSwitchInAnticipationBit;
    if (foe.hp <= 0) return;
    // One dangerous move is enough. The loop ends at the first, so the text appears once however
    // many there are.
    for (const ZevuduzMove& move : foe.moves) {
      if (makesShudder(battler, foe, move.id)) {
        say(ctx_.tools.localize("battle.ability.anticipation", "{zevuduz} shuddered!", {{"zevuduz", subject(side)}}));
        return;
      }
    }
  }

  void forewarn(bool side) {
    Zevuduz& battler = flow_.activeBattler(side);
    const Zevuduz& foe = flow_.activeBattler(!side);
    if (!has(battler, kForewarn) || spent(battler, kSwitchInForewarnBit)) return;
    battler.usedEntryAbilities |= kSwitchInForewarnBit;
    // An empty move list must stop here, because the random pick below draws up to size - 1 and
    // the text reads foe.moves.at(chosen).
    if (foe.hp <= 0 || foe.moves.empty()) return;
    // A Zevuduz knows at most five moves; a slot past the end of the list counts as a move of power 0.
    constexpr std::size_t kForewarnSlots = 5;
    std::int32_t best = 0;
    std::size_t chosen = 0;
    // A slot that equals the best so far costs one random draw, so another loop length or order of
    // tests would shift the random sequence. For powers 0, 80, 80 and 120, slot 0 ties with the
    // starting 0 and draws, slot 1 wins, slot 2 draws against slot 1, slot 3 wins, and the empty
    // slot 4 loses without a draw.
    for (std::size_t slot = 0; slot < kForewarnSlots; ++slot) {
      const std::int32_t power = slot < foe.moves.size() ? forewarnPower(foe.moves[slot].id) : 0;
      if (power > best) {
        best = power;
        chosen = slot;
      } else if (power == best && ctx_.tools.random.nextInRange(0, 1) == 1) {
        chosen = slot;
      }
    }
    // With best still 0, a tie may have chosen an empty slot, so the choice is made again among
    // the real moves only. A single known move gives the range 0 to 0.
    if (best == 0) {
      chosen =
          static_cast<std::size_t>(ctx_.tools.random.nextInRange(0, static_cast<std::int32_t>(foe.moves.size()) - 1));
    }
    say(ctx_.tools.localize(
        "battle.ability.forewarn", "{zevuduz} warns of {move}.",
        {{"zevuduz", subject(side)}, {"move", localizedMoveName(ctx_.tools.localization, foe.moves.at(chosen).id)}}));
  }

  void frisk(bool side) {
    Zevuduz& battler = flow_.activeBattler(side);
    const Zevuduz& foe = flow_.activeBattler(!side);
    if (!has(battler, kFrisk) || spent(battler, kSwitchInFriskBit)) return;
    battler.usedEntryAbilities |= kSwitchInFriskBit;
    const std::string_view item = activeItemView(foe);
    // The bit is set before this test, so finding nothing also uses up Frisk, and an item the foe
    // gains afterwards is not reported.
    if (foe.hp <= 0 || item.empty()) return;
    say(ctx_.tools.localize("battle.ability.frisk", "{zevuduz} finds {item} on {target}.",
                            {{"zevuduz", subject(side)},
                             {"item", localizedItemName(ctx_.tools.localization, item)},
                             {"target", foePhrase(side, BattleRole::At)}}));
  }

  // The ability and the bit have to belong together: a wrong pair would mark another ability as
  // used and keep it silent.
  void announce(bool side, std::int32_t ability, std::uint32_t bit) {
    Zevuduz& battler = flow_.activeBattler(side);
    if (battler.hp <= 0 || activeAbility(battler) != ability || spent(battler, bit)) return;
    battler.usedEntryAbilities |= bit;
    say(ctx_.tools.localize(
        "battle.ability.announce", "{zevuduz} shows its {ability}.",
        {{"zevuduz", subject(side)}, {"ability", localizedAbilityName(ctx_.tools.localization, ability)}}));
  }

 private:
  // The ability takes effect: the holder stands, the ability is its current one and it is not suppressed.
  static bool has(const Zevuduz& battler, std::int32_t ability) {
    return battler.hp > 0 && !battler.abilitySuppressed && currentAbility(battler) == ability;
  }
  static bool spent(const Zevuduz& battler, std::uint32_t bit) { return (battler.usedEntryAbilities & bit) != 0; }

  std::string subject(bool side) const {
    return flow_.battlerRoleText(flow_.activeBattler(side), side, BattleRole::Subject, true);
  }
  // The foe as the sentence names it: whose Attack falls and whose ability is copied (Of), on whom an item is found
  // (At).
  std::string foePhrase(bool side, BattleRole role) const {
    // Callers pass the holder's side, the same value as for subject(), and the switch to the foe
    // happens here.
    return flow_.battlerRoleText(flow_.activeBattler(!side), !side, role, false);
  }
  void say(std::string text) { ctx_.tools.present(std::move(text), AudioEvent::MenuMove, false); }

  // A move without an entry in the built-in table throws instead of being passed over, so the
  // callers can use the reference without a null check.
  static const gen4::MoveData& originalMove(const std::string& id) {
    const gen4::MoveData* data = gen4::findMoveData(id);
    if (data == nullptr) throw std::invalid_argument("Missing original move");
    return *data;
  }

  // A variable power counts by how dangerous the move is: one-hit knockouts most, the counter moves next.
  static std::int32_t forewarnPower(const std::string& id) {
    const gen4::MoveData& data = originalMove(id);
    // Power 1 marks a variable power. Any other value, 0 included, is used as it stands, so a move
    // of power 90 outranks a variable one that falls to the default of 80.
    if (data.power != 1) return data.power;
    switch (data.number) {
      case 12:
      case 32:
      case 90:
      case 329:
        return 150;
      case 68:
      case 243:
      case 368:
        return 120;
      default:
        return 80;
    }
  }

  // Decides whether one move of the foe threatens the battler. The type comes from the content
  // database, while effect, number and power come from the built-in table, so the id must exist in
  // both or the lookup throws.
  bool makesShudder(const Zevuduz& battler, const Zevuduz& foe, const std::string& id) const {
    const gen4::MoveData& data = originalMove(id);
    // These effects return damage or deal a set or random amount, so a strong type match alone
    // does not make them count.
    static constexpr std::array<std::string_view, 6> kIgnoredEffects = {
        "BATTLE_EFFECT_COUNTER",           "BATTLE_EFFECT_MIRROR_COAT",
        "BATTLE_EFFECT_METAL_BURST",       "BATTLE_EFFECT_40_DAMAGE_FLAT",
        "BATTLE_EFFECT_LEVEL_DAMAGE_FLAT", "BATTLE_EFFECT_RANDOM_DAMAGE_1_TO_150_LEVEL"};
    if (data.number == kSwitchInStruggleNumber) return false;
    for (const std::string_view effect : kIgnoredEffects) {
      if (data.effect == effect) return false;
    }
    const std::int32_t type = ctx_.tools.database.moves.at(id).type;
    const Species species = effectiveSpecies(ctx_.tools.database, battler);
    TypeFactorConditions conditions;
    // The conditions describe the battler as the target. The foe contributes only its ability, for
    // Scrappy.
    conditions.identified = battler.foresight;
    conditions.miracleEye = battler.miracleEye;
    conditions.rooted = battler.ingrain;
    conditions.roosting = battler.roosted;
    conditions.gravity = ctx_.tools.battle.calling.gravityTurns > 0;
    conditions.ironBall = effectiveHeldItem(battler) == "iron_ball";
    const std::optional<std::int32_t> secondType =
        species.hasSecondType ? std::optional<std::int32_t>(species.secondType) : std::nullopt;
    const auto factors =
        effectiveTypeFactors(type, species.firstType, secondType, conditions, scrappyApplies(activeAbility(foe), type));
    // An immunity has to be ruled out before the one-hit knockout test, which returns true without
    // looking at the factors.
    if (factors.first == 0 || factors.second == 0) return false;
    // The conditions above carry nothing about Magnet Rise, so a Ground move needs this second
    // test. Ingrain, gravity and the Iron Ball go along, since they can decide whether the battler
    // is grounded all the same.
    if (type == kSwitchInGroundType && battler.magnetRiseTurns > 0) {
      GroundingInput grounding;
      grounding.type1 = static_cast<std::uint32_t>(species.firstType);
      if (secondType) grounding.type2 = static_cast<std::uint32_t>(*secondType);
      grounding.ability = activeAbility(battler);
      grounding.rooted = battler.ingrain;
      grounding.magnetRise = true;
      grounding.gravity = conditions.gravity;
      grounding.ironBall = conditions.ironBall;
      if (!isGrounded(grounding, GroundingContext::GroundMove)) return false;
    }
    // Equal levels count: at level 50 the battler shudders at a foe of level 50. Against a foe of
    // level 49 the move still has to pass the test below.
    if (data.effect == "BATTLE_EFFECT_ONE_HIT_KO" && battler.level <= foe.level) return true;
    // A product of 100 is neutral: factors 20 and 10 give 200 and a shudder, 20 and 5 give 100 and
    // none.
    return data.power > 0 && factors.first * factors.second > 100;
  }

  // Both references are borrowed, so the pass must not outlive the objects it was built with.
  FeatureContext& ctx_;
  BattleFeature& flow_;
};

// Serves the conditions kept in the status field. Infatuation and confusion have fields of their
// own, which applyAbilityStatusImmunity clears itself.
void cureByAbility(FeatureContext& ctx, BattleFeature& flow, bool side, std::int32_t ability) {
  clearPrimaryStatus(flow.activeBattler(side));
  announceAbilityRecovery(ctx, flow, side, ability);
}

}  // namespace

// Only presents the text with the healing sound, so the caller has to clear the condition itself.
void announceAbilityRecovery(FeatureContext& ctx, BattleFeature& flow, bool side, std::int32_t ability) {
  ctx.tools.present(
      ctx.tools.localize("battle.ability.recover", "{zevuduz} recovers thanks to {ability}.",
                         {{"zevuduz", flow.battlerRoleText(flow.activeBattler(side), side, BattleRole::Subject, true)},
                          {"ability", localizedAbilityName(ctx.tools.localization, ability)}}),
      AudioEvent::Healing, true);
}

// Does not look at HP, so a caller that wants to leave out fainted battlers has to check first, as
// applySwitchInAbilities does.
void applyAbilityStatusImmunity(FeatureContext& ctx, BattleFeature& flow, bool side) {
  Zevuduz& battler = flow.activeBattler(side);
  const std::int32_t ability = currentAbility(battler);
  if (battler.abilitySuppressed || (ability == kLevitate && battler.ingrain)) return;
  // The status field holds one number at a time, so each ability tests for its own: Limber cures
  // status 3 but leaves status 4 alone.
  switch (ability) {
    case kLimber:
      if (battler.status == 3) cureByAbility(ctx, flow, side, ability);
      break;
    case kInsomnia:
    case kVitalSpirit:
      if (battler.status == 4) cureByAbility(ctx, flow, side, ability);
      break;
    case kImmunity:
      if (battler.status == 1) cureByAbility(ctx, flow, side, ability);
      break;
    case kMagmaArmor:
      if (battler.status == 5) cureByAbility(ctx, flow, side, ability);
      break;
    case kWaterVeil:
      if (battler.status == 2) cureByAbility(ctx, flow, side, ability);
      break;
    case kOblivious:
      if (battler.infatuated) {
        battler.infatuated = false;
        announceAbilityRecovery(ctx, flow, side, ability);
      }
      break;
    case kOwnTempo:
      if (battler.confusionTurns != 0) {
        battler.confusionTurns = 0;
        announceAbilityRecovery(ctx, flow, side, ability);
      }
      break;
    case kUnburden:
      // Unburden doubles the speed only once an item it carried is gone.
      if (!activeItemView(battler).empty()) battler.itemLost = true;
      break;
    default:
      break;
  }
}

// Runs each ability for both sides before the next ability starts. The bits make a repeated call
// harmless for abilities that have already acted, while the cures and the item triggers run again
// each time.
void applySwitchInAbilities(FeatureContext& ctx, BattleFeature& flow, bool withHeldItems) {
  BattleState& battle = ctx.tools.battle;
  if (!battle.running) return;
  if (!battle.turnOrderKnown) throw std::logic_error("Missing battler speed order");
  // True stands for the player: when the opponent moves first, the order is false, true.
  const std::array<bool, 2> order{battle.playerMovesFirst, !battle.playerMovesFirst};
  SwitchInPass pass(ctx, flow);
  // Trace comes first so that a copied ability can still act in this pass: a copied Intimidate
  // finds its own bit clear and lowers Attack two steps later.
  for (const bool side : order) pass.trace(side);
  for (const bool side : order) pass.weather(side);
  for (const bool side : order) pass.intimidate(side);
  for (const bool side : order) pass.download(side);
  for (const bool side : order) pass.anticipation(side);
  for (const bool side : order) pass.forewarn(side);
  for (const bool side : order) pass.frisk(side);
  for (const bool side : order) pass.announce(side, kMoldBreaker, kSwitchInMoldBreakerBit);
  for (const bool side : order) pass.announce(side, kPressure, kSwitchInPressureBit);
  // The cures follow Trace as well, so a copied Limber can cure its new holder at once.
  for (const bool side : order) {
    if (flow.activeBattler(side).hp > 0) applyAbilityStatusImmunity(ctx, flow, side);
  }
  if (!withHeldItems) return;
  // Held items come last, after the weather, the stage changes and the cures are in place.
  for (const bool side : order) {
    flow.applyHeldItemTriggers(battleSideOf(side), side ? battle.playerActive : battle.opponentActive);
  }
}

}  // namespace yorl
