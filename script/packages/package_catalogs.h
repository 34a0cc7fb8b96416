// The message catalogs a package brings, recorded for installation and made known as text keys.
#pragma once

#include <string>
#include <string_view>

#include "script/packages/package_readers.h"

namespace yorl::scriptPackages {

class PackageRegistry;
struct PackageHostContract;

// The text domain of a package: "script-" and its identity with every "_" turned into "-".
std::string packageTextDomain(std::string_view packageId);

// Checks one package's "catalogs", records each catalog and adds the package's message keys to the
// registry's text keys.
void readCatalogs(PackageRegistry& registry, const Json& catalogs, const PackageHostContract& contract,
                  std::string_view packageId);

}  // namespace yorl::scriptPackages
