// Small package fixtures built in code: a three-room host, minimal packages and registries under construction.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "script/packages/host_contract.h"
#include "script/packages/package_readers.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_registry_writer.h"

namespace yorl::scriptPackages::testing {

inline constexpr ScriptApiVersion kHostApi{8, 4, 0};

// The exact refusal of an invalid-argument error, "json: ..." for a JSON library error, or "" on success.
template <class Action>
std::string refusalOf(Action&& action) {
  try {
    action();
    return "";
  } catch (const std::invalid_argument& error) {
    return error.what();
  } catch (const nlohmann::json::exception& error) {
    return std::string("json: ") + error.what();
  }
}

inline Json edge(std::string_view from, std::string_view to) { return Json::array({from, to}); }

// Three rooms (square and market of ordinary ground, harbor a stable room), five species, one base
// physical actor standing in the square.
inline Json hostMembers() {
  Json host = Json::object();
  host["baseWorld"] = "brindle";
  host["rooms"] = Json::array({"square", "market", "harbor"});
  host["items"] = Json::array({"potion", "ether", "game_coin", "oran_berry"});
  host["audio"] = Json::array({"bell", "chime"});
  host["music"] = Json::array({"battle_theme"});
  host["textKeys"] = Json::array({"host.elder.name", "host.elder.about", "terms.item.potion"});
  host["clientCapabilities"] = Json::array({"voice"});
  host["baseActors"] = Json::array({"elder", "elder_double"});
  host["ordinaryRooms"] = Json::array({"square", "market"});
  host["stableRooms"] = Json::array({"harbor"});
  host["roomBounds"] = Json::object(
      {{"square", Json::array({10, 5})}, {"market", Json::array({8, 8})}, {"harbor", Json::array({4, 4})}});
  host["roomExits"] = Json::object({{"square", Json::array({"market", "", "", "", "", "", ""})},
                                    {"market", Json::array({"", "square", "harbor", "", "", "", ""})},
                                    {"harbor", Json::array({"", "", "", "market", "", "", ""})}});
  host["directedExits"] = Json::array(
      {edge("square", "market"), edge("market", "square"), edge("market", "harbor"), edge("harbor", "market")});
  host["ordinaryExits"] = Json::array({edge("square", "market"), edge("market", "square")});
  host["species"] = Json::array({1, 4, 7, 25, 133});
  host["basePhysicalActors"] = Json::array({Json::array({"elder", "elder", "square", "host.elder.name", ""})});
  return host;
}

inline Json packageSet(Json packages, std::string_view baseWorld = "brindle") {
  return Json::object({{"schema", 1}, {"baseWorld", baseWorld}, {"packages", std::move(packages)}});
}

inline std::string bootstrapText(const Json& host, const Json& registry) {
  return Json::object({{"schema", 1}, {"host", host}, {"registry", registry}}).dump();
}

// Species 25 learns "thunder_shock" from level 1 and "thunderbolt" from level 20; nothing else is legal.
inline bool fakeMoveLegality(std::int32_t species, std::int32_t level, std::string_view move) {
  if (species != 25) return false;
  return move == "thunder_shock" || (move == "thunderbolt" && level >= 20);
}

// The contract of the fixture host, with an empty package set and the fake move rules installed.
inline PackageHostContract testContract() {
  return loadBootstrap(bootstrapText(hostMembers(), packageSet(Json::array())), kHostApi, fakeMoveLegality);
}

inline std::string revisionOf(char digit) { return std::string(64, digit); }

// The least a package must carry to compile.
inline Json minimalPackage(std::string_view id) {
  Json runtime = Json::object();
  runtime["schema"] = 1;
  runtime["id"] = id;
  runtime["api"] = "8.4.0";
  runtime["source"] = "return {}";
  runtime["declarations"] = Json::object();
  runtime["catalogs"] = Json::object();
  runtime["environment"] = Json::array();
  runtime["dailyRewards"] = Json::array();
  return Json::object({{"revision", revisionOf('a')}, {"runtime", std::move(runtime)}});
}

// A catalog document of a package with one form per message.
inline Json catalogOf(std::string_view domain, std::string_view language, std::initializer_list<std::string> keys) {
  Json messages = Json::object();
  for (const auto& key : keys) messages[key] = Json::object({{"forms", Json::array({"Text of " + key})}});
  return Json::object({{"domain", domain}, {"language", language}, {"messages", std::move(messages)}});
}

inline std::shared_ptr<const PackageRegistry> readSet(
    const Json& set, const PackageHostContract& contract,
    PackageRepresentation representation = PackageRepresentation::executable) {
  return readPackageSet(set.dump(), contract, representation);
}

// A registry under construction into which a test plants the records a section reader looks at.
struct RegistryUnderConstruction {
  std::unique_ptr<PackageRegistry> registry = PackageRegistry::underConstruction(PackageRepresentation::executable);
  PackageRegistryWriter write{*registry};

  std::string_view text(std::string_view value) { return write.text(value); }

  // A package actor with its world record and, when interactive, its interactive record.
  ActorDeclaration& addActor(std::string_view package, std::string_view id, std::string_view room,
                             std::string_view kind) {
    write.declareActorId(id);
    LegacyActorRecord world;
    world.id = text(id);
    world.room = text(room);
    world.kind = text(kind);
    write.add(world);
    ActorDeclaration actor;
    actor.id = world.id;
    actor.room = world.room;
    actor.package = text(package);
    return write.add(actor);
  }

  void addPackage(std::string_view id) {
    PackageEntry entry;
    entry.id = text(id);
    entry.revision = text(revisionOf('a'));
    write.add(entry);
  }
};

}  // namespace yorl::scriptPackages::testing
