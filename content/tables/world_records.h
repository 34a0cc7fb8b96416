// Records of rooms and what stands in them: portals, characters, objects, encounter slots, water access, weather.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/battle_time.h"
#include "content/zevuduz.h"
#include "core/localized_text.h"

namespace yorl {

// The empty text: renders as the empty string in every language.
inline LocalizedText emptyText() { return LocalizedText(std::string()); }

// One wild encounter slot; the same record serves the timed populations.
struct EncounterSlot {
  // National species number.
  std::int32_t species = 0;
  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;
  std::int32_t weight = 0;

  bool operator==(const EncounterSlot&) const = default;
};

struct TrainerOptions {
  // The trainer challenges the player on entering the room while present and unbeaten.
  bool automatic = false;
  // 0 the basic opponent, 1 the trained opponent.
  std::int32_t ai = 0;
  bool rematch = true;
  std::string encounterMusic;
  std::string battleMusic;
};

// One character of a room.
struct Actor {
  std::string id;
  LocalizedText name = emptyText();
  LocalizedText dialogue = emptyText();
  LocalizedText afterDialogue = emptyText();
  // Decides which feature handles a conversation; compared bytewise.
  std::string role;
  // An item identifier; for a "survey" character the species to register, separated by ",".
  std::string requiredItem;
  std::string giftItem;
  std::string badge;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::vector<Zevuduz> team;
  // Further teams; a tower fighter battles with one of `team` and these, chosen at random.
  std::vector<std::vector<Zevuduz>> alternativeTeams;
  // Money given for a victory or a finished quest.
  std::int32_t reward = 0;
  TrainerOptions trainerOptions;
  LocalizedText shortDescription = emptyText();
};

// One interactive object of a room.
struct WorldObject {
  std::string id;
  LocalizedText name = emptyText();
  // Such as "item", "tree", "hidden", or "hm_" and a move for a field discovery.
  std::string kind;
  LocalizedText text = emptyText();
  std::string item;
  std::int32_t x = 0;
  std::int32_t y = 0;
  LocalizedText shortDescription = emptyText();
};

struct Portal {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t targetX = 0;
  std::int32_t targetY = 0;
  // The target room; not checked by the load.
  std::string target;
};

// Exits in this order.
enum ExitDirection : std::size_t { kNorth = 0, kSouth = 1, kWest = 2, kEast = 3 };

// One room of the world.
struct Map {
  gen4::BattleTerrain battleTerrain = gen4::BattleTerrain::Building;
  std::string id;
  std::string secondText;
  // Byte length of every grid row.
  std::int32_t width = 0;
  std::int32_t height = 0;
  // The room's text map; never goes through the catalog.
  std::vector<std::string> grid;
  std::vector<Actor> actors;
  std::vector<Portal> portals;
  std::vector<EncounterSlot> encounters;
  std::vector<WorldObject> objects;
  LocalizedText description = emptyText();
  LocalizedText longDescription = emptyText();
  // North, south, west, east; empty means no exit that way.
  std::array<std::string, 4> exits;
  // "water" marks a water room, "interior" an indoor room.
  std::string terrain = "interior";
  std::string areaKind = "town";
  std::string surface = "none";
  std::string music;
  std::string weatherArea = "settlement";
  // Percent per step before the lead's modifiers, 0 to 100.
  std::int32_t encounterRate = 0;
  // No gate while empty.
  std::string gateTrainer;
  // Empty blocks every destination.
  std::string gateTarget;
  LocalizedText gateMessage = emptyText();
  std::int32_t floor = 0;
  std::string stairsUp;
  std::string stairsDown;
};

// An extra condition on one water connection, kept as the row gave it.
struct WaterAccessRule {
  std::string from;
  // A content condition; the connection is open while it holds.
  std::string condition;
  LocalizedText text = emptyText();
};

// Weather of every room of one area: all day when `hours` is empty, else in the listed hours.
struct AreaWeather {
  std::string area;
  // "sun", "sand", "rain" or "hail".
  std::string weather;
  std::set<std::int32_t> hours;
};

}  // namespace yorl
