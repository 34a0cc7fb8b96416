// The atlas menus: the root rows and their help, the four menu builders, Back between them and their re-rendering
// in the current language.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "core/localized_message.h"
#include "core/term_keys.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Menus are built from deferred texts, not finished strings: each builder passes its rows to
// openLocalizedMenuAt, which stores them in lastLocalizedRows, so a language change can render the
// same rows again. The path runs from the root to the nearby menu or straight to the list, and
// from the list to the destination menu, while back walks it in reverse using the menu stack's
// return target and atlasSelectionRow. The list rests on three parallel vectors of rooms, help
// texts and labels that must stay equal in length. At the end, the world feature's own atlas
// operations forward here once the constructor has attached this feature, and use the fallback or
// do nothing before that.
constexpr MenuIdPattern kAtlasMenus[] = {menuNamed("atlas", MenuRole::Root), menuNamed("atlasnear"),
                                         menuNamed("atlaslist"), menuNamed("atlasdestination"), menuPrefix("train:")};

// The "train:" menus belong to the same feature but are left out here, so refreshAtlasMenu answers
// false for them.
bool isAtlasMenu(const std::string& id) {
  return id == "atlas" || id == "atlasnear" || id == "atlaslist" || id == "atlasdestination";
}

AtlasRootRow atlasRow(AtlasRowKind kind, LocalizedText label, LocalizedText help) {
  return AtlasRootRow{kind, std::move(label), std::move(help)};
}

// A content world text, its key checked when the text is made.
LocalizedText atlasWorldText(const std::string& key) {
  // The lambda owns the checked key, so the text can be stored and rendered long after the
  // caller's string is gone.
  return LocalizedText([checked = checkWorldTextContext(key)](const Localization& localization) {
    return localizeKey(checked, localization);
  });
}

}  // namespace

// The table is built once, on the first call, and stays valid across language changes because its
// texts are deferred. A row's position is what counts, not its enum value: row 0 is nearby, whose
// value is 6. openAtlasMenu adds one menu row per entry, so the menu selection is also the index
// here.
const std::array<AtlasRootRow, 9>& atlasRootRows() {
  static const std::array<AtlasRootRow, 9> rows = {
      atlasRow(AtlasRowKind::nearby, localizedText("atlas.near", "Nearby destinations", {}),
               localizedText("atlas.help.near", "Reachable services near you.", {})),
      atlasRow(AtlasRowKind::currentLocation, localizedText("atlas.current", "Current location", {}),
               localizedText("atlas.help.current", "Names your current location, route and travel region.", {})),
      atlasRow(AtlasRowKind::personal, localizedText("atlas.personal", "Personal destinations", {}),
               localizedText("atlas.help.personal",
                             "Save visited locations as personal destinations. You can choose a color, add a name or "
                             "remove a marker later.",
                             {})),
      atlasRow(AtlasRowKind::towns, localizedText("atlas.cities", "Towns and the League", {}),
               localizedText("atlas.help.cities", "Public towns and the League as travel destinations.", {})),
      atlasRow(AtlasRowKind::gyms, localizedText("atlas.gyms", "Gyms and Badges", {}),
               localizedText("atlas.help.gyms", "Gyms and your Badge progress.", {})),
      atlasRow(
          AtlasRowKind::routes, localizedText("atlas.routes", "Numbered routes", {}),
          localizedText("atlas.help.routes",
                        "Routes in numerical order. Choose a route to mark its landmark as your destination.", {})),
      atlasRow(AtlasRowKind::buildings, localizedText("atlas.buildings", "Buildings and natural landmarks", {}),
               localizedText("atlas.help.buildings", "Listed buildings and discovered natural landmarks.", {})),
      atlasRow(AtlasRowKind::regions, localizedText("atlas.regions", "Travel regions", {}),
               localizedText("atlas.help.regions", "The main travel regions on the map.", {})),
      atlasRow(AtlasRowKind::clearMarker, LocalizedText(std::string()),
               localizedText("atlas.help.clear", "Removes your current destination marker.", {})),
  };
  return rows;
}

// Room and kind both go into the key, so two sites of different kinds in one room have separate
// texts.
LocalizedText atlasSiteText(const AtlasSite& site, const std::string& field) {
  return atlasWorldText("world.atlas_sites." + site.room + "." + site.kind + "." + field);
}

LocalizedText atlasRegionText(const std::string& region, const std::string& field) {
  return atlasWorldText("world.atlas_regions." + region + "." + field);
}

