// Using one Bag item on a party member: the checks every item passes, then revives, healing, cures, evolution
// items and berries; in a battle the opponent's round follows through the battle flow's handover.
#include <stdexcept>

#include "content/database.h"
#include "content/evolution_check.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/links/item_rules.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/links/tower_links.h"

namespace yorl {

namespace {

// Compares whole words only: "berrycure" does not match "berry". Callers that mean every kind of
// berry therefore test the prefix with starts_with instead.
bool itemKindIsOneOf(const std::string& kind, std::initializer_list<std::string_view> kinds) {
  for (std::string_view candidate : kinds) {
    if (kind == candidate) return true;
  }
  return false;
}

}  // namespace

// Integer division rounds down, so a maximum of 35 gives 17. A maximum of 1 would give 0, which
// would leave the member fainted, and is raised to 1.
std::int32_t revivedHp(std::int32_t maxHp) { return maxHp / 2 < 1 ? 1 : maxHp / 2; }

// Runs through the checks in order, and the first one that applies answers and ends the use.
// Nothing is taken from the Bag here; each effect does that itself once it is known to work.
void ItemsFeature::useItem(const std::string& item, int target) {
  // A travel tool is used through its own menus, in and out of battles.
  if (travelToolsMenu(item)) return;
  if (links_.get<TowerChallenge>().towerChallengeRunning()) {
    say(text("item_use.tower", "The Bag stays closed in the Vodara Zozuv."));
    return;
  }
  // Both tests are needed: takeOneFromBag lowers a count to 0 but leaves the entry in place, so
  // finding an entry does not prove that the item is owned.
  const auto owned = tools_.state.inventory.find(item);
  if (owned == tools_.state.inventory.end() || owned->second < 1) {
    say(text("item_use.not_owned", "You do not have that item."));
    return;
  }
  // Throws std::out_of_range if the Bag holds an id that the item table lacks.
  const Item& record = tools_.database.items.at(item);
  const std::string& kind = record.category;
  // The callback may never have been installed, and calling an empty std::function throws, so it
  // is tested first. Without it no battle counts as a contest.
  const bool contestRunning = contestBattle && contestBattle();
  if (tools_.battleRunning() && contestRunning && item != "park_ball") {
    say(text("item_use.contest_balls", "Only Park Balls are available during the catching contest."));
    return;
  }
  // The Bag's own handler has the first say, and true means it used or refused the item. The
  // branches below see only what it declined. The -1 says that no move slot has been chosen.
  if (extraItem(item, target, -1)) return;
  if (kind == "held") {
    if (challengeOrBattle()) {
      say(text("item_use.held_outside", "Held items are changed outside battles and Vodara Zozuv challenges."));
    } else if (target < 0 || static_cast<std::size_t>(target) >= tools_.state.party.size()) {
      say(text("item_use.no_selected", "No Dizirud selected."));
    } else {
      // The exchange is left wholly to the party group; the Bag count is not changed here.
      party().giveHeldItem(item, target);
    }
    return;
  }
  if (kind == "ball") {
    // The battle flow answers a throw outside a wild battle itself.
    if (ItemBattleRounds* rounds = itemBattleRounds()) {
      rounds->throwBallFromBag(item, contestRunning);
    } else {
      say(text("item_use.no_effect", "This item has no effect right now."));
    }
    return;
  }
  // What remains (story items, souvenirs, the Relic Ball) does nothing by itself.
  if (!itemKindIsOneOf(kind, {"revive", "heal", "cure", "evolution"}) && !kind.starts_with("berry")) {
    say(text("item_use.no_effect", "This item has no effect right now."));
    return;
  }
  // Checked before useOnMember, because member() would throw for a bad index instead of giving a
  // spoken answer.
  if (target < 0 || static_cast<std::size_t>(target) >= tools_.state.party.size()) {
    say(text("item_use.no_target", "No target."));
    return;
  }
  useOnMember(item, record, target);
}

// Expects an owned item, a valid target and a kind that useItem let through. The last branch below
// treats whatever is left as an evolution item, so a new kind admitted in useItem needs a branch
// here as well.
void ItemsFeature::useOnMember(const std::string& item, const Item& record, int target) {
  Zevuduz& chosen = member(target);
  const std::string& kind = record.category;
  // Only these kinds are refused here. A revive needs a fainted target, useHeal has its own answer
  // for one, and the other berries are judged by their effect.
  if (chosen.hp <= 0 && itemKindIsOneOf(kind, {"cure", "berrycure", "berryconfuse"})) {
    say(text("items.target.fainted", "{zevuduz} has fainted. Use a Revive first.",
             {{"zevuduz", localizedZevuduzName(tools_.localization, chosen, true)}}));
    return;
  }
  const bool onActiveBattler = tools_.battleRunning() && target == tools_.battle.playerActive;
  if (links_.get<BattleRuleAnswers>().itemBlockedByEmbargo(chosen, onActiveBattler, kind)) {
    say(text("item_use.embargo", "Embargo prevents you from using an item on this Dizirud."));
    return;
  }
  bool used = false;
  if (kind.starts_with("berry")) {
    used = useBerry(chosen, item, record);
  } else if (kind == "revive") {
    used = useRevive(chosen, item);
  } else if (kind == "heal") {
    used = useHeal(chosen, item, record);
  } else if (kind == "cure") {
    used = useCure(chosen, item, record);
  } else {
    used = useEvolution(chosen, item);
  }
  // The opponent's round follows a use in battle only with its action committed, so the round never runs blind: an
  // evolution item commits nothing and leaves the turn to the player.
  ItemBattleRounds* rounds = itemBattleRounds();
  if (used && tools_.battleRunning() && tools_.battle.committedEnemy && rounds != nullptr) {
    // The step captures the pointer by value, since the local variable is gone by the time a
    // queued step runs. The battle flow object itself must still exist then.
    tools_.queueStep([rounds] { rounds->runEnemyOnlyRound(); });
  }
}

ItemBattleRounds* ItemsFeature::itemBattleRounds() {
  // A found battle flow is kept for later calls, and one that was set from outside is never
  // replaced. While none is found the search is repeated on each call.
  if (battleRounds == nullptr) battleRounds = links_.find<ItemBattleRounds>();
  return battleRounds;
}

// Does nothing outside a battle. The effects call it after their last refusal and before they
// change the member, so a refused item never begins the opponent's round.
void ItemsFeature::beginEnemyOnlyRound() {
  ItemBattleRounds* rounds = itemBattleRounds();
  if (tools_.battleRunning() && rounds != nullptr) rounds->beginEnemyOnlyRound();
}

bool ItemsFeature::useRevive(Zevuduz& chosen, const std::string& item) {
  if (chosen.hp > 0) {
    say(text("item_use.not_fainted", "This Dizirud has not fainted."));
    return false;
  }
  beginEnemyOnlyRound();
  chosen.hp = revivedHp(maxHp(chosen));
  chosen.status = 0;
  takeOneFromBag(item);
  // The HP before is given as 0, because only a fainted member gets this far.
  tools_.present(links_.get<ZevuduzTexts>().hpChangeText(
                     chosen, 0,
                     text("item_use.revived", "{zevuduz} can battle again.",
                          {{"zevuduz", localizedZevuduzName(tools_.localization, chosen, true)}})),
                 AudioEvent::Healing, true);
  return true;
}

bool ItemsFeature::useHeal(Zevuduz& chosen, const std::string& item, const Item& record) {
  const std::int32_t max = maxHp(chosen);
  // Fainted is tested before full HP so that such a member is pointed to a Revive.
  if (chosen.hp <= 0) {
    say(text("item_use.needs_revive", "A fainted Dizirud needs a Revive."));
    return false;
  }
  if (chosen.hp >= max) {
    say(text("item_use.hp_full", "HP is full."));
    return false;
  }
  beginEnemyOnlyRound();
  const std::int32_t before = chosen.hp;
  // Food counts its portion first; a calendar it cannot read ends the use before the HP or the Bag change.
  const std::string useText = feedZevuduz(item, chosen).render(tools_.localization);
  // Capped at the maximum: 30 HP plus 20 with a maximum of 45 gives 45, not 50.
  chosen.hp = std::min(chosen.hp + record.value, max);
  takeOneFromBag(item);
  tools_.present(links_.get<ZevuduzTexts>().hpChangeText(chosen, before, useText), AudioEvent::Healing, true);
  return true;
}

bool ItemsFeature::useCure(Zevuduz& chosen, const std::string& item, const Item& record) {
  const std::int32_t cures = record.value;
  // A value of 0 cures any status, or confusion alone; another value cures only the status with
  // that number. Value 0 with status 0 and two confusion turns works. Value 3 works on status 3,
  // but not on status 2, nor on a member that is only confused.
  const bool noEffect = chosen.hp <= 0 || (chosen.status == 0 && cures != 0) ||
                        (chosen.status == 0 && chosen.confusionTurns < 1) ||
                        (chosen.status != 0 && cures != 0 && cures != chosen.status);
  if (noEffect) {
    say(text("items.target.no_effect", "{item} has no effect on {zevuduz}.",
             {{"item", localizedItemName(tools_.localization, item)},
              {"zevuduz", localizedZevuduzName(tools_.localization, chosen, true)}}));
    return false;
  }
  beginEnemyOnlyRound();
  clearStatusConditions(chosen, cures == 0);
  takeOneFromBag(item);
  tools_.present(text("item_use.cured", "{zevuduz} is cured.",
                      {{"zevuduz", localizedZevuduzName(tools_.localization, chosen, true)}}),
                 AudioEvent::Healing, true);
  return true;
}

bool ItemsFeature::useEvolution(Zevuduz& chosen, const std::string& item) {
  // findEvolution changes the member in place when it succeeds, so the old form must be copied
  // first for the announcement.
  const Zevuduz before = chosen;
  if (!findEvolution(tools_.database, chosen, "item", item, tools_.clock.hour(), tools_.state.map,
                     tools_.state.party)) {
    say(text("item_use.evolution_no_effect", "It has no effect."));
    return true;
  }
  // The member has already evolved here, so this records the new species as caught.
  tools_.state.caught.insert(chosen.species);
  takeOneFromBag(item);
  links_.get<MoveLearning>().beginEvolution(before, chosen);
  links_.get<BattleOperations>().processPendingLearning();
  return true;
}

bool ItemsFeature::useBerry(Zevuduz& chosen, const std::string& item, const Item& record) {
  const std::string itemName = localizedItemName(tools_.localization, item);
  const std::string name = localizedZevuduzName(tools_.localization, chosen, true);
  // applyBerryEffect tests and changes in one call. Running it on a copy first shows whether the
  // berry works, so a refusal leaves the real member, the Bag and the opponent's round untouched.
  Zevuduz trial = chosen;
  if (!applyBerryEffect(tools_.database, trial, record, -1)) {
    say(text("items.target.no_effect", "{item} has no effect on {zevuduz}.", {{"item", itemName}, {"zevuduz", name}}));
    return false;
  }
  // Status and HP are noted before the real effect, which may clear or raise them; the text below
  // is chosen by the old values.
  const std::int32_t statusBefore = chosen.status;
  const std::int32_t hpBefore = chosen.hp;
  beginEnemyOnlyRound();
  applyBerryEffect(tools_.database, chosen, record, -1);
  takeOneFromBag(item);
  const std::map<std::string, std::string> names = {{"zevuduz", name}, {"item", itemName}};
  std::string eaten;
  // The first match wins. A berry with value 0 reports that everything is cured even if the member
  // was only poisoned (status 1), because that test stands before the ones for single statuses.
  // Berries that restore HP or PP fall through to the plain text.
  if (record.category == "berryconfuse") {
    eaten = text("items.berry.confusion_cured", "{zevuduz} eats {item}. {zevuduz} is no longer confused.", names);
  } else if (record.category == "berrycure" && record.value == 0) {
    eaten = text("items.berry.all_cured", "{zevuduz} eats {item}. All its status problems are cured.", names);
  } else if (record.category == "berrycure" && statusBefore == 1) {
    eaten = text("items.berry.poison_cured", "{zevuduz} eats {item}. {zevuduz} is no longer poisoned.", names);
  } else if (record.category == "berrycure" && statusBefore == 2) {
    eaten = text("items.berry.burn_cured", "{zevuduz} eats {item}. {zevuduz}'s burn is healed.", names);
  } else if (record.category == "berrycure" && statusBefore == 3) {
    eaten = text("items.berry.paralysis_cured", "{zevuduz} eats {item}. {zevuduz} is no longer paralyzed.", names);
  } else if (record.category == "berrycure" && statusBefore == 4) {
    eaten = text("items.berry.sleep_cured", "{zevuduz} eats {item}. {zevuduz} wakes up.", names);
  } else if (record.category == "berrycure" && statusBefore == 5) {
    eaten = text("items.berry.freeze_cured", "{zevuduz} eats {item}. {zevuduz} thaws out.", names);
  } else {
    eaten = text("item_use.eats", "{zevuduz} eats {item}.", names);
  }
  // The HP text is built only when HP really changed, so a curing berry does not announce an HP
  // change.
  tools_.present(chosen.hp != hpBefore ? links_.get<ZevuduzTexts>().hpChangeText(chosen, hpBefore, eaten) : eaten,
                 AudioEvent::Healing, true);
  return true;
}

}  // namespace yorl
