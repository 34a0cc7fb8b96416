// The game server stand-in's battles of shared encounters: the room server confirms the encounter, and the battle
// runs under its id without a battle room.
#include <mutex>

#include "doubles/game_server_stand_in.h"

namespace yorl::test {

void GameServerStandIn::addEncounterBattle(const std::string& id, const std::string& inviter,
                                           const std::string& inviterTeam, const std::string& invited,
                                           const std::string& invitedTeam) {
  const std::lock_guard lock(mutex_);
  StandInBattle battle;
  battle.serial = ++serials_;
  battle.id = id;
  battle.rules = rulesTag_;
  battle.nameA = inviter;
  battle.teamA = inviterTeam;
  battle.nameB = invited;
  battle.teamB = invitedTeam;
  battle.seedA = nextSeed_;
  battle.seedB = divergentSeed_.value_or(nextSeed_);
  divergentSeed_.reset();
  nextSeed_ = nextSeed_ * 1664525U + 1013904223U;
  battle.phase = "running";
  battles_[battle.id] = battle;
}

}  // namespace yorl::test
