// Crossing water: the confirmation before setting off, a whirlpool or a waterfall, the water side of a step and
// the end of a trip.
#include <array>
#include <memory>

#include "content/database.h"
#include "game/game.h"
#include "game/terms.h"
#include "game/world/travel_scenes.h"
#include "game/world/water_trip.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

constexpr std::string_view kWaterConfirmMenu = "waterconfirm";

bool tripKeySet(const State& state, std::string_view part) {
  return state.flags.contains(std::string(kWaterTripKeyPrefix) + std::string(part));
}

void addTripKey(State& state, std::string_view part) {
  state.flags.insert(std::string(kWaterTripKeyPrefix) + std::string(part));
}

}  // namespace

bool WorldFeature::prepareWaterMove(ExitDirection direction, bool confirmed) {
  const Database& database = *game_.database;
  const Map& here = database.maps.at(game_.state.map);
  const std::string& neighbour = here.exits.at(direction);
  const std::string kind = database.waterConnectionKind(here.id, neighbour);
  const bool asks = kind == "embark" || kind == "waterfall_up" || kind == "waterfall_down" ||
                    (kind == "whirlpool" && !calmedWhirlpools.contains(whirlpoolChannelKey(here.id, neighbour)));
  if (!asks || confirmed) return true;
  pendingWaterMove = {here.id, direction};
  // Rendered anew with each showing, so the row follows the party and the language.
  const std::string from = here.id;
  std::vector<std::string> rows = game_.bindMenuRenderer(std::string(kWaterConfirmMenu), [this, from, neighbour, kind] {
    if (kind != "embark") return std::vector<std::string>{waterMoveLabel(from, neighbour)};
    if (const Zevuduz* partner = partyMemberKnowing("surf")) {
      return std::vector<std::string>{text("water.embark_partner", "Set off with {zevuduz}",
                                           {{"zevuduz", localizedZevuduzName(game_.localization, *partner, false)}})};
    }
    if (!tripKeySet(game_.state, "surf")) {
      return std::vector<std::string>{text("water.helper_call", "Call a Surf helper and set off")};
    }
    return std::vector<std::string>{text("water.helper_resume", "Continue with your Surf helper")};
  });
  game_.openMenu(std::string(kWaterConfirmMenu), std::move(rows), AudioEvent::MenuMove);
  return false;
}

bool WorldFeature::waterConfirmChoice(const std::string& menuId) {
  if (menuId != kWaterConfirmMenu) return false;
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
  if (!pendingWaterMove.room.empty() && pendingWaterMove.room == game_.state.map && !game_.battleRunning()) {
    moveInDirection(pendingWaterMove.direction, true);
  } else {
    game_.present(text("water.location_changed", "Please choose a water route from your current location."),
                  AudioEvent::MenuMove, false);
  }
  return true;
}

std::optional<PlayerTravel> WorldFeature::performWaterMove(const std::string& from, const std::string& to) {
  State& state = game_.state;
  const Database& database = *game_.database;
  const std::string kind = database.waterConnectionKind(from, to);
  std::optional<PlayerTravel> companion = readWaterCompanion(state, database);
  const auto say = [this](const std::string& spoken) { game_.present(spoken, AudioEvent::MenuMove, false); };
  const auto sayWithSound = [this](const std::string& spoken, const char* sound) {
    game_.present(spoken, AudioEvent::MenuMove, false);
    game_.outputQueue().outputs.back().sounds.emplace_back(sound);
  };

  if (kind == "embark" && !tripKeySet(state, "surf")) {
    if (const Zevuduz* partner = partyMemberKnowing("surf")) {
      companion = PlayerTravel{"surf", partner->species, partner->nickname};
      say(text("water.partner_uses_surf", "{zevuduz} uses Surf. {scene}",
               {{"zevuduz", localizedZevuduzName(game_.localization, *partner, false)},
                {"scene", travelSceneText(game_, "surf_partner")}}));
    } else {
      std::int32_t helper = 0;
      say(travelSceneText(game_, "surf_helper", &helper));
      companion = PlayerTravel{"surf", helper, {}};
    }
    addTripKey(state, "companion:" + std::to_string(companion->species) + ":" + companion->nickname);
    addTripKey(state, "shore:" + from);
    addTripKey(state, "surf");
  } else if (kind == "embark") {
    say(travelSceneText(game_, "surf_resume"));
  }

  if (kind == "land") {
    say(travelSceneText(game_, "land"));
  } else if (kind == "whirlpool") {
    const bool calmedBefore = !calmedWhirlpools.insert(whirlpoolChannelKey(from, to)).second;
    addTripKey(state, "whirlpool");
    if (!calmedBefore) sayWithSound(travelSceneText(game_, "whirlpool"), "field.whirlpool");
  } else if (kind == "waterfall_up") {
    addTripKey(state, "waterfall");
    sayWithSound(travelSceneText(game_, "waterfall_up"), "field.waterfall");
  } else if (kind == "waterfall_down") {
    sayWithSound(travelSceneText(game_, "waterfall_down"), "field.waterfall");
  }

  if (database.maps.at(to).terrain == "water") state.flags.erase("cycling");

  const std::string fromArea = waterAreaOf(database, from);
  if (fromArea.empty() || fromArea != waterAreaOf(database, to)) endWaterTrip();

  if (kind.empty() || kind == "shore" || !companion) return std::nullopt;
  companion->kind = kind == "embark" ? "surf" : kind;
  return companion;
}

void WorldFeature::checkWaterTripShore() {
  const State& state = game_.state;
  const std::string prefix = std::string(kWaterTripKeyPrefix) + "shore:";
  const auto shore = state.flags.lower_bound(prefix);
  if (shore == state.flags.end() || !shore->starts_with(prefix)) return;
  const Database& database = *game_.database;
  if (waterAreaOf(database, shore->substr(prefix.size())) != waterAreaOf(database, state.map)) endWaterTrip();
}

void WorldFeature::endWaterTrip() {
  game_.state.eraseWaterTrip();
  calmedWhirlpools.clear();
}

}  // namespace yorl
