// Bag groups and order: pure rules over the item records, the fourth-generation tables and the package registry.
#include "game/items/item_groups.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/content_records.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// The sort key shared by items without a number of their own. They tie with each other and stand
// behind any number below it.
constexpr std::int32_t kUnnumbered = 100000;

bool categoryIn(std::string_view category, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), category) != list.end();
}

struct GroupTitle {
  std::string_view group;
  std::string_view key;
  std::string_view english;
};

// The order of these rows means nothing, since titles are looked up by group name. A new group
// needs a row here and a place in kGroupOrder as well.
constexpr std::array<GroupTitle, 12> kGroupTitles = {{
    {"key", "inventory.group.key", "Key items"},
    {"quest", "inventory.group.quest", "Quest items"},
    {"balls", "inventory.group.balls", "Zire Balls"},
    {"berries", "inventory.group.berries", "Berries"},
    {"healing", "inventory.group.healing", "Medicine and PP"},
    {"husknuts", "inventory.group.husknuts", "Husknuts"},
    {"battle", "inventory.group.battle", "Battle items"},
    {"travel", "inventory.group.travel", "Travel and finds"},
    {"tm", "inventory.group.tm", "TMs"},
    {"held", "inventory.group.held", "Held items"},
    {"training", "inventory.group.training", "Training and evolution"},
    {"hm", "inventory.group.hm", "HMs"},
}};

// The place in this list is the rank in the Bag: healing is 0 and travel is 11.
constexpr std::array<std::string_view, 12> kGroupOrder = {
    "healing", "balls", "key", "battle", "berries", "tm", "hm", "held", "training", "husknuts", "quest", "travel"};

// A group missing from the list gets 12, one past the last place, and so sorts behind travel.
std::size_t groupPosition(std::string_view group) {
  return static_cast<std::size_t>(std::find(kGroupOrder.begin(), kGroupOrder.end(), group) - kGroupOrder.begin());
}

}  // namespace

// The first matching test decides, so the order of the tests matters. An unknown category ends in
// "travel", so an item is never left without a group.
std::string itemGroupOfCategory(const scriptPackages::PackageRegistry& registry, const Item& item) {
  const std::string_view category = item.category;
  if (categoryIn(category, {"rod", "map", "finder", "bicycle", "field_tool"})) return "key";
  // Asked before the remaining categories: a ball for which the package set declares an
  // interaction is listed under key items, not among the balls.
  if (registry.findItemInteraction(item.identifier) != nullptr) return "key";
  if (categoryIn(category, {"quest", "gsball"})) return "quest";
  if (category == "husknut") return "husknuts";
  if (category == "ball") return "balls";
  if (category == "tm") return "tm";
  if (category == "hm") return "hm";
  if (category == "held") return "held";
  if (category.starts_with("berry")) return "berries";
  if (categoryIn(category, {"evolution", "vitamin", "candy", "ppup"})) return "training";
  if (categoryIn(category, {"partyheal", "heal", "cure", "revive", "restore", "maxrevive", "pp", "ppall"}) ||
      category.starts_with("bitter")) {
    return "healing";
  }
  if (categoryIn(category, {"battleboost", "guard", "focus", "escape"})) return "battle";
  return "travel";
}

LocalizedText inventoryGroupTitle(const std::string& group) {
  for (const GroupTitle& title : kGroupTitles) {
    if (title.group == group) return localizedText(std::string(title.key), std::string(title.english), {});
  }
  // Reached only by a name that has no row in kGroupTitles; itemGroupOfCategory returns none of
  // that sort.
  throw std::invalid_argument("Unknown inventory category");
}

bool inventoryGroupBefore(const std::string& a, const std::string& b) { return groupPosition(a) < groupPosition(b); }

// Only machines and berries get a number. A berry whose table number is 0 uses its alias number
// instead, so 0 with alias 70 sorts as 70; with neither it counts as unnumbered.
std::int32_t itemSortKey(const Item& item) {
  if (const gen4::MachineData* machine = gen4::findMachineData(item.identifier)) return machine->itemNumber;
  if (item.category.size() >= 5 && item.category.starts_with("berry")) {
    if (const gen4::ItemData* data = gen4::findItemData(item.identifier)) {
      if (data->number != 0) return static_cast<std::int32_t>(data->number);
      if (data->aliasNumber) return static_cast<std::int32_t>(*data->aliasNumber);
    }
  }
  return kUnnumbered;
}

// Compares by group, then by sort key, then by identifier. The last step gives two different items
// a fixed order even when both are unnumbered, and an item never comes before itself, as a sort
// requires.
bool bagItemBefore(const Database& database, const scriptPackages::PackageRegistry& registry, const std::string& a,
                   const std::string& b) {
  const Item& first = itemAt(database, a);
  const Item& second = itemAt(database, b);
  const std::string firstGroup = itemGroupOfCategory(registry, first);
  const std::string secondGroup = itemGroupOfCategory(registry, second);
  if (firstGroup != secondGroup) return inventoryGroupBefore(firstGroup, secondGroup);
  const std::int32_t firstKey = itemSortKey(first);
  const std::int32_t secondKey = itemSortKey(second);
  if (firstKey != secondKey) return firstKey < secondKey;
  return a < b;
}

// The battle boosts, focus and guard items are absent from this list; useBattleBoost accepts them
// only during a battle.
bool itemNeedsRest(std::string_view category) {
  return categoryIn(category, {"tm", "hm", "held", "candy", "vitamin", "evolution", "ppup"});
}

// Items of the "held" category are left out even when the table calls them holdable, and an item
// without a table entry is not offered either.
bool offersGiveToHold(const std::string& item, std::string_view category) {
  const gen4::ItemData* data = gen4::findItemData(item);
  return data != nullptr && data->holdable && category != "held";
}

// Eggs, and members that already know the move, are refused.
bool canLearnMachine(const Zevuduz& zevuduz, const Item& item) {
  if (zevuduz.eggSteps > 0) return false;
  if (item.category != "tm" && item.category != "hm") return false;
  const gen4::MachineData* machine = gen4::findMachineData(item.identifier);
  // The item record and the machine table must name the same move; if they differ, the machine
  // teaches nobody.
  if (machine == nullptr || machine->move != item.machineMove) return false;
  if (!gen4::machineCompatible(zevuduz.species, item.identifier)) return false;
  return !zevuduz.knowsMove(item.machineMove);
}

}  // namespace yorl
