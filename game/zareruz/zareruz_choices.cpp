// What a confirmed row of a Zariviv menu does, the help of its focused row, and where Back leads from it.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"
#include "game/tables/table_model.h"
#include "game/zareruz/glyphet_letters.h"
#include "game/zareruz/zareruz_feature.h"

namespace yorl {

namespace {

// Type indices run from 0 to 16. The filter menu puts "All types" in front of them, so its rows
// run from 0 to 17 and a row is its type plus 1.
constexpr std::int32_t kTypeCount = 17;
// These numbers follow the order in which rootRows() builds the root menu. Moving a row there
// without changing them makes choice, help and Back act on the wrong row.
constexpr std::int32_t kFilterRow = 4;
constexpr std::int32_t kSortRow = 5;
constexpr std::int32_t kRegionsRow = 6;
// Positions in the menu that openZareruzEntry() builds. Row 4 is the shiny row only when a shiny
// has been seen; otherwise the places row takes that index.
constexpr std::int32_t kCryRow = 3;
constexpr std::int32_t kShinyRow = 4;

}  // namespace

// The rows are built afresh before focusing, since their filter and sort labels hold the values in
// force when rootRows() ran.
void ZareruzFeature::rootMenuFocused(std::int32_t row, AudioEvent cue) {
  openZareruzMenu("zareruz", rootRows());
  refocus(row, cue);
}

void ZareruzFeature::openTypeFilterMenu() {
  std::vector<LocalizedText> rows{localizedText("dex.menu.all_types", "All types", {})};
  for (std::int32_t type = 0; type < kTypeCount; ++type) rows.push_back(typeLabel(type));
  openZareruzMenu("dextypes", std::move(rows));
  // With no filter, -1 + 1 focuses row 0, "All types"; with type 16 it focuses row 17, the last
  // one.
  refocus(dexTypeFilter + 1, AudioEvent::MenuMove);
}

// Looks the species up by number, because its row may have moved or gone since the list was last
// shown. When it is no longer listed, the menu keeps the focus and announcement it opened with.
void ZareruzFeature::refocusSpecies(const std::string& list, std::int32_t species) {
  // A list that has become empty was not opened: its builder has spoken instead.
  if (tools_.menus.current() != list) return;
  const auto found = std::find(dexSpecies.begin(), dexSpecies.end(), species);
  if (found != dexSpecies.end()) refocus(static_cast<std::int32_t>(found - dexSpecies.begin()), AudioEvent::MenuCancel);
}

// Leads from a places menu to the action menu of one place: "dexregionplaces:25" becomes
// "dexregionplace:25". The two kinds of id stay distinct so that Back can tell whether to return
// to the places of a region or to all of them.
void ZareruzFeature::placeChoice(const std::string& menuId, int row) {
  const auto& place = rowOf(dexPlaceRows, row, menuId);
  // Stored only after rowOf() has accepted the row, so a row outside the list throws and leaves
  // the earlier choice in place.
  dexPlaceRow = row;
  const std::string species = menuId.substr(menuId.find(':') + 1);
  const std::string actions = (menuId.starts_with("dexregionplaces:") ? "dexregionplace:" : "dexplace:") + species;
  // Only the room is compared, not the method, so two rows for one room met in two ways both offer
  // to remove the marker.
  const bool marked = place.first == links_.get<WorldOperations>().navigationTarget();
  openZareruzMenu(actions, {marked ? localizedText("dex.menu.unmark", "Remove destination marker", {})
                                   : localizedText("dex.menu.mark", "Mark as destination", {}),
                            localizedText("dex.menu.observation", "Read observation", {})});
}

// The row here is the action, 0 for the marker and 1 for the observation. The place comes from
// dexPlaceRow, which placeChoice() set when it opened this menu.
void ZareruzFeature::placeActionChoice(const std::string& menuId, int row) {
  const std::string room = rowOf(dexPlaceRows, dexPlaceRow, menuId).first;
  if (row == 1) {
    const std::int32_t species = speciesOfMenu(menuId);
    const std::int32_t place = dexPlaceRow;
    // The view holds its own copies of both numbers, so a later place choice does not change what
    // it shows.
    coreMenus_.openTableView([this, species, place] { return sightingNoteTable(species, place); });
    return;
  }
  // Looked up with find() because the targets may be absent; the marker row then does nothing.
  auto* world = links_.find<NavigationTargets>();
  if (world == nullptr) return;
  // The target is read again, so the action follows the marker as it is now and not the label
  // built when the menu opened.
  if (room == links_.get<WorldOperations>().navigationTarget()) {
    world->clearNavigationTarget();
    tools_.menus.clearRows();
    tools_.menus.close();
    tools_.present(tools_.localize("dex.unmark_message", "Destination marker removed."), AudioEvent::MenuCancel, true);
    return;
  }
  world->setNavigationTarget(room);
}

// True means that the menu belongs to this function, even when the row itself does nothing. A row
// outside one of the stored lists throws instead.
bool ZareruzFeature::zareruzChoice(const std::string& menuId, int row) {
  if (menuId == "zareruz") {
    switch (row) {
      case 0:
      case 1:
      case 2:
        // Root rows 0 to 2 double as the category kinds, so the row is passed on unchanged.
        showZareruzCategory(row);
        break;
      case 3:
        coreMenus_.openTableView([this] { return zareruzProgressTable(); });
        break;
      case kFilterRow:
        openTypeFilterMenu();
        break;
      case kSortRow:
        dexSortByName = !dexSortByName;
        rootMenuFocused(kSortRow, AudioEvent::MenuConfirm);
        break;
      case kRegionsRow:
        zareruzRegionsMenu();
        break;
      case 7:
        openGlyphetBook(true);
        break;
      default:
        break;
    }
    return true;
  }
  if (menuId == "dextypes") {
    // Checked before the filter changes: row 0 gives -1 for all types, row 17 gives type 16, and
    // row 18 throws with the old filter intact.
    if (row < 0 || row > kTypeCount) throw std::out_of_range("Zariviv row outside the list of dextypes");
    dexTypeFilter = row - 1;
    rootMenuFocused(kFilterRow, AudioEvent::MenuConfirm);
    return true;
  }
  if (menuId == "dexlist") {
    openZareruzEntry(rowOf(dexSpecies, row, menuId), 0);
    return true;
  }
  if (menuId == "dexregions") {
    showZareruzRegion(rowOf(dexRegionRows, row, menuId));
    return true;
  }
  if (menuId == "dexregional") {
    // dexRegion limits the places to the region whose list is open; the entry menu below passes an
    // empty region to get all of them.
    zareruzPlacesMenu(rowOf(dexSpecies, row, menuId), dexRegion);
    return true;
  }
  if (menuId.starts_with("dexentry:")) {
    const std::int32_t species = speciesOfMenu(menuId);
    // Tested before the other rows because, without a shiny seen, the places row is row 4, the
    // same index as kShinyRow.
    if (row == dexEntryPlacesRow) {
      zareruzPlacesMenu(species, {});
    } else if (row == kCryRow) {
      GameOutput cry;
      cry.sounds = {cryCueKeyFor(species, false)};
      cry.waits = false;
      cry.excludedFromDisplay = true;
      tools_.outputs.push(std::move(cry));
    } else {
      coreMenus_.openTableView(
          [this, species, row] { return links_.get<ZevuduzTexts>().speciesProfileTable(species, row); });
      // Has to come after openTableView(), because it replaces the sounds of whatever output was
      // queued last. With the places row ruled out above, row 4 is the shiny row here.
      if (row == kShinyRow && !tools_.outputs.outputs().empty()) {
        tools_.outputs.last().sounds = {cryCueKeyFor(species, true)};
      }
    }
    return true;
  }
  // The colon keeps the prefixes apart: "dexplaces:25" does not start with "dexplace:", since its
  // ninth character is an "s".
  if (menuId.starts_with("dexplaces:") || menuId.starts_with("dexregionplaces:")) {
    placeChoice(menuId, row);
    return true;
  }
  if (menuId.starts_with("dexplace:") || menuId.starts_with("dexregionplace:")) {
    placeActionChoice(menuId, row);
    return true;
  }
  return false;
}

// In a places menu the row is the place itself. In an action menu the row is the action, so its
// label is read first and the place is taken from dexPlaceRow.
std::string ZareruzFeature::placeHelp(const std::string& menuId, int row) const {
  const std::int32_t species = speciesOfMenu(menuId);
  if (menuId.starts_with("dexplaces:") || menuId.starts_with("dexregionplaces:")) {
    return sightingNoteText(species, row);
  }
  return rowOf(tools_.menus.rows(), row, menuId) + ". " + sightingNoteText(species, dexPlaceRow);
}

// Reads the menu and row from the menu stack. It gives false before anything is spoken when the
// open menu has no help here.
bool ZareruzFeature::zareruzHelp() {
  const std::string& menuId = tools_.menus.current();
  const int row = tools_.menus.selection();
  std::string text;
  if (menuId == "zareruz") {
    switch (row) {
      case 0:
        text = tools_.localize("dex.help.known", "All species you have seen or received.");
        break;
      case 1:
        text = tools_.localize("dex.help.caught",
                               "Species you have caught or received, including earlier evolutionary stages.");
        break;
      case 2:
        text = tools_.localize("dex.help.seen", "Known species you have not caught or received yet.");
        break;
      case 3:
        text = tools_.localize("dex.help.progress",
                               "Shows the number of seen and caught species, regardless of the list filter.");
        break;
      case kFilterRow:
        text = tools_.localize("dex.help.filter",
                               "Filters all three lists by a type. Dual-type Dizirud appear under both types. All "
                               "types clears the filter.");
        break;
      case kSortRow:
        text = tools_.localize("dex.help.sort",
                               "Switches between Zariviv number and alphabetical order. The type filter stays in "
                               "place.");
        break;
      case kRegionsRow:
        text = tools_.localize("dex.help.regions",
                               "Groups your own wild sightings by travel region. Counts refer to species you observed, "
                               "not complete populations. The type filter does not apply here; your chosen sort order "
                               "applies to the species list.");
        break;
      default:
        text = tools_.localize("dex.help.glyphet",
                               "Records the 26 letters of caught Glyphet. Opening the book adds Glyphet already in "
                               "your party, storage or Day Care; describing it does not change the book.");
        break;
    }
  } else if (menuId == "dexlist") {
    text = links_.get<ZevuduzTexts>().speciesDetailText(rowOf(dexSpecies, row, menuId), 0);
  } else if (menuId == "dextypes") {
    // Row 0 clears the filter, so row 1 is type 0 and the type index is the row minus 1.
    text = row <= 0 ? tools_.localize("dex.all_type_help", "Shows all types in the three lists again.")
                    : tools_.localize(
                          "dex.type_help", "Shows known Dizirud of the {type} type, including as their second type.",
                          {{"type", localizedTypeName(tools_.localization, static_cast<std::uint32_t>(row - 1))}});
  } else if (menuId == "dexregions") {
    const std::string& region = rowOf(dexRegionRows, row, menuId);
    text = rowOf(tools_.menus.rows(), row, menuId) + ". " +
           regionField(region, "description").render(tools_.localization) + " " +
           tools_.localize("dex.region_note",
                           "This note covers only your own wild sightings. Caught or received includes every species "
                           "you have owned.");
  } else if (menuId == "dexregional") {
    text = links_.get<ZevuduzTexts>().speciesDetailText(rowOf(dexSpecies, row, menuId), 0) +
           tools_.localize("dex.regional_help",
                           " Observed in travel region {region}. Confirm to open its recorded locations and times of "
                           "day.",
                           {{"region", regionField(dexRegion, "name").render(tools_.localization)}});
  } else if (menuId.starts_with("dexentry:")) {
    // dexEntryPlacesRow is 4 or 5, depending on the shiny row. The other rows are passed on as the
    // number of the detail to describe.
    text = row == dexEntryPlacesRow
               ? tools_.localize("dex.places_help",
                                 "Your recorded wild encounters with location, route, travel region and observed time "
                                 "of day. Routes are sorted by number; places without a route number follow by name. "
                                 "You can choose an observed location as a destination.")
               : links_.get<ZevuduzTexts>().speciesDetailText(speciesOfMenu(menuId), static_cast<std::uint32_t>(row));
  } else if (menuId.starts_with("dexplaces:") || menuId.starts_with("dexregionplaces:") ||
             menuId.starts_with("dexplace:") || menuId.starts_with("dexregionplace:")) {
    text = placeHelp(menuId, row);
  } else {
    return false;
  }
  present(text);
  return true;
}

// Rebuilds the parent menu from the shared view state and the species number in the id. The root
// menu matches no branch and gives false.
bool ZareruzFeature::zareruzBack() {
  // Copied, so that the id stays fixed while the branches open other menus.
  const std::string menuId = tools_.menus.current();
  if (menuId == "dexlist") {
    // The category lists all start from the root's first rows; Back lands on the first.
    tools_.menus.focusNext(0);
    openZareruzMenu("zareruz", rootRows());
  } else if (menuId == "dextypes") {
    rootMenuFocused(kFilterRow, AudioEvent::MenuCancel);
  } else if (menuId == "dexregions") {
    rootMenuFocused(kRegionsRow, AudioEvent::MenuCancel);
  } else if (menuId == "dexregional") {
    const std::string region = dexRegion;
    zareruzRegionsMenu();
    const auto found = std::find(dexRegionRows.begin(), dexRegionRows.end(), region);
    // The region is found by its identifier, since the rows were just rebuilt. If no region was
    // left, the empty-list notice is the last output, and refocusing would drop it.
    if (tools_.menus.current() == "dexregions" && found != dexRegionRows.end()) {
      refocus(static_cast<std::int32_t>(found - dexRegionRows.begin()), AudioEvent::MenuCancel);
    }
  } else if (menuId.starts_with("dexentry:")) {
    const std::int32_t species = speciesOfMenu(menuId);
    // Builds the list again from the last category with the current filter and sort order, which
    // also refills dexSpecies for the lookup that follows.
    showZareruzCategory(dexListKind);
    refocusSpecies("dexlist", species);
  } else if (menuId.starts_with("dexplaces:")) {
    const std::int32_t species = speciesOfMenu(menuId);
    // The places row is 5 behind a shiny row and 4 without one, matching the order in
    // openZareruzEntry().
    openZareruzEntry(species, links_.get<ZevuduzTexts>().hasSeenShiny(species) ? 5 : 4);
  } else if (menuId.starts_with("dexregionplaces:")) {
    const std::int32_t species = speciesOfMenu(menuId);
    showZareruzRegion(dexRegion);
    refocusSpecies("dexregional", species);
  } else if (menuId.starts_with("dexplace:")) {
    reopenZareruzPlacesMenu(speciesOfMenu(menuId), {});
  } else if (menuId.starts_with("dexregionplace:")) {
    reopenZareruzPlacesMenu(speciesOfMenu(menuId), dexRegion);
  } else {
    return false;
  }
  return true;
}

}  // namespace yorl
