// Crossing water: the confirmation before setting off, a whirlpool or a waterfall, the water side of a step and
// the end of a trip.
#include <array>
#include <memory>

#include "content/database.h"
#include "core/sound_keys.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/world/travel_scenes.h"
#include "game/world/water_trip.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Carries a step over water from the question to the crossing. prepareWaterMove either lets the
// step go on or parks it and opens a menu; waterConfirmChoice picks it up and walks again with the
// confirmation set; performWaterMove then speaks the scene and returns how the player travels. A
// trip is remembered as prefixed keys in the state's flags, beside the calmed whirlpools kept in
// the feature, and endWaterTrip drops both together.
constexpr std::string_view kWaterConfirmMenu = "waterconfirm";

bool tripKeySet(const State& state, std::string_view part) {
  return state.flags.contains(std::string(kWaterTripKeyPrefix) + std::string(part));
}

void addTripKey(State& state, std::string_view part) {
  state.flags.insert(std::string(kWaterTripKeyPrefix) + std::string(part));
}

}  // namespace

bool WorldFeature::prepareWaterMove(ExitDirection direction, bool confirmed) {
  const Database& database = tools_.database;
  const Map& here = database.maps.at(tools_.state.map);
  const std::string& neighbour = here.exits.at(direction);
  const std::string kind = database.waterConnectionKind(here.id, neighbour);
  // Surfing on, landing and calmed whirlpools go through unasked. A whirlpool asks until
  // performWaterMove has put its channel into calmedWhirlpools.
  const bool asks = kind == "embark" || kind == "waterfall_up" || kind == "waterfall_down" ||
                    (kind == "whirlpool" && !calmedWhirlpools.contains(whirlpoolChannelKey(here.id, neighbour)));
  if (!asks || confirmed) return true;
  // The room is stored with the direction because the same direction means a different exit once
  // the player stands elsewhere.
  pendingWaterMove = {here.id, direction};
  // Rendered anew with each showing, so the row follows the party and the language.
  const std::string from = here.id;
  // The renderer can run after this call has returned, so it captures copies of the room ids and
  // the kind.
  std::vector<std::string> rows = tools_.bindMenuRenderer(std::string(kWaterConfirmMenu), [this, from, neighbour,
                                                                                           kind] {
    if (kind != "embark") return std::vector<std::string>{waterMoveLabel(from, neighbour)};
    if (const Zevuduz* partner = partyMemberKnowing("surf")) {
      return std::vector<std::string>{text("water.embark_partner", "Set off with {zevuduz}",
                                           {{"zevuduz", localizedZevuduzName(tools_.localization, *partner, false)}})};
    }
    if (!tripKeySet(tools_.state, "surf")) {
      return std::vector<std::string>{text("water.helper_call", "Call a Surf helper and set off")};
    }
    return std::vector<std::string>{text("water.helper_resume", "Continue with your Surf helper")};
  });
  tools_.openMenu(std::string(kWaterConfirmMenu), std::move(rows), AudioEvent::MenuMove);
  return false;
}

bool WorldFeature::waterConfirmChoice(const std::string& menuId) {
  if (menuId != kWaterConfirmMenu) return false;
  // Closed before the walk, since the step can open a menu of its own, such as the question on
  // leaving the tower.
  tools_.menus.close();
  tools_.menus.clearRows();
  if (!pendingWaterMove.room.empty() && pendingWaterMove.room == tools_.state.map && !tools_.battleRunning()) {
    // Takes the whole path again, so a waiting trainer or a blocked route still stops the step;
    // the confirmation skips the water question alone.
    moveInDirection(pendingWaterMove.direction, true);
  } else {
    tools_.present(text("water.location_changed", "Please choose a water route from your current location."),
                   AudioEvent::MenuMove, false);
  }
  return true;
}

