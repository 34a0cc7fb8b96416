// The growth, evolution and learning steps as the moves group offers them to the other groups.
#include "game/links/pending_learning.h"
#include "game/moves/evolution.h"
#include "game/moves/growth_text.h"
#include "game/moves/move_service.h"

namespace yorl {

std::string MoveServiceFeature::growthEventText(const GrowthEvent& event) const {
  return yorl::growthEventText(tools_, event);
}

TableData MoveServiceFeature::moveDetailTable(const Zevuduz& member, int index) const {
  return yorl::moveDetailTable(tools_, member, index);
}

std::string MoveServiceFeature::moveFullDetail(const Zevuduz& member, int index) const {
  return yorl::moveFullDetail(tools_, member, index);
}

void MoveServiceFeature::beginEvolution(const Zevuduz& before, const Zevuduz& after) {
  yorl::beginEvolution(tools_, before, after);
}

bool MoveServiceFeature::runPendingLearning() { return yorl::runPendingLearning(tools_, links_); }

}  // namespace yorl
