// What the player hears of the people in a room: the "Here:" names and the chimes of people and other players.
#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "content/database.h"
#include "core/sound_keys.h"
#include "game/base/output.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/script_links.h"
#include "game/links/settings_links.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Roles that stand for places and machines rather than people met on the way; "Here:" leaves them to the room list.
// Everyone else is named: the people who hold events (judges, notice keepers), the attendants and ferry mates who
// run the trains and ferries, the people met at a pastime.
constexpr std::array<std::string_view, 8> kPlaceRoles{"pc",      "atlas",      "object",        "storage",
                                                      "vending", "excavation", "script_object", "research_station"};

// Roles that chime no more than a machine does when the player arrives: the places and machines, and the people who
// keep their posts (station and ferry staff, pastime hosts).
constexpr std::array<std::string_view, 10> kSilentRoles{
    "pc",      "atlas",   "train",      "object",        "pastime",
    "storage", "vending", "excavation", "script_object", "research_station"};

constexpr std::int64_t kPlayerChimeSeconds = 120;

void addOnce(std::vector<std::string>& sounds, const std::string& sound) {
  if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end()) sounds.push_back(sound);
}

}  // namespace

std::string WorldFeature::presenceText() {
  if (!knownMap(tools_.state.map)) return {};
  std::vector<std::string> names;
  std::set<std::string> named;
  for (const Actor* actor : actorsHere()) {
    // Everyone the room list holds is named, each person once: by the identity of its observation record, else by
    // the name the room list shows. Places and machines without a record (a map board, a storage system) are found
    // in the room list, not named among the people.
    const NpcPresence* record = links_.get<ScriptPackages>().npcPresence(actor->id);
    const bool recorded = record != nullptr;
    if (!recorded &&
        std::find(kPlaceRoles.begin(), kPlaceRoles.end(), std::string_view(actor->role)) != kPlaceRoles.end()) {
      continue;
    }
    std::string name = (recorded ? record->name : actor->name).render(tools_.localization);
    if (!named.insert(recorded ? "record:" + record->identity : "name:" + name).second) continue;
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(std::move(name));
  }
  if (presenceSource) {
    const auto players = presenceSource();
    if (!players) return {};
    for (const RoomMenuEntry& entry : *players) {
      std::string name = entry.label.render(tools_.localization);
      names.push_back(name.empty() ? entry.id : std::move(name));
    }
  }
  if (names.empty()) return {};
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  if (names.size() == 1) return text("world.presence.person", " Here: {names}.", {{"names", joined}});
  return text("world.presence.people", " Here: {names}.", {{"names", joined}});
}

std::string WorldFeature::presenceCue(const Actor& actor, const std::string& room) const {
  const Map& map = tools_.database.maps.at(room);
  if (map.areaKind == "town" || map.weatherArea == "settlement") return {};
  // The people who keep their posts chime no more than a machine does; they are named all the same.
  if (!actor.team.empty() || actor.role == "event" ||
      std::find(kSilentRoles.begin(), kSilentRoles.end(), std::string_view(actor.role)) != kSilentRoles.end()) {
    return {};
  }
  const auto* declared = links_.get<ScriptPackages>().packageRegistry().findEnvironmentActor(actor.id);
  if (declared != nullptr && declared->encounterSpecies > 0) {
    return std::string(sound_keys::kCryPrefix) + std::to_string(declared->encounterSpecies);
  }
  return std::string(sound_keys::kFieldPresence);
}

void WorldFeature::addWildPersonChime(GameOutput& output, const Actor& actor, const std::string& room) const {
  if (!links_.get<Preferences>().wildPersonChimeEnabled()) return;
  const std::string cue = presenceCue(actor, room);
  if (cue.empty()) return;
  // A cry is played from the output's own list of cries, apart from the named sounds.
  addOnce(cue.starts_with(sound_keys::kCryPrefix) ? output.cries : output.sounds, cue);
}

bool WorldFeature::otherPlayersHere() const {
  if (!presenceSource) return false;
  const auto players = presenceSource();
  return players && !players->empty();
}

void WorldFeature::addPresenceChimes(GameOutput& output) {
  if (links_.get<Preferences>().playerChimeEnabled() && otherPlayersHere()) {
    const std::int64_t now = tools_.clock.unixTime();
    if (!presenceChimePlayed_ || now < presenceChimeTime_ || now - presenceChimeTime_ >= kPlayerChimeSeconds) {
      presenceChimeTime_ = now;
      presenceChimePlayed_ = true;
      output.sounds.emplace_back(sound_keys::kFieldPresence);
    }
  }
  for (const Actor* actor : actorsHere()) addWildPersonChime(output, *actor, tools_.state.map);
}

}  // namespace yorl
