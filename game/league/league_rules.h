// The League's fixed rooms and opponents, and the check of a saved challenge.
#pragma once

#include <array>
#include <string_view>

namespace yorl {

class State;

// Room index n (1..5) is the hall where opponent n waits; 0 is the forecourt and 6 the Hall of Fame.
inline constexpr std::array<std::string_view, 7> kLeagueRooms = {"league",   "league1",        "league2", "league3",
                                                                 "champion", "champion_final", "hall"};
// The opponents in challenge order; beating the last one wins the League.
inline constexpr std::array<std::string_view, 5> kLeagueOpponents = {
    "trainer_league1", "trainer_league2", "trainer_league3", "trainer_champion", "trainer_league_voduz"};
inline constexpr std::string_view kLeagueActiveFlag = "league:active";
inline constexpr std::string_view kLeagueWonPrefix = "league:won:";
// In the beaten set it means the League was won at least once; during a challenge it is kept out of it.
inline constexpr std::string_view kLeagueChampion = "trainer_champion";
inline constexpr std::string_view kLeagueLastOpponent = "trainer_league_voduz";

// The index of a League room, -1 for any other room.
int leagueRoomIndex(std::string_view room);
// 1..5 for a League opponent, 0 for anyone else.
int leagueOpponentNumber(std::string_view id);
// True for exactly the five opponents.
bool isLeagueTrainer(std::string_view id);
// Whether opponent n (1..5) has its won flag of the running attempt.
bool leagueOpponentWon(const State& state, int opponent);

// True while the state holds a running challenge.
bool leagueChallengeActive(const State& state);

// The saved challenge against the player's hall: the Hall of Fame must read, a running challenge must stand in a hall
// with a party the Hall could record, and the won flags must follow each other. Throws std::runtime_error with the
// fixed German texts (and the Hall's own errors); changes nothing.
void validateLeagueProgress(const State& state);

}  // namespace yorl
