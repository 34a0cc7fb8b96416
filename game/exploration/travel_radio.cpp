// The Travel Radio: its two menus, their choices, help and back. The Ranger Report and the password shows themselves
// come from the broadcasts of the events group.
#include <algorithm>
#include <set>

#include "content/database.h"
#include "core/term_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/exploration/exploration_feature.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Builds the radio's two menus and answers their rows. In "radio" the rows before this one are
// fixed, and each later row stands for a password show that is open. openRadioMenu and openShowAt
// walk the same records with the same radioShowOpen test, which is what ties a row to its show; a
// change to one needs the same change in the other. Hearing the report queues "radio_swarm", whose
// back leads to "radio" again and from there to the main menu.
constexpr int kFirstShowRow = 3;

// Every text of the broadcast is given, and the three of a kind differ from each other.
bool broadcastSound(const RadioWordGroup& group) {
  // Comparing all three pairs is needed: checking only neighbours would accept "a", "b", "a".
  const auto allDifferent = [](const std::array<std::string, 3>& texts) {
    return std::all_of(texts.begin(), texts.end(), [](const std::string& text) { return !text.empty(); }) &&
           texts[0] != texts[1] && texts[0] != texts[2] && texts[1] != texts[2];
  };
  return !group.identity.empty() && allDifferent(group.wordIdentities) && !group.topic.empty() &&
         allDifferent(group.words);
}

}  // namespace

// The record is checked before its condition, so an unusable show is closed whatever the condition
// says. A single unsound group closes the whole show, as does having no groups or a maximum
// outside 1 to 30.
bool ExplorationFeature::radioShowOpen(const std::string& show) const {
  const auto program = tools_.database.radio.find(show);
  if (program == tools_.database.radio.end()) return false;
  const RadioProgram& record = program->second;
  if (record.maximumPoints < 1 || record.maximumPoints > 30 || record.groups.empty()) return false;
  if (!std::all_of(record.groups.begin(), record.groups.end(), broadcastSound)) return false;
  return conditionHolds(record.condition);
}

std::optional<std::string> ExplorationFeature::openShowAt(int row) const {
  int index = row - kFirstShowRow;
  if (index < 0) return std::nullopt;
  for (const auto& [show, program] : tools_.database.radio) {
    // The index drops only for open shows, because && skips the decrement when radioShowOpen is
    // false. With "a" open, "b" closed and "c" open, row 4 starts at index 1: "a" lowers it to 0,
    // "b" leaves it alone and "c" is returned.
    if (radioShowOpen(show) && index-- == 0) return show;
  }
  return std::nullopt;
}

void ExplorationFeature::openTravelRadio() { openRadioMenu("radio"); }

void ExplorationFeature::openRadioMenu(const std::string& menuId) {
  std::vector<LocalizedText> rows;
  if (menuId == "radio") {
    rows = {localizedText("radio.daily", "Daily Ranger Report", {}),
            localizedText("radio.events", "Today’s events", {}),
            localizedText("radio.about", "About the Travel Radio", {})};
    for (const auto& [show, program] : tools_.database.radio) {
      // The rows all carry the same label, so only their position tells the shows apart.
      if (radioShowOpen(show)) rows.push_back(localizedText("radio.password", "Raziz’s Password", {}));
    }
  } else if (menuId == "radio_swarm") {
    rows = {localizedText("radio.repeat", "Repeat the report", {}),
            localizedText("radio.destination", "Mark the reported location as a destination", {})};
  } else {
    // An unknown identifier throws before any menu is opened.
    throw std::invalid_argument("Unsupported radio menu");
  }
  tools_.openLocalizedMenu(menuId, std::move(rows));
}

std::string ExplorationFeature::eventsText() const {
  const Database& database = tools_.database;
  std::string entries;
  for (const auto& [id, event] : database.events) {
    if (event.kind != "partner" && event.kind != "fish" && event.kind != "bug") continue;
    // Only events of the three contest kinds that are scheduled for today get this far; an event
    // whose actorRoom has no map record is skipped below.
    if (!tools_.clock.scheduledToday(event.weekdays)) continue;
    // The entry sends the player where the person stands, and names the contest's own place when it lies elsewhere.
    const auto home = database.maps.find(event.actorRoom);
    if (home == database.maps.end()) continue;
    for (const Actor& person : home->second.actors) {
      // The event's key is also the identifier of the person who runs it. If nobody in the room
      // has it, the event adds nothing.
      if (person.id != id) continue;
      const std::string location = localizedRoomName(tools_.localization, event.actorRoom);
      if (event.room.empty() || event.room == event.actorRoom) {
        entries += tools_.localize("radio.events.place", "{actor} at {location}. ",
                                   {{"actor", render(person.name)}, {"location", location}},
                                   {{"location", roomTerm(event.actorRoom)}});
      } else {
        entries += tools_.localize("radio.events.place_held", "{actor} at {location}, for the contest in {area}. ",
                                   {{"actor", render(person.name)},
                                    {"location", location},
                                    {"area", localizedRoomName(tools_.localization, event.room)}},
                                   {{"location", roomTerm(event.actorRoom)}, {"area", roomTerm(event.room)}});
      }
    }
  }
  // Without entries the introduction is left out too; radioChoice takes the empty result as its
  // sign to say that there are no contests.
  if (entries.empty()) return {};
  return tools_.localize("radio.events.intro", "Today’s events. ") + entries;
}

