// The Day Care: leaving up to two Zevuduz with the keeper, collecting them for a price, taking the Egg they left,
// the progress report, and the nursery's growth, Egg checks and hatching while the player walks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/town_links.h"
#include "game/tables/table_model.h"

namespace yorl {

class Zevuduz;

// Steps between two Egg checks; every change of the Day Care starts the count again.
inline constexpr std::int32_t kEggCheckInterval = 256;

// 100 Riredorided plus 100 for each level gained at the Day Care.
std::int32_t daycareCollectionPrice(const Zevuduz& zevuduz);

class DaycareFeature final : public Feature, public DaycareMenus, public NurserySteps {
 public:
  explicit DaycareFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core), coreMenus_(context.coreMenus) {}

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override { return daycareChoice(menuId, row); }
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;

  // DaycareMenus
  void daycareMenu() override;
  // Opens "daycare" or "daycaredeposit" with the Zevuduz behind the rows bound; std::invalid_argument
  // "Unsupported localized menu" for any other id.
  void openDaycareMenu(std::string id, std::vector<LocalizedText> rows);
  // A confirmed row of the two Day Care menus; false for any other menu.
  bool daycareChoice(const std::string& menuId, int row);
  // The progress and compatibility report, built from the current state.
  TableData daycareReport() const;

  // NurserySteps (nursery_step.cpp)
  bool nurseryStep() override;

 private:
  void openDepositList();
  void leaveMember(int row);
  void collect(std::size_t index);
  void takeEgg();
  // A refusal keeps the menu as it is: the refused cue and the reason in front of the row the focus stands on.
  void refuse(const std::string& reason);
  void hatch(Zevuduz& member);
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
};

}  // namespace yorl
