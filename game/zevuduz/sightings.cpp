// The sighting records of the Zareruz: seen species and the place, method and time of wild sightings.
#include <set>
#include <string>

#include "content/database.h"
#include "game/base/neighbour_rules.h"
#include "game/base/state.h"
#include "game/links/journal_links.h"
#include "game/zevuduz/zevuduz_feature.h"

namespace yorl {

const std::set<std::string>& sightingMethods() {
  static const std::set<std::string> methods{"walking", "surfing", "fishing", "contest", "special"};
  return methods;
}

namespace {

// The party, the Box and the Day Care, in the order the queries search them.
template <class Visit>
void forEachOwned(const State& state, Visit visit) {
  for (const auto* list : {&state.party, &state.storage, &state.daycare}) {
    for (const Zevuduz& zevuduz : *list) {
      if (zevuduz.eggSteps == 0 && visit(zevuduz)) return;
    }
  }
}

}  // namespace

void recordSeenIn(State& target, const Zevuduz& zevuduz) {
  if (zevuduz.eggSteps != 0) return;
  const std::string species = std::to_string(zevuduz.species);
  target.flags.insert("seen:" + species);
  if (isShiny(zevuduz)) target.flags.insert("seen_shiny:" + species);
}

void ZevuduzFeature::recordSeen(const Zevuduz& zevuduz) { recordSeenIn(tools_.state, zevuduz); }

void ZevuduzFeature::recordDexPlace(const Zevuduz& zevuduz, const std::string& room, const std::string& method,
                                    std::int32_t period) {
  if (zevuduz.eggSteps != 0 || !tools_.database.species.contains(zevuduz.species) ||
      !tools_.database.maps.contains(room) || !sightingMethods().contains(method)) {
    return;
  }
  recordSeen(zevuduz);
  tools_.state.flags.insert("dexplace:" + std::to_string(zevuduz.species) + ":" + method + ":" +
                            std::to_string(period) + ":" + room);
  // Research hears every wild sighting, a repeated one as well.
  links_.get<ResearchObservations>().recordResearchObservation(zevuduz.species, room, method, period);
}

std::set<std::int32_t> ZevuduzFeature::knownSpecies(bool caughtOnly) const {
  std::set<std::int32_t> known(tools_.state.caught.begin(), tools_.state.caught.end());
  forEachOwned(tools_.state, [&known](const Zevuduz& zevuduz) {
    known.insert(zevuduz.species);
    return false;
  });
  if (caughtOnly) return known;
  // A seen mark counts only for a species the content knows.
  for (const auto& [number, species] : tools_.database.species) {
    if (tools_.state.flags.contains("seen:" + std::to_string(number))) known.insert(number);
  }
  return known;
}

bool ZevuduzFeature::hasSeenShiny(std::int32_t species) const {
  if (tools_.state.flags.contains("seen_shiny:" + std::to_string(species))) return true;
  bool found = false;
  forEachOwned(tools_.state, [species, &found](const Zevuduz& zevuduz) {
    found = zevuduz.species == species && isShiny(zevuduz);
    return found;
  });
  return found;
}

}  // namespace yorl
