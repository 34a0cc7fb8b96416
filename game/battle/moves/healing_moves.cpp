// Moves that restore HP or set up healing: Present's healing, Swallow, Heal Bell, Aromatherapy, the Recover family,
// Aqua Ring, Ingrain, Leech Seed and Pain Split.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/zevuduz_rules.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/moves/variable_power.h"

namespace yorl::detail {

// The healing outcome of Present, applied to the target and not to the user. Fainted, Heal Block
// and full HP are checked in that order, so the amount computed below is at least 1.
AttackResult EffectCall::presentHealing() {
  if (target_.hp < 1) {
    return finishEffect(singleBattleMessage("battle.effect.cannot_heal_target", "{targetSubject} cannot regain HP. ",
                                            {{"targetSubject", targetRole(0, true)}}),
                        true);
  }
  if (target_.healBlockTurns >= 1) {
    return failEffect(
        singleBattleMessage("battle.effect.present_heal_block", "Heal Block prevents healing from the present. "));
  }
  const std::int32_t maximum = maxHp(target_);
  if (target_.hp == maximum) {
    return failEffect(singleBattleMessage("battle.effect.target_hp_full", "{targetGen} HP is already full. ",
                                          {{"targetGen", targetRole(3, false)}}));
  }
  // A quarter of maximum HP, at least 1, limited to what is missing. With 90 of 103 HP the quarter
  // is 25 but only 13 are missing, so 13 are restored; with a maximum of 7 the amount is 1.
  const std::int32_t heal = std::min(maximum >= 8 ? maximum / 4 : 1, maximum - target_.hp);
  markHitByHpChange(target_, heal);
  target_.hp += heal;
  return finishEffect(
      singleBattleMessage("battle.effect.present_heal", "The present restores {amount} HP to {targetAcc}. ",
                          {{"amount", LocalizedText(std::to_string(heal))}, {"targetAcc", targetRole(1, false)}}),
      false);
}

// Handles party cures and Swallow by effect name, then the rest by the number from healingKind. A
// refused move returns before it sets a flag or changes HP. Effects that match nothing give
// nullopt, so another program can take them.
std::optional<AttackResult> EffectCall::healingPrograms() {
  const std::map<std::string, BattleMessageParameter> userSubject{{"userSubject", userRole(0, true)}};
  const std::map<std::string, BattleMessageParameter> targetSubject{{"targetSubject", targetRole(0, true)}};
  if (effect_ == "BATTLE_EFFECT_CURE_PARTY_STATUS") {
    // Curing the party reaches beyond the two battlers, so the work is left to a callback. If none
    // is set the call throws, since going on would report a cure that never happened.
    if (!callbacks_.cureParty) {
      throw std::invalid_argument("Party cure requires live team context");
    }
    const std::int32_t number = row_->number;
    // Two moves share this effect and are told apart by number: 215 is passed on as Heal Bell, 312
    // as Aromatherapy. Another number throws.
    if (number != 215 && number != 312) {
      throw std::invalid_argument("Unknown party cure move");
    }
    result_.messages = callbacks_.cureParty(number == 215 ? PartyCureKind::HealBell : PartyCureKind::Aromatherapy);
    return plainCopy();
  }
  if (effect_ == "BATTLE_EFFECT_SWALLOW") {
    // Full HP fails the move, and its message says that the stockpile is used up anyway.
    if (user_.hp == maxHp(user_)) {
      return failEffect(
          singleBattleMessage("battle.effect.swallow_hp_full", "The stockpile is consumed, but HP is already full. "));
    }
    // The amount was fixed before this point and is held in swallowHeal_; it is not worked out
    // from the stockpile here.
    adjustHp(user_, swallowHeal_);
    result_.messages = singleBattleMessage("battle.effect.swallow",
                                           "{userSubject} swallows its stockpile and restores HP. ", userSubject);
    return plainCopy();
  }
  const std::int32_t kind = healingKind(effect_);
  // Kinds 1 to 3 share one path. Kind 3 takes its amount from the weather, the other two use
  // halfHealing, and kind 2 also marks the user as roosted.
  if (kind >= 1 && kind <= 3) {
    const std::int32_t maximum = maxHp(user_);
    if (user_.hp == maximum) {
      return finishUserHpFull();
    }
    adjustHp(user_, kind == 3 ? weatherHealing(maximum, weather_) : halfHealing(maximum));
    // Set only after the HP check has passed, so a refused move at full HP does not leave the user
    // roosted.
    if (kind == 2) {
      user_.roosted = true;
    }
    return finishEffect(singleBattleMessage("battle.effect.recover", "{userSubject} recovers. ", userSubject), false);
  }
  if (kind == 4) {
    const std::map<std::string, BattleMessageParameter> userAcc{{"userAcc", userRole(1, false)}};
    // The ring is a lasting flag and nothing is healed at this moment; a second use is refused.
    if (user_.aquaRing) {
      return failEffect(singleBattleMessage("battle.effect.aqua_ring_present",
                                            "A veil of water already surrounds {userAcc}. ", userAcc));
    }
    user_.aquaRing = true;
    return finishEffect(
        singleBattleMessage("battle.effect.aqua_ring", "A veil of water surrounds {userAcc}. ", userAcc), false);
  }
  if (kind == 5) {
    if (user_.ingrain) {
      return failEffect(
          singleBattleMessage("battle.effect.ingrain_present", "{userSubject} is already rooted. ", userSubject));
    }
    // Besides marking the user as rooted, this flag makes groundFieldPrograms refuse Magnet Rise.
    user_.ingrain = true;
    return finishEffect(singleBattleMessage("battle.effect.ingrain", "{userSubject} plants its roots. ", userSubject),
                        false);
  }
  if (kind == 6) {
    // Types are read from the effective species of the target, not from a fixed catalog entry, so
    // the Grass check follows what the target currently counts as.
    const Species species = effectiveSpecies(database_, target_);
    if (target_.substituteHp >= 1) {
      return failEffect(
          singleBattleMessage("battle.effect.leech_seed_substitute", "The substitute blocks the seeds. "));
    }
    // The second type is compared only when there is one; otherwise its stored value must not be
    // relied on.
    if (species.firstType == 4 || (species.hasSecondType && species.secondType == 4)) {
      return failEffect(singleBattleMessage("battle.effect.leech_seed_grass",
                                            "The seeds have no effect on the Grass-type Dizirud. "));
    }
    if (target_.leechSeedSource.has_value()) {
      return failEffect(singleBattleMessage("battle.effect.leech_seed_present",
                                            "{targetSubject} has already been seeded. ", targetSubject));
    }
    // Stores which side planted the seed. The optional serves as the seeded flag too, so even a
    // side number of 0 counts as seeded in the check above.
    target_.leechSeedSource = userSide_;
    return finishEffect(singleBattleMessage("battle.effect.leech_seed", "{targetSubject} was seeded. ", targetSubject),
                        false);
  }
  if (kind == 7) {
    if (target_.substituteHp >= 1) {
      return failEffect(
          singleBattleMessage("battle.effect.pain_split_substitute", "The substitute prevents Pain Split. "));
    }
    // Both changes are computed from the HP before the move. Adjusting the user first and then
    // computing the target's share would use a value that had already moved.
    const auto [userChange, targetChange] = painSplit(user_.hp, target_.hp);
    adjustHp(user_, userChange);
    adjustHp(target_, targetChange);
    return finishEffect(
        singleBattleMessage("battle.effect.pain_split", "{userSubject} and {targetAcc} share their pain. ",
                            {{"userSubject", userRole(0, true)}, {"targetAcc", targetRole(1, false)}}),
        false);
  }
  return std::nullopt;
}

}  // namespace yorl::detail
