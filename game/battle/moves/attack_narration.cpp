// The spoken account of one attack result: the move's announcement with its sound, the texts of the hit, the hit
// cue and vibration, and the effects that follow a hit in the battle flow.
#include "game/battle/moves/attack_narration.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "core/sound_keys.h"
#include "game/base/feature_context.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/battle_feature.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/rules/held_item_rules.h"
#include "game/battle/rules/item_ledger.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

constexpr std::string_view kNarrationBideEffect = "BATTLE_EFFECT_BIDE";
// Vibration patterns of the controller: the player's battler was hit, or took a critical hit.
constexpr std::int32_t kNarrationHitVibration = 1;
constexpr std::int32_t kNarrationCriticalVibration = 2;

// The cue of a move's type; a move without a type sounds as a status move.
AudioEvent narrationTypeCue(std::int32_t type) {
  // The type number indexes this table directly, so the order of the entries must follow the move
  // types. Type 1 gives FireAttack, type 16 gives SteelAttack, and types 8 and 12 share
  // RockAttack.
  static constexpr AudioEvent kCues[] = {
      AudioEvent::Attack,      AudioEvent::FireAttack,  AudioEvent::WaterAttack,    AudioEvent::ElectricAttack,
      AudioEvent::GrassAttack, AudioEvent::IceAttack,   AudioEvent::FightingAttack, AudioEvent::PoisonAttack,
      AudioEvent::RockAttack,  AudioEvent::WindAttack,  AudioEvent::PsychicAttack,  AudioEvent::BugAttack,
      AudioEvent::RockAttack,  AudioEvent::GhostAttack, AudioEvent::DragonAttack,   AudioEvent::DarkAttack,
      AudioEvent::SteelAttack};
  // The negative test comes before the cast, because -1 turned into an unsigned size would be a
  // huge number. With 17 entries, -1 and 17 both end up as StatusAttack.
  if (type < 0 || static_cast<std::size_t>(type) >= std::size(kCues)) return AudioEvent::StatusAttack;
  return kCues[type];
}

// A move that the database does not list is looked up by the given name itself. The result can be
// null, so callers test it before reading a field.
const gen4::MoveData* narrationMoveData(const Database& database, const std::string& move) {
  const auto found = database.moves.find(move);
  if (found == database.moves.end()) return gen4::findMoveData(move);
  // The identifier is the key of the built-in move data (content loading checks that); the second text column
  // holds the move's display name, which finds nothing there.
  return gen4::findMoveData(found->second.identifier);
}

// Index 0 belongs to the player's side (true) and 1 to the opponent's. The recorded HP and the
// acted-this-round flags are read with this index.
std::size_t narrationSideIndex(bool side) { return side ? 0 : 1; }

// Lives for a single result and holds references to the battlers, the result and the caller's
// context. What has to last until the next result of the same attack, such as whether the move was
// announced, is written to the context.
class AttackNarrator {
 public:
  // Members are initialised in the order of their declaration, not of this list. The message view
  // reads both battlers, so they must stay declared before it.
  AttackNarrator(FeatureContext& ctx, BattleFeature& flow, const AttackResult& result, AttackNarrationContext& context)
      : ctx_(ctx),
        flow_(flow),
        result_(result),
        context_(context),
        user_(flow.activeBattler(context.userSide)),
        target_(flow.activeBattler(context.targetSide)),
        view_{flow.battlerLabel(user_, context.userSide), flow.battlerLabel(target_, context.targetSide)},
        data_(narrationMoveData(ctx.tools.database, result.move)) {}

  void run();

 private:
  // Messages are rendered from the user's and target's labels taken at construction, the user
  // first. Lines built later, such as the HP changes, ask for a fresh label instead.
  std::string render(const BattleMessages& messages) const {
    return renderBattleMessages(ctx_.tools.localization, messages, view_);
  }
  std::string subjectOf(const Zevuduz& battler, bool side) const {
    return flow_.battlerRoleText(battler, side, BattleRole::Subject, true);
  }
  // Without move data the move does not count as Bide, and the result takes the ordinary path.
  bool bide() const { return data_ != nullptr && data_->effect == kNarrationBideEffect; }
  void announce(const std::string& move);
  void narrateChargeTurn();
  void appendHpChanges(std::string& text);
  void narrateHit(std::string text, bool messagesSpoken);
  void narrateMiss(bool bideRelease);
  std::string sacrificeLine() const;
  void afterHit();
  void applyContact(std::int32_t damage, bool skip);
  void applyLifeOrb();
  void applyKingsRock();
  void passStatus(bool side, std::int32_t status, const Zevuduz& battler, std::int32_t source);
  void runHeldItemTriggers(bool side);
  void stickyBarbTransfer();
  void thaw();

