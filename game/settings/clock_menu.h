// The debug clock menu as a feature: its rows choose the clock mode.
#pragma once

#include <cstdint>

#include "game/base/feature.h"
#include "game/base/feature_context.h"

namespace yorl {

// Clock modes run from 0 (the local clock) to this: fixed morning, day and night.
inline constexpr std::int32_t kLastClockMode = 3;

class ClockMenuFeature final : public Feature {
 public:
  explicit ClockMenuFeature(FeatureContext& context)
      : tools_(context.tools),
        links_(context.links),
        core_(context.core),
        coreMenus_(context.coreMenus),
        coreSettings_(context.coreSettings) {}
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  // Opened from the test settings, back returns there; otherwise the shared rules decide.
  bool back(const std::string& menuId) override;

 private:
  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
  CoreSettings& coreSettings_;
};

}  // namespace yorl
