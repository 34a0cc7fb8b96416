// The running partner contest: what the dispatcher, the save check and other features read of it.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace yorl {

// One partner contest from the confirmed partner to the last task; `round` is -1 while none runs.
struct PartnerContest {
  std::int32_t round = -1;
  // The partner event being entered or played.
  std::string event;
  std::int32_t partner = 0;
  std::int32_t score = 0;
  bool official = false;
  std::set<std::string> shownMoves;
  std::uint32_t package = 0;

  bool running() const { return round >= 0; }
};

}  // namespace yorl
