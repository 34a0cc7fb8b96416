// Flights: the towns Fly reaches, the menu that lists them and the landing, with a party partner or the travel
// service's flyer.
#include <memory>
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/terms.h"
#include "game/world/atlas_feature.h"
#include "game/world/travel_scenes.h"
#include "game/world/world_feature.h"

namespace yorl {

std::vector<std::string> AtlasFeature::flightDestinations() const {
  const Database& database = *game_.database;
  std::vector<std::string> destinations;
  for (const auto& [room, map] : database.maps) {
    if (flightDestinationAllowed(room)) destinations.push_back(room);
  }
  return destinations;
}

bool AtlasFeature::flightDestinationAllowed(const std::string& room) const {
  return room == "morgenau" || (game_.database->cities.contains(room) && game_.state.flags.contains("visited:" + room));
}

void AtlasFeature::openFlyDestinationsMenu(const std::string& kind, std::vector<std::string> destinations) {
  if (kind != "fieldtool:fly" && kind != "flypick") throw std::invalid_argument("Invalid Fly menu kind");
  auto rooms = std::make_shared<const std::vector<std::string>>(std::move(destinations));
  // Bound, so that the town names follow a change of language.
  std::vector<std::string> rows = game_.bindMenuRenderer(kind, [this, rooms] {
    std::vector<std::string> names;
    names.reserve(rooms->size());
    for (const std::string& room : *rooms) names.push_back(localizedRoomName(game_.localization, room));
    return names;
  });
  game_.menus().rowKeys = *rooms;
  game_.openMenu(kind, std::move(rows), AudioEvent::MenuMove);
}

void AtlasFeature::flyArrival(const std::string& destination, const Zevuduz* partner) {
  // Taken before the room changes: the way from here to the destination.
  const std::string caption = world_.routeChangeCaption(game_.state.map, destination);
  std::int32_t flyer = 0;
  const std::string scene = travelSceneText(game_, partner != nullptr ? "fly_partner" : "fly", &flyer);
  const std::string place = localizedRoomName(game_.localization, destination);
  PlayerTravel travel{"fly", flyer, {}};
  std::string arrival;
  if (partner != nullptr) {
    travel.species = partner->species;
    travel.nickname = partner->nickname;
    arrival = text("location.fly_partner", "{zevuduz} used Fly. {scene} You land in {destination}. ",
                   {{"zevuduz", localizedZevuduzName(game_.localization, *partner, true)},
                    {"scene", scene},
                    {"destination", place}});
  } else {
    arrival = scene + text("travel.tools.fly_arrival", " You land in {destination}. ", {{"destination", place}});
  }
  journeyArrival(destination, travel);
  game_.menus().menuId.clear();
  if (partner == nullptr) game_.menus().rows.clear();
  game_.present(caption + arrival + world_.roomDescription(destination, false) + world_.presenceText(),
                AudioEvent::WindAttack, true);
}

}  // namespace yorl
