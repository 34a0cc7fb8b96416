// The game server stand-in's battles of shared encounters: opened under the encounter's id once the room server
// confirmed it, without a room of their own.
#include <stdexcept>

#include "doubles/game_server_stand_in.h"

namespace yorl::test {

void GameServerStandIn::addEncounterBattle(const std::string& id, const std::string& nameA, const std::string& teamA,
                                           const std::string& nameB, const std::string& teamB) {
  const std::lock_guard lock(mutex_);
  if (battles_.count(id) != 0) throw std::invalid_argument("The encounter's battle is already open");
  StandInBattle battle;
  battle.serial = ++serials_;
  battle.id = id;
  battle.rules = rulesTag_;
  battle.nameA = nameA;
  battle.nameB = nameB;
  battle.teamA = teamA;
  battle.teamB = teamB;
  battle.seedA = nextSeed_;
  battle.seedB = divergentSeed_.value_or(nextSeed_);
  divergentSeed_.reset();
  nextSeed_ = nextSeed_ * 1664525U + 1013904223U;
  battle.phase = "running";
  battles_[battle.id] = battle;
}

}  // namespace yorl::test
