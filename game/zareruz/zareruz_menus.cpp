// The browsing menus of the Zariviv: the root menu, the category and regional species lists, the regions with their
// counts, the entry of one species and the progress table. Rows are rendered in the language of the moment.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/naming_links.h"
#include "game/links/party_links.h"
#include "game/tables/table_model.h"
#include "game/zareruz/zareruz_feature.h"

namespace yorl {

namespace {

// Accepts a fixed id only as a whole and an id with a species number by its prefix, so "dexlist:1"
// is refused while "dexentry:1" passes. The names repeat the table behind menuIds(); a new menu
// has to be added to both.
bool isZareruzMenu(const std::string& id) {
  static constexpr const char* kNamed[] = {"zareruz",    "dexlist",      "dextypes",
                                           "dexregions", "glyphet_book", "dexregional"};
  static constexpr const char* kPrefixes[] = {
      "dexentry:", "dexplaces:", "dexregionplaces:", "dexplace:", "dexregionplace:"};
  return std::any_of(std::begin(kNamed), std::end(kNamed), [&id](const char* named) { return id == named; }) ||
         std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [&id](const char* prefix) { return id.starts_with(prefix); });
}

LocalizedText number(std::int32_t value) { return LocalizedText(std::to_string(value)); }

}  // namespace

// Captures the index by value and looks the name up at rendering, so a row that is already built
// follows a change of language.
LocalizedText typeLabel(std::int32_t type) {
  return LocalizedText([type](const Localization& localization) {
    return localizedTypeName(localization, static_cast<std::uint32_t>(type));
  });
}

LocalizedText speciesLabel(std::int32_t species) {
  return LocalizedText(
      [species](const Localization& localization) { return localizedSpeciesName(localization, species); });
}

LocalizedText regionField(const std::string& region, const std::string& field) {
  // The key is built and checked at once, so a bad region identifier throws here, at the caller,
  // and not later when the text is spoken. Only the lookup of the text waits for the language.
  std::string key = checkWorldTextContext("world.atlas_regions." + region + "." + field);
  return LocalizedText(
      [key = std::move(key)](const Localization& localization) { return localizeKey(key, localization); });
}

// Goes through the places of every species in the database. The sets count a species once per
// region, however many rooms or methods it was met by, and a region without sightings has no entry
// at all.
std::map<std::string, std::set<std::int32_t>> observedSpeciesByRegion(const Database& database,
                                                                      const Localization& localization,
                                                                      const State& state) {
  std::map<std::string, std::set<std::int32_t>> regions;
  for (const auto& [species, record] : database.species) {
    for (const ObservedPlace& place : observedPlaces(database, localization, state, species)) {
      const auto region = database.atlasRooms.find(place.room);
      // Both steps can fail: the room may have no region, or its region may not be in the
      // database. Such a place is skipped, so the regions returned here all exist in atlasRegions.
      if (region == database.atlasRooms.end() || !database.atlasRegions.contains(region->second)) continue;
      regions[region->second].insert(species);
    }
  }
  return regions;
}

// Both checks come before the menu opens, so a refused call leaves the current menu as it was.
// Callers with a list that can be empty have to handle that case before they get here.
void ZareruzFeature::openZareruzMenu(const std::string& id, std::vector<LocalizedText> rows) {
  if (!isZareruzMenu(id)) throw std::invalid_argument("Unsupported Zariviv menu");
  if (rows.empty()) throw std::invalid_argument("Empty Zariviv menu");
  MenuRowKindFunction kinds;
  if (id == "dexlist" || id == "dexregional") {
    // Asked when the cry key is pressed, so it always follows the list that is open now.
    kinds = [this](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
      // The list may have changed since the menu was built, so the row is checked against its
      // present size, and the species against the database, before an entry is given. Otherwise
      // the row has no cry.
      if (row >= dexSpecies.size()) return std::nullopt;
      const std::int32_t species = dexSpecies[static_cast<std::size_t>(row)];
      if (!tools_.database.species.contains(species)) return std::nullopt;
      return MenuZevuduzEntry{static_cast<std::uint32_t>(species), false, false};
    };
  }
  tools_.openLocalizedMenu(id, std::move(rows), std::move(kinds));
}

