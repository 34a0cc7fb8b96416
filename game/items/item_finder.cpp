// The finder: the hidden and lying items not taken yet in the current room and the rooms next to it.
#include "content/database.h"
#include "game/game.h"
#include "game/party/party_feature.h"
#include "game/terms.h"

namespace yorl {

void PartyFeature::listFinderSignals(std::string& collected, const std::string& room) const {
  const Map& map = game_.database->maps.at(room);
  for (const WorldObject& object : map.objects) {
    if (object.kind != "hidden" && object.kind != "item") continue;
    if (game_.state.flags.contains("object:" + object.id)) continue;
    collected += text("location.finder_item", "{location}: {object}. ",
                      {{"location", localizedRoomName(game_.localization, room)},
                       {"object", object.name.render(game_.localization)}});
  }
}

void PartyFeature::useFinder() {
  const Map& here = game_.database->maps.at(game_.state.map);
  std::string signals;
  listFinderSignals(signals, game_.state.map);
  // The exits are kept north, south, west, east; a missing one is passed over without a word.
  for (const std::string& neighbour : here.exits) {
    if (!neighbour.empty() && game_.database->maps.contains(neighbour)) listFinderSignals(signals, neighbour);
  }
  if (signals.empty()) signals = text("objects.finder_empty", "No signal nearby.");
  game_.present(signals, AudioEvent::MenuConfirm, true);
}

}  // namespace yorl
