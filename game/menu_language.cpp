// The game's language: switching it, counting the switches and rendering the open menu again in the new language.
#include <algorithm>
#include <utility>

#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/links/world_links.h"
#include "game/links/zevuduz_links.h"

namespace yorl {

void MenuLanguage::setLanguage(const std::string& preference) {
  const std::string languageBefore = game_.localization.language();
  const std::string preferenceBefore = game_.localization.preference();
  game_.localization.setLanguagePreference(preference);
  const bool languageChanged = game_.localization.language() != languageBefore;
  if (languageChanged || game_.localization.preference() != preferenceBefore) ++generation_;
  // A new preference that resolves to the same language leaves every rendered row as it is.
  if (languageChanged) refreshMenuLanguage();
}

void MenuLanguage::setLanguagePreferences(std::vector<std::string> languages) {
  const std::string languageBefore = game_.localization.language();
  game_.localization.setPreferredLanguages(std::move(languages));
  if (game_.localization.language() == languageBefore) return;
  ++generation_;
  refreshMenuLanguage();
}

void MenuLanguage::refreshMenuLanguage() {
  if (game_.table_.tableViewOpen() && game_.menus_.current() == "details") {
    game_.table_.renderTableView();
    return;
  }
  // The features that keep what their rows are made of render their own menus; the first that knows the menu wins.
  if (game_.systemMenus().reopenSystemMenu()) return;
  if (game_.featureContext_->links.get<AtlasMenus>().refreshAtlasMenu()) return;
  // A profile list is labelled again in place: the Box profile has no nickname row, the party profile has.
  if (game_.menus_.current() == "storage_profile") {
    game_.menus_.updateRows(
        game_.featureContext_->links.get<ZevuduzWording>().profileSectionLabels(game_.localization, false), {}, 0);
    return;
  }
  if (game_.menus_.current().starts_with("profile:")) {
    game_.menus_.updateRows(
        game_.featureContext_->links.get<ZevuduzWording>().profileSectionLabels(game_.localization, true), {}, 0);
    return;
  }
  const auto bound = game_.menus_.menuRenderers().find(game_.menus_.current());
  if (bound == game_.menus_.menuRenderers().end()) return;
  const MenuLanguageRenderer* renderer = game_.menus_.findLanguageRenderer(bound->second);
  if (renderer == nullptr) return;
  // A copy: the refresh may bind a new renderer to the menu and so release the one running.
  const std::function<void()> refresh = renderer->rerender;
  refresh();
}

void MenuLanguage::refreshOnlineMenu() {
  if (game_.menus_.current() != "online" || game_.screen_.onlineMenuLabels.empty()) return;
  std::vector<std::string> rows;
  rows.reserve(game_.screen_.onlineMenuLabels.size());
  for (const LocalizedText& label : game_.screen_.onlineMenuLabels) rows.push_back(label.render(game_.localization));
  game_.menus_.replaceRows(std::move(rows));
  game_.menus_.select(
      std::clamp<std::int32_t>(game_.menus_.selection(), 0, static_cast<std::int32_t>(game_.menus_.rows().size()) - 1));
  game_.outputQueue_.dropPositionAnnouncements();
  game_.focusedEntryText(AudioEvent::MenuMove, "");
}

}  // namespace yorl
