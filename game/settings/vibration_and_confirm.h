// The vibration strength menu and the yes-or-no confirmations before a new game, a load or quitting.
#pragma once

#include <cstdint>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/toolbox.h"

namespace yorl {

// Eleven rows, 0 to 100 percent; the row of the current strength says so.
std::vector<LocalizedText> vibrationStrengthRows(std::int32_t current);

class VibrationAndConfirmFeature final : public Feature {
 public:
  // The confirmations answer through the game's own action road (back for "no", the main window's pending action
  // for "yes").
  explicit VibrationAndConfirmFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  // The strength menu opened from the controller settings returns there; otherwise the shared rules decide.
  bool back(const std::string& menuId) override;

 private:
  void chooseStrength(int row);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
