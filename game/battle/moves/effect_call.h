// The state of one call of the effect dispatcher and the operations its programs share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "game/base/battle_state.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/item_bonus.h"
#include "game/battle/moves/move_effect.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/rules/damage_formula.h"
#include "game/battle/rules/item_ledger.h"

namespace yorl::detail {

inline BattleRoleReference userRole(std::int32_t role, bool capitalised) { return {0, role, capitalised}; }
inline BattleRoleReference targetRole(std::int32_t role, bool capitalised) { return {1, role, capitalised}; }

// "The stockpile was used up. "
BattleMessageEvent stockpileUsedMessage();
// An item's name in the reader's language, as a message parameter.
LocalizedText effectItemName(const std::string& item);

class EffectCall {
 public:
  EffectCall(const Database& database, Zevuduz& user, Zevuduz& target, Move move, Random& random, BattleState* battle,
             std::size_t targetSide, bool struggle, std::int32_t hitPhase, std::int32_t& focusCell,
             AttackStepContext* step, const AttackExecutionCallbacks& callbacks,
             std::array<std::int32_t, 2>& damageByCategory, AttackExecutionMode mode)
      : step_(step),
        callbacks_(callbacks),
        database_(database),
        user_(user),
        target_(target),
        move_(std::move(move)),
        random_(random),
        battle_(battle),
        targetSide_(static_cast<std::int32_t>(targetSide)),
        userSide_(1 - static_cast<std::int32_t>(targetSide)),
        struggle_(struggle),
        hitPhase_(hitPhase),
        focusCell_(focusCell),
        damageByCategory_(damageByCategory),
        mode_(mode) {}

  AttackResult run();

 private:
  AttackResult finishEffect(BattleMessages events, bool failed);
  AttackResult failEffect(BattleMessages events);
  AttackResult plainCopy() const { return result_; }
  void rollCriticalHit();
  std::pair<std::int32_t, std::int32_t> moveTypeFactors() const;
  std::int32_t finalDamage();
  std::int32_t maxHp(const Zevuduz& battler) const {
    return zevuduzStat(database_.species.at(battler.species), battler, 0);
  }
  void endStreak() {
    user_.consecutiveHits = 0;
    user_.rollingMove.clear();
  }
  std::optional<AttackResult> protectProgram();
  std::optional<AttackResult> bideProgram();
  void counterProgram();

