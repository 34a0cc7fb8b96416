// What the events group offers the other feature groups: whether a partner contest runs, and today's swarm in an
// encounter table. Found through the feature list.
#pragma once

#include <string>
#include <vector>

#include "content/tables/world_records.h"

namespace yorl {

// The partner contest as the rest of the game sees it: while one runs, travel, items and challenges wait.
class PartnerContestStatus {
 public:
  virtual ~PartnerContestStatus() = default;
  // True from the confirmed partner to the last task.
  virtual bool partnerContestRunning() const = 0;
};

// Today's swarm as the world's encounter tables take it.
class DailySwarms {
 public:
  virtual ~DailySwarms() = default;
  // The table to use in the room now: reweighted so the swarm species is a fifth when the room has today's swarm,
  // else the table itself.
  virtual std::vector<EncounterSlot> applyDailySwarm(const std::string& room,
                                                     std::vector<EncounterSlot> table) const = 0;
};

}  // namespace yorl
