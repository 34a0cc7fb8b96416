// What the journal group offers the other feature groups: its menu and the count of completed tasks. Found through
// the feature list.
#pragma once

#include <cstdint>

namespace yorl {

class JournalRecords {
 public:
  virtual ~JournalRecords() = default;
  // The distinct tasks the journal counts as completed.
  virtual std::int32_t completedJournalTaskCount() const = 0;
  // Opens the travel journal's menu.
  virtual void journalMenu() = 0;
};

}  // namespace yorl
