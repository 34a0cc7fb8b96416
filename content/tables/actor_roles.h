// The roles a character of the tables ("actors.txt", column "role") may have: each is one the game's features answer
// when the player talks to the character. The table loader keeps roles as text; this list names the ones that mean
// something to the game.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace yorl {

inline constexpr std::array<std::string_view, 37> kActorRoles = {
    // People who talk, guide and hand out: plain talk, travel advice, the atlas boards, the train and ferry staff.
    "npc", "guide", "atlas", "train",
    // Battles: route trainers, Gym leaders and the Vodara Zozuv with its host, fighters and prize counter.
    "trainer", "leader", "tower", "towerfighter", "towerprizes",
    // Services of the towns: healing, storage, shops and machines, the Day Care, the link counters.
    "healer", "storage", "shop", "vending", "daycare", "link_battle", "link_trade",
    // Moves: the reminder, the deleter and the tutor.
    "move_reminder", "move_deleter", "tutor",
    // Errands and stories: quests, surveys of caught species, story steps, the craftsman, pastimes, gift stories.
    "quest", "survey", "story", "craft", "pastime", "gift",
    // Research posts and their researchers, events, the radio's password show and the phone contacts.
    "research", "research_station", "event", "raziz", "contact",
    // The town's own pastimes: the cry quiz, grooming, the photo studio, the name rater, lessons and the quiz.
    "cryquiz", "zevuduz_care", "memory_studio", "namerater", "mentor", "quiz",
    // Dig sites.
    "excavation"};

// True when the role is one of the list.
constexpr bool isActorRole(std::string_view role) {
  return std::find(kActorRoles.begin(), kActorRoles.end(), role) != kActorRoles.end();
}

// Characters that battle with their team: their team must not be empty.
constexpr bool isBattlingRole(std::string_view role) {
  return role == "trainer" || role == "leader" || role == "towerfighter";
}

}  // namespace yorl
