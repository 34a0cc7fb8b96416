// Field research: researchers ask for observations of wild Zevuduz at places, by methods and at times of day; every
// wild sighting notes the observations it fulfils, and the finished task is evaluated once for a reward.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/journal_links.h"

namespace yorl {

class Database;
class Localization;
class State;
struct Actor;
struct ResearchObservation;

// The rooms where the observation counts: its habitats, else its station's room alone.
std::vector<std::string> researchObservationRooms(const ResearchObservation& observation);
// The sighting methods it accepts: "ordinary" stands for walking, fishing and surfing; contests and special
// encounters never count.
std::vector<std::string> researchObservationMethods(const ResearchObservation& observation);
// One station text ("label", "description" or "response") in the localization's language.
std::string researchObservationText(const Localization& localization, const std::string& station,
                                    const std::string& field);
// The station's description followed by what the stored sightings say about where and when to look.
std::string researchHintText(const State& state, const Database& database, const Localization& localization,
                             const std::string& station, const ResearchObservation& observation);

class ResearchFeature final : public Feature, public ResearchObservations {
 public:
  explicit ResearchFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}

  std::span<const MenuIdPattern> menuIds() const override;
  // Researchers and research stations; every other character is left to the features after this one.
  bool interact(const Actor& actor) override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override;

  // ---- observations and progress (research_records.cpp) ----
  // A wild sighting with its place: notes and announces every open observation it fulfils.
  void recordResearchObservation(std::int32_t species, const std::string& room, const std::string& method,
                                 std::int32_t period) override;
  // True when every station of the researcher is noted.
  bool researchObservationsComplete(const std::string& researcher) const;
  // Each station's label with its hint or "observed."; begins with the completion sentence once evaluated.
  std::string researchProgressText(const std::string& researcher) const override;

  // ---- conversations, menus and the evaluation (research_menus.cpp) ----
  // False for a character that is neither a researcher nor a station.
  bool researchInteraction(const Actor& actor);
  void researchMenu();
  void researchLocationsMenu();

  // The researcher last talked to; the research menus act on it.
  std::string currentResearcher;

 private:
  bool evaluated() const;
  void openSubmitMenu();
  void evaluate();
  void say(const std::string& text);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
