// The items that make a party member stronger or teach it: vitamins, Rare Candy, the battle boosts and the
// teaching machines with their replacement menu.
#include <algorithm>
#include <span>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/experience.h"
#include "content/gen4/tables.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/item_groups.h"
#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"

namespace yorl {

// True means the category is handled here, even when the item had no effect and the player was
// only told so. False is kept for categories this method does not know. Do not read true as "the
// item worked".
bool ItemsFeature::useTrainingItem(const std::string& item, const Item& record, int target) {
  const std::string& kind = record.category;
  Zevuduz& chosen = member(target);
  if (kind == "vitamin") {
    if (applyVitamin(tools_.database, chosen, record.value)) {
      announceUse(item, "");
    } else {
      noItemEffect(record, target);
    }
    return true;
  }
  if (kind == "candy") {
    // Level 100 is turned away before useRareCandy, which would otherwise ask for the experience
    // of level 101 and take the candy from the Bag.
    if (chosen.level >= 100) {
      noItemEffect(record, target);
    } else {
      useRareCandy(item, target);
    }
    return true;
  }
  // The three battle categories share one path: useBattleBoost sorts them out by category, and
  // friendship rises by a point only after it reports success.
  if (kind == "battleboost" || kind == "focus" || kind == "guard") {
    if (useBattleBoost(record, target)) {
      chosen.changeFriendship(1, 1, 0);
      announceUse(item, "");
    } else {
      noItemEffect(record, target);
    }
    return true;
  }
  return false;
}

void ItemsFeature::useRareCandy(const std::string& item, int target) {
  Zevuduz& chosen = member(target);
  // HP and maximum are read before the experience is awarded, because the award changes this same
  // record and the growth of the maximum is needed afterwards.
  const std::int32_t hpBefore = chosen.hp;
  const std::int32_t maxBefore = maxHp(chosen);
  const Species& species = speciesAt(tools_.database, chosen.species);
  // A record whose experience already passed its level still gains that one level.
  const std::int64_t needed =
      std::max<std::int64_t>(std::int64_t{experienceForLevel(species, chosen.level + 1)} - chosen.experience, 1);
  // The evolution waits for the pending-learning pass, which offers it after the new moves.
  const std::vector<GrowthEvent> events = links_.get<BattleRuleAnswers>().awardExperience(
      chosen, needed, tools_.state.map, tools_.clock.hour(), false, std::span<const Zevuduz>(tools_.state.party));
  // A fainted member comes back with just the HP its maximum grew by, and at least 1. With a
  // maximum going from 50 to 53 it stands at 3 HP. A member that still had HP is not touched here.
  if (hpBefore <= 0) chosen.hp = std::max(maxHp(chosen) - maxBefore, 1);
  tools_.state.caught.insert(chosen.species);
  takeOneFromBag(item);
  for (const GrowthEvent& event : events)
    tools_.present(links_.get<MoveLearning>().growthEventText(event), AudioEvent::LevelUp, true);
  // Comes last, so that the candy is already out of the Bag and the growth messages are already
  // presented when the pending moves are dealt with.
  links_.get<BattleOperations>().processPendingLearning();
}

// Each refusal returns before beginEnemyOnlyRound, so false means that no round was started and
// nothing was changed. Keep new checks above that call. The target has to be the player's active
// member, with HP left, in a running battle.
bool ItemsFeature::useBattleBoost(const Item& record, int target) {
  const std::string& kind = record.category;
  Zevuduz& chosen = member(target);
  if (!tools_.battleRunning() || target != tools_.battle.playerActive || chosen.hp == 0) return false;
  if (kind == "battleboost") {
    // The answer is the new stage itself, not the size of the raise, which is why it is assigned
    // and not added. The record's value serves as the index of the stage.
    const std::optional<std::int32_t> raised = links_.get<BattleRuleAnswers>().itemStageRaise(chosen, record.value);
    if (!raised) return false;
    beginEnemyOnlyRound();
    chosen.stages.at(static_cast<std::size_t>(record.value)) = *raised;
    return true;
  }
  if (kind == "focus") {
    // The bonus is set to 2 and never added up: a second use is refused while one is in force.
    if (chosen.critStageBonus > 0) return false;
    beginEnemyOnlyRound();
    chosen.critStageBonus = 2;
    return true;
  }
  // What is neither a battle boost nor a focus item is treated as a guard item. Entry 0 belongs to
  // the player's side, and a running mist is refused, not extended.
  std::int32_t& mist = tools_.battle.mistTurns[0];
  if (mist > 0) return false;
  beginEnemyOnlyRound();
  mist = 5;
  say(text("item_use.mist", "Mist protects your side from stat reductions."));
  return true;
}

// A negative moveSlot means that no move to replace has been chosen yet. With a free slot the move
// is learned at once and moveSlot is ignored; with a full set the first call opens the replacement
// menu, and a call with a slot does the replacing.
void ItemsFeature::useMachine(const std::string& item, const Item& record, int target, int moveSlot) {
  Zevuduz& chosen = member(target);
  const std::string& move = record.machineMove;
  if (gen4::findMachineData(item) == nullptr) {
    say(text("item_use.legacy", "You can exchange this older machine at the move service."));
    return;
  }
  if (!canLearnMachine(chosen, record)) {
    noItemEffect(record, target);
    return;
  }
  if (chosen.moves.size() < kKnownMoveLimit) {
    learnMove(chosen, move, tools_.database);
    giveLearnedAnswer(item, chosen, move);
    return;
  }
  if (moveSlot >= 0) {
    const auto slot = static_cast<std::size_t>(moveSlot);
    if (slot >= chosen.moves.size()) {
      noItemEffect(record, target);
    } else if (!canForgetMove(chosen, slot)) {
      say(text("learning.hm_only_deleter", "Only the Move Deleter can help your Dizirud forget this HM move."));
    } else {
      learnMove(chosen, move, tools_.database, slot);
      // The slot is read back after learning, so the machine is spent and the success told only if
      // the new move really stands there.
      if (chosen.moves[slot].id == move) {
        giveLearnedAnswer(item, chosen, move);
      } else {
        noItemEffect(record, target);
      }
    }
    return;
  }
  // The menu id carries item and member, and chooseMachineMove builds the same text again. Item
  // "x" for member 2 gives "itemmove:x:2"; change the form in both places.
  links_.get<MoveReplacementMenus>().openMoveReplacementMenu("itemmove:" + item + ":" + std::to_string(target), chosen,
                                                             move, true);
}

void ItemsFeature::giveLearnedAnswer(const std::string& item, Zevuduz& learner, const std::string& move) {
  learner.changeFriendship(1, 1, 0);
  const gen4::MachineData* machine = gen4::findMachineData(item);
  // An HM stays in the Bag; a TM is used up.
  if (machine != nullptr && !machine->hm) takeOneFromBag(item);
  tools_.present(links_.get<MoveLearning>().growthEventText(GrowthEvent{GrowthEvent::Kind::Learned, learner, move, 0}),
                 AudioEvent::LevelUp, true);
}

// Answers two menus. With a negative slot, row is a row of the replacement menu; otherwise slot is
// the move to give up and row the answer to the confirmation. Only a confirmed replacement returns
// true. This method teaches nothing itself.
bool ItemsFeature::chooseMachineMove(const std::string& item, int target, int slot, int row) {
  Zevuduz& learner = member(target);
  const std::string& move = tools_.database.items.at(item).machineMove;
  const std::string menuId = "itemmove:" + item + ":" + std::to_string(target);
  const int known = static_cast<int>(learner.moves.size());
  if (slot < 0) {
    // With four known moves, rows 0 to 3 pick the move to replace, row 4 reads the details and
    // anything beyond, or a negative row, declines.
    if (row == known) {
      say(links_.get<MoveReplacementMenus>().moveReplacementDetails(learner, move, row));
    } else if (row > known || row < 0) {
      say(text("learning.kept_moves", "{zevuduz} keeps its moves.",
               {{"zevuduz", localizedZevuduzName(tools_.localization, learner, true)}}));
      // Declining ends the teaching where the player started it, on the machine: the member's machine list as back
      // opens it, or the Bag's list.
      if (machineMember >= 0) {
        // Held in a named value so that it is still alive while machineItems builds the list.
        const auto returning = tools_.menus.backNavigationWhile(true);
        machineItems(machineMember, false);
      } else {
        openItemList(false, inventoryGroup, item);
      }
    } else if (!canForgetMove(learner, static_cast<std::size_t>(row))) {
      say(text("learning.hm_only_deleter", "Only the Move Deleter can help your Dizirud forget this HM move."));
    } else {
      // The chosen row is appended to the id, so row 1 of "itemmove:x:2" is confirmed under
      // "itemmove:x:2:1".
      party().openMoveReplacementConfirm(menuId + ":" + std::to_string(row), learner,
                                         learner.moves[static_cast<std::size_t>(row)].id, move);
    }
    return false;
  }
  if (row == 0) {
    // Keeping the move goes back to the choice, on the move that was to be replaced.
    links_.get<MoveReplacementMenus>().reopenMoveReplacementMenu(menuId, learner, move, true, slot);
    return false;
  }
  // The comparison with the known moves comes first because canForgetMove is asked about an
  // existing slot only; useMachine does its own range check.
  if (slot < known && !canForgetMove(learner, static_cast<std::size_t>(slot))) {
    say(text("learning.hm_only_deleter", "Only the Move Deleter can help your Dizirud forget this HM move."));
    return false;
  }
  return true;
}

}  // namespace yorl
