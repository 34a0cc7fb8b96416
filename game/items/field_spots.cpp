// The field-move spots of a room: a Zevuduz that knows the move, or the travel help of that move, opens the spot
// once, and the find inside goes to the Bag.
#include <string>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"
#include "game/links/commerce.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// The scene of the travel help at work: the move's own, the travel service's helper for the water moves.
std::string helpSceneOfMove(const std::string& move) {
  if (move == "surf") return "surf_helper";
  if (move == "waterfall") return "waterfall_up";
  return move;
}

}  // namespace

void ItemsFeature::exploreFieldMoveSpot(const WorldObject& spot) {
  State& state = tools_.state;
  if (core_.playerHeld()) {
    say(text("objects.field_busy", "Explore this spot outside battles and challenges."));
    return;
  }
  const std::string flag = "object:" + spot.id;
  if (state.flags.contains(flag)) {
    say(text("objects.field_done", "You have already explored everything here."));
    return;
  }
  const std::string move = spot.kind.size() > 3 ? spot.kind.substr(3) : std::string();
  const std::string tool = travelToolOfMove(move);
  const bool helpWorks =
      !tool.empty() && bagCount(tool) >= 1 && fieldToolAvailable(tools_.database, tools_.state, move);
  // The last member that can do it is named: the one the player put in the party last.
  const Zevuduz* acting = nullptr;
  for (const Zevuduz& member : state.party) {
    if (member.eggSteps <= 0 && member.knowsMove(move)) acting = &member;
  }
  const std::string moveName = localizedMoveName(tools_.localization, move);
  const std::string description = spot.text.render(tools_.localization);
  if (acting == nullptr && !helpWorks) {
    say(text("objects.field_help",
             "{description} A Dizirud with {move}, or the matching travel help, could help here. The nurses will "
             "give you the travel help once you have obtained its HM or TM.",
             {{"description", description}, {"move", moveName}}));
    return;
  }
  if (bagRoom(state, spot.item) < 1) {
    say(text("objects.field_full",
             "Make room in your Bag before collecting this find. The spot will remain unexplored."));
    return;
  }
  state.flags.insert(flag);
  ++state.inventory[spot.item];
  // The travel help speaks its own scene even when a Zevuduz knows the move.
  const std::string action =
      helpWorks ? links_.get<TravelScenes>().travelSceneText(helpSceneOfMove(move), nullptr)
                : text("objects.field_move", "{zevuduz} uses {move}.",
                       {{"zevuduz", localizedZevuduzName(tools_.localization, *acting, true)}, {"move", moveName}});
  tools_.present(text("objects.field_found", "{action} {description} You find {item}.",
                      {{"action", action},
                       {"description", description},
                       {"item", localizedItemName(tools_.localization, spot.item)}}),
                 AudioEvent::ItemPickup, true);
  tools_.menus.close();
  tools_.menus.clearRows();
  links_.get<TravelToolGrants>().grantItemTravelTools(spot.item);
}

std::vector<const WorldObject*> ItemsFeature::unexploredSpots(const std::string& move) const {
  std::vector<const WorldObject*> spots;
  const std::string kind = "hm_" + move;
  for (const WorldObject& object : tools_.database.maps.at(tools_.state.map).objects) {
    if (object.kind == kind && !tools_.state.flags.contains("object:" + object.id)) spots.push_back(&object);
  }
  return spots;
}

}  // namespace yorl
