// The domain answers that still live on the game object (the package view of the world),
// offered to the groups through their link interfaces until the code moves into its group.
#pragma once

#include "game/feature.h"
#include "game/script/script_links.h"

namespace yorl {

class Game;

class CoreDomainLinks final : public Feature, public ScriptPackages, public PackageModules {
 public:
  explicit CoreDomainLinks(Game& game) : game_(game) {}

  // It owns no menu and answers no choice.
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }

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
