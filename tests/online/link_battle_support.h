// Helpers of the Link Battle tests: random legal teams as team texts, and the commands a side may give now.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_creation.h"
#include "game/base/mersenne_random.h"
#include "game/shipped_world.h"
#include "online/online_battle.h"
#include "online/online_team.h"

namespace yorl::test {

struct LinkTeamPools {
  std::vector<std::int32_t> species;
  std::vector<std::string> moves;
  std::vector<std::string> heldItems;
};

inline const LinkTeamPools& linkTeamPools() {
  static const LinkTeamPools pools = [] {
    const Database& database = shippedWorld();
    LinkTeamPools built;
    for (const auto& [number, species] : database.species) built.species.push_back(number);
    for (const auto& [id, move] : database.moves) {
      if (gen4::findMoveData(move.identifier) != nullptr) built.moves.push_back(id);
    }
    for (const auto& [id, item] : database.items) {
      if (item.category == "held" || item.category == "berry") built.heldItems.push_back(id);
    }
    return built;
  }();
  return pools;
}

// Draws with the standard generator's raw outputs only, so the same seed gives the same team everywhere.
inline std::size_t drawBelow(std::mt19937& keys, std::size_t count) { return keys() % count; }

// A legal team of `size` members drawn from the seed, as its team text.
inline std::string randomTeamText(std::mt19937& keys, std::size_t size) {
  const Database& database = shippedWorld();
  const LinkTeamPools& pools = linkTeamPools();
  MersenneRandom genes(keys());
  std::vector<Zevuduz> party;
  while (party.size() < size) {
    const std::int32_t species = pools.species[drawBelow(keys, pools.species.size())];
    const auto level = static_cast<std::int32_t>(1 + drawBelow(keys, 100));
    Zevuduz member = createZevuduz(database, species, level, &genes, 1);
    member.moves.clear();
    const std::size_t moves = 1 + drawBelow(keys, 4);
    while (member.moves.size() < moves) {
      const std::string& id = pools.moves[drawBelow(keys, pools.moves.size())];
      if (member.knowsMove(id)) continue;
      member.moves.push_back(ZevuduzMove{id, 0, static_cast<std::int32_t>(drawBelow(keys, 4)), {}});
    }
    if (drawBelow(keys, 3) == 0) member.heldItem = pools.heldItems[drawBelow(keys, pools.heldItems.size())];
    if (drawBelow(keys, 4) == 0) member.nickname = "N\"ick\\" + std::to_string(party.size());
    party.push_back(std::move(member));
  }
  return writeOnlineTeam(database, party);
}

// Every command the side may give now, in a fixed order: attacks, switches, replacements, wait; a forfeit last.
inline std::vector<OnlineCommand> legalCommands(const OnlineBattle& battle, std::uint32_t side) {
  std::vector<OnlineCommand> legal;
  const auto consider = [&](std::int32_t kind, std::int32_t index) {
    const OnlineCommand command{kind, index};
    if (validateOnlineCommand(battle, side, command).empty()) legal.push_back(command);
  };
  for (std::int32_t slot = 0; slot < 5; ++slot) consider(0, slot);
  for (std::int32_t kind : {1, 2}) {
    for (std::int32_t index = 0; index < 6; ++index) consider(kind, index);
  }
  consider(3, 0);
  consider(4, 0);
  return legal;
}

// A random legal command; a forfeit only rarely, and only when nothing else is legal otherwise.
inline OnlineCommand randomLegalCommand(const OnlineBattle& battle, std::uint32_t side, std::mt19937& keys) {
  const std::vector<OnlineCommand> legal = legalCommands(battle, side);
  if (legal.size() == 1 || drawBelow(keys, 400) == 0) return legal.back();
  // Attacks twice as often as switches keep battles short.
  const std::size_t pick = drawBelow(keys, legal.size() - 1);
  const std::size_t again = drawBelow(keys, legal.size() - 1);
  return legal[legal[pick].kind == 1 ? again : pick];
}

}  // namespace yorl::test
