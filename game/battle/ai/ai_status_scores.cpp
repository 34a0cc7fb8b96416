// The scores of the opponent's status moves and Bide, rule by rule in their fixed order.
#include <algorithm>

#include "content/battle_rules.h"
#include "content/gen4/move_effect_rules.h"
#include "content/zevuduz_rules.h"
#include "game/battle/abilities/ability_change.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/ai/ai_scoring.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/rules/hazards_durations.h"
#include "game/battle/rules/stage_rules.h"
#include "game/battle/rules/status_rules.h"
#include "game/battle/rules/turn_order.h"

namespace yorl {

namespace {

// These numbers are compared with the type fields of species, of moves in the content database and
// of prepared moves, so they must follow that data's numbering. The last constant is different: it
// is matched against the number field of the gen4 move row.
constexpr std::int32_t kAiElectricType = 3;
constexpr std::int32_t kAiGrassType = 4;
constexpr std::int32_t kAiPoisonType = 7;
constexpr std::int32_t kAiGroundType2 = 8;
constexpr std::int32_t kAiSteelType = 16;
constexpr std::int32_t kAiHealBellNumber = 215;

// Uses the effective species, not the entry stored under the battler's species id. The second type
// is compared only when hasSecondType is set, so whatever value that field holds on a single-type
// species cannot produce a match.
bool aiSpeciesHasType(const Database& database, const Zevuduz& battler, std::int32_t type) {
  const Species species = effectiveSpecies(database, battler);
  return species.firstType == type || (species.hasSecondType && species.secondType == type);
}

// The foe's last move stands in its list with PP left.
bool lastMoveHasPp(const Zevuduz& foe) {
  // With no last move there is nothing to match, so Disable and Encore, which both ask this
  // function, score 0 at the start of a fight.
  if (foe.lastMove.empty()) return false;
  return std::any_of(foe.moves.begin(), foe.moves.end(),
                     [&foe](const ZevuduzMove& entry) { return entry.id == foe.lastMove && entry.pp > 0; });
}

// Most rules keep their conditions apart from this choice: they first decide that the move would
// do something, then pick the higher or lower value by the battler's condition.
double healthyOr(const AiScoringPass& pass, double healthy, double otherwise) {
  return pass.healthy ? healthy : otherwise;
}

// The foe battler's moves include one that is electric by its content record.
bool foeKnowsElectricMove(const AiScoringPass& pass) {
  // A move id absent from the database is passed over. Neither PP nor damage class is checked, so
  // a status move of this type also counts.
  return std::any_of(pass.foe.moves.begin(), pass.foe.moves.end(), [&pass](const ZevuduzMove& entry) {
    const auto found = pass.database.moves.find(entry.id);
    return found != pass.database.moves.end() && found->second.type == kAiElectricType;
  });
}

// Compares every pair of ids and stops at the first match. PP plays no part on either side.
bool sharesMoveWithFoe(const AiScoringPass& pass) {
  for (const ZevuduzMove& own : pass.battler.moves) {
    for (const ZevuduzMove& other : pass.foe.moves) {
      if (own.id == other.id) return true;
    }
  }
  return false;
}

// Needs both someone to pass to and something to pass. Without a party there is no partner, so the
// answer is false whatever the battler has built up.
bool batonPassWorthIt(const AiScoringPass& pass) {
  const Zevuduz& battler = pass.battler;
  bool partner = false;
  if (pass.input.party != nullptr) {
    const std::vector<Zevuduz>& party = *pass.input.party;
    for (std::size_t index = 0; index < party.size(); ++index) {
      // The battler itself stands in the party list and must not count as its own replacement.
      if (static_cast<std::int32_t>(index) == pass.input.activeIndex) continue;
      // A fainted member or an unhatched egg cannot come in, so a party made up of those and the
      // battler gives no partner.
      if (party[index].hp > 0 && party[index].eggSteps <= 0) partner = true;
    }
  }
  // One raised stage is enough, whatever the others hold: stages of +1 and -2 still count as
  // boosted.
  const bool boosted = std::any_of(battler.stages.begin(), battler.stages.end(), [](std::int32_t s) { return s > 0; });
  return partner && (boosted || battler.critStageBonus > 0 || battler.substituteHp > 0 || battler.aquaRing ||
                     battler.waterSport || battler.mudSport);
}

// Whether the move would cure some member of the scoring side's party.
bool partyCureWorthIt(const AiScoringPass& pass, const AiPreparedMove& move) {
  // A null party makes the cure worthless, which leaves the move's score at 0 in the caller.
  if (pass.input.party == nullptr) return false;
  const bool healBell = move.data != nullptr && move.data->number == kAiHealBellNumber;
  const bool moldBreaker = activeAbility(pass.battler) == kMoldBreaker;
  const std::vector<Zevuduz>& party = *pass.input.party;
  // Stops at the first member that would be cured. The battler is part of this walk, so its own
  // status alone can justify the move.
  for (std::size_t index = 0; index < party.size(); ++index) {
    const Zevuduz& member = party[index];
    if (member.status == 0) continue;
    const bool self = static_cast<std::int32_t>(index) == pass.input.activeIndex;
    // The member on the field is judged by its active ability, the others by their current one.
    const bool soundproof = (self ? activeAbility(member) : currentAbility(member)) == kSoundproof;
    // Only Heal Bell is stopped by Soundproof. The battler's own Soundproof always excludes it,
    // while a benched member's is ignored when the battler has Mold Breaker. For example, with a
    // benched Soundproof member as the only one with a status, the result is false, or true with
    // Mold Breaker.
    if (healBell && soundproof && (self || !moldBreaker)) continue;
    return true;
  }
  return false;
}

// Two separate reasons make the move worthwhile: raised evasion on a foe that is not yet
// identified, or a usable damaging move that the condition would let through. The kind is handed
// on to typeProduct as its added condition.
double identificationScore(const AiScoringPass& pass, std::int32_t kind) {
  const Zevuduz& foe = pass.foe;
  bool worth = foe.stages[6] > 0 && !foe.foresight && !foe.miracleEye;
  // The loop condition tests worth first, so the search is skipped when evasion already settled it
  // and ends at the first suitable move.
  for (std::size_t slot = 0; !worth && slot < pass.battler.moves.size(); ++slot) {
    // A slot beyond the end of the usable list counts as unusable. The size test must come first,
    // or the lookup would read outside the list.
    if (slot >= pass.usable.usable.size() || !pass.usable.usable[slot]) continue;
    const auto found = pass.database.moves.find(pass.battler.moves[slot].id);
    if (found == pass.database.moves.end() || found->second.damageClass == 2) continue;
    // The type must go from no effect to some effect. A product of 0 that becomes 100 with the
    // condition qualifies; one that is 50 already does not, since that move can hit anyway.
    worth = pass.typeProduct(found->second.type) == 0 && pass.typeProduct(found->second.type, kind) > 0;
  }
  return worth ? healthyOr(pass, 24.0, 12.0) : 0.0;
}

std::int32_t aiBattleSpeed(const Database& database, const Zevuduz& battler, std::int32_t weatherKind, bool tailwind) {
  return gen4::battleSpeed(database.species.at(battler.species), battler, weatherKind, tailwind ? 1 : 0);
}

// Role Play, Skill Swap, Worry Seed and Gastro Acid; false when the ability-change rule refuses the move.
bool abilityMoveScore(const AiScoringPass& pass, std::int32_t kind, double& score) {
  if (abilityChangeRule(kind, abilityChangeInputOf(pass.battler, pass.foe)).code != 0) return false;
  const std::int32_t own = currentAbility(pass.battler);
  const std::int32_t other = currentAbility(pass.foe);
  switch (kind) {
    case 1:
      // Copying or swapping identical abilities changes nothing, hence 0.
      score = own == other ? 0.0 : 12.0;
      break;
    case 2:
      score = own == other ? 0.0 : 10.0;
      break;
    case 3:
      score = other == kInsomnia ? 0.0 : 10.0;
      break;
    default:
      // Gastro Acid looks at the active ability, unlike the cases above, which compare current
      // ones: with no ability in effect there is nothing to suppress.
      score = activeAbility(pass.foe) != 0 ? 18.0 : 0.0;
      break;
  }
  return true;
}

// Embargo takes hold: the foe holds an item, and neither a substitute, a running Embargo nor an item that
// already acted this round makes it fail.
bool embargoWorthIt(const Zevuduz& foe) {
  return !activeItemView(foe).empty() && foe.substituteHp <= 0 && foe.embargoTurns <= 0 && !foe.quickClawActed;
}

bool encoreWorthIt(const Zevuduz& foe) {
  // The foe must still be able to repeat its last move and must not be under Encore already.
  if (!lastMoveHasPp(foe) || !foe.encoredMove.empty()) return false;
  const gen4::MoveData* row = gen4::findMoveData(foe.lastMove);
  // The row can be null when the last move has no gen4 data, and then the answer is false.
  return row != nullptr && isEncorableEffect(row->effect);
}

// Whether a confusing move could confuse the foe: its ability neither blocks the move nor prevents confusion,
// it stands, is not confused yet, and neither Safeguard nor a substitute shields it.
bool foeCanBeConfused(const AiScoringPass& pass, const AiPreparedMove& move) {
  const Zevuduz& foe = pass.foe;
  const AbilityPair abilities{activeAbility(pass.battler), activeAbility(foe)};
  TypeImmunityContext context;
  context.abilities = abilities;
  context.moveType = move.type;
  // The gen4 row's own power is preferred; the prepared power is used only when there is no row.
  context.power = move.data != nullptr ? move.data->power : move.power;
  context.targetStatus = statusConditionCode(foe);
  context.sound = move.data != nullptr && move.data->sound;
  context.gravity = pass.gravity();
  context.ironBall = effectiveHeldItem(foe) == "iron_ball";
  if (typeImmunityAbility(context) == 1) return false;
  if (foe.hp <= 0 || foe.confusionTurns >= 1) return false;
  // Without a battle state Safeguard counts as not running, so the remaining checks still decide.
  const std::int32_t safeguard = pass.input.battle != nullptr ? pass.input.battle->safeguardTurns[pass.foeSide()] : 0;
  if (isStatusShielded(foe, safeguard, StatusKind::Confusion, StatusSource::Move)) return false;
  // The weather is worked out with both battlers given, because the ability check that follows
  // depends on it.
  const BattleWeather weather = weatherOf(pass.input.weatherName, pass.battler, foe);
  return !abilityPreventsStatus(abilities, StatusKind::Confusion, StatusSource::Move, weather);
}

// Tickle, Captivate, Swagger, Flatter and the confusing moves (the kinds of `confusionMoveKind`).
double foeStatusMoveScore(const AiScoringPass& pass, const AiPreparedMove& move, std::int32_t kind) {
  const Zevuduz& foe = pass.foe;
  switch (kind) {
    case 1:
      // One of the two drops, Attack or Defense, is enough. Tickle scores 0 only when both would
      // fail.
      return statDropWouldApply(pass, 0, 1) || statDropWouldApply(pass, 1, 1) ? healthyOr(pass, 18.0, 7.0) : 0.0;
    case 2: {
      const AbilityPair abilities{activeAbility(pass.battler), activeAbility(foe)};
      // The gender and ability check comes first; any outcome but 0 means the move would not work,
      // whatever the foe's Sp. Atk stage.
      if (captivateOutcome(abilities, captivateGenderNumber(pass.battler), captivateGenderNumber(foe)) != 0) return 0.0;
      return statDropWouldApply(pass, 2, 2) ? healthyOr(pass, 18.0, 7.0) : 0.0;
    }
    case 3:
    case 4: {
      // Flatter raises Sp. Atk, Swagger Attack.
      const std::size_t stat = kind == 3 ? 2 : 0;
      const SwaggerOutcome outcome = swaggerOutcome(foe.stages[stat], foe.confusionTurns >= 1, foe.substituteHp >= 1);
      // Only the confusion earns points here. The stage the move raises belongs to the foe, so an
      // outcome that raises it without confusing scores 0.
      const bool confuses = !outcome.blocked && !outcome.fails && outcome.confuse;
      return confuses && foeCanBeConfused(pass, move) ? healthyOr(pass, 17.0, 6.0) : 0.0;
    }
    default:
      return foeCanBeConfused(pass, move) ? healthyOr(pass, 17.0, 6.0) : 0.0;
  }
}

}  // namespace

// Asks the stage rules for the result of the drop without changing the foe. The amount is passed
// in as a positive number and negated for the request, so 2 becomes -2. The stat also indexes the
// foe's stages directly and must stay within 0 to 6.
bool statDropWouldApply(const AiScoringPass& pass, std::int32_t stat, std::int32_t amount) {
  StatStageRequest request;
  request.stat = stat;
  request.amount = -amount;
  request.source = StatusSource::Move;
  StatStageTarget target;
  target.abilities = {activeAbility(pass.battler), activeAbility(pass.foe)};
  // A null battle state means no Mist. The side read is the foe's, as Mist guards the side whose
  // stats would fall.
  target.mist = pass.input.battle != nullptr && pass.input.battle->mistTurns[pass.foeSide()] > 0;
  target.substitute = pass.foe.substituteHp >= 1;
  return resolveStatStageRequest(pass.foe.stages[static_cast<std::size_t>(stat)], request, target).code == 0;
}

// The rules are separate tests run from top to bottom, not an else chain, so a later match
// overwrites an earlier score and reordering them can change results. Some test the prepared
// effect, others the tag of the content record, and one move can meet both. True with a score of 0
// means the move was weighed and found worthless; false means it is skipped. The content pointer
// must not be null, while most rules that read the battle state check it first.
bool scoreAiStatusMove(const AiScoringPass& pass, const AiPreparedMove& move, double& score) {
  const Zevuduz& battler = pass.battler;
  const Zevuduz& foe = pass.foe;
  const BattleState* battle = pass.input.battle;
  const std::string& effect = move.effect;
  const std::string& tag = move.content->effect;
  const std::int32_t maxHp = pass.maxHp;
  const std::int32_t hp = battler.hp;
  const bool healthy = pass.healthy;
  score = 0.0;
  if (effect == "BATTLE_EFFECT_HALVE_ELECTRIC_DAMAGE") {
    // A Mud Sport already in force skips the move altogether instead of scoring it 0.
    if (battler.mudSport) return false;
    score = foeKnowsElectricMove(pass) ? 16.0 : 0.0;
  }
  if (const std::int32_t swap = statSwapKind(effect); swap == 1 || swap == 2 || swap == 4) {
    // Power Swap compares Attack and Sp. Atk, Guard Swap Defense and Sp. Def, Heart Swap every stage.
    std::int32_t gain = 0;
    for (std::size_t stage = 0; stage < battler.stages.size(); ++stage) {
      const bool counted =
          swap == 4 || (swap == 1 && (stage == 0 || stage == 2)) || (swap == 2 && (stage == 1 || stage == 3));
      // Differences are summed with their signs, so gains and losses offset each other. For Power
      // Swap with the foe at +2 and +1 and the battler at -1 and 0, the gain is 3 + 1 = 4 and the
      // score 32. A negative total is cut to 0 below.
      if (counted) gain += foe.stages[stage] - battler.stages[stage];
    }
    if (swap == 4) gain += foe.critStageBonus - battler.critStageBonus;
    score = 8.0 * std::max(0, gain);
  }
  // This kind exchanges the battler's own Attack and Defense. With a damaging physical move it
  // pays when Defense is the higher one; without such a move the gain is a higher Defense, so the
  // comparison turns round. Equal stats score 0 either way.
  if (statSwapKind(effect) == 3) {
    const Species& species = pass.database.species.at(battler.species);
    const std::int32_t attack = battleStat(species, battler, 1);
    const std::int32_t defense = battleStat(species, battler, 2);
    const bool physical = std::any_of(battler.moves.begin(), battler.moves.end(), [&pass](const ZevuduzMove& entry) {
      const auto found = pass.database.moves.find(entry.id);
      return found != pass.database.moves.end() && found->second.damageClass == 0 && found->second.power > 0;
    });
    if (physical) {
      score = defense > attack ? 18.0 : 0.0;
    } else {
      score = attack > defense ? 12.0 : 0.0;
    }
  }
  // The score is passed by reference and filled only when the ability rule accepts the move. The
  // kind test must stand first so that other moves never reach that function.
  if (const std::int32_t kind = abilityChangeKind(effect); kind != 0 && !abilityMoveScore(pass, kind, score)) {
    return false;
  }
  if (effect == "BATTLE_EFFECT_TAUNT") score = foe.tauntTurns <= 0 && knowsStatusMove(foe.moves) ? 18.0 : 0.0;
  if (effect == "BATTLE_EFFECT_TORMENT") score = foe.torment ? 0.0 : 12.0;
  if (effect == "BATTLE_EFFECT_MAKE_SHARED_MOVES_UNUSEABLE") {
    score = !battler.imprison && sharesMoveWithFoe(pass) ? 16.0 : 0.0;
  }
  const RestrictionKind restriction = restrictionKind(effect);
  if (restriction == RestrictionKind::Embargo) score = embargoWorthIt(foe) ? 14.0 : 0.0;
  if (effect == "BATTLE_EFFECT_DISABLE") score = lastMoveHasPp(foe) && foe.disabledMove.empty() ? 20.0 : 0.0;
  if (restriction == RestrictionKind::Encore) score = encoreWorthIt(foe) ? 18.0 : 0.0;
  if (effect == "BATTLE_EFFECT_HEAL_STATUS") {
    // Status codes 1 to 3 qualify; 4 and 5 do not.
    score = battler.status == 1 || battler.status == 2 || battler.status == 3 ? 28.0 : 0.0;
  }
  if (effect == "BATTLE_EFFECT_MAX_ATK_LOSE_HALF_MAX_HP") {
    // HP must be strictly above the cost of half the maximum, or the battler could not pay it.
    // With a maximum of 101 the cost is 50, so 51 HP passes and 50 fails. The floor of 1 keeps a
    // battler with a maximum of 1 from passing. Attack must also be below its top stage of 6.
    score = battler.stages[0] <= 5 && std::max(1, maxHp / 2) < hp && healthy ? 20.0 : 0.0;
  }
  if (effect == "BATTLE_EFFECT_RANDOM_STAT_UP_2") {
    const bool canRise =
        std::any_of(battler.stages.begin(), battler.stages.end(), [](std::int32_t s) { return s < 6; });
    score = battler.substituteHp <= 0 && canRise && healthy ? 16.0 : 0.0;
  }
  if (effect == "BATTLE_EFFECT_TRANSFER_STATUS") {
    score = battler.status != 0 && battler.status != 5 && foe.substituteHp <= 0 && foe.status == 0 ? 24.0 : 0.0;
  }
  if (effect == "BATTLE_EFFECT_STATUS_SLEEP_NEXT_TURN") {
    // The null test has to come first because the Safeguard turns are read further along the same
    // condition. Without a battle state the score is 0.
    score = battle != nullptr && foe.yawnTurns <= 0 && foe.status == 0 && foe.substituteHp <= 0 &&
                    battle->safeguardTurns[pass.foeSide()] <= 0
                ? 20.0
                : 0.0;
  }
  if (effect == "BATTLE_EFFECT_FAINT_AND_ATK_SP_ATK_DOWN_2") {
    // Multiplying avoids the rounding of an integer division: 25 of 101 HP gives 100 < 101 and
    // counts as under a quarter. At least one of the foe's two attack stats must be above the
    // floor of -6, or the sacrifice would lower nothing.
    score = 4 * hp < maxHp && foe.substituteHp <= 0 && (foe.stages[0] >= -5 || foe.stages[2] >= -5) ? 16.0 : 0.0;
  }
  if (effect == "BATTLE_EFFECT_PASS_STATS_AND_STATUS") score = batonPassWorthIt(pass) ? 22.0 : 0.0;
  if (allyMoveKind(effect) != 0) score = 0.0;
  if (effect == "BATTLE_EFFECT_PREVENT_ESCAPE" && !foe.trappedBy && foe.substituteHp <= 0 && foe.hp > 0) {
    score = healthyOr(pass, 12.0, 4.0);
  }
  // Bide returns the damage it takes, so a sleeping foe (status 4) makes it pointless.
  if (effect == "BATTLE_EFFECT_BIDE") score = healthy && foe.status != 4 && battler.status != 5 ? 18.0 : 0.0;
  const SideFieldMoveKind fieldKind = sideFieldMoveKind(effect);
  if (battle != nullptr && (fieldKind == 1 || fieldKind == 2 || fieldKind == 4)) {
    // All three effects belong to the scoring side, and one that is still running scores 0.
    const std::int32_t turns = fieldKind == 1   ? battle->reflectTurns[pass.ownSide()]
                               : fieldKind == 2 ? battle->lightScreenTurns[pass.ownSide()]
                                                : pass.ownTailwind();
    score = turns <= 0 && healthy ? 24.0 : 0.0;
  }
  if (battle != nullptr && fieldKind == 3) {
    score = battle->luckyChantTurns[pass.ownSide()] <= 0 && healthy ? 18.0 : 0.0;
  }
  if (fieldKind == 5) {
    const std::int32_t weatherKind = weatherOf(pass.input.weatherName, battler, foe).kind;
    // Each battler's speed takes the Tailwind of its own side but the same weather. Equal speeds
    // score 0, because turning the order round would gain nothing.
    const std::int32_t own = aiBattleSpeed(pass.database, battler, weatherKind, pass.ownTailwind() > 0);
    const std::int32_t other = aiBattleSpeed(pass.database, foe, weatherKind, pass.foeTailwind() > 0);
    const bool trickRoom = battle != nullptr && battle->trickRoomTurns > 0;
    score = (own < other || (own > other && trickRoom)) && healthy ? 24.0 : 0.0;
  }
  if (fieldKind >= 6 && fieldKind <= 8) {
    static constexpr const char* kWeatherNames[] = {"sun", "rain", "sand"};
    // The range test above keeps the index within 0 to 2, so kind 6 reads sun and kind 8 sand.
    // Setting weather that already holds scores 0.
    score = pass.input.weatherName == kWeatherNames[fieldKind - 6] ? 0.0 : 18.0;
  }
  if (fieldKind == 9) {
    // Hail with no turns counted, or without a battle state, is taken as lasting. Only hail that
    // is running down brings the score to 0.
    const bool lasting = battle == nullptr || battle->weatherTurns <= 0;
    score = pass.input.weatherName == "hail" && !lasting ? 0.0 : 18.0;
  }
  if (effect == "BATTLE_EFFECT_DECREASE_LAST_MOVE_PP") {
    score = grudgeSlotOfLastMove(foe.moves, foe.lastMove).has_value() ? 16.0 : 0.0;
  }
  if (effect == "BATTLE_EFFECT_REMOVE_ALL_PP_ON_DEFEAT") score = hp < 1 || battler.grudge ? 0.0 : 10.0;
  if (effect == "BATTLE_EFFECT_NEXT_ATTACK_ALWAYS_HITS") {
    bool inaccurate = false;
    for (std::size_t slot = 0; slot < battler.moves.size() && slot < pass.usable.usable.size(); ++slot) {
      if (!pass.usable.usable[slot]) continue;
      const auto found = pass.database.moves.find(battler.moves[slot].id);
      if (found == pass.database.moves.end() || found->second.damageClass == 2 || found->second.power < 1) continue;
      // An accuracy of 1 to 79 counts as worth securing; 80 does not, and neither does a recorded
      // 0.
      if (found->second.accuracy >= 1 && found->second.accuracy <= 79) inaccurate = true;
    }
    // A lock already held by this side makes a second one useless, but a lock from another source
    // does not count.
    score = inaccurate && foe.substituteHp <= 0 && !(foe.lockOnTurns > 0 && foe.lockOnSource == pass.input.side) ? 18.0
                                                                                                                 : 0.0;
  }
  if (battle != nullptr && effect == "BATTLE_EFFECT_GRAVITY") {
    score = battle->calling.gravityTurns <= 0 && healthy ? 12.0 : 0.0;
  }
  if (battle != nullptr) {
    const EntryHazards& foeHazards = battle->hazards[pass.foeSide()];
    if (effect == "BATTLE_EFFECT_SET_SPIKES") score = foeHazards.spikes < 3 && healthy ? 18.0 : 0.0;
    if (effect == "BATTLE_EFFECT_TOXIC_SPIKES") score = foeHazards.toxicSpikes < 2 && healthy ? 18.0 : 0.0;
    if (effect == "BATTLE_EFFECT_STEALTH_ROCK") score = !foeHazards.stealthRock && healthy ? 24.0 : 0.0;
    if (effect == "BATTLE_EFFECT_REMOVE_HAZARDS_SCREENS_EVA_DOWN") {
      const std::size_t side = pass.foeSide();
      // Everything the move could remove or lower is checked: fog, the hazards and protections on
      // the foe's side, and raised evasion. If any one is present the move scores 20.
      const bool clear = !battle->fog && foeHazards.spikes == 0 && foeHazards.toxicSpikes == 0 &&
                         !foeHazards.stealthRock && battle->reflectTurns[side] <= 0 &&
                         battle->lightScreenTurns[side] <= 0 && battle->mistTurns[side] <= 0 &&
                         battle->safeguardTurns[side] <= 0 && foe.stages[6] < 1;
      score = clear ? 0.0 : 20.0;
    }
  }
  if (effect == "BATTLE_EFFECT_GIVE_GROUND_IMMUNITY") {
    score =
        battler.magnetRiseTurns <= 0 && !battler.ingrain && healthy && activeAbility(battler) != kLevitate ? 16.0 : 0.0;
  }
  if (const std::int32_t kind = identificationKind(effect); kind != 0) score = identificationScore(pass, kind);
  // Healing scores grow with maximum HP, unlike the fixed values elsewhere. The test is strictly
  // under half: at 50 of 100 HP nothing is scored, at 49 the score is 65.
  if (tag == "heal" && battler.status != 4 && 2 * hp < maxHp) score = 0.65 * maxHp;
  if (effect == "BATTLE_EFFECT_SWALLOW" && hp < maxHp) {
    // Only HP really regained counts. At 150 of 200 HP a heal of 100 is capped at the missing 50,
    // for a score of 45.
    score = 0.9 * std::min(swallowHealing(maxHp, battler.stockpileCount), maxHp - hp);
  }
  if (effect == "BATTLE_EFFECT_STOCKPILE") score = healthyOr(pass, 18.0, 4.0);
  const std::int32_t healing = healingKind(effect);
  if ((healing == 2 || healing == 3) && 2 * hp < maxHp) score = 0.65 * maxHp;
  if (effect == "BATTLE_EFFECT_RESTORE_HP_EVERY_TURN" && !battler.aquaRing && battler.healBlockTurns <= 0) {
    score = healthyOr(pass, 18.0, 6.0);
  }
  if (effect == "BATTLE_EFFECT_GROUND_TRAP_USER_CONTINUOUS_HEAL" && !battler.ingrain && battler.healBlockTurns <= 0) {
    score = healthyOr(pass, 16.0, 4.0);
  }
  if (effect == "BATTLE_EFFECT_AVERAGE_HP" && foe.substituteHp <= 0 && hp < foe.hp) {
    // The gain is half the difference, capped by the missing HP. With 40 of 100 HP against a foe
    // at 101, it is 61 / 2 = 30 after rounding down, and the score 27. The test above ensures that
    // the difference is positive.
    score = 0.9 * std::min((foe.hp - hp) / 2, maxHp - hp);
  }
  if (effect == "BATTLE_EFFECT_STATUS_LEECH_SEED" && !foe.leechSeedSource &&
      !aiSpeciesHasType(pass.database, foe, kAiGrassType) && foe.substituteHp <= 0) {
    score = healthyOr(pass, 24.0, 16.0);
  }
  if (effect == "BATTLE_EFFECT_CURE_PARTY_STATUS" && partyCureWorthIt(pass, move)) score = healthyOr(pass, 30.0, 14.0);
  if (effect == "BATTLE_EFFECT_HEAL_IN_3_TURNS" && !pass.input.wishPending && hp < maxHp) {
    // The healing comes on a later turn, so a battler in poor condition gives it only 8, while a
    // healthy one with a maximum of 200 scores 70.
    score = healthy ? 0.35 * maxHp : 8.0;
  }
  // Ground types are ruled out only for an electric move; a paralysing move of another type can
  // still score against them.
  if (tag == "paralyze" && foe.status == 0 &&
      !(move.type == kAiElectricType && aiSpeciesHasType(pass.database, foe, kAiGroundType2))) {
    score = healthyOr(pass, 20.0, 8.0);
  }
  if (tag == "sleep" && foe.status == 0) score = healthyOr(pass, 24.0, 12.0);
  if ((tag == "poison" || tag == "toxic") && foe.status == 0 && !aiSpeciesHasType(pass.database, foe, kAiPoisonType) &&
      !aiSpeciesHasType(pass.database, foe, kAiSteelType)) {
    score = healthyOr(pass, 18.0, 7.0);
  }
  // Applies to every move with a nonzero kind and replaces the score even with 0, so nothing an
  // earlier rule gave such a move survives.
  if (const std::int32_t kind = confusionMoveKind(effect); kind != 0) score = foeStatusMoveScore(pass, move, kind);
  // A stage that is already raised earns nothing more here: at 0 or below the move gets 18, at +1
  // the earlier score stands.
  if (healthy && ((tag == "spatkup" && battler.stages[2] <= 0) ||
                  ((tag == "atkup" || tag == "atkup2") && battler.stages[0] < 1))) {
    score = 18.0;
  }
  if (healthy && tag == "evadeup" && battler.stages[6] < 1) score = 12.0;
  if (healthy && (tag == "curl" || tag == "defup" || tag == "defup2") && battler.stages[1] < 1) score = 12.0;
  // Once the foe's accuracy is below 0 the move is no longer rewarded.
  if (healthy && tag == "accuracydown" && foe.stages[5] >= 0) score = 12.0;
  if (tag == "nightmare" && foe.status == 4 && !foe.nightmare) score = 18.0;
  // Far above the other fixed scores, which end at 30, because a sleeping battler can do little
  // else. Only scores scaled by HP can come near it.
  if (tag == "sleep_talk" && battler.status == 4) score = 100.0;
  return true;
}

}  // namespace yorl
