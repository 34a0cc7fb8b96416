// The game's whole static content, loaded once from the data folder and only read afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/content_records.h"
#include "content/zevuduz.h"
#include "core/localization.h"

namespace yorl {

namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace scriptPackages

// Plain public members in their fixed order; the tables of rooms, encounters, story, journeys, the atlas,
// routes, lessons, contacts and the other services take their places among them as their loaders join.
class Database {
 public:
  // The package registry together with the localization that holds the package texts, fixed once made.
  struct PackageCatalogSnapshot {
    std::shared_ptr<const scriptPackages::PackageRegistry> registry;
    Localization localization;
  };

  std::map<std::int32_t, Species> species;
  std::map<std::string, Move> moves;
  std::map<std::string, Item> items;
  std::map<std::int32_t, std::vector<Evolution>> evolutions;
  std::map<std::int32_t, std::int32_t> speciesTraitNumbers;
  std::set<std::int32_t> speciesTraitFlags;
  std::map<std::int32_t, std::set<std::string>> speciesTraitSets;
  std::map<std::int32_t, WildHeldItems> wildItems;
  Localization localization;
  std::shared_ptr<const scriptPackages::PackageRegistry> packageRegistry;
  std::shared_ptr<const scriptPackages::PackageHostContract> hostContract;
  std::shared_ptr<const PackageCatalogSnapshot> packageCatalogs;

  // Every container empty, no registry, a localization without catalogs.
  Database() = default;
  // Built once in place and never copied.
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  Database(Database&&) = default;
  Database& operator=(Database&&) = default;
  ~Database() = default;

  // Runs every load step in its order; the first error ends the load and no Database is left behind.
  static Database load(const std::filesystem::path& dataFolder);

  // Base PP of the entry's move plus a fifth of it per PP-up.
  std::int32_t maxPp(const ZevuduzMove& entry) const;
};

// The lookup of a species or move that the rules expect to exist: "map::at:  key not found" otherwise.
const Species& speciesAt(const Database& database, std::int32_t number);
const Move& moveAt(const Database& database, const std::string& identifier);

}  // namespace yorl
