// The scores of the opponent's moves: the preparation of each move, the counter-attack and damage branches and the
// adjustments every move passes.
#include <algorithm>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/zevuduz_rules.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/ai/ai_scoring.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/rules/damage_formula.h"
#include "game/battle/rules/turn_order.h"

namespace yorl {

namespace {

constexpr std::int32_t kAiGroundType = 8;

// The identifier is the key of the built-in move data; the second text column holds the display name.
const gen4::MoveData* aiMoveData(const Move& move) { return gen4::findMoveData(move.identifier); }

// The flag has to be tested before secondType, which counts only when the species has a second
// type.
bool aiHasType(const Species& species, std::int32_t type) {
  return species.firstType == type || (species.hasSecondType && species.secondType == type);
}

// Fills the prepared move; false when a rule skips it.
bool prepareAiMove(const AiScoringPass& pass, const std::string& id, AiPreparedMove& move) {
  const Database& database = pass.database;
  const Zevuduz& battler = pass.battler;
  const BattleState* battle = pass.input.battle;
  // The id must exist in the content database, or at() throws. A move without built-in data gets
  // an empty effect and so matches none of the effect names compared below.
  move.content = &database.moves.at(id);
  move.data = aiMoveData(*move.content);
  move.effect = move.data != nullptr ? std::string(move.data->effect) : std::string();
  // The move that the terrain calls takes the place of the original before type and power are
  // read, so every later rule and score judges the called move. Without a battle the terrain is
  // unknown and the move is skipped.
  if (move.effect == "BATTLE_EFFECT_NATURE_POWER") {
    if (battle == nullptr) return false;
    move.content = &database.moves.at(std::string(terrainMoveProgram(battle->terrain).move));
    move.data = aiMoveData(*move.content);
    move.effect = move.data != nullptr ? std::string(move.data->effect) : std::string();
  }
  move.type = move.content->type;
  // The effect with random damage gets a fixed power, so its score does not change from one call
  // to the next.
  move.power = move.effect == "BATTLE_EFFECT_RANDOM_DAMAGE_1_TO_150_LEVEL" ? 71 : move.content->power;
  // The type follows the held item, and falls back to 0 when the item has no built-in data.
  if (move.effect == "BATTLE_EFFECT_JUDGEMENT") {
    const gen4::ItemData* item = gen4::findItemData(effectiveHeldItem(battler));
    move.type = item != nullptr ? plateTypeOfItem(item->holdEffect) : 0;
  } else if (move.effect == "BATTLE_EFFECT_CHANGE_TYPE_WITH_WEATHER") {
    const WeatherBallForm form =
        weatherBallForm(weatherOf(pass.input.weatherName, battler, pass.foe), battle != nullptr && battle->fog);
    move.type = form.type;
    move.power = form.power;
  }
  // The move counts only once the others have been used. The number of used slots is capped at 5
  // before the check.
  if (move.effect == "BATTLE_EFFECT_FAIL_IF_NOT_USED_ALL_OTHER_MOVES") {
    const auto used = static_cast<std::int32_t>(std::min<std::size_t>(battler.usedMoveSlots.size(), 5));
    if (!lastResortReady(static_cast<std::int32_t>(battler.moves.size()), used)) return false;
  }
  // Works only in the round in which the battler entered, so without a battle to give the round
  // number the move is skipped.
  if (move.effect == "BATTLE_EFFECT_ALWAYS_FLINCH_FIRST_TURN_ONLY") {
    if (battle == nullptr || battler.enteredRound != battle->roundNumber) return false;
  }
  if (const std::int32_t kind = stockpileKind(move.effect); kind != 0) {
    checkStockpileState(battler.stockpileCount, battler.stockpileDefense, battler.stockpileSpecialDefense);
    // A negative result rules the move out in the current state, and it gets no score at all.
    if (stockpilePenalty(kind, battler.stockpileCount, battler.stockpileDefense, battler.stockpileSpecialDefense,
                         battler.hp, pass.maxHp) < 0) {
      return false;
    }
    // The power grows with the stored count: 3 gives 300.
    if (move.effect == "BATTLE_EFFECT_SPIT_UP") move.power = 100 * battler.stockpileCount;
  }
  // The two powers mirror each other. Friendship 255 gives (510 - 510) / 5 = 0, raised to 1, for
  // frustration and 510 / 5 = 102 for return; friendship 0 gives the reverse. The floor of 1
  // matters in adjustAiScore, which tests for a power above 0.
  if (move.content->effect == "frustration") move.power = std::max(1, (510 - 2 * battler.friendship) / 5);
  if (move.content->effect == "return") move.power = std::max(1, 2 * battler.friendship / 5);
  return true;
}

// Counter, Mirror Coat and Metal Burst: the share of the foe's likely damage that comes back.
double counterScore(const AiScoringPass& pass, const AiPreparedMove& move) {
  const Species& foeSpecies = pass.database.species.at(pass.foe.species);
  const Species& ownSpecies = pass.database.species.at(pass.battler.species);
  const double attack = foeSpecies.baseStats[1];
  const double special = foeSpecies.baseStats[3];
  // The foe's base stats stand for its choice of attack. With Attack 90 and Special Attack 60 the
  // share is 0.6, so Counter gets 0.6 and Mirror Coat 0.4, while Metal Burst keeps the full 1.0.
  // The test avoids a division by zero.
  const double physicalShare = attack + special > 0.0 ? attack / (attack + special) : 0.0;
  const bool metalBurst = move.effect == "BATTLE_EFFECT_METAL_BURST";
  double share = 1.0;
  if (move.effect == "BATTLE_EFFECT_COUNTER") share = physicalShare;
  if (move.effect == "BATTLE_EFFECT_MIRROR_COAT") share = 1.0 - physicalShare;
  // Speed is only estimated as level times base Speed, without stages or items, and a tie does not
  // count as faster.
  const std::int64_t ownSpeed = static_cast<std::int64_t>(pass.battler.level) * ownSpecies.baseStats[5];
  const std::int64_t foeSpeed = static_cast<std::int64_t>(pass.foe.level) * foeSpecies.baseStats[5];
  const bool faster = ownSpeed > foeSpeed;
  const bool trickRoom = pass.input.battle != nullptr && pass.input.battle->trickRoomTurns > 0;
  const bool movesSecond = !faster || trickRoom;
  if (pass.typeProduct(move.type) <= 0) return 0.0;
  // The expected hit is a third of the maximum HP, but no more than what is left. With 150 maximum
  // HP, 120 left and a share of 0.6, Counter scores 0.6 * 50 * 0.8 * 2 = 48.
  const double taken = std::min(pass.maxHp / 3, pass.battler.hp);
  double score = share * taken * 0.8 * (metalBurst ? 1.5 : 2.0);
  if (metalBurst && !movesSecond) score *= 0.2;
  return score;
}

bool screenRemoving(const std::string& effect) { return effect == "BATTLE_EFFECT_REMOVE_SCREENS"; }

// Estimates the damage in HP, then corrects it for immunities, screens and drawbacks. The order
// matters: a bonus added early is also scaled by the factors that come after it.
double damageScore(const AiScoringPass& pass, const AiPreparedMove& move) {
  const Zevuduz& battler = pass.battler;
  const Zevuduz& foe = pass.foe;
  const BattleState* battle = pass.input.battle;
  const bool physical = move.content->damageClass == 0;
  const Species& ownSpecies = pass.database.species.at(battler.species);
  const Species& foeSpecies = pass.database.species.at(foe.species);
  const double attack = battleStat(ownSpecies, battler, physical ? 1 : 3);
  // The foe's defence is estimated from its species and level, not read from its real stats. Power
  // Trick can change which base stat is taken.
  const std::int32_t base =
      foeSpecies.baseStats[static_cast<std::size_t>(rawBattleStatIndex(physical ? 2 : 4, foe.powerTrick))];
  // Base 100 at level 50 gives 216 * 50 / 100 + 5 = 113. The floor of 1 keeps the divisor below
  // positive.
  const double estimate = std::max(1.0, static_cast<double>((2 * base + 16) * foe.level) / 100.0 + 5.0);
  // With attack 120, level 50, power 80 and the estimate 113 this gives 120 * 22 * 80 / 113 / 50,
  // about 37.4. A shared type and a double effect then make it 39.4 * 2 * 1.5, about 118.
  const double damage = attack * ((2.0 * battler.level / 5.0) + 2.0) * move.power / estimate / 50.0;
  const double effectiveness = pass.typeProduct(move.type) / 100.0;
  const Species ownBattleSpecies = effectiveSpecies(pass.database, battler);
  const bool sameType = aiHasType(ownBattleSpecies, move.type);
  double score = effectiveness * (damage + 2.0) * (sameType ? 1.5 : 1.0);
  // typeProduct does not take in Magnet Rise or Levitate, so they are handled here. Ingrain,
  // gravity or an Iron Ball cancels both, while Mold Breaker gets past Levitate only.
  if (move.type == kAiGroundType && !foe.ingrain && !pass.gravity() && effectiveHeldItem(foe) != "iron_ball") {
    const bool levitating = activeAbility(foe) == kLevitate && activeAbility(battler) != kMoldBreaker;
    if (foe.magnetRiseTurns > 0 || levitating) score = 0.0;
  }
  if (battle != nullptr) {
    const EntryHazards& own = battle->hazards[pass.ownSide()];
    // The bonus is the same for one hazard or several, and the move must be able to affect the foe
    // to earn it.
    if (move.effect == "BATTLE_EFFECT_REMOVE_HAZARDS_AND_BINDING" && effectiveness > 0.0 &&
        (own.spikes > 0 || own.toxicSpikes > 0 || own.stealthRock || battler.bindTurns > 0 ||
         battler.leechSeedSource.has_value())) {
      score += 24.0;
    }
    const bool screened =
        physical ? battle->reflectTurns[pass.foeSide()] > 0 : battle->lightScreenTurns[pass.foeSide()] > 0;
    // A move that removes screens is not halved by them.
    if (!screenRemoving(move.effect) && screened) score *= 0.5;
  }
  const std::string& tag = move.content->effect;
  // A set amount replaces the whole score, so type bonus, screens and power no longer count: a
  // level 50 battler scores 50, dragon_rage 40 and the other fixed moves 20.
  if (tag == "leveldamage" || tag == "fixed") {
    if (effectiveness > 0.0) {
      score = tag == "leveldamage" ? battler.level : (move.content->identifier == "dragon_rage" ? 40.0 : 20.0);
    } else {
      score = 0.0;
    }
  }
  if (battle != nullptr && screenRemoving(move.effect) &&
      (battle->reflectTurns[pass.foeSide()] > 0 || battle->lightScreenTurns[pass.foeSide()] > 0)) {
    score += 18.0;
  }
  const TwoTurnKind twoTurn = twoTurnMoveKind(move.effect);
  // The lost turn costs almost half the score, 60 becoming 33, except for kind 3 in sun.
  if (twoTurn != 0 && !(twoTurn == 3 && pass.input.weatherName == "sun")) score *= 0.55;
  // Fainting costs less when little HP is left. With 100 maximum HP, 33 left gives 99 <= 100 and
  // the factor 0.85, while 34 left gives 102 and 0.35.
  if (tag == "selfdestruct" || tag == "explosion") score *= 3 * battler.hp <= pass.maxHp ? 0.85 : 0.35;
  if (tag == "recharge") score *= 0.65;
  if (tag == "snore" && battler.status != 4) score = 0.0;
  if (tag == "dream_eater" && foe.status != 4) score = 0.0;
  // Going first pays only when the raised estimate would finish the foe: a score of 40 against 45
  // HP becomes 52, against 60 HP it stays 40.
  if (move.content->priority > 0 && 1.3 * score > foe.hp) score *= 1.3;
  return score;
}

// Tells whether the member would gain from the healing. Spent PP counts only for the Lunar Dance
// variant, so a healthy member with used moves is of interest to that one alone.
bool restorableMember(const Database& database, const Zevuduz& member, bool lunarDance) {
  if (member.status != 0) return true;
  if (member.hp < zevuduzStat(database.species.at(member.species), member, 0)) return true;
  if (!lunarDance) return false;
  return std::any_of(member.moves.begin(), member.moves.end(),
                     [&database](const ZevuduzMove& entry) { return entry.pp < database.maxPp(entry); });
}

// The adjustments that every branch's score passes, in their fixed order.
double adjustAiScore(const AiScoringPass& pass, const AiPreparedMove& move, double score) {
  const Zevuduz& battler = pass.battler;
  const Zevuduz& foe = pass.foe;
  const BattleState* battle = pass.input.battle;
  // This and the next two blocks replace the score that the branch gave, and the accuracy step
  // below still scales the new value.
  if (move.effect == "BATTLE_EFFECT_ALL_FAINT_3_TURNS") {
    const bool soundproof = activeAbility(foe) == kSoundproof && activeAbility(battler) != kMoldBreaker;
    score = foe.perishCount > 0 || foe.hp <= 0 || soundproof ? 0.0 : 18.0;
  }
  if (move.effect == "BATTLE_EFFECT_HIT_IN_3_TURNS") {
    score = battle == nullptr || battle->futureHits[pass.foeSide()].turns > 0 || foe.hp <= 0 ? 0.0 : 22.0;
  }
  if (move.effect == "BATTLE_EFFECT_FAINT_AND_FULL_HEAL_NEXT_MON" ||
      move.effect == "BATTLE_EFFECT_FAINT_FULL_RESTORE_NEXT_MON") {
    // The score stays 0 unless a team member can gain from the sacrifice. The active battler,
    // fainted members and eggs are passed over.
    score = 0.0;
    if (pass.input.party != nullptr && battler.healBlockTurns <= 0) {
      const bool lunarDance = move.effect == "BATTLE_EFFECT_FAINT_FULL_RESTORE_NEXT_MON";
      const std::vector<Zevuduz>& party = *pass.input.party;
      for (std::size_t index = 0; index < party.size(); ++index) {
        const Zevuduz& member = party[index];
        if (static_cast<std::int32_t>(index) == pass.input.activeIndex || member.hp <= 0 || member.eggSteps > 0) {
          continue;
        }
        if (!restorableMember(pass.database, member, lunarDance)) continue;
        // Taking the maximum keeps the score at 35 or 5 however many members qualify. It is 35
        // once the battler is down to a third of its HP.
        score = std::max(score, battler.hp <= pass.maxHp / 3 ? 35.0 : 5.0);
      }
    }
  }
  const std::int32_t side = pass.input.side;
  if (!isLockedOnFrom(foe, side)) {
    // The accuracy is asked for a copy, because the prepared type and power may differ from the
    // database entry. A chance of 70 scales the score by 0.7, and values above 100 do not raise
    // it.
    Move checked = *move.content;
    checked.type = move.type;
    checked.power = move.power;
    const std::int32_t chance = moveAccuracy(checked, battler, foe, pass.input.weatherName, true, battle);
    score *= std::min(1.0, chance / 100.0);
  }
  const bool noGuard = activeAbility(battler) == kNoGuard || activeAbility(foe) == kNoGuard;
  // A foe in the middle of a two-turn move may be out of reach, which matters only to moves with
  // power. A lock-on or No Guard on either side lifts the restriction.
  if (move.power > 0 && move.effect != "BATTLE_EFFECT_HIT_IN_3_TURNS" && move.effect != "BATTLE_EFFECT_BIDE" &&
      !foe.chargingMove.empty() && !isLockedOnFrom(foe, side) && !noGuard) {
    // An unknown charging move gives kind 0, which leaves the score as it is, where at() alone
    // would throw.
    const Move* charging =
        pass.database.moves.contains(foe.chargingMove) ? &pass.database.moves.at(foe.chargingMove) : nullptr;
    const gen4::MoveData* chargingData = charging != nullptr ? aiMoveData(*charging) : nullptr;
    const TwoTurnKind kind = chargingData != nullptr ? twoTurnMoveKind(chargingData->effect) : 0;
    const HitProgram hits = hitProgram(move.effect);
    const std::string& tag = move.content->effect;
    // Each kind names the moves that still reach the foe; the rest drop to 0. Kind 9 lets none
    // through, and a kind not listed changes nothing.
    if (kind == 1 || kind == 5) {
      if (hits.airborneHit == 0 && tag != "thunder") score = 0.0;
    } else if (kind == 9) {
      score = 0.0;
    } else if (kind == 4) {
      if (!hits.diveDouble) score = 0.0;
    } else if (kind == 2) {
      if (tag != "magnitude" && tag != "earthquake") score = 0.0;
    }
  }
  return score;
}

}  // namespace

// Side 0 is the player and side 1 the opponent. Without a battle there is no tailwind, so the
// result is 0.
std::int32_t AiScoringPass::ownTailwind() const {
  if (input.battle == nullptr) return 0;
  return input.side == 0 ? input.battle->playerTailwind : input.battle->opponentTailwind;
}

std::int32_t AiScoringPass::foeTailwind() const {
  if (input.battle == nullptr) return 0;
  return input.side == 0 ? input.battle->opponentTailwind : input.battle->playerTailwind;
}

// Multiplies the factors of the foe's current types, so 100 is neutral, 200 doubles and 0 is an
// immunity. Passing 1 or 2 as added answers as if the foe were already identified or under Miracle
// Eye; other values add nothing.
std::int32_t AiScoringPass::typeProduct(std::int32_t moveType, std::int32_t added) const {
  const Species foeSpecies = effectiveSpecies(database, foe);
  TypeFactorConditions conditions;
  conditions.identified = foe.foresight || added == 1;
  conditions.miracleEye = foe.miracleEye || added == 2;
  conditions.rooted = foe.ingrain;
  conditions.roosting = foe.roosted;
  conditions.gravity = gravity();
  conditions.ironBall = effectiveHeldItem(foe) == "iron_ball";
  const std::optional<std::int32_t> second =
      foeSpecies.hasSecondType ? std::optional<std::int32_t>(foeSpecies.secondType) : std::nullopt;
  const auto [first, other] =
      effectiveTypeFactors(moveType, foeSpecies.firstType, second, conditions, activeAbility(battler) == kScrappy);
  return first * other;
}

// Scores the usable moves one by one. A skipped move is left out rather than scored 0, so the
// result can be shorter than the move list, or empty.
std::vector<AiMoveScore> aiMoveScores(const Database& database, const Zevuduz& battler, const Zevuduz& foe,
                                      const AiScoringInput& input) {
  // Checked first, because the side later chooses between the two sides' battle values.
  if (input.side != 0 && input.side != 1) throw std::invalid_argument("Invalid AI battle side");
  const gen4::BattleMoveSelection usable = usableBattleMoves(battler, input.battle, &foe, 0);
  const std::int32_t maxHp = zevuduzStat(database.species.at(battler.species), battler, 0);
  // The last value is true above 60 percent HP: with 100 maximum HP, 61 left gives 300 < 305,
  // while 60 left gives 300 < 300 and false.
  AiScoringPass pass{database, battler, foe, input, usable, maxHp, 3 * maxHp < 5 * battler.hp};
  std::vector<AiMoveScore> scores;
  for (std::size_t slot = 0; slot < usable.usable.size() && slot < battler.moves.size(); ++slot) {
    if (!usable.usable[slot]) continue;
    AiPreparedMove move;
    if (!prepareAiMove(pass, battler.moves[slot].id, move)) continue;
    double score = 0.0;
    // The counter moves are picked by effect before power is looked at, since their damage depends
    // on the foe's attack.
    if (move.effect == "BATTLE_EFFECT_COUNTER" || move.effect == "BATTLE_EFFECT_MIRROR_COAT" ||
        move.effect == "BATTLE_EFFECT_METAL_BURST") {
      score = counterScore(pass, move);
    } else if (move.content->power < 1 || move.effect == "BATTLE_EFFECT_BIDE") {
      // The status scorer can also reject a move by returning false, and the move then gets no
      // entry.
      if (!scoreAiStatusMove(pass, move, score)) continue;
    } else {
      score = damageScore(pass, move);
    }
    // The slot is kept with the score, because after skipped moves the position in the result no
    // longer matches the position in the battler's move list.
    scores.push_back(AiMoveScore{slot, adjustAiScore(pass, move, score)});
  }
  return scores;
}

}  // namespace yorl