  FeatureContext& ctx_;
  BattleFeature& flow_;
  const AttackResult& result_;
  AttackNarrationContext& context_;
  Zevuduz& user_;
  Zevuduz& target_;
  BattleMessageView view_;
  // Null when no built-in data exists for the move. The contact, flinch and Sticky Barb steps then
  // do nothing, apart from the flinch draw, which is still made.
  const gen4::MoveData* data_;
};

// Pushes one output for the given move, which is either the move the battler chose or one that it
// was turned into. The flags set at the end keep later steps and later results from announcing it
// again.
void AttackNarrator::announce(const std::string& move) {
  const Move& record = ctx_.tools.database.moves.at(move);
  const bool executed = move == result_.move;
  GameOutput output;
  output.language = ctx_.tools.localization.language();
  output.battleSnapshot = context_.snapshot;
  // The chosen move has its line ready in the context. Another move, called by the chosen one,
  // gets a line built here from the user's name and the move's identifier.
  if (move == context_.chosenMove) {
    output.text = context_.usedLine;
  } else {
    output.text = ctx_.tools.localize("battle.action.used", "{name} used {move}! ",
                                      {{"name", subjectOf(user_, context_.userSide)},
                                       {"move", battleMove(record.identifier).render(ctx_.tools.localization)}});
  }
  // A further step of a multi-turn move loses its words but can keep its sound. The text must be
  // cleared before the waiting flag is derived from it just below.
  if (executed && result_.multiTurnStep) output.text.clear();
  // The use of a move is a page of its own: the player hears who acts before what it did. An announcement without
  // words only carries the move's sound and holds nothing up.
  output.waits = !output.text.empty();
  // A move that merely leads to the executed one keeps its sound in all cases. The executed move
  // is silent when the result asks for no cue or when its effectiveness is 0.0, so an immune
  // target hears the words without the attack sound.
  if (!executed || (!result_.noMoveCue && result_.effectiveness != 0.0)) {
    output.cueSound = std::string(sound_keys::kMovePrefix) + record.identifier;
    output.cues.push_back(narrationTypeCue(record.type));
  }
  ctx_.tools.outputs.push(std::move(output));
  context_.announced = true;
  if (executed) context_.executedAnnounced = true;
}

// Compares each active battler's HP with the value recorded in the context and adds a sentence for
// a difference, the player's side first. With 40 recorded and 25 left the side is spoken; with 40
// and 40 it is skipped. The recorded values are not changed here.
void AttackNarrator::appendHpChanges(std::string& text) {
  for (const bool side : {true, false}) {
    const Zevuduz& battler = flow_.activeBattler(side);
    const std::int32_t recorded = context_.recordedHp[narrationSideIndex(side)];
    if (battler.hp == recorded) continue;
    // The texts joined so far may or may not end in a space, so one is added only where it is
    // missing.
    if (!text.empty() && text.back() != ' ') text += ' ';
    BattlerLabel label = flow_.battlerLabel(battler, side);
    label.name = battleName(battler, 0, false);
    const std::string subject = battlerRolePhrase(label, BattleRole::Subject, true).render(ctx_.tools.localization);
    text += ctx_.links.get<ZevuduzTexts>().hpChangeText(battler, recorded, subject + ":");
  }
}

// Tells a turn in which the move gathers itself without hitting. If the executed move was already
// announced, or has no cue, the texts become an output of their own; otherwise they join the
// announcement, so that the player hears a single page.
void AttackNarrator::narrateChargeTurn() {
  if (context_.executedAnnounced || result_.noMoveCue) {
    std::string text = render(result_.messages);
    appendHpChanges(text);
    ctx_.tools.present(std::move(text), AudioEvent::MenuMove, false);
    return;
  }
  announce(result_.move);
  // The reference points at the announcement just pushed. Nothing may be pushed before the
  // amendment below, or the texts would land on the wrong output.
  GameOutput& announcement = ctx_.tools.outputs.last();
  announcement.text += render(result_.messages);
  appendHpChanges(announcement.text);
  // The announcement was pushed with the snapshot from the context. Since the page now also tells
  // the outcome, it takes a snapshot of the present state.
  announcement.battleSnapshot = ctx_.coreMenus.battlePresentationSnapshot();
  ctx_.tools.outputs.amendLast(announcement.text, announcement.language);
}

