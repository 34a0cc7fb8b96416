// The declared fields of every table file, and the lookup the table reader makes.
#include "content/table_fields.h"

#include <algorithm>

namespace yorl {
namespace {

// By file name, in byte order. The tables whose rows may stop early are the room description tables (without their
// references, or without the long text too), the positions (without the floor), the stairs (without the way down),
// the research tasks and dig sites (without their last switch), the care services (without the kind), the train
// links (without the vehicle's kind), the water sites (without the swarm profile) and the water connections (with a
// closing "|").
constexpr TableFields kTables[] = {
    {"actors.txt", {16}},
    {"area_weather.txt", {3}},
    {"arenas.txt", {2}},
    {"atlas_regions.txt", {4}},
    {"atlas_rooms.txt", {2}},
    {"atlas_sites.txt", {6}},
    {"battle_terrains.txt", {2}},
    {"breeding.txt", {6}},
    {"broadcasts.txt", {3}},
    {"chapters.txt", {4}},
    {"cities.txt", {1}},
    {"contacts.txt", {7}},
    {"contest_mons.txt", {4}},
    {"encounters.txt", {5}},
    {"encounters_time.txt", {6}},
    {"events.txt", {5}},
    {"evolution_locations.txt", {2}},
    {"evolutions.txt", {5}},
    {"excavations.txt", {11, 10}},
    {"exploration_actions.txt", {12}},
    {"exploration_presence.txt", {3}},
    {"exploration_quests.txt", {3}},
    {"gift_stories.txt", {6}},
    {"healer_relocations.txt", {3}},
    {"items.txt", {7}},
    {"journey.txt", {2}},
    {"learning_object_conditions.txt", {2}},
    {"learning_offers.txt", {5}},
    {"learning_tutors.txt", {3}},
    {"lesson_ids.txt", {2}},
    {"maps.txt", {8, 5, 4}},
    {"memory_scenes.txt", {4}},
    {"moves.txt", {10}},
    {"npc_observation_ids.txt", {2}},
    {"npc_presence.txt", {3}},
    {"objects.txt", {9}},
    {"pastimes.txt", {8}},
    {"portals.txt", {6}},
    {"positions.txt", {4, 3}},
    {"quiz.txt", {10}},
    {"quiz_answer_ids.txt", {5}},
    {"radio_passwords.txt", {3}},
    {"radio_prizes.txt", {3}},
    {"radio_words.txt", {9}},
    {"region_travel.txt", {5}},
    {"research_observations.txt", {11, 10}},
    {"room_after.txt", {6, 4, 3}},
    {"room_grids.txt", {2}},
    {"room_texts.txt", {2}},
    {"rooms.txt", {14}},
    {"rooms_time.txt", {6, 4, 3}},
    {"route_rooms.txt", {3}},
    {"routes.txt", {5}},
    {"sealed_regions.txt", {1}},
    {"shops.txt", {2}},
    {"stairs.txt", {3, 2}},
    {"story.txt", {6}},
    {"story_gates.txt", {4}},
    {"transits.txt", {9, 8}},
    {"water_access.txt", {4}},
    {"water_encounters.txt", {7}},
    {"water_legacy_shores.txt", {2}},
    {"water_sites.txt", {3, 2}},
    {"water_travel.txt", {5, 4}},
    {"wild_items.txt", {3}},
    {"zevuduz.txt", {17}},
    {"zevuduz_care.txt", {4, 3}},
    {"zevuduz_gifts.txt", {4}},
    {"zevuduz_profiles.txt", {5}},
    {"zevuduz_traits.txt", {4}},
};

}  // namespace

bool TableFields::allows(std::size_t fields) const {
  return std::find(counts.begin(), counts.end(), fields) != counts.end() && fields != 0;
}

std::string TableFields::allowedText() const {
  // The counts are kept largest first; they are said smallest first.
  std::string text;
  for (auto count = counts.rbegin(); count != counts.rend(); ++count) {
    if (*count == 0) continue;
    if (!text.empty()) text += *count == counts.front() ? " or " : ", ";
    text += std::to_string(*count);
  }
  return text;
}

const TableFields* declaredTableFields(std::string_view fileName) {
  const auto found =
      std::lower_bound(std::begin(kTables), std::end(kTables), fileName,
                       [](const TableFields& table, std::string_view name) { return table.file < name; });
  return found != std::end(kTables) && found->file == fileName ? &*found : nullptr;
}

std::span<const TableFields> declaredTables() { return kTables; }

}  // namespace yorl
