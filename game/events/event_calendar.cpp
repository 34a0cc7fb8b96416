// Event characters, the week calendar, the hint characters and the announcement of a contest result.
#include <algorithm>

#include "content/database.h"
#include "content/world_text.h"
#include "content/world_text_keys.h"
#include "core/term_keys.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/calendar/weekday_flags.h"
#include "game/events/events_feature.h"
#include "game/links/items_links.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Runs the talk with event characters, from greeting to menu to chosen row, and hands out contest
// prizes. eventInteraction finds the event under the actor's id, presents the greeting and queues
// the menu as a later step. The menu id "event:" plus the event id carries the event over to
// eventChoice, which cuts it out again and picks the handler by kind. Weekdays are numbers 0 to 6
// throughout, serving as calendar rows and, as digits, as the entries of an event's weekdays text.
// announceContestResult stands apart from the menus and writes to the Bag and the flags.
LocalizedText weekdayText(std::int32_t day) {
  return LocalizedText([day](const Localization& localization) { return weekdayName(localization, day); });
}

// The kinds that readDay lists under a weekday. Hint characters and the calendar keeper are events
// too, but are left out of the listing.
bool listedKind(const std::string& kind) { return kind == "partner" || kind == "fish" || kind == "bug"; }

bool holdsItem(const std::vector<Zevuduz>& list, const std::string& item) {
  return std::any_of(list.begin(), list.end(), [&item](const Zevuduz& member) { return member.heldItem == item; });
}

// Adds one of the item when the Bag has room for it; false leaves the Bag as it was.
bool addOneToBag(const BagCapacity& bag, State& state, const std::string& item) {
  if (bag.bagRoomFor(item) < 1) return false;
  // Indexing creates a missing entry with count 0 first, so a new item ends up at 1.
  ++state.inventory[item];
  return true;
}

}  // namespace

// Event and character share one id, and the search covers only the event's actorRoom. Gives null
// when no actor there has the id, so callers must check; a room missing from the maps throws.
const Actor* EventsFeature::eventCharacter(const std::string& eventId, const LocalEvent& event) const {
  for (const Actor& actor : tools_.database.maps.at(event.actorRoom).actors) {
    if (actor.id == eventId) return &actor;
  }
  return nullptr;
}

// Returns false, with nothing presented, for an actor that is no event character; interact then
// offers the actor to razizInteraction.
bool EventsFeature::eventInteraction(const Actor& actor) {
  const auto found = tools_.database.events.find(actor.id);
  if (found == tools_.database.events.end()) return false;
  const LocalEvent& event = found->second;
  if (event.kind == "hint") {
    // Hints leave here because hintInteraction decides itself whether a menu follows. The shared
    // ending below would open the contest entry menu for them.
    hintInteraction(actor, event);
    return true;
  }
  if (event.kind == "calendar") {
    // The keeper greets first, as every event character does; the week follows once the greeting is heard.
    tools_.present(render(actor.name) + ": " + render(actor.dialogue), AudioEvent::NPCInteract, true);
    tools_.queueStep([this] { openEventMenu("calendar", eventCalendarEntries()); });
    return true;
  }
  if (event.kind == "bug" || event.kind == "fish" || event.kind == "partner") {
    // A contest held on some weekdays only: the greeting says whether today is one, so the entry agrees with it.
    const std::string day =
        tools_.clock.scheduledToday(event.weekdays)
            ? tools_.localize("events.contest.today", "The contest is held today.")
            : tools_.localize("events.contest.other_day", "There is no contest today. It is held on {days}.",
                              {{"days", eventDaysText(event)}});
    tools_.present(tools_.localize("events.contest.greeting", "{name}: {dialogue} {day}",
                                   {{"name", render(actor.name)}, {"dialogue", render(actor.dialogue)}, {"day", day}}),
                   AudioEvent::NPCInteract, true);
  } else {
    tools_.present(render(actor.name) + ": " + render(actor.dialogue), AudioEvent::NPCInteract, true);
  }
  // The step runs after this call has ended, so it holds its own copy of the id rather than the
  // actor reference.
  const std::string id = actor.id;
  tools_.queueStep([this, id] { openEventEntryMenu(id); });
  return true;
}

