// The whole saved game, its feeding records and the compact date form they use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"
#include "core/extension_fields.h"
#include "game/base/state_records.h"

namespace yorl {

class Database;

struct SaveDocumentMetadata;

// The audio levels of the settings, each in percent.
struct AudioMix {
  std::int32_t music = 100;
  std::int32_t effects = 100;
  std::int32_t ambience = 100;
  std::int32_t ducking = 72;

  bool operator==(const AudioMix&) const = default;
};

// Fields in their fixed order; the save formats write and read them field by field. The four
// Zevuduz lists are always handled in the order party, storage, daycare, nursery.
class State {
 public:
  // What the state keeps of the save document it was read from (members this version does not
  // interpret, provenance, package entries); empty for a game not read from one. Never changed in
  // place, so copies may share it.
  std::shared_ptr<const SaveDocumentMetadata> documentMetadata;
  // IANA zone the calendar day is counted in; not empty in a state of the current save format.
  std::string dailyZone;
  std::uint32_t trainerId = 65535;
  std::optional<TradeCheckpoint> trade;
  std::optional<PersonalActionReceipt> personalAction;
  std::optional<std::string> saveName;
  std::string multiplayerName;
  std::string playerName;
  std::string map = "home";
  std::int32_t x = 3;
  std::int32_t y = 2;
  std::vector<Zevuduz> party;
  std::vector<Zevuduz> storage;
  std::vector<Zevuduz> daycare;
  std::vector<Zevuduz> nursery;
  std::int32_t breedingSteps = 256;
  std::int32_t hatchSteps = 0;
  std::map<std::string, std::int32_t> inventory{{"ball", 5}, {"potion", 3}};
  std::set<std::string> flags;
  std::set<std::string> defeated;
  std::set<std::int32_t> caught;
  std::int32_t money = 300;
  bool audio = true;
  bool vibration = true;
  bool stereo = true;
  bool music = true;
  std::int32_t volume = 80;
  std::int32_t vibrationStrength = 70;
  // 0 follows the real clock; 1, 2 and 3 fix the hour at 7, 12 and 22.
  std::int32_t clockMode = 0;
  AudioMix mix;
  // Members of the "mix" and "settings" objects this version does not interpret, written back unchanged.
  ExtensionFields mixRetained;
  ExtensionFields settingsRetained;
  std::int32_t steps = 0;
  std::int32_t repel = 0;

  State() = default;
  State(const State&) = default;
  State(State&&) noexcept = default;
  State& operator=(const State&) = default;
  // Member-wise move in declared order; every place that replaces the whole state uses it.
  State& operator=(State&&) noexcept = default;
  ~State() = default;

  // How many of the item the Bag holds; 0 for an item it does not hold.
  std::int32_t bagCount(const std::string& item) const;
  // The newest feeding record kept as "cheese:day:" flags by older saves, or none.
  std::optional<FeedingDay> latestCheeseDay() const;
  // Validates the "cheese:day:" flags and every Zevuduz's feeding record; throws on the first bad one.
  void checkFeedingRecords() const;
  // Moves the "cheese:day:" flags into the Zevuduz's feeding records.
  void migrateCheeseDays();
  // Adds the Hall of Fame flag of the party as a new winning team (game/league/hall_of_fame.h); throws as that
  // recording does, changing nothing.
  void addHallOfFameTeam(const std::string& date);
  // Erases every progress flag that starts with the prefix.
  void erasePrefixedFlags(std::string_view prefix);
  // Erases every "watertrip:" flag: no water trip runs any more.
  void eraseWaterTrip();
  // Erases every "approach:" flag.
  void eraseApproachPaths();
  // Erases every "approach:" flag that does not end with ">" and the current map.
  void dropStaleApproachPaths();
  // A room that older saves used for a position on the water becomes its shore room, at the start position,
  // unless a water trip is stored.
  void migrateLegacyWaterPosition(const Database& database);
};

// True when the text is a valid calendar date of the form YYYYMMDD; never throws.
bool parseCompactDate(std::string_view text);

// Whether one step leads from the room to the other: one of its four neighbours, or its stairs up or down. False
// when the first is no room of the content.
bool approachRoomsLinked(const Database& database, const std::string& from, const std::string& to);

// At most one "approach:" flag, naming a step from a room to a neighbour or along its stairs; throws
// std::runtime_error.
void validateApproachPaths(const Database& database, const State& state);

}  // namespace yorl