// The order of these rows is a contract: zareruzChoice() and zareruzHelp() go by position, and
// kFilterRow, kSortRow and kRegionsRow are 4, 5 and 6. The labels take the filter and order as
// they are now, so the menu has to be rebuilt after either changes.
std::vector<LocalizedText> ZareruzFeature::rootRows() const {
  const LocalizedText type =
      dexTypeFilter < 0 ? localizedText("dex.menu.all_types", "All types", {}) : typeLabel(dexTypeFilter);
  const LocalizedText order = dexSortByName ? localizedText("dex.menu.name_sort", "Name", {})
                                            : localizedText("dex.menu.number_sort", "Number", {});
  return {
      localizedText("dex.menu.known", "Known Dizirud", {}),
      localizedText("dex.menu.caught", "Caught Dizirud", {}),
      localizedText("dex.menu.seen", "Seen, not caught", {}),
      localizedText("dex.menu.progress", "Progress", {}),
      localizedText("dex.filter", "Type filter: {type}", {{"type", type}}),
      localizedText("dex.sort", "Sort: {order}", {{"order", order}}),
      localizedText("dex.menu.regions", "Regional sighting book", {}),
      localizedText("dex.menu.glyphet", "Glyphet alphabet book", {}),
  };
}

void ZareruzFeature::zareruzRootMenu() {
  if (tools_.battleRunning()) {
    present(tools_.localize("dex.after_battle", "You can browse the Zariviv after the battle."));
    return;
  }
  openZareruzMenu("zareruz", rootRows());
}

void ZareruzFeature::showZareruzCategory(std::int32_t kind) {
  // Stored even when the list turns out empty. Back from a species entry uses it to rebuild the
  // same category.
  dexListKind = kind;
  std::set<std::int32_t> species = links_.get<ZevuduzTexts>().knownSpecies(kind == 1);
  // Kind 2 is the known species less the caught ones: with 1, 4 and 7 known and 4 caught, 1 and 7
  // remain.
  if (kind == 2) {
    for (const std::int32_t caught : links_.get<ZevuduzTexts>().knownSpecies(true)) species.erase(caught);
  }
  dexSpecies.clear();
  for (const std::int32_t number : species) {
    // at() throws std::out_of_range for a known species that the database does not hold.
    const Species& record = tools_.database.species.at(number);
    // A species with two types passes under either one. secondType is read only when hasSecondType
    // is set, so its value does not matter for a species with one type.
    if (dexTypeFilter < 0 || record.firstType == dexTypeFilter ||
        (record.hasSecondType && record.secondType == dexTypeFilter)) {
      dexSpecies.push_back(number);
    }
  }
  // An empty list is said as a list of its own, which Enter or Escape closes back to the row that asked for it.
  if (!dexSpecies.empty()) {
    // The species come out of a std::set, so dexSpecies is in ascending number order here, which
    // is what the list shows when sorting by name is off.
    showZareruzSpeciesList("dexlist");
  } else if (dexTypeFilter >= 0) {
    // An active filter is named first as the reason, even for kind 2: an empty filtered list does
    // not prove that every known species has been caught.
    presentEmptyList(tools_.localize("dex.type_empty", "This list has no species of that type yet."));
  } else if (kind == 2) {
    presentEmptyList(tools_.localize("dex.all_caught", "You have already caught or received every species you know."));
  } else {
    presentEmptyList(tools_.localize(
        "dex.empty", "No Dizirud are recorded here yet. Encounter Dizirud or choose your first partner."));
  }
}

// Sorts dexSpecies itself and not just the rows. Choice, help and the cry key use the row as an
// index into it, so both have to stay in the same order.
void ZareruzFeature::showZareruzSpeciesList(const std::string& id) {
  if (dexSortByName) {
    // Each name is folded once; equal folded names keep ascending numbers.
    std::vector<std::pair<std::string, std::int32_t>> keyed;
    keyed.reserve(dexSpecies.size());
    for (const std::int32_t species : dexSpecies) {
      // The key uses the language of this moment. The row texts can follow a later change of
      // language, but the order stays until the list is built again.
      keyed.emplace_back(nameSortKey(localizedSpeciesName(tools_.localization, species)), species);
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t index = 0; index < keyed.size(); ++index) dexSpecies[index] = keyed[index].second;
  }
  const std::set<std::int32_t> caught = links_.get<ZevuduzTexts>().knownSpecies(true);
  std::vector<LocalizedText> rows;
  rows.reserve(dexSpecies.size());
  for (const std::int32_t species : dexSpecies) {
    const std::map<std::string, LocalizedText> arguments{{"number", number(species)},
                                                         {"species", speciesLabel(species)}};
    rows.push_back(caught.contains(species)
                       ? localizedText("dex.row_caught", "Number {number}, {species}, caught or received", arguments)
                       : localizedText("dex.row_seen", "Number {number}, {species}, seen", arguments));
  }
  openZareruzMenu(id, std::move(rows));
  // Type-ahead goes by the species name, not by the row text that starts with the number.
  tools_.menus.matchRowsBy([this, listed = dexSpecies](std::size_t row, std::size_t) {
    return localizedSpeciesName(tools_.localization, listed.at(row));
  });
}

