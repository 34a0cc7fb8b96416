// Why a closed story gate is closed: the workers still to be spoken to, the trainers still to beat, the character
// whose step opens it, else the gate's own words.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/database.h"
#include "core/localization.h"
#include "core/term_keys.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Every character of the content: rooms in identifier order, characters in room order.
template <class Visit>
void forEachContentActor(const Database& database, Visit visit) {
  for (const auto& [room, map] : database.maps) {
    for (const Actor& actor : map.actors) visit(room, actor);
  }
}

}  // namespace

std::string WorldFeature::storyGateReason(const StoryGate& gate) const {
  const Database& database = tools_.database;
  const Localization& localization = tools_.localization;
  const std::string& condition = gate.condition;
  std::vector<std::string> failed;
  for (std::size_t start = 0;;) {
    const std::size_t comma = condition.find(',', start);
    std::string term = condition.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!conditionHolds(term)) failed.push_back(std::move(term));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (failed.empty()) return {};
  const std::string ownText = gate.text.render(localization);

  if (condition.find("_switch_") != std::string::npos) {
    std::string reason = ownText;
    for (const std::string& term : failed) {
      forEachContentActor(database, [&](const std::string& room, const Actor& actor) {
        if (term != "flag:story:" + actor.id) return;
        reason += " " + tools_.localize("story.worker_needed",
                                        "Speak to {actor} at {location} once the guard has been defeated. Clearance "
                                        "from this work area is still missing.",
                                        {{"actor", actor.name.render(localization)},
                                         {"location", localizedRoomName(localization, room)}},
                                        {{"location", roomTerm(room)}});
      });
    }
    return reason;
  }

  const bool allBattles =
      std::all_of(failed.begin(), failed.end(), [](const std::string& term) { return term.starts_with("win:"); });
  if (condition.find(',') != std::string::npos && allBattles) {
    std::string reason =
        text("story.badges_needed",
             "League guard: You need all eight Badges to enter. You still need to win these battles: ");
    bool first = true;
    for (const std::string& term : failed) {
      forEachContentActor(database, [&](const std::string&, const Actor& actor) {
        if (term != "win:" + actor.id) return;
        reason += (first ? "" : ", ") + actor.name.render(localization);
        first = false;
      });
    }
    return reason + ".";
  }

  constexpr std::string_view kStoryFlag = "flag:story:";
  if (condition.starts_with(kStoryFlag) && condition.find(',') == std::string::npos) {
    const std::string step = condition.substr(kStoryFlag.size());
    const auto record = database.story.find(step);
    if (record != database.story.end() && !conditionHolds(record->second.condition)) {
      const Actor* found = nullptr;
      forEachContentActor(database, [&](const std::string&, const Actor& actor) {
        if (found == nullptr && actor.id == step) found = &actor;
      });
      if (found != nullptr) return found->name.render(localization) + ": " + found->dialogue.render(localization);
    }
  }
  return ownText;
}

}  // namespace yorl
