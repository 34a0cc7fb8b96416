// Shared fixture of the package fuzz targets: a small host contract and a package set with personal state.
#pragma once

#include <string_view>

#include "script/packages/host_contract.h"

namespace yorl::fuzz {

inline constexpr ScriptApiVersion kHostApi{8, 4, 0};

// Three rooms, a few resources and one base actor: enough for package sets to link against.
inline constexpr std::string_view kHostMembers = R"({
  "baseWorld": "brindle",
  "rooms": ["square", "market", "harbor"],
  "items": ["potion", "ether", "game_coin"],
  "audio": ["bell"], "music": ["theme"],
  "textKeys": ["host.elder.name", "terms.item.potion"],
  "clientCapabilities": ["voice"],
  "baseActors": ["elder"],
  "ordinaryRooms": ["square", "market"], "stableRooms": ["harbor"],
  "roomBounds": {"square": [10, 5], "market": [8, 8], "harbor": [4, 4]},
  "roomExits": {"square": ["market", "", "", "", "", "", ""], "market": ["", "square", "harbor", "", "", "", ""],
                "harbor": ["", "", "", "market", "", "", ""]},
  "directedExits": [["square", "market"], ["market", "square"], ["market", "harbor"], ["harbor", "market"]],
  "ordinaryExits": [["square", "market"], ["market", "square"]],
  "species": [1, 4, 7, 25],
  "basePhysicalActors": [["elder", "elder", "square", "host.elder.name", ""]]
})";

// One package whose personal state has an integer, a boolean backing a progress flag and a string.
inline constexpr std::string_view kStatefulSet = R"({"schema": 1, "baseWorld": "brindle", "packages": [
  {"revision": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
   "runtime": {"schema": 1, "id": "harbor", "api": "8.4.0", "source": "return {}",
               "declarations": {"personal_state": {"fields": {
                 "visits": {"type": "integer", "default": 0, "minimum": 0, "maximum": 10},
                 "bell": {"type": "boolean", "default": false, "progress_flag": "harbor:bell"},
                 "name": {"type": "string", "default": "x", "max_bytes": 8}}}},
               "catalogs": {}, "environment": [], "dailyRewards": []}}]})";

inline std::string bootstrapText(std::string_view registry) {
  return "{\"schema\": 1, \"host\": " + std::string(kHostMembers) + ", \"registry\": " + std::string(registry) + "}";
}

inline bool noMoves(std::int32_t, std::int32_t, std::string_view) { return false; }

// The host contract with an empty package set; aborts when the fixture itself no longer loads.
inline const scriptPackages::PackageHostContract& hostContract() {
  static const scriptPackages::PackageHostContract contract = scriptPackages::loadBootstrap(
      bootstrapText(R"({"schema": 1, "baseWorld": "brindle", "packages": []})"), kHostApi, noMoves);
  return contract;
}

}  // namespace yorl::fuzz
