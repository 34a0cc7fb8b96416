// The Zevuduz group: one wording of a Zevuduz for every screen, the species details of the book, what the game writes
// on a Zevuduz the player obtains, the sightings the book keeps, and the menus drawn like the party screen.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/party_links.h"
#include "game/links/zevuduz_links.h"

namespace yorl {

class ZevuduzFeature final : public Feature, public ZevuduzTexts {
 public:
  explicit ZevuduzFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}

  // It owns no menu: the party group answers the menus it opens.
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }

  // ---- texts the party group builds, handed on (zevuduz_feature.cpp) ----
  std::string hpText(const Zevuduz& zevuduz, bool exact) const override;
  std::string hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const override;
  std::string battleStatusLine(const Zevuduz& zevuduz, bool exact) const override;
  std::string activeBattleStatusText() const override;
  std::string describeZevuduz(const Zevuduz& zevuduz) const override;
  std::string zevuduzDetailsLine(const Zevuduz& zevuduz) const override;
  std::string profileSectionText(const Zevuduz& zevuduz, int section) const override;
  std::string partyProfileSectionText(int partyIndex, int section) const override;
  std::vector<std::pair<std::string, std::string>> natureText(const Localization& language,
                                                              const Zevuduz& zevuduz) const override;
  std::vector<std::pair<std::string, std::string>> eggOriginText(const Localization& language,
                                                                 const Zevuduz& zevuduz) const override;
  TableData zevuduzProfileTable(const Zevuduz& zevuduz, int section) const override;
  TableData speciesProfileTable(std::int32_t species, std::int32_t page) const override;
  void openZevuduzProfile(const std::string& menuId, bool allowRename) override;

  // ---- the book's species details and the opponent's profile (book_details.cpp) ----
  // 0 types and appearance, 1 height and weight, 2 category, 3 the cry (without the label), 4 the shiny look.
  // std::out_of_range "map::at:  key not found" for a species the content lacks, "Unsupported species detail
  // section" for another section.
  std::string speciesDetailText(std::int32_t species, std::uint32_t section) const override;
  // In a wild battle whether the species is caught, the appearance, the shiny look and the average size;
  // std::out_of_range for a species the content lacks.
  std::string foeProfile(const Zevuduz& foe, bool wild) const override;

  // ---- what the game writes on a Zevuduz the player obtains (zevuduz_stamps.cpp) ----
  // Original trainer (when it is the player's own and unnamed), caught place, ball and met date.
  void stampObtainedZevuduz(Zevuduz& zevuduz, const std::string& ball) const override;
  // An egg handed over by the day care: received there today, no place or date yet, the player's own.
  void stampDaycareEgg(Zevuduz& egg) const override;
  // A Zevuduz that has just hatched: where its egg came from, then stamped as obtained with "ball".
  void stampHatchedZevuduz(Zevuduz& zevuduz) const override;

  // ---- sightings (sightings.cpp) ----
  void recordSeen(const Zevuduz& zevuduz) override;
  // The seen marks and the "dexplace:" flag of a wild sighting; nothing for an Egg or an unknown species, room or
  // method word.
  void recordDexPlace(const Zevuduz& zevuduz, const std::string& room, const std::string& method,
                      std::int32_t period) override;
  // The species the book knows, ascending: the caught record, every owned Zevuduz that is not an Egg (party, Box,
  // Day Care) and, unless caughtOnly, every species of the content with a seen mark.
  std::set<std::int32_t> knownSpecies(bool caughtOnly) const override;
  // A shiny seen mark of the species, else a shiny Zevuduz of it that the player owns (not an Egg).
  bool hasSeenShiny(std::int32_t species) const override;

  // ---- team menus (team_menus.cpp) ----
  // Binds deferred rows to one of the menus drawn like the party screen and returns them rendered;
  // std::invalid_argument "Invalid team presentation menu" for another identifier or no rows.
  std::vector<std::string> teamMenuRows(const std::string& id, std::vector<LocalizedText> menuRows) override;
  // One row per party member (an Egg by its hatch hint); unless membersOnly, then "Held items", "Sort party"
  // (outside battles and challenges, with two members or more) and "Compare party stats".
  std::vector<LocalizedText> teamUiLabels(bool membersOnly) const override;
  // The party screen "team".
  void openPartyMenu() override;
  // The six rows of one party member's menu, "teamchoice:" and the index.
  void openTeamChoiceMenu(int partyIndex) override;

 private:
  const ZevuduzWording& wording() const { return links_.get<ZevuduzWording>(); }
  std::string localize(const std::string& key, const std::string& english,
                       std::map<std::string, std::string> arguments = {}) const {
    return tools_.localize(key, english, std::move(arguments));
  }

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
