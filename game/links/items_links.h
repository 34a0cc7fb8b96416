// What the items group offers the other feature groups: the money and Bag rules of the shops (the room left in the
// Bag for an item, the prices and balances), the item effects the party's field moves share (revived HP, field
// healing, the way out of a cave), the room the Bag has for an item now, the items a hand-in names, the Bag's lists
// and menus, the shops, and the field-move spots of a room; found through the feature list.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/localized_text.h"
#include "game/links/commerce.h"
#include "game/links/item_rules.h"

namespace yorl {

class Database;
struct WorldObject;

class BagCapacity {
 public:
  virtual ~BagCapacity() = default;
  // How many more of the item the Bag can take now.
  virtual std::int32_t bagRoomFor(const std::string& item) const = 0;
};

// The Bag and the shops as the party screen and the core open them.
class ItemMenus {
 public:
  virtual ~ItemMenus() = default;
  // The Bag list (on the group of the item chosen last in a battle); closed in a Vodara Zozuv challenge.
  virtual void openBag() = 0;
  // The help of the focused row of a Bag, shop, machine, target or give list.
  virtual void inventoryEntryHelp() = 0;
  // Changes the quantity of "purchaseqty" or "saleqty" by direction 0 to 3 (Up +1, Down -1, Left -10, Right +10);
  // false for any other menu or direction.
  virtual bool adjustShopQuantity(int direction) = 0;
  // Opens the shop run by the actor: its Buy and Sell root, or the prize clerk's exchange.
  virtual void openShop(const std::string& shopActor) = 0;
  // The goods of the actor's shop, or its sale list, without the root: a package character's script opens them,
  // and leaving them (or finding nothing to offer) closes the script's shop.
  virtual void openShopBuyList(const std::string& shopActor) = 0;
  virtual void openShopSellList(const std::string& shopActor) = 0;
  // The View or J button: uses the travel item bound to the quick action.
  virtual void quickActionKey() = 0;
};

// The Bag's item lists, as other groups hand rows to them or return to them.
class BagLists {
 public:
  virtual ~BagLists() = default;
  // The item ids behind the rows of a list another group opens; its rows are then read as Bag items.
  virtual void setBagListItems(std::vector<std::string> items) = 0;
  // The Bag's list of the group shown last.
  virtual void reopenBagList() = 0;
  // The shortcut settings for an empty item, else the item's quick action menu.
  virtual void quickActionMenu(const std::string& item) = 0;
  // Opens "shortcutsettings", a "shortcutitem:" menu or an "explore:" menu with localized rows;
  // std::invalid_argument "Unsupported exploration service menu" for any other id.
  virtual void openQuickActionMenu(const std::string& menuId, std::vector<LocalizedText> rows) = 0;
  // The group whose Bag list is shown; empty for the whole Bag.
  virtual const std::string& bagGroupShown() const = 0;
};

// The field-move spots of a room: objects that a Zevuduz's field move or the matching travel help opens once.
class FieldMoveSpots {
 public:
  virtual ~FieldMoveSpots() = default;
  // Explores a spot of the current room (an object of kind "hm_" and a move) and speaks the one result: the find
  // with the scene or the Zevuduz at work, or why it stays closed.
  virtual void exploreFieldMoveSpot(const WorldObject& spot) = 0;
  // The current room's spots for the field move that are not explored yet, in the room's order.
  virtual std::vector<const WorldObject*> unexploredSpots(const std::string& move) const = 0;
};

// The items a story hand-in names. Splits the text at every ",", keeps each field that is an item id exactly
// (nothing is trimmed), once, in the order of its first appearance.
std::vector<std::string> parseListedItems(const Database& database, std::string_view itemText);
// True for an empty text; otherwise true when the bag holds more than 0 of a listed item.
bool holdsAnyListedItem(const Database& database, const std::map<std::string, std::int32_t>& bag,
                        std::string_view itemText);

}  // namespace yorl