// Ends in one of three ways, tested in this order: the find was already collected, the player owns
// the item from elsewhere, or the clue is told and a menu offers to repeat it or mark the place.
// The first two open no menu.
void EventsFeature::hintInteraction(const Actor& actor, const LocalEvent& event) {
  const Localization& localization = tools_.localization;
  const std::string name = render(actor.name);
  const auto description = [&localization, &event] { return localizedItemDescription(localization, event.item); };
  for (const WorldObject& object : tools_.database.maps.at(event.room).objects) {
    // An object counts only when it holds the event's item and its own flag is set, so other
    // objects collected in the same room do not end the hint.
    if (object.item != event.item || !tools_.state.flags.contains("object:" + object.id)) continue;
    tools_.present(tools_.localize("events.hint.collected", "{name}: You have already collected my find. {description}",
                                   {{"name", name}, {"description", description()}}),
                   AudioEvent::NPCInteract, true);
    return;
  }
  const State& state = tools_.state;
  const auto bag = state.inventory.find(event.item);
  // The count is tested because an inventory entry may stand at zero. Items held by members of the
  // party, the storage or the daycare count as owned too.
  const bool owned = (bag != state.inventory.end() && bag->second > 0) || holdsItem(state.party, event.item) ||
                     holdsItem(state.storage, event.item) || holdsItem(state.daycare, event.item);
  if (owned) {
    tools_.present(
        tools_.localize(
            "events.hint.owned", "{name}: You already have {item} with you. {description}",
            {{"name", name}, {"item", localizedItemName(localization, event.item)}, {"description", description()}}),
        AudioEvent::NPCInteract, true);
    return;
  }
  tools_.present(name + ": " + render(actor.dialogue), AudioEvent::NPCInteract, true);
  const std::string id = actor.id;
  tools_.queueStep([this, id] {
    // The row order is fixed by hintChoice, which treats row 1 as marking the location and any
    // other row as repeating the clue.
    openEventMenu("event:" + id, {localizedText("events.hint.repeat", "Hear the clue again", {}),
                                  localizedText("events.hint.mark", "Mark the location", {})});
  });
}

// The row number is the weekday number, and eventChoice passes the row straight to readDay.
// Starting the list at today or leaving days out would make the choice read the wrong day.
std::vector<LocalizedText> EventsFeature::eventCalendarEntries() const {
  const std::int32_t today = tools_.clock.currentWeekday();
  std::vector<LocalizedText> rows;
  for (std::int32_t day = 0; day < 7; ++day) {
    rows.push_back(day == today ? localizedText("events.weekday.today", "{day}, today", {{"day", weekdayText(day)}})
                                : weekdayText(day));
  }
  return rows;
}

// The partner selection hands the party's entries over along with its rows; the other menus have
// rows alone.
void EventsFeature::openEventMenu(const std::string& id, std::vector<LocalizedText> rows) {
  if (id == "partnerpick") {
    tools_.openLocalizedMenu(id, std::move(rows), menuZevuduzEntries(tools_.state.party));
  } else {
    tools_.openLocalizedMenu(id, std::move(rows));
  }
}

// Opens the menu after the greeting, and again when the player goes back from partner selection.
// The order of the partner rows must match the cases of partnerEventHelp, which finds its text by
// row number.
void EventsFeature::openEventEntryMenu(const std::string& eventId) {
  const LocalEvent& event = tools_.database.events.at(eventId);
  tools_.outputs.startConversation();
  std::vector<LocalizedText> rows;
  if (event.kind == "partner") {
    rows = {localizedText("events.partner.official", "Enter the official contest", {}),
            localizedText("events.partner.practice", "Practice without entering", {}),
            localizedText("events.rules", "Rules and schedule", {}),
            localizedText("events.partner.preview", "Preview today's three tasks", {})};
  } else {
    rows = {localizedText("events.enter", "Enter the contest", {}),
            localizedText("events.rules", "Rules and schedule", {})};
  }
  openEventMenu("event:" + eventId, std::move(rows));
}

// Builds one text from two sources: the contests in the database, then the schedules of the script
// packages. A day without entries is just the weekday's name.
std::string EventsFeature::readDay(std::int32_t day) const {
  const Localization& localization = tools_.localization;
  std::string text = weekdayName(localization, day) + ". ";
  // Weekdays are stored as digits in a text: day 3 becomes '3' and is found in "135". This works
  // for one-digit days only.
  const char digit = static_cast<char>('0' + day);
  const auto entry = [this](const std::string& name, const std::string& room) {
    return tools_.localize("events.calendar.entry", "{name} in {room}. ",
                           {{"name", name}, {"room", localizedRoomName(tools_.localization, room)}},
                           {{"room", roomTerm(room)}});
  };
  for (const auto& [id, event] : tools_.database.events) {
    if (!listedKind(event.kind) || event.weekdays.find(digit) == std::string::npos) continue;
    // An event whose character is not in its room is passed over, since the entry needs the
    // character's name.
    if (const Actor* character = eventCharacter(id, event)) text += entry(render(character->name), event.actorRoom);
  }
  if (day <= 6) {
    for (const scriptPackages::ScheduleDeclaration& schedule :
         links_.get<ScriptPackages>().packageRegistry().schedules()) {
      // A schedule must ask for a calendar entry to be read here; being held on the day is not
      // enough.
      if (!schedule.calendarEntry || schedule.weekdays.find(digit) == std::string_view::npos) continue;
      const std::string name = keyText(checkWorldTextContext(std::string(schedule.name))).render(tools_.localization);
      text += entry(name, std::string(schedule.room));
    }
  }
  return text;
}

