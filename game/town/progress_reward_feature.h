// The Relic Ball researcher's progress reward: the quest text, the overview of rewards with their state, and the
// confirmation that hands the reward over once per save.
#pragma once

#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/feature_context.h"

namespace yorl {

// "reward:" followed by the reward id: set once the reward is collected, never removed.
std::string progressRewardFlag(const std::string& reward);

class ProgressRewardFeature final : public Feature {
 public:
  explicit ProgressRewardFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override { return progressRewardInteraction(actor); }
  bool choose(const std::string& menuId, int row) override { return progressRewardChoice(menuId, row); }
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  // Forgets the researcher, the selection and the listed rewards.
  void reset() override;

  bool progressRewardInteraction(const Actor& actor);
  bool progressRewardChoice(const std::string& menuId, int row);
  void progressRewardMenu(bool confirm);
  std::vector<std::string> progressMenuRows(bool confirm) const;
  std::string progressQuestText() const;
  // The researcher talked to is in the workshop, present, free of battles and brought in by the story.
  bool isResearchWorkshop() const;
  bool progressRewardReady(const std::string& reward) const;

  std::string progressPartner;
  std::string progressSelection;
  std::vector<std::string> progressRewardList;

 private:
  void handOver();
  void reopenOverviewLater();

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
