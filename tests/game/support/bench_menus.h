// What the game does around the menus of a feature built on the bench: a new language renders the open menu's bound
// rows again, and the help key asks the feature that owns the open menu about the focused row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/menu_stack.h"
#include "game/base/menu_types.h"
#include "game/support/feature_bench.h"

namespace yorl::test {

// Switches the bench's language and renders the open menu again through the renderer bound to it, as the game does
// for a menu whose owner keeps what its rows are made of.
inline void switchBenchLanguage(FeatureBench& bench, const std::string& preference) {
  bench.setLanguage(preference);
  MenuStack& menus = bench.tools().menus;
  const auto bound = menus.menuRenderers().find(menus.current());
  if (bound == menus.menuRenderers().end()) return;
  const MenuLanguageRenderer* renderer = menus.findLanguageRenderer(bound->second);
  if (renderer == nullptr) return;
  // A copy: the refresh may bind a new renderer to the menu and so release the one running.
  const std::function<void()> refresh = renderer->rerender;
  refresh();
}

// The help of one row of the open menu from the feature that owns it: the texts said, earlier ones dropped.
inline std::vector<std::string> benchHelpOf(FeatureBench& bench, Feature& owner, int row) {
  (void)bench.texts();
  MenuStack& menus = bench.tools().menus;
  menus.select(row);
  (void)owner.help(menus.current(), menus.selection());
  return bench.texts();
}

}  // namespace yorl::test
