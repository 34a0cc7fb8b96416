// Why a closed story gate is closed: the workers still to be spoken to, the trainers still to beat, the character
// whose step opens it, else the gate's own words; and the gates a field move clears once its machine is in the Bag.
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
#include "game/links/travel_tools.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Every character of the content: rooms in identifier order, characters in room order.
template <class Visit>
void forEachContentActor(const Database& database, Visit visit) {
  // The walk has no early stop. A caller that wants just the first match must remember that it has
  // one, as storyGateReason does.
  for (const auto& [room, map] : database.maps) {
    for (const Actor& actor : map.actors) visit(room, actor);
  }
}

// The field moves whose machine or travel tool a gate's condition may ask for.
constexpr std::string_view kClearingMoves[] = {"cut", "flash", "strength", "rock_smash"};

// The field move that performs what the item does for a gate: the move a machine teaches, or the move a travel tool
// performs; empty for any other item.
std::string clearingMoveOf(const Database& database, std::string_view item) {
  const auto record = database.items.find(std::string(item));
  for (const std::string_view move : kClearingMoves) {
    // An item without a database record can still match below as a travel tool, so a failed lookup
    // does not end the search.
    const bool machine = record != database.items.end() &&
                         (record->second.category == "tm" || record->second.category == "hm") &&
                         record->second.machineMove == move;
    if (machine || travelToolOfMove(std::string(move)) == item) return std::string(move);
  }
  return {};
}

}  // namespace

// Finds the first item term of the condition whose item performs a clearing move. For
// "win:a,anyitem:b;c" the term "win:a" is passed over and "b" is looked up; "c" is not considered.
// A condition without such a term gives nullopt, which callers read as a gate that no field move
// clears.
std::optional<GateClearing> WorldFeature::gateClearing(const StoryGate& gate) const {
  std::string_view terms = gate.condition;
  while (!terms.empty()) {
    const std::size_t comma = terms.find(',');
    std::string_view term = terms.substr(0, comma);
    // The rest is advanced before the term is examined, so the continue below cannot repeat the
    // same term.
    terms = comma == std::string_view::npos ? std::string_view() : terms.substr(comma + 1);
    if (term.starts_with("item:")) {
      term.remove_prefix(5);
    } else if (term.starts_with("anyitem:")) {
      term.remove_prefix(8);
    } else {
      continue;
    }
    // The first item of the term names what the gate needs.
    const std::string_view item = term.substr(0, term.find(';'));
    if (std::string move = clearingMoveOf(tools_.database, item); !move.empty()) {
      return GateClearing{std::move(move), std::string(item)};
    }
  }
  return std::nullopt;
}

// Returns the announcement for a gate that a field move opens, or an empty string when there is
// nothing to announce. The text ends in a space so that the caller can put more text straight
// after it.
std::string WorldFeature::clearGate(const std::string& from, const std::string& to) {
  const auto gate = tools_.database.storyGates.find(to);
  if (gate == tools_.database.storyGates.end() || (!gate->second.target.empty() && gate->second.target != from)) {
    return {};
  }
  const std::optional<GateClearing> clearing = gateClearing(gate->second);
  // The insert stands last on purpose: the flag is written only when the gate has a clearing move
  // and its condition holds. Its second value is false when the flag was already there, so each
  // gate is announced once.
  if (!clearing || !conditionHolds(gate->second.condition) ||
      !tools_.state.flags.insert(std::string(kGateClearedPrefix) + to).second) {
    return {};
  }
  return tools_.localize("world.gate.cleared", "{move} clears the way.",
                         {{"move", localizedMoveName(tools_.localization, clearing->move)}}) +
         " ";
}

// Looks through the exits of the current room for a closed gate that the given move would clear,
// and names the item it takes. The first such exit wins; an empty string means that the move has
// nothing to do here.
std::string WorldFeature::fieldMoveNeed(const std::string& move) const {
  const Database& database = tools_.database;
  const std::string& here = tools_.state.map;
  for (const std::string& exit : database.maps.at(here).exits) {
    const auto gate = database.storyGates.find(exit);
    // Exits may be empty strings, which lead nowhere and are passed over.
    if (exit.empty() || gate == database.storyGates.end()) continue;
    if (!gate->second.target.empty() && gate->second.target != here) continue;
    const std::optional<GateClearing> clearing = gateClearing(gate->second);
    if (!clearing || clearing->move != move || conditionHolds(gate->second.condition)) continue;
    return tools_.localize("world.gate.needs_machine", "To clear this way with {move}, you need {item} in your Bag.",
                           {{"move", localizedMoveName(tools_.localization, move)},
                            {"item", localizedItemName(tools_.localization, clearing->item)}});
  }
  return {};
}

// Explains a closed gate from the terms that fail right now, so the text changes as the player
// makes progress. The cases are tried in order: work area switches, a list of battles, a single
// story step, then the gate's own text. The result can be empty; routeBlockReason then puts in its
// general sentence.
std::string WorldFeature::storyGateReason(const StoryGate& gate) const {
  const Database& database = tools_.database;
  const Localization& localization = tools_.localization;
  const std::string& condition = gate.condition;
  std::vector<std::string> failed;
  for (std::size_t start = 0;;) {
    // Splits at commas and tests each term alone. Without a comma the whole condition is the one
    // term.
    const std::size_t comma = condition.find(',', start);
    std::string term = condition.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!conditionHolds(term)) failed.push_back(std::move(term));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Nothing fails, so the gate is open and there is no reason to give. This also keeps all_of
  // below from being true for an empty list.
  if (failed.empty()) return {};
  const std::string ownText = gate.text.render(localization);

  if (condition.find("_switch_") != std::string::npos) {
    std::string reason = ownText;
    for (const std::string& term : failed) {
      forEachContentActor(database, [&](const std::string& room, const Actor& actor) {
        // A worker is found by id: the term "flag:story:x" belongs to the character "x". A failed
        // term that fits no character adds nothing, and the gate's own text still stands.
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

  // Looks at the failed terms alone. For "flag:a,win:b,win:c" with the flag set and both battles
  // open, this is true although the condition also holds a flag term.
  const bool allBattles =
      std::all_of(failed.begin(), failed.end(), [](const std::string& term) { return term.starts_with("win:"); });
  // The comma limits this text to conditions of several terms. A gate with a single "win:" term
  // falls through to its own text.
  if (condition.find(',') != std::string::npos && allBattles) {
    std::string reason =
        text("story.badges_needed",
             "League guard: You need all eight Badges to enter. You still need to win these battles: ");
    bool first = true;
    for (const std::string& term : failed) {
      forEachContentActor(database, [&](const std::string&, const Actor& actor) {
        if (term != "win:" + actor.id) return;
        // The first name gets no separator, so two open battles read "A, B" and the full stop
        // follows after the loop.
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
    // The character is quoted only while the story step's own condition is still unmet. Once that
    // holds, the gate's own text is used instead.
    if (record != database.story.end() && !conditionHolds(record->second.condition)) {
      const Actor* found = nullptr;
      forEachContentActor(database, [&](const std::string&, const Actor& actor) {
        // Keeps the first character with this id. The pointer refers to the database's own actor,
        // so it stays valid after the walk.
        if (found == nullptr && actor.id == step) found = &actor;
      });
      if (found != nullptr) return found->name.render(localization) + ": " + found->dialogue.render(localization);
    }
  }
  return ownText;
}

}  // namespace yorl
