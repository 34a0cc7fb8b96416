// What the Zevuduz group offers beyond the Zevuduz texts (game/party/party_links.h), and the words for a Zevuduz it
// hands on from the party group, which builds them. Found through the feature list.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/table_model.h"

namespace yorl {

class Localization;
class State;
class Zevuduz;

// The five words a wild sighting's place is recorded under: "walking", "surfing", "fishing", "contest", "special".
const std::set<std::string>& sightingMethods();
// The seen marks of the Zevuduz's species in the given state (a received one as much as a met one); nothing for an
// Egg.
void recordSeenIn(State& target, const Zevuduz& zevuduz);

// The words for a Zevuduz and its profile screens that the party group builds: the Zevuduz texts hand them on, and
// the core and the link battle screens ask for the battle overview and the profile labels here.
class ZevuduzWording {
 public:
  virtual ~ZevuduzWording() = default;
  // ---- condition and battle lines ----
  virtual std::string hpText(const Zevuduz& zevuduz, bool exact) const = 0;
  virtual std::string hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const = 0;
  // Whether the Zevuduz belongs to the local player's side of a battle (the party list, by identity).
  virtual bool isPlayerSideZevuduz(const Zevuduz& zevuduz) const = 0;
  virtual std::string battleStatusLine(const Zevuduz& zevuduz, bool exact) const = 0;
  virtual std::string activeBattleStatusText() const = 0;
  // Both battlers in one line: the own exact, the foe in percent.
  virtual std::string battleOverviewLine(const Zevuduz& own, const Zevuduz& foe) const = 0;
  // The overview line of the two active battlers, else "No battle is in progress.".
  virtual std::string battleOverviewText() const = 0;
  // The description of the species' shiny look, and an Egg's hatch hint, in the given localization's language.
  virtual std::string shinyAppearanceText(const Localization& language, std::int32_t species) const = 0;
  virtual std::string eggHatchHint(const Localization& language, const Zevuduz& egg) const = 0;
  // ---- descriptions and profile sections ----
  virtual std::string describeZevuduz(const Zevuduz& zevuduz) const = 0;
  virtual std::string zevuduzDetailsLine(const Zevuduz& zevuduz) const = 0;
  virtual std::string profileSectionText(const Zevuduz& zevuduz, int section) const = 0;
  virtual std::string partyProfileSectionText(int partyIndex, int section) const = 0;
  // The lines of one section's table.
  virtual std::vector<std::string> profileSectionLines(const Zevuduz& zevuduz, int section) const = 0;
  virtual std::vector<std::pair<std::string, std::string>> natureText(const Localization& language,
                                                                      const Zevuduz& zevuduz) const = 0;
  virtual std::vector<std::pair<std::string, std::string>> eggOriginText(const Localization& language,
                                                                         const Zevuduz& zevuduz) const = 0;
  // The labels of profile sections 0..8, without the nickname's unless allowRename.
  virtual std::vector<std::string> profileSectionLabels(const Localization& language, bool allowRename) const = 0;
  // ---- tables and the profile menu ----
  virtual TableData zevuduzProfileTable(const Zevuduz& zevuduz, int section) const = 0;
  // The stats section of a Zevuduz that is not an Egg, and one column per party member.
  virtual TableData zevuduzStatsTable(const Zevuduz& zevuduz) const = 0;
  virtual TableData partyStatsTable() const = 0;
  virtual TableData speciesProfileTable(std::int32_t species, std::int32_t page) const = 0;
  virtual void openZevuduzProfile(const std::string& menuId, bool allowRename) = 0;
};

}  // namespace yorl
