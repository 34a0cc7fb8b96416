// The storage menus: the root, the team and Box lists with their filters and sort orders, the Box Zevuduz's actions,
// the release question, the Box profile, their back rules and the visit's start at the storage system.
#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/naming_links.h"
#include "game/party/party_feature.h"

namespace yorl {

namespace {

// The type filter offers the types 0 to 16; 17 exists in the type table but is never a filter.
constexpr std::int32_t kStorageFilterTypes = 17;
constexpr int kStorageSortModes = 4;

// What a Box Zevuduz is ordered by, worked out once per list so that a Box of 10000 sorts quickly.
struct StorageOrderKey {
  bool egg = false;
  std::string name;
  std::int32_t species = 0;
  std::int32_t level = 0;
  std::int32_t position = 0;
};

StorageOrderKey storageOrderKey(const Localization& localization, const std::vector<Zevuduz>& box, int position,
                                int sort) {
  const Zevuduz& zevuduz = box[static_cast<std::size_t>(position)];
  StorageOrderKey key{zevuduz.eggSteps > 0, {}, zevuduz.species, zevuduz.level, position};
  if (sort == 1 && !key.egg) {
    key.name =
        nameSortKey(zevuduz.nickname.empty() ? localizedSpeciesName(localization, zevuduz.species) : zevuduz.nickname);
  }
  return key;
}

// Box order for sort 0; otherwise hatched Zevuduz before Eggs, Eggs among themselves in Box order, and between two
// hatched ones the mode's key; equal keys fall back to Box order, so the order is total and the sort stable.
bool storageKeyBefore(const StorageOrderKey& a, const StorageOrderKey& b, int sort) {
  if (sort != 0 && a.egg != b.egg) return !a.egg;
  if (sort != 0 && !a.egg) {
    switch (sort) {
      case 1:
        // std::string compares bytewise as unsigned characters, a prefix first.
        if (a.name != b.name) return a.name < b.name;
        break;
      case 2:
        if (a.species != b.species) return a.species < b.species;
        break;
      case 3:
        if (a.level != b.level) return a.level > b.level;
        break;
      default:
        break;
    }
  }
  return a.position < b.position;
}

// A Zevuduz row of a storage list: rendered from the copy taken when the list was built, so it follows a change of
// language but not later changes of the Zevuduz.
LocalizedText storageZevuduzRow(const Zevuduz& zevuduz, bool team, int position) {
  LocalizedText name(
      [copy = zevuduz](const Localization& localization) { return localizedZevuduzName(localization, copy, true); });
  const std::string number = std::to_string(position + 1);
  LocalizedText slot = team ? localizedText("storage.slot.team", "team slot {number}", {{"number", number}})
                            : localizedText("storage.slot.box", "Box slot {number}", {{"number", number}});
  if (zevuduz.eggSteps > 0) {
    return localizedText("storage.entry.egg", "{zevuduz}, {slot}",
                         {{"zevuduz", std::move(name)}, {"slot", std::move(slot)}});
  }
  return localizedText("storage.entry.mon", "{zevuduz}, Level {level}, {slot}",
                       {{"zevuduz", std::move(name)},
                        {"level", LocalizedText(std::to_string(zevuduz.level))},
                        {"slot", std::move(slot)}});
}

std::vector<LocalizedText> storageFilterRows() {
  return {localizedText("storage.filter.species", "Filter by species", {}),
          localizedText("storage.filter.type", "Filter by type", {}),
          localizedText("storage.sort", "Choose sorting", {}),
          localizedText("storage.filter.clear", "Clear all filters", {})};
}

}  // namespace

bool PartyFeature::interact(const Actor& actor) {
  if (actor.role != "storage") return false;
  // During a battle or a challenge the storage system stays silent.
  if (challengeOrBattle()) return true;
  tools_.present(actor.dialogue.render(tools_.localization), AudioEvent::MenuMove, false);
  resetStorageState();
  openStorageRoot();
  return true;
}

void PartyFeature::reset() { resetStorageState(); }

void PartyFeature::openStorageRoot() {
  openStorageMenu(tools_, links_, "storage",
                  {localizedText("storage.deposit", "Deposit a Dizirud", {}),
                   localizedText("storage.withdraw", "Withdraw a Dizirud", {}),
                   localizedText("storage.manage", "Manage the Box", {})});
}

void PartyFeature::openStorageManage() {
  std::vector<LocalizedText> rows = storageFilterRows();
  rows.insert(rows.begin(), localizedText("storage.browse", "View Dizirud", {}));
  openStorageMenu(tools_, links_, "storage_manage", std::move(rows));
}

bool PartyFeature::storageBoxCompare(int a, int b) const {
  const std::vector<Zevuduz>& box = tools_.state.storage;
  const int sort = storageView.storageSort;
  return storageKeyBefore(storageOrderKey(tools_.localization, box, a, sort),
                          storageOrderKey(tools_.localization, box, b, sort), sort);
}

void PartyFeature::storageList(const std::string& listId, const std::vector<std::int32_t>* shownBefore) {
  StorageView& view = storageView;
  view.storageListId = listId;
  view.storageVisible.clear();
  const bool team = listId == "deposit";
  const std::vector<Zevuduz>& source = team ? tools_.state.party : tools_.state.storage;
  for (std::size_t p = 0; p < source.size(); ++p) {
    const Zevuduz& zevuduz = source[p];
    const Species& species = speciesAt(tools_.database, zevuduz.species);
    if (!team) {
      const bool egg = zevuduz.eggSteps > 0;
      if (view.storageSpeciesFilter != 0 && (egg || zevuduz.species != view.storageSpeciesFilter)) continue;
      if (view.storageTypeFilter >= 0 &&
          (egg || (species.firstType != view.storageTypeFilter &&
                   !(species.hasSecondType && species.secondType == view.storageTypeFilter)))) {
        continue;
      }
    }
    view.storageVisible.push_back(static_cast<std::int32_t>(p));
  }
  if (!team && view.storageSort != 0) {
    std::vector<StorageOrderKey> keys;
    keys.reserve(view.storageVisible.size());
    for (const std::int32_t p : view.storageVisible) {
      keys.push_back(storageOrderKey(tools_.localization, source, p, view.storageSort));
    }
    const int sort = view.storageSort;
    std::stable_sort(keys.begin(), keys.end(), [sort](const StorageOrderKey& a, const StorageOrderKey& b) {
      return storageKeyBefore(a, b, sort);
    });
    for (std::size_t i = 0; i < keys.size(); ++i) view.storageVisible[i] = keys[i].position;
  }
  std::vector<LocalizedText> rows;
  rows.reserve(view.storageVisible.size() + 4);
  for (const std::int32_t p : view.storageVisible) {
    rows.push_back(storageZevuduzRow(source[static_cast<std::size_t>(p)], team, p));
  }
  if (!team) {
    for (LocalizedText& row : storageFilterRows()) rows.push_back(std::move(row));
  }
  // A filter or sorting that leaves the list as it was goes back to it as back does: on the row that chose it.
  const bool unchanged = shownBefore != nullptr && *shownBefore == view.storageVisible;
  const auto returning = tools_.menus.backNavigationWhile(tools_.menus.backNavigation() || unchanged);
  openStorageMenu(tools_, links_, listId, std::move(rows));
  if (!view.storageVisible.empty()) return;
  say(team ? text("storage.empty.team", "Your team is empty.")
           : text("storage.empty.filtered", "There are no Dizirud in this selection. Change the filters or go back."));
}

void PartyFeature::openStorageSpeciesFilter() {
  StorageView& view = storageView;
  std::vector<std::pair<std::string, std::int32_t>> found;
  std::set<std::int32_t> seen;
  for (const Zevuduz& zevuduz : tools_.state.storage) {
    if (zevuduz.eggSteps > 0 || !seen.insert(zevuduz.species).second) continue;
    found.emplace_back(nameSortKey(localizedSpeciesName(tools_.localization, zevuduz.species)), zevuduz.species);
  }
  // Equal names (never expected) fall back to the number, so the menu's order does not depend on the Box's.
  std::sort(found.begin(), found.end());
  view.storageSpeciesChoices.assign(1, 0);
  std::vector<LocalizedText> rows{localizedText("storage.species.all", "All species", {})};
  for (const auto& [key, species] : found) {
    view.storageSpeciesChoices.push_back(species);
    rows.emplace_back(
        [species = species](const Localization& localization) { return localizedSpeciesName(localization, species); });
  }
  openStorageMenu(tools_, links_, "storage_species", std::move(rows));
}

void PartyFeature::openStorageTypeFilter() {
  std::vector<LocalizedText> rows{localizedText("storage.types.all", "All types", {})};
  for (std::int32_t type = 0; type < kStorageFilterTypes; ++type) {
    rows.emplace_back([type](const Localization& localization) {
      return localizedTypeName(localization, static_cast<std::uint32_t>(type));
    });
  }
  openStorageMenu(tools_, links_, "storage_type", std::move(rows));
}

void PartyFeature::openStorageSort() {
  openStorageMenu(tools_, links_, "storage_sort",
                  {localizedText("storage.sort.box", "Box order", {}), localizedText("storage.sort.name", "Name", {}),
                   localizedText("storage.sort.dex", "Zariviv number", {}),
                   localizedText("storage.sort.level", "Level, highest first", {})});
}

void PartyFeature::openStorageActions() { openStorageMenu(tools_, links_, "storage_actions", storageActionRows()); }

bool PartyFeature::storageSelectionValid() const {
  const std::int32_t p = storageView.selectedBoxIndex;
  return p >= 0 && static_cast<std::size_t>(p) < tools_.state.storage.size();
}

void PartyFeature::chooseStorageList(const std::string& listId, int row) {
  StorageView& view = storageView;
  const int n = static_cast<int>(view.storageVisible.size());
  if (row >= 0 && row < n) {
    const std::int32_t q = view.storageVisible[static_cast<std::size_t>(row)];
    if (listId == "storagebrowse") {
      view.selectedBoxIndex = q;
      openStorageActions();
      return;
    }
    // One successful transfer ends the visit; a refusal keeps the list open.
    if (transferStorageZevuduz(listId == "deposit", q)) tools_.menus.clear();
    return;
  }
  // The team list has no filter rows.
  if (listId == "deposit" || row < n) return;
  switch (row - n) {
    case 0:
      openStorageSpeciesFilter();
      return;
    case 1:
      openStorageTypeFilter();
      return;
    case 2:
      openStorageSort();
      return;
    case 3:
      view.storageSpeciesFilter = 0;
      view.storageTypeFilter = -1;
      storageList(listId);
      return;
    default:
      return;
  }
}

void PartyFeature::chooseStorageActions(int row) {
  if (!storageSelectionValid()) {
    storageList("storagebrowse");
    return;
  }
  const std::int32_t p = storageView.selectedBoxIndex;
  switch (row) {
    case 0:
      openZevuduzProfile("storage_profile", false);
      return;
    case 1:
      if (transferStorageZevuduz(false, p)) storageList("storagebrowse");
      return;
    case 2:
      links_.get<NameEntries>().startNickname(true, p, "storage_actions");
      return;
    case 3:
      askStorageRelease();
      return;
    default:
      return;
  }
}

void PartyFeature::askStorageRelease() {
  const Zevuduz& chosen = tools_.state.storage[static_cast<std::size_t>(storageView.selectedBoxIndex)];
  if (chosen.eggSteps > 0) {
    say(text("storage.egg.release", "You cannot release an Egg."));
    return;
  }
  const std::string item = chosen.heldItem.empty()
                               ? std::string()
                               : text("storage.release.item", "It takes {item} with it. ",
                                      {{"item", localizedItemName(tools_.localization, chosen.heldItem)}});
  // A new opening starts at its first row, so Keep is focused: the question comes before it.
  tools_.askFirst(text("storage.release.ask", "Really release {zevuduz}? It will not return to your Box. {item}",
                       {{"zevuduz", localizedZevuduzName(tools_.localization, chosen, true)}, {"item", item}}));
  openStorageMenu(tools_, links_, "storage_release",
                  {localizedText("storage.keep", "Keep", {}), localizedText("storage.release", "Release", {})});
}

bool PartyFeature::storageChoice(const std::string& menuId, int row) {
  StorageView& view = storageView;
  if (menuId == "storage") {
    if (row == 0) {
      storageList("deposit");
    } else if (row == 2) {
      view.storageListId = "storagebrowse";
      openStorageManage();
    } else {
      storageList("withdraw");
    }
  } else if (menuId == "deposit" || menuId == "withdraw" || menuId == "storagebrowse") {
    chooseStorageList(menuId, row);
  } else if (menuId == "storage_manage") {
    switch (row) {
      case 0:
        storageList("storagebrowse");
        break;
      case 1:
      case 2:
      case 3:
        // A filter chosen here shows the Box browser.
        view.storageListId = "storagebrowse";
        if (row == 1) openStorageSpeciesFilter();
        if (row == 2) openStorageTypeFilter();
        if (row == 3) openStorageSort();
        break;
      case 4:
        view.storageSpeciesFilter = 0;
        view.storageTypeFilter = -1;
        openStorageManage();
        break;
      default:
        break;
    }
  } else if (menuId == "storage_species" || menuId == "storage_type" || menuId == "storage_sort") {
    // The list that asked, when a list did, as it showed its Dizirud.
    const std::vector<std::int32_t> shown = view.storageVisible;
    const bool fromList = tools_.menus.returnTargetOf(menuId) == view.storageListId;
    if (menuId == "storage_species" && row >= 0 && static_cast<std::size_t>(row) < view.storageSpeciesChoices.size()) {
      view.storageSpeciesFilter = view.storageSpeciesChoices[static_cast<std::size_t>(row)];
    }
    if (menuId == "storage_type" && row >= 0 && row <= kStorageFilterTypes) view.storageTypeFilter = row - 1;
    if (menuId == "storage_sort" && row >= 0 && row < kStorageSortModes) view.storageSort = row;
    storageList(view.storageListId, fromList ? &shown : nullptr);
  } else if (menuId == "storage_actions") {
    chooseStorageActions(row);
  } else if (menuId == "storage_release") {
    if (row == 1) {
      releaseZevuduz();
    } else {
      openStorageActions();
    }
  } else if (menuId == "storage_profile") {
    if (!chooseStorageProfile(view.selectedBoxIndex, row)) storageList("storagebrowse");
  } else {
    return false;
  }
  return true;
}

bool PartyFeature::storageBack(const std::string& menuId) {
  if (menuId == "storage") {
    // The storage system is reached by talking to its terminal: back goes to the room's list on the terminal's row.
    links_.get<WorldOperations>().showRoom();
  } else if (menuId == "deposit" || menuId == "withdraw" || menuId == "storage_manage") {
    openStorageRoot();
  } else if (menuId == "storagebrowse") {
    openStorageManage();
  } else if (menuId == "storage_actions") {
    storageList("storagebrowse");
  } else if (menuId == "storage_profile" || menuId == "storage_release") {
    openStorageActions();
  } else if (menuId == "storage_species" || menuId == "storage_type" || menuId == "storage_sort") {
    if (tools_.menus.returnTargetOf(menuId) == "storage_manage") {
      openStorageManage();
    } else {
      storageList(storageView.storageListId);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace yorl
