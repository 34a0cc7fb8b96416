// Today's swarm reweights its area's land encounters, and the Ranger Report announces it.
#include <limits>

#include "content/database.h"
#include "content/world_text.h"
#include "game/base/terms.h"
#include "game/events/daily_swarm.h"
#include "game/events/events_feature.h"
#include "game/links/world_links.h"

namespace yorl {

// Makes one area a day favour its broadcast species on land and turns the current odds into spoken
// text. applyDailySwarm receives an area's table, and when the area is today's swarm it asks
// swarmReweighted for a changed copy; on nullopt the table goes back as it came. rangerReportText
// works out no reweighting itself but reads the populations that EncounterPopulations gives for
// the moment. Both take the area from todaysSwarm, so the report and the tables agree on it for a
// given day.
std::optional<std::vector<EncounterSlot>> swarmReweighted(const std::vector<EncounterSlot>& table,
                                                          std::int32_t species) {
  if (table.empty()) return std::nullopt;
  std::int64_t total = 0;
  std::int64_t swarm = 0;
  for (const EncounterSlot& slot : table) {
    total += slot.weight;
    if (slot.species == species) swarm = slot.weight;
  }
  // The table is left alone when the species is missing or has no weight, when nothing else is in
  // it, or when the species already holds a fifth or more. With weights 30 and 70, 5 * 30 = 150 is
  // not below 100: reweighting would cut its share from 30 to 20 percent.
  if (swarm == 0 || total - swarm <= 0 || 5 * swarm >= total) return std::nullopt;
  // Weights are kept in 64 bits so that a table the draw could not take stays as it was.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::vector<EncounterSlot> copy = table;
  std::int64_t newTotal = 0;
  for (EncounterSlot& slot : copy) {
    // Weights 10 and 90 become 20 * 90 = 1800 and 80 * 90 = 7200, so the species gets 1800 of
    // 9000, a fifth. The other slots share one factor, which keeps their odds among themselves.
    const std::int64_t weight = slot.species == species ? 20 * (total - swarm) : 80 * std::int64_t{slot.weight};
    newTotal += weight;
    // The sum is checked besides the single weight, because weights that fit one by one can still
    // add up past the limit.
    if (weight > kLimit || newTotal > kLimit) return std::nullopt;
    slot.weight = static_cast<std::int32_t>(weight);
  }
  return copy;
}

std::vector<EncounterSlot> EventsFeature::applyDailySwarm(const std::string& room,
                                                          std::vector<EncounterSlot> table) const {
  if (table.empty() || room != todaysSwarm()) return table;
  const auto broadcast = tools_.database.broadcasts.find(room);
  if (broadcast == tools_.database.broadcasts.end()) return table;
  if (std::optional<std::vector<EncounterSlot>> reweighted = swarmReweighted(table, broadcast->second.species)) {
    return std::move(*reweighted);
  }
  return table;
}

std::string EventsFeature::rangerReportText() {
  const std::string area = todaysSwarm();
  if (area.empty()) return tools_.localize("radio.no_report", "There is no Ranger Report today.");
  const Database& database = tools_.database;
  const Localization& language = tools_.localization;
  // The lookup cannot miss: todaysSwarm returns a key of this same map, and its empty answer has
  // already left the method.
  const std::int32_t species = database.broadcasts.at(area).species;
  std::string report = tools_.localize("radio.report", "Travel Radio, Ranger Report. {location}. {report} ",
                                       {{"location", localizedRoomName(language, area)},
                                        {"report", localizeKey("world.broadcasts." + area + ".text", language)}});
  const EncounterPopulations& world = links_.get<EncounterPopulations>();
  const std::string speciesName = localizedSpeciesName(language, species);
  if (!database.waterSwarmProfiles.contains(area)) {
    const std::vector<EncounterSlot> table = world.encounterTableNow(area);
    std::int64_t total = 0;
    const EncounterSlot* last = nullptr;
    for (const EncounterSlot& slot : table) {
      total += slot.weight;
      if (slot.species == species) last = &slot;
    }
    if (last != nullptr && last->weight != 0) {
      // Whole division rounds down: 1800 of 9000 is announced as one in every 5, and 30 of 100 as
      // one in every 3.
      const std::int64_t quotient = total / last->weight;
      report +=
          tools_.localize("radio.land",
                          "About one in every {interval} encounters there is currently a wild {species}, from level "
                          "{min} to {max}. There will be a new Ranger Report tomorrow.",
                          {{"interval", std::to_string(quotient < 2 ? 1 : quotient)},
                           {"species", speciesName},
                           {"min", std::to_string(last->minLevel)},
                           {"max", std::to_string(last->maxLevel)}});
    } else {
      report += tools_.localize("radio.not_now",
                                "This species is not out there at this time of day. The report applies to the times "
                                "when it appears there.");
    }
    return report;
  }
  for (const char* rod : {"old_rod", "good_rod", "super_rod"}) {
    const std::vector<WaterEncounterSlot> population = world.currentWaterPopulation(area, rod);
    std::int64_t swarmWeight = 0;
    std::int64_t total = 0;
    // The starting bounds are not spoken. They are read only once a matching slot has added
    // weight, and that slot has then passed through min and max.
    std::int32_t low = 101;
    std::int32_t high = 0;
    for (const WaterEncounterSlot& slot : population) {
      total += slot.weight;
      if (slot.species != species) continue;
      swarmWeight += slot.weight;
      low = std::min(low, slot.minLevel);
      high = std::max(high, slot.maxLevel);
    }
    if (swarmWeight == 0 || total <= 0) continue;
    // Adding half the total before dividing rounds to the nearest percent: 2 of 3 gives (200 + 1)
    // / 3 = 67, where plain division would give 66.
    report +=
        tools_.localize("radio.fishing",
                        "{rod}: Of the Dizirud that bite, about {percent} percent are {species}, from level {min} "
                        "to {max}. ",
                        {{"rod", localizedItemName(language, rod)},
                         {"percent", std::to_string((100 * swarmWeight + total / 2) / total)},
                         {"species", speciesName},
                         {"min", std::to_string(low)},
                         {"max", std::to_string(high)}});
  }
  return report + tools_.localize("radio.tomorrow", "There will be a new Ranger Report tomorrow.");
}

}  // namespace yorl