std::optional<PlayerTravel> WorldFeature::performWaterMove(const std::string& from, const std::string& to) {
  State& state = tools_.state;
  const Database& database = tools_.database;
  const std::string kind = database.waterConnectionKind(from, to);
  // Read before endWaterTrip below can run, so a step ashore still returns the companion of the
  // trip it ends.
  std::optional<PlayerTravel> companion = readWaterCompanion(state, database);
  const auto say = [this](const std::string& spoken) { tools_.present(spoken, AudioEvent::MenuMove, false); };
  const auto sayWithSound = [this](const std::string& spoken, std::string_view sound) {
    tools_.present(spoken, AudioEvent::MenuMove, false);
    tools_.outputs.last().sounds.emplace_back(sound);
  };

  // The first embarkation picks the companion and records it with the shore. A later one in the
  // same trip finds the surf key and keeps both.
  if (kind == "embark" && !tripKeySet(state, "surf")) {
    if (const Zevuduz* partner = partyMemberKnowing("surf")) {
      companion = PlayerTravel{"surf", partner->species, partner->nickname};
      say(text("water.partner_uses_surf", "{zevuduz} uses Surf. {scene}",
               {{"zevuduz", localizedZevuduzName(tools_.localization, *partner, false)},
                {"scene", travelSceneText("surf_partner", nullptr)}}));
    } else {
      std::int32_t helper = 0;
      say(travelSceneText("surf_helper", &helper));
      companion = PlayerTravel{"surf", helper, {}};
    }
    // A Tidelon helper, species 131 without a nickname, gives the part "companion:131:".
    addTripKey(state, "companion:" + std::to_string(companion->species) + ":" + companion->nickname);
    addTripKey(state, "shore:" + from);
    addTripKey(state, "surf");
  } else if (kind == "embark") {
    say(travelSceneText("surf_resume", nullptr));
  }

  if (kind == "land") {
    say(travelSceneText("land", nullptr));
  } else if (kind == "whirlpool") {
    // insert reports false for a channel already in the set, so the scene and its sound come once
    // per channel and trip.
    const bool calmedBefore = !calmedWhirlpools.insert(whirlpoolChannelKey(from, to)).second;
    addTripKey(state, "whirlpool");
    if (!calmedBefore) sayWithSound(travelSceneText("whirlpool", nullptr), sound_keys::kFieldWhirlpool);
  } else if (kind == "waterfall_up") {
    addTripKey(state, "waterfall");
    sayWithSound(travelSceneText("waterfall_up", nullptr), sound_keys::kFieldWaterfall);
  } else if (kind == "waterfall_down") {
    sayWithSound(travelSceneText("waterfall_down", nullptr), sound_keys::kFieldWaterfall);
  }

  if (database.maps.at(to).terrain == "water") state.flags.erase("cycling");

  // Leaving the area, or starting from a room without one, ends the trip. Stepping ashore within
  // the same area keeps it, which is what makes the resume scene possible.
  const std::string fromArea = waterAreaOf(database, from);
  if (fromArea.empty() || fromArea != waterAreaOf(database, to)) endWaterTrip();

  if (kind.empty() || kind == "shore" || !companion) return std::nullopt;
  companion->kind = kind == "embark" ? "surf" : kind;
  return companion;
}

void WorldFeature::checkWaterTripShore() {
  const State& state = tools_.state;
  const std::string prefix = std::string(kWaterTripKeyPrefix) + "shore:";
  // The flags are sorted, so the first one not below the prefix is a shore key if there is one.
  // Without the prefix test an unrelated later flag could be taken for it.
  const auto shore = state.flags.lower_bound(prefix);
  if (shore == state.flags.end() || !shore->starts_with(prefix)) return;
  const Database& database = tools_.database;
  if (waterAreaOf(database, shore->substr(prefix.size())) != waterAreaOf(database, state.map)) endWaterTrip();
}

void WorldFeature::endWaterTrip() {
  tools_.state.eraseWaterTrip();
  calmedWhirlpools.clear();
}

// The yorl:: qualifier is needed because this member hides the free function of the same name.
std::string WorldFeature::travelSceneText(const std::string& scene, std::int32_t* species) {
  return yorl::travelSceneText(tools_, travelSceneTurns, scene, species);
}

}  // namespace yorl
