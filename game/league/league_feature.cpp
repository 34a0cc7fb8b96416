// The League challenge: who counts as beaten, which doors open, how a challenge starts, advances and ends.
#include "game/league/league_feature.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "content/database.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/league/hall_feature.h"
#include "game/league/hall_of_fame.h"
#include "game/league/league_rules.h"
#include "game/party/battle_readiness.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kLeagueMenus[] = {menuNamed("leagueentry"), menuNamed("leagueabort", MenuRole::Confirmation)};

constexpr std::string_view kForecourt = "league";
constexpr std::string_view kFirstHall = "league1";

std::string wonFlag(std::string_view opponent) { return std::string(kLeagueWonPrefix) + std::string(opponent); }

}  // namespace

LeagueOperations& league(const Game& game) {
  LeagueOperations* found = game.findFeature<LeagueOperations>();
  if (found == nullptr) throw std::logic_error("No feature runs the League");
  return *found;
}

std::span<const MenuIdPattern> LeagueFeature::menuIds() const { return kLeagueMenus; }

void LeagueFeature::say(const std::string& text) { game_.present(text, AudioEvent::MenuMove, false); }

void LeagueFeature::closeMenu() {
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
}

bool LeagueFeature::help(const std::string& menuId, int) {
  if (!owns(menuId)) return false;
  say(game_.localize("league.help",
                     "The League challenge has five battles. You can use healing items you brought with you. If you "
                     "lose or end the challenge, your next attempt starts from the beginning. Saving between battles "
                     "preserves your current attempt."));
  return true;
}

bool LeagueFeature::back(const std::string& menuId) {
  if (menuId == "leagueentry") {
    closeMenu();
    say(game_.localize("league.stay", "You stay on the League forecourt."));
    return true;
  }
  if (menuId == "leagueabort") {
    game_.systemMenus().openMoreMenu();
    return true;
  }
  return false;
}

bool LeagueFeature::trainerDefeated(const Actor& actor) const {
  const State& state = game_.state;
  if (game_.leagueChallengeActive() && isLeagueTrainer(actor.id)) return state.flags.contains(wonFlag(actor.id));
  if (actor.id == kLeagueLastOpponent) return state.defeated.contains(std::string(kLeagueChampion));
  return state.defeated.contains(actor.id);
}

bool LeagueFeature::leagueBattleAllowed(const Actor& actor) const {
  const bool active = game_.leagueChallengeActive();
  const int opponent = leagueOpponentNumber(actor.id);
  if (opponent == 0) return !active;
  if (!active || leagueRoomIndex(game_.state.map) != opponent) return false;
  for (int earlier = 1; earlier < opponent; ++earlier) {
    if (!leagueOpponentWon(game_.state, earlier)) return false;
  }
  return true;
}

void LeagueFeature::endLeagueChallenge() {
  game_.state.flags.erase(std::string(kLeagueActiveFlag));
  for (const std::string_view opponent : kLeagueOpponents) game_.state.flags.erase(wonFlag(opponent));
}

void LeagueFeature::leagueAnnounceVictory(const std::string& trainer) {
  const int opponent = leagueOpponentNumber(trainer);
  if (!game_.leagueChallengeActive() || opponent == 0) return;
  State& state = game_.state;
  if (opponent < static_cast<int>(kLeagueOpponents.size())) {
    state.flags.insert(wonFlag(trainer));
    return;
  }
  state.addHallOfFameTeam(game_.todayCompactDate());
  state.defeated.insert(std::string(kLeagueChampion));
  endLeagueChallenge();
  say(game_.localize("league.complete", "You have won the entire League challenge! The Hall of Fame awaits."));
}

LocalizedText LeagueFeature::leagueHallDoor(const std::string& from, const std::string& to) const {
  const int origin = leagueRoomIndex(from);
  const int destination = leagueRoomIndex(to);
  if (!game_.leagueChallengeActive()) {
    if (origin < destination && destination > 1 && !game_.state.defeated.contains(std::string(kLeagueChampion))) {
      return localizedText("league.restart",
                           "The League challenge starts on the forecourt outside the first hall. Return there to "
                           "enter again.",
                           {});
    }
    return LocalizedText(std::string());
  }
  if (origin <= 0) return LocalizedText(std::string());
  if (destination <= origin) {
    return localizedText("league.closed",
                         "The door behind you is closed. To return to the forecourt, end the League challenge under "
                         "More options. All battles start over on your next attempt.",
                         {});
  }
  // The Hall of Fame has no opponent of its own; only the halls lead on.
  const bool beaten = origin <= static_cast<int>(kLeagueOpponents.size()) && leagueOpponentWon(game_.state, origin);
  if (!beaten) return localizedText("league.win_first", "Win the battle in this hall first.", {});
  return LocalizedText(std::string());
}

