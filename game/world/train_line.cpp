// The train and ferry line: the attendants' greeting, the station menu, the departure and the journey itself.
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "core/sound_keys.h"
#include "core/term_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/tower_links.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"

namespace yorl {

// Runs a transit line from the attendant's greeting to the arrival in the destination room.
// trainInteraction greets the player and queues the menu, trainChoice answers the chosen row and
// queues the ride, and journey moves the player and describes the new room. Menu and ride are
// deferred steps of the output queue, so conditions are tested again when a row is chosen. Between
// departure and arrival rideDestination_ is set, and refuseSave uses it to hold back saving.
std::string transitText(const Localization& localization, const std::string& id, const std::string& field) {
  return localizeKey(checkWorldTextContext("world.transits." + id + "." + field), localization);
}

// Links have a direction: the way back needs a link of its own. The pointer refers into the
// database, and null means that no line runs this way.
const TransitLink* AtlasFeature::transitLinked(const std::string& origin, const std::string& destination) const {
  for (const auto& [id, link] : tools_.database.transits) {
    if (link.origin == origin && link.destination == destination) return &link;
  }
  return nullptr;
}

std::string AtlasFeature::nextDepartureText(const TransitLink& link, const std::string& id) const {
  // The hours the line runs ("hour:6:22": from 6:00 until 22:00), and the rest of the condition.
  std::optional<std::pair<std::string, std::string>> hours;
  std::string rest;
  std::string_view terms = link.boardingCondition;
  const auto hour = [](std::string_view digits) -> std::optional<int> {
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number from 0 to 24, so "6x" and an empty text are refused.
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 24) return std::nullopt;
    return value;
  };
  while (!terms.empty()) {
    const std::size_t comma = terms.find(',');
    const std::string_view term = terms.substr(0, comma);
    // The search starts after the five characters of "hour:". In "hour:6:22" it finds position 6,
    // which gives "6" and "22". For a term too short it finds nothing, and the substr calls below
    // are skipped.
    const std::size_t split = term.find(':', 5);
    const std::optional<int> from = split == std::string_view::npos ? std::nullopt : hour(term.substr(5, split - 5));
    const std::optional<int> to = split == std::string_view::npos ? std::nullopt : hour(term.substr(split + 1));
    // A window that runs past midnight, such as "hour:22:6", is not taken as running hours and
    // goes into the rest like any other term.
    if (term.starts_with("hour:") && from && to && *from < *to) {
      // A second window replaces the first, so the text names the last one listed.
      hours.emplace(std::to_string(*from), std::to_string(*to));
    } else if (!term.empty()) {
      // Rebuilds the other terms as a condition: "hour:6:22,flag:a" leaves "flag:a".
      rest += (rest.empty() ? "" : ",") + std::string(term);
    }
    terms = comma == std::string_view::npos ? std::string_view() : terms.substr(comma + 1);
  }
  if (world_.conditionHolds(link.boardingCondition)) {
    if (!hours) return text("transit.next_now", "The next departure leaves as soon as you board.");
    return text("transit.next_now_hours",
                "Departures run from {from}:00 until {to}:00; the next leaves as soon as you board.",
                {{"from", hours->first}, {"to", hours->second}});
  }
  // The full condition has just failed. If the rest holds, the clock is what keeps the line shut,
  // and the opening hour can be promised. Otherwise waiting would not help, and the line's own
  // blocked text is given.
  if (hours && world_.conditionHolds(rest)) {
    return text("transit.next_at_hours", "Departures run from {from}:00 until {to}:00; the next leaves at {from}:00.",
                {{"from", hours->first}, {"to", hours->second}});
  }
  return transitText(tools_.localization, id, "blocked");
}

// An attendant carries the id of the line. False means that this character has no line and the
// caller may go on; true means the talk was dealt with, a refusal included.
bool AtlasFeature::trainInteraction(const Actor& actor) {
  const auto found = tools_.database.transits.find(actor.id);
  if (found == tools_.database.transits.end()) return false;
  const std::string& id = found->first;
  const TransitLink& link = found->second;
  const std::string name = actor.name.render(tools_.localization);
  if (!world_.conditionHolds(link.boardingCondition)) {
    tools_.present(name + ": " + transitText(tools_.localization, id, "blocked"), AudioEvent::NPCInteract, true);
    return true;
  }
  tools_.present(name + ": " + actor.dialogue.render(tools_.localization), AudioEvent::NPCInteract, true);
  tools_.queueStep([this, id, destination = link.destination] {
    const std::string menu = "train:" + id;
    // The order of the rows is fixed by trainChoice: row 1 asks about the route, and any other row
    // boards.
    std::vector<std::string> rows = tools_.bindMenuRenderer(menu, [this, destination] {
      return std::vector<std::string>{
          tools_.localize("transit.destination", "Travel to {destination}",
                          {{"destination", localizedRoomName(tools_.localization, destination)}},
                          {{"destination", roomTerm(destination)}}),
          text("transit.discuss", "Ask about the route")};
    });
    tools_.openMenu(menu, std::move(rows), AudioEvent::MenuMove);
  });
  return true;
}

