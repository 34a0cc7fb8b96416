// The party feature: the party screen and its member menus, held items, move lists and replacement, the field moves,
// the storage system, and the entry help of these menus. The Bag, item use and the shops are the items group's.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/party_links.h"
#include "game/links/storage_box.h"
#include "game/tables/table_model.h"

namespace yorl {

struct Actor;

class PartyFeature final : public Feature,
                           public PartyOperations,
                           public BattleMoveHelp,
                           public StorageRows,
                           public MoveReplacementMenus,
                           public MoveListOrigin,
                           public PartyItemSteps {
 public:
  // StorageRows (party_storage_links.cpp)
  const StorageView& storageRows() const override;

  // The operations this feature does not build are handed to `fallback`.
  PartyFeature(FeatureContext& context, PartyOperations& fallback);

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  bool help(const std::string& menuId, int row) override;

  // PartyOperations built here
  void openPartyProfile(int partyIndex) override;
  void startPlayerRename() override;
  void fieldMenu(int partyIndex) override;
  // The field moves of the member, focused on the move given when it knows it.
  void fieldMenuAt(int partyIndex, const std::string& move);
  // PartyOperations the items group builds (party_feature.cpp)
  void openBag() override;
  void inventoryEntryHelp() override;
  bool adjustShopQuantity(int direction) override;
  void openShop(const std::string& shopActor) override;
  void openShopBuyList(const std::string& shopActor) override;
  void openShopSellList(const std::string& shopActor) override;
  void quickActionKey() override;
  // The Day Care's own root menu once its feature is in the list.
  void daycareMenu() override;
  // Leaving the learning quiz's answer menus returns to its topics.
  void leaveQuiz() override;
  // BattleMoveHelp (party_help.cpp)
  void battleMoveHelp() const override;

  // ---- party screen, member menu and held items (party_choices.cpp) ----
  // Bag entries a member can be given to hold: counted, in the item table and holdable, in Bag key order.
  std::vector<std::string> heldStock() const override;
  // Opens one of the held-item menus ("heldoverview", "heldall", "heldone:", "heldselect:", "giveheld:", "hold:");
  // the partner lists get the Zevuduz rows of the party. std::invalid_argument for another identifier or no rows.
  void openHeldMenu(const std::string& menuId, std::vector<LocalizedText> rows) override;
  // Gives a Bag item to a party member to hold; a previously held item goes back to the Bag. Speaks the result.
  void giveHeldItem(const std::string& item, int partyIndex) override;

  // ---- profile menu and tables (profile_menu.cpp, profile_table.cpp) ----
  // Opens the section list under the menu id: nine rows, or eight without the nickname where renaming is not
  // allowed. A change of language labels the open list again.
  void openZevuduzProfile(const std::string& menuId, bool allowRename);
  // A row of the Box profile for the Box Zevuduz at boxIndex, shown as a fully restored copy: the cry, or the
  // section's table (the moves section too). False, with nothing done, when boxIndex is not in the Box, so that the
  // storage menus show their Box list again; std::out_of_range "array::at" for a row above 8.
  bool chooseStorageProfile(int boxIndex, int row);
  // The table of one profile section 0..8; an Egg has its one Egg table in every section.
  TableData zevuduzProfileTable(const Zevuduz& shown, int section) const;
  // The stats section of a Zevuduz that is not an Egg: the six stats and the ability; its rows may be reordered.
  TableData zevuduzStatsTable(const Zevuduz& shown) const;
  // One column per party member: level, HP, the five stats and the condition; only the title for an empty party.
  TableData partyStatsTable() const;
  std::int32_t maxHp(const Zevuduz& zevuduz) const;

  // ---- move lists and replacement (party_move_lists.cpp) ----
  // The move list "moves:" and the index, outside battles.
  void openMovesMenu(int partyIndex);
  // The two-row confirmation before a move is forgotten (both moves by identifier): row 0 keeps, row 1 replaces.
  void openMoveReplacementConfirm(const std::string& id, const Zevuduz& member, const std::string& oldMove,
                                  const std::string& newMove) override;
  // Puts the opening text of a menu just opened in place of its queued announcement; the repeat key says it again.
  void replaceOpeningText(const std::string& opening);
  TableData moveDetailTable(const Zevuduz& member, int row) const;
  std::string moveFullDetail(const Zevuduz& member, int row) const override;
  std::string moveReplacementDetails(const Zevuduz& member, const std::string& newMove, int row) const override;

  // The menu in which the player picks the known move that newMove replaces: one row per known move, the preview
  // of the new move (focused), and with offerSkip the row that declines (party_move_lists.cpp).
  void openMoveReplacementMenu(const std::string& id, const Zevuduz& learner, const std::string& newMove,
                               bool offerSkip) override;
  void reopenMoveReplacementMenu(const std::string& id, const Zevuduz& learner, const std::string& newMove,
                                 bool offerSkip, int row) override;
  // Kept, or left by Escape, a pending replacement's question ("replace:member:slot") goes back to the learning's list
  // on the row of the move it asked about.
  void backToPendingReplacement(const std::string& id);
  // The move list shown was opened from a member's profile, so back returns there.
  bool movesFromProfile = false;
  // MoveListOrigin
  bool moveListFromProfile() const override { return movesFromProfile; }
  void setMoveListFromProfile(bool fromProfile) override { movesFromProfile = fromProfile; }

 private:
  // party_choices.cpp
  bool chooseTeam(int row);
  void chooseTeamChoice(int partyIndex, int row);
  void chooseHold(int partyIndex, int row);
  // profile_menu.cpp
  void chooseProfile(int partyIndex, int row);
  // The cry of the Zevuduz, or the notice that an Egg does not cry yet.
  void playProfileCry(const Zevuduz& shown);
  void takeHeldItem(int partyIndex);
  // party_move_lists.cpp
  void chooseMoveList(int partyIndex, int row);
  void chooseReplacement(const std::string& id, int row);
  void finishLearning(Zevuduz& member);
  // party/held_overview.cpp
  void openHeldOverview();
  void openHeldOne(int partyIndex);
  bool returnHeldToBag(Zevuduz& holder);
  bool chooseHeldMenu(const std::string& menuId, int row);
  void takeAllHeldItems(int row);
  void chooseHeldOne(int partyIndex, int row);
  bool backHeldMenu(const std::string& menuId);
  // party/field_moves.cpp
  void chooseFieldMove(int row);
  void openFieldHealTargets(const std::string& move);
  void chooseFieldHeal(const std::string& move, int row);
  // A Fly destination of "flypick", flown to with the field move user.
  void chooseFlyDestination(int row);
  // The water routes from here for Surf, Whirlpool or Waterfall, from the world's water crossings.
  void presentWaterRoutes(const std::string& move);
  // PartyItemSteps (field_moves.cpp)
  std::string leaveCaveToRestPoint() override;
  // party_help.cpp: the help of the menus beyond the held items, each true when it answered.
  bool teamHelp();
  bool memberMenuHelp();
  bool moveListHelp();
  bool fieldHealHelp();
  bool waterConfirmHelp();
  bool fieldMoveHelp();
  bool fieldMovesHelp();
  bool flyPickHelp();
  // held_overview.cpp
  bool heldMenuHelp(const std::string& menuId, int row);

  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;
  void say(const std::string& text) const;
  // A refusal keeps the open list as it is: the refused cue and the reason in front of the row the focus stands on.
  void refuse(const std::string& reason) const;
  // Presents "This is not available yet." for a step whose group has not landed.
  void unavailable() const;
  Zevuduz& member(int partyIndex) const;
  bool challengeOrBattle() const;
  void takeOneFromBag(const std::string& item);
  // The Bag and the shops, which the items group builds.
  ItemMenus& items() const;

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
  PartyOperations& fallback_;
  // The party member whose field moves are listed.
  std::int32_t fieldMoveMember_ = 0;

 public:
  // ==== Storage model (storage_box.cpp, storage_transfer.cpp, storage_help.cpp) ====
  // The filters, sort order, selection and rows of the storage menus.
  StorageView storageView;
  // Moves the team Zevuduz at index into the Box (deposit) or the Box Zevuduz at index into the team and speaks
  // the result; false, with the refusal spoken and nothing changed, when it was refused.
  bool transferStorageZevuduz(bool deposit, int index);
  // Releases the Box Zevuduz at storageView.selectedBoxIndex (the player has confirmed it), reopens the Box browser
  // and speaks the farewell with its cry; a refusal is spoken and changes nothing.
  void releaseZevuduz();
  // Returns the storage view and the name entry to their idle values.
  void resetStorageState();
  // The help of the focused row of a storage menu; false for other menus.
  bool storageHelp(const std::string& menuId, int row);
  // Built with the storage menus: rebuilds storageView.storageVisible for "deposit", "withdraw" or
  // "storagebrowse", opens that list and speaks the empty-list text when nothing is listed; a list that shows the
  // Dizirud it showed before (shownBefore) opens on its row, as back opens it.
  void storageList(const std::string& listId, const std::vector<std::int32_t>* shownBefore = nullptr);
  // Built with the storage menus: whether Box position a comes before Box position b in the current sort order.
  bool storageBoxCompare(int a, int b) const;
  // ==== end of storage model ====

  // ==== Storage menus (storage_menus.cpp) ====
  // The storage system starts a visit: its words, a fresh view, the root menu; silent in battles and challenges.
  bool interact(const Actor& actor) override;
  // A new game and every load forget the storage view.
  void reset() override;
  // "storage": deposit, withdraw, manage the Box.
  void openStorageRoot();
  // "storage_manage": view, the two filters, sorting, clearing the filters.
  void openStorageManage();
  // The choices of the storage menus; false for every other menu (the naming menus have their own features).
  bool storageChoice(const std::string& menuId, int row);
  // The way back from the storage menus; false for "storage" itself and every other menu.
  bool storageBack(const std::string& menuId);
  // "storage_actions" for the selected Box Zevuduz.
  void openStorageActions();

 private:
  void openStorageSpeciesFilter();
  void openStorageTypeFilter();
  void openStorageSort();
  void chooseStorageList(const std::string& listId, int row);
  void chooseStorageActions(int row);
  // The release question, or the refusal for an Egg.
  void askStorageRelease();
  // selectedBoxIndex is a position of the Box.
  bool storageSelectionValid() const;
  // ==== end of storage menus ====
};

}  // namespace yorl
