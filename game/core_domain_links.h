// The domain answers that still live on the game object (the wording of a Zevuduz, the package view of the world),
// offered to the groups through their link interfaces until the code moves into its group.
#pragma once

#include "game/feature.h"
#include "game/party/party_links.h"
#include "game/script/script_links.h"

namespace yorl {

class Game;

class CoreDomainLinks final : public Feature, public ZevuduzTexts, public ScriptPackages, public PackageModules {
 public:
  explicit CoreDomainLinks(Game& game) : game_(game) {}

  // It owns no menu and answers no choice.
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }

  // ZevuduzTexts
  std::string hpText(const Zevuduz& zevuduz, bool exact) const override;
  std::string hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const override;
  std::string battleStatusLine(const Zevuduz& zevuduz, bool exact) const override;
  std::string activeBattleStatusText() const override;
  std::string describeZevuduz(const Zevuduz& zevuduz) const override;
  std::string zevuduzDetailsLine(const Zevuduz& zevuduz) const override;
  std::string profileSectionText(const Zevuduz& zevuduz, int section) const override;
  std::string partyProfileSectionText(int partyIndex, int section) const override;
  std::vector<std::pair<std::string, std::string>> natureText(const Localization& language,
                                                              const Zevuduz& zevuduz) const override;
  std::vector<std::pair<std::string, std::string>> eggOriginText(const Localization& language,
                                                                 const Zevuduz& zevuduz) const override;
  TableData zevuduzProfileTable(const Zevuduz& zevuduz, int section) const override;
  TableData speciesProfileTable(std::int32_t species, std::int32_t page) const override;
  std::string speciesDetailText(std::int32_t species, std::uint32_t section) const override;
  std::string foeProfile(const Zevuduz& foe, bool wild) const override;
  void stampObtainedZevuduz(Zevuduz& zevuduz, const std::string& ball) const override;
  void stampDaycareEgg(Zevuduz& egg) const override;
  void stampHatchedZevuduz(Zevuduz& zevuduz) const override;
  void recordSeen(const Zevuduz& zevuduz) override;
  void recordDexPlace(const Zevuduz& zevuduz, const std::string& room, const std::string& method,
                      std::int32_t period) override;
  std::set<std::int32_t> knownSpecies(bool caughtOnly) const override;
  bool hasSeenShiny(std::int32_t species) const override;
  std::vector<std::string> teamMenuRows(const std::string& id, std::vector<LocalizedText> menuRows) override;
  std::vector<LocalizedText> teamUiLabels(bool membersOnly) const override;
  void openPartyMenu() override;
  void openTeamChoiceMenu(int partyIndex) override;
  void openZevuduzProfile(const std::string& menuId, bool allowRename) override;

  // ScriptPackages
  const ScriptPackageView& currentPackageView() const override;
  const scriptPackages::PackageRegistry& packageRegistry() const override;
  const scriptPackages::PackageHostContract& packageHostContract() const override;
  const std::map<std::string, std::vector<std::string>>& packageShopStock() const override;
  const std::map<std::string, std::vector<ShopOffer>>& packageShops() const override;
  const std::map<std::string, PhoneContact>& packageContacts() const override;
  const Actor* packageActor(const std::string& id) const override;
  bool isPackagePresence(const std::string& id) const override;
  std::string packagePresenceRoom(const std::string& id) const override;
  std::vector<std::pair<std::int32_t, const Actor*>> packagePresencesInRoom(const std::string& room) const override;
  const NpcPresence* npcPresence(const std::string& id) const override;
  bool excavationActorSite(const Actor& actor) const override;
  bool personalActorVisible(const std::string& actor) const override;
  ScriptContext scriptActorContext(const std::string& actor) const override;
  ScriptDescriptionResult describeScriptTarget(const Actor& actor) override;
  ScriptDescriptionResult describeItemScript(const std::string& item) override;

  // PackageModules
  const scriptPackages::PackageRegistry& offlinePackageRegistry() const override;
  ScriptRuntime& moduleRuntime() override;

 private:
  Game& game_;
};

}  // namespace yorl
