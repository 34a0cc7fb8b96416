// The main, more and settings root menus: their entries, the labels of every entry and the rebuilding of an open
// system menu in place after a change.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/start_menu_words.h"
#include "game/links/league_links.h"
#include "game/links/session_links.h"
#include "game/links/tower_links.h"
#include "game/links/world_links.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

// Builds the main, more and settings root menus as parallel lists of entry ids and labels, then
// opens them through openSystemMenu. The ids go to the menu stack or, for the settings root, to
// settingsEntryIds_, where the help later looks them up by row. Which rows appear depends on the
// moment: test mode, a running battle or challenge, and what the linked features offer. An open
// menu can also be rebuilt in place after a change, keeping the focus on the same entry where it
// still exists.
struct EntryLabel {
  std::string_view id;
  std::string_view key;
  std::string_view english;
};

// The settings root, in order; "test" only in test mode.
constexpr EntryLabel kSettingsEntries[] = {
    {"game", "settings.game", "Player and gameplay"}, {"audio", "settings.audio", "Sound and music"},
    {"speech", "settings.speech", "Speech output"},   {"controller", "settings.controller", "Controller"},
    {"save", "settings.save", "Saving preferences"},  {"language", "settings.language", "Language"},
    {"test", "settings.test", "Test options"},
};

// Entries with this prefix take their label from the region travel code, which gets the key
// without it. The help text code tests for the same prefix.
constexpr std::string_view kTravelPrefix = "travel:";

// Menus whose rows have ids in the menu stack, so focus can follow an entry rather than a row
// number.
bool isEntryListMenu(const std::string& id) { return id == "main" || id == "more" || id == "start"; }

}  // namespace

// Gives exactly one label per entry, in the same order; openMoreMenu relies on this when it
// removes rows from both lists by index. The "status" row shows the player's name.
std::vector<std::string> SettingsFeature::mainMenuLabels(const std::vector<std::string>& entries,
                                                         bool startMenu) const {
  std::vector<std::string> labels;
  labels.reserve(entries.size());
  for (const std::string& entry : entries) {
    if (entry == "status") {
      labels.push_back(core_.playerName());
    } else if (entry.starts_with(kTravelPrefix)) {
      labels.push_back(regionTravelLabel(entry.substr(kTravelPrefix.size())));
    } else {
      labels.push_back(fixedMenuEntryLabel(tools_.localization, entry, startMenu));
    }
  }
  return labels;
}

void SettingsFeature::openMainMenu() {
  // A return action that waited for the player's next menu becomes the requested action instead.
  if (core_.consumePendingReturn()) return;
  showMainMenu();
}

// Kept apart from openMainMenu so that reopenSystemMenu can rebuild the menu without consuming a
// pending return.
void SettingsFeature::showMainMenu() {
  std::vector<std::string> entries = {"team", "inventory", "atlas", "status", "save", "settings", "more"};
  // The groups' own entries, each beside the menu entry it names, with the labels they give.
  std::map<std::string, std::string, std::less<>> groupLabels;
  for (const MainMenuDestinations* destinations : links_.all<MainMenuDestinations>()) {
    for (MainMenuEntry& entry : destinations->mainMenuEntries()) {
      // Searches the list as grown so far, but an entry added by a group is refused as an anchor,
      // as is an unknown one; both throw. Two entries placed after the same anchor end up in
      // reverse order, the later one nearest to it.
      auto beside = std::find(entries.begin(), entries.end(), entry.beside);
      if (beside == entries.end() || groupLabels.contains(entry.beside))
        throw std::logic_error("The main menu has no entry " + entry.beside + " to put " + entry.id + " beside");
      entries.insert(entry.before ? beside : std::next(beside), entry.id);
      // The id is moved only now because the insertion above still needed it.
      groupLabels.emplace(std::move(entry.id), std::move(entry.label));
    }
  }
  auto save = std::find(entries.begin(), entries.end(), "save");
  if (links_.get<MultiplayerMenuEntry>().multiplayerEntryOffered()) entries.insert(std::next(save), "multiplayer");
  // Looked up again because the insertions may have moved the vector's storage. Without group
  // entries the order becomes team, inventory, atlas, status, travel entries, save, multiplayer,
  // settings, more.
  save = std::find(entries.begin(), entries.end(), "save");
  const std::vector<std::string> travel = links_.get<RegionTravels>().regionTravelKeys();
  entries.insert(save, travel.begin(), travel.end());
  std::vector<std::string> labels;
  labels.reserve(entries.size());
  for (const std::string& entry : entries) {
    const auto group = groupLabels.find(entry);
    // Labelled one at a time so that a group's own label takes precedence over the fixed ones.
    labels.push_back(group != groupLabels.end() ? group->second : mainMenuLabels({entry}, false).front());
  }
  // Handed over before the menu opens, since the ids are meant for the next one; the labels are
  // finished by then, as the move gives the entries away.
  tools_.menus.handNextEntryIds(std::move(entries));
  openSystemMenu("main", std::move(labels));
}

