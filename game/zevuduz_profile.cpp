// The game's profile and party stats members, answered by the party group that builds them.
#include "game/game.h"
#include "game/party/party_feature.h"
#include "game/party/profile_sections.h"

namespace yorl {

// Answers for the game by calling partyFeature_ for the tables and for opening profiles, and the
// free functions in yorl for the section labels. The feature is dereferenced untested, so it must
// exist before those calls.
TableData Game::zevuduzStatsTable(const Zevuduz& zevuduz) const { return partyFeature_->zevuduzStatsTable(zevuduz); }

TableData Game::partyStatsTable() const { return partyFeature_->partyStatsTable(); }

std::string Game::profileSectionLabel(const Localization& language, int section) {
  // The yorl:: is required: the bare name would find this member and call itself.
  return yorl::profileSectionLabel(language, section);
}

std::vector<std::string> Game::profileSectionLabels(const Localization& language, bool allowRename) {
  return yorl::profileSectionLabels(language, allowRename);
}

void Game::openZevuduzProfile(const std::string& menuId, bool allowRename) {
  partyFeature_->openZevuduzProfile(menuId, allowRename);
}

void Game::openPartyProfile(int partyIndex) { partyFeature_->openPartyProfile(partyIndex); }

}  // namespace yorl
