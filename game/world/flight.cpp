// Flights: the towns Fly reaches, the menu that lists them and the landing, with a party partner or the travel
// service's flyer.
#include <memory>
#include <stdexcept>

#include "content/database.h"
#include "core/term_keys.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/world/atlas_feature.h"
#include "game/world/travel_scenes.h"
#include "game/world/world_feature.h"

namespace yorl {

// The list follows the order of the content's maps and may be computed anew at each call, since it
// depends on the visited flags.
std::vector<std::string> AtlasFeature::flightDestinations() const {
  const Database& database = tools_.database;
  std::vector<std::string> destinations;
  for (const auto& [room, map] : database.maps) {
    if (flightDestinationAllowed(room)) destinations.push_back(room);
  }
  return destinations;
}

void AtlasFeature::openFlyDestinations(const std::string& menuId) {
  openFlyDestinationsMenu(menuId, flightDestinations());
}

// "morgenau" is open from the start, without a visit. Another room must be one of the content's
// cities and also carry its "visited:" flag; a visited room that is no city is refused.
bool AtlasFeature::flightDestinationAllowed(const std::string& room) const {
  return room == "morgenau" ||
         (tools_.database.cities.contains(room) && tools_.state.flags.contains("visited:" + room));
}

void AtlasFeature::openFlyDestinationsMenu(const std::string& kind, std::vector<std::string> destinations) {
  // Checked before anything is bound or opened, so a wrong kind leaves the menus as they were.
  if (kind != "fieldtool:fly" && kind != "flypick") throw std::invalid_argument("Invalid Fly menu kind");
  // The renderer below can run after this method has returned, so it shares ownership of the room
  // list. It keeps ids and not names, since names depend on the language.
  auto rooms = std::make_shared<const std::vector<std::string>>(std::move(destinations));
  // Bound, so that the town names follow a change of language.
  std::vector<std::string> rows = tools_.bindMenuRenderer(kind, [this, rooms] {
    std::vector<std::string> names;
    names.reserve(rooms->size());
    for (const std::string& room : *rooms) names.push_back(localizedRoomName(tools_.localization, room));
    return names;
  });
  // The rows get the room ids as their keys, in the same order in which the renderer lists the
  // names. Reordering one without the other would pair a town's name with another destination.
  tools_.menus.keyRows(*rooms);
  tools_.openMenu(kind, std::move(rows), AudioEvent::MenuMove);
}

// A null partner means the travel service's flyer. The partner is read only before the arrival,
// for the texts and for the copy of its species and nickname.
void AtlasFeature::flyArrival(const std::string& destination, const Zevuduz* partner) {
  // Taken before the room changes: the way from here to the destination.
  const std::string caption = world_.routeChangeCaption(tools_.state.map, destination);
  std::int32_t flyer = 0;
  // This call receives the flyer's address, so it must come before the travel record below, which
  // copies the number.
  const std::string scene = world_.travelSceneText(partner != nullptr ? "fly_partner" : "fly", &flyer);
  const std::string place = localizedRoomName(tools_.localization, destination);
  PlayerTravel travel{"fly", flyer, {}};
  std::string arrival;
  if (partner != nullptr) {
    travel.species = partner->species;
    travel.nickname = partner->nickname;
    arrival = tools_.localize("location.fly_partner", "{zevuduz} used Fly. {scene} You land in {destination}. ",
                              {{"zevuduz", localizedZevuduzName(tools_.localization, *partner, true)},
                               {"scene", scene},
                               {"destination", place}},
                              {{"destination", roomTerm(destination)}});
  } else {
    // The scene stands in front here, and the English text starts with a blank to follow it. In
    // the partner's text the scene is a placeholder inside the sentence.
    arrival = scene + tools_.localize("travel.tools.fly_arrival", " You land in {destination}. ",
                                      {{"destination", place}}, {{"destination", roomTerm(destination)}});
  }
  // The arrival comes before the texts below are built: the room description may depend on flags,
  // and the presence text takes no room of its own.
  journeyArrival(destination, travel);
  tools_.menus.close();
  if (partner == nullptr) tools_.menus.clearRows();
  tools_.present(caption + arrival + world_.roomDescription(destination, false) + world_.presenceText(),
                 AudioEvent::WindAttack, true);
}

}  // namespace yorl