void SettingsFeature::openMoreMenu() {
  std::vector<std::string> entries = {"load",    "backups", "import", "export", "database", "onedrive",
                                      "account", "help",    "new",    "debug",  "quit"};
  std::vector<std::string> labels = mainMenuLabels(entries, false);
  if (links_.get<LeagueOperations>().leagueChallengeActive() && !tools_.battleRunning()) {
    entries.emplace_back("league_abort");
    labels.push_back(tools_.localize("menu.league_abort", "End League challenge"));
  }
  if (links_.get<TowerChallenge>().towerChallengeRunning() && !tools_.battleRunning()) {
    entries.emplace_back("tower_abort");
    labels.push_back(tools_.localize("menu.tower_abort", "End Vodara Zozuv challenge"));
  }
  // Removes a row from both lists at the same index. The entry must be present, because erasing at
  // end() is undefined; both calls name entries from the initial list.
  const auto drop = [&entries, &labels](std::string_view entry) {
    const auto found = std::find(entries.begin(), entries.end(), entry);
    labels.erase(labels.begin() + (found - entries.begin()));
    entries.erase(found);
  };
  // A preference that was never set counts as hidden.
  if (!coreSettings_.oneDriveVisible().value_or(false)) drop("onedrive");
  if (!core_.debugMode()) drop("debug");
  tools_.menus.handNextEntryIds(std::move(entries));
  openSystemMenu("more", std::move(labels));
}

void SettingsFeature::openSettingsMenu() {
  // Refilled on every opening, as test mode can change the number of rows. A skipped entry is left
  // out of ids and labels alike.
  settingsEntryIds_.clear();
  std::vector<std::string> labels;
  for (const EntryLabel& entry : kSettingsEntries) {
    if (entry.id == "test" && !core_.debugMode()) continue;
    settingsEntryIds_.emplace_back(entry.id);
    labels.push_back(tools_.localize(std::string(entry.key), std::string(entry.english)));
  }
  openSystemMenu("settings", std::move(labels));
}

// Returns false without touching the menu while output is waiting or no menu is open. Otherwise it
// notes focus and output, rebuilds by menu id, then restores both.
bool SettingsFeature::reopenSystemMenu() {
  MenuStack& menus = tools_.menus;
  OutputQueue& outputs = tools_.outputs;
  if (outputs.waiting() || menus.current().empty()) return false;
  const std::string id = menus.current();
  const std::int32_t selection = menus.selection();
  std::string focusedEntry;
  if (isEntryListMenu(id) && selection >= 0 && static_cast<std::size_t>(selection) < menus.menuEntryIds().size()) {
    focusedEntry = menus.menuEntryIds()[static_cast<std::size_t>(selection)];
  }
  std::vector<GameOutput> setAside = outputs.outputs();

  if (id == "settings") {
    openSettingsMenu();
  } else if (id == "start") {
    // Rebuilt as they stand: a return that waits for the player's next menu keeps waiting, and what the window was
    // handed stays the window's.
    coreMenus_.showStartMenu();
  } else if (id == "main") {
    showMainMenu();
  } else if (id == "more") {
    openMoreMenu();
  } else if (const std::optional<bool> speech = rebuildSpeechMenu(id)) {
    // An empty optional means this is no speech menu and the general case below applies; a
    // contained false ends the attempt.
    if (!*speech) return false;
  } else {
    std::vector<std::string> rows = settingsRows(id);
    if (rows.empty()) return false;
    openSystemMenu(id, std::move(rows));
  }

  if (!menus.rows().empty()) {
    // First restores the row number, limited to the new length: with 9 rows left, selection 10
    // becomes 8.
    menus.select(std::clamp<std::int32_t>(selection, 0, static_cast<std::int32_t>(menus.rows().size()) - 1));
  }
  if (isEntryListMenu(menus.current()) && !focusedEntry.empty()) {
    // Then follows the entry itself. If "onedrive" disappears while "account" is focused on row 6,
    // row 6 now holds "help", and this search moves the focus to row 5. If the entry is gone, the
    // limited row number stands.
    const auto found = std::find(menus.menuEntryIds().begin(), menus.menuEntryIds().end(), focusedEntry);
    if (found != menus.menuEntryIds().end())
      menus.select(static_cast<std::int32_t>(found - menus.menuEntryIds().begin()));
  }
  // Position announcements in the earlier output may no longer fit the rebuilt rows, so they are
  // removed before it is put back; the focused row is then announced anew.
  removePositionAnnouncements(setAside);
  outputs.putBack(std::move(setAside));
  tools_.menus.announceFocused(AudioEvent::MenuMove, {});
  return true;
}

}  // namespace yorl