// Sorts the result into one of its courses, and the order of the tests matters: move changes
// first, then the end of the battle, charge turns, blocked moves, misses and at last hits. Each
// course but the last returns, so the later ones can rely on the earlier cases being gone.
void AttackNarrator::run() {
  if (result_.forcedSwitch) return;
  const std::vector<AttackMoveChange>& changes = result_.moveChanges;
  // The chosen move has to be heard before what it turned into. When the first change is of kind 0
  // and starts from the chosen move, the loop below announces it, and doing so here too would
  // speak it twice.
  if (!changes.empty() && !context_.announced &&
      !(changes.front().kind == 0 && changes.front().from == context_.chosenMove)) {
    announce(context_.chosenMove);
  }
  for (const AttackMoveChange& change : changes) {
    if (change.kind == 0) {
      announce(change.from);
      continue;
    }
    // The records found are thrown away. The two lookups only make sure that both names are in the
    // database before the sentence is built from them.
    static_cast<void>(ctx_.tools.database.moves.at(change.from));
    static_cast<void>(ctx_.tools.database.moves.at(change.to));
    ctx_.tools.present(ctx_.tools.localize("battle.narration.move_changed", "{move} became {result}.",
                                           {{"move", battleMove(change.from).render(ctx_.tools.localization)},
                                            {"result", battleMove(change.to).render(ctx_.tools.localization)}}),
                       AudioEvent::StatusAttack, false);
  }
  // A result that ends the battle adds its messages to the last output and stops here, with no HP
  // sentences and no effects after the hit.
  if (result_.battleEnd != 0) {
    if (!context_.executedAnnounced) announce(result_.move);
    GameOutput& last = ctx_.tools.outputs.last();
    last.text += render(result_.messages);
    ctx_.tools.outputs.amendLast(last.text, last.language);
    return;
  }
  // Bide that landed without hitting anything is still storing. The held items of both sides get
  // their turn, the user's first, because this course never reaches the steps after a hit.
  if (bide() && result_.landed && result_.hitKind == 0) {
    narrateChargeTurn();
    runHeldItemTriggers(context_.userSide);
    runHeldItemTriggers(context_.targetSide);
    return;
  }
  // The flag of the result says whether the move was used at all; the flag of the context says
  // whether its line was already spoken. This test needs the former, and missing move data counts
  // as no two-turn move.
  if (!bide() && !result_.announced) {
    if (twoTurnMoveKind(data_ != nullptr ? data_->effect : std::string_view()) != 0) {
      narrateChargeTurn();
      return;
    }
    if (result_.multiTurnStep) throw std::logic_error("Unannounced result without charge family");
    // A move blocked before its use (Disable or Taunt took hold earlier in the round) says why.
    ctx_.tools.present(render(result_.messages), AudioEvent::MenuMove, false);
    return;
  }
  // When Bide lets go, its messages come ahead of all the other texts. They are rendered once
  // here, and the flag passed on keeps the hit from speaking them again.
  const bool bideRelease = bide() && result_.multiTurnStep;
  std::string text;
  if (bideRelease) text = render(result_.messages);
  if (!result_.landed) {
    narrateMiss(bideRelease);
    return;
  }
  text += sacrificeLine();
  // These messages belong before the hit, so they get an output of their own, after the
  // announcement. It carries the snapshot from the context, so the picture does not run ahead of
  // the story.
  if (!result_.preMessages.empty()) {
    if (!context_.announced) announce(context_.chosenMove);
    ctx_.tools.present(render(result_.preMessages), AudioEvent::StatusAttack, false);
    ctx_.tools.outputs.last().battleSnapshot = context_.snapshot;
  }
  narrateHit(std::move(text), bideRelease);
}

