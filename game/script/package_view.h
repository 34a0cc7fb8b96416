// The package view of the world: an immutable snapshot built from one package registry, which turns the packages'
// declarations into the game's own records (characters, presences, shop stock and offers, phone contacts) merged with
// the content's, and carries a localization with the packages' texts.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/tables/service_records.h"
#include "content/tables/world_records.h"
#include "core/localization.h"
#include "game/links/items_links.h"

namespace yorl {

class Database;

namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace scriptPackages

// Never changed after it is built; readers that hold it keep a consistent snapshot while another is installed.
struct ScriptPackageView {
  std::shared_ptr<const scriptPackages::PackageRegistry> registry;
  // The game's localization with the text domains of earlier views replaced by this registry's.
  Localization localization;
  // One character per placed package actor, by identifier.
  std::map<std::string, Actor> actors;
  // One record per presence declaration, by owner character.
  std::map<std::string, NpcPresence> presences;
  // Shop character to the items it sells: the content's, without the shipped packages' shops, plus this registry's.
  std::map<std::string, std::vector<std::string>> shopStock;
  ShopOffers shopOffers;
  std::map<std::string, PhoneContact> contacts;
};

// What a build needs besides the registry: the content, the localization to start from, the registries of the views
// installed now (their text domains are dropped) and whether the content has merged this registry's texts already.
struct PackageViewSources {
  const Database& database;
  const Localization& localization;
  std::vector<const scriptPackages::PackageRegistry*> installedRegistries;
  const scriptPackages::PackageHostContract& hostContract;
  // True only for the first build, when the content's catalog snapshot names this very registry and catalog set.
  bool catalogsMerged = false;
};

// Builds a view; std::invalid_argument "Missing script package registry", "Unknown package actor room",
// "Unknown package presence actor", "Unknown canonical presence identity", "Invalid world text context", and the
// errors of the authored teams and of the catalogs pass through. Nothing is changed on failure.
std::shared_ptr<const ScriptPackageView> buildScriptPackageView(
    const PackageViewSources& sources, std::shared_ptr<const scriptPackages::PackageRegistry> registry);

// The host contract of the content, or one empty contract shared by the process when the content holds none.
const scriptPackages::PackageHostContract& packageHostContractOf(const Database& database);

}  // namespace yorl
