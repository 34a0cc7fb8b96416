// The game's language: switching it, counting the switches and rendering the open menu again in the new language.
#include <algorithm>
#include <utility>

#include "game/feature_groups.h"
#include "game/game.h"
#include "game/world/atlas_feature.h"
#include "game/zevuduz/zevuduz_links.h"

namespace yorl {

void Game::setLanguage(const std::string& preference) {
  const std::string languageBefore = localization.language();
  const std::string preferenceBefore = localization.preference();
  localization.setLanguagePreference(preference);
  const bool languageChanged = localization.language() != languageBefore;
  if (languageChanged || localization.preference() != preferenceBefore) ++menuLanguageGeneration_;
  // A new preference that resolves to the same language leaves every rendered row as it is.
  if (languageChanged) refreshMenuLanguage();
}

void Game::setLanguagePreferences(std::vector<std::string> languages) {
  const std::string languageBefore = localization.language();
  localization.setPreferredLanguages(std::move(languages));
  if (localization.language() == languageBefore) return;
  ++menuLanguageGeneration_;
  refreshMenuLanguage();
}

void Game::refreshMenuLanguage() {
  if (tableViewOpen() && menus_.current() == "details") {
    renderTableView();
    return;
  }
  // The features that keep what their rows are made of render their own menus; the first that knows the menu wins.
  if (systemMenus().reopenSystemMenu()) return;
  if (atlas().refreshAtlasMenu()) return;
  // A profile list is labelled again in place: the Box profile has no nickname row, the party profile has.
  if (menus_.current() == "storage_profile") {
    menus_.updateRows(featureContext_->links.get<ZevuduzWording>().profileSectionLabels(localization, false), {}, 0);
    return;
  }
  if (menus_.current().starts_with("profile:")) {
    menus_.updateRows(featureContext_->links.get<ZevuduzWording>().profileSectionLabels(localization, true), {}, 0);
    return;
  }
  const auto bound = menus_.menuRenderers.find(menus_.current());
  if (bound == menus_.menuRenderers.end()) return;
  const MenuLanguageRenderer* renderer = menus_.findLanguageRenderer(bound->second);
  if (renderer == nullptr) return;
  // A copy: the refresh may bind a new renderer to the menu and so release the one running.
  const std::function<void()> refresh = renderer->rerender;
  refresh();
}

void Game::refreshOnlineMenu() {
  if (menus_.current() != "online" || screen_.onlineMenuLabels.empty()) return;
  std::vector<std::string> rows;
  rows.reserve(screen_.onlineMenuLabels.size());
  for (const LocalizedText& label : screen_.onlineMenuLabels) rows.push_back(label.render(localization));
  menus_.replaceRows(std::move(rows));
  menus_.select(std::clamp<std::int32_t>(menus_.selection(), 0, static_cast<std::int32_t>(menus_.rows().size()) - 1));
  removePositionAnnouncements(outputQueue_.outputs);
  focusedEntryText(AudioEvent::MenuMove, "");
}

}  // namespace yorl
