// The partner contest: its entry rows, the choice of the partner, the three tasks and their help.
#include "content/database.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/events/events_feature.h"
#include "game/events/partner_packages.h"
#include "game/links/moves_links.h"

namespace yorl {

namespace {

// Sits between the two fresh move scores, 35 and 10. A repeated suitable move earns 35 / 2 = 17,
// so after the first showing calm work is worth more. It is not halved when chosen again.
constexpr std::int32_t kCalmPoints = 20;

// Tested when a partner is picked, not when the list is built, so a member that fails it still has
// a row there.
bool canTakePart(const Zevuduz& member) { return member.eggSteps == 0 && member.hp > 0; }

// Valid while a contest is running, with round 0 to 2. The package is unsigned, so an upper bound
// is enough for it. A finished contest has round -1 and makes this throw rather than index the
// array with a huge converted value. The reference points into the list that is built once, so
// callers may keep it while they work.
const PartnerEventTask& currentTask(const PartnerContest& contest) {
  const auto& packages = partnerEventPackages();
  if (contest.package >= packages.size() || contest.round < 0 || contest.round > 2) {
    throw std::out_of_range("Invalid partner contest task");
  }
  return packages[contest.package].tasks[static_cast<std::size_t>(contest.round)];
}

}  // namespace

// Row 0 asks for the official attempt, row 1 for practice, row 2 reads the rules and row 3
// previews the tasks. No attempt is used here, even for row 0: partnerPick marks the day once a
// partner has been accepted.
void EventsFeature::partnerEntryChoice(const std::string& eventId, const LocalEvent& event, int row) {
  const Localization& language = tools_.localization;
  if (row == 2) {
    say(tools_.localize(
        "events.partner.rules",
        "Schedule: {days}. One official attempt per calendar day, used only when you confirm your partner; cancelling "
        "afterwards ends the attempt without a prize. Practice is always available, even on an official event day, "
        "and uses no attempt. Three tasks: a suitable type earns 35 points, another type 10; repeating a move halves "
        "its points, rounded down. Calm teamwork always earns 20. Friendship provides 0 to 15 starting points. Level "
        "and species give no bonus; no PP, items or experience are changed. First place requires 100 points, second "
        "place 75. Top prize: {item}. X/E describes your selection. B goes back.",
        {{"days", eventDaysText(event)}, {"item", localizedItemName(language, event.item)}}));
    return;
  }
  if (row == 3) {
    // Day and room are the same inputs partnerPick uses, so the preview names the package that
    // will be played as long as the date does not change in between.
    const PartnerEventPackage& package =
        partnerEventPackages()[partnerPackageOfDay(tools_.clock.todayText(), event.actorRoom)];
    std::string text = tools_.localize("events.partner.today_tasks", "Today's tasks: {package}. ",
                                       {{"package", render(package.name)}});
    for (std::size_t i = 0; i < package.tasks.size(); ++i) {
      text += tools_.localize("events.partner.preview_task", "{number}. {scene} Suitable types: {types}. ",
                              {{"number", std::to_string(i + 1)},
                               {"scene", render(package.tasks[i].scene)},
                               {"types", partnerTypesText(language, package.tasks[i])}});
    }
    say(text);
    return;
  }
  if (row != 0 && row != 1) return;
  partner_.official = row == 0;
  // Practice skips both tests, so it stays open on days without a contest and after the official
  // attempt is used.
  if (row == 0 && (!tools_.clock.scheduledToday(event.weekdays) || festivalUsedToday(eventId))) {
    say(tools_.localize("events.partner.today_unavailable",
                        "The official attempt is unavailable today. The next contest is on {day}. You can choose a "
                        "practice round at any time.",
                        {{"day", nextEventDayText(event)}}));
    return;
  }
  const auto& party = tools_.state.party;
  if (party.empty()) {
    say(tools_.localize("events.partner.bring", "Bring a partner with you."));
    return;
  }
  partner_.event = eventId;
  std::vector<LocalizedText> rows;
  // One row for each party member, in party order and without leaving anyone out, because
  // partnerPick uses the row directly as a party index. Skipping a member here would shift the
  // choice of those after it.
  for (const Zevuduz& member : party) {
    rows.push_back(LocalizedText(
        [member](const Localization& localization) { return localizedZevuduzName(localization, member, true); }));
  }
  openEventMenu("partnerpick", std::move(rows));
}

// Starts the contest with the party member at this row. A row outside the party makes at() throw.
// The order matters: the partner is checked first, then the day, and the attempt is marked last,
// so a refusal costs nothing.
void EventsFeature::partnerPick(int row) {
  const Zevuduz& member = tools_.state.party.at(static_cast<std::size_t>(row));
  if (!canTakePart(member)) {
    say(tools_.localize("events.partner.unavailable", "This partner cannot take part right now."));
    return;
  }
  const LocalEvent& event = tools_.database.events.at(partner_.event);
  // The entry row tested this already, but the date may have moved on while the partner list was
  // open, so the official attempt is tested again just before it is used.
  if (partner_.official) {
    // The event's weekdays are a text of digits, so the weekday number becomes its character: 3
    // becomes '3', which is found in a text such as "135".
    const char digit = static_cast<char>('0' + tools_.clock.currentWeekday());
    if (event.weekdays.find(digit) == std::string::npos || festivalUsedToday(partner_.event)) {
      say(tools_.localize("events.partner.try_unavailable",
                          "The official attempt is unavailable right now. Choose a practice round."));
      openEventEntryMenu(partner_.event);
      return;
    }
    // Marked before the first task is shown, so leaving the contest halfway does not give the
    // attempt back.
    markFestivalToday(partner_.event);
  }
  // Fixed for the whole contest: later tasks read the stored package, not the date, so passing
  // midnight between tasks does not change them.
  partner_.package = partnerPackageOfDay(tools_.clock.todayText(), event.actorRoom);
  // A position in the party, not a copy of the partner. The later steps look the member up again
  // by it, so the party order must stay the same until the contest ends.
  partner_.partner = row;
  partner_.round = 0;
  // Whole division: friendship 100 gives 5, 254 gives 14 and 255 gives 15. The cap takes effect
  // from 272 upwards. With 170 the partner starts on 10, so two suitable moves and one calm turn
  // make 10 + 35 + 35 + 20 = 100.
  partner_.score = std::min(member.friendship / 17, 15);
  // Without this, moves shown in an earlier contest would count as repeats in this one.
  partner_.shownMoves.clear();
  const std::string mode = partner_.official ? tools_.localize("events.partner.mode_official", "Official attempt")
                                             : tools_.localize("events.partner.mode_practice", "Practice round");
  say(tools_.localize("events.partner.start",
                      "{mode}. Your friendship earns {points} of up to 15 starting points. Three tasks; no battle and "
                      "no PP used.",
                      {{"mode", mode}, {"points", std::to_string(partner_.score)}}));
  partnerMenu();
}

// Says the current task and opens its rows: the partner's moves in their own order, then calm work
// as the last row. With two moves, rows 0 and 1 are the moves and row 2 is calm work.
// partnerRoundChoice and partnerMoveHelp rely on this order.
void EventsFeature::partnerMenu() {
  const PartnerEventTask& task = currentTask(partner_);
  const PartnerEventPackage& package = partnerEventPackages()[partner_.package];
  say(tools_.localize("events.partner.round", "{package}, task {round} of 3. {scene} Suitable types: {types}.",
                      {{"package", render(package.name)},
                       {"round", std::to_string(partner_.round + 1)},
                       {"scene", render(task.scene)},
                       {"types", partnerTypesText(tools_.localization, task)}}));
  const Zevuduz& member = tools_.state.party.at(static_cast<std::size_t>(partner_.partner));
  std::vector<LocalizedText> rows;
  for (const ZevuduzMove& move : member.moves) {
    rows.push_back(LocalizedText(
        [id = move.id](const Localization& localization) { return localizedMoveName(localization, id); }));
  }
  rows.push_back(localizedText("events.partner.calm", "Work calmly together", {}));
  openEventMenu("partnerround", std::move(rows));
}

// Scores the chosen row, then either opens the next task or ends the contest. The task is fetched
// before the round is advanced, so the points belong to the task the player has just heard.
void EventsFeature::partnerRoundChoice(int row) {
  const PartnerEventTask& task = currentTask(partner_);
  const Zevuduz& member = tools_.state.party.at(static_cast<std::size_t>(partner_.partner));
  std::int32_t points = kCalmPoints;
  std::string reason;
  // A row that is not a move position counts as calm work, so the last row needs no number of its
  // own.
  if (row >= 0 && static_cast<std::size_t>(row) < member.moves.size()) {
    const std::string& id = member.moves[static_cast<std::size_t>(row)].id;
    const std::int32_t type = partnerMoveType(tools_.database.moves.at(id), member);
    // insert both records the move and tells whether it was there before: the second part of its
    // result is false for a move already shown. The record spans all three tasks, so a move from
    // task 1 is a repeat in task 3.
    const bool repeated = !partner_.shownMoves.insert(id).second;
    points = partnerTaskPoints(task, type, repeated);
    // Suitability is read from the unrepeated score. A suitable repeat earns 17, which would fail
    // the comparison with 35 and be described as less suited.
    reason =
        partnerTaskPoints(task, type, false) == 35
            ? tools_.localize("events.partner.fit_result", "The move's type suits the task: 35 points.")
            : tools_.localize("events.partner.unfit_result", "The move's type is less suited to the task: 10 points.");
    if (repeated) {
      reason += tools_.localize("events.partner.repeat_result",
                                " This move has already been shown; its points are halved and rounded down.");
    }
    // The cry goes out with the result; it is no position of a menu, so the next task's menu keeps it.
    GameOutput cry;
    cry.sounds = {cryCueKeyFor(member.species, isShiny(member))};
    cry.waits = false;
    cry.excludedFromDisplay = true;
    tools_.outputs.push(std::move(cry));
  } else {
    reason = tools_.localize("events.partner.calm_result", "You worked calmly together: always 20 points.");
  }
  // For example, a start of 5, a suitable move, the same move suiting again and a calm turn give 5
  // + 35 + 17 + 20 = 77.
  partner_.score += points;
  tools_.present(
      tools_.localize(
          "events.partner.points", "{reason} The judges award {points} points. Running total: {score}.",
          {{"reason", reason}, {"points", std::to_string(points)}, {"score", std::to_string(partner_.score)}}),
      AudioEvent::MenuConfirm, true);
  ++partner_.round;
  if (partner_.round < 3) {
    // The next task is said with the result, in one answer: nothing waits for a key the player cannot know of,
    // and the row that Enter would choose next is the one just heard.
    partnerMenu();
    return;
  }
  // Marks the contest as finished, which makes currentTask refuse any further use. The menu is
  // closed before the result is spoken, so no old task row is left to choose.
  partner_.round = -1;
  tools_.menus.close();
  tools_.menus.clearRows();
  if (partner_.official) {
    announceContestResult(partner_.event, partner_.score);
  } else {
    say(tools_.localize("events.partner.practice_done",
                        "Practice complete: {score} points. No prize; your official daily attempt is unchanged.",
                        {{"score", std::to_string(partner_.score)}}));
  }
}

// Describes the focused row and what it would earn now, without changing the contest.
void EventsFeature::partnerMoveHelp() {
  const PartnerEventTask& task = currentTask(partner_);
  const Zevuduz& member = tools_.state.party.at(static_cast<std::size_t>(partner_.partner));
  const int row = tools_.menus.selection();
  if (row < 0 || static_cast<std::size_t>(row) >= member.moves.size()) {
    say(tools_.localize("events.partner.calm_help",
                        "You handle the task calmly together: 20 points, even if repeated. No PP or items are used."));
    return;
  }
  const Localization& language = tools_.localization;
  const std::string& id = member.moves[static_cast<std::size_t>(row)].id;
  const Move& move = tools_.database.moves.at(id);
  const std::int32_t type = partnerMoveType(move, member);
  // Looks the move up without inserting it, unlike partnerRoundChoice. Asking for help must not
  // turn the move's first showing into a repeat.
  const bool repeated = partner_.shownMoves.contains(id);
  const bool fits = partnerTaskPoints(task, type, false) == 35;
  say(tools_.localize(
      "events.partner.move_help",
      "{move}. {classification}{description}. {action} The judges assess the move's type: {types} suit this task. "
      "This move earns {points} points. {fit} {repeat} No PP are used; power and accuracy do not affect this contest.",
      {{"move", localizedMoveName(language, id)},
       {"classification", moveTypeCategoryText(tools_.localization, move, &member)},
       {"description", localizedMoveDescription(language, id)},
       {"action", render(task.use)},
       {"types", partnerTypesText(language, task)},
       {"points", std::to_string(partnerTaskPoints(task, type, repeated))},
       {"fit", fits ? tools_.localize("events.partner.fits", "Its type suits this task.")
                    : tools_.localize("events.partner.unfit", "Its type is less suited to this task.")},
       {"repeat", repeated ? tools_.localize("events.partner.repeat_help",
                                             "You have already shown this move, so its points are halved.")
                           : std::string()}}));
}

}  // namespace yorl
