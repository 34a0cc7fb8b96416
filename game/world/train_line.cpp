// The train and ferry line: the attendants' greeting, the station menu, the departure and the journey itself.
#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "game/game.h"
#include "game/terms.h"
#include "game/tower/tower_run.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"

namespace yorl {

std::string transitText(const Localization& localization, const std::string& id, const std::string& field) {
  return localizeKey(checkWorldTextContext("world.transits." + id + "." + field), localization);
}

const TransitLink* AtlasFeature::transitLinked(const std::string& origin, const std::string& destination) const {
  for (const auto& [id, link] : game_.database->transits) {
    if (link.origin == origin && link.destination == destination) return &link;
  }
  return nullptr;
}

bool AtlasFeature::trainInteraction(const Actor& actor) {
  const auto found = game_.database->transits.find(actor.id);
  if (found == game_.database->transits.end()) return false;
  const std::string& id = found->first;
  const TransitLink& link = found->second;
  const std::string name = actor.name.render(game_.localization);
  if (!world_.conditionHolds(link.boardingCondition)) {
    game_.present(name + ": " + transitText(game_.localization, id, "blocked"), AudioEvent::NPCInteract, true);
    return true;
  }
  game_.present(name + ": " + actor.dialogue.render(game_.localization), AudioEvent::NPCInteract, true);
  game_.queueStep([this, id, destination = link.destination] {
    const std::string menu = "train:" + id;
    std::vector<std::string> rows = game_.bindMenuRenderer(menu, [this, destination] {
      return std::vector<std::string>{text("transit.destination", "Travel to {destination}",
                                           {{"destination", localizedRoomName(game_.localization, destination)}}),
                                      text("transit.discuss", "Ask about the route")};
    });
    game_.openMenu(menu, std::move(rows), AudioEvent::MenuMove);
  });
  return true;
}

bool AtlasFeature::trainChoice(const std::string& menuId, int row) {
  if (!menuId.starts_with("train:")) return false;
  const std::string id = menuId.substr(6);
  const TransitLink& link = game_.database->transits.at(id);
  if (row == 1) {
    game_.present(text("transit.route_info", "{journey} We run regularly. You do not need money or an extra ticket.",
                       {{"journey", transitText(game_.localization, id, "journey")}}),
                  AudioEvent::MenuMove, false);
    return true;
  }
  if (game_.battleRunning() || game_.towerRun().active || game_.state.map != link.origin) {
    game_.present(text("transit.busy", "The journey starts at the platform once your current challenge is over."),
                  AudioEvent::MenuMove, false);
    return true;
  }
  if (!world_.conditionHolds(link.boardingCondition)) {
    game_.present(transitText(game_.localization, id, "blocked"), AudioEvent::MenuMove, false);
    return true;
  }
  game_.outputQueue().conversationActive = false;
  game_.menus().menuId.clear();
  game_.present(transitText(game_.localization, id, "departure"), AudioEvent::DoorOpen, true);
  game_.outputQueue().outputs.back().sounds = {"train.depart"};
  game_.present(transitText(game_.localization, id, "journey"), AudioEvent::MenuMove, false);
  game_.outputQueue().outputs.back().sounds = {"train.ride"};
  game_.queueStep([this, link, id] { journey(link, id); });
  return true;
}

void AtlasFeature::journeyArrival(const std::string& room, const std::optional<PlayerTravel>& travel) {
  State& state = game_.state;
  game_.scripts().endScriptInteraction();
  game_.setCurrentRoom(room, travel);
  state.x = 3;
  state.y = 2;
  state.flags.insert("visited:" + room);
  world_.noteHealerHere();
  world_.encounterGrace = 2;
}

void AtlasFeature::journey(const TransitLink& link, const std::string& id) {
  const std::string& destination = link.destination;
  journeyArrival(destination);
  std::string suffix;
  if (world_.navigationTarget() == destination) {
    world_.clearNavigationTarget();
    suffix = text("transit.arrived_target", " Destination reached.");
  }
  game_.present(world_.routeChangeCaption(link.origin, destination) + transitText(game_.localization, id, "arrival") +
                    " " + world_.roomDescription(destination, false) + world_.presenceText() + suffix,
                AudioEvent::DoorOpen, true);
}

}  // namespace yorl