LocalizedText pathSegmentsText(int count) {
  LocalizedMessage message;
  message.key = "atlas.distance";
  message.fallback = "{count} path segment";
  message.pluralFallback = "{count} path segments";
  // A negative count becomes 0 before the cast; otherwise -1 would turn into 18446744073709551615
  // segments.
  message.count = static_cast<std::uint64_t>(std::max(count, 0));
  return LocalizedText(std::move(message));
}

AtlasFeature::AtlasFeature(FeatureContext& context, WorldFeature& world)
    : tools_(context.tools), links_(context.links), core_(context.core), world_(world) {
  // The world feature keeps the address of this object without owning it, so the atlas must stay
  // alive as long as the world feature may forward calls to it.
  world_.attachAtlas(*this);
}

std::span<const MenuIdPattern> AtlasFeature::menuIds() const { return kAtlasMenus; }

bool AtlasFeature::interact(const Actor& actor) { return trainInteraction(actor); }

bool AtlasFeature::choose(const std::string& menuId, int row) {
  if (menuId.starts_with("train:")) return trainChoice(menuId, row);
  return atlasChoice(menuId, row);
}

// The result tells whether a help text was spoken. The atlas list gets false here, because its
// help texts are published through atlasList for the describe action instead.
bool AtlasFeature::help(const std::string& menuId, int row) {
  if (menuId.starts_with("train:")) {
    // Drops the six characters of "train:", so "train:harbour" yields the connection id "harbour".
    const std::string id = menuId.substr(6);
    const TransitLink& link = tools_.database.transits.at(id);
    // Row 0 speaks about the destination; every other row speaks the journey text followed by the
    // next departure.
    if (row == 0) {
      tools_.present(tools_.localize("transit.describe_destination",
                                     "Travels to {destination}. The journey is free; your team stays together.",
                                     {{"destination", localizedRoomName(tools_.localization, link.destination)}},
                                     {{"destination", roomTerm(link.destination)}}),
                     AudioEvent::MenuMove, false);
    } else {
      tools_.present(transitText(tools_.localization, id, "journey") + " " + nextDepartureText(link, id),
                     AudioEvent::MenuMove, false);
    }
    return true;
  }
  if (menuId == "atlas") {
    atlasRootHelp();
    return true;
  }
  if (menuId == "atlasnear") {
    // The entries match the rows of atlasNearbyMenu by position, so a row added or moved there
    // needs the same change here.
    static constexpr std::array<std::array<const char*, 2>, 4> kNearHelp{{
        {"atlas.near_help.center", "Offers the nearest currently reachable Dizirud Center listed on the map."},
        {"atlas.near_help.shops", "Lists shops in the current travel region, no more than 32 steps away."},
        {"atlas.near_help.public",
         "Lists buildings and Gyms in the current travel region, no more than 32 steps away."},
        {"atlas.near_help.healers",
         "Lists healers you have discovered who are currently at known locations within 32 reachable steps on foot."},
    }};
    // The range check comes before the cast, since a negative row would become a huge index.
    if (row < 0 || row >= static_cast<int>(kNearHelp.size())) return false;
    const auto& entry = kNearHelp[static_cast<std::size_t>(row)];
    tools_.present(text(entry[0], entry[1]), AudioEvent::MenuMove, false);
    return true;
  }
  if (menuId == "atlasdestination") {
    // Both rows of the destination menu give the same help: the selected room's name and the route
    // to it.
    tools_.present(text("atlas.destination_help", "{location}. {route}",
                        {{"location", localizedRoomName(tools_.localization, atlasSelection)},
                         {"route", world_.routeGuidance(atlasSelection)}}),
                   AudioEvent::MenuMove, false);
    return true;
  }
  return false;
}

// False means that this feature opened nothing, which is the answer for the root and for the train
// menus.
bool AtlasFeature::back(const std::string& menuId) {
  if (menuId == "atlasnear") {
    openAtlasMenu();
    return true;
  }
  if (menuId == "atlaslist") {
    // The list can be opened from the root or from the nearby menu, and only the menu stack knows
    // which; anything but "atlasnear" leads to the root.
    if (tools_.menus.returnTargetOf("atlaslist") == "atlasnear") {
      atlasNearbyMenu();
    } else {
      openAtlasMenu();
    }
    return true;
  }
  if (menuId == "atlasdestination") {
    // Reopens the list on the row the destination was chosen from. The list vectors are still
    // filled, so they need no new search.
    atlasListMenu(atlasSelectionRow);
    // The cancel cue is added only to a position announcement. The emptiness test has to come
    // first, because last() needs an output to refer to.
    if (!tools_.outputs.outputs().empty() && tools_.outputs.last().positionAnnouncement) {
      tools_.outputs.last().cues.push_back(AudioEvent::MenuCancel);
    }
    return true;
  }
  return false;
}

