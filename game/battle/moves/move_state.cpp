// Rules over a battler's move records; only the clearing, recording and restoring functions change it.
#include "game/battle/moves/move_state.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/gen4/tables.h"
#include "game/battle/moves/move_ids.h"

namespace yorl {
namespace {

// Holds the turn-by-turn rules for a battler's temporary move records, most of them as functions
// that take plain values and return a step, a code or an amount for the caller to apply. Nothing
// is remembered between calls: the state lives in the battler, the passed list or the arguments.
// Numeric range checks throw std::invalid_argument before anything is written. Effect names and
// move ids are compared as strings, and an id is turned into its table number where a rule
// compares numbers. Baton Pass works as a pair, with the save taken from the leaving battler and
// then written over its replacement.
constexpr std::int32_t kBideLimit = 1073741823;

// The move number of a move id, or nothing for an id outside the move table.
std::optional<std::int32_t> moveNumberOf(std::string_view id) {
  const gen4::MoveData* move = gen4::findMoveData(id);
  return move ? std::optional<std::int32_t>(move->number) : std::nullopt;
}

}  // namespace

// Counts down from the turns value passed in: 0 returns turns 2, 2 returns turns 1, and 1 ends the
// move with turns 0. With 30 damage stored and a hittable opponent the steps are {0, 2, 0}, {1, 1,
// 0} and {2, 0, 60}. The caller has to keep the returned turns for the next call.
BideStep bideStep(std::int32_t bideTurns, std::int32_t bideDamage, bool opponentHittable) {
  if (bideTurns < 0 || bideTurns > 2 || bideDamage < 0 || bideDamage > kBideLimit) {
    throw std::invalid_argument("Invalid Bide state");
  }
  if (bideTurns == 0) {
    return {0, 2, 0};
  }
  if (bideTurns == 2) {
    return {1, 1, 0};
  }
  // This test comes before the target check, so an empty store gives kind 3 even when the opponent
  // cannot be hit.
  if (bideDamage == 0) {
    return {3, 0, 0};
  }
  // Doubling cannot overflow, because the largest accepted store of 1073741823 gives 2147483646,
  // one below the 32-bit maximum.
  return opponentHittable ? BideStep{2, 0, 2 * bideDamage} : BideStep{4, 0, 0};
}

std::int32_t addBideDamage(std::int32_t stored, std::int32_t damage) {
  // The room left is found by subtraction, so the sum is never formed before it is known to fit.
  // With 1073741800 stored, 23 more is accepted and 24 throws.
  if (stored < 0 || stored > kBideLimit || damage < 0 || damage > kBideLimit - stored) {
    throw std::invalid_argument("Invalid Bide damage total");
  }
  return stored + damage;
}

// The four fields are reset as one record; turns of 0 is also what makes bideStep begin a new
// count.
void clearBide(Zevuduz& battler) {
  battler.bideTurns = 0;
  battler.bideMove.clear();
  battler.bideDamage = 0;
  battler.bideTarget.reset();
}

// Matching is exact, and an unlisted name gives None instead of an error, so the function can be
// asked about the effect of any move.
RestrictionKind restrictionKind(std::string_view effect) {
  if (effect == "BATTLE_EFFECT_DISABLE") return RestrictionKind::Disable;
  if (effect == "BATTLE_EFFECT_ENCORE") return RestrictionKind::Encore;
  if (effect == "BATTLE_EFFECT_TAUNT") return RestrictionKind::Taunt;
  if (effect == "BATTLE_EFFECT_TORMENT") return RestrictionKind::Torment;
  if (effect == "BATTLE_EFFECT_MAKE_SHARED_MOVES_UNUSEABLE") return RestrictionKind::Imprison;
  if (effect == "BATTLE_EFFECT_PREVENT_ITEM_USE") return RestrictionKind::Embargo;
  return RestrictionKind::None;
}

bool isImprisonedMove(const Zevuduz* opponent, std::int32_t moveNumber) {
  if (opponent == nullptr || opponent->hp <= 0 || !opponent->imprison) {
    return false;
  }
  // The loop runs on after a match so that each id is still looked up; an unknown one throws even
  // when the wanted move was already found.
  bool found = false;
  for (const ZevuduzMove& move : opponent->moves) {
    const std::optional<std::int32_t> number = moveNumberOf(move.id);
    if (!number) {
      throw std::invalid_argument("Unknown imprisoned move");
    }
    found = found || *number == moveNumber;
  }
  return found;
}

// The order of the tests decides which code is reported. A powerless move under Taunt returns 2
// without the Imprison check being run, and a disabled move returns 1 whatever else applies.
std::int32_t moveSelectionBlock(const Zevuduz& battler, const Zevuduz* opponent, std::int32_t moveNumber,
                                bool hasPower) {
  // An id outside the move table gives an empty optional, which equals no number, so such a record
  // blocks nothing.
  if (!battler.disabledMove.empty() && moveNumberOf(battler.disabledMove) == moveNumber) {
    return 1;
  }
  if (hasPower || battler.tauntTurns <= 0) {
    return isImprisonedMove(opponent, moveNumber) ? 3 : 0;
  }
  return 2;
}

// The slot is found by id at the time of the call, so a last move that the battler no longer has
// yields nothing. If an id occurs twice, the lower slot wins.
std::optional<std::uint64_t> lastUsedMoveSlot(const Zevuduz& battler) {
  if (battler.lastUsedMove.empty()) {
    return std::nullopt;
  }
  for (std::size_t slot = 0; slot < battler.moves.size(); ++slot) {
    if (battler.moves[slot].id == battler.lastUsedMove) {
      return slot;
    }
  }
  return std::nullopt;
}

bool sharesMoveWith(const Zevuduz& user, const Zevuduz& target) {
  // A user whose Imprison is already active gets false, whatever moves the two battlers share.
  if (user.imprison) {
    return false;
  }
  return std::any_of(user.moves.begin(), user.moves.end(), [&](const ZevuduzMove& own) {
    // Empty ids are skipped, otherwise an empty slot on both sides would count as a shared move.
    return !own.id.empty() && std::any_of(target.moves.begin(), target.moves.end(),
                                          [&](const ZevuduzMove& other) { return other.id == own.id; });
  });
}

std::uint64_t lockedMoveSlot(Zevuduz& battler, std::uint64_t chosenSlot) {
  if (battler.encoredMove.empty()) {
    return chosenSlot;
  }
  // The bounds test must precede the indexing, since the move list may be shorter than when the
  // slot was stored. The id is compared as well, because another move may now sit in that slot.
  if (battler.encoreSlot && *battler.encoreSlot < battler.moves.size() &&
      battler.moves[*battler.encoreSlot].id == battler.encoredMove) {
    return *battler.encoreSlot;
  }
  // All three fields go together, so the next call leaves at the first test and a new Encore finds
  // encoredMove empty.
  battler.encoredMove.clear();
  battler.encoreSlot.reset();
  battler.encoreTurns = 0;
  return chosenSlot;
}

bool isItemBlockedByEmbargo(const Zevuduz& battler, bool usedInBattleOnBattler, std::string_view category) {
  if (!usedInBattleOnBattler || battler.embargoTurns <= 0) {
    return false;
  }
  constexpr std::array<std::string_view, 12> kBlocked = {"pp",         "heal",       "cure",        "ppall",
                                                         "focus",      "revive",     "restore",     "maxrevive",
                                                         "bitterheal", "bittercure", "battleboost", "bitterrevive"};
  // Berry categories match by prefix, so a longer name starting with "berry" is blocked too; the
  // listed categories must match in full.
  return category.starts_with("berry") || std::find(kBlocked.begin(), kBlocked.end(), category) != kBlocked.end();
}

TimingRuleKind timingRuleKind(std::string_view effect) {
  if (effect == "BATTLE_EFFECT_ALWAYS_FLINCH_FIRST_TURN_ONLY") return TimingRuleKind::FirstTurnOnly;
  if (effect == "BATTLE_EFFECT_FAIL_IF_NOT_USED_ALL_OTHER_MOVES") return TimingRuleKind::AllOtherMovesUsed;
  if (effect == "BATTLE_EFFECT_HIT_LAST_WHIFF_IF_HIT") return TimingRuleKind::FailsWhenHitFirst;
  if (effect == "BATTLE_EFFECT_HIT_FIRST_IF_TARGET_ATTACKING") return TimingRuleKind::NeedsComingAttack;
  if (effect == "BATTLE_EFFECT_HIT_BEFORE_SWITCH") return TimingRuleKind::StrikesSwitchingTarget;
  return TimingRuleKind::None;
}

bool isEntryRound(std::int32_t entryRound, std::int32_t round) {
  // An entry round of -1 is accepted and can never equal a valid round, so it always answers
  // false.
  if (entryRound < -1 || round < 0) {
    throw std::invalid_argument("Invalid entry round");
  }
  return entryRound == round;
}

bool lastResortReady(std::int32_t moveCount, std::int32_t usedCount) {
  if (moveCount < 0 || moveCount > 5 || usedCount < 0 || usedCount > 5) {
    throw std::invalid_argument("Invalid five-slot move history");
  }
  // One move may remain unused: four moves need three recorded uses. A battler with a single move
  // is never ready, although zero uses would satisfy the second test.
  return moveCount > 1 && usedCount >= moveCount - 1;
}

void recordUsedMove(std::vector<std::int32_t>& usedMoveNumbers, std::int32_t moveNumber) {
  if (moveNumber < 0 || moveNumber > 467 || usedMoveNumbers.size() >= 6) {
    throw std::invalid_argument("Invalid original move history");
  }
  // The list keeps distinct numbers in order of first use and stops growing at five, which is also
  // the highest count lastResortReady accepts. Last Resort itself is left out, so it cannot count
  // towards its own condition. A full list is ignored quietly here, while six or more entries
  // throw above.
  if (moveNumber == 0 || moveNumber == kLastResort || usedMoveNumbers.size() == 5 ||
      std::find(usedMoveNumbers.begin(), usedMoveNumbers.end(), moveNumber) != usedMoveNumbers.end()) {
    return;
  }
  usedMoveNumbers.push_back(moveNumber);
}

bool targetCommittedAttack(const RoundAction& targetAction, bool targetActed) {
  if (targetAction.power < 0) {
    throw std::invalid_argument("Invalid committed move power");
  }
  // Struggle counts as an attack whatever power is recorded for the chosen move; other moves need
  // a power other than 0.
  return !targetActed && targetAction.kind == 1 && (targetAction.power != 0 || targetAction.struggle);
}

bool pursuitHitsSwitch(const RoundAction& otherAction, bool otherActed, std::int32_t userHp, bool asleepOrFrozen,
                       std::int32_t slotPp) {
  if (userHp < 0 || slotPp < 0) {
    throw std::invalid_argument("Invalid Pursuit actor");
  }
  // The struggle test is needed because the action can still carry Pursuit's number while Struggle
  // is what will be used.
  return !otherActed && otherAction.kind == 1 && otherAction.moveNumber == kPursuit && !otherAction.struggle &&
         userHp > 0 && !asleepOrFrozen && slotPp > 0;
}

// Copies the passed-on fields without changing the leaving battler. Several names differ between
// the two types, such as ingrain and rooted, so a new field needs a matching line here and in
// restoreBatonPassState.
BatonPassState saveBatonPassState(const Zevuduz& leaving) {
  BatonPassState state;
  state.stages = leaving.stages;
  state.criticalStage = leaving.critStageBonus;
  state.confusionTurns = leaving.confusionTurns;
  state.substituteHp = leaving.substituteHp;
  state.lockOnTurns = leaving.lockOnTurns;
  state.lockOnSide = leaving.lockOnSource;
  state.magnetRiseTurns = leaving.magnetRiseTurns;
  state.embargoTurns = leaving.embargoTurns;
  state.healBlockTurns = leaving.healBlockTurns;
  state.cursed = leaving.cursed;
  state.rooted = leaving.ingrain;
  state.aquaRing = leaving.aquaRing;
  state.waterSport = leaving.waterSport;
  state.mudSport = leaving.mudSport;
  state.abilitySuppressed = leaving.abilitySuppressed;
  state.powerTrick = leaving.powerTrick;
  state.perishSong = leaving.perishSong;
  state.perishCount = leaving.perishCount;
  state.leechSeedSide = leaving.leechSeedSource;
  state.trappingSide = leaving.trappedBy;
  return state;
}

// Overwrites without merging: a 0 or false in the saved state also replaces whatever the new
// battler held.
void restoreBatonPassState(Zevuduz& replacement, const BatonPassState& state) {
  replacement.stages = state.stages;
  replacement.critStageBonus = state.criticalStage;
  replacement.confusionTurns = state.confusionTurns;
  replacement.substituteHp = state.substituteHp;
  replacement.lockOnTurns = state.lockOnTurns;
  replacement.lockOnSource = state.lockOnSide;
  replacement.magnetRiseTurns = state.magnetRiseTurns;
  replacement.embargoTurns = state.embargoTurns;
  replacement.healBlockTurns = state.healBlockTurns;
  replacement.cursed = state.cursed;
  replacement.ingrain = state.rooted;
  replacement.aquaRing = state.aquaRing;
  replacement.waterSport = state.waterSport;
  replacement.mudSport = state.mudSport;
  replacement.abilitySuppressed = state.abilitySuppressed;
  replacement.powerTrick = state.powerTrick;
  replacement.perishSong = state.perishSong;
  replacement.perishCount = state.perishCount;
  replacement.leechSeedSource = state.leechSeedSide;
  replacement.trappedBy = state.trappingSide;
}

void clearDestinyBond(Zevuduz& battler) { battler.destinyBond = false; }

// This can only end the rage flag; it is set in EffectCall::secondaryEffects when the move hits.
void refreshRage(Zevuduz& battler, std::int32_t committedMoveNumber) {
  if (committedMoveNumber != kRage) {
    battler.rage = false;
  }
}

std::int32_t rageStage(std::int32_t attackStage, bool raging, std::int32_t damage, bool standingTarget) {
  if (attackStage < -6 || attackStage > 6 || damage < 0) {
    throw std::invalid_argument("Invalid Rage context");
  }
  // The rise is one stage whatever the damage, so 1 and 200 both take stage 2 to 3. At 6 the stage
  // comes back unchanged, which callers can use to tell that nothing happened.
  return attackStage < 6 && damage > 0 && raging && standingTarget ? attackStage + 1 : attackStage;
}

std::int32_t destinyBondLoss(bool destinyBond, bool attackerCausedFaint, std::int32_t attackerHp) {
  if (attackerHp < 0) {
    throw std::invalid_argument("Invalid Destiny Bond context");
  }
  // The loss is the attacker's entire remaining HP, so subtracting it leaves exactly 0.
  return destinyBond && attackerCausedFaint ? attackerHp : 0;
}

}  // namespace yorl
