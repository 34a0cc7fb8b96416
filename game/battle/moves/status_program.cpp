// The status moves an effect word describes: identification, trapping, Psych Up, Curse, phazing, stat words, Rest
// and the primary statuses.
#include <algorithm>
#include <array>
#include <string>

#include "content/database.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/variable_power.h"

namespace yorl::detail {

namespace {

// Applies the effects of status moves by testing the move's effect word, its effect constant and
// its identifier in turn, and writes the outcome to the battlers and to result_. Two tables turn
// stat words into stage changes, which go through changeStatStage. The tests are independent, so
// one move can match several: "curl" sets a flag and also raises Defense through the table.
// Primary statuses are tried last through inflictPrimaryStatus, and applyTriAttackStatus reuses
// the whole program by swapping in a status word.
struct OneStatWord {
  std::string_view word;
  std::int32_t stat;
  std::int32_t amount;
  bool user;
};

// Stats are numbered 0 Attack, 1 Defense, 2 Sp. Atk, 3 Sp. Def, 4 Speed, 5 accuracy and 6 evasion.
// The last column picks the battler: "speeddown2" takes 2 stages of Speed from the target, while
// "speedup2" gives 2 to the user.
constexpr std::array<OneStatWord, 20> kOneStatWords{{
    {"atkdown", 0, -1, false},      {"atkdown2", 0, -2, false},   {"defdown", 1, -1, false},
    {"defdown2", 1, -2, false},     {"spdefdown", 3, -1, false},  {"spdefdown2", 3, -2, false},
    {"speeddown", 4, -1, false},    {"speeddown2", 4, -2, false}, {"accuracydown", 5, -1, false},
    {"evasion_down", 6, -1, false}, {"atkup", 0, 1, true},        {"atkup2", 0, 2, true},
    {"defup", 1, 1, true},          {"defup2", 1, 2, true},       {"speedup2", 4, 2, true},
    {"evadeup", 6, 1, true},        {"curl", 1, 1, true},         {"spatkup", 2, 1, true},
    {"spatkup2", 2, 2, true},       {"spdefup2", 3, 2, true},
}};

// No amount or battler is stored, because these words always raise both stats of the user by one
// stage.
struct TwoStatWord {
  std::string_view word;
  std::int32_t first;
  std::int32_t second;
};

constexpr std::array<TwoStatWord, 4> kTwoStatWords{{
    {"atk_def_up", 0, 1},
    {"atk_speed_up", 0, 4},
    {"def_spdef_up", 1, 3},
    {"spatk_spdef_up", 2, 3},
}};

}  // namespace

// Assumes that the guards have already turned away targets that cannot take the effect, since most
// marks below are set without another test. A message set through replace discards those before
// it, so the last matching branch decides the text.
void EffectCall::runStatusMoveProgram() {
  const std::string word = move_.effect;
  const auto replace = [this](BattleMessages message) { result_.messages = std::move(message); };
  const std::map<std::string, BattleMessageParameter> userSubject{{"userSubject", userRole(0, true)}};
  const std::map<std::string, BattleMessageParameter> targetSubject{{"targetSubject", targetRole(0, true)}};
  if (row_ != nullptr) {
    const std::int32_t identification = identificationKind(effect_);
    if (identification != 0) {
      (identification == 1 ? target_.foresight : target_.miracleEye) = true;
      replace(singleBattleMessage("battle.effect.identified", "{userSubject} identifies {targetAcc}. ",
                                  {{"userSubject", userRole(0, true)}, {"targetAcc", targetRole(1, false)}}));
    }
  }
  if (effect_ == "BATTLE_EFFECT_PASS_STATS_AND_STATUS") {
    // The switch is only requested in the result here; neither battler is changed by this branch.
    result_.switchKind = gen4::AttackSwitchKind::BatonPass;
    replace(singleBattleMessage("battle.effect.baton_pass_ready", "{userSubject} prepares to switch. ", userSubject));
  }
  if (effect_ == "BATTLE_EFFECT_PREVENT_ESCAPE") {
    // The trapping side's number is stored instead of a plain flag, and a filled optional is what
    // the guard takes as already trapped.
    target_.trappedBy = userSide_;
    replace(singleBattleMessage("battle.effect.trapped", "{targetSubject} can no longer escape. ", targetSubject));
  }
  if (effect_ == "BATTLE_EFFECT_PREVENT_HEALING") {
    target_.healBlockTurns = 5;
    replace(singleBattleMessage("battle.effect.target_heal_block", "Heal Block prevents {targetGen} recovery. ",
                                {{"targetGen", targetRole(2, false)}}));
  }
  if (word == "psych_up") {
    // All stages are copied, lowered ones too, so the user can lose its own raises. The critical
    // bonus can only grow: a user at 2 keeps 2 against a target at 0.
    user_.stages = target_.stages;
    user_.critStageBonus = std::max(user_.critStageBonus, target_.critStageBonus);
    replace(singleBattleMessage("battle.effect.psych_up", "{userSubject} copies {targetGen} stat changes. ",
                                {{"userSubject", userRole(0, true)}, {"targetGen", targetRole(2, false)}}));
  }
  if (word == "nightmare") {
    target_.nightmare = true;
    replace(
        singleBattleMessage("battle.effect.nightmare", "{targetSubject} is locked in a nightmare. ", targetSubject));
  }
  if (word == "attract") {
    target_.infatuated = true;
    replace(singleBattleMessage("battle.effect.attract", "{targetSubject} falls in love. ", targetSubject));
  }
  if (word == "curse") {
    if (ghostCurse_) {
      // The cost is half of the maximum HP rounded down, but at least 1: a maximum of 101 costs
      // 50, and a maximum of 1 costs 1.
      const std::int32_t cost = std::max(1, maxHp(user_) / 2);
      markHitByHpChange(user_, -cost);
      // Unlike Belly Drum, the ghost Curse may use up the user's last HP; the clamp keeps the
      // value from going below 0.
      user_.hp = std::max(0, user_.hp - cost);
      target_.cursed = true;
      replace(singleBattleMessage("battle.effect.curse", "{userSubject} sacrifices HP and curses {targetAcc}. ",
                                  {{"userSubject", userRole(0, true)}, {"targetAcc", targetRole(1, false)}}));
    } else {
      result_.noMoveCue = true;
      changeStatStage(user_, true, 4, -1, statusSource_, true);
      // The cue flag is saved after the Speed drop and put back after the two raises, so the
      // raises have no say in its final value.
      const bool kept = result_.noMoveCue;
      changeStatStage(user_, true, 0, 1, statusSource_, true);
      changeStatStage(user_, true, 1, 1, statusSource_, true);
      result_.noMoveCue = kept;
    }
  }
  if (word == "curl") {
    user_.defenseCurl = true;
  }
  if (effect_ == "BATTLE_EFFECT_FORCE_SWITCH") {
    // Suction Cups is asked before the roots, so a target with both gets the ability message. Only
    // when neither holds is the switch requested.
    if (hasSuctionCups(abilities_)) {
      replace(singleBattleMessage("battle.effect.suction_cups", "{targetSubject} anchors itself with Suction Cups. ",
                                  targetSubject));
    } else if (target_.ingrain) {
      replace(singleBattleMessage("battle.effect.ingrain_hold", "{targetSubject} anchors itself with its roots. ",
                                  targetSubject));
    } else {
      result_.forcedSwitch = true;
    }
  }
  if (word == "confuse") {
    inflictConfusion(statusSource_);
  }
  if (word == "snore" || word == "flinch") {
    // A flinch is set only on a target that has not acted this round. Without a battle state the
    // target counts as not having moved.
    const bool targetMoved = battle_ != nullptr && battle_->actedThisRound[static_cast<std::size_t>(targetSide_)];
    if (!targetMoved && !statusKeptOff(StatusKind::Flinch)) {
      target_.flinched = true;
    }
  }
  // The stat tables apply only to moves without power. A damaging move may carry the same word,
  // and its stage change is not made here.
  if (move_.power == 0) {
    if (move_.identifier == "minimize") {
      user_.minimized = true;
    }
    const auto one = std::find_if(kOneStatWords.begin(), kOneStatWords.end(),
                                  [&word](const OneStatWord& row) { return row.word == word; });
    if (one != kOneStatWords.end()) {
      // The flag is set before the stage change and not after it, so a value written by
      // changeStatStage is not overwritten.
      result_.noMoveCue = true;
      changeStatStage(one->user ? user_ : target_, one->user, one->stat, one->amount, statusSource_, true);
    }
    const auto two = std::find_if(kTwoStatWords.begin(), kTwoStatWords.end(),
                                  [&word](const TwoStatWord& row) { return row.word == word; });
    if (two != kTwoStatWords.end()) {
      result_.noMoveCue = true;
      // The shared message appears only when both stats are at 6. If one is at 6 and the other at
      // 4, both calls are made and the second stat can still rise.
      if (user_.stages[static_cast<std::size_t>(two->first)] == 6 &&
          user_.stages[static_cast<std::size_t>(two->second)] == 6) {
        replace(singleBattleMessage("battle.effect.user_stats_max", "{userGen} stats won't go any higher. ",
                                    {{"userGen", userRole(3, false)}}));
      } else {
        changeStatStage(user_, true, two->first, 1, statusSource_, false);
        changeStatStage(user_, true, two->second, 1, statusSource_, false);
      }
    }
  }
  if (move_.identifier == "rest") {
    const std::int32_t full = maxHp(user_);
    // The gain must be taken before hp is overwritten, or the difference would be 0. A user at 30
    // of 120 HP is marked with +90.
    markHitByHpChange(user_, full - user_.hp);
    user_.hp = full;
    // Sleep replaces whatever status the user had, so Rest also ends poison or a burn. The toxic
    // counter is cleared with it so that a later status 1 is not taken for bad poison.
    user_.status = 4;
    user_.statusTurns = 3;
    user_.toxicCounter = 0;
    replace(singleBattleMessage("battle.effect.rest", "{userSubject} falls asleep and fully recovers. ", userSubject));
  }
  // Called for every word, also after a branch above has matched; words without a primary status
  // leave the result untouched.
  inflictPrimaryStatus(word);
}

// Runs one of three statuses as if it were the move's own effect word. A target with no HP left is
// skipped.
void EffectCall::applyTriAttackStatus() {
  if (target_.hp <= 0 || result_.hitKind == 2) {
    return;
  }
  static constexpr std::array<const char*, 3> kWords{"burn", "freeze", "paralyze"};
  // Overwrites the effect word in move_, because runStatusMoveProgram reads it from there, and it
  // keeps the new word afterwards. triAttackPick_ must be 0 to 2; a pick of 1 gives "freeze".
  move_.effect = kWords[static_cast<std::size_t>(triAttackPick_)];
  runStatusMoveProgram();
}

}  // namespace yorl::detail
