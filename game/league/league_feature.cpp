// The League challenge: who counts as beaten, which doors open, how a challenge starts, advances and ends.
#include "game/league/league_feature.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/league/hall_feature.h"
#include "game/league/hall_of_fame.h"
#include "game/league/league_rules.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Carries a League attempt from the question on the forecourt to its end, with its progress held
// as flags in the shared state. The step toward the first hall opens a menu instead; choosing to
// begin clears leftover flags, sets the active flag and moves the player west. While that flag
// stands, the door, battle and defeat queries answer from the attempt's won flags, which each
// victory before the last extends. The last victory, an abort and a first step that fails end in
// endLeagueChallenge, which removes those flags again.
constexpr MenuIdPattern kLeagueMenus[] = {menuNamed("leagueentry", MenuRole::Question),
                                          menuNamed("leagueabort", MenuRole::Confirmation)};

// These must stay equal to entries 0 and 1 of kLeagueRooms: the entry step and the menus compare
// map names with them, while the door and battle rules look rooms up in that table.
constexpr std::string_view kForecourt = "league";
constexpr std::string_view kFirstHall = "league1";

// Gives for example "league:won:trainer_league1", the same string leagueOpponentWon builds from
// the table. A flag in another form would not count as a win.
std::string wonFlag(std::string_view opponent) { return std::string(kLeagueWonPrefix) + std::string(opponent); }

}  // namespace

std::span<const MenuIdPattern> LeagueFeature::menuIds() const { return kLeagueMenus; }

void LeagueFeature::say(const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); }

void LeagueFeature::closeMenu() {
  tools_.menus.close();
  tools_.menus.clearRows();
}

bool LeagueFeature::help(const std::string& menuId, int) {
  if (!owns(menuId)) return false;
  say(tools_.localize("league.help",
                      "The League challenge has five battles. You can use healing items you brought with you. If you "
                      "lose or end the challenge, your next attempt starts from the beginning. Saving between battles "
                      "preserves your current attempt."));
  return true;
}

// In both menus Back does what choosing row 0 does: it stays on the forecourt, or returns to the
// More menu with the challenge still running.
bool LeagueFeature::back(const std::string& menuId) {
  if (menuId == "leagueentry") {
    closeMenu();
    say(tools_.localize("league.stay", "You stay on the League forecourt."));
    return true;
  }
  if (menuId == "leagueabort") {
    links_.get<SystemMenuOperations>().openMoreMenu();
    return true;
  }
  return false;
}

// During a challenge a League opponent counts as beaten only by the won flag of this attempt, so
// opponents from an earlier attempt battle again. Everyone else is looked up in the lasting
// defeated set.
bool LeagueFeature::trainerIdDefeated(const std::string& id) const {
  const State& state = tools_.state;
  if (leagueChallengeActive() && isLeagueTrainer(id)) return state.flags.contains(wonFlag(id));
  // The final victory stores kLeagueChampion and not the last opponent's own id, so outside a
  // challenge the last opponent has to be looked up under that mark.
  if (id == kLeagueLastOpponent) return state.defeated.contains(std::string(kLeagueChampion));
  return state.defeated.contains(id);
}

// Trainers outside the League battle only while no challenge runs, League opponents only while one
// does. Hall numbers equal opponent numbers, so trainer_league3 (3) needs the room "league3"
// (index 3) and won flags for opponents 1 and 2. Whether the opponent was already beaten is not
// tested here.
bool LeagueFeature::leagueBattleAllowed(const Actor& actor) const {
  const bool active = leagueChallengeActive();
  const int opponent = leagueOpponentNumber(actor.id);
  if (opponent == 0) return !active;
  if (!active || leagueRoomIndex(tools_.state.map) != opponent) return false;
  for (int earlier = 1; earlier < opponent; ++earlier) {
    if (!leagueOpponentWon(tools_.state, earlier)) return false;
  }
  return true;
}

// Removes the active flag and the won flags but leaves the defeated set alone, so a League win
// survives it. Erasing an absent flag does nothing, which lets chooseEntry call it as a reset
// before a new attempt.
void LeagueFeature::endLeagueChallenge() {
  tools_.state.flags.erase(std::string(kLeagueActiveFlag));
  for (const std::string_view opponent : kLeagueOpponents) tools_.state.flags.erase(wonFlag(opponent));
}

