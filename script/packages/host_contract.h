// What the game offers to script packages: rooms, items, texts, base actors and species; read from the bootstrap.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/packages/package_readers.h"
#include "script/script_types.h"

namespace yorl::scriptPackages {

class PackageRegistry;
struct PackageSetPosition;

// Where a base actor physically stands and under which texts it is spoken of.
struct BasePhysicalActor {
  std::string actor;
  std::string identity;
  std::string room;
  std::string name;
  std::string description;  // empty when none
};

struct RoomBounds {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Exit slots in order: north, south, west, east, transit, up, down; empty when there is no exit.
using RoomExits = std::array<std::string, 7>;
inline constexpr std::size_t kTransitExitSlot = 4;

using TextSet = std::set<std::string, std::less<>>;
using RoomEdgeSet = std::set<std::pair<std::string, std::string>>;

// Answers whether the host knows a species number; empty when the host lists none.
using SpeciesTest = std::function<bool(std::int32_t species)>;

// Answers whether a species can know a move at a level (by level-up at or below it, counting
// earlier evolution stages, or from its further move lists). The game's move tables live outside
// the script library, so the owner of those tables installs this answer.
using MoveLegalityTest = std::function<bool(std::int32_t species, std::int32_t level, std::string_view move)>;

struct PackageHostContract {
  ScriptApiVersion apiVersion;
  std::string baseWorld;
  TextSet rooms;
  TextSet items;
  TextSet audio;
  TextSet music;
  TextSet textKeys;
  TextSet clientCapabilities;
  TextSet baseActors;
  TextSet ordinaryRooms;
  TextSet stableRooms;
  TextSet sealedRooms;
  std::map<std::string, RoomBounds, std::less<>> roomBounds;
  std::map<std::string, RoomExits, std::less<>> roomExits;
  RoomEdgeSet directedExits;
  RoomEdgeSet ordinaryExits;
  std::vector<BasePhysicalActor> basePhysicalActors;
  SpeciesTest species;
  MoveLegalityTest moveLegality;
  std::shared_ptr<const PackageRegistry> registry;
};

// Reads "script_packages.json": the host contract under "host" and the package set under
// "registry", read against that contract. The move legality test, when given, is installed in
// the contract before the package set is read, so trainer teams with authored moves can be judged.
// `position`, when given, follows the reading of the package set (see readPackageSet).
PackageHostContract loadBootstrap(std::string_view text, const ScriptApiVersion& version,
                                  MoveLegalityTest moveLegality = {}, PackageSetPosition* position = nullptr);

// One resource list of "host": an array of at most maximumCount distinct texts of at most 256 bytes.
void readBootstrapResources(const Json& host, std::string_view member, TextSet& resources, std::size_t maximumCount);

// One edge list of "host": pairs of host rooms, none repeated.
void readHostEdges(const Json& host, const TextSet& rooms, std::string_view member, RoomEdgeSet& edges);

// True when the contract's version lies within the bounds every Lua API version must keep.
bool isValidHostApiVersion(const ScriptApiVersion& version);

}  // namespace yorl::scriptPackages
