// The name rater: a character's free service that lists the team or the Box so any Zevuduz there can be given a
// nickname or lose it again.
#pragma once

#include "game/base/feature.h"
#include "game/base/feature_context.h"

namespace yorl {

// The name rater's lists, which the name entry builds again when it returns to one.
class NameRaterLists {
 public:
  virtual ~NameRaterLists() = default;
  virtual void nameraterList(bool fromBox) = 0;
};

// Owns "namerater", "namerater_party" and "namerater_box" and takes the characters whose role is "namerater".
class NameRaterFeature final : public Feature, public NameRaterLists {
 public:
  explicit NameRaterFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}

  std::span<const MenuIdPattern> menuIds() const override;
  // A "namerater" character speaks its line and opens the service; during a battle or a challenge it does nothing.
  bool interact(const Actor& actor) override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  // Back in a list returns to "namerater"; back in "namerater" is left to the shared rules.
  bool back(const std::string& menuId) override;

  // Opens "namerater" with its two rows, the team and the Box.
  void openNameraterMenu();
  // Opens the list of the Box (fromBox) or of the team, one row per Zevuduz in list order; an empty list leaves the
  // player in "namerater" and says so.
  void nameraterList(bool fromBox) override;

 private:
  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