// Collects the hit's sentences in the order they are spoken: weakening item, critical hit,
// messages, knockout, effectiveness, status and HP. The effects after the hit run last, since they
// may present outputs of their own.
void AttackNarrator::narrateHit(std::string text, bool messagesSpoken) {
  const std::int32_t hit = result_.hitKind;
  if (!result_.damageItem.empty()) {
    text += ctx_.tools.localize("battle.narration.damage_item", "{item} weakens the attack. ",
                                {{"item", battleItem(result_.damageItem).render(ctx_.tools.localization)}});
  }
  if (result_.critical && hit != 0) text += ctx_.tools.localize("battle.narration.critical", "A critical hit! ");
  if (!messagesSpoken) text += render(result_.messages);
  // Kind 1 is a hit on the target itself, so a one-hit move that met something else does not claim
  // a knockout, nor does one that left the target with HP.
  if (result_.oneHitKo && hit == 1 && target_.hp == 0) {
    text += ctx_.tools.localize("battle.narration.one_hit_ko", "It's a one-hit KO! ");
  }
  // An effectiveness of 2.0 gives the first line, 0.5 the second and 1.0 none. The value 0.0 is
  // left to the next test, which speaks even when the effectiveness text is switched off.
  if (!result_.noEffectivenessText) {
    if (result_.effectiveness > 1.0) {
      text += ctx_.tools.localize("battle.narration.super_effective", "It's super effective! ");
    } else if (result_.effectiveness > 0.0 && result_.effectiveness < 1.0) {
      text += ctx_.tools.localize("battle.narration.not_effective", "It's not very effective... ");
    }
  }
  if (result_.effectiveness == 0.0) text += ctx_.tools.localize("battle.narration.immune", "It has no effect. ");
  text += render(statusInflictedMessage(result_.inflictedStatus));
  appendHpChanges(text);
  // The text is finished but not yet presented, so an announcement pushed now is still heard
  // before it. Further steps of a multi-turn move other than Bide go without one.
  if (!context_.announced && result_.announced && !(result_.multiTurnStep && !bide())) announce(context_.chosenMove);
  if (result_.damage > 0) {
    ctx_.tools.present(std::move(text), result_.critical ? AudioEvent::CriticalHit : AudioEvent::Damage, true);
    // The controller shakes only when the opponent attacks, since then the player's battler is the
    // one hit.
    if (!context_.userSide) {
      ctx_.tools.outputs.last().vibrations.push_back(result_.critical ? kNarrationCriticalVibration
                                                                      : kNarrationHitVibration);
    }
  } else if (!text.empty()) {
    ctx_.tools.present(std::move(text), AudioEvent::MenuMove, false);
  }
  afterHit();
}

// The line of a user that gave up all its HP with its move; empty otherwise.
std::string AttackNarrator::sacrificeLine() const {
  if (result_.explosion) {
    return ctx_.tools.localize("battle.narration.explosion", "{name} loses all its HP in the explosion. ",
                               {{"name", subjectOf(user_, context_.userSide)}});
  }
  if (result_.memento) {
    return ctx_.tools.localize("battle.narration.memento",
                               "{name} sacrifices itself with Memento and loses all its HP. ",
                               {{"name", subjectOf(user_, context_.userSide)}});
  }
  return {};
}

// A miss is told in one output. If nothing was announced yet, the used line opens it, as in
// "used", "missed", sacrifice, messages; a Bide release puts its messages before the miss instead.
void AttackNarrator::narrateMiss(bool bideRelease) {
  std::string text;
  if (bideRelease) {
    text = render(result_.messages) + ctx_.tools.localize("battle.narration.miss", "The attack missed! ");
  } else {
    if (!context_.announced) text = context_.usedLine;
    text += ctx_.tools.localize("battle.narration.miss", "The attack missed! ");
    text += sacrificeLine() + render(result_.messages);
  }
  appendHpChanges(text);
  ctx_.tools.present(std::move(text), AudioEvent::AttackMiss, true);
  // The used line is part of the text above and did not go through the announcing method, so the
  // flag must be set by hand. Otherwise a later result of the attack would announce the move
  // again.
  context_.announced = true;
  if (!context_.pursuit) runHeldItemTriggers(context_.userSide);
}

