// What the moves group offers the other feature groups: the rules and texts of moves and training values, and the
// growth, evolution and learning steps that speak and open menus; found through the feature list.
#pragma once

#include <string>

#include "content/zevuduz.h"
#include "game/links/battle_links.h"
#include "game/links/move_rules.h"
#include "game/links/move_texts.h"
#include "game/links/pending_learning.h"
#include "game/links/training_values.h"
#include "game/tables/table_model.h"

namespace yorl {

// What a level, an item or a trade sets off in a Zevuduz, as the moves group words and runs it.
class MoveLearning {
 public:
  virtual ~MoveLearning() = default;
  // A level reached, a move learned or offered, or an evolution, in the game's current language.
  virtual std::string growthEventText(const GrowthEvent& event) const = 0;
  // The move's detail table: one column headed by its name.
  virtual TableData moveDetailTable(const Zevuduz& member, int index) const = 0;
  // The move's detail table as one sentence.
  virtual std::string moveFullDetail(const Zevuduz& member, int index) const = 0;
  // Announces an evolution that has already happened; it cannot be stopped and changes no state.
  virtual void beginEvolution(const Zevuduz& before, const Zevuduz& after) = 0;
  // Walks the party for the moves waiting to be learned and the level evolutions outside battle; true when a menu
  // opened or an evolution was offered.
  virtual bool runPendingLearning() = 0;
};

}  // namespace yorl
