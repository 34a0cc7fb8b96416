// The party group's words for a Zevuduz, answered by its condition texts, descriptions and profile tables.
#include "game/party/zevuduz_wording.h"

#include "core/localization.h"
#include "game/links/condition_texts.h"
#include "game/party/egg_hint.h"
#include "game/party/party_feature.h"
#include "game/party/profile_sections.h"
#include "game/party/zareruz_pages.h"
#include "game/party/zevuduz_texts.h"

namespace yorl {

// Forwards each call of the wording interface to the code that does the work and adds no wording
// of its own. Most methods call the free function of the same name and supply the stored context,
// or the localization and database taken from it. The profile, stats and party tables and the
// opening of a profile go to the party feature instead. Results are returned as they come, and
// exceptions pass through to the caller.
std::string PartyZevuduzWording::hpText(const Zevuduz& zevuduz, bool exact) const {
  // The yorl:: prefix is needed throughout: inside the class the bare name finds the member first,
  // which hides the free function.
  return yorl::hpText(context_.tools.localization, context_.tools.database, zevuduz, exact);
}

std::string PartyZevuduzWording::hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const {
  // lead was received by value, so it can be moved on without touching the caller's string.
  return yorl::hpChangeText(context_, zevuduz, previousHp, std::move(lead));
}

bool PartyZevuduzWording::isPlayerSideZevuduz(const Zevuduz& zevuduz) const {
  return yorl::isPlayerSideZevuduz(context_, zevuduz);
}

std::string PartyZevuduzWording::battleStatusLine(const Zevuduz& zevuduz, bool exact) const {
  return yorl::battleStatusLine(context_.tools.localization, context_.tools.database, zevuduz, exact);
}

std::string PartyZevuduzWording::activeBattleStatusText() const { return yorl::activeBattleStatusText(context_); }

std::string PartyZevuduzWording::battleOverviewLine(const Zevuduz& own, const Zevuduz& foe) const {
  return yorl::battleOverviewLine(context_, own, foe);
}

std::string PartyZevuduzWording::battleOverviewText() const { return yorl::battleOverviewText(context_); }

std::string PartyZevuduzWording::shinyAppearanceText(const Localization& language, std::int32_t species) const {
  // The language is the caller's, not the one in context_, so a caller decides which localization
  // the text is rendered with. The other methods with a language parameter do the same.
  return yorl::shinyAppearanceText(language, species);
}

std::string PartyZevuduzWording::eggHatchHint(const Localization& language, const Zevuduz& egg) const {
  return yorl::eggHatchHint(language, egg);
}

std::string PartyZevuduzWording::describeZevuduz(const Zevuduz& zevuduz) const {
  return yorl::describeZevuduz(context_, zevuduz);
}

std::string PartyZevuduzWording::zevuduzDetailsLine(const Zevuduz& zevuduz) const {
  return yorl::zevuduzDetailsLine(context_, zevuduz);
}

std::string PartyZevuduzWording::profileSectionText(const Zevuduz& zevuduz, int section) const {
  return yorl::profileSectionText(context_, zevuduz, section);
}

std::string PartyZevuduzWording::partyProfileSectionText(int partyIndex, int section) const {
  // An index outside the party ends in std::out_of_range, thrown by the free function.
  return yorl::partyProfileSectionText(context_, partyIndex, section);
}

std::vector<std::string> PartyZevuduzWording::profileSectionLines(const Zevuduz& zevuduz, int section) const {
  return yorl::profileSectionLines(context_, zevuduz, section);
}

std::vector<std::pair<std::string, std::string>> PartyZevuduzWording::natureText(const Localization& language,
                                                                                 const Zevuduz& zevuduz) const {
  // LabelledRows is an alias of this very vector of pairs, so the rows need no conversion.
  return yorl::natureText(context_, language, zevuduz);
}

std::vector<std::pair<std::string, std::string>> PartyZevuduzWording::eggOriginText(const Localization& language,
                                                                                    const Zevuduz& zevuduz) const {
  return yorl::eggOriginText(context_, language, zevuduz);
}

std::vector<std::string> PartyZevuduzWording::profileSectionLabels(const Localization& language,
                                                                   bool allowRename) const {
  return yorl::profileSectionLabels(language, allowRename);
}

TableData PartyZevuduzWording::zevuduzProfileTable(const Zevuduz& zevuduz, int section) const {
  // A const method may still call any method of party_, because constness does not reach through a
  // reference member.
  return party_.zevuduzProfileTable(zevuduz, section);
}

TableData PartyZevuduzWording::zevuduzStatsTable(const Zevuduz& zevuduz) const {
  return party_.zevuduzStatsTable(zevuduz);
}

TableData PartyZevuduzWording::partyStatsTable() const { return party_.partyStatsTable(); }

TableData PartyZevuduzWording::speciesProfileTable(std::int32_t species, std::int32_t page) const {
  // A species number the database does not know throws std::out_of_range from here, and an
  // unsupported page std::logic_error.
  return yorl::speciesProfileTable(context_, species, page);
}

void PartyZevuduzWording::openZevuduzProfile(const std::string& menuId, bool allowRename) {
  // This is the one method here that is not const, as it acts on the party feature rather than
  // answering with a text or table.
  party_.openZevuduzProfile(menuId, allowRename);
}

}  // namespace yorl
