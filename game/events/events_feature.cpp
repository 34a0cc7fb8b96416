// The events group's menus: which it owns, and how a choice, help and back find their handler.
#include "game/events/events_feature.h"

#include <iterator>

#include "content/database.h"
#include "core/calendar/calendar_days.h"
#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/calendar/weekday_flags.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Connects the events group to the game: it names the menus the group owns and passes
// interactions, choices, help and back to the code behind them, going by the menu id. Event
// characters are tried before the code for the "raziz:" menus. Two members carry state between
// calls: partner_, whose round decides whether the player is held and saving refused, and session_
// for the talk with a show host. The day's swarm is also picked here, from the clock and the
// broadcasts alone, so nothing about it is stored.
constexpr MenuIdPattern kEventMenus[] = {
    menuNamed("calendar"),
    menuPrefix("event:"),
    menuNamed("partnerpick"),
    menuNamed("partnerround"),
    menuPrefix("raziz:"),
    menuNamed("raziz:answerconfirm", MenuRole::Question),
    menuNamed("raziz:prizeconfirm", MenuRole::Question),
};

}  // namespace

std::span<const MenuIdPattern> EventsFeature::menuIds() const { return kEventMenus; }

// The second handler runs only when the first returns false, so eventInteraction must return true
// whenever it has presented something. choose relies on the same rule.
bool EventsFeature::interact(const Actor& actor) { return eventInteraction(actor) || razizInteraction(actor); }

bool EventsFeature::choose(const std::string& menuId, int row) {
  return eventChoice(menuId, row) || razizChoice(menuId, row);
}

bool EventsFeature::help(const std::string& menuId, int row) {
  if (menuId == "partnerround") {
    partnerMoveHelp();
    return true;
  }
  if (menuId == "partnerpick") {
    const auto& party = tools_.state.party;
    // The rows of the selection stand for party members by position, so a row outside the party
    // has no one to describe and counts as unanswered.
    if (row < 0 || static_cast<std::size_t>(row) >= party.size()) return false;
    say(links_.get<ZevuduzTexts>().describeZevuduz(party[static_cast<std::size_t>(row)]));
    return true;
  }
  if (menuId.starts_with("event:")) return eventMenuHelp(menuId, row);
  // The calendar and the "raziz:" menus both end up here.
  return radioShowHelp();
}

bool EventsFeature::back(const std::string& menuId) {
  // Without a stored event there is no entry menu to return to, and the lookup in
  // openEventEntryMenu would throw for an empty id.
  if (menuId == "partnerpick" && !partner_.event.empty()) {
    openEventEntryMenu(partner_.event);
    return true;
  }
  if (menuId == "calendar") {
    // The weekdays are the keeper's own menu, opened from the room list: back there, on the keeper's row.
    const auto afresh = tools_.menus.backNavigationWhile(false);
    links_.get<WorldOperations>().showRoom();
    return true;
  }
  return radioShowBack();
}

void EventsFeature::refreshRows(const std::string& menuId, MenuRefresh moment) {
  // The row marked as today would otherwise stay on the old weekday when midnight passes with the
  // calendar open.
  if (moment == MenuRefresh::Action && menuId == "calendar") {
    tools_.menus.replaceRows(tools_.bindLocalizedMenu("calendar", eventCalendarEntries()));
  }
}

// True means the action was dealt with here; false lets it go on, either because no contest runs
// or because the action just reads the screen.
bool EventsFeature::holdAction(Action action) {
  if (!partner_.running()) return false;
  if (action == Action::Back) {
    // A round of -1 is what running() tests, so this alone frees the player and permits saving
    // again. The other contest fields keep their values until reset.
    partner_.round = -1;
    tools_.menus.close();
    tools_.menus.clearRows();
    tools_.present(tools_.localize("events.partner.cancelled", "The partner contest is over. No score is recorded."),
                   AudioEvent::MenuCancel, true);
    return true;
  }
  if (!readsScreen(action)) {
    tools_.present(tools_.localize("events.partner.finish_first", "Finish or cancel the partner contest first."),
                   AudioEvent::MenuMove, false);
    return true;
  }
  return false;
}

void EventsFeature::reset() {
  partner_ = PartnerContest();
  session_ = RadioShowSession();
}

Activity EventsFeature::activity() const {
  if (!partner_.running()) return {};
  return {.holdsPlayer = true,
          .maySave = false,
          .saveRefusal = {"persistence.save.partner_contest", "Please finish the partner contest first."}};
}

// Steps through the broadcasts by one each day and starts over after the last, so the order and
// number of the entries decide which area has its turn. An empty result means no swarm.
std::string EventsFeature::todaysSwarm() const {
  const auto& rooms = tools_.database.broadcasts;
  if (rooms.empty()) return {};
  const CalendarDay day = tools_.clock.today();
  // Only a day clock handed to the game can give an impossible date.
  if (!isCalendarDate(day.year, day.month, day.day)) return {};
  const std::int64_t count = static_cast<std::int64_t>(rooms.size());
  // The remainder of a negative number is negative in C++. With 5 rooms, day -1 gives -1, then -1
  // + 5 = 4, a valid index; day 12 gives 2.
  const std::int64_t index = (daysSinceEpoch(day.year, day.month, day.day) % count + count) % count;
  return std::next(rooms.begin(), static_cast<std::ptrdiff_t>(index))->first;
}

// Check and mark must use the same date text from the clock, or a festival marked today would not
// be found again.
bool EventsFeature::festivalUsedToday(const std::string& festival) const {
  return festivalUsedOn(tools_.state, festival, tools_.clock.todayText());
}

void EventsFeature::markFestivalToday(const std::string& festival) {
  markFestivalOn(tools_.state, festival, tools_.clock.todayText());
}

const Localization& EventsFeature::localization() const { return tools_.localization; }

void EventsFeature::say(const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); }

}  // namespace yorl
