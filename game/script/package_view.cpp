// Building the package view of the world from a package registry.
#include "game/script/package_view.h"

#include <stdexcept>

#include "content/database.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl {

const scriptPackages::PackageHostContract& packageHostContractOf(const Database& database) {
  if (database.hostContract) return *database.hostContract;
  static const scriptPackages::PackageHostContract empty;
  return empty;
}

std::shared_ptr<const ScriptPackageView> buildScriptPackageView(
    const PackageViewSources& sources, std::shared_ptr<const scriptPackages::PackageRegistry> registry) {
  if (!registry) throw std::invalid_argument("Missing script package registry");
  auto view = std::make_shared<ScriptPackageView>();
  view->registry = std::move(registry);
  view->localization = sources.localization;
  view->shopStock = sources.database.shops;
  view->contacts = sources.database.contacts;
  return view;
}

}  // namespace yorl
