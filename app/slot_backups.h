// The automatic backup of the active save slot, run by the window's once-a-second tick.
#pragma once

#include <functional>

#include "saves/recovery_backups.h"
#include "shell/shell_services.h"

namespace yorl {
class Game;
}

namespace yorl::shell {

// Asks the save layer's timer; the window renews the timer whenever a slot becomes active.
class TimedSlotBackups : public SlotBackups {
 public:
  TimedSlotBackups(std::function<AutomaticBackupTimer&()> timer, const Game& game)
      : timer_(std::move(timer)), game_(game) {}
  bool tickAutomaticBackup(std::uint64_t now) override { return yorl::tickAutomaticBackup(timer_(), game_, now); }

 private:
  std::function<AutomaticBackupTimer&()> timer_;
  const Game& game_;
};

}  // namespace yorl::shell
