// The Trainer House's practice trainer: mirror battles against copies of the player's own team, after which the
// whole state is put back, battles for experience against item-free copies, and the Vs. Seeker gift.
#pragma once

#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/feature_context.h"

namespace yorl {

class Localization;
class Zevuduz;

// The rendered rules of a battle for experience.
std::string practiceRankedRulesText(const Localization& localization);

class PracticeFeature final : public Feature {
 public:
  explicit PracticeFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override { return practiceInteraction(actor); }
  bool choose(const std::string& menuId, int row) override { return practiceChoice(menuId, row); }
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;

  // Talking to "zavuziz_mirror": the greeting, then the practice menu; false for anyone else.
  bool practiceInteraction(const Actor& actor);
  // Opens "mirror_ranked" when ranked, else "mirror", with freshly rendered rows.
  void openPracticeMenu(bool ranked);
  bool practiceChoice(const std::string& menuId, int row);

 private:
  // Starts a mirror battle, or a battle for experience when ranked; refusals leave the menu open.
  void startPractice(bool ranked);
  void giveVsSeeker();
  // Fully healed copies of the hatched party members, in party order.
  std::vector<Zevuduz> opposingCopies() const;
  void say(const std::string& key, const std::string& english);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
