// Which characters exist, which are present now and where they stand: content, packages and the environment.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/exploration_links.h"
#include "game/links/script_links.h"
#include "game/links/story_links.h"
#include "game/world/world_feature.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"

namespace yorl {

// Answers who exists, who is present and where, by layering three sources: the content's rooms,
// the characters placed by packages, and a snapshot of moving characters. The index built here
// maps a character id to its room and position, and content lookups and home rooms find nothing
// until it is filled. Questions about a room first take the snapshot, then fall back on the home
// room for characters it does not mention, and finally ask whether the character is available now.
// An invalid snapshot makes the room questions answer with nobody.
void WorldFeature::indexActors() {
  std::map<std::string, std::pair<std::string, std::size_t>> index;
  for (const auto& [id, room] : tools_.database.maps) {
    for (std::size_t position = 0; position < room.actors.size(); ++position) {
      if (!index.emplace(room.actors[position].id, std::make_pair(id, position)).second) {
        throw std::invalid_argument("Duplicate actor definition");
      }
    }
  }
  // Replaced only after the whole content has been read, so a duplicate id throws and leaves the
  // former index in place.
  actorIndex_ = std::move(index);
}

// Packages are asked first, so a package character wins over a content character with the same id.
const Actor* WorldFeature::findActor(const std::string& id) const {
  if (const Actor* placed = links_.get<ScriptPackages>().packageActor(id)) return placed;
  // A character the packages place stands in for the content's character of the same id.
  if (links_.get<ScriptPackages>().isPackagePresence(id)) return nullptr;
  return contentActor(id);
}

// Looks only at the content, whatever the packages place. The room, the position and finally the
// id are checked again, so an index that no longer fits the content gives null rather than a
// different character.
const Actor* WorldFeature::contentActor(const std::string& id) const {
  const Database& database = tools_.database;
  const auto entry = actorIndex_.find(id);
  if (entry == actorIndex_.end()) return nullptr;
  const auto room = database.maps.find(entry->second.first);
  if (room == database.maps.end() || entry->second.second >= room->second.actors.size()) return nullptr;
  const Actor& actor = room->second.actors[entry->second.second];
  return actor.id == id ? &actor : nullptr;
}

// The tests run in a fixed order, and a phone contact is decided entirely by its own block: the
// story rule further down is not applied to it.
bool WorldFeature::actorAvailable(const Actor& actor, bool skipPersonalView) const {
  // A package character shown only in the player's personal view is here only while the current view lists it.
  if (!skipPersonalView && !links_.get<ScriptPackages>().personalActorVisible(actor.id)) return false;
  const Database& database = tools_.database;
  const State& state = tools_.state;
  if (!links_.get<ExplorationQuests>().presenceHoldsFor(actor)) return false;
  const auto& contacts = links_.get<ScriptPackages>().packageContacts();
  const auto contact = contacts.find(actor.id);
  if (contact != contacts.end()) {
    if (state.flags.contains("phone_pending:" + actor.id)) {
      const std::string prefix = "phone:expires:" + actor.id + ":";
      // The flags are sorted, so this finds the first one at or after the prefix; starts_with then
      // rules out an unrelated flag that merely follows. The expiry time is the rest of the flag:
      // with "phone:expires:ann:1700" the contact is present at 1699, and from 1700 on the
      // weekdays decide.
      const auto flag = state.flags.lower_bound(prefix);
      std::int64_t expires = 0;
      if (flag != state.flags.end() && flag->starts_with(prefix)) {
        try {
          expires = std::stoll(flag->substr(prefix.size()));
        } catch (const std::exception&) {
          // An unreadable or too large number counts as 0, which leaves the decision to the
          // weekdays.
          expires = 0;
        }
      }
      if (tools_.clock.unixTime() < expires) return true;
    }
    // The contact keeps the weekdays every schedule follows, the weekday test setting included.
    return tools_.clock.scheduledToday(contact->second.weekdays);
  }
  if (actor.role == "story") {
    // A character whose own story flag is set stays available even if the flag of the earlier step
    // is absent.
    const std::string prerequisite = storyPrerequisiteStep(database, actor.id);
    return prerequisite.empty() || state.flags.contains("story:" + prerequisite) ||
           state.flags.contains("story:" + actor.id);
  }
  return true;
}

// An entry without a location is valid and means the character is nowhere; an entry for an unknown
// character or room spoils the whole map.
bool WorldFeature::actorLocationsValid(const ActorLocationMap& locations) const {
  for (const auto& [id, location] : locations) {
    if (findActor(id) == nullptr) return false;
    if (location && !tools_.database.maps.contains(location->room)) return false;
  }
  return true;
}

// The source is called once here as a trial before it is stored. To replace an installed source,
// clear it first, or this throws.
void WorldFeature::installActorLocationSource(std::function<ActorLocationMap()> source) {
  if (locationSource_) throw std::logic_error("Actor location source already installed");
  if (!source || !actorLocationsValid(source())) throw std::invalid_argument("Invalid actor location source");
  locationSource_ = std::move(source);
}

void WorldFeature::clearActorLocationSource() { locationSource_ = nullptr; }

// Only the pointer is kept, so the environment must stay alive until another one or null is
// attached.
void WorldFeature::attachEnvironment(const ScriptEnvironment* environment) { environment_ = environment; }

// Three cases must be kept apart: no snapshot means the source reported something invalid, an
// entry without a location means the character is nowhere, and a missing entry means the home room
// applies.
std::optional<ActorLocationMap> WorldFeature::actorLocationSnapshot() const {
  if (locationSource_) {
    ActorLocationMap reported = locationSource_();
    // Checked on each call, since a source that passed at installation can report something else
    // later.
    if (!actorLocationsValid(reported)) return std::nullopt;
    return reported;
  }
  ActorLocationMap locations;
  const bool remote = remoteRoomTest && remoteRoomTest();
  for (const scriptPackages::EnvironmentActorDeclaration& declared :
       links_.get<ScriptPackages>().packageRegistry().environmentActors()) {
    const std::string id(declared.actor);
    if (findActor(id) == nullptr) continue;
    std::optional<ActorLocation> location;
    std::optional<EnvironmentActorState> running;
    if (environment_ != nullptr) running = environment_->actorState(id);
    // While the remote test holds, the declared environment characters are nowhere, whatever the
    // environment reports.
    if (remote) {
      location = std::nullopt;
    } else if (running && environmentStarted && !environmentSuspended) {
      // A character that is neither running nor stationary keeps an empty location and so is
      // absent, not back at its spawn room.
      if (running->running || running->behavior == EnvironmentBehavior::stationary) {
        location = ActorLocation{running->room};
      }
    } else {
      location = ActorLocation{std::string(declared.spawn)};
    }
    locations.emplace(id, std::move(location));
  }
  return locations;
}

// Gives an empty string for an id that neither the packages nor the index know.
std::string WorldFeature::homeRoomOf(const std::string& id) const {
  if (const auto* placed = links_.get<ScriptPackages>().packageRegistry().findWorldActor(id))
    return std::string(placed->room);
  const auto entry = actorIndex_.find(id);
  return entry == actorIndex_.end() ? std::string() : entry->second.first;
}

const Actor* WorldFeature::actorHere(const std::string& id, bool skipPersonalView) const {
  const auto snapshot = actorLocationSnapshot();
  const Actor* actor = findActor(id);
  if (!snapshot || actor == nullptr) return nullptr;
  const auto located = snapshot->find(id);
  if (located != snapshot->end()) {
    if (!located->second || located->second->room != tools_.state.map) return nullptr;
  } else if (homeRoomOf(id) != tools_.state.map) {
    return nullptr;
  }
  return actorAvailable(*actor, skipPersonalView) ? actor : nullptr;
}

std::vector<const Actor*> WorldFeature::actorsInRoom(const std::string& room) const {
  const auto snapshot = actorLocationSnapshot();
  if (!snapshot) return {};
  const Map& map = tools_.database.maps.at(room);
  // The room's own characters in room order, the packages' placed ones at their order numbers among them.
  std::vector<const Actor*> placed;
  for (const Actor& actor : map.actors) {
    if (!links_.get<ScriptPackages>().isPackagePresence(actor.id)) placed.push_back(&actor);
  }
  for (const auto& [order, actor] : links_.get<ScriptPackages>().packagePresencesInRoom(room)) {
    if (actor == nullptr) continue;
    // The order number is clamped to the list as it stands, earlier insertions included. With A
    // and B in the room, X at 0 gives X, A, B, and Y at 2 then gives X, A, Y, B; a number of 9
    // would append.
    const std::size_t position = std::min(static_cast<std::size_t>(std::max(order, 0)), placed.size());
    placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(position), actor);
  }
  std::vector<const Actor*> present;
  for (const Actor* actor : placed) {
    const auto located = snapshot->find(actor->id);
    if (located != snapshot->end() && (!located->second || located->second->room != room)) continue;
    if (actorAvailable(*actor, false)) present.push_back(actor);
  }
  for (const auto& [id, location] : *snapshot) {
    // Visitors from other rooms are added here; those at home were handled in the loop above and
    // would otherwise appear twice.
    if (!location || location->room != room || homeRoomOf(id) == room) continue;
    const Actor* actor = findActor(id);
    if (actor != nullptr && actorAvailable(*actor, false)) present.push_back(actor);
  }
  // Healers move to the front, and both groups keep their order.
  std::stable_partition(present.begin(), present.end(), [](const Actor* actor) { return actor->role == "healer"; });
  return present;
}

std::vector<const Actor*> WorldFeature::actorsHere() const { return actorsInRoom(tools_.state.map); }

// With an empty party nobody waits. Content characters are tried before package ones, and the
// first match is returned.
const Actor* WorldFeature::waitingTrainer(const Map& room) const {
  if (tools_.state.party.empty()) return nullptr;
  // Only a trainer who challenges on sight stops the player; the others battle when talked to, a tower fighter on
  // the floor of the next round.
  const auto waits = [this](const Actor& actor) {
    return actor.trainerOptions.automatic && !actor.team.empty() && actor.role != "towerfighter" &&
           actorAvailable(actor, false) && !trainerDefeated(actor);
  };
  for (const Actor& actor : room.actors) {
    // A content character that a package character replaces is not there.
    if (!links_.get<ScriptPackages>().isPackagePresence(actor.id) && waits(actor)) return &actor;
  }
  for (const auto& [order, actor] : links_.get<ScriptPackages>().packagePresencesInRoom(room.id)) {
    if (actor != nullptr && waits(*actor)) return actor;
  }
  return nullptr;
}

}  // namespace yorl
