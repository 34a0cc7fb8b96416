// How a region travel entry of the main menu is spoken: its label and its help description.
#include <stdexcept>

#include "content/tables/story_records.h"
#include "content/world_text.h"
#include "core/term_keys.h"
#include "game/base/terms.h"
#include "game/links/world_links.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

// "back" stands for the region the player stands in, any other argument for the region of that identifier.
const RegionTravel& resolveRegion(const RegionTravels& travels, const std::string& region) {
  // Both lookups answer with a pointer, so a missing region and a player who stands in no travel
  // region look the same here: null.
  const RegionTravel* found = region == "back" ? travels.currentTravelRegion() : travels.findTravelRegion(region);
  // Throwing here lets both callers use the reference without a check. For "back" the message ends
  // in the word "back" itself, not in a region identifier.
  if (found == nullptr) throw std::logic_error("Unknown region travel: " + region);
  return *found;
}

}  // namespace

std::string SettingsFeature::regionTravelLabel(const std::string& region) const {
  const RegionTravel& resolved = resolveRegion(links_.get<RegionTravels>(), region);
  // The way back has one fixed label without a place name; the other entries take the text of the
  // region's own description key.
  const std::string label = region == "back" ? tools_.localize("menu.region_travel.back", "Travel back")
                                             : localizeKey(resolved.descriptionKey, tools_.localization);
  // The finished label becomes a placeholder of a second text, so a translation decides where the
  // marker stands: "Travel back" turns into "Travel back (experimental)" in English.
  if (!resolved.experimental) return label;
  return tools_.localize("menu.region_travel.experimental", "{label} (experimental)", {{"label", label}});
}

std::string SettingsFeature::regionTravelDescription(const std::string& region) const {
  const RegionTravel& resolved = resolveRegion(links_.get<RegionTravels>(), region);
  std::string description;
  if (region == "back") {
    // On the way back the destination is the return room, not the entry room of the resolved
    // region, which then only supplies the experimental mark.
    const std::string back = links_.get<RegionTravels>().regionReturnRoom();
    description = tools_.localize("description.region_travel.back", "Takes you back to {destination}.",
                                  {{"destination", localizedRoomName(tools_.localization, back)}},
                                  {{"destination", roomTerm(back)}});
  } else {
    // Checked once and then used in both maps below, so the localized region name and its term
    // come from the same value.
    const std::string regionTerm = checkWorldTextContext(atlasRegionTerm(resolved.region));
    description = tools_.localize("description.region_travel", "Takes you to {destination} in {region}.",
                                  {{"destination", localizedRoomName(tools_.localization, resolved.entryRoom)},
                                   {"region", localizeKey(regionTerm, tools_.localization)}},
                                  {{"destination", roomTerm(resolved.entryRoom)}, {"region", regionTerm}});
  }
  if (!resolved.experimental) return description;
  return tools_.localize("description.region_travel.experimental",
                         "{description} This connection is still experimental.", {{"description", description}});
}

}  // namespace yorl