bool ExplorationFeature::radioChoice(const std::string& menuId, int row) {
  if (menuId == "radio_swarm") {
    if (row == 0) {
      tools_.present(broadcasts_.rangerReportText(), AudioEvent::NPCInteract, true);
      return true;
    }
    // Every row but 0 marks the destination. Without a swarm today the current target stays as it
    // is, and the choice still counts as handled.
    const std::string swarm = links_.get<EventCalendar>().todaysSwarm();
    if (!swarm.empty()) links_.get<NavigationTargets>().setNavigationTarget(swarm);
    return true;
  }
  if (menuId != "radio") return false;
  switch (row) {
    case 0:
      tools_.present(broadcasts_.rangerReportText(), AudioEvent::NPCInteract, true);
      // Queued rather than opened directly, so that the follow-up menu comes after the report has
      // been presented.
      tools_.queueStep([this] { openRadioMenu("radio_swarm"); });
      return true;
    case 1: {
      const std::string events = eventsText();
      tools_.present(events.empty()
                         ? tools_.localize("radio.events.none", "The station has no contests to report today.")
                         : events,
                     AudioEvent::NPCInteract, true);
      return true;
    }
    case 2:
      tools_.present(
          tools_.localize("radio.explanation",
                          "The Travel Radio broadcasts daily Ranger Reports and event notices. Rangers report where "
                          "they have spotted large groups of Dizirud today. You hear which species it is and whether "
                          "you can encounter it there at the current time of day. You can also find out which "
                          "contests are being held today."),
          AudioEvent::MenuMove, false);
      return true;
    default:
      break;
  }
  // The shows are tested again now, so a row whose show has closed since the menu opened may find
  // none. A negative row also ends here with the "unavailable" message, because openShowAt gives
  // nullopt for it.
  if (const std::optional<std::string> show = openShowAt(row)) {
    broadcasts_.hearRadioShow(*show);
  } else {
    tools_.present(tools_.localize("radio.unavailable", "This broadcast is not available right now."),
                   AudioEvent::MenuMove, false);
  }
  return true;
}

bool ExplorationFeature::radioHelp() {
  const std::string& menuId = tools_.menus.current();
  const int row = tools_.menus.selection();
  const auto say = [this](const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); };
  if (menuId == "radio_swarm") {
    say(row == 0 ? broadcasts_.rangerReportText()
                 : tools_.localize("radio.destination.help",
                                   "Marks the location mentioned in today’s broadcast as a travel destination."));
    return true;
  }
  if (menuId != "radio") return false;
  // Without a focused row there is nothing to explain; returning here also keeps a negative row
  // from indexing the help texts below.
  if (row < 0) return true;
  if (row < kFirstShowRow) {
    // The order must match the three fixed rows of openRadioMenu, and there must be exactly
    // kFirstShowRow entries, since row is used as the index. The array is built once, but its
    // texts are rendered at each request.
    static const LocalizedText kHelp[] = {
        localizedText("radio.daily.help",
                      "Where Rangers have spotted large groups today, and which Dizirud you can meet there at the "
                      "current time of day.",
                      {}),
        localizedText("radio.events.help", "Today’s Bug-Catching, fishing and partner contests, with their locations.",
                      {}),
        localizedText("radio.about.help", "The reports and event tips available on the Travel Radio.", {}),
    };
    say(render(kHelp[row]));
    return true;
  }
  // Help only describes the show through radioShowText, while choosing the row starts it through
  // hearRadioShow.
  const std::optional<std::string> show = openShowAt(row);
  say(show ? broadcasts_.radioShowText(*show)
           : tools_.localize("radio.unavailable", "This broadcast is not available right now."));
  return true;
}

bool ExplorationFeature::radioBack() {
  const std::string& menuId = tools_.menus.current();
  // Opening "radio" directly goes up one level; no message is presented here, unlike when leaving
  // an exploration menu.
  if (menuId == "radio_swarm") {
    openRadioMenu("radio");
    return true;
  }
  if (menuId != "radio") return false;
  links_.get<SystemMenuOperations>().openMainMenu();
  return true;
}

}  // namespace yorl
