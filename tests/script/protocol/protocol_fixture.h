// Shared pieces of the room protocol tests: the refusal text of a call, envelope texts, and a small package
// registry with two packages (one of them replaced by a transition), roaming and stationary environment actors,
// a world listener, a one-way ordinary exit and declared audio.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/packages/host_contract.h"
#include "script/packages/package_records.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_registry_writer.h"
#include "script/protocol/protocol_json.h"

namespace yorl::scriptProtocol::test {

inline constexpr std::string_view kInvalid = "Invalid script protocol message";

// The text of what the call threw: invalid-argument errors as they stand, the reader's and the JSON library's
// errors as "json", anything else as "other"; "" when it returned.
template <class Action>
std::string refusalOf(Action&& action) {
  try {
    action();
    return "";
  } catch (const std::invalid_argument& error) {
    return error.what();
  } catch (const nlohmann::json::exception&) {
    return "json";
  } catch (...) {
    return "other";
  }
}

inline const std::string kInteraction(48, 'a');

// Knows every well-formed text reference.
inline const TextRefPredicate kAnyKey = [](std::string_view) { return true; };

// A message effect object without parameters or count.
inline nlohmann::json messageJson(std::string_view key = "npc.hello") {
  return {{"kind", "message"}, {"key", key}, {"parameters", nlohmann::json::object()}, {"count", nullptr}};
}

inline EnvelopeHeader header(std::string room = "square") { return EnvelopeHeader{std::move(room), "007", 3}; }

// A message text of the type around the payload, with the envelope members given (the payload stays as written).
inline std::string envelopeText(std::string_view type, const nlohmann::json& payload,
                                const nlohmann::json& room = "square", const nlohmann::json& accountId = "007",
                                const nlohmann::json& generation = 3) {
  return nlohmann::json{
      {"type", type}, {"room", room}, {"accountId", accountId}, {"generation", generation}, {"payload", payload}}
      .dump();
}

// Two packages: "harbor_tales" (affected by the transition in the tests that name it) and "market_days". Rooms
// square, market and harbor; the only ordinary exits run square -> market (one way) and market -> harbor and back.
struct ProtocolRegistry {
  std::unique_ptr<scriptPackages::PackageRegistry> registry =
      scriptPackages::PackageRegistry::underConstruction(scriptPackages::PackageRepresentation::executable);
  scriptPackages::PackageHostContract contract;

  std::vector<std::string_view> pedlarArea;
  std::vector<std::string_view> guardArea;
  std::vector<std::string_view> boatmanArea;
  std::vector<scriptPackages::SceneTurnDeclaration> turns;
  std::vector<scriptPackages::EnvironmentSceneDeclaration> scenes;

  ProtocolRegistry() {
    scriptPackages::PackageRegistryWriter write(*registry);
    const auto text = [&](std::string_view value) { return write.text(value); };
    for (std::string_view id : {"harbor_tales", "market_days"}) {
      scriptPackages::PackageEntry entry;
      entry.id = text(id);
      write.add(entry);
    }
    write.declareAudio("market_days", "bell");
    write.declareAudio("harbor_tales", "gull");
    pedlarArea = {text("square"), text("market"), text("harbor")};
    guardArea = {text("market")};
    boatmanArea = {text("harbor")};
    turns = {{text("guard"), text("scene.one"), 0, text("")}, {text("guard_friend"), text("scene.two"), 0, text("")}};
    scenes = {{text("guard"), text("market"), text("greeting"), {}, turns}};

    scriptPackages::EnvironmentActorDeclaration pedlar;
    pedlar.actor = text("pedlar");
    pedlar.package = text("market_days");
    pedlar.spawn = text("square");
    pedlar.area = pedlarArea;
    pedlar.stationary = 0;
    pedlar.encounterSpecies = 25;
    pedlar.encounterMinLevel = 5;
    pedlar.encounterMaxLevel = 10;
    write.add(pedlar);

    scriptPackages::EnvironmentActorDeclaration guard;
    guard.actor = text("guard");
    guard.package = text("market_days");
    guard.spawn = text("market");
    guard.area = guardArea;
    guard.stationary = 1;
    guard.scenes = scenes;
    write.add(guard);

    scriptPackages::EnvironmentActorDeclaration boatman;
    boatman.actor = text("boatman");
    boatman.package = text("harbor_tales");
    boatman.spawn = text("harbor");
    boatman.area = boatmanArea;
    boatman.stationary = 0;
    write.add(boatman);

    scriptPackages::WorldListenerDeclaration crier;
    crier.id = text("crier");
    crier.package = text("market_days");
    write.add(crier);

    contract.ordinaryExits = {{"square", "market"}, {"market", "harbor"}, {"harbor", "market"}};
  }

  const scriptPackages::PackageRegistry& packages() const { return *registry; }
};

}  // namespace yorl::scriptProtocol::test
