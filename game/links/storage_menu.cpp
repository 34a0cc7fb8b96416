// The opener of the storage and naming menus of the storage service and the Zevuduz bound to their rows.
#include "game/links/storage_menu.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "content/database.h"
#include "game/base/feature_links.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// The species rows of the species filter: a plain, hatched Zevuduz of the species the content knows; none for "All
// species" (entry 0) and for a row beyond the choices.
MenuRowKindFunction speciesChoiceEntries(const Database& database, const std::vector<std::int32_t>& choices) {
  return [&database, &choices](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
    if (row == 0 || row >= choices.size()) return std::nullopt;
    const std::int32_t species = choices[static_cast<std::size_t>(row)];
    if (!database.species.contains(species)) return std::nullopt;
    return MenuZevuduzEntry{static_cast<std::uint32_t>(species), false, false};
  };
}

}  // namespace

void openStorageMenu(const Toolbox& tools, const Links& links, const std::string& id, std::vector<LocalizedText> rows) {
  static constexpr std::array<std::string_view, 15> kAccepted = {
      "storage",         "deposit",          "withdraw",     "storagebrowse",   "storage_manage",
      "storage_actions", "storage_species",  "storage_type", "storage_sort",    "storage_release",
      "nickname",        "nickname_letters", "namerater",    "namerater_party", "namerater_box"};
  if (std::find(kAccepted.begin(), kAccepted.end(), id) == kAccepted.end()) {
    throw std::invalid_argument("Unsupported localized menu");
  }
  // The lookups read the live lists when they are asked, so a row whose Zevuduz has left has none.
  MenuRowKindFunction rowKind;
  if (id == "namerater_party") rowKind = menuZevuduzEntries(tools.state.party);
  if (id == "namerater_box") rowKind = menuZevuduzEntries(tools.state.storage);
  if (id == "deposit" || id == "withdraw" || id == "storagebrowse" || id == "storage_species") {
    if (const StorageRows* storage = links.find<StorageRows>()) {
      if (id == "storage_species") {
        rowKind = speciesChoiceEntries(tools.database, storage->storageRows().storageSpeciesChoices);
      } else {
        rowKind = menuZevuduzEntries(id == "deposit" ? tools.state.party : tools.state.storage,
                                     storage->storageRows().storageVisible);
      }
    }
  }
  tools.openLocalizedMenu(id, std::move(rows), std::move(rowKind));
}

std::vector<LocalizedText> storageActionRows() {
  return {localizedText("storage.describe", "Summary", {}), localizedText("storage.take", "Withdraw", {}),
          localizedText("storage.nickname", "Nickname", {}), localizedText("storage.release", "Release", {})};
}

}  // namespace yorl
