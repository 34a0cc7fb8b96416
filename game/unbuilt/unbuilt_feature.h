// The feature that stands for every group that has not landed: it owns their menus and operations and answers
// them with the refusal the player hears.
#pragma once

#include <cstdint>
#include <string>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"

namespace yorl {

// The ambient sound played while the player idles: whether one is scheduled, and the last one.
struct IdleAmbience {
  bool scheduled = false;
  std::string lastSound;
};

class UnbuiltFeature final : public Feature,
                             public WorldOperations,
                             public BattleOperations,
                             public BattleHandOver,
                             public PartyOperations,
                             public SystemMenuOperations,
                             public MainMenuDestinations {
 public:
  explicit UnbuiltFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.coreMenus) {}

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  // Forgets the idle ambience.
  void reset() override;

  IdleAmbience& idleAmbience() { return idleAmbience_; }

  // WorldOperations: no rooms, actors, maps or world objects are loaded yet.
  std::string roomDescription(const std::string& room, bool preferBrief) override;
  std::string presenceText() override;
  std::string describeLocation() override;
  std::string navigationTarget() override;
  std::string navigationStatus() override;
  std::string routeGuidance(const std::string& room) override;
  void showRoom() override;
  void moveInDirection(ExitDirection direction, bool flag) override;
  void takeStairs(Stairs stairs) override;
  void answerByRole(const Actor& actor) override;
  void startBattle(std::vector<Zevuduz> opponents, bool wild, const std::string& opponentId,
                   const std::string& introduction, gen4::EncounterOrigin origin) override;
  void handlePartyDefeat(const std::string& cause) override;
  void giveLeaderGift(const Actor& actor) override;
  bool waterEncounter(const std::string& method, bool rollBite) override;
  void openAtlasMenu() override;
  void atlasNearbyMenu() override;
  void atlasMarkedDestination(int row) override;
  void openTowerRoot() override;
  std::string mapKind(const std::string& map) const override;
  std::string mapNeighbour(const std::string& map, ExitDirection direction) const override;
  bool knownMap(const std::string& map) const override;
  void describeObjectOfMenu() override;
  void indexActors() override;
  void quickActionKey() override;
  void checkWaterTripShore() override;
  void validateFieldActivityRecords(const State& loaded) const override;

  // BattleOperations: no battle can go on yet.
  void presentBattleTurn() override;
  void combatTurn(int moveSelection) override;
  bool processPendingLearning() override;
  void attackMenu(int partyIndex, const std::string& id) override;
  bool mustContinueMove() const override;
  std::string describeFoe() override;

  // BattleHandOver: no item record or switch-in rules yet; a battle that ends clears the record.
  void bindActiveBattleItems() override;
  void applyHeldItemTriggers(BattleSide side, int index) override;
  void enterBattlers(BattleSides sides) override;
  void endBattle(bool won) override;

  // PartyOperations
  void openPartyProfile(int partyIndex) override;
  void startPlayerRename() override;
  void openBag() override;
  bool adjustShopQuantity(int direction) override;
  void inventoryEntryHelp() override;
  void fieldMenu(int partyIndex) override;
  void openShop(const std::string& shopActor) override;
  // Refused, and a script's shop waiting for them closes as unavailable.
  void openShopBuyList(const std::string& shopActor) override;
  void openShopSellList(const std::string& shopActor) override;
  void daycareMenu() override;
  void leaveQuiz() override;

  // SystemMenuOperations
  void openMainMenu() override;
  void openMoreMenu() override;
  void openSettingsMenu() override;
  bool openGameSettingsMenu() override;
  bool reopenSystemMenu() override;
  void debugMenu() override;
  void debugMenuChoice(const std::string& id, int row) override;
  bool debugMenuHelp(const std::string& id, int row) override;

  // MainMenuDestinations: refuses every destination no landed group opened.
  bool openMainMenuDestination(const std::string& entry) override;

 private:
  // Presents "This is not available yet."; always true, for the handlers that answer with it.
  bool refuse();
  std::string unavailableText() const;

  Toolbox tools_;
  Links links_;
  CoreMenus& core_;
  IdleAmbience idleAmbience_;
};

}  // namespace yorl
