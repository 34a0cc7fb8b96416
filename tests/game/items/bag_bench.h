// The party bench with a shop room, a cave and the actors that run a shop, for the Bag and shop tests that drive the
// features without a game object.
#pragma once

#include <string>

#include "game/party/party_menu_bench.h"

namespace yorl::test {

// Puts a room "mart" with one actor of the role into the database, makes it the current room and gives the actor
// a stock list of Potions, Repels and Ethers.
inline const Actor& addShopRoom(PartyMenuBench& harness, const std::string& role) {
  Map& mart = harness.database.maps["mart"];
  mart.id = "mart";
  Actor clerk;
  clerk.id = "clerk";
  clerk.role = role;
  clerk.dialogue = LocalizedText("Welcome!");
  mart.actors = {clerk};
  harness.database.shops["clerk"] = {"potion", "repel", "ether"};
  // The game reads shop stock through its package view, built from the content.
  harness.installOfflinePackageView();
  harness.game.state.map = "mart";
  return mart.actors.front();
}

// A cave room "grotto" as the current room.
inline void enterCave(PartyMenuBench& harness) {
  Map& cave = harness.database.maps["grotto"];
  cave.id = "grotto";
  cave.areaKind = "cave";
  harness.game.state.map = "grotto";
}

}  // namespace yorl::test
