// Reading and writing one option flag of the state.
#include "game/settings/option_flags.h"

#include <string>

#include "game/base/state.h"

namespace yorl {

bool hasOptionFlag(const State& state, std::string_view flag) { return state.flags.contains(std::string(flag)); }

void setOptionFlag(State& state, std::string_view flag, bool present) {
  if (present) {
    state.flags.insert(std::string(flag));
  } else {
    state.flags.erase(std::string(flag));
  }
}

}  // namespace yorl
