// The help of the focused row: the owners of the menu in the order of the features, then the focused row's text as a
// sentence.
#include <stdexcept>

#include "core/scope_restore.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/party/party_links.h"

namespace yorl {

namespace {

// Menus whose help the caller speaks itself.
bool answeredByCaller(const std::string& id) {
  return id.empty() || id == "battle" || id == "forcedturn" || id.starts_with("atlaslist");
}

}  // namespace

bool Game::menuEntryHelp() {
  const auto restoreHelpMode = outputQueue_.helpModeWhile(1);
  const std::string id = menus_.current();
  for (const auto& feature : features_) {
    if (feature->owns(id) && feature->help(id, menus_.selection())) return true;
  }
  if (answeredByCaller(id)) return false;
  if (menus_.selection() < 0 || static_cast<std::size_t>(menus_.selection()) >= menus_.rows().size()) return true;
  present(menus_.rows()[static_cast<std::size_t>(menus_.selection())] + ".", AudioEvent::MenuMove, false);
  return true;
}

void Game::presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    present(localize("team.help.close", "Closes this selection."), AudioEvent::MenuMove, false);
    return;
  }
  present(featureContext_->links.get<ZevuduzTexts>().describeZevuduz(list[static_cast<std::size_t>(index)]),
          AudioEvent::MenuMove, false);
}

}  // namespace yorl
