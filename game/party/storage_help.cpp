// The help of the storage menus: the focused Zevuduz described (a Box Zevuduz as it will arrive, restored) or the
// explanation of the focused row.
#include <stdexcept>

#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/links/party_links.h"
#include "game/party/party_feature.h"

namespace yorl {

namespace {

bool isStorageFilterMenu(const std::string& menuId) {
  return menuId == "storage_manage" || menuId == "storage_species" || menuId == "storage_type" ||
         menuId == "storage_sort";
}

}  // namespace

bool PartyFeature::storageHelp(const std::string& menuId, int row) {
  const std::vector<std::string>& rows = tools_.menus.rows();
  const std::string entry =
      row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : std::string();
  const std::vector<Zevuduz>& box = tools_.state.storage;
  const int selected = storageView.selectedBoxIndex;
  const bool selectionValid = selected >= 0 && static_cast<std::size_t>(selected) < box.size();
  if (menuId == "storage") {
    say(text("storage.help.pc", "Deposit or withdraw Dizirud and manage the Box."));
  } else if (menuId == "deposit" || menuId == "withdraw" || menuId == "storagebrowse") {
    const std::vector<std::int32_t>& visible = storageView.storageVisible;
    if (row < 0 || static_cast<std::size_t>(row) >= visible.size()) {
      say(text("storage.help.filters", "{entry}. Changes only the displayed selection; Dizirud keep their places.",
               {{"entry", entry}}));
      return true;
    }
    const bool team = menuId == "deposit";
    const std::vector<Zevuduz>& source = team ? tools_.state.party : box;
    const std::int32_t position = visible[static_cast<std::size_t>(row)];
    // The list was built before the lists changed: that row has nobody to describe any more.
    if (position < 0 || static_cast<std::size_t>(position) >= source.size()) return true;
    const Zevuduz& listed = source[static_cast<std::size_t>(position)];
    say(team ? links_.get<ZevuduzTexts>().describeZevuduz(listed)
             : links_.get<ZevuduzTexts>().describeZevuduz(fullyRestoredZevuduz(tools_.database, listed)));
  } else if (menuId == "storage_release") {
    say(text("storage.help.release",
             "Keep leaves everything unchanged. Release permanently says goodbye to this Dizirud, including its "
             "held item."));
  } else if (menuId == "storage_profile") {
    if (!selectionValid || row < 0 || row > 8) return true;
    const Zevuduz restored = fullyRestoredZevuduz(tools_.database, box[static_cast<std::size_t>(selected)]);
    say(links_.get<ZevuduzTexts>().profileSectionText(restored, row));
  } else if (menuId == "storage_actions") {
    if (!selectionValid) return true;
    const Zevuduz restored = fullyRestoredZevuduz(tools_.database, box[static_cast<std::size_t>(selected)]);
    say(links_.get<ZevuduzTexts>().describeZevuduz(restored) + " " + entry + ".");
  } else if (isStorageFilterMenu(menuId)) {
    say(text("storage.help.sort",
             "{entry}. Filters and sorting affect only the Box display. Eggs are hidden by species and type filters.",
             {{"entry", entry}}));
  } else {
    return false;
  }
  return true;
}

}  // namespace yorl