void ZareruzFeature::zareruzRegionsMenu() {
  const auto regions = observedSpeciesByRegion(tools_.database, tools_.localization, tools_.state);
  std::vector<std::pair<std::string, std::string>> keyed;
  for (const auto& [region, species] : regions) {
    // Regions are ordered by their displayed name; the identifier in the pair settles equal names.
    keyed.emplace_back(nameSortKey(regionField(region, "name").render(tools_.localization)), region);
  }
  std::sort(keyed.begin(), keyed.end());
  // Refilled before the empty check, so that no rows of an earlier visit remain when there is
  // nothing to show.
  dexRegionRows.clear();
  for (const auto& [name, region] : keyed) dexRegionRows.push_back(region);
  if (dexRegionRows.empty()) {
    presentEmptyList(tools_.localize("dex.regions_empty",
                                     "Your sighting book is still empty. Wild encounters record the travel region, "
                                     "location and time of day."));
    return;
  }
  const std::set<std::int32_t> caught = links_.get<ZevuduzTexts>().knownSpecies(true);
  std::vector<LocalizedText> rows;
  for (const std::string& region : dexRegionRows) {
    // at() finds each region, because the identifiers were taken from this same map.
    const std::set<std::int32_t>& species = regions.at(region);
    // Counts the species of this region that are also caught: with 1, 4 and 7 observed here and 4
    // and 9 caught, the row says 3 observed and 1 caught.
    const auto caughtCount = std::count_if(species.begin(), species.end(),
                                           [&caught](std::int32_t number) { return caught.contains(number); });
    rows.push_back(localizedText("dex.region_row", "{region}: {seen} species observed, {caught} caught or received",
                                 {{"region", regionField(region, "name")},
                                  {"seen", number(static_cast<std::int32_t>(species.size()))},
                                  {"caught", number(static_cast<std::int32_t>(caughtCount))}}));
  }
  openZareruzMenu("dexregions", std::move(rows));
}

void ZareruzFeature::showZareruzRegion(const std::string& region) {
  const auto regions = observedSpeciesByRegion(tools_.database, tools_.localization, tools_.state);
  const auto found = regions.find(region);
  // Leaves before dexRegion and dexSpecies are touched, so the menu that is still open keeps the
  // data its rows refer to.
  if (found == regions.end()) {
    present(
        tools_.localize("dex.region_empty", "You have not recorded any wild encounters in this travel region yet."));
    return;
  }
  // Back passes dexRegion itself as the argument, in which case this assignment changes nothing.
  dexRegion = region;
  // Replaces the species of a category list, as both lists share dexSpecies. The type filter is
  // not applied here, while the sort order is applied in the call below.
  dexSpecies.assign(found->second.begin(), found->second.end());
  showZareruzSpeciesList("dexregional");
}

void ZareruzFeature::openZareruzEntry(std::int32_t species, std::int32_t focusRow) {
  std::vector<LocalizedText> rows = {
      localizedText("dex.menu.appearance", "Types and appearance", {}),
      localizedText("dex.menu.size", "Height and weight", {}),
      localizedText("dex.menu.category", "Explain Zariviv category", {}),
      localizedText("dex.menu.cry", "Hear cry", {}),
  };
  if (links_.get<ZevuduzTexts>().hasSeenShiny(species))
    rows.push_back(localizedText("dex.menu.shiny", "Shiny appearance and cry", {}));
  rows.push_back(localizedText("dex.menu.places", "Observed locations", {}));
  // Taken from the finished rows: 4 without the shiny row, 5 with it. Choice and help compare
  // against this value, so it has to be set again whenever the entry menu is built.
  dexEntryPlacesRow = static_cast<std::int32_t>(rows.size()) - 1;
  openZareruzMenu("dexentry:" + std::to_string(species), std::move(rows));
  // Row 0 needs no second announcement, because the one made on opening already fits. A larger row
  // is capped at the places row, so 5 becomes 4 when there is no shiny row.
  if (focusRow != 0) refocus(std::min(focusRow, dexEntryPlacesRow), AudioEvent::MenuCancel);
}

TableData ZareruzFeature::zareruzProgressTable() const {
  const Localization& language = tools_.localization;
  TableData table;
  table.columnHeaders = {language.text("dex.menu.progress", "Progress")};
  // Adds one header and one single-cell row together, so the two lists stay the same length.
  const auto add = [&table, &language](const char* key, const char* english, std::size_t count) {
    table.rowHeaders.push_back(language.text(key, english));
    table.rows.push_back({std::to_string(count)});
  };
  // The counts come straight from the known species and the database, so the type filter and the
  // list last opened have no effect on them.
  add("dex.field.seen", "Seen species", links_.get<ZevuduzTexts>().knownSpecies(false).size());
  add("dex.field.caught", "Caught or received species", links_.get<ZevuduzTexts>().knownSpecies(true).size());
  add("dex.field.total", "Included species", tools_.database.species.size());
  return table;
}

}  // namespace yorl
