// The League's room and opponent tables and the check of a saved challenge.
#include "game/league/league_rules.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/localized_text.h"
#include "game/base/state.h"
#include "game/league/hall_of_fame.h"
#include "game/links/league_links.h"

namespace yorl {

// Translates room and trainer names into positions in two fixed tables and reads from the state's
// flags whether a challenge runs and who was beaten in it. Hall n holds opponent n, so the two
// numbers can be compared directly. validateLeagueProgress combines these lookups and throws when
// flags, room and party do not fit together.
int leagueRoomIndex(std::string_view room) {
  const auto found = std::find(kLeagueRooms.begin(), kLeagueRooms.end(), room);
  return found == kLeagueRooms.end() ? -1 : static_cast<int>(found - kLeagueRooms.begin());
}

// The position is shifted by one so that 0 is free to mean no opponent: trainer_league1 gives 1,
// trainer_league_voduz gives 5.
int leagueOpponentNumber(std::string_view id) {
  const auto found = std::find(kLeagueOpponents.begin(), kLeagueOpponents.end(), id);
  return found == kLeagueOpponents.end() ? 0 : static_cast<int>(found - kLeagueOpponents.begin()) + 1;
}

bool leagueChallengeActive(const State& state) { return state.flags.contains(std::string(kLeagueActiveFlag)); }

bool isLeagueTrainer(std::string_view id) { return leagueOpponentNumber(id) != 0; }

// Takes 1 to 5. For 0 the index wraps to a huge value, and at() throws for it as it does for 6.
bool leagueOpponentWon(const State& state, int opponent) {
  return state.flags.contains(std::string(kLeagueWonPrefix) +
                              std::string(kLeagueOpponents.at(static_cast<std::size_t>(opponent - 1))));
}

// The champion is only the fourth opponent, yet this id in the defeated set stands for a League
// win. It is therefore held back during a challenge, and leagueAnnounceVictory adds it after the
// fifth battle.
void addBeatenTrainer(State& state, std::string_view trainer) {
  if (trainer == kLeagueChampion && state.flags.contains(std::string(kLeagueActiveFlag))) return;
  state.defeated.insert(std::string(trainer));
}

void validateLeagueProgress(const State& state) {
  (void)readHallOfFame(state);
  const bool active = state.flags.contains(std::string(kLeagueActiveFlag));
  const int hall = leagueRoomIndex(state.map);
  if (active && (hall < 1 || hall > 5))
    throw FixedMessageError<std::runtime_error>(
        "Ungültiger Standort einer laufenden Ligaserie.",
        localizedText("league.saved.hall_invalid", "Invalid location of a League challenge in progress.", {}));
  // A running challenge ends in the Hall of Fame, so the party must be one the Hall can take.
  if (active) (void)recordHallOfFameTeam(state, "");
  const bool won1 = leagueOpponentWon(state, 1);
  const bool won2 = leagueOpponentWon(state, 2);
  const bool won3 = leagueOpponentWon(state, 3);
  const bool won4 = leagueOpponentWon(state, 4);
  // Each won flag needs an active challenge, the wins before it and a hall at least as far on: a
  // win over opponent 3 needs wins 1 and 2 and hall 3 or later. Win 4 names only win 3, whose own
  // condition already demands the first two. A fifth flag is always wrong, as the last victory
  // ends the challenge.
  const bool consistent = (!won1 || active) && (!won2 || (active && won1 && hall >= 2)) &&
                          (!won3 || (active && won1 && won2 && hall >= 3)) &&
                          (!won4 || (active && won3 && hall >= 4)) && !leagueOpponentWon(state, 5);
  if (!consistent)
    throw FixedMessageError<std::runtime_error>(
        "Ungültiger Fortschritt einer Ligaserie.",
        localizedText("league.saved.progress_invalid", "Invalid progress of a League challenge.", {}));
  if (active) {
    // The opposite direction: standing in hall 4 requires wins 1 to 3, while the opponent of the
    // current hall may still be unbeaten.
    for (int opponent = 1; opponent < hall; ++opponent) {
      if (!leagueOpponentWon(state, opponent))
        throw FixedMessageError<std::runtime_error>(
            "Fehlende Ligaprüfung im Spielstand.",
            localizedText("league.saved.trial_missing", "A League trial is missing from the save.", {}));
    }
  }
  // The flags are sorted, so those with this prefix lie next to each other and the walk can stop
  // at the first other one.
  for (auto flag = state.flags.lower_bound("league:"); flag != state.flags.end() && flag->starts_with("league:");
       ++flag) {
    if (*flag == kLeagueActiveFlag) continue;
    const bool known =
        flag->starts_with(kLeagueWonPrefix) && isLeagueTrainer(std::string_view(*flag).substr(kLeagueWonPrefix.size()));
    if (!known)
      throw FixedMessageError<std::runtime_error>(
          "Ungültige Ligaserie im Spielstand.",
          localizedText("league.saved.challenge_invalid", "Invalid League challenge in the save.", {}));
  }
}

}  // namespace yorl
