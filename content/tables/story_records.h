// Records of the story, pastime, gift, contest, breeding, timed and travel tables.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/tables/world_records.h"
#include "core/localized_text.h"

namespace yorl {

// One story step of a character, under the step identifier.
struct StoryEntry {
  // A content condition.
  std::string condition;
  // One item, or several separated by "," from which the player picks one; empty asks for nothing.
  std::string handIn;
  std::string rewardItem;
  std::int32_t rewardCount = 1;
  // The step is an entry of the story journal.
  bool journal = false;
};

// One option a pastime character offers.
struct Pastime {
  LocalizedText label = emptyText();
  LocalizedText description = emptyText();
  LocalizedText response = emptyText();
  std::string fifthText;
  // Empty, or a progress flag beginning with "pastime:" that choosing the option sets.
  std::string flag;
  // Said instead of `response` once the flag is set.
  std::optional<LocalizedText> repeatResponse;
  // Unique among the options of one character.
  std::string identity;
};

// A way out of a room that stays closed until the condition holds.
struct StoryGate {
  // Empty blocks every way out of the room.
  std::string target;
  std::string condition;
  LocalizedText text = emptyText();
};

// The descriptions of a room once the condition holds.
struct RoomAfter {
  std::string condition;
  LocalizedText description = emptyText();
  LocalizedText longDescription = emptyText();
};

// A chapter of the travel journal.
struct Chapter {
  std::string id;
  std::string secondText;
  std::string condition;
  std::string fourthText;
};

// The Zevuduz a "gift" character hands over while the condition holds.
struct ZevuduzGift {
  std::int32_t species = 1;
  std::int32_t level = 5;
  std::string condition;
};

// One species of the catching contest population.
struct ContestEntry {
  std::int32_t species = 0;
  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;
  // A percentage; all weights add up to 100.
  std::int32_t weight = 0;
};

struct BreedingData {
  // 1 to 120 once loaded.
  std::int32_t eggCycles = 20;
  // "NONE" marks a species that cannot breed.
  std::string eggGroup1;
  std::string eggGroup2;
  std::string sixthText;
  std::set<std::string> eggMoves;
};

// Day periods of timed content: 0 morning, 1 day, 2 night.
inline constexpr std::size_t kDayPeriods = 3;

struct TimedRoomDescription {
  LocalizedText description = emptyText();
  LocalizedText longDescription = emptyText();
};

// One step of the main story line: beat the trainer, heading for the target room.
struct JourneyStep {
  std::string trainer;
  std::string target;
  LocalizedText hint = emptyText();
};

// A local event held by an event character on certain weekdays.
struct LocalEvent {
  // Such as "partner", "bug" or "fish".
  std::string kind;
  // Digits "0" to "6", Monday = 0.
  std::string weekdays;
  std::string item;
  std::string room;
  // The room that holds the event's character.
  std::string actorRoom;
};

struct AtlasRegion {
  std::string secondText;
  // The room that stands for the region.
  std::string anchor;
  std::string fourthText;
};

struct AtlasSite {
  std::string room;
  std::string secondText;
  // Such as "arena", "building", "center", "shop".
  std::string kind;
  std::string fourthText;
  std::string fifthText;
  // "discovered": listed only once the player has visited the room.
  std::string visibility;
};

// Where region travel to a region arrives.
struct RegionTravel {
  std::string region;
  std::string entryRoom;
  std::string descriptionKey;
  bool experimental = false;
  std::string condition;
};

struct NumberedRoute {
  std::int32_t number = 0;
  std::string thirdText;
  // A room of the route.
  std::string anchor;
  // The atlas region of the anchor.
  std::string region;
};

struct WaterEncounterSlot {
  std::int32_t species = 0;
  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;
  std::int32_t weight = 0;

  bool operator==(const WaterEncounterSlot&) const = default;
};

// Per water method ("old_rod", "good_rod", "super_rod", "surfing"), one slot list per day period.
using WaterProfile = std::map<std::string, std::array<std::vector<WaterEncounterSlot>, kDayPeriods>>;

}  // namespace yorl
