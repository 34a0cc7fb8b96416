// The daily prizes of package characters: the claim their scripts ask for, made on the running game's state.
#pragma once

#include <span>
#include <string>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/town_links.h"

namespace yorl {

class DailyPrizeFeature final : public Feature, public DailyPrizes {
 public:
  explicit DailyPrizeFeature(FeatureContext& context) : tools_(context.tools), links_(context.links) {}

  // No menus of its own: the prize is handed out inside the character's conversation.
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }

  DailyPrizeOutcome claimDailyPrize(const std::string& source, bool earned) override;

 private:
  Toolbox tools_;
  Links links_;
};

}  // namespace yorl
