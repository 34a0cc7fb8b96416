// What other groups ask of the town: the Day Care's root menu for the keeper's role, the nursery's walk per step, the
// check every pastime makes before it acts, the rows that name a Zevuduz by its slot and the daily prizes package
// characters hand out.
#pragma once

#include <string>

#include "game/links/collection_slots.h"
#include "game/links/daily_prize.h"
#include "game/links/pastime_guard.h"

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

// The once-a-day prize a package character's script hands out.
class DailyPrizes {
 public:
  virtual ~DailyPrizes() = default;
  // Claims the prize of the character for today under the current package view; `earned` is the script's verdict.
  // All or nothing: the Bag and the claim's record change together, or the state stays as it was. std::invalid_argument
  // "Invalid daily reward" as the claim gives it.
  virtual DailyPrizeOutcome claimDailyPrize(const std::string& source, bool earned) = 0;
};

}  // namespace yorl