// The three list vectors are emptied together so that their indexes still agree. With
// lastLocalizedRows empty, refreshAtlasMenu returns false until another menu is opened.
void AtlasFeature::reset() {
  rideDestination_.clear();
  atlasIds.clear();
  atlasHelp.clear();
  atlasLabels.clear();
  atlasSelection.clear();
  atlasSelectionRow = 0;
  lastLocalizedRows.clear();
  pendingSealedRegion.clear();
  atlasList.clear();
}

std::string AtlasFeature::text(const std::string& key, const std::string& english,
                               std::map<std::string, std::string> arguments) const {
  return tools_.localize(key, english, std::move(arguments));
}

// Stores the rows, binds a renderer that reads them, opens the menu with the first rendering and
// then moves the focus. Since a single member holds the rows, each opening replaces those of the
// menu before.
void AtlasFeature::openLocalizedMenuAt(const std::string& id, std::vector<LocalizedText> menuRows, int focus) {
  // This must happen before the renderer is bound, because the renderer reads the member and not
  // the parameter.
  lastLocalizedRows = std::move(menuRows);
  // The bound renderer is what a language change calls for the open menu.
  std::vector<std::string> rendered = tools_.bindMenuRenderer(id, [this] {
    std::vector<std::string> rows;
    rows.reserve(lastLocalizedRows.size());
    for (const LocalizedText& row : lastLocalizedRows) rows.push_back(row.render(tools_.localization));
    // The list's help texts are rendered strings too, so they are published again whenever the
    // open list is rendered in another language.
    if (tools_.menus.current() == "atlaslist") publishAtlasList();
    return rows;
  });
  tools_.openMenu(id, std::move(rendered), AudioEvent::MenuMove);
  // An empty menu has to leave here: its last row would be -1, and std::clamp requires that the
  // lower bound not exceed the upper. The focus is also left alone when a different menu is
  // current.
  if (tools_.menus.rows().empty() || tools_.menus.current() != id || (focus == 0 && tools_.menus.backNavigation()))
    return;
  const auto last = static_cast<std::int32_t>(tools_.menus.rows().size()) - 1;
  // With five rows, a focus of 9 selects row 4 and a focus of -2 selects row 0.
  tools_.menus.select(std::clamp<std::int32_t>(focus, 0, last));
  // For a row other than the first, the position announcements already queued are dropped and the
  // focused row is announced in their place. On row 0 they stay.
  if (tools_.menus.selection() != 0) {
    tools_.outputs.dropPositionAnnouncements();
    tools_.menus.announceFocused(AudioEvent::MenuMove, {});
  }
}

void AtlasFeature::openAtlasMenu() {
  std::vector<LocalizedText> rows;
  for (const AtlasRootRow& row : atlasRootRows()) {
    if (row.kind != AtlasRowKind::clearMarker) {
      rows.push_back(row.label);
      continue;
    }
    // The target is read once per opening and captured by value. A later language change renders
    // its name anew, but a changed marker shows only after the menu is opened again.
    const std::string target = world_.navigationTarget();
    rows.push_back(target.empty() ? localizedText("atlas.no_target", "No destination marked", {})
                                  : localizedText("atlas.unmark_named", "Remove destination marker: {name}",
                                                  {{"name", LocalizedText([target](const Localization& localization) {
                                                      return localizedRoomName(localization, target);
                                                    })}}));
  }
  openLocalizedMenuAt("atlas", std::move(rows), 0);
}

void AtlasFeature::atlasNearbyMenu() {
  openLocalizedMenuAt("atlasnear",
                      {localizedText("atlas.near_center", "Nearest Dizirud Center", {}),
                       localizedText("atlas.near_shops", "Nearby shops", {}),
                       localizedText("atlas.near_public", "Nearby public places", {}),
                       localizedText("atlas.near_healers", "Nearby discovered healers", {})},
                      0);
}

// Builds the menu from the list vectors as they stand, so they must be filled first. The marker is
// compared afresh on every call, and each row whose room is the target gets the marked wording.
void AtlasFeature::atlasListMenu(int focus) {
  const std::string target = world_.navigationTarget();
  std::vector<LocalizedText> rows;
  rows.reserve(atlasLabels.size());
  for (std::size_t j = 0; j < atlasLabels.size(); ++j) {
    rows.push_back(atlasIds[j] == target
                       ? localizedText("atlas.marked", "{name}, marked as destination", {{"name", atlasLabels[j]}})
                       : atlasLabels[j]);
  }
  atlasMarkedRow = focus;
  // The renderer publishes only while "atlaslist" is the current menu, which need not be so yet on
  // a first opening, so the list is published here as well.
  publishAtlasList();
  openLocalizedMenuAt("atlaslist", std::move(rows), focus);
}

