// The settings feature's place among the features: the menus it owns and the road of a choice, help and back
// into its handlers.
#include "game/settings/settings_feature.h"

#include <utility>
#include <vector>

#include "game/base/online_hooks.h"
#include "game/base/output_queue.h"
#include "game/links/multiplayer_links.h"

namespace yorl {

SettingsFeature::SettingsFeature(FeatureContext& context, SystemMenuOperations& fallback)
    : tools_(context.tools),
      links_(context.links),
      core_(context.core),
      coreMenus_(context.coreMenus),
      coreSettings_(context.coreSettings),
      fallback_(fallback) {}

std::span<const MenuIdPattern> SettingsFeature::menuIds() const {
  static constexpr MenuIdPattern kMenus[] = {
      menuNamed("main", MenuRole::System),
      menuNamed("more", MenuRole::System),
      menuNamed("settings", MenuRole::Root),
      menuPrefix("settings_"),
      menuNamed("weekday", MenuRole::Root | MenuRole::SettingsSubmenu),
  };
  return kMenus;
}

bool SettingsFeature::choose(const std::string& menuId, int row) { return systemMenuChoice(menuId, row); }

bool SettingsFeature::help(const std::string&, int) { return systemMenuHelp(); }

// The shared rules first: a root menu returns to where it was opened from, and they leave the settings' own returns
// to the settings.
bool SettingsFeature::back(const std::string& menuId) { return coreMenus_.navigationBack(menuId) || systemMenuBack(); }

void SettingsFeature::reset() { menuOrigin_ = SystemMenuOrigin(); }

// Reopening a settings menu speaks it; what the player heard before stays as it was.
void SettingsFeature::refreshRows(const std::string& menuId, MenuRefresh moment) {
  if (!menuId.starts_with("settings_")) return;
  OutputQueue& outputs = tools_.outputs;
  if (moment == MenuRefresh::Dispatch && !outputs.waiting()) {
    std::vector<GameOutput> setAside = outputs.setAside();
    try {
      reopenSystemMenu();
    } catch (...) {
      outputs.putBack(std::move(setAside));
      throw;
    }
    outputs.putBack(std::move(setAside));
  } else if (moment == MenuRefresh::TypeAhead) {
    refreshSystemMenuQuietly();
  }
}

void SettingsFeature::debugMenu() { fallback_.debugMenu(); }

void SettingsFeature::debugMenuChoice(const std::string& id, int row) { fallback_.debugMenuChoice(id, row); }

bool SettingsFeature::debugMenuHelp(const std::string& id, int row) { return fallback_.debugMenuHelp(id, row); }

bool SettingsFeature::accountSignedIn() const {
  const OnlineHooks* online = RoomAnswers(links_).onlineHooks();
  return online != nullptr && online->accountSignedIn();
}

}  // namespace yorl
