// The game's services for its script environment and the package rules they answer from.
#include "game/script/environment_services.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>
#include <utility>

#include "content/gen4/tables.h"
#include "core/calendar/calendar_day.h"
#include "core/random.h"
#include "core/term_keys.h"
#include "game/base/feature_context.h"
#include "game/links/script_links.h"
#include "script/environment/script_environment.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"
#include "script/script_runtime.h"

namespace yorl {

namespace {

using scriptPackages::EnvironmentActorDeclaration;
using scriptPackages::PackageHostContract;
using scriptPackages::PackageRegistry;

// The comparison is exact, and an empty area holds no room, so environmentMovementRoute gives such
// an actor no route at all.
bool areaHolds(const EnvironmentActorDeclaration& declaration, std::string_view room) {
  return std::find(declaration.area.begin(), declaration.area.end(), room) != declaration.area.end();
}

// The decimal index of a numbered key, without leading zeros: "data_area" 1 → "data_area1".
std::string numberedEnvironmentKey(std::string_view prefix, std::size_t index) {
  return std::string(prefix) + std::to_string(index);
}

// "terms.species." followed by the national number of a known species, written exactly as the game writes it.
bool isSpeciesNameKey(std::string_view key) {
  constexpr std::string_view kPrefix = "terms.species.";
  if (!key.starts_with(kPrefix)) return false;
  const std::string_view digits = key.substr(kPrefix.size());
  // The digits are checked before parsing because from_chars would take a leading minus sign. The
  // test for emptiness is needed as well: all_of is true for an empty range, so the bare prefix
  // would otherwise pass it.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // A run of digits too long for 32 bits, such as 99999999999, makes from_chars report an error
  // and is refused here, as is the number 0.
  if (error != std::errc() || end != digits.data() + digits.size() || number <= 0) return false;
  if (gen4::findSpeciesData(number) == nullptr) return false;
  // Several spellings parse to one number: 25 and 025 both give 25. Comparing the key with the
  // term built from the number lets through just the one spelling the game uses.
  return key == speciesTerm(number);
}

// The declared messages of a speaker as key and parameter names; an environment actor's remarks, else a world
// listener's messages. False when the speaker is neither.
bool declaredSpeakerMessage(const PackageRegistry& registry, std::string_view speaker, std::string_view key,
                            std::span<const std::string_view>& parameters) {
  // The search ends here for an environment actor: when its remarks lack the key the answer is
  // false, and world listener messages under the same identifier are not consulted.
  if (const auto* actor = registry.findEnvironmentActor(speaker)) {
    for (const auto& remark : actor->remarks) {
      if (remark.key == key) {
        // The span is a view of the names in the declaration, not a copy, so it must not be used
        // after the registry's data is gone. On a false result the caller's span is left as it
        // was.
        parameters = remark.parameters;
        return true;
      }
    }
    return false;
  }
  if (const auto* listener = registry.findWorldListener(speaker)) {
    for (const auto& message : listener->messages) {
      if (message.key == key) {
        parameters = message.parameters;
        return true;
      }
    }
  }
  return false;
}

// The permission belongs to the package, so all speakers of one package share it. A speaker
// without a package, or with one the registry does not find, may not chat.
bool speakerMayChat(const PackageRegistry& registry, std::string_view speaker) {
  const std::string_view package = registry.speakerPackage(speaker);
  if (package.empty()) return false;
  const auto* entry = registry.findPackage(package);
  return entry != nullptr && entry->generalChat;
}

std::vector<EnvironmentWorldListener> environmentWorldListeners(const PackageRegistry& registry) {
  std::vector<EnvironmentWorldListener> listeners;
  for (const auto& listener : registry.worldListeners()) {
    // The strings are copied, so the list stays usable if the registry changes later; it keeps the
    // registry's order.
    listeners.push_back({std::string(listener.id), std::string(listener.package), std::string(listener.event)});
  }
  return listeners;
}

}  // namespace

const RouteRoomIndex& LazyEnvironmentTopology::get(const PackageHostContract& contract) {
  // The contract matters on the first call alone: once the graph is built, later calls ignore
  // their argument. The reference handed out points into this holder and is valid as long as the
  // holder lives.
  if (!built) {
    std::vector<RouteRoom> rooms;
    rooms.reserve(contract.roomExits.size());
    for (const auto& [id, exits] : contract.roomExits) {
      // Environment characters never ride the train or ferry, so a transit link is never part of their graph.
      rooms.push_back({id, exits[0], exits[1], exits[2], exits[3], std::string(), exits[5], exits[6]});
    }
    topology = buildRouteRoomIndex(std::move(rooms));
    // The flag is set after the build has succeeded, so an exception on the way leaves it false
    // and the next call starts afresh.
    built = true;
  }
  return *topology;
}

EnvironmentServices makeEnvironmentServices(FeatureContext& context) {
  return makeEnvironmentServices(context.tools, context.links);
}

EnvironmentServices makeEnvironmentServices(const Toolbox& tools, const Links& links) {
  EnvironmentServices services;
  // The services keep plain pointers to the random generator, the clock and the two linked
  // objects, so these must outlive every copy of the services. Random numbers come from the
  // generator the toolbox refers to, so draws made here advance its sequence for other users too.
  Random* random = &tools.random;
  const GameClock* clock = &tools.clock;
  const ScriptPackages* packages = &links.get<ScriptPackages>();
  const ScriptEnvironmentSteps* steps = &links.get<ScriptEnvironmentSteps>();
  services.now = [steps] { return steps->environmentNow(); };
  services.randomInt = [random](std::int32_t low, std::int32_t high) { return random->nextInRange(low, high); };
  auto topology = std::make_shared<LazyEnvironmentTopology>();
  // The function object captures the holder by shared pointer, which lets get() fill it although
  // the lambda itself is not mutable. The registry and contract are fetched inside the call rather
  // than captured, so a route is judged by the rules in force at that moment.
  services.route = [packages, topology](std::string_view actor, std::string_view from, std::string_view to,
                                        std::uint64_t limit) {
    const PackageHostContract& contract = packages->packageHostContract();
    return environmentMovementRoute(topology->get(contract), packages->packageRegistry(), contract, actor, from, to,
                                    limit);
  };
  services.canMove = [packages](std::string_view actor, std::string_view from, std::string_view to) {
    return environmentMovementAllowed(packages->packageRegistry(), packages->packageHostContract(), actor, from, to);
  };
  services.acceptMessage = [packages](std::string_view speaker, const ScriptMessage& message) {
    return messageAllowed(packages->packageRegistry(), packages->packageHostContract(), speaker, message);
  };
  services.sceneDefinition = [packages](std::string_view actor, std::string_view room, std::string_view scene) {
    return environmentSceneDefinition(packages->packageRegistry(), actor, room, scene);
  };
  services.generalChatAllowed = [packages](std::string_view speaker) {
    return speakerMayChat(packages->packageRegistry(), speaker);
  };
  services.authoredData = [packages](std::string_view actor, std::string_view room) {
    return environmentSceneData(packages->packageRegistry(), actor, room);
  };
  services.scheduledToday = [packages, clock](std::string_view actor) {
    return scheduleAllows(*clock, packages->packageRegistry(), actor);
  };
  services.actorBusy = [steps](std::string_view actor) { return steps->talkingToLocalPlayer(actor); };
  // This answers for name texts alone. A text key known only to the registry is accepted as a
  // message parameter by messageAllowed, but not here.
  services.textKnown = [packages](std::string_view key) {
    return isNameText(packages->packageRegistry(), packages->packageHostContract(), key);
  };
  services.worldListeners = [packages] { return environmentWorldListeners(packages->packageRegistry()); };
  services.encounterAllowed = [packages](std::string_view actor, std::int32_t species, std::int32_t level) {
    return encounterMatches(packages->packageRegistry(), actor, species, level);
  };
  return services;
}

void registerEnvironmentModule(ScriptRuntime& runtime, const PackageRegistry& registry, std::string_view package) {
  // This test comes before the registry lookup, so a module already in the runtime is accepted
  // even when the registry has no such package. Unlike updateScriptEnvironment, which records a
  // refusal and goes on, this function throws on it.
  if (runtime.hasModule(package)) return;
  const auto* entry = registry.findPackage(package);
  if (entry == nullptr) throw std::invalid_argument("Missing environment package");
  const ScriptResult<bool> registered = runtime.registerModule(package, entry->source, entry->apiVersion);
  if (!registered.ok()) throw std::invalid_argument(registered.error);
}

void updateScriptEnvironment(ScriptEnvironment& environment, const PackageRegistry& registry,
                             const std::function<bool(const std::string&)>& hasCharacter,
                             UnreadablePackages& unreadable) {
  ScriptRuntime& runtime = environment.runtime();
  // Code that cannot be read stops its own package: the others are registered and run all the same.
  const auto readable = [&](std::string_view package) {
    // Packages refused earlier are turned away first, so the runtime is not asked to read the same
    // code on every update. The error text recorded then is kept.
    if (unreadable.contains(package)) return false;
    if (runtime.hasModule(package)) return true;
    const auto* entry = registry.findPackage(package);
    // A package the registry lacks is not treated like unreadable code: it ends the whole update
    // with an exception instead of being recorded.
    if (entry == nullptr) throw std::invalid_argument("Missing environment package");
    const ScriptResult<bool> registered = runtime.registerModule(package, entry->source, entry->apiVersion);
    if (registered.ok()) return true;
    unreadable.emplace(package, registered.error);
    return false;
  };
  // The modules of actors and listeners are all registered before the first actor is installed.
  // The result can be dropped because refusals are remembered in `unreadable`, which the loop
  // below consults. Further actors of one package end at the hasModule test.
  for (const auto& declaration : registry.environmentActors()) (void)readable(declaration.package);
  for (const auto& listener : registry.worldListeners()) (void)readable(listener.package);
  for (const auto& declaration : registry.environmentActors()) {
    const std::string id(declaration.actor);
    // Skipping actors that already have a state makes repeated updates possible: a later call
    // installs just those whose character has appeared since, and leaves the others' state alone.
    if (unreadable.contains(declaration.package) || !hasCharacter(id) || environment.actorState(id)) continue;
    const auto* metadata = registry.findEnvironmentIdentity(id);
    // Actors installed earlier in this loop stay installed when this throws.
    if (metadata == nullptr) throw std::runtime_error("Missing environment actor metadata");
    EnvironmentActorDefinition definition;
    definition.id = id;
    definition.module = std::string(declaration.package);
    definition.room = std::string(declaration.spawn);
    definition.displayName = ScriptTextRef{std::string(metadata->name)};
    definition.authoredData = environmentActorData(declaration);
    // The declaration's field holds a behaviour number rather than a yes or no;
    // environmentActorData compares the same field with EnvironmentBehavior::roaming.
    definition.behavior = declaration.stationary;
    definition.participantArrivals = declaration.participantArrivals;
    environment.installActor(std::move(definition));
  }
}

ScriptContext environmentActorData(const EnvironmentActorDeclaration& declaration) {
  ScriptContext data;
  // A species of 0 means that the actor has no encounter; the three keys are then absent, not
  // zero.
  if (declaration.encounterSpecies != 0) {
    data["data_encounterSpecies"] = std::int64_t{declaration.encounterSpecies};
    data["data_encounterMinLevel"] = std::int64_t{declaration.encounterMinLevel};
    data["data_encounterMaxLevel"] = std::int64_t{declaration.encounterMaxLevel};
  }
  // An actor that does not roam gets no area keys, not even a count of 0. A roaming one with the
  // area {a, b} gets data_areaCount 2, data_area1 = a and data_area2 = b.
  if (declaration.stationary == static_cast<std::int32_t>(EnvironmentBehavior::roaming)) {
    data["data_areaCount"] = static_cast<std::int64_t>(declaration.area.size());
    for (std::size_t i = 0; i < declaration.area.size(); ++i) {
      data[numberedEnvironmentKey("data_area", i + 1)] = std::string(declaration.area[i]);
    }
  }
  return data;
}

std::optional<std::vector<std::string>> environmentMovementRoute(const RouteRoomIndex& topology,
                                                                 const PackageRegistry& registry,
                                                                 const PackageHostContract& contract,
                                                                 std::string_view actor, std::string_view from,
                                                                 std::string_view to, std::uint64_t limit) {
  const auto* declaration = registry.findEnvironmentActor(actor);
  // Both ends are checked before the search, so an unknown actor or a room outside its area costs
  // no graph walk.
  if (declaration == nullptr || !areaHolds(*declaration, from) || !areaHolds(*declaration, to)) return std::nullopt;
  // The permission captures its surroundings by reference, which is sound because the search below
  // uses it while they are still alive. It applies the same rule as the canMove service, so a
  // route and a single step are judged alike.
  const RouteGraph::IdPermission allowed = [&](const std::string& a, const std::string& b) {
    return environmentMovementAllowed(registry, contract, actor, a, b);
  };
  const RouteSearchResult found =
      RouteGraph::search(topology, std::string(from), std::string(to), allowed, declaration->area.size());
  // The starting room is not counted: a route from A over B to C has two steps, so a limit of 2
  // accepts it and a limit of 1 gives nothing. A route that is too long is refused whole, not cut
  // short.
  if (!found.found || found.steps.size() > limit) return std::nullopt;
  std::vector<std::string> route;
  route.reserve(found.steps.size());
  for (const RouteStep& step : found.steps) route.push_back(step.room);
  return route;
}

std::optional<EnvironmentSceneDefinition> environmentSceneDefinition(const PackageRegistry& registry,
                                                                     std::string_view actor, std::string_view room,
                                                                     std::string_view scene) {
  const auto* declared = registry.findEnvironmentScene(actor, scene);
  // Finding the scene by its identifier is not enough: asking for it from a room it is not bound
  // to gives nothing.
  if (declared == nullptr || declared->actor != actor || declared->room != room) return std::nullopt;
  EnvironmentSceneDefinition definition;
  definition.id = std::string(declared->id);
  for (const auto speaker : declared->speakers) definition.cast.emplace_back(speaker);
  for (const auto& turn : declared->turns) {
    EnvironmentSceneTurn made;
    made.speaker = std::string(turn.speaker);
    // A turn carries a text key and no parameters. The turns keep their declared order, each with
    // its own delay.
    made.message.key = std::string(turn.text);
    made.delayMs = turn.delayMs;
    definition.turns.push_back(std::move(made));
  }
  return definition;
}

ScriptContext environmentSceneData(const PackageRegistry& registry, std::string_view actor, std::string_view room) {
  ScriptContext data;
  std::int64_t count = 0;
  if (const auto* declaration = registry.findEnvironmentActor(actor)) {
    for (const auto& scene : declaration->scenes) {
      if (scene.room != room) continue;
      // Only matching scenes are counted, and before the key is made, so the numbers start at 1
      // without gaps. With scenes bound to rooms X, Y and X, asking for X gives data_scene1 for
      // the first, data_scene2 for the third and a count of 2.
      ++count;
      data[numberedEnvironmentKey("data_scene", static_cast<std::size_t>(count))] = std::string(scene.id);
    }
  }
  // The count is written even for an unknown actor or a room without scenes, so a reader finds 0
  // instead of a missing key.
  data["data_sceneCount"] = count;
  return data;
}

bool isNameText(const PackageRegistry& registry, const PackageHostContract& contract, std::string_view key) {
  if (key == "terms.zevuduz.egg" || isSpeciesNameKey(key)) return true;
  for (const auto& actor : contract.basePhysicalActors) {
    if (actor.name == key) return true;
  }
  for (const auto& identity : registry.environmentIdentities()) {
    if (identity.name == key) return true;
  }
  return false;
}

bool messageAllowed(const PackageRegistry& registry, const PackageHostContract& contract, std::string_view speaker,
                    const ScriptMessage& message) {
  std::span<const std::string_view> declared;
  if (!declaredSpeakerMessage(registry, speaker, message.key, declared)) return false;
  // Equal counts here and the presence of every declared name below together prove that the two
  // sets match, provided the declared names are distinct. With actor and room declared, a message
  // with actor, room and item fails here; one with actor and item passes here but fails below, for
  // lack of room.
  if (declared.size() != message.parameters.size()) return false;
  for (const auto& [name, value] : message.parameters) {
    // Only text references are looked up; a parameter holding any other kind of value is accepted
    // without a check of its content.
    const auto* reference = std::get_if<ScriptTextRef>(&value);
    if (reference != nullptr && !isNameText(registry, contract, reference->key) &&
        !registry.hasTextKey(reference->key)) {
      return false;
    }
  }
  return std::all_of(declared.begin(), declared.end(), [&message](std::string_view name) {
    return message.parameters.find(std::string(name)) != message.parameters.end();
  });
}

bool scheduleAllows(const GameClock& clock, const PackageRegistry& registry, std::string_view actor) {
  const auto* schedule = registry.findSchedule(actor);
  // This comes before the clock is read, so an actor without a schedule stays available even when
  // the calendar fails.
  if (schedule == nullptr) return true;
  std::int32_t weekday = 0;
  try {
    const CalendarDay today = clock.today();
    // The override counts from 1 and the schedule from 0: an override of 3 becomes weekday 2, and
    // 0 or less leaves the calendar's own day. The calendar is read first in either case, so its
    // failure answers false even with an override set.
    weekday = clock.weekdayOverride() > 0 ? clock.weekdayOverride() - 1 : today.weekday;
  } catch (const std::invalid_argument&) {
    // Both handlers are needed: std::invalid_argument derives from std::logic_error, so the one
    // for std::runtime_error would not catch it. Exceptions of other kinds pass on to the caller.
    return false;
  } catch (const std::runtime_error&) {
    return false;
  }
  // An override of 8 would give 7 and is refused here. The range also keeps the character made
  // below within '0' to '6'.
  if (weekday < 0 || weekday > 6) return false;
  // The schedule is a string of day digits: weekday 2 is found in "024" but not in "135". An empty
  // string allows no day.
  return schedule->weekdays.find(static_cast<char>('0' + weekday)) != std::string_view::npos;
}

bool encounterMatches(const PackageRegistry& registry, std::string_view actor, std::int32_t species,
                      std::int32_t level) {
  const auto* declaration = registry.findEnvironmentActor(actor);
  // The test for a species above 0 keeps a request for species 0 from matching an actor that
  // declares no encounter. Both level bounds are inclusive: with 5 and 8 declared, levels 5 and 8
  // match and 9 does not.
  return declaration != nullptr && declaration->encounterSpecies > 0 && declaration->encounterSpecies == species &&
         level >= declaration->encounterMinLevel && level <= declaration->encounterMaxLevel;
}

}  // namespace yorl