bool AtlasFeature::trainChoice(const std::string& menuId, int row) {
  // Other menus are declined here. For "train:x" the six characters are cut off and "x" must be a
  // known line, since at() throws otherwise.
  if (!menuId.starts_with("train:")) return false;
  const std::string id = menuId.substr(6);
  const TransitLink& link = tools_.database.transits.at(id);
  if (row == 1) {
    tools_.present(text("transit.route_info", "{journey} We run regularly. You do not need money or an extra ticket.",
                        {{"journey", transitText(tools_.localization, id, "journey")}}),
                   AudioEvent::MenuMove, false);
    return true;
  }
  // Checked again because the menu was opened earlier: the player must still be at the origin,
  // with no battle or tower challenge running. The condition below is repeated for the same
  // reason, as the hour may have passed meanwhile.
  if (tools_.battleRunning() || links_.get<TowerChallenge>().towerChallengeRunning() ||
      tools_.state.map != link.origin) {
    tools_.present(text("transit.busy", "The journey starts at the platform once your current challenge is over."),
                   AudioEvent::MenuMove, false);
    return true;
  }
  if (!world_.conditionHolds(link.boardingCondition)) {
    tools_.present(transitText(tools_.localization, id, "blocked"), AudioEvent::MenuMove, false);
    return true;
  }
  tools_.outputs.endConversation();
  tools_.menus.close();
  tools_.present(transitText(tools_.localization, id, "departure"), AudioEvent::DoorOpen, true);
  // A line sounds like what carries it: a ship's horn and the swell, or a train's whistle and its wheels. Its own
  // departure marks the moment, without a door's cue over it.
  const bool ship = link.kind == TransitKind::Ship;
  tools_.outputs.last().cues.clear();
  // last() is the output presented just before, so each sound must be set before the next
  // present() call.
  tools_.outputs.last().sounds = {std::string(ship ? sound_keys::kShipDepart : sound_keys::kTrainDepart)};
  tools_.present(transitText(tools_.localization, id, "journey"), AudioEvent::MenuMove, false);
  tools_.outputs.last().sounds = {std::string(ship ? sound_keys::kShipRide : sound_keys::kTrainRide)};
  rideDestination_ = link.destination;
  // The line and its id are captured as copies, so the queued step depends on no reference from
  // this call.
  tools_.queueStep([this, link, id] { journey(link, id); });
  return true;
}

std::optional<LocalizedMessage> AtlasFeature::refuseSave() const {
  // The arrival is the step the output queue still holds; a queue emptied some other way ends the ride's hold too.
  if (rideDestination_.empty() || tools_.outputs.deferredSteps().empty()) return std::nullopt;
  // Handed back as key, fallback and arguments instead of finished text, so nothing is rendered
  // here. The argument name has to match the {destination} in the fallback.
  LocalizedMessage refusal;
  refusal.key = "persistence.save.journey";
  refusal.fallback = "You are still on your way to {destination}. You can save once you have arrived.";
  refusal.arguments["destination"] = localizedRoomName(tools_.localization, rideDestination_);
  refusal.terms["destination"] = roomTerm(rideDestination_);
  return refusal;
}

void AtlasFeature::journeyArrival(const std::string& room, const std::optional<PlayerTravel>& travel) {
  State& state = tools_.state;
  links_.get<ScriptOperations>().endScriptInteraction();
  // The room changes before the position is written, so 3 and 2 stand whatever the change leaves
  // there. noteHealerHere() takes no room and therefore has to come after the change.
  core_.setCurrentRoom(room, travel);
  state.x = 3;
  state.y = 2;
  state.flags.insert("visited:" + room);
  world_.noteHealerHere();
  world_.encounterGrace = 2;
}

void AtlasFeature::journey(const TransitLink& link, const std::string& id) {
  // The ride is over, so the hold on saving ends before anything else. The destination is read
  // from the link and not from this field.
  rideDestination_.clear();
  const std::string& destination = link.destination;
  // The player is moved before the texts are built, because presenceText() is given no room to
  // describe.
  journeyArrival(destination);
  std::string suffix;
  // Arriving at the navigation target ends the navigation. The suffix begins with a space, since
  // it is joined directly to the text before it.
  if (world_.navigationTarget() == destination) {
    world_.clearNavigationTarget();
    suffix = text("transit.arrived_target", " Destination reached.");
  }
  // The arrival names the room it reached, as a step on foot does, then what is there.
  tools_.present(world_.routeChangeCaption(link.origin, destination) + transitText(tools_.localization, id, "arrival") +
                     " " + localizedRoomName(tools_.localization, destination) + ". " +
                     world_.roomDescription(destination, false) + world_.presenceText() + suffix,
                 AudioEvent::DoorOpen, true);
  // Arrived, the player is in the room as after a step on foot: nothing waits, and Return opens the room's list
  // instead of only ending the arrival in silence.
  tools_.outputs.last().waits = false;
}

}  // namespace yorl
