// The checks of feature records kept in the progress flags: day stamps and letters, the League, daily rewards.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "content/database.h"
#include "core/refuse.h"
#include "game/records/album_snapshot.h"
#include "game/records/daily_reward_records.h"
#include "saves/state_checks.h"

namespace yorl {
namespace {

constexpr std::string_view kGlyphetPrefix = "glyphet:caught:";
constexpr std::array<std::string_view, 2> kCareDatePrefixes = {"festival:zevuduz_care:", "festival:zevuduz_grooming:"};

// Hall index n (1..5) is where opponent n waits; the forecourt is 0 and the Hall of Fame 6.
constexpr std::array<std::string_view, 7> kLeagueRooms = {"league",   "league1",        "league2", "league3",
                                                          "champion", "champion_final", "hall"};
constexpr std::array<std::string_view, 5> kLeagueOpponents = {"trainer_league1", "trainer_league2", "trainer_league3",
                                                              "trainer_champion", "trainer_league_voduz"};
constexpr std::string_view kLeagueWonPrefix = "league:won:";

int leagueRoomIndex(std::string_view room) {
  const auto found = std::find(kLeagueRooms.begin(), kLeagueRooms.end(), room);
  return found == kLeagueRooms.end() ? -1 : static_cast<int>(found - kLeagueRooms.begin());
}

bool leagueOpponentWon(const State& state, std::size_t opponent) {
  return state.flags.contains(std::string(kLeagueWonPrefix) + std::string(kLeagueOpponents[opponent - 1]));
}

void checkCareDates(const State& state, std::string_view prefix) {
  bool seen = false;
  for (auto flag = state.flags.lower_bound(std::string(prefix)); flag != state.flags.end() && flag->starts_with(prefix);
       ++flag) {
    if (seen || !parseCompactDate(std::string_view(*flag).substr(prefix.size()))) refuse("Ungültiges Pflegedatum");
    seen = true;
  }
}

}  // namespace

void validateFestivalAndGlyphetTags(const State& state) {
  state.checkFeedingRecords();
  (void)readAlbumSnapshots(state);
  for (const std::string_view prefix : kCareDatePrefixes) checkCareDates(state, prefix);
  for (auto flag = state.flags.lower_bound(std::string(kGlyphetPrefix));
       flag != state.flags.end() && flag->starts_with(kGlyphetPrefix); ++flag) {
    const char letter = flag->back();
    if (flag->size() != kGlyphetPrefix.size() + 1 || letter < 'A' || letter > 'Z') {
      refuse("Ungültiges Glyphet-Zeichen");
    }
  }
}

void validateLeagueProgress(const State& state) {
  const bool active = state.flags.contains("league:active");
  const int hall = leagueRoomIndex(state.map);
  if (active && (hall < 1 || hall > 5)) throw std::runtime_error("Ungültiger Standort einer laufenden Ligaserie.");
  const bool won1 = leagueOpponentWon(state, 1);
  const bool won2 = leagueOpponentWon(state, 2);
  const bool won3 = leagueOpponentWon(state, 3);
  const bool won4 = leagueOpponentWon(state, 4);
  const bool consistent = (!won1 || active) && (!won2 || (active && won1 && hall >= 2)) &&
                          (!won3 || (active && won1 && won2 && hall >= 3)) &&
                          (!won4 || (active && won3 && hall >= 4)) && !leagueOpponentWon(state, 5);
  if (!consistent) throw std::runtime_error("Ungültiger Fortschritt einer Ligaserie.");
  if (active) {
    for (int opponent = 1; opponent < hall; ++opponent) {
      if (!leagueOpponentWon(state, static_cast<std::size_t>(opponent))) {
        throw std::runtime_error("Fehlende Ligaprüfung im Spielstand.");
      }
    }
  }
  for (auto flag = state.flags.lower_bound("league:"); flag != state.flags.end() && flag->starts_with("league:");
       ++flag) {
    if (*flag == "league:active") continue;
    const bool won = flag->starts_with(kLeagueWonPrefix);
    const std::string_view opponent = won ? std::string_view(*flag).substr(kLeagueWonPrefix.size()) : "";
    const bool known =
        won && std::find(kLeagueOpponents.begin(), kLeagueOpponents.end(), opponent) != kLeagueOpponents.end();
    if (!known) throw std::runtime_error("Ungültige Ligaserie im Spielstand.");
  }
}

void validateDailyRewards(const State& state, const Database& database) {
  if (database.packageRegistry) (void)readDailyRewardRecords(state, *database.packageRegistry);
}

}  // namespace yorl