bool LeagueFeature::leagueEntryStep(const std::string& from, const std::string& to) {
  if (from != kForecourt || to != kFirstHall || game_.leagueChallengeActive()) return false;
  say(game_.localize("league.briefing",
                     "A League challenge consists of five battles. Beyond the first door, you cannot return to the "
                     "healing station. You can use healing items you brought with you. If you lose or end the "
                     "challenge, your next attempt starts from the beginning."));
  openLeagueMenu("leagueentry");
  return true;
}

bool LeagueFeature::leagueDoors(const Actor& actor) {
  if (actor.id == "historian" && game_.state.map == "hall") {
    hall_.hallMenu();
    return true;
  }
  if (!isLeagueTrainer(actor.id) || game_.leagueChallengeActive() ||
      game_.state.defeated.contains(std::string(kLeagueChampion))) {
    return false;
  }
  say(game_.localize("league.prepare",
                     "The League challenge starts on the forecourt. You can prepare there before entering the first "
                     "hall."));
  return true;
}

void LeagueFeature::openLeagueMenu(const std::string& kind) {
  std::vector<LocalizedText> rows;
  if (kind == "leagueentry") {
    rows = {localizedText("league.entry.prepare", "Prepare some more", {}),
            localizedText("league.entry.begin", "Begin the League challenge", {})};
  } else if (kind == "leagueabort") {
    rows = {localizedText("confirm.continue", "Continue the challenge", {}),
            localizedText("confirm.league_abort", "End the challenge and return to the forecourt", {})};
  } else {
    throw std::invalid_argument("Invalid League menu kind");
  }
  std::vector<std::string> rendered = game_.bindLocalizedMenu(kind, std::move(rows));
  game_.openMenu(kind, std::move(rendered), AudioEvent::MenuMove);
}

bool LeagueFeature::leagueChoice(const std::string& menuId, int row) {
  if (menuId == "leagueentry") {
    chooseEntry(row);
  } else if (menuId == "leagueabort") {
    chooseAbort(row);
  } else {
    return false;
  }
  return true;
}

void LeagueFeature::chooseEntry(int row) {
  closeMenu();
  if (row == 0) {
    say(game_.localize("league.stay", "You stay on the League forecourt."));
    return;
  }
  State& state = game_.state;
  if (state.map != kForecourt || game_.battleRunning() ||
      std::none_of(state.party.begin(), state.party.end(), ableToBattle)) {
    say(game_.localize("league.requirements",
                       "You need a team that can battle, and you must be on the League forecourt."));
    return;
  }
  // The victory records the team in the Hall of Fame; a team the Hall could not take never starts.
  try {
    (void)recordHallOfFameTeam(state, game_.todayCompactDate());
  } catch (const std::exception&) {
    say(game_.localize("league.record_unavailable",
                       "Your team cannot be registered in the Hall of Fame right now. The League challenge has not "
                       "started."));
    return;
  }
  endLeagueChallenge();
  state.flags.insert(std::string(kLeagueActiveFlag));
  game_.world().moveInDirection(kWest, false);
  // A refused or interrupted step never leaves a running challenge on the forecourt.
  if (state.map == kForecourt) endLeagueChallenge();
}

void LeagueFeature::chooseAbort(int row) {
  if (row == 0) {
    game_.systemMenus().openMoreMenu();
    return;
  }
  if (!game_.leagueChallengeActive() || game_.battleRunning()) {
    say(game_.localize("league.abort_between", "You can only end a League challenge between battles."));
    return;
  }
  endLeagueChallenge();
  State& state = game_.state;
  game_.setCurrentRoom(std::string(kForecourt));
  state.x = 3;
  state.y = 2;
  if (WorldFeature* world = game_.findFeature<WorldFeature>()) world->clearNavigationTarget();
  closeMenu();
  game_.present(game_.localize("league.aborted",
                               "You return to the League forecourt. The challenge is over; all five opponents will "
                               "battle you again on your next attempt. Your team and supplies remain as they are. ") +
                    game_.world().roomDescription(std::string(kForecourt), false) + game_.world().presenceText(),
                AudioEvent::DoorOpen, true);
}

bool LeagueFeature::openMainMenuDestination(const std::string& entry) {
  if (entry != "league_abort") return false;
  openLeagueMenu("leagueabort");
  return true;
}

bool LeagueFeature::leagueChallengeActive() const { return game_.leagueChallengeActive(); }

}  // namespace yorl
