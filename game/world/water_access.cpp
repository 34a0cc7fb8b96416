// Whether a step over water may be made, and the spoken label of each kind of water connection.
#include <algorithm>

#include "content/database.h"
#include "content/world_text.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/party_links.h"
#include "game/world/world_feature.h"

namespace yorl {

// Answers two questions about a pair of rooms from the kind of water connection between them: what
// stops the step, and how the crossing is named. An empty string from the first means that nothing
// here stands in the way. Otherwise the first failing check supplies the spoken reason, so the
// checks run from the connection itself to the party and then to the moves. A caller's `help`
// replaces the usual test for available moves.
std::string WorldFeature::waterAccessText(const Map& from, const Map& to, const WaterHelp& help) const {
  const Database& database = tools_.database;
  const std::string kind = database.waterConnectionKind(from.id, to.id);
  if (kind.empty()) {
    if (from.terrain == "water" || to.terrain == "water") {
      return text("water.no_landing", "There is nowhere to land here.");
    }
    return {};
  }
  // A pair without a rule passes. The pair is ordered, so the way back needs a rule of its own.
  const auto rule = database.waterAccessRules.find({from.id, to.id});
  if (rule != database.waterAccessRules.end() && !conditionHolds(rule->second.condition)) {
    return localizeKey(checkWorldTextContext("world.water_access." + from.id + "." + to.id + ".text"),
                       tools_.localization);
  }
  // A shore step needs neither a fit party member nor Surf, so it leaves before those checks.
  if (kind == "shore") return {};
  if (std::none_of(tools_.state.party.begin(), tools_.state.party.end(), ableToBattle)) {
    return text("water.need_ready", "You need a Dizirud fit for battle to make the crossing.");
  }
  const auto helps = [&](const std::string& move) {
    return help ? help(move, from.id) : waterHelpAvailable(move, from.id);
  };
  // Surf is required for the remaining kinds: a whirlpool needs both moves, while going down a
  // waterfall needs Surf alone.
  if (!helps("surf")) {
    return text("water.need_surf",
                "Surf will take you across the water. You need to have obtained the HM and have a suitable companion "
                "or use the travel service.");
  }
  if (kind == "whirlpool" && !helps("whirlpool")) {
    return text("water.need_whirlpool", "A whirlpool blocks the channel. You can calm it with Whirlpool.");
  }
  if (kind == "waterfall_up" && !helps("waterfall")) {
    return text("water.need_waterfall", "The waterfall leads to the upper pool. You need Waterfall to climb it.");
  }
  return {};
}

std::string WorldFeature::waterMoveLabel(const std::string& from, const std::string& to) const {
  const std::string kind = tools_.database.waterConnectionKind(from, to);
  if (kind == "embark") return text("water.label.embark", "Set off with Surf");
  if (kind == "land") return text("water.label.land", "Go ashore");
  if (kind == "surf") return text("water.label.surf", "Continue with Surf");
  if (kind == "whirlpool") return text("water.label.whirlpool", "Cross the swirling channel with Whirlpool");
  if (kind == "waterfall_up") return text("water.label.waterfall_up", "Climb the waterfall with Waterfall");
  if (kind == "waterfall_down") return text("water.label.waterfall_down", "Go down the waterfall");
  // Kinds without a label, such as shore or no connection, end here.
  return {};
}

}  // namespace yorl
