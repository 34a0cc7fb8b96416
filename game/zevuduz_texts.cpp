// The game's members for the Zevuduz texts: forwarders to the party group's one wording of every Zevuduz.
#include "game/party/zevuduz_texts.h"
#include "game/game.h"
#include "game/party/condition_texts.h"
#include "game/party/party_feature.h"

namespace yorl {

// Gives callers of the game one set of members for the Zevuduz texts, while the wording stays in
// the free functions of yorl that share their names. The HP text and the status line receive just
// localization and the database; the other free functions receive the game itself. The profile
// table alone goes through partyFeature_. The yorl:: prefix matters throughout, since a bare name
// would find the member and not the free function.
std::string Game::hpText(const Zevuduz& zevuduz, bool exact) const {
  return yorl::hpText(localization, *database, zevuduz, exact);
}

std::string Game::hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const {
  // lead is this call's own string, so moving it on saves another copy.
  return yorl::hpChangeText(*this, zevuduz, previousHp, std::move(lead));
}

bool Game::isPlayerSideZevuduz(const Zevuduz& zevuduz) const { return yorl::isPlayerSideZevuduz(*this, zevuduz); }

std::string Game::battleStatusLine(const Zevuduz& zevuduz, bool exact) const {
  return yorl::battleStatusLine(localization, *database, zevuduz, exact);
}

std::string Game::activeBattleStatusText() const { return yorl::activeBattleStatusText(*this); }

std::string Game::battleOverviewLine(const Zevuduz& own, const Zevuduz& foe) const {
  // Both arguments have the same type, so a swapped call would still compile: own goes first, foe
  // second.
  return yorl::battleOverviewLine(*this, own, foe);
}

std::string Game::battleOverviewText() const { return yorl::battleOverviewText(*this); }

std::string Game::describeZevuduz(const Zevuduz& zevuduz) const { return yorl::describeZevuduz(*this, zevuduz); }

std::string Game::zevuduzDetailsLine(const Zevuduz& zevuduz) const { return yorl::zevuduzDetailsLine(*this, zevuduz); }

std::string Game::profileSectionText(const Zevuduz& zevuduz, int section) const {
  return yorl::profileSectionText(*this, zevuduz, section);
}

std::string Game::partyProfileSectionText(int partyIndex, int section) const {
  return yorl::partyProfileSectionText(*this, partyIndex, section);
}

std::vector<std::string> Game::profileSectionLines(const Zevuduz& zevuduz, int section) const {
  return yorl::profileSectionLines(*this, zevuduz, section);
}

std::vector<std::pair<std::string, std::string>> Game::natureText(const Localization& language,
                                                                  const Zevuduz& zevuduz) const {
  // language comes from the caller and need not be the game's own localization.
  return yorl::natureText(*this, language, zevuduz);
}

std::vector<std::pair<std::string, std::string>> Game::eggOriginText(const Localization& language,
                                                                     const Zevuduz& zevuduz) const {
  return yorl::eggOriginText(*this, language, zevuduz);
}

// The party group's table builder, which takes any Zevuduz: the party's, a Box copy or a link partner's.
TableData Game::zevuduzProfileTable(const Zevuduz& zevuduz, int section) const {
  // partyFeature_ must be set by now; the pointer is not tested.
  return partyFeature_->zevuduzProfileTable(zevuduz, section);
}

}  // namespace yorl
