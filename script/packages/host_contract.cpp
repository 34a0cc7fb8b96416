// Reads the host contract and the package set of the bootstrap document.
#include "script/packages/host_contract.h"

#include <bitset>
#include <stdexcept>

#include "script/packages/package_registry.h"

namespace yorl::scriptPackages {

namespace {

// Turns the bootstrap text into a PackageHostContract, throwing std::invalid_argument when a rule
// checked here is broken. loadBootstrap first fills the plain resource sets, then reads the
// bounds, exits, edges and base actors, whose readers look names up in those sets. The package set
// comes last because it is read against the filled contract. The contract is a local returned by
// value, so a caller gets a complete one or none.
constexpr std::size_t kMaxRoomMembers = 131072;
constexpr std::size_t kMaxHostEdges = 524288;
constexpr std::size_t kMaxHostSpecies = 493;
constexpr std::size_t kMaxBasePhysicalActors = 16384;

// Needs contract.rooms to be filled already, since every key is looked up there.
void readRoomBounds(const Json& host, PackageHostContract& contract) {
  const Json& bounds = host.at("roomBounds");
  if (!bounds.is_object() || bounds.size() > kMaxRoomMembers) throw std::invalid_argument("Invalid package object");
  for (const auto& member : bounds.items()) {
    const Json& size = member.value();
    if (!size.is_array() || size.size() > 2) throw std::invalid_argument("Invalid package array");
    if (size.size() != 2 || !contract.rooms.contains(member.key())) {
      throw std::invalid_argument("Invalid room bounds identity");
    }
    RoomBounds room;
    room.width = static_cast<std::int32_t>(readPackageInteger(size[0], 1, 1024));
    room.height = static_cast<std::int32_t>(readPackageInteger(size[1], 1, 1024));
    contract.roomBounds.emplace(member.key(), room);
  }
  // The keys are distinct and each is a host room, so equal counts mean that no room was left out.
  // With three rooms and two bounds, 2 != 3 throws.
  if (contract.roomBounds.size() != contract.rooms.size()) throw std::invalid_argument("Missing host room bounds");
}

// Each room needs an entry with all seven slots, even a room without exits, whose slots are then
// empty texts. Destinations are checked against the rooms only, not against the directed exits.
void readRoomExits(const Json& host, PackageHostContract& contract) {
  const Json& exits = host.at("roomExits");
  if (!exits.is_object() || exits.size() > kMaxRoomMembers) throw std::invalid_argument("Invalid package object");
  for (const auto& member : exits.items()) {
    const Json& slots = member.value();
    if (!slots.is_array() || slots.size() > 7) throw std::invalid_argument("Invalid package array");
    if (slots.size() != 7 || !contract.rooms.contains(member.key())) {
      throw std::invalid_argument("Invalid room exits identity");
    }
    RoomExits room;
    for (std::size_t slot = 0; slot < room.size(); ++slot) {
      room[slot] = readPackageText(slots[slot], 64);
      if (!room[slot].empty() && !contract.rooms.contains(room[slot])) {
        throw std::invalid_argument("Unknown room exit destination");
      }
    }
    // The transit slot must be present but empty, which keeps up and down at indexes 5 and 6. A
    // destination that is no host room has already failed in the loop with the other message.
    if (!room[kTransitExitSlot].empty()) throw std::invalid_argument("Environment transit is not supported");
    contract.roomExits.emplace(member.key(), std::move(room));
  }
  if (contract.roomExits.size() != contract.rooms.size()) throw std::invalid_argument("Missing host room exits");
}

// Every ordinary edge must also be a directed exit and have its reverse among the ordinary ones.
// For an edge from A to B the loop later reaches B to A too, so both directions are proven to be
// directed exits.
void checkOrdinaryTopology(const PackageHostContract& contract) {
  for (const auto& edge : contract.ordinaryExits) {
    if (!contract.directedExits.contains(edge) || !contract.ordinaryExits.contains({edge.second, edge.first})) {
      throw std::invalid_argument("Invalid ordinary topology");
    }
  }
}

// An empty subset passes, which covers a host that leaves out "sealedRooms".
void checkRoomSubset(const TextSet& subset, const TextSet& rooms, const char* message) {
  for (const auto& room : subset) {
    if (!rooms.contains(room)) throw std::invalid_argument(message);
  }
}

void readSpecies(const Json& host, PackageHostContract& contract) {
  const Json& species = host.at("species");
  if (!species.is_array() || species.size() > kMaxHostSpecies) throw std::invalid_argument("Invalid package array");
  // One bit more than the highest species number, so a number is its own index and bit 0 stays
  // unused.
  std::bitset<kMaxHostSpecies + 1> known;
  for (const Json& element : species) {
    const auto number = static_cast<std::size_t>(readPackageInteger(element, 1, 493));
    if (known.test(number)) throw std::invalid_argument("Duplicate host species");
    known.set(number);
  }
  // The bits are captured by value, so the test stays usable after this function returns. The
  // range is compared first because std::bitset::test throws on an index outside the set. An empty
  // list still installs a test, one that answers false for every number.
  contract.species = [known](std::int32_t number) {
    return number >= 1 && static_cast<std::size_t>(number) <= kMaxHostSpecies &&
           known.test(static_cast<std::size_t>(number));
  };
}

// Each record holds actor, identity, room, name and description in that order. An actor may appear
// once, while an identity may be shared by several records. Needs the base actors, rooms and text
// keys read before it.
void readBasePhysicalActors(const Json& host, PackageHostContract& contract) {
  const Json& records = host.at("basePhysicalActors");
  if (!records.is_array() || records.size() > kMaxBasePhysicalActors) {
    throw std::invalid_argument("Invalid package array");
  }
  TextSet seen;
  for (const Json& record : records) {
    if (!record.is_array() || record.size() > 5) throw std::invalid_argument("Invalid package array");
    if (record.size() != 5) throw std::invalid_argument("Invalid base participant");
    BasePhysicalActor actor;
    actor.actor = readPackageIdentity(record[0]);
    actor.identity = readPackageIdentity(record[1]);
    actor.room = readPackageIdentity(record[2]);
    actor.name = readPackageText(record[3], 256);
    actor.description = readPackageText(record[4], 256);
    const bool known = contract.baseActors.contains(actor.actor) && contract.baseActors.contains(actor.identity) &&
                       contract.rooms.contains(actor.room) && contract.textKeys.contains(actor.name) &&
                       (actor.description.empty() || contract.textKeys.contains(actor.description)) &&
                       !seen.contains(actor.actor);
    if (!known) throw std::invalid_argument("Unknown base participant resource");
    // Must come before the push, which moves the actor text out of the record.
    seen.insert(actor.actor);
    contract.basePhysicalActors.push_back(std::move(actor));
  }
}

}  // namespace

bool isValidHostApiVersion(const ScriptApiVersion& version) {
  return version.major >= 1 && version.major <= 999999 && version.minor >= 0 && version.minor <= 999999 &&
         version.patch >= 0 && version.patch <= 999999;
}

// The set should be empty on entry: an element already in it counts as a duplicate, just like one
// repeated in the list.
void readBootstrapResources(const Json& host, std::string_view member, TextSet& resources, std::size_t maximumCount) {
  const Json& list = host.at(member);
  if (!list.is_array() || list.size() > maximumCount) throw std::invalid_argument("Invalid package array");
  for (const Json& element : list) {
    if (!resources.insert(readPackageText(element, 256)).second) {
      throw std::invalid_argument("Duplicate bootstrap resource");
    }
  }
}

// Edges are directed, so [A, B] and [B, A] are two different edges, while a second [A, B] throws.
void readHostEdges(const Json& host, const TextSet& rooms, std::string_view member, RoomEdgeSet& edges) {
  const Json& list = host.at(member);
  if (!list.is_array() || list.size() > kMaxHostEdges) throw std::invalid_argument("Invalid package array");
  for (const Json& edge : list) {
    if (!edge.is_array() || edge.size() > 2) throw std::invalid_argument("Invalid package array");
    if (edge.size() != 2) throw std::invalid_argument("Invalid host edge");
    std::string from = readPackageIdentity(edge[0]);
    std::string to = readPackageIdentity(edge[1]);
    // The room lookups run before the emplace, so the texts are moved from only once both are
    // known.
    if (!rooms.contains(from) || !rooms.contains(to) || !edges.emplace(std::move(from), std::move(to)).second) {
      throw std::invalid_argument("Invalid host edge identity");
    }
  }
}

PackageHostContract loadBootstrap(std::string_view text, const ScriptApiVersion& version, MoveLegalityTest moveLegality,
                                  PackageSetPosition* position) {
  if (!isValidHostApiVersion(version)) throw std::invalid_argument("Invalid host Lua API");
  const Json root = parseBoundedJson(text.data(), text.data() + text.size(), packageInputPolicy());
  checkPackageFields(root, {"schema", "host", "registry"});
  // Called only for its check: the range 1 to 1 leaves 1 as the one accepted schema.
  readPackageInteger(root.at("schema"), 1, 1);

  const Json& host = root.at("host");
  checkPackageFields(host, {"baseWorld", "rooms", "items", "audio", "music", "textKeys", "clientCapabilities",
                            "baseActors", "ordinaryRooms", "stableRooms", "sealedRooms", "roomBounds", "roomExits",
                            "directedExits", "ordinaryExits", "species", "basePhysicalActors"});

  PackageHostContract contract;
  contract.apiVersion = version;
  contract.baseWorld = readPackageText(host.at("baseWorld"), 128);
  readBootstrapResources(host, "rooms", contract.rooms, kMaxRoomMembers);
  readBootstrapResources(host, "items", contract.items, 16384);
  readBootstrapResources(host, "audio", contract.audio, 16384);
  // Without this test the at() inside the reader would throw for a missing list. When the list is
  // missing the set stays empty, and readTrainerMusic then refuses every non-empty music text.
  if (host.contains("music")) readBootstrapResources(host, "music", contract.music, 4096);
  readBootstrapResources(host, "textKeys", contract.textKeys, 131072);
  readBootstrapResources(host, "clientCapabilities", contract.clientCapabilities, 256);
  readBootstrapResources(host, "baseActors", contract.baseActors, 16384);
  readBootstrapResources(host, "ordinaryRooms", contract.ordinaryRooms, kMaxRoomMembers);
  readBootstrapResources(host, "stableRooms", contract.stableRooms, kMaxRoomMembers);
  if (host.contains("sealedRooms")) readBootstrapResources(host, "sealedRooms", contract.sealedRooms, kMaxRoomMembers);

  readRoomBounds(host, contract);
  readRoomExits(host, contract);
  readHostEdges(host, contract.rooms, "directedExits", contract.directedExits);
  readHostEdges(host, contract.rooms, "ordinaryExits", contract.ordinaryExits);
  // Has to wait until both edge sets are complete, because it compares one with the other.
  checkOrdinaryTopology(contract);
  checkRoomSubset(contract.ordinaryRooms, contract.rooms, "Unknown ordinary room");
  checkRoomSubset(contract.stableRooms, contract.rooms, "Unknown stable room");
  checkRoomSubset(contract.sealedRooms, contract.rooms, "Unknown sealed room");
  readSpecies(host, contract);
  readBasePhysicalActors(host, contract);

  contract.moveLegality = std::move(moveLegality);
  // readPackageSet takes text, so the parsed member is written out again.
  const std::string registryText = root.at("registry").dump();
  // contract.registry is still null while the package set is being read, so code reached from here
  // must not use it.
  contract.registry = readPackageSet(registryText, contract, PackageRepresentation::executable, position);
  return contract;
}

}  // namespace yorl::scriptPackages
