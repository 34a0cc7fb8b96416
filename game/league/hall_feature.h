// The Hall of Fame records menu the historian opens: one row per winning team, newest first.
#pragma once

#include <span>
#include <string>

#include "game/base/feature.h"
#include "game/base/feature_context.h"

namespace yorl {

class HallFeature final : public Feature {
 public:
  explicit HallFeature(FeatureContext& context) : tools_(context.tools), links_(context.links) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override { return hallChoice(menuId, row); }
  // The focused row's team read out.
  bool help(const std::string& menuId, int row) override;
  // The records go back to the room list, on the historian's row.
  bool back(const std::string& menuId) override;

  // Opens "hallrecords", its titles rendered again in a new language, or says that the Hall is empty.
  void hallMenu();
  // The historian's own words first, then the records once they are heard; an empty Hall gets its answer alone.
  // Escape on her words leaves them for the room list, on her row.
  void historianTalk(const Actor& historian);
  // The spoken text of the team at the row, counted from the newest; the empty-Hall text outside the rows.
  std::string hallEntryText(int row) const;
  // "hallrecords" reads the chosen team out; false for any other menu.
  bool hallChoice(const std::string& menuId, int row);

 private:
  void backToRoom();

  Toolbox tools_;
  Links links_;
};

}  // namespace yorl
