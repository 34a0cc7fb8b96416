// The thirteen services the game offers its script environment and the package rules behind them: routes, movement,
// messages, scenes, schedules, name texts and encounters, each read from the package registry current at the call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/links/world_links.h"
#include "script/environment/environment_rules.h"
#include "script/environment/environment_types.h"
#include "script/script_types.h"

namespace yorl {

class GameClock;
class ScriptEnvironment;
class Links;
struct FeatureContext;
struct Toolbox;
class ScriptRuntime;

namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
struct EnvironmentActorDeclaration;
}  // namespace scriptPackages

// The room graph of the host contract, built at the first route request and kept; the copies of the route service
// share one holder, so the graph is built once however often the services are copied.
struct LazyEnvironmentTopology {
  bool built = false;
  std::optional<RouteRoomIndex> topology;

  // Builds from the contract's room exits on the first call (transit cleared), then answers the kept graph.
  const RouteRoomIndex& get(const scriptPackages::PackageHostContract& contract);
};

// The services for the game's environment; every one reads the game's registry and host contract when called.
// The script group's package answers are looked up once, here.
EnvironmentServices makeEnvironmentServices(const Toolbox& tools, const Links& links);
EnvironmentServices makeEnvironmentServices(FeatureContext& context);

// Registers the package's module in the runtime unless a module of that name is there. std::invalid_argument
// "Missing environment package" for a package the registry lacks, or with the runtime's error text on refusal.
void registerEnvironmentModule(ScriptRuntime& runtime, const scriptPackages::PackageRegistry& registry,
                               std::string_view package);

// The packages whose code the runtime could not read, each with the runtime's words for it.
using UnreadablePackages = std::map<std::string, std::string, std::less<>>;

// Registers the modules of every environment actor and world listener, then installs each environment actor that
// has a character (hasCharacter) and is not held yet. A package whose code the runtime refuses is added to
// `unreadable` and, like one already there, neither tried again nor has its actors installed; the others go on.
// std::invalid_argument "Missing environment package", std::runtime_error "Missing environment actor metadata".
void updateScriptEnvironment(ScriptEnvironment& environment, const scriptPackages::PackageRegistry& registry,
                             const std::function<bool(const std::string&)>& hasCharacter,
                             UnreadablePackages& unreadable);

// The authored data of an actor: its encounter (species above 0) and, when roaming, its area rooms.
ScriptContext environmentActorData(const scriptPackages::EnvironmentActorDeclaration& declaration);

// The rooms after `from` up to `to` over allowed steps inside the actor's area, or nothing when there is no such
// route, it has more than `limit` rooms, or a room lies outside the area.
std::optional<std::vector<std::string>> environmentMovementRoute(const RouteRoomIndex& topology,
                                                                 const scriptPackages::PackageRegistry& registry,
                                                                 const scriptPackages::PackageHostContract& contract,
                                                                 std::string_view actor, std::string_view from,
                                                                 std::string_view to, std::uint64_t limit);

// The actor's own scene bound to the room, or nothing.
std::optional<EnvironmentSceneDefinition> environmentSceneDefinition(const scriptPackages::PackageRegistry& registry,
                                                                     std::string_view actor, std::string_view room,
                                                                     std::string_view scene);

// "data_sceneCount" and "data_scene1"… for the actor's scenes bound to the room.
ScriptContext environmentSceneData(const scriptPackages::PackageRegistry& registry, std::string_view actor,
                                   std::string_view room);

// A text that may name someone: the egg term, an exact species term, a base actor's or a package actor's name.
bool isNameText(const scriptPackages::PackageRegistry& registry, const scriptPackages::PackageHostContract& contract,
                std::string_view key);

// True when the speaker declares this message with exactly these parameters and every text reference is known.
bool messageAllowed(const scriptPackages::PackageRegistry& registry,
                    const scriptPackages::PackageHostContract& contract, std::string_view speaker,
                    const ScriptMessage& message);

// True without a schedule; else whether today (or the test weekday) is among the schedule's days. A failing
// calendar answers false.
bool scheduleAllows(const GameClock& clock, const scriptPackages::PackageRegistry& registry, std::string_view actor);

// True when the actor declares an encounter of this species (above 0) with the level within its bounds.
bool encounterMatches(const scriptPackages::PackageRegistry& registry, std::string_view actor, std::int32_t species,
                      std::int32_t level);

}  // namespace yorl
