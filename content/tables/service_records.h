// Records of the lesson, quiz, broadcast, contact, transit, NPC presence, research, service actor,
// exploration and learning tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

// One card entry of the learning quiz person; both are catalog keys.
struct LessonEntry {
  std::string labelKey;
  std::string textKey;
};

// One question of the learning quiz.
struct QuizQuestion {
  std::string id;
  LocalizedText topic;
  LocalizedText prompt;
  std::array<LocalizedText, 4> answers;
  // Index 0..3 of the right answer.
  std::int32_t correctAnswer = 0;
  LocalizedText explanation;
  // The topic category, such as "types" or "battle_stats".
  std::string category;
};

// The species the radio announces for a room with a daily swarm.
struct HabitatBroadcast {
  std::int32_t species = 0;
  std::string text;
};

// A trainer the player can phone; every text as written in "contacts.txt".
struct PhoneContact {
  std::string room;
  // Digits "0" (Monday) to "6" (Sunday).
  std::string weekdays;
  std::string call;
  std::string story2;
  std::string story3;
  // Two species numbers separated by ",".
  std::string reserves;
};

// What carries the passengers of a line: it sets how the departure and the ride sound.
enum class TransitKind { Train, Ship };

// One link of the train line, served by the station character of its origin room.
struct TransitLink {
  std::string origin;
  std::string destination;
  // A content condition that must hold to board.
  std::string boardingCondition;
  std::array<std::string, 4> texts;
  TransitKind kind = TransitKind::Train;
};

struct NpcObservation {
  // "world.npc_presence." + actor + "." + observation identity.
  std::string key;
  LocalizedText text;
};

// The presence of one actor: the actor it is present as, and what can be observed of it.
struct NpcPresence {
  std::string identity;
  std::vector<NpcObservation> observations;
  LocalizedText name;
};

// A research task of a station: observe the species by the method at the periods within the habitat rooms.
struct ResearchObservation {
  std::string researcher;
  std::string room;
  std::int32_t species = 0;
  // "ordinary", "walking", "fishing" or "surfing".
  std::string method;
  // Day period digits "0" to "2", each at most once, in the order written.
  std::string periods;
  std::string label;
  std::string description;
  std::string response;
  std::string extraText;
  std::vector<std::string> habitats;
};

// The five catalog keys of a gift actor's story.
struct GiftStory {
  std::string history;
  std::string motivation;
  std::string care;
  std::string farewell;
  std::string revisit;
};

// A grooming salon, or a pair of hairdressers with their weekdays.
struct CareService {
  // Weekday digits in ascending order.
  std::string olderWeekdays;
  std::string youngerWeekdays;
  bool grooming = false;
};

struct MemoryScene {
  std::string id;
  std::string title;
  std::string text;
};

// A place to dig for a buried item.
struct ExcavationSite {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t strikes = 0;
  std::int32_t rewardCount = 0;
  // One layer digit "1" to "3" per cell.
  std::string layers;
  std::string name;
  std::string rewardItem;
  std::string condition;
  // The cells that hold the buried item.
  std::vector<std::int32_t> cells;
  // The site may be dug again once its reward was collected.
  bool repeatable = false;
};

struct RadioWordGroup {
  std::string topic;
  std::array<std::string, 3> words;
  std::string identity;
  std::array<std::string, 3> wordIdentities;
};

struct RadioPrize {
  std::string item;
  std::int32_t points = 0;
};

// The daily password show of a radio host.
struct RadioProgram {
  std::string condition;
  std::int32_t maximumPoints = 0;
  std::vector<RadioWordGroup> groups;
  std::vector<RadioPrize> prizes;
};

// One option of an examinable character or object.
struct ExplorationOption {
  std::string label;
  std::string description;
  std::string response;
  std::string condition;
  // Empty, or a progress flag beginning with "explore:".
  std::string flag;
  std::string repeatResponse;
  bool collect = false;
  bool completesQuest = false;
  // The room the player must come from, or empty.
  std::string approachOrigin;
  std::string approachBlockedText;
  std::string identity;
};

struct ExplorationQuest {
  std::string condition;
  std::string blockedText;
};

// An exploration character is present while the appear condition holds and the leave condition does not.
struct ExplorationPresence {
  std::string appearCondition;
  std::string leaveCondition;
};

struct TutorService {
  // An identifier of the built-in tutor table.
  std::string service;
  std::string condition;
};

struct LearningOffer {
  std::string item;
  // "cash", "bp" or "game_coin".
  std::string currency;
  std::int32_t price = 0;
  std::string condition;
};

}  // namespace yorl
