// How a region travel entry of the main menu is spoken: its label and its help description.
#include <stdexcept>

#include "content/tables/story_records.h"
#include "content/world_text.h"
#include "game/game.h"
#include "game/settings/settings_feature.h"
#include "game/terms.h"
#include "game/world/atlas_feature.h"

namespace yorl {

namespace {

// "back" stands for the region the player stands in, any other argument for the region of that identifier.
const RegionTravel& resolveRegion(const Game& game, const std::string& region) {
  const RegionTravel* found =
      region == "back" ? game.atlas().currentTravelRegion() : game.atlas().findTravelRegion(region);
  if (found == nullptr) throw std::logic_error("Unknown region travel: " + region);
  return *found;
}

}  // namespace

std::string SettingsFeature::regionTravelLabel(const std::string& region) const {
  const RegionTravel& resolved = resolveRegion(game_, region);
  const std::string label = region == "back" ? game_.localize("menu.region_travel.back", "Travel back")
                                             : localizeKey(resolved.descriptionKey, game_.localization);
  if (!resolved.experimental) return label;
  return game_.localize("menu.region_travel.experimental", "{label} (experimental)", {{"label", label}});
}

std::string SettingsFeature::regionTravelDescription(const std::string& region) const {
  const RegionTravel& resolved = resolveRegion(game_, region);
  std::string description;
  if (region == "back") {
    description =
        game_.localize("description.region_travel.back", "Takes you back to {destination}.",
                       {{"destination", localizedRoomName(game_.localization, game_.atlas().regionReturnRoom())}});
  } else {
    const std::string regionName =
        localizeKey(checkWorldTextContext("world.atlas_regions." + resolved.region + ".name"), game_.localization);
    description = game_.localize(
        "description.region_travel", "Takes you to {destination} in {region}.",
        {{"destination", localizedRoomName(game_.localization, resolved.entryRoom)}, {"region", regionName}});
  }
  if (!resolved.experimental) return description;
  return game_.localize("description.region_travel.experimental",
                        "{description} This connection is still experimental.", {{"description", description}});
}

}  // namespace yorl
