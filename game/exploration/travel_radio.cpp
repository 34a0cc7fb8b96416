// The Travel Radio: its two menus, their choices, help and back. The Ranger Report and the password shows themselves
// come from the broadcasts of the events group.
#include <algorithm>
#include <set>

#include "content/database.h"
#include "game/exploration/exploration_feature.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/terms.h"
#include "game/world/world_feature.h"
#include "game/world/world_links.h"

namespace yorl {

namespace {

constexpr int kFirstShowRow = 3;

// Every text of the broadcast is given, and the three of a kind differ from each other.
bool broadcastSound(const RadioWordGroup& group) {
  const auto allDifferent = [](const std::array<std::string, 3>& texts) {
    return std::all_of(texts.begin(), texts.end(), [](const std::string& text) { return !text.empty(); }) &&
           texts[0] != texts[1] && texts[0] != texts[2] && texts[1] != texts[2];
  };
  return !group.identity.empty() && allDifferent(group.wordIdentities) && !group.topic.empty() &&
         allDifferent(group.words);
}

}  // namespace

bool ExplorationFeature::radioShowOpen(const std::string& show) const {
  const auto program = game_.database->radio.find(show);
  if (program == game_.database->radio.end()) return false;
  const RadioProgram& record = program->second;
  if (record.maximumPoints < 1 || record.maximumPoints > 30 || record.groups.empty()) return false;
  if (!std::all_of(record.groups.begin(), record.groups.end(), broadcastSound)) return false;
  return game_.findFeature<ContentConditions>()->conditionHolds(record.condition);
}

std::optional<std::string> ExplorationFeature::openShowAt(int row) const {
  int index = row - kFirstShowRow;
  if (index < 0) return std::nullopt;
  for (const auto& [show, program] : game_.database->radio) {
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
    for (const auto& [show, program] : game_.database->radio) {
      if (radioShowOpen(show)) rows.push_back(localizedText("radio.password", "Raziz’s Password", {}));
    }
  } else if (menuId == "radio_swarm") {
    rows = {localizedText("radio.repeat", "Repeat the report", {}),
            localizedText("radio.destination", "Mark the reported location as a destination", {})};
  } else {
    throw std::invalid_argument("Unsupported radio menu");
  }
  game_.openLocalizedMenu(menuId, std::move(rows));
}

std::string ExplorationFeature::eventsText() const {
  const Database& database = *game_.database;
  std::string entries;
  for (const auto& [id, event] : database.events) {
    if (event.kind != "partner" && event.kind != "fish" && event.kind != "bug") continue;
    if (!game_.clock().scheduledToday(event.weekdays)) continue;
    // The person stands in its own room; the entry names where the contest is held.
    const auto home = database.maps.find(event.actorRoom);
    if (home == database.maps.end()) continue;
    for (const Actor& person : home->second.actors) {
      if (person.id != id) continue;
      entries += game_.localize(
          "radio.events.place", "{actor} at {location}. ",
          {{"actor", render(person.name)}, {"location", localizedRoomName(game_.localization, event.room)}});
    }
  }
  if (entries.empty()) return {};
  return game_.localize("radio.events.intro", "Today’s events. ") + entries;
}

bool ExplorationFeature::radioChoice(const std::string& menuId, int row) {
  if (menuId == "radio_swarm") {
    if (row == 0) {
      game_.present(broadcasts_.rangerReportText(), AudioEvent::NPCInteract, true);
      return true;
    }
    const std::string swarm = game_.featureContext().links.get<EventCalendar>().todaysSwarm();
    if (!swarm.empty()) game_.findFeature<WorldFeature>()->setNavigationTarget(swarm);
    return true;
  }
  if (menuId != "radio") return false;
  switch (row) {
    case 0:
      game_.present(broadcasts_.rangerReportText(), AudioEvent::NPCInteract, true);
      game_.queueStep([this] { openRadioMenu("radio_swarm"); });
      return true;
    case 1: {
      const std::string events = eventsText();
      game_.present(
          events.empty() ? game_.localize("radio.events.none", "The station has no contests to report today.") : events,
          AudioEvent::NPCInteract, true);
      return true;
    }
    case 2:
      game_.present(
          game_.localize("radio.explanation",
                         "The Travel Radio broadcasts daily Ranger Reports and event notices. Rangers report where "
                         "they have spotted large groups of Dizirud today. You hear which species it is and whether "
                         "you can encounter it there at the current time of day. You can also find out which "
                         "contests are being held today."),
          AudioEvent::MenuMove, false);
      return true;
    default:
      break;
  }
  if (const std::optional<std::string> show = openShowAt(row)) {
    broadcasts_.hearRadioShow(*show);
  } else {
    game_.present(game_.localize("radio.unavailable", "This broadcast is not available right now."),
                  AudioEvent::MenuMove, false);
  }
  return true;
}

bool ExplorationFeature::radioHelp() {
  const std::string& menuId = game_.menus().menuId;
  const int row = game_.menus().selection;
  const auto say = [this](const std::string& text) { game_.present(text, AudioEvent::MenuMove, false); };
  if (menuId == "radio_swarm") {
    say(row == 0 ? broadcasts_.rangerReportText()
                 : game_.localize("radio.destination.help",
                                  "Marks the location mentioned in today’s broadcast as a travel destination."));
    return true;
  }
  if (menuId != "radio") return false;
  if (row < 0) return true;
  if (row < kFirstShowRow) {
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
  const std::optional<std::string> show = openShowAt(row);
  say(show ? broadcasts_.radioShowText(*show)
           : game_.localize("radio.unavailable", "This broadcast is not available right now."));
  return true;
}

bool ExplorationFeature::radioBack() {
  const std::string& menuId = game_.menus().menuId;
  if (menuId == "radio_swarm") {
    openRadioMenu("radio");
    return true;
  }
  if (menuId != "radio") return false;
  game_.systemMenus().openMainMenu();
  return true;
}

}  // namespace yorl
