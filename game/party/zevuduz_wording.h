// The party group's words for a Zevuduz, offered to the Zevuduz group and the core through its link.
#pragma once

#include <span>
#include <string>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/zevuduz_links.h"

namespace yorl {

// Declares the adapter that lets other groups reach the party group's texts and tables through an
// interface, without including the party feature. It is registered as a feature too, but one with
// no menus. PartyFeature is only named here, which is enough for a reference member; the source
// file includes its full definition to call it.
class PartyFeature;

class PartyZevuduzWording final : public Feature, public ZevuduzWording {
 public:
  // Only references are stored, so the context and the party feature must both outlive this
  // object.
  PartyZevuduzWording(FeatureContext& context, PartyFeature& party) : context_(context), party_(party) {}

  // It owns no menu and answers no choice.
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  // False whatever the menu and row, which matches the empty list of menu patterns above.
  bool choose(const std::string&, int) override { return false; }

  std::string hpText(const Zevuduz& zevuduz, bool exact) const override;
  std::string hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const override;
  bool isPlayerSideZevuduz(const Zevuduz& zevuduz) const override;
  std::string battleStatusLine(const Zevuduz& zevuduz, bool exact) const override;
  std::string activeBattleStatusText() const override;
  std::string battleOverviewLine(const Zevuduz& own, const Zevuduz& foe) const override;
  std::string battleOverviewText() const override;
  // Methods with a Localization parameter use the caller's language; the others take theirs from
  // the context or the party feature.
  std::string shinyAppearanceText(const Localization& language, std::int32_t species) const override;
  std::string eggHatchHint(const Localization& language, const Zevuduz& egg) const override;
  std::string describeZevuduz(const Zevuduz& zevuduz) const override;
  std::string zevuduzDetailsLine(const Zevuduz& zevuduz) const override;
  std::string profileSectionText(const Zevuduz& zevuduz, int section) const override;
  std::string partyProfileSectionText(int partyIndex, int section) const override;
  std::vector<std::string> profileSectionLines(const Zevuduz& zevuduz, int section) const override;
  std::vector<std::pair<std::string, std::string>> natureText(const Localization& language,
                                                              const Zevuduz& zevuduz) const override;
  std::vector<std::pair<std::string, std::string>> eggOriginText(const Localization& language,
                                                                 const Zevuduz& zevuduz) const override;
  std::vector<std::string> profileSectionLabels(const Localization& language, bool allowRename) const override;
  // Tables are returned by value, so a caller may keep or change one without affecting later
  // calls.
  TableData zevuduzProfileTable(const Zevuduz& zevuduz, int section) const override;
  TableData zevuduzStatsTable(const Zevuduz& zevuduz) const override;
  TableData partyStatsTable() const override;
  TableData speciesProfileTable(std::int32_t species, std::int32_t page) const override;
  void openZevuduzProfile(const std::string& menuId, bool allowRename) override;

 private:
  // As a reference member it cannot be bound anew, so the object cannot be assigned to.
  FeatureContext& context_;
  PartyFeature& party_;
};

}  // namespace yorl
