// What other groups ask of the town: the Day Care's root menu for the keeper's role, the nursery's walk per step, the
// check every pastime makes before it acts and the rows that name a Zevuduz by its slot.
#pragma once

#include "game/town/collection_slots.h"
#include "game/town/pastime_guard.h"

namespace yorl {

class Zevuduz;

class DaycareMenus {
 public:
  virtual ~DaycareMenus() = default;
  // Builds the Day Care's root menu from the state and opens it.
  virtual void daycareMenu() = 0;
};

class NurserySteps {
 public:
  virtual ~NurserySteps() = default;
  // The Day Care and the carried Eggs after one completed step; true when an Egg hatched, which takes the place of
  // the step's trainer and encounter checks.
  virtual bool nurseryStep() = 0;
};

}  // namespace yorl
