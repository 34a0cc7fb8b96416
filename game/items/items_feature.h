// The items feature: the Bag and its lists, item use in and outside battles, the machines, the quick action, the
// travel tools and the field-move spots they open, and the shops with their commerce acts and help.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/items_links.h"

namespace yorl {

class ItemBattleRounds;
class PartyItemSteps;
struct GameOutput;
struct Actor;
struct Item;
struct WorldObject;
class Zevuduz;

// The shop being visited: its clerk, the purchase and the sale in progress.
struct ShopVisit {
  std::string shop;
  std::string purchaseItem;
  std::int32_t purchaseQuantity = 1;
  std::string saleItem;
  // The group whose sell list is shown; empty for the whole list.
  std::string sellGroup;
  std::int32_t saleQuantity = 1;
};

class ItemsFeature final : public Feature,
                           public ItemMenus,
                           public FieldMoveSpots,
                           public BagLists,
                           public BagCapacity {
 public:
  explicit ItemsFeature(FeatureContext& context);

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  bool help(const std::string& menuId, int row) override;

  // ItemMenus
  void openBag() override;
  void inventoryEntryHelp() override;
  void openShop(const std::string& shopActor) override;
  void openShopBuyList(const std::string& shopActor) override;
  void openShopSellList(const std::string& shopActor) override;
  void quickActionKey() override;
  // BagCapacity (commerce_acts.cpp)
  std::int32_t bagRoomFor(const std::string& item) const override;
  // FieldMoveSpots (field_spots.cpp)
  void exploreFieldMoveSpot(const WorldObject& spot) override;
  // The current room's spots for the field move that are not explored yet, in the room's order.
  std::vector<const WorldObject*> unexploredSpots(const std::string& move) const override;

  // ---- Bag list and item use ----
  // Uses an item of the Bag on the party member at target (negative for none).
  void useItem(const std::string& item, int target);
  // The Bag's own item handler (bag_item_handler.cpp): true when it dealt with the item, used or refused.
  // moveSlot is the move a PP item restores, negative before one was chosen.
  bool extraItem(const std::string& item, int target, int moveSlot);
  // The battle flow an item used in a battle is handed over to: the feature list's, unless a test set its own here.
  // Without one an item commits nothing of the opponent's and a ball cannot be thrown.
  ItemBattleRounds* battleRounds = nullptr;
  // True while the running battle is one of the catching contest; the game installs the world's answer.
  std::function<bool()> contestBattle;

  // ---- food items (feeding.cpp) ----
  // The opening of the text when the item heals the party member: for a food item of the package set the member
  // counts a portion (at most three a calendar day, none at full friendship or before its recorded day) and gains
  // the item's friendship for it; outside battles the text tells how it ate. Otherwise "{zevuduz} was healed.".
  // Throws the calendar's error before anything changes when the day of a food portion cannot be read.
  LocalizedText feedZevuduz(const std::string& item, Zevuduz& zevuduz);

  // ---- quick action (quick_action.cpp) ----
  // The item bound to the quick action, or empty.
  std::string quickActionAssignment() const;
  // Whether the item is a travel item that the quick action can use.
  bool quickActionItem(const std::string& item) const;
  // The shortcut settings for an empty item, else the item's quick action menu.
  void quickActionMenu(const std::string& item) override;
  // Opens "shortcutsettings", a "shortcutitem:" menu or an "explore:" menu with localized rows;
  // std::invalid_argument "Unsupported exploration service menu" for any other id.
  void openQuickActionMenu(const std::string& menuId, std::vector<LocalizedText> rows) override;

  // ---- travel tools (travel_tool_menus.cpp) ----
  // Uses a travel tool, or asks the Travel Radio for one service with "travel_radio:" and the move: the travel
  // service menu, Fly's destinations, the water routes or the sites of the tool's move. False when the item is no
  // travel tool, so that the caller uses it its own way.
  bool travelToolsMenu(const std::string& request);
  // The choices of the "fieldtool:" menus; false for every other menu.
  bool travelToolChoice(const std::string& menuId, int row);

  // ---- shops (shop_menus.cpp) ----
  // True when the current shop sells the item now.
  bool isItemOnOffer(const std::string& item) const;
  bool isVendingMachine() const;
  // Starts buying one of the shop list's goods: the quantity menu, or the reason it cannot be bought now.
  void purchaseAvailability(const std::string& item);
  const ShopVisit& shopVisit() const { return shop_; }
  // ==== Bag lists, item-use menus, machine menus and Bag help (bag_lists.cpp and neighbours) ====
  // The item ids of the current Bag, shop, sell or machine list, in row order.
  std::vector<std::string> inventoryList;
  // The group words of the current group menu, in group order; empty while a flat list is shown.
  std::vector<std::string> inventoryGroups;
  // The group whose list is shown (Bag or shop); empty for the whole list. Kept while item actions, targets and
  // quantities are open, so that back returns to the same list.
  std::string inventoryGroup;
  // The party index whose machine list is open; -1 when none.
  std::int32_t machineMember = -1;
  // The Bag menu ("inventory" or "itemgroups") and the group that were open when the machine row was chosen.
  std::string machineReturnMenu;
  std::string machineReturnGroup;
  // Builds and opens the Bag list (shop false) or the current shop's list of goods for a group; empty for all. Up to
  // twelve items (or any group) are one list, more are split into a menu of groups. The list is focused on the item
  // given when it is listed (the goods just bought or asked for).
  void openItemList(bool shop, const std::string& group, const std::string& focusedItem = {});
  // Opens one of the Bag and shop menus; std::invalid_argument "Unsupported inventory menu" for another id and
  // "Empty inventory menu" without rows.
  void openInventoryMenu(const std::string& menuId, std::vector<LocalizedText> rows);
  // Opens one of the menus of using an item or a machine; std::invalid_argument "Unsupported item-use menu" for
  // another id and "Empty item-use menu" without rows. The party's lists mark their rows as Zevuduz.
  void openItemUseMenu(const std::string& menuId, std::vector<LocalizedText> rows);
  // Uses a Bag item: at once, with a note, or through the list of party members it can be used on.
  void useBagItem(const std::string& item);
  // After a use in a battle that was refused: the Bag's list that was open (`listMenu`) again, on the item, after
  // the refusal.
  void stayInBagAfterRefusal(const std::string& item, const std::string& listMenu);
  // The Bag's entries an unfiltered Bag list shows.
  std::size_t listedBagItems() const;
  // The row of one party member in an item's target list, rendered when spoken.
  LocalizedText itemTargets(const Zevuduz& target, bool canUse) const;
  // Back to a machine after it was taught: its target list again (or the Bag list once none is left), the
  // teaching result heard in front of the focused row.
  void returnToMachineItem(const std::string& item, const GameOutput& saved);
  // The way back from the Bag, item-use and shop lists; false when the game core's own rules decide.
  bool inventoryBack();
  // What choosing a Bag item offers: a package's use, the quick action menu, "Use now" and "Give to hold", the
  // list for giving a held item, or the use itself.
  void openHeldItemActions(const std::string& item);
  // The party list for giving the item to hold; refused in battles and Vodara Zozuv challenges.
  void openGiveHeldMenu(const std::string& item);
  // The party list from which the machines one member can learn are shown (machine_menus.cpp).
  void machineTargets();
  // The machines in the Bag the member at slot can learn; quiet keeps a successful opening unheard.
  void machineItems(int slot, bool quiet);
  // The machine row of the Bag menus and the two machine menus; false for every other choice.
  bool machineChoice(const std::string& menuId, int row);
  // The help of "machineitems" and "machinetargets"; false for other menus.
  bool machineMenuHelp(const std::string& menuId);

  // BagLists
  void setBagListItems(std::vector<std::string> items) override { inventoryList = std::move(items); }
  void reopenBagList() override { openItemList(false, inventoryGroup); }
  const std::string& bagGroupShown() const override { return inventoryGroup; }

 private:
  void chooseInventory(int row);
  void chooseItemGroups(int row);
  void chooseItemTarget(const std::string& item, int row);
  void chooseItemAction(const std::string& item, int row);
  void chooseGiveHeld(const std::string& item, int row);
  // The Bag item row or shop row of one listed item.
  LocalizedText inventoryRow(const std::string& item, bool shop) const;
  // The saved result becomes the front of the last queued output (the focused row just opened), with its sounds.
  void speakResultInFront(const GameOutput& saved);
  // Reopens the Bag list of the machine return group on its machine row (back from "machinetargets").
  void backToMachineRow();
  // Reopens the list of the mode without a group, on the former group's row when the groups are shown.
  void backToGroupRow(bool shop);
  // The spoken help of one item of a Bag, shop, machine or target list; empty while a package's description is
  // still on its way.
  std::optional<std::string> itemHelpText(const std::string& item) const;

 public:
  // ==== end of Bag lists ====

  // ==== Shops, commerce acts and shop help (shop_menus.cpp, commerce_acts.cpp) ====
  // Changes the quantity of "purchaseqty" or "saleqty" by direction 0 to 3 (Up +1, Down -1, Left -10, Right +10);
  // false for any other menu or direction.
  bool adjustShopQuantity(int direction) override;
  // The sell list of a group (empty for all): flat up to 12 items or with a group given, else by group; the shop
  // root with its notice when nothing can be sold.
  void openSellList(const std::string& group);
  // "saleqty" for the sale item, its quantity kept between 1 and the Bag count.
  void openSaleQuantity();
  // The choices of the shop menus; false for other menus.
  bool shopChoice(const std::string& menuId, int row);
  // The help of the focused row of a shop menu; false for other menus.
  bool shopHelp(const std::string& menuId, int row);
  // How many of the purchase item may be bought now: 0 when it is unknown or not on offer.
  std::int32_t purchasableQuantity() const;
  // What the shop pays for one of the item; std::out_of_range for an item the item table lacks.
  std::int32_t itemSellValue(const std::string& item) const;
  // Makes the act of the current purchase or sale, performs it and speaks its receipt.
  void commitCommerce(CommerceKind kind);
  // Checks the act against the shop, the script's shop session and the moment and carries it out on a copy of the
  // state, which replaces `state` only when the result is Bought or Sold. A refusal is Unavailable with nothing else.
  CommerceResult performCommerce(State& state, const CommerceAct& act);
  // Reopens the list the act came from and speaks its receipt or refusal.
  void announceReceipt(const CommerceAct& act, const CommerceResult& result);

 private:
  void openSaleConfirm();
  // The Bag count of the sale item as the upper bound of its quantity: at least 1.
  std::int32_t saleQuantityBound() const;

 public:
  // ==== end of shops ====
  // ==== Item use (bag_item_handler.cpp, item_use.cpp) ====
  // Appends what the finder picks up in one room: each hidden or lying item not taken yet (item_finder.cpp).
  // std::out_of_range for a room the content lacks.
  void listFinderSignals(std::string& collected, const std::string& room) const;

 private:
  // item_effects.cpp
  bool useTrainingItem(const std::string& item, const Item& record, int target);
  void useRareCandy(const std::string& item, int target);
  // The X items, Dire Hit and Guard Spec. on the active battler; true when the effect took place.
  bool useBattleBoost(const Item& record, int target);
  void useMachine(const std::string& item, const Item& record, int target, int moveSlot);
  void giveLearnedAnswer(const std::string& item, Zevuduz& learner, const std::string& move);
  // The choice in a machine's replacement menu or its confirmation; slot is negative for the menu itself. True when
  // the machine is to be taught into the slot.
  bool chooseMachineMove(const std::string& item, int target, int slot, int row);
  // item_finder.cpp
  void useFinder();

 public:
  // ==== end of item use ====

 private:
  // item_use.cpp
  void useOnMember(const std::string& item, const Item& record, int target);
  bool useRevive(Zevuduz& member, const std::string& item);
  bool useHeal(Zevuduz& member, const std::string& item, const Item& record);
  bool useCure(Zevuduz& member, const std::string& item, const Item& record);
  bool useEvolution(Zevuduz& member, const std::string& item);
  bool useBerry(Zevuduz& member, const std::string& item, const Item& record);
  void beginEnemyOnlyRound();
  // bag_item_handler.cpp
  void announceUse(const std::string& item, const std::string& extra);
  void noItemEffect(const Item& record, int target);
  bool useFieldItem(const std::string& item, const Item& record);
  void usePartyHeal(const std::string& item, const Item& record);
  bool useOnTargetTable(const std::string& item, const Item& record, int target);
  void usePpItem(const std::string& item, const Item& record, int target, int moveSlot);
  void openPpTargets(const std::string& item, int target);
  void chooseItemMove(const std::string& menuId, int row);
  // quick_action.cpp
  void clearQuickAction();
  std::int32_t bagCount(const std::string& item) const;
  void chooseQuickAction(const std::string& menuId, int row);
  void quickActionHelp(const std::string& menuId, int row);
  // shop_menus.cpp
  const Actor* actorInRoom(const std::string& id) const;
  void openShopRoot();
  // Closes the list of a script's shop and reports the outcome to the script group.
  void leaveScriptShop(ScriptShopOutcome outcome);
  void openPrizeExchange();
  void purchaseQuantity();
  void openPurchaseConfirm();
  bool backShopMenu(const std::string& menuId);
  // The water routes from here for Surf, Whirlpool or Waterfall, from the world's water crossings.
  void presentWaterRoutes(const std::string& move);
  // item_help.cpp: the help of the item menus beyond the Bag lists, each true when it answered.
  bool itemTargetHelp();
  bool giveHeldHelp();
  bool itemActionHelp();
  bool fieldToolHelp();
  bool itemMoveHelp();
  // The battle flow found for an item used in a battle, or nullptr.
  ItemBattleRounds* itemBattleRounds();

  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;
  void say(const std::string& text) const;
  // Presents "This is not available yet." for a step whose group has not landed.
  void unavailable() const;
  Zevuduz& member(int partyIndex) const;
  std::int32_t maxHp(const Zevuduz& zevuduz) const;
  bool challengeOrBattle() const;
  void takeOneFromBag(const std::string& item);
  // What the Bag asks of the party group.
  PartyItemSteps& party() const;

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  ShopVisit shop_;
};

}  // namespace yorl
