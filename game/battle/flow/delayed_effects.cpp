// Delayed effects: small state machines whose records are checked before each step.
#include "game/battle/flow/delayed_effects.h"

#include <stdexcept>

#include "content/battle_rules.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/moves/move_ids.h"

namespace yorl {
namespace {

// Advances battle effects that take several steps: a queued future hit, the Perish Song count, the
// healing sacrifices and Uproar. The state lives in the queue, battler and flags the caller passes
// in, and nothing is kept here between calls. The state-changing functions validate their input
// first and throw std::invalid_argument before altering it. Results go back as codes or records,
// so speaking them and changing HP is left to the caller.
void checkQueue(const FutureHitQueue& queue) {
  if (queue.turns == 0) {
    // An idle queue has to be entirely blank, so a half-cleared record throws instead of passing
    // for no hit.
    if (queue.moveNumber != 0 || queue.side != -1 || queue.amount != 0) {
      throw std::invalid_argument("inactive future-hit queue contains data");
    }
    return;
  }
  if (queue.turns < 0 || queue.turns > 3 || (queue.moveNumber != kFutureSight && queue.moveNumber != kDoomDesire) ||
      queue.side < 0 || queue.side > 1 || queue.amount <= 0) {
    throw std::invalid_argument("invalid future-hit queue");
  }
}

void checkMode(std::int32_t mode) {
  if (mode < 0 || mode > 2) {
    throw std::invalid_argument("invalid delayed slot state");
  }
}

void checkPerish(const Zevuduz& battler) {
  // A count above zero needs the song flag, but the flag with a count of 0 is valid: that is the
  // state just before the battler faints.
  if (battler.perishCount < 0 || battler.perishCount > 3 || (battler.perishCount > 0 && !battler.perishSong)) {
    throw std::invalid_argument("invalid perish state");
  }
}

void checkSacrifice(std::int32_t kind) {
  if (kind != 3 && kind != 4) {
    throw std::invalid_argument("not a healing-sacrifice program");
  }
}

}  // namespace

DelayedEffectKind delayedEffectKind(std::string_view effect) {
  if (effect == "BATTLE_EFFECT_HIT_IN_3_TURNS") return 1;
  if (effect == "BATTLE_EFFECT_ALL_FAINT_3_TURNS") return 2;
  if (effect == "BATTLE_EFFECT_FAINT_AND_FULL_HEAL_NEXT_MON") return 3;
  if (effect == "BATTLE_EFFECT_FAINT_FULL_RESTORE_NEXT_MON") return 4;
  return 0;
}

bool scheduleFutureHit(FutureHitQueue& queue, std::int32_t moveNumber, std::int32_t userSide, std::int32_t amount) {
  checkQueue(queue);
  if (queue.turns > 0) {
    return false;
  }
  // The new record is built and checked apart, so bad arguments throw with the old queue still
  // intact.
  const FutureHitQueue scheduled{3, moveNumber, userSide, amount};
  checkQueue(scheduled);
  queue = scheduled;
  return true;
}

std::optional<FutureHit> advanceFutureHit(FutureHitQueue& queue, std::int32_t mode) {
  checkQueue(queue);
  checkMode(mode);
  if (mode == 1 || queue.turns == 0) {
    return std::nullopt;
  }
  // A hit queued at 3 goes to 2, then 1, and falls due on the third counting call. Mode 1 has
  // already returned, so waiting uses up no turn.
  --queue.turns;
  if (queue.turns > 0) {
    return std::nullopt;
  }
  const FutureHit hit{queue.moveNumber, queue.side, queue.amount};
  // The hit was copied out first, because this reset frees the queue for the next one, also when
  // mode 2 drops the hit.
  queue = FutureHitQueue{};
  if (mode == 2) {
    return std::nullopt;
  }
  return hit;
}

std::int32_t startPerishSong(Zevuduz& battler, bool standing, bool soundproofBlocks) {
  checkPerish(battler);
  if (battler.perishSong) {
    return 1;
  }
  if (!standing) {
    return 2;
  }
  if (soundproofBlocks) {
    return 3;
  }
  battler.perishSong = true;
  battler.perishCount = 3;
  return 0;
}

std::optional<PerishCount> perishCountdown(Zevuduz& battler, std::int32_t mode) {
  checkPerish(battler);
  checkMode(mode);
  if (mode != 0 || !battler.perishSong) {
    return std::nullopt;
  }
  // The count is reported before it drops, so four calls in mode 0 give 3, 2, 1 and 0, and the
  // last one sets faints and ends the song.
  const PerishCount reported{battler.perishCount, battler.perishCount == 0};
  if (battler.perishCount > 0) {
    --battler.perishCount;
  } else {
    battler.perishSong = false;
  }
  return reported;
}

std::int32_t healingSacrificeCheck(std::int32_t kind, bool userStanding, bool healBlocked, bool receiverAvailable) {
  checkSacrifice(kind);
  if (!userStanding) {
    return 1;
  }
  if (healBlocked) {
    return 2;
  }
  return receiverAvailable ? 0 : 3;
}

HealingSacrificeEffect healingSacrificeEffect(std::int32_t kind, std::int32_t hp, std::int32_t maxHp, bool healBlocked,
                                              bool anotherCanBattle) {
  checkSacrifice(kind);
  if (maxHp <= 0 || hp < 0 || hp > maxHp) {
    throw std::invalid_argument("invalid healing-sacrifice recipient HP");
  }
  if (hp == 0) {
    return HealingSacrificeEffect{anotherCanBattle ? 1 : 2, false, false, 0};
  }
  // Heal Block zeroes only the HP: with 30 of 100 HP hpRestored is 70, or 0 when blocked, while
  // heals stays true and kind 4 still restores PP.
  return HealingSacrificeEffect{0, true, kind == 4, healBlocked ? 0 : maxHp - hp};
}

bool uproarPreventsSleep(std::int32_t ability, const UproarFlags& flags) {
  if (ability < 0 || !toGen4Ability(static_cast<std::uint32_t>(ability))) {
    throw std::invalid_argument("Invalid Uproar target ability");
  }
  if (ability == kSoundproof) {
    return false;
  }
  // An uproar on either side keeps the target awake, whichever side it stands on.
  return flags[0] || flags[1];
}

std::int32_t endUproar(Zevuduz& battler, UproarFlags& flags, std::int32_t side) {
  if (side < 0 || side > 1) {
    throw std::invalid_argument("Invalid Uproar source side");
  }
  battler.uproarTurns = 0;
  battler.uproarMove.clear();
  flags[static_cast<std::size_t>(side)] = false;
  return side;
}

}  // namespace yorl
