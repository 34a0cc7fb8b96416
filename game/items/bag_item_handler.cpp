// The Bag's own item handler, tried before every other item use: field items (Repels, the Escape Rope, the
// Bicycle, rods, the finder, valuables), party healing, escape items, PP items, the medicines with their own rules,
// and the items of the training and machine kinds, which item_effects.cpp carries out.
#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/item_groups.h"
#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/links/item_rules.h"
#include "game/links/party_links.h"
#include "game/links/tower_links.h"

namespace yorl {

namespace {

// Carries out the use of one Bag item, on the field, on the whole team or on one chosen member.
// Control enters through the general handler, which refuses what cannot be used now and then
// branches by the item's category; a move menu leads back into it once a row is chosen. Effects
// are checked before anything is spent, so a refused item stays in the Bag. Most successful uses
// end in one shared step that takes the item, closes the menu, speaks the result and, in battle,
// queues the opponent's round.
bool bagHandlerKindIn(const std::string& kind, std::initializer_list<std::string_view> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// These kinds are refused during battle. The "gsball" kind is listed for that refusal only:
// outside battle the handler does not pass it to the field item code.
bool bagHandlerFieldKind(const std::string& kind) {
  return bagHandlerKindIn(kind, {"rope", "rod", "repel", "finder", "map", "bicycle", "husknut", "valuable", "gsball"});
}

bool bagHandlerPpKind(const std::string& kind) { return bagHandlerKindIn(kind, {"pp", "berrypp", "ppup"}); }

bool bagHandlerMachineKind(const std::string& kind) { return kind == "tm" || kind == "hm"; }

}  // namespace

// Resets the counters along with the status itself, so a later condition does not start from old
// turn counts. Confusion is kept apart because it can exist beside a status.
void clearStatusConditions(Zevuduz& zevuduz, bool withConfusion) {
  zevuduz.status = 0;
  zevuduz.statusTurns = 0;
  zevuduz.toxicCounter = 0;
  zevuduz.nightmare = false;
  zevuduz.freezeStarted = false;
  if (withConfusion) zevuduz.confusionTurns = 0;
}

// The set is walked in sorted order and each match overwrites the last, so with "rest:a" and
// "rest:b" the result is "b". Without such a flag it is "home".
std::string restPointDestination(const std::set<std::string>& flags) {
  std::string destination = "home";
  for (const std::string& flag : flags) {
    if (flag.starts_with("rest:")) destination = flag.substr(std::string_view("rest:").size());
  }
  return destination;
}

// Call this only once the effect is certain, because it takes the item from the Bag. The order
// matters too: the menu closes before the text is presented, and the opponent's round is queued
// behind both.
void ItemsFeature::announceUse(const std::string& item, const std::string& extra) {
  takeOneFromBag(item);
  tools_.menus.close();
  std::string spoken = text("item_use.used", "Used {item}.", {{"item", localizedItemName(tools_.localization, item)}});
  if (!extra.empty()) spoken += " " + extra;
  tools_.present(spoken, AudioEvent::Healing, true);
  // The opponent's round follows only with its action committed, so the round never runs blind.
  ItemBattleRounds* rounds = itemBattleRounds();
  if (tools_.battleRunning() && tools_.battle.committedEnemy && rounds != nullptr) {
    // The step runs later, so it captures the pointer by value and nothing from this call's locals
    // by reference.
    tools_.queueStep([rounds] { rounds->runEnemyOnlyRound(); });
  }
}

// Explains a use that changes nothing and takes no item. A target outside the party, such as -1
// for items without one, gets the general sentence; so do all categories but the two named here.
void ItemsFeature::noItemEffect(const Item& record, int target) {
  const bool member = target >= 0 && static_cast<std::size_t>(target) < tools_.state.party.size();
  if (member && (record.category == "restore" || record.category == "bittercure")) {
    const Zevuduz& chosen = tools_.state.party[static_cast<std::size_t>(target)];
    const std::string name = localizedZevuduzName(tools_.localization, chosen, true);
    if (chosen.hp <= 0) {
      say(text("items.target.fainted", "{zevuduz} has fainted. Use a Revive first.", {{"zevuduz", name}}));
    } else {
      say(text("items.target.no_effect", "{item} has no effect on {zevuduz}.",
               {{"item", localizedItemName(tools_.localization, record.identifier)}, {"zevuduz", name}}));
    }
    return;
  }
  say(text("item_use.no_effect", "This item has no effect right now."));
}

// Returns true when the use is settled, including by a refusal that was spoken, and false when
// another handler may still try the item. The checks run from general to specific: ownership,
// battle limits, items without a target, then the chosen member.
bool ItemsFeature::extraItem(const std::string& item, int target, int moveSlot) {
  const Item& record = tools_.database.items.at(item);
  const std::string& kind = record.category;
  const auto owned = tools_.state.inventory.find(item);
  // An entry may be present with a count of zero, so finding the key is not enough.
  if (owned == tools_.state.inventory.end() || owned->second < 1) {
    say(text("item_use.not_owned", "You do not have that item."));
    return true;
  }
  if (tools_.battleRunning() && itemNeedsRest(kind)) {
    say(text("item_use.needs_rest", "You need some peace outside battle for that."));
    return true;
  }
  if (bagHandlerFieldKind(kind)) {
    if (tools_.battleRunning()) {
      say(text("item_use.outside", "You can do that outside battle."));
      return true;
    }
    if (kind != "gsball") return useFieldItem(item, record);
  }
  if (kind == "partyheal") {
    usePartyHeal(item, record);
    return true;
  }
  if (kind == "escape") {
    ItemBattleRounds* rounds = itemBattleRounds();
    // Works only in a wild battle. It takes the item directly instead of through the shared
    // announcement, which would also queue the opponent's round after the escape.
    if (tools_.battleRunning() && tools_.battle.wild && rounds != nullptr) {
      beginEnemyOnlyRound();
      takeOneFromBag(item);
      rounds->escapeWithItem();
    } else {
      noItemEffect(record, target);
    }
    return true;
  }
  // From here on the item needs a party member. Without a valid index the item is left to other
  // handlers, with nothing said.
  if (target < 0 || static_cast<std::size_t>(target) >= tools_.state.party.size()) return false;
  Zevuduz& chosen = member(target);
  if (chosen.eggSteps != 0) {
    say(text("item_use.egg_items", "An Egg needs warmth and time; items have no effect."));
    return true;
  }
  // Embargo is asked about only for the member now fighting; a benched member can still be given
  // the item.
  const bool onActiveBattler = tools_.battleRunning() && target == tools_.battle.playerActive;
  if (onActiveBattler && links_.get<BattleRuleAnswers>().itemBlockedByEmbargo(chosen, true, kind)) {
    say(text("item_use.embargo", "Embargo prevents you from using an item on this Dizirud."));
    return true;
  }
  if (bagHandlerMachineKind(kind)) {
    useMachine(item, record, target, moveSlot);
    return true;
  }
  if (!bagHandlerPpKind(kind)) return useOnTargetTable(item, record, target);
  // A slot of -1 means that no move was chosen yet, so the move menu opens and its choice comes
  // back here with a slot.
  if (moveSlot >= 0) {
    usePpItem(item, record, target, moveSlot);
  } else if (chosen.moves.empty()) {
    noItemEffect(record, target);
  } else {
    openPpTargets(item, target);
  }
  return true;
}

// Returns true on every path, since each field item is settled here even when it only speaks a
// refusal.
bool ItemsFeature::useFieldItem(const std::string& item, const Item& record) {
  const std::string& kind = record.category;
  const Map& room = tools_.database.maps.at(tools_.state.map);
  State& state = tools_.state;
  if (kind == "repel") {
    // A second Repel is refused while steps remain, so the running one is neither overwritten nor
    // added to.
    if (state.repel < 1) {
      state.repel = record.value;
      announceUse(item, "");
    } else {
      say(tools_.localization.countedText("item_use.repel_remaining", "The Repel will last for another {count} step.",
                                          "The Repel will last for another {count} steps.",
                                          static_cast<std::uint64_t>(state.repel)));
    }
  } else if (kind == "rope") {
    if (room.areaKind != "cave" && room.weatherArea != "cave") {
      say(text("item_use.no_rope", "You do not need an Escape Rope here."));
      return true;
    }
    // The party leaves first, so the room name and description below are read from the state after
    // the move. The reference taken at the top still names the room where the item was used.
    const std::string caption = party().leaveCaveToRestPoint();
    announceUse(item, "");
    tools_.present(caption + localizedRoomName(tools_.localization, tools_.state.map) + ". " +
                       links_.get<WorldOperations>().roomDescription(state.map, false) +
                       links_.get<WorldOperations>().presenceText(),
                   AudioEvent::MenuMove, false);
  } else if (kind == "valuable") {
    say(text("item_use.valuable", "{item}. A shop will buy one for {price} Riredorided. Choose Sell at the shop.",
             {{"item", localizedItemName(tools_.localization, item)}, {"price", std::to_string(record.value)}}));
  } else if (kind == "bicycle") {
    if (room.terrain == "water") {
      say(text("item_use.cycle_water", "Stay with your surfing helper while you are on the water."));
    } else if (state.flags.erase("cycling") > 0) {
      say(text("item_use.cycle_off", "You get off your Bicycle."));
    } else {
      state.flags.insert("cycling");
      say(text("item_use.cycle_on", "You get on your Bicycle."));
    }
  } else if (kind == "map") {
    links_.get<WorldOperations>().openAtlasMenu();
  } else if (kind == "rod") {
    static constexpr std::array<std::string_view, 3> kRods = {"old_rod", "good_rod", "super_rod"};
    // The value is a 1-based index into the table: 2 selects "good_rod". The range check must come
    // first, because the array access is unchecked.
    if (record.value < 1 || record.value > 3) {
      say(text("item_use.rod_invalid", "You cannot use this rod here."));
    } else {
      links_.get<WorldOperations>().waterEncounter(std::string(kRods[static_cast<std::size_t>(record.value - 1)]),
                                                   true);
    }
  } else if (kind == "husknut") {
    const bool workshop =
        std::any_of(room.actors.begin(), room.actors.end(), [](const Actor& actor) { return actor.role == "craft"; });
    if (!workshop) {
      say(text("item_use.tobin_location",
               "Tobin makes Husknuts into Zire Balls at his travelling workshop by the Berry Cottage."));
      return true;
    }
    // The nut is spent only after a workshop was found in the room. The Ball it turns into is
    // named by the record's machineMove field.
    takeOneFromBag(item);
    std::int32_t& balls = state.inventory[record.machineMove];
    // The workshop's Ball keeps to the Bag's limit like every other item.
    balls = std::min(balls + 1, kBagItemLimit);
    tools_.present(text("item_use.husknut", "The Ball Workshop turns your Husknut into a {item}.",
                        {{"item", localizedItemName(tools_.localization, record.machineMove)}}),
                   AudioEvent::ItemPickup, true);
  } else if (kind == "finder") {
    useFinder();
  }
  return true;
}

// Revives all fainted members with a single item. Eggs are skipped, and collecting the members
// first lets an empty result be refused before the item is taken.
void ItemsFeature::usePartyHeal(const std::string& item, const Item& record) {
  std::vector<Zevuduz*> fainted;
  for (Zevuduz& zevuduz : tools_.state.party) {
    if (zevuduz.hp == 0 && zevuduz.eggSteps == 0) fainted.push_back(&zevuduz);
  }
  if (tools_.battleRunning() || fainted.empty()) {
    noItemEffect(record, -1);
    return;
  }
  for (Zevuduz* zevuduz : fainted) zevuduz->hp = maxHp(*zevuduz);
  announceUse(item, "");
}

// Handles medicines by category and returns false for a kind it does not know. Each kind first
// decides whether it would act, so nothing changes and nothing is spent when it would not.
bool ItemsFeature::useOnTargetTable(const std::string& item, const Item& record, int target) {
  Zevuduz& chosen = member(target);
  const std::string& kind = record.category;
  const std::int32_t max = maxHp(chosen);
  const std::int32_t hpBefore = chosen.hp;
  const bool ailing = chosen.status != 0 || chosen.confusionTurns > 0;
  if (kind == "ppall") {
    const bool missing = std::any_of(chosen.moves.begin(), chosen.moves.end(),
                                     [this](const ZevuduzMove& move) { return move.pp < tools_.database.maxPp(move); });
    if (!missing) {
      noItemEffect(record, target);
      return true;
    }
    beginEnemyOnlyRound();
    // Each move is capped on its own: with a value of 10 and a maximum of 15, PP 3 becomes 13 and
    // PP 8 becomes 15.
    for (ZevuduzMove& move : chosen.moves) move.pp = std::min(move.pp + record.value, tools_.database.maxPp(move));
    announceUse(item, text("battle.round.held_pp", "PP was restored."));
    return true;
  }
  // Training items get their turn before the medicine kinds, and a true result ends the use here.
  if (useTrainingItem(item, record, target)) return true;
  bool acts = false;
  // Only the two revives accept a fainted member; the other kinds require HP, so they cannot bring
  // one back.
  if (kind == "maxrevive" || kind == "bitterrevive") {
    acts = chosen.hp <= 0;
  } else if (kind == "bitterheal") {
    acts = chosen.hp != 0 && chosen.hp < max;
  } else if (kind == "restore") {
    acts = chosen.hp != 0 && (ailing || chosen.hp < max);
  } else if (kind == "bittercure") {
    acts = chosen.hp != 0 && ailing;
  } else {
    return false;
  }
  if (!acts) {
    noItemEffect(record, target);
    return true;
  }
  // Placed after all refusals, so a use without effect does not begin a round, and before the
  // member is changed.
  beginEnemyOnlyRound();
  if (kind == "maxrevive" || kind == "bitterrevive") {
    chosen.hp = max;
    clearStatusConditions(chosen, true);
    if (kind == "bitterrevive") chosen.changeFriendship(-15, -15, -20);
  } else if (kind == "bitterheal") {
    chosen.hp = std::min(chosen.hp + record.value, max);
    // The friendship loss depends on the exact value 50; any other amount takes the larger loss.
    if (record.value == 50) {
      chosen.changeFriendship(-5, -5, -10);
    } else {
      chosen.changeFriendship(-10, -10, -15);
    }
  } else if (kind == "restore") {
    clearStatusConditions(chosen, true);
    chosen.hp = max;
  } else {
    clearStatusConditions(chosen, true);
    chosen.changeFriendship(-5, -5, -10);
  }
  const std::string lead = localizedZevuduzName(tools_.localization, chosen, true) + ":";
  // If only a condition was cured, HP is unchanged and the announcement carries no HP text.
  announceUse(item,
              chosen.hp == hpBefore ? std::string() : links_.get<ZevuduzTexts>().hpChangeText(chosen, hpBefore, lead));
  return true;
}

// Covers items that refill one move and the one that raises its maximum. A slot past the member's
// moves is answered as no effect; a negative slot must be filtered out by the caller, as the
// handler above does.
void ItemsFeature::usePpItem(const std::string& item, const Item& record, int target, int moveSlot) {
  Zevuduz& chosen = member(target);
  if (static_cast<std::size_t>(moveSlot) >= chosen.moves.size()) {
    noItemEffect(record, target);
    return;
  }
  ZevuduzMove& move = chosen.moves[static_cast<std::size_t>(moveSlot)];
  const std::int32_t maximum = tools_.database.maxPp(move);
  if (record.category != "ppup") {
    if (move.pp >= maximum) {
      noItemEffect(record, target);
      return;
    }
    beginEnemyOnlyRound();
    move.pp = std::min(move.pp + record.value, maximum);
    announceUse(item, text("battle.round.held_pp", "PP was restored."));
    return;
  }
  const auto base = tools_.database.moves.find(move.id);
  // A raise is refused after three, for a move the database does not know, and for a base PP of 4
  // or less.
  if (move.ppUps >= 3 || base == tools_.database.moves.end() || base->second.pp <= 4) {
    noItemEffect(record, target);
    return;
  }
  ++move.ppUps;
  // The maximum was read before the raise, so current PP grows by the same amount: if it goes from
  // 10 to 12, PP 3 becomes 5.
  move.pp += tools_.database.maxPp(move) - maximum;
  chosen.changeFriendship(5, 3, 2);
  announceUse(item, "");
}

// Rows follow the order of the member's moves, so the chosen row is directly the move slot. The
// item and party index travel in the menu id and are parsed again on the choice.
void ItemsFeature::openPpTargets(const std::string& item, int target) {
  const Zevuduz& chosen = member(target);
  std::vector<LocalizedText> rows;
  for (const ZevuduzMove& move : chosen.moves) {
    // The row's text is produced by a function that can run later, so it holds its own copy of the
    // identifier instead of a reference to the move.
    const std::string id = move.id;
    rows.push_back(localizedText("item_use.pp_target", "{move}, PP {pp} out of {maximum}",
                                 {{"move", LocalizedText([id](const Localization& localization) {
                                     return localizedMoveName(localization, id);
                                   })},
                                  {"pp", LocalizedText(std::to_string(move.pp))},
                                  {"maximum", LocalizedText(std::to_string(tools_.database.maxPp(move)))}}));
  }
  tools_.openLocalizedMenu("itemmove:" + item + ":" + std::to_string(target), std::move(rows));
}

// Reads back the id: "itemmove:x:2" gives item x, member 2 and slot -1, while "itemmove:x:2:3"
// gives slot 3. An id without a party index throws.
void ItemsFeature::chooseItemMove(const std::string& menuId, int row) {
  // "itemmove:" item ":" party index, and ":" a move slot for a machine's confirmation.
  const std::string rest = menuId.substr(std::string_view("itemmove:").size());
  const std::size_t first = rest.find(':');
  if (first == std::string::npos) throw std::invalid_argument("Invalid item move menu");
  const std::string item = rest.substr(0, first);
  const std::size_t second = rest.find(':', first + 1);
  const int target = std::stoi(rest.substr(first + 1, second == std::string::npos ? second : second - first - 1));
  const int slot = second == std::string::npos ? -1 : std::stoi(rest.substr(second + 1));
  const Item& record = tools_.database.items.at(item);
  (void)member(target);
  if (links_.get<TowerChallenge>().towerChallengeRunning()) {
    say(text("item_use.tower", "The Bag stays closed in the Vodara Zozuv."));
    return;
  }
  const bool machine = bagHandlerMachineKind(record.category);
  // A false result means the machine's choice is not ready to be carried out, so the menu stays as
  // that call left it.
  if (machine && !chooseMachineMove(item, target, slot, row)) return;
  tools_.menus.close();
  // Remembers how many outputs existed, to tell below whether the use said anything.
  const std::size_t before = tools_.outputs.outputs().size();
  // For a machine the row answered a confirmation, so the slot from the id is passed; for a PP
  // item the row itself is the slot.
  extraItem(item, target, machine ? slot : row);
  // Back where the teaching started: the member's machine list, quietly, or the machine in the Bag with the
  // teaching heard first.
  if (machineMember >= 0) {
    machineItems(machineMember, true);
  } else if (machine && tools_.outputs.outputs().size() > before) {
    const GameOutput saved = tools_.outputs.last();
    // Cuts the queue back to its earlier length, which is why the last output was copied first;
    // the copy is handed on with the way back to the machine.
    tools_.outputs.keepFirst(before);
    returnToMachineItem(item, saved);
  }
  // In battle the turn is presented again only if no menu is open and no step is waiting. A queued
  // opponent's round must run first.
  if (tools_.battleRunning() && tools_.menus.current().empty() && tools_.outputs.deferredSteps().empty()) {
    links_.get<BattleOperations>().presentBattleTurn();
  }
}

}  // namespace yorl
