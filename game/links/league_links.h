// What the League offers the other feature groups: the beaten state of trainers, the hall doors, the entry on the
// forecourt, its talk, its victory and its end. Found through the feature list.
#pragma once

#include <string>
#include <string_view>

#include "core/localized_text.h"

namespace yorl {

class Game;
class State;
struct Actor;

class LeagueOperations {
 public:
  virtual ~LeagueOperations() = default;
  // Whether the trainer counts as beaten: a League opponent during a challenge only once won in this attempt, the
  // last opponent outside a challenge once the League was won, anyone else by the beaten set.
  virtual bool trainerDefeated(const Actor& actor) const = 0;
  // The same for a trainer known only by its identifier (a package script's observations).
  virtual bool trainerIdDefeated(const std::string& id) const = 0;
  // Whether a scripted battle with the character may start now.
  virtual bool leagueBattleAllowed(const Actor& actor) const = 0;
  // Forgets the running challenge and its won opponents.
  virtual void endLeagueChallenge() = 0;
  // After every won trainer battle, once the beaten set is updated: advances or wins the running challenge.
  virtual void leagueAnnounceVictory(const std::string& trainer) = 0;
  // Why the League closes the step between the two rooms; empty when it allows it.
  virtual LocalizedText leagueHallDoor(const std::string& from, const std::string& to) const = 0;
  // A step from the forecourt toward the first hall without a challenge: the briefing and the entry menu instead of
  // the step; true when it took the step's place.
  virtual bool leagueEntryStep(const std::string& from, const std::string& to) = 0;
  // A talk the League answers itself (the historian, an opponent before the challenge); true when handled.
  virtual bool leagueDoors(const Actor& actor) = 0;
  // Opens "leagueentry" or "leagueabort"; std::invalid_argument "Invalid League menu kind" otherwise.
  virtual void openLeagueMenu(const std::string& kind) = 0;
  // True while a League challenge runs (between its entry and its victory, defeat or end).
  virtual bool leagueChallengeActive() const = 0;
};

// Adds the trainer to the beaten set, except the champion during a challenge: there it counts only as won in the
// attempt, and in the beaten set it would mean that the League had been won.
void addBeatenTrainer(State& state, std::string_view trainer);

// The game's League; std::logic_error when no feature runs it.
LeagueOperations& league(const Game& game);

}  // namespace yorl