  // Team and field set-up: Helping Hand, Follow Me, Magic Coat, Snatch, the battle gates, Healing Wish, Lunar
  // Dance and Perish Song.
  std::optional<AttackResult> teamFieldPrograms();
  // Gravity, Uproar without a battle and Heal Block.
  std::optional<AttackResult> moveGates();
  // Substitute, Safeguard, Mist, Focus Energy, Haze, Mud Sport, Water Sport and Charge.
  std::optional<AttackResult> guardPrograms();
  // Fling and Natural Gift take their power (and type) from the user's held item.
  void itemPower();
  // Snore, Dream Eater, then the move's power and type for this hit and the consecutive-use streak.
  std::optional<AttackResult> preparePowerAndType();
  // Changes one stage of `battler` and appends at most one stage message; true when the change took hold.
  bool changeStatStage(Zevuduz& battler, bool isUser, std::int32_t stat, std::int32_t amount, StatusSource source,
                       bool announce);
  // Draws 1..100 first, then compares with the move's effect chance as the user's ability scales it.
  bool rollEffectChance();
  // Puts the primary status of `word` ("burn", "toxic", "sleep", "freeze", "poison", "thunder", "paralyze") on the
  // target; a refusal of the move's own effect replaces the messages with its reason.
  void inflictPrimaryStatus(std::string_view word);
  // Confuses the target or, for the move's own effect, appends why not; true when it became confused.
  bool inflictConfusion(StatusSource source);
  // Safeguard, a substitute or the target's ability keeps the status of this run off the target.
  bool statusKeptOff(StatusKind kind) const;
  // The status moves described by the effect word, and the status part of a hit's secondary effect.
  void runStatusMoveProgram();
  // Tri Attack's drawn status, on a target that still stands and took the hit itself.
  void applyTriAttackStatus();
  // Rest refusals, full-HP healing, stat swaps, Grudge, Spite, then damage or the status-move program.
  AttackResult generalPath();
  // Streaks, Rapid Spin, protection breaks, held items, drain, recoil, recharge, binding, Pay Day and cures.
  void afterHitEffects();
  // Flinches, stat-change and status secondaries, Magnitude, Uproar, rampage, Rage and the thaw mark.
  void secondaryEffects();
  // Swallow, Heal Bell, Aromatherapy, the Recover family, Aqua Ring, Ingrain, Leech Seed and Pain Split.
  std::optional<AttackResult> healingPrograms();
  // Present's healing outcome.
  AttackResult presentHealing();
  // The charge turn of a two-turn move; empty when the move goes on to strike.
  std::optional<AttackResult> twoTurnProgram();
  std::optional<AttackResult> stockpileProgram();
  // Embargo, Torment, Taunt, Encore and Disable on the target; empty for every other move.
  std::optional<AttackResult> restrictionPrograms();
  // Screens, Lucky Chant, Tailwind, Trick Room and the weathers; Brick Break breaks screens and goes on.
  std::optional<AttackResult> sideFieldPrograms();
  // Refresh, Belly Drum, Acupressure, Psycho Shift and Yawn.
  std::optional<AttackResult> selfStatusPrograms();
  AttackResult psychoShift();
  AttackResult yawn();
  // Role Play, Skill Swap, Worry Seed and Gastro Acid.
  std::optional<AttackResult> abilityChangePrograms();
  // Future Sight and Doom Desire queue the prepared damage against the target's side.
  std::optional<AttackResult> futureAttackProgram();
  // A Future Sight or Doom Desire whose target side has no delayed hit waiting.
  bool futureSlotFree() const;
  // Memento's user faints before its drop is checked.
  void mementoSelfFaint();
  // Lock-On, Imprison and Memento's drop.
  std::optional<AttackResult> targetMarkPrograms();
  // Teleport, Mimic, Conversion, Conversion 2 and Camouflage, picked by their move number.
  std::optional<AttackResult> moveNumberPrograms();
  AttackResult mimic();
  // The user's new single type from Conversion (160), Conversion 2 (176) or Camouflage (293).
  AttackResult typeChange(std::int32_t number);
  AttackResult transform();
  AttackResult sketch();
  // Magnet Rise against a Ground move and the target's type-immunity abilities; empty when the move goes on.
  std::optional<AttackResult> typeImmunityCheck();
  AttackResult finishAbilityImmunity();
  std::map<std::string, BattleMessageParameter> targetAbilityParameters();
  // Ghost Curse, Heal Block, the trapping moves, Nightmare and Attract refused before the status-move program.
  std::optional<AttackResult> statusMoveGuards();
  // Gravity, Magnet Rise, Spikes, Toxic Spikes, Stealth Rock and Defog.
  std::optional<AttackResult> groundFieldPrograms();
  // Tickle, Captivate, Flatter, Swagger and the confusion moves.
  std::optional<AttackResult> foeStatusPrograms();
  // HP change within 0 and the maximum, marking a loss as a hit.
  void adjustHp(Zevuduz& battler, std::int32_t delta);
  AttackResult finishUserHpFull();
  std::int32_t safeguardTurnsOfTarget() const;
  // The battle's weather name, empty when Cloud Nine negates it or there is no battle.
  std::string_view weatherNameInForce() const { return weather_.negated ? std::string_view() : weatherName_; }
  UproarFlags uproarFlags() const;
  // The battle name of the user or the target.
  LocalizedText nameOf(const Zevuduz& battler) const { return battlerName(battler); }