// Compares the whole ids first, then the "event:" prefix. False means the menu is not handled
// here, and choose goes on to razizChoice.
bool EventsFeature::eventChoice(const std::string& menuId, int row) {
  if (menuId == "partnerround") {
    partnerRoundChoice(row);
    return true;
  }
  if (menuId == "partnerpick") {
    partnerPick(row);
    return true;
  }
  if (menuId == "calendar") {
    say(readDay(row));
    return true;
  }
  if (!menuId.starts_with("event:")) return false;
  // "event:cup" gives "cup". The lookup below throws for an id that is not in the database.
  const std::string eventId = menuId.substr(std::string_view("event:").size());
  const LocalEvent& event = tools_.database.events.at(eventId);
  if (event.kind == "partner") {
    partnerEntryChoice(eventId, event, row);
  } else if (event.kind == "hint") {
    hintChoice(eventId, event, row);
  } else {
    contestEntryChoice(eventId, event, row);
  }
  return true;
}

void EventsFeature::hintChoice(const std::string& eventId, const LocalEvent& event, int row) {
  if (row == 1) {
    links_.get<NavigationTargets>().setNavigationTarget(event.room);
    return;
  }
  // Repeats the clue from the character's own dialogue, without the name in front. If the
  // character is not found, nothing is said.
  if (const Actor* character = eventCharacter(eventId, event)) say(render(character->dialogue));
}

std::string EventsFeature::eventDaysText(const LocalEvent& event) const {
  return weekdayDigitNames(tools_.localization, event.weekdays,
                           [this](std::int32_t day) { return weekdayName(tools_.localization, day); });
}

// Starts at tomorrow and ends a full week on, so today's weekday is tried last. With today 5 and
// weekdays "1", the third step gives (5 + 3) % 7 = 1.
std::string EventsFeature::nextEventDayText(const LocalEvent& event) const {
  const std::int32_t today = tools_.clock.currentWeekday();
  for (std::int32_t ahead = 1; ahead <= 7; ++ahead) {
    const std::int32_t day = (today + ahead) % 7;
    if (event.weekdays.find(static_cast<char>('0' + day)) != std::string::npos) {
      return weekdayName(tools_.localization, day);
    }
  }
  return {};
}

// Presents the result first, then the prize, then for a first place the ribbon. A missing place in
// the Bag ends the sequence at that point, so a winner whose prize does not fit is not given the
// ribbon in this call either.
void EventsFeature::announceContestResult(const std::string& eventId, std::int32_t score) {
  const LocalEvent& event = tools_.database.events.at(eventId);
  // The comparison scores count as reached when equalled: 100 is first, 99 and 75 are second, 74
  // is third.
  const int place = score >= 100 ? 1 : (score >= 75 ? 2 : 3);
  tools_.present(tools_.localize("events.result",
                                 "The results are in: {score} points. Place {rank}. The two comparison scores are 75 "
                                 "and 100 points.",
                                 {{"score", std::to_string(score)}, {"rank", std::to_string(place)}}),
                 place == 1 ? AudioEvent::GymVictory : AudioEvent::LevelUp, true);
  const std::string prize = place == 1 ? event.item : (place == 2 ? "goldberry" : "berry");
  const auto noRoom = [this](const std::string& item) {
    say(tools_.localize("events.bag_full", "There is no room in your Bag for {item}.",
                        {{"item", localizedItemName(tools_.localization, item)}}));
  };
  // A full Bag gives nothing: a count past the limit would make every later save fail.
  if (!addOneToBag(links_.get<BagCapacity>(), tools_.state, prize)) {
    noRoom(prize);
    return;
  }
  tools_.present(
      tools_.localize("events.prize", "You receive {item}.", {{"item", localizedItemName(tools_.localization, prize)}}),
      AudioEvent::ItemPickup, true);
  if (place != 1) return;
  // The flag is kept by kind, not by event: two events of kind "fish" share "ribbon:fish", and the
  // item is "ribbon_fish".
  const std::string ribbonFlag = "ribbon:" + event.kind;
  if (tools_.state.flags.contains(ribbonFlag)) return;
  const std::string ribbon = "ribbon_" + event.kind;
  if (!addOneToBag(links_.get<BagCapacity>(), tools_.state, ribbon)) {
    noRoom(ribbon);
    return;
  }
  // Set only once the ribbon is in the Bag. Setting it earlier would lose the ribbon for good when
  // the Bag is full; this way a later first place can still bring it.
  tools_.state.flags.insert(ribbonFlag);
  tools_.present(tools_.localize("events.ribbon", "You also receive your first {item}.",
                                 {{"item", localizedItemName(tools_.localization, ribbon)}}),
                 AudioEvent::ItemPickup, true);
}

}  // namespace yorl
