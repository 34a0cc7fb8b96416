// Research observations: which sightings note them, when a researcher's task is complete, the station texts and
// the progress text the menus, the help and the journal read.
#include <algorithm>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/journal/journal_feature.h"
#include "game/journal/research_feature.h"
#include "game/links/journal_links.h"

namespace yorl {

// Turns a sighting into notes stored as flags in the game state, and works out completion and
// progress text from those flags on each call. recordResearchObservation filters the stations in
// the database, inserts "research:note:" plus the station, then asks researchObservationsComplete
// which of two messages to speak. The flag "research:done:" plus the researcher is only read here:
// it stops further notes and makes that researcher's stations read as observed. A station's
// habitats, when it has any, replace its single room.
std::vector<std::string> researchObservationRooms(const ResearchObservation& observation) {
  if (!observation.habitats.empty()) return observation.habitats;
  return {observation.room};
}

// "ordinary" stands for three concrete methods and is not in the list itself, so a sighting must
// be reported as "walking", "fishing" or "surfing" to match such a station. Any other method
// matches only its own name.
std::vector<std::string> researchObservationMethods(const ResearchObservation& observation) {
  if (observation.method == "ordinary") return {"walking", "fishing", "surfing"};
  return {observation.method};
}

std::string researchObservationText(const Localization& localization, const std::string& station,
                                    const std::string& field) {
  return localizeKey(checkWorldTextContext("world.research_observations." + station + "." + field), localization);
}

void ResearchFeature::recordResearchObservation(std::int32_t species, const std::string& room,
                                                const std::string& method, std::int32_t period) {
  const auto& flags = tools_.state.flags;
  const std::string digit = std::to_string(period);
  // The loop goes on after a match, so one sighting can note several stations, each with its own
  // message.
  for (const auto& [station, observation] : tools_.database.researchObservations) {
    if (observation.species != species) continue;
    // Only sightings made after the first conversation with the researcher count.
    if (!flags.contains("journal:" + observation.researcher)) continue;
    if (flags.contains("research:done:" + observation.researcher)) continue;
    if (flags.contains("research:note:" + station)) continue;
    const std::vector<std::string> rooms = researchObservationRooms(observation);
    if (std::find(rooms.begin(), rooms.end(), room) == rooms.end()) continue;
    const std::vector<std::string> methods = researchObservationMethods(observation);
    if (std::find(methods.begin(), methods.end(), method) == methods.end()) continue;
    // The periods are searched as text. With periods "123", period 2 matches, while 12 would be
    // found as a substring too, so numbers that are not a single digit are turned away first.
    if (digit.size() != 1 || observation.periods.find(digit) == std::string::npos) continue;
    // The note goes in before the completeness test, which reads the same flags, so the last open
    // station counts itself.
    tools_.state.flags.insert("research:note:" + station);
    const Actor* person = links_.get<JournalRecords>().journalActor(observation.researcher, nullptr);
    const std::string zevuduz = localizedSpeciesName(tools_.localization, species);
    // Without a journal actor for the researcher there is no name to speak, so even the last
    // observation gets the short message.
    if (person != nullptr && researchObservationsComplete(observation.researcher)) {
      say(tools_.localize("research.observed.complete",
                          "Research task: {zevuduz} observed. All observations are recorded. Return to {person}.",
                          {{"zevuduz", zevuduz}, {"person", person->name.render(tools_.localization)}}));
    } else {
      say(tools_.localize("research.observed", "Research task: {zevuduz} observed.", {{"zevuduz", zevuduz}}));
    }
  }
}

// The researcher must have an entry in researcherStations. An empty station list counts as
// complete.
bool ResearchFeature::researchObservationsComplete(const std::string& researcher) const {
  const auto& flags = tools_.state.flags;
  const std::vector<std::string>& stations = tools_.database.researcherStations.at(researcher);
  return std::all_of(stations.begin(), stations.end(),
                     [&flags](const std::string& station) { return flags.contains("research:note:" + station); });
}

std::string ResearchFeature::researchProgressText(const std::string& researcher) const {
  const Database& database = tools_.database;
  const Localization& localization = tools_.localization;
  const auto& flags = tools_.state.flags;
  const bool done = flags.contains("research:done:" + researcher);
  std::string text;
  if (done) text = tools_.localize("research.completed", "This research is complete.") + " ";
  for (const std::string& station : database.researcherStations.at(researcher)) {
    const ResearchObservation& observation = database.researchObservations.at(station);
    text += researchObservationText(localization, station, "label") + ": ";
    // A finished task shows no hints, even for a station that has no note.
    if (!done && !flags.contains("research:note:" + station)) {
      text += researchHintText(tools_.state, database, localization, station, observation) + " ";
    } else {
      text += tools_.localize("research.progress.observed", "observed.") + " ";
    }
  }
  return text;
}

}  // namespace yorl