  AttackStepContext* step_;
  const AttackExecutionCallbacks& callbacks_;
  void prepareOrdinaryDamage();
  void prepareBeatUpDamage();
  std::optional<AttackResult> hitChecks();
  AttackResult finishCrash(BattleMessages events, bool landed);
  void applyDamage();
  // The battle's item ledger once the battle flow has bound the battler (and, with `both`, the other battler of the
  // call too) to a party slot; empty in a call outside such a battle.
  ItemLedger* itemLedgerFor(const Zevuduz& battler, bool both = false) const {
    const auto bound = [this](const Zevuduz& one) {
      return battle_ != nullptr && battle_->itemLedger.initialized() && one.battleItem.has_value() &&
             one.itemLedgerSide.has_value() && one.itemLedgerSlot.has_value();
    };
    if (!bound(battler) || (both && !bound(&battler == &user_ ? target_ : user_))) {
      return nullptr;
    }
    return &battle_->itemLedger;
  }
  // Without a bound ledger the battle item is set aside so the party keeps its held item.
  void setBattleItemUnbound(Zevuduz& battler, const std::string& item) {
    battler.battleItem = item;
    if (!battler.itemLedgerSide.has_value() || !battler.itemLedgerSlot.has_value()) {
      battler.itemLedgerSide = &battler == &user_ ? userSide_ : targetSide_;
      battler.itemLedgerSlot = 0;
    }
  }
  // The battler uses up its item; with a ledger its side remembers the item for Recycle.
  void consumeItem(Zevuduz& battler) {
    if (ItemLedger* ledger = itemLedgerFor(battler)) {
      consumeBattleItem(battler, ledger);
      return;
    }
    setBattleItemUnbound(battler, std::string());
  }
  // Gives each battler the item the other held.
  void swapItems(const std::string& userItem, const std::string& targetItem) {
    if (ItemLedger* ledger = itemLedgerFor(user_, true)) {
      replaceBattleItem(user_, targetItem, ledger);
      replaceBattleItem(target_, userItem, ledger);
      return;
    }
    setBattleItemUnbound(user_, targetItem);
    setBattleItemUnbound(target_, userItem);
  }
  // Recycle, Trick and Switcheroo.
  std::optional<AttackResult> recycleProgram();
  std::optional<AttackResult> itemSwapProgram();
  // Spit Up and Swallow use up the stockpile; empty when the call goes on.
  std::optional<AttackResult> stockpileUseProgram();
  // Uproar that the target's Soundproof keeps out; empty when it is heard.
  std::optional<AttackResult> uproarSoundproofBlock();

  const Database& database_;
  Zevuduz& user_;
  Zevuduz& target_;
  Move move_;
  Random& random_;
  BattleState* battle_;
  std::int32_t targetSide_;
  std::int32_t userSide_;
  bool struggle_;
  std::int32_t hitPhase_;
  std::int32_t& focusCell_;
  std::array<std::int32_t, 2>& damageByCategory_;
  AttackExecutionMode mode_;

  AttackResult result_;
  const gen4::MoveData* row_ = nullptr;
  std::string_view effect_;
  AbilityPair abilities_;
  // The battle's weather name; empty without a battle.
  std::string weatherName_;
  BattleWeather weather_;
  HitProgram hitProgram_;
  bool rollout_ = false;
  bool cannotCrit_ = false;
  std::int32_t program_ = 0;
  std::int32_t crashKind_ = 0;
  std::int32_t fixedKind_ = 0;
  std::int32_t fixedDamage_ = 0;
  bool endeavorFailed_ = false;
  OneHitKoResult oneHitKo_;
  bool sureHitOneHitKo_ = false;
  std::optional<Gen4DamageInput> input_;
  std::int32_t prepared_ = 0;
  std::pair<std::int32_t, std::int32_t> factors_{10, 10};
  bool nonTarget_ = false;
  bool protected_ = false;
  bool miss_ = false;
  bool bide_ = false;
  bool counterMove_ = false;
  bool counterFailed_ = false;
  std::int32_t counterDamage_ = 0;
  // The status the doubled-power kinds cure after the hit: 1 sleep, 2 paralysis, 0 none.
  std::int32_t cureAfterHit_ = 0;
  // The item row that powers Fling or Natural Gift, and whether such a move still lacks one.
  const gen4::ItemData* poweringItem_ = nullptr;
  bool itemMissing_ = false;
  // What the flung item does to the target once the hit has landed.
  std::optional<ItemBonus> flingBonus_;
  // Events every closing puts ahead of its own.
  BattleMessages preMessages_;
  // The source the status-move program runs with: the move's own effect or a hit's secondary effect.
  StatusSource statusSource_ = StatusSource::Move;
  // The preamble's Tri Attack pick: 0 burn, 1 freeze, 2 paralysis.
  std::int32_t triAttackPick_ = 0;
  // The preamble's Acupressure pick, a stat-stage number; empty when no stage can rise.
  std::optional<std::int32_t> acupressureStat_;
  bool ghostCurse_ = false;
  // The two-turn kind released in this call, 0 when none.
  std::int32_t releasedTwoTurnKind_ = 0;
  // The chance roll Flare Blitz and Volt Tackle make right after the hit.
  bool earlyRoll_ = false;
  bool noEarlyRoll_ = true;
  // The damage written into the target's physical or special record in this hit.
  std::int32_t recordedDamage_ = 0;
  std::int32_t magnitudeNumber_ = 0;
  // Spit Up or Swallow used the stockpile up in this call, and what Swallow restores.
  bool stockpileUsed_ = false;
  std::int32_t swallowHeal_ = 0;
};

}  // namespace yorl::detail
