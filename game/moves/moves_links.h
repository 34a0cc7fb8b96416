// What the moves group offers the other feature groups: the wording of a move's type and category. Found through
// the feature list.
#pragma once

#include <string>

namespace yorl {

struct Move;
class Zevuduz;

class MoveTexts {
 public:
  virtual ~MoveTexts() = default;
  // The move's type and damage category in the game's language, as the user would use it when given.
  virtual std::string moveTypeText(const Move& move, const Zevuduz* user) const = 0;
};

}  // namespace yorl
