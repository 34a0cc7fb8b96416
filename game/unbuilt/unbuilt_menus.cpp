// The menus of the groups that have not landed: which ones the not-built feature owns with their roles, and what a
// choice, help and the back action on each of them do until their group lands.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/unbuilt/unbuilt_feature.h"

namespace yorl {

namespace {

// A confirmed row of any of these menus is refused.
constexpr MenuIdPattern kRefusedChoices[] = {
    // items and shops
    menuNamed("traveltools"),
};

// What the back action does on a menu of a group that has not landed.
enum class BackRule {
  Refuse,
  // The shared navigation rules first (return targets of root menus), the refusal when they decline.
  RefuseAfterNavigation,
  RequiredBattleChoice,
};

struct BackEntry {
  MenuIdPattern menu;
  BackRule rule;
};

// In the order the rules are tried; the first matching entry decides.
constexpr BackEntry kBackRules[] = {
    {menuNamed("switchforced", MenuRole::RequiredPick), BackRule::RequiredBattleChoice},
    {menuNamed("itemmove"), BackRule::RefuseAfterNavigation},
    {menuNamed("shortcuts"), BackRule::RefuseAfterNavigation},
    {menuNamed("traveltools"), BackRule::RefuseAfterNavigation},
};

std::vector<MenuIdPattern> ownedMenus() {
  std::vector<MenuIdPattern> owned(std::begin(kRefusedChoices), std::end(kRefusedChoices));
  for (const BackEntry& entry : kBackRules) owned.push_back(entry.menu);
  return owned;
}

}  // namespace

std::span<const MenuIdPattern> UnbuiltFeature::menuIds() const {
  static const std::vector<MenuIdPattern> owned = ownedMenus();
  return owned;
}

bool UnbuiltFeature::refuse() {
  tools_.present(unavailableText(), AudioEvent::MenuMove, false);
  return true;
}

std::string UnbuiltFeature::unavailableText() const {
  return tools_.localize("game.unavailable", "This is not available yet.");
}

bool UnbuiltFeature::choose(const std::string& menuId, int) { return matchesAny(kRefusedChoices, menuId) && refuse(); }

bool UnbuiltFeature::back(const std::string& menuId) {
  const auto entry = std::find_if(std::begin(kBackRules), std::end(kBackRules),
                                  [&menuId](const BackEntry& candidate) { return candidate.menu.matches(menuId); });
  if (entry == std::end(kBackRules)) return false;
  switch (entry->rule) {
    case BackRule::Refuse:
      return refuse();
    case BackRule::RefuseAfterNavigation:
      return core_.navigationBack(menuId) || refuse();
    case BackRule::RequiredBattleChoice:
      tools_.present(tools_.localize("ui.confirm_required", "Confirm the required battle choice."),
                     AudioEvent::MenuMove, false);
      return true;
  }
  return false;
}

void UnbuiltFeature::reset() { idleAmbience_ = IdleAmbience(); }

}  // namespace yorl
