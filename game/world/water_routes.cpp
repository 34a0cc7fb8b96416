// The water routes that Surf, Whirlpool or Waterfall offer from the current room.
#include <array>
#include <string_view>

#include "content/database.h"
#include "core/term_keys.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/travel_tools.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Whether a connection of this kind is one the move leads along; a shore step needs no move at all.
bool routeFitsMove(const std::string& kind, const std::string& move) {
  if (kind.empty() || kind == "shore") return false;
  if (move == "whirlpool") return kind == "whirlpool";
  if (move == "waterfall") return kind == "waterfall_up" || kind == "waterfall_down";
  return true;
}

}  // namespace

void WorldFeature::waterRoutesText(const std::string& move) {
  static constexpr std::array<std::array<std::string_view, 2>, 4> kDirections{{{"water.direction.up", "Up"},
                                                                               {"water.direction.down", "Down"},
                                                                               {"water.direction.left", "Left"},
                                                                               {"water.direction.right", "Right"}}};
  tools_.menus.close();
  tools_.menus.clearRows();
  const Database& database = tools_.database;
  const Map& room = database.maps.at(tools_.state.map);
  std::string routes;
  for (std::size_t direction = 0; direction < room.exits.size(); ++direction) {
    const std::string& neighbour = room.exits[direction];
    if (neighbour.empty() || !routeFitsMove(database.waterConnectionKind(room.id, neighbour), move)) continue;
    const auto& word = kDirections[direction];
    if (!routes.empty()) routes += ' ';
    routes += tools_.localize("water.route", "{direction}: {travel} to {destination}.",
                              {{"direction", text(std::string(word[0]), std::string(word[1]))},
                               {"travel", waterMoveLabel(room.id, neighbour)},
                               {"destination", roomName(neighbour)}},
                              {{"destination", roomTerm(neighbour)}});
  }
  // A member that knows the move does not make it usable on the journey: the machine that teaches it does, while it
  // is in the Bag (or once it has been).
  if (!routes.empty() && !fieldToolAvailable(database, tools_.state, move)) {
    tools_.present(text("water.need_machine", "To use {move} on your journey, you need the HM for it in your Bag.",
                        {{"move", localizedMoveName(tools_.localization, move)}}),
                   AudioEvent::MenuMove, false);
    return;
  }
  tools_.present(routes.empty()
                     ? text("water.no_route",
                            "There is no suitable water route here. Look for a shallow entry point along "
                            "the shore.")
                     : text("water.routes", "{routes} Head in the corresponding direction.", {{"routes", routes}}),
                 AudioEvent::MenuMove, false);
}

}  // namespace yorl
