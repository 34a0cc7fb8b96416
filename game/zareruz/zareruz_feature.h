// The Zariviv: the species lists by category, type and order, the progress table, the regional sighting book, the
// entry of one species with its observed places, and the Glyphet alphabet book.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/audio_event.h"
#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/zareruz_links.h"

namespace yorl {

class Database;
class Localization;
class State;
class Zevuduz;
struct TableData;

// One room where a species was met in the wild by one method, with the periods of the day (0 morning, 1 day,
// 2 night) it was met there.
struct ObservedPlace {
  std::string room;
  std::string method;
  std::set<std::int32_t> periods;

  bool operator==(const ObservedPlace&) const = default;
};

// The places of a species from its "dexplace:" tags, malformed or foreign tags skipped, ordered by route number
// (rooms on no route last), folded room name in the localization's language, room identifier and method.
std::vector<ObservedPlace> observedPlaces(const Database& database, const Localization& localization,
                                          const State& state, std::int32_t species);
// Region identifier to the species observed in the wild there; rooms without a known travel region count nowhere.
std::map<std::string, std::set<std::int32_t>> observedSpeciesByRegion(const Database& database,
                                                                      const Localization& localization,
                                                                      const State& state);
// The phrase of a sighting method ("while walking"); std::invalid_argument "Unknown sighting method" otherwise.
LocalizedText sightingMethodText(const std::string& method);
// The localized name of a type index, rendered when spoken.
LocalizedText typeLabel(std::int32_t type);
// The localized name of a species, rendered when spoken.
LocalizedText speciesLabel(std::int32_t species);
// A world text of a travel region ("name", "description"); std::invalid_argument "Invalid world text context" for
// an identifier that cannot form a world-text key.
LocalizedText regionField(const std::string& region, const std::string& field);

class ZareruzFeature final : public Feature, public MainMenuDestinations, public GlyphetLetters {
 public:
  // MainMenuDestinations: the main menu's "zareruz" entry, first, before the party.
  std::vector<MainMenuEntry> mainMenuEntries() const override;
  bool openMainMenuDestination(const std::string& entry) override;
  explicit ZareruzFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core), coreMenus_(context.coreMenus) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  // A new or loaded game starts with all types, number order and no region or place lists.
  void reset() override;

  // ---- browsing menus (zareruz_menus.cpp) ----
  // Opens one of the Zariviv menus; std::invalid_argument "Unsupported Zariviv menu" for another identifier,
  // "Empty Zariviv menu" for no rows.
  void openZareruzMenu(const std::string& id, std::vector<LocalizedText> rows);
  // The root menu, or the refusal during a battle.
  void zareruzRootMenu();
  // Kind 0 known, 1 caught or received, 2 seen but not caught, under the type filter.
  void showZareruzCategory(std::int32_t kind);
  // "dexlist" or "dexregional" from dexSpecies, sorted by name when that order is chosen.
  void showZareruzSpeciesList(const std::string& id);
  void zareruzRegionsMenu();
  void showZareruzRegion(const std::string& region);
  // The entry menu of a species, focused on focusRow (at most its last row) when that is not 0.
  void openZareruzEntry(std::int32_t species, std::int32_t focusRow);
  TableData zareruzProgressTable() const;

  // ---- observed places (zareruz_places.cpp) ----
  // The places of a species, all of them (empty region) or those inside the region; says so when there are none.
  void zareruzPlacesMenu(std::int32_t species, const std::string& region);
  // The places menu again, focused on the place chosen last (at most the last row).
  void reopenZareruzPlacesMenu(std::int32_t species, const std::string& region);
  // The note of place row `index` of the places menu last built; std::out_of_range outside it.
  TableData sightingNoteTable(std::int32_t species, std::int32_t index) const;
  std::string sightingNoteText(std::int32_t species, std::int32_t index) const;

  // ---- choices, help and back (zareruz_choices.cpp) ----
  bool zareruzChoice(const std::string& menuId, int row);
  bool zareruzHelp();
  bool zareruzBack();

  // ---- the Glyphet alphabet book (glyphet_book.cpp) ----
  // With recordOwned, the letters of the party, storage and Day Care are recorded first.
  void openGlyphetBook(bool recordOwned);
  bool glyphetBookChoice(const std::string& menuId, int row);
  bool glyphetBookHelp();
  bool glyphetBookBack();
  // GlyphetLetters (glyphet_letters.cpp)
  void recordGlyphetLetter(State& state, const Zevuduz& zevuduz) const override;
  bool recordGlyphetCatch(const Zevuduz& zevuduz) override;

  // The view state the menus share; not saved.
  // Species of the open species list, in row order.
  std::vector<std::int32_t> dexSpecies;
  // The category of the last category list: 0 known, 1 caught or received, 2 seen but not caught.
  std::int32_t dexListKind = 0;
  // Type index 0 to 16 of the filter; -1 for all types.
  std::int32_t dexTypeFilter = -1;
  bool dexSortByName = false;
  // Region identifiers of the rows of "dexregions".
  std::vector<std::string> dexRegionRows;
  // The region of the open regional species list.
  std::string dexRegion;
  // The row of "Observed locations" in the entry menu last built.
  std::int32_t dexEntryPlacesRow = -1;
  // (room, method) of each row of the places menu last built.
  std::vector<std::pair<std::string, std::string>> dexPlaceRows;
  // The place row chosen last.
  std::int32_t dexPlaceRow = 0;

 private:
  std::vector<LocalizedText> rootRows() const;
  // The root menu rebuilt with row `row` refocused with the cue.
  void rootMenuFocused(std::int32_t row, AudioEvent cue);
  void openTypeFilterMenu();
  // Sets the selection of the menu just opened and announces the row again in place of its opening announcement.
  void refocus(std::int32_t row, AudioEvent cue);
  // Refocuses the row of the species when the list was opened and holds it.
  void refocusSpecies(const std::string& list, std::int32_t species);
  // The element `row` of a stored list; std::out_of_range naming the menu when it lies outside.
  template <class T>
  static const T& rowOf(const std::vector<T>& list, int row, const std::string& menuId) {
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) {
      throw std::out_of_range("Zariviv row outside the list of " + menuId);
    }
    return list[static_cast<std::size_t>(row)];
  }
  std::int32_t speciesOfMenu(const std::string& menuId) const;
  void placeChoice(const std::string& menuId, int row);
  void placeActionChoice(const std::string& menuId, int row);
  std::string placeHelp(const std::string& menuId, int row) const;
  void present(const std::string& text);
  // A list with nothing in it, said over the menu until Enter or Escape closes it.
  void presentEmptyList(std::string text);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
};

}  // namespace yorl
