// The Zevuduz texts the party group builds, handed on as it words them.
#include "game/zevuduz/zevuduz_feature.h"

namespace yorl {

// Hands each text, table and profile request on to the ZevuduzWording found through links_, with
// the arguments unchanged and the result returned as it comes. The const methods reach it through
// wording(), which looks the link up on each call, so nothing is cached here. No index, section or
// species number is checked on the way.
std::string ZevuduzFeature::hpText(const Zevuduz& zevuduz, bool exact) const {
  return wording().hpText(zevuduz, exact);
}

std::string ZevuduzFeature::hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const {
  // lead was taken by value, so it is moved on and the string is not copied a second time.
  return wording().hpChangeText(zevuduz, previousHp, std::move(lead));
}

std::string ZevuduzFeature::battleStatusLine(const Zevuduz& zevuduz, bool exact) const {
  return wording().battleStatusLine(zevuduz, exact);
}

std::string ZevuduzFeature::activeBattleStatusText() const { return wording().activeBattleStatusText(); }

std::string ZevuduzFeature::describeZevuduz(const Zevuduz& zevuduz) const { return wording().describeZevuduz(zevuduz); }

std::string ZevuduzFeature::zevuduzDetailsLine(const Zevuduz& zevuduz) const {
  return wording().zevuduzDetailsLine(zevuduz);
}

std::string ZevuduzFeature::profileSectionText(const Zevuduz& zevuduz, int section) const {
  return wording().profileSectionText(zevuduz, section);
}

std::string ZevuduzFeature::partyProfileSectionText(int partyIndex, int section) const {
  return wording().partyProfileSectionText(partyIndex, section);
}

// The caller chooses the language; the pairs keep the order in which the wording lists them.
std::vector<std::pair<std::string, std::string>> ZevuduzFeature::natureText(const Localization& language,
                                                                            const Zevuduz& zevuduz) const {
  return wording().natureText(language, zevuduz);
}

std::vector<std::pair<std::string, std::string>> ZevuduzFeature::eggOriginText(const Localization& language,
                                                                               const Zevuduz& zevuduz) const {
  return wording().eggOriginText(language, zevuduz);
}

TableData ZevuduzFeature::zevuduzProfileTable(const Zevuduz& zevuduz, int section) const {
  return wording().zevuduzProfileTable(zevuduz, section);
}

TableData ZevuduzFeature::speciesProfileTable(std::int32_t species, std::int32_t page) const {
  return wording().speciesProfileTable(species, page);
}

void ZevuduzFeature::openZevuduzProfile(const std::string& menuId, bool allowRename) {
  // wording() yields only a const reference, so this non-const action takes the link from links_
  // itself.
  links_.get<ZevuduzWording>().openZevuduzProfile(menuId, allowRename);
}

}  // namespace yorl