// Does nothing outside a challenge or for a trainer who is not a League opponent. Opponents 1 to 4
// add their won flag; the fifth closes the challenge.
void LeagueFeature::leagueAnnounceVictory(const std::string& trainer) {
  const int opponent = leagueOpponentNumber(trainer);
  if (!leagueChallengeActive() || opponent == 0) return;
  State& state = tools_.state;
  // The last opponent gets no won flag, and validateLeagueProgress rejects a state that has one.
  if (opponent < static_cast<int>(kLeagueOpponents.size())) {
    state.flags.insert(wonFlag(trainer));
    return;
  }
  // Recording comes first: should it throw, the champion mark is not set and the challenge is
  // still running.
  state.addHallOfFameTeam(tools_.clock.todayCompactDate());
  // Inserted directly because addBeatenTrainer ignores this id while the active flag is set, as it
  // still is here.
  state.defeated.insert(std::string(kLeagueChampion));
  endLeagueChallenge();
  say(tools_.localize("league.complete", "You have won the entire League challenge! The Hall of Fame awaits."));
}

// Returns the reason a door stays shut, or an empty text when the League has no objection. Rooms
// are compared by their index in kLeagueRooms, where a room outside the League counts as -1.
LocalizedText LeagueFeature::leagueHallDoor(const std::string& from, const std::string& to) const {
  const int origin = leagueRoomIndex(from);
  const int destination = leagueRoomIndex(to);
  if (!leagueChallengeActive()) {
    // Without a challenge, moving forward past the first hall is refused until the League has been
    // won once. From "league1" to "league2" is 1 to 2 and is refused; from "league" to "league1"
    // has destination 1 and passes, because leagueEntryStep deals with that step.
    if (origin < destination && destination > 1 && !tools_.state.defeated.contains(std::string(kLeagueChampion))) {
      return localizedText("league.restart",
                           "The League challenge starts on the forecourt outside the first hall. Return there to "
                           "enter again.",
                           {});
    }
    return LocalizedText(std::string());
  }
  if (origin <= 0) return LocalizedText(std::string());
  // Covers the way back and also any exit from the League, since a room outside it has index -1
  // and is below every hall.
  if (destination <= origin) {
    return localizedText("league.closed",
                         "The door behind you is closed. To return to the forecourt, end the League challenge under "
                         "More options. All battles start over on your next attempt.",
                         {});
  }
  // The Hall of Fame has no opponent of its own; only the halls lead on.
  const bool beaten = origin <= static_cast<int>(kLeagueOpponents.size()) && leagueOpponentWon(tools_.state, origin);
  // In the Hall of Fame origin is 6, so the size test fails before leagueOpponentWon is called;
  // its at() would throw for that number.
  if (!beaten) return localizedText("league.win_first", "Win the battle in this hall first.", {});
  return LocalizedText(std::string());
}

// True means the step was replaced by the briefing and the entry menu. An active challenge makes
// it return false, so the same step no longer raises the question once chooseEntry has set the
// flag.
bool LeagueFeature::leagueEntryStep(const std::string& from, const std::string& to) {
  if (from != kForecourt || to != kFirstHall || leagueChallengeActive()) return false;
  say(tools_.localize("league.briefing",
                      "A League challenge consists of five battles. Beyond the first door, you cannot return to the "
                      "healing station. You can use healing items you brought with you. If you lose or end the "
                      "challenge, your next attempt starts from the beginning."));
  openLeagueMenu("leagueentry");
  return true;
}

// True means the conversation was dealt with here. A League opponent met without a challenge only
// points to the forecourt, and only until the first League win; after that the talk is passed on.
bool LeagueFeature::leagueDoors(const Actor& actor) {
  if (actor.id == "historian" && tools_.state.map == "hall") {
    hall_.historianTalk(actor);
    return true;
  }
  if (!isLeagueTrainer(actor.id) || leagueChallengeActive() ||
      tools_.state.defeated.contains(std::string(kLeagueChampion))) {
    return false;
  }
  say(tools_.localize("league.prepare",
                      "The League challenge starts on the forecourt. You can prepare there before entering the first "
                      "hall."));
  return true;
}

