// The Zariviv feature: the menus it owns, the order in which its handlers are asked, and what a new game forgets.
#include "game/zareruz/zareruz_feature.h"

#include <stdexcept>
#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"

namespace yorl {

namespace {

// Ids ending in a colon are prefixes followed by a species number, as in "dexentry:25".
// isZareruzMenu() holds the same names and has to change together with this table, or
// openZareruzMenu() throws for the new id.
constexpr MenuIdPattern kZareruzMenus[] = {
    menuNamed("zareruz", MenuRole::Root),
    menuNamed("dexlist"),
    menuNamed("dextypes"),
    menuNamed("dexregions"),
    menuNamed("dexregional"),
    menuNamed("glyphet_book"),
    menuPrefix("dexentry:"),
    menuPrefix("dexplaces:"),
    menuPrefix("dexregionplaces:"),
    menuPrefix("dexplace:"),
    menuPrefix("dexregionplace:"),
};

}  // namespace

std::span<const MenuIdPattern> ZareruzFeature::menuIds() const { return kZareruzMenus; }

// The alphabet book is asked first; zareruzChoice() runs only when it gives false.
bool ZareruzFeature::choose(const std::string& menuId, int row) {
  return glyphetBookChoice(menuId, row) || zareruzChoice(menuId, row);
}

bool ZareruzFeature::help(const std::string&, int) { return glyphetBookHelp() || zareruzHelp(); }

bool ZareruzFeature::back(const std::string&) { return glyphetBookBack() || zareruzBack(); }

void ZareruzFeature::reset() {
  dexTypeFilter = -1;
  dexSortByName = false;
  dexRegionRows.clear();
  dexRegion.clear();
  dexPlaceRows.clear();
}

void ZareruzFeature::present(const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); }

void ZareruzFeature::presentEmptyList(std::string text) {
  tools_.outputs.presentClosable(std::move(text), AudioEvent::MenuMove, false);
}

// Needs the opening announcement to be the last output queued: dropLast() removes whatever is
// last, so call this right after the menu opens.
void ZareruzFeature::refocus(std::int32_t row, AudioEvent cue) {
  tools_.menus.select(row);
  tools_.outputs.dropLast();
  tools_.menus.announceFocused(cue, {});
}

// "dexentry:25" gives 25. An id with no number after the colon makes std::stoi throw
// std::invalid_argument.
std::int32_t ZareruzFeature::speciesOfMenu(const std::string& menuId) const {
  return std::stoi(menuId.substr(menuId.find(':') + 1));
}

std::vector<MainMenuEntry> ZareruzFeature::mainMenuEntries() const {
  return {{"zareruz", tools_.localize("menu.zareruz", "Zariviv"), "team", true}};
}

// True means the entry was recognised, even when a battle makes the root menu refuse to open.
bool ZareruzFeature::openMainMenuDestination(const std::string& entry) {
  if (entry != "zareruz") return false;
  zareruzRootMenu();
  return true;
}

}  // namespace yorl
