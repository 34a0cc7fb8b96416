// What the exploration group offers the other feature groups: whether a radio show is on the air. Found through the
// feature list.
#pragma once

#include <string>

namespace yorl {

class RadioShowSchedule {
 public:
  virtual ~RadioShowSchedule() = default;
  // Whether the radio's password show can be heard now.
  virtual bool radioShowOpen(const std::string& show) const = 0;
};

}  // namespace yorl
