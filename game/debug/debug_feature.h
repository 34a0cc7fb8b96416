// The debug menu of debug mode: items into the Bag, friendship 220 with or without evolution, missing origin data.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"

namespace yorl {

struct Item;

class DebugFeature final : public Feature, public SystemMenuOperations {
 public:
  // The system menus this feature does not build are handed to `fallback`.
  DebugFeature(FeatureContext& context, SystemMenuOperations& fallback);

  // Feature: the debug menus are routed here through the session menus, so it owns none itself.
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }

  void debugMenu() override;
  void debugMenuChoice(const std::string& id, int row) override;
  bool debugMenuHelp(const std::string& id, int row) override;
  void openMainMenu() override { fallback_.openMainMenu(); }
  void openMoreMenu() override { fallback_.openMoreMenu(); }
  void openSettingsMenu() override { fallback_.openSettingsMenu(); }
  bool openGameSettingsMenu() override { return fallback_.openGameSettingsMenu(); }
  bool reopenSystemMenu() override { return fallback_.reopenSystemMenu(); }

 private:
  void grantItem(std::size_t index);
  void openOrigin();
  void chooseOrigin(int row);
  void openFriendshipList();
  void friendshipActions(int partyIndex, int row);
  void confirmFriendship(const std::string& id, int row);
  int missingOriginCount(bool complete);
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  SystemMenuOperations& fallback_;
};

}  // namespace yorl
