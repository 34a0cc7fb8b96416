// What other groups ask of the Day Care: its root menu for the keeper's role, and the nursery's walk per step.
#pragma once

#include <string>
#include <vector>

#include "core/localized_text.h"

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

// Whether the town's pastimes wait: true while a battle, a tower challenge or a practice battle runs.
class PastimeGuard {
 public:
  virtual ~PastimeGuard() = default;
  virtual bool pastimesHeld() const = 0;
};

// The rows that name a Zevuduz of the party or a Box by slot, and the fingerprint that tells whether the Zevuduz in
// a remembered slot is still the one picked.
class CollectionSlots {
 public:
  virtual ~CollectionSlots() = default;
  // One row per Zevuduz, in collection order.
  virtual std::vector<LocalizedText> collectionRows(const std::vector<Zevuduz>& collection, bool box) const = 0;
  virtual std::string collectionFingerprint(const Zevuduz& zevuduz) const = 0;
};

}  // namespace yorl