void AtlasFeature::atlasDestinationMenu() {
  const std::string room = atlasSelection;
  // The name is rendered from a copy of the room, so the open menu keeps its destination even if
  // atlasSelection changes.
  LocalizedText name([room](const Localization& localization) { return localizedRoomName(localization, room); });
  LocalizedText first =
      world_.navigationTarget() == atlasSelection
          ? localizedText("atlas.destination_remove", "{name}: Remove destination marker", {{"name", std::move(name)}})
          : localizedText("atlas.destination_mark", "{name}: Mark as destination", {{"name", std::move(name)}});
  atlasMarkedRow = atlasSelectionRow;
  openLocalizedMenuAt("atlasdestination", {std::move(first), localizedText("atlas.directions", "Directions", {})}, 0);
}

void AtlasFeature::atlasRootHelp() {
  const AtlasRootRow& row =
      atlasRootRows().at(static_cast<std::size_t>(static_cast<std::uint32_t>(tools_.menus.selection())));
  tools_.present(row.help.render(tools_.localization), AudioEvent::MenuMove, false);
}

// Renders the stored rows again in the current language and replaces the open menu's rows without
// opening it anew. It returns false when another menu is open or no rows are stored.
bool AtlasFeature::refreshAtlasMenu() {
  if (!isAtlasMenu(tools_.menus.current()) || lastLocalizedRows.empty()) return false;
  std::vector<std::string> rows;
  rows.reserve(lastLocalizedRows.size());
  for (const LocalizedText& row : lastLocalizedRows) rows.push_back(row.render(tools_.localization));
  if (tools_.menus.current() == "atlaslist") publishAtlasList();
  tools_.menus.updateRows(std::move(rows), {}, 0);
  return true;
}

void AtlasFeature::publishAtlasList() {
  atlasList.clear();
  for (std::size_t j = 0; j < atlasIds.size(); ++j) {
    // The second field receives the rendered help text, not the name from atlasLabels. The shared
    // index relies on both vectors having the same length.
    atlasList.push_back({atlasIds[j], atlasHelp[j].render(tools_.localization)});
  }
}

void AtlasFeature::clearAtlasList() {
  atlasIds.clear();
  atlasHelp.clear();
  atlasLabels.clear();
}

// Adding to all three vectors in one place keeps index j on the same room in each, which
// atlasListMenu and publishAtlasList depend on.
void AtlasFeature::appendAtlasRow(std::string room, LocalizedText help, LocalizedText label) {
  atlasIds.push_back(std::move(room));
  atlasHelp.push_back(std::move(help));
  atlasLabels.push_back(std::move(label));
}

// The world group's atlas operations reach the atlas feature when the game has installed it.
AtlasFeature* WorldFeature::atlas() const { return atlas_; }

void WorldFeature::attachAtlas(AtlasFeature& atlas) { atlas_ = &atlas; }

void WorldFeature::openAtlasMenu() {
  AtlasFeature* installed = atlas();
  // Without an attached atlas, the call goes to the fallback, so callers need not check whether
  // one is installed.
  if (installed == nullptr) return fallback_.openAtlasMenu();
  installed->openAtlasMenu();
}

void WorldFeature::atlasNearbyMenu() {
  AtlasFeature* installed = atlas();
  if (installed == nullptr) return fallback_.atlasNearbyMenu();
  installed->atlasNearbyMenu();
}

void WorldFeature::atlasMarkedDestination(int row) {
  AtlasFeature* installed = atlas();
  if (installed == nullptr) return fallback_.atlasMarkedDestination(row);
  // The row becomes the focus of a rebuilt list, whose labels then show the current marker.
  installed->atlasListMenu(row);
}

void WorldFeature::regionTravelRequest(bool granted) {
  // There is no fallback here: without an atlas the answer to the request is dropped.
  if (AtlasFeature* installed = atlas()) installed->regionTravelRequest(granted);
}

bool WorldFeature::releaseSealedReferences() {
  AtlasFeature* installed = atlas();
  // Without an atlas nothing can be released, so the answer is false.
  return installed != nullptr && installed->releaseSealedReferences();
}

}  // namespace yorl
