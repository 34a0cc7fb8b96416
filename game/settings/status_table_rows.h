// The fixed tables of the trainer card: the progression goals in order and the names of the badges a trainer hands
// over.
#pragma once

#include <span>
#include <string_view>

namespace yorl {

// A progression trainer and the goal text shown while it is unbeaten.
struct StatusGoal {
  std::string_view trainer;
  std::string_view key;
  std::string_view english;
};

// A badge's stored name (the rest of its "badge:" flag) and its catalog text.
struct StatusBadge {
  std::string_view storedName;
  std::string_view key;
  std::string_view english;
};

// The nine progression trainers, first goal first.
std::span<const StatusGoal> statusGoals();
// The known stored badge names; a name they lack reads as the unknown badge.
std::span<const StatusBadge> statusBadges();

}  // namespace yorl
