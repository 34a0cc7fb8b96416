// The wording of a Zevuduz, its stamps, the sightings and the party's menus as the party offers them to the other
// groups.
#include "game/game.h"
#include "game/party/party_feature.h"

namespace yorl {

// Forwards the party's wording, stamps, sightings and menus to the game object, each method
// calling the one of the same name on game_ with the same arguments. No state is kept and no
// argument is checked here, so results and limits are those of game_. A change of behaviour
// belongs there, while a change of signature has to be made on both sides.
std::string PartyFeature::hpText(const Zevuduz& zevuduz, bool exact) const { return game_.hpText(zevuduz, exact); }
// The lead is taken by value and moved on, so a caller's temporary string reaches game_ without
// another copy.
std::string PartyFeature::hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const {
  return game_.hpChangeText(zevuduz, previousHp, std::move(lead));
}
std::string PartyFeature::battleStatusLine(const Zevuduz& zevuduz, bool exact) const {
  return game_.battleStatusLine(zevuduz, exact);
}
std::string PartyFeature::activeBattleStatusText() const { return game_.activeBattleStatusText(); }
std::string PartyFeature::describeZevuduz(const Zevuduz& zevuduz) const { return game_.describeZevuduz(zevuduz); }
std::string PartyFeature::zevuduzDetailsLine(const Zevuduz& zevuduz) const { return game_.zevuduzDetailsLine(zevuduz); }
std::string PartyFeature::profileSectionText(const Zevuduz& zevuduz, int section) const {
  return game_.profileSectionText(zevuduz, section);
}
// Takes a party index where profileSectionText takes the Zevuduz itself; the index is passed on as
// it is.
std::string PartyFeature::partyProfileSectionText(int partyIndex, int section) const {
  return game_.partyProfileSectionText(partyIndex, section);
}
// The language is a parameter, so the caller decides in which one the pairs are worded. They have
// the shape that addProfileRows unpacks: first the row header, then its value.
std::vector<std::pair<std::string, std::string>> PartyFeature::natureText(const Localization& language,
                                                                          const Zevuduz& zevuduz) const {
  return game_.natureText(language, zevuduz);
}
std::vector<std::pair<std::string, std::string>> PartyFeature::eggOriginText(const Localization& language,
                                                                             const Zevuduz& zevuduz) const {
  return game_.eggOriginText(language, zevuduz);
}
TableData PartyFeature::speciesProfileTable(std::int32_t species, std::int32_t page) const {
  return game_.speciesProfileTable(species, page);
}
std::string PartyFeature::speciesDetailText(std::int32_t species, std::uint32_t section) const {
  return game_.speciesDetailText(species, section);
}
std::string PartyFeature::foeProfile(const Zevuduz& foe, bool wild) const { return game_.foeProfile(foe, wild); }
// The Zevuduz is passed by non-const reference, so the caller's own object can be stamped although
// this method is const towards the party.
void PartyFeature::stampObtainedZevuduz(Zevuduz& zevuduz, const std::string& ball) const {
  game_.stampObtainedZevuduz(zevuduz, ball);
}
void PartyFeature::stampDaycareEgg(Zevuduz& egg) const { game_.stampDaycareEgg(egg); }
void PartyFeature::stampHatchedZevuduz(Zevuduz& zevuduz) const { game_.stampHatchedZevuduz(zevuduz); }
void PartyFeature::recordSeen(const Zevuduz& zevuduz) { game_.recordSeen(zevuduz); }
void PartyFeature::recordDexPlace(const Zevuduz& zevuduz, const std::string& room, const std::string& method,
                                  std::int32_t period) {
  game_.recordDexPlace(zevuduz, room, method, period);
}
std::set<std::int32_t> PartyFeature::knownSpecies(bool caughtOnly) const { return game_.knownSpecies(caughtOnly); }
bool PartyFeature::hasSeenShiny(std::int32_t species) const { return game_.hasSeenShiny(species); }
// The rows are moved on to game_; a caller that still needs its list has to pass a copy.
std::vector<std::string> PartyFeature::teamMenuRows(const std::string& id, std::vector<LocalizedText> menuRows) {
  return game_.teamMenuRows(id, std::move(menuRows));
}
std::vector<LocalizedText> PartyFeature::teamUiLabels(bool membersOnly) const {
  return game_.teamUiLabels(membersOnly);
}
void PartyFeature::openPartyMenu() { game_.openPartyMenu(); }
void PartyFeature::openTeamChoiceMenu(int partyIndex) { game_.openTeamChoiceMenu(partyIndex); }

}  // namespace yorl