// Applies what follows a hit, with a shorter list of steps for Pursuit and U-turn. Baton Pass and
// a healing sacrifice end here without any. Life Orb is handled directly on the two short paths
// only.
void AttackNarrator::afterHit() {
  const std::int32_t hit = result_.hitKind;
  if (context_.pursuit) {
    if (hit != 1) return;
    // The Pursuit path passes 1 or 0 for whether damage was dealt, while the other paths pass the
    // HP lost.
    applyContact(result_.dealtDamage ? 1 : 0, false);
    applyLifeOrb();
    stickyBarbTransfer();
    return;
  }
  if (result_.switchKind == gen4::AttackSwitchKind::BatonPass || result_.healingSacrifice != 0) return;
  if (result_.switchKind == gen4::AttackSwitchKind::UTurn) {
    applyContact(result_.hpLost, hit == 2);
    applyLifeOrb();
    stickyBarbTransfer();
    return;
  }
  // Taken before the contact abilities, which can give the user a status. Comparing afterwards
  // tells a new status from one the user already had, so an old one causes no reaction.
  const std::int32_t statusBefore = user_.status;
  applyContact(result_.hpLost, hit == 2);
  applyKingsRock();
  // The source is 0 for a move of damage class 2 and 1 for others, including a move without data.
  // A status that the user caught in return is passed on with source 2.
  const std::int32_t source = data_ != nullptr && data_->damageClass == 2 ? 0 : 1;
  passStatus(context_.targetSide, result_.inflictedStatus, target_, source);
  if (user_.status != statusBefore) passStatus(context_.userSide, user_.status, user_, 2);
  if (result_.abilityEntrySides != 0 && flow_.rerunSwitchInAbilities) {
    flow_.rerunSwitchInAbilities(result_.abilityEntrySides);
  }
  runHeldItemTriggers(context_.userSide);
  runHeldItemTriggers(context_.targetSide);
  stickyBarbTransfer();
  thaw();
}

// The callback is optional, and without it or without move data nothing happens. A hit of kind 2
// still makes the call, but with the skip flag set.
void AttackNarrator::applyContact(std::int32_t damage, bool skip) {
  if (data_ == nullptr || !flow_.applyContactAbilities) return;
  flow_.applyContactAbilities(context_.userSide, result_.move, damage, result_.critical, skip);
}

void AttackNarrator::applyLifeOrb() {
  const std::int32_t recoil = lifeOrbRecoilAfter(ctx_, flow_, context_.userSide, true, result_.hitKind == 1);
  narrateLifeOrb(ctx_, flow_, context_.userSide, recoil);
}

// The draw is made whenever the held item can cause a flinch, even when the flinch cannot happen.
void AttackNarrator::applyKingsRock() {
  // These tests decide whether a random number is used at all. Moving one of them below the draw,
  // or one of the later tests above it, would shift the random numbers that the rest of the battle
  // gets.
  if (result_.hitKind == 0 || !result_.dealtDamage || activeAbility(user_) == kKlutz || user_.embargoTurns != 0 ||
      !itemHasHoldEffect(activeItemView(user_), "HOLD_EFFECT_SOMETIMES_FLINCH")) {
    return;
  }
  const std::int32_t draw = ctx_.tools.random.nextInRange(0, 99);
  // Draws from 0 to 9 go on and a draw of 10 ends it. A target that has already acted this round
  // is left alone, as is one that has fainted or was not hit itself.
  if (draw > 9 || data_ == nullptr || !data_->kingsRock || target_.hp <= 0 || result_.hitKind == 2 ||
      ctx_.tools.battle.actedThisRound[narrationSideIndex(context_.targetSide)]) {
    return;
  }
  const BattleWeather weather = weatherOf(ctx_.tools.battle.weatherName, user_, target_);
  if (!abilityPreventsStatus({activeAbility(user_), activeAbility(target_)}, StatusKind::Flinch, StatusSource::HeldItem,
                             weather)) {
    target_.flinched = true;
  }
}

// Translates a status into the kind that the reactions expect. Status 1 becomes 1 with a running
// toxic counter and 0 without, 2 and 3 stay as they are, and any other value causes no reaction.
void AttackNarrator::passStatus(bool side, std::int32_t status, const Zevuduz& battler, std::int32_t source) {
  if (status < 1 || status > 3 || !flow_.applyStatusReactions) return;
  std::int32_t kind = 0;
  if (status == 1) {
    kind = battler.toxicCounter != 0 ? 1 : 0;
  } else {
    kind = status;
  }
  flow_.applyStatusReactions(side, kind, source);
}

void AttackNarrator::runHeldItemTriggers(bool side) {
  flow_.applyHeldItemTriggers(battleSideOf(side),
                              side ? ctx_.tools.battle.playerActive : ctx_.tools.battle.opponentActive);
}