// The row order is fixed by chooseEntry and chooseAbort, which take row 0 as staying and any other
// row as going ahead. An unknown kind throws before a menu is bound or opened.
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
  std::vector<std::string> rendered = tools_.bindLocalizedMenu(kind, std::move(rows));
  // Both open on the row that stays: the question, what the second row does, comes first.
  tools_.askToConfirm(rendered.at(1));
  // The rows are moved away here, so the second row has to be read for the confirmation before
  // this call.
  tools_.openMenu(kind, std::move(rendered), AudioEvent::MenuMove);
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
  // Closed first, so every outcome below, refusals included, leaves the entry menu.
  closeMenu();
  if (row == 0) {
    say(tools_.localize("league.stay", "You stay on the League forecourt."));
    return;
  }
  State& state = tools_.state;
  // Checked at the moment of choosing, not when the menu opened. An empty party is refused too, as
  // none_of is true for an empty range.
  if (state.map != kForecourt || tools_.battleRunning() ||
      std::none_of(state.party.begin(), state.party.end(), ableToBattle)) {
    say(tools_.localize("league.requirements",
                        "You need a team that can battle, and you must be on the League forecourt."));
    return;
  }
  // The victory records the team in the Hall of Fame; a team the Hall could not take never starts.
  try {
    (void)recordHallOfFameTeam(state, tools_.clock.todayCompactDate());
  } catch (const std::exception&) {
    say(tools_.localize("league.record_unavailable",
                        "Your team cannot be registered in the Hall of Fame right now. The League challenge has not "
                        "started."));
    return;
  }
  endLeagueChallenge();
  // Set before the step west: leagueEntryStep lets the move from the forecourt to the first hall
  // pass only while this flag is present.
  state.flags.insert(std::string(kLeagueActiveFlag));
  links_.get<WorldOperations>().moveInDirection(kWest, false);
  // A refused or interrupted step never leaves a running challenge on the forecourt.
  if (state.map == kForecourt) endLeagueChallenge();
}

void LeagueFeature::chooseAbort(int row) {
  if (row == 0) {
    links_.get<SystemMenuOperations>().openMoreMenu();
    return;
  }
  // This refusal does not close the menu, and flags, room and position stay as they were.
  if (!leagueChallengeActive() || tools_.battleRunning()) {
    say(tools_.localize("league.abort_between", "You can only end a League challenge between battles."));
    return;
  }
  // The flags go before the room changes, so the state never holds an active challenge on the
  // forecourt, a combination validateLeagueProgress rejects.
  endLeagueChallenge();
  State& state = tools_.state;
  core_.setCurrentRoom(std::string(kForecourt));
  state.x = 3;
  state.y = 2;
  // The player has been moved without walking, so a target set earlier is dropped. The lookup may
  // find no navigation, hence the test.
  if (auto* navigation = links_.find<NavigationTargets>()) navigation->clearNavigationTarget();
  closeMenu();
  // The forecourt is named as on every arrival: the player hears where they now stand.
  tools_.present(tools_.localize("league.aborted",
                                 "You return to the League forecourt. The challenge is over; all five opponents will "
                                 "battle you again on your next attempt. Your team and supplies remain as they are. ") +
                     localizedRoomName(tools_.localization, kForecourt) + ". " +
                     links_.get<WorldOperations>().roomDescription(std::string(kForecourt), false) +
                     links_.get<WorldOperations>().presenceText(),
                 AudioEvent::DoorOpen, true);
}

// The namespace is spelled out because inside the class the plain name finds this member, which
// takes no argument, and not the free function.
bool LeagueFeature::leagueChallengeActive() const { return yorl::leagueChallengeActive(tools_.state); }

// Opens the menu without asking whether a challenge runs; chooseAbort makes that check when the
// second row is chosen.
bool LeagueFeature::openMainMenuDestination(const std::string& entry) {
  if (entry != "league_abort") return false;
  openLeagueMenu("leagueabort");
  return true;
}

}  // namespace yorl
