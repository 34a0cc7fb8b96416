// The finder: the hidden and lying items not taken yet in the current room and the rooms next to it.
#include "content/database.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"

namespace yorl {

void ItemsFeature::listFinderSignals(std::string& collected, const std::string& room) const {
  const Map& map = tools_.database.maps.at(room);
  for (const WorldObject& object : map.objects) {
    if (object.kind != "hidden" && object.kind != "item") continue;
    if (tools_.state.flags.contains("object:" + object.id)) continue;
    collected += text("location.finder_item", "{location}: {object}. ",
                      {{"location", localizedRoomName(tools_.localization, room)},
                       {"object", object.name.render(tools_.localization)}});
  }
}

void ItemsFeature::useFinder() {
  const Map& here = tools_.database.maps.at(tools_.state.map);
  std::string signals;
  listFinderSignals(signals, tools_.state.map);
  // The exits are kept north, south, west, east; a missing one is passed over without a word.
  for (const std::string& neighbour : here.exits) {
    if (!neighbour.empty() && tools_.database.maps.contains(neighbour)) listFinderSignals(signals, neighbour);
  }
  if (signals.empty()) signals = text("objects.finder_empty", "No signal nearby.");
  tools_.present(signals, AudioEvent::MenuConfirm, true);
}

}  // namespace yorl