void AttackNarrator::stickyBarbTransfer() {
  if (data_ == nullptr) return;
  // A copy of the name is kept because the target's item is replaced by an empty one below, while
  // the closing message still has to name it.
  const std::string barb(effectiveHeldItem(target_));
  // The ledger is handed over only once it is initialised; until then the item calls receive null.
  ItemLedger* ledger = ctx_.tools.battle.itemLedger.initialized() ? &ctx_.tools.battle.itemLedger : nullptr;
  StickyBarbContact contact;
  contact.defenderItem = barb;
  contact.attackerStands = user_.hp > 0;
  contact.attackerHoldsItem = !activeItemView(user_).empty();
  contact.attackerItemUsedUp = isBattleItemConsumed(user_, ledger);
  // Both parts are needed: a hit of kind 1 that cost no HP does not count, and neither does HP
  // lost on a hit of another kind.
  contact.damagingHit = result_.hpLost > 0 && result_.hitKind == 1;
  contact.contact = data_->contact;
  contact.itemRemovingMove = data_->effect == "BATTLE_EFFECT_REMOVE_HELD_ITEM";
  if (!stickyBarbTransfers(contact)) return;
  replaceBattleItem(user_, barb, ledger);
  replaceBattleItem(target_, std::string(), ledger);
  BattlerLabel label = flow_.battlerLabel(user_, context_.userSide);
  label.name = battleName(user_, 0, false);
  ctx_.tools.present(
      ctx_.tools.localize(
          "battle.narration.sticky_barb", "{item} latches on to {name}.",
          {{"item", localizedItemName(ctx_.tools.localization, barb)},
           {"name", battlerRolePhrase(label, BattleRole::Accusative, false).render(ctx_.tools.localization)}}),
      AudioEvent::MenuMove, false);
}

void AttackNarrator::thaw() {
  // Status 5 is the frozen state. A target that fainted from the hit keeps it and gets no message.
  if (!result_.thawsTarget || target_.hp <= 0 || target_.status != 5) return;
  target_.status = 0;
  target_.freezeStarted = false;
  ctx_.tools.present(ctx_.tools.localize("battle.narration.thaw", "{name} thawed out!",
                                         {{"name", subjectOf(target_, context_.targetSide)}}),
                     AudioEvent::MenuMove, false);
}

// Adds up one field of all the results, chosen by the member pointer. The sum is kept in 64 bits
// so that it can pass the 32-bit limit and be caught: 2147483647 is accepted, one more throws. An
// empty record gives 0.
std::int64_t checkedAttackTotal(const AttackExecution& record, std::int32_t AttackResult::*field) {
  std::int64_t total = 0;
  for (const AttackResult& result : record.results) {
    total += result.*field;
    if (total > std::numeric_limits<std::int32_t>::max()) throw std::overflow_error("Attack total overflow");
  }
  return total;
}

}  // namespace

void narrateAttack(FeatureContext& ctx, BattleFeature& flow, const AttackResult& result,
                   AttackNarrationContext& context) {
  AttackNarrator(ctx, flow, result, context).run();
}

std::int32_t lifeOrbRecoilAfter(FeatureContext& ctx, BattleFeature& flow, bool side, bool damagingMove,
                                bool hitTarget) {
  const Zevuduz& user = flow.activeBattler(side);
  LifeOrbHit hit;
  hit.maxHp = zevuduzStat(ctx.tools.database.species.at(user.species), user, 0);
  // The HP is held between 0 and the maximum before the recoil is worked out: with a maximum of
  // 100, -3 counts as 0 and 120 as 100.
  hit.hp = std::min(std::max(user.hp, 0), hit.maxHp);
  hit.damagingMove = damagingMove;
  hit.hitTarget = hitTarget;
  hit.magicGuard = activeAbility(user) == kMagicGuard;
  return lifeOrbRecoil(effectiveHeldItemKind(user), hit);
}

std::int32_t attackHitCount(const AttackExecution& record) {
  // Kinds other than 0 count, so results of kinds 1, 2 and 0 make two hits.
  return static_cast<std::int32_t>(std::count_if(record.results.begin(), record.results.end(),
                                                 [](const AttackResult& result) { return result.hitKind != 0; }));
}

bool attackHitTarget(const AttackExecution& record) {
  // Stricter than the count above: results of kinds 2 and 0 alone give false, although one of them
  // hit something. An empty record also gives false.
  return std::any_of(record.results.begin(), record.results.end(),
                     [](const AttackResult& result) { return result.hitKind == 1; });
}

std::int64_t attackHpLostTotal(const AttackExecution& record) {
  return checkedAttackTotal(record, &AttackResult::hpLost);
}

std::int64_t attackDamageTotal(const AttackExecution& record) {
  return checkedAttackTotal(record, &AttackResult::damage);
}

}  // namespace yorl
