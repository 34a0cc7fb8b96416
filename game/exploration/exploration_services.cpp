// Landmark characters and site objects: the greeting, the options menu, the checks of a chosen option and what
// carrying it out does, with the help and back of the menu.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "core/scope_restore.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/exploration/exploration_feature.h"
#include "game/exploration/exploration_sites.h"
#include "game/links/items_links.h"
#include "game/links/party_links.h"
#include "game/links/story_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Runs the options of landmark characters and site objects. An interaction presents a greeting and
// queues openExplorationMenu, which runs a single option at once or opens a menu whose identifier
// carries the owner. explorationChoice finds the option and its owner again, lets optionRefused
// answer every obstacle, and only then calls runOption, which changes the state. The menu
// identifier is the only link between an open menu and its owner, so choice, help and back all
// begin by testing this prefix.
constexpr std::string_view kMenuPrefix = "explore:";

// The character and the object of the room with the identifier, each null when the room has none.
std::pair<const Actor*, const WorldObject*> ownerInRoom(const Toolbox& tools, const std::string& owner) {
  // A current map without a record gives two nulls, which explorationChoice answers like an owner
  // that is not in the room.
  const auto room = tools.database.maps.find(tools.state.map);
  if (room == tools.database.maps.end()) return {nullptr, nullptr};
  const Actor* character = nullptr;
  const WorldObject* object = nullptr;
  // The pointers refer to the room's own records, not to copies. The loops run to the end, so with
  // a duplicated identifier the last entry wins.
  for (const Actor& actor : room->second.actors) {
    if (actor.id == owner) character = &actor;
  }
  for (const WorldObject& candidate : room->second.objects) {
    if (candidate.id == owner) object = &candidate;
  }
  return {character, object};
}

}  // namespace

const std::vector<ExplorationOption>* ExplorationFeature::optionsOf(const std::string& owner) const {
  // An empty list counts as no options, so a caller with a non-null result may use front() without
  // a check of its own.
  const auto found = tools_.database.explorationActions.find(owner);
  if (found == tools_.database.explorationActions.end() || found->second.empty()) return nullptr;
  return &found->second;
}

LocalizedText ExplorationFeature::explorationText(const std::string& owner, const ExplorationOption& option,
                                                  const std::string& name) const {
  if (option.identity.empty()) throw std::logic_error("Missing exploration option identity");
  const std::string key =
      checkWorldTextContext("world.exploration_actions." + owner + "." + option.identity + "." + name);
  // The lambda keeps its own copy of the key and looks the text up at each rendering, so no text
  // is fixed here. Owner "tower" with identity "look" and name "label" gives the key
  // "world.exploration_actions.tower.look.label".
  return LocalizedText([key](const Localization& localization) { return localizeKey(key, localization); });
}

std::string ExplorationFeature::render(const LocalizedText& text) const { return text.render(tools_.localization); }

void ExplorationFeature::closeMenu() {
  tools_.menus.close();
  tools_.menus.clearRows();
  tools_.menus.select(0);
}

void ExplorationFeature::leadBackToRoom(const std::string& room) {
  // What the answer opened or started (a menu, a battle, a character's words) comes next instead.
  const auto ended = [this, room] {
    return tools_.state.map == room && tools_.menus.current().empty() && !tools_.battleRunning();
  };
  // Deferred steps already waiting mean that the answer has planned its own continuation, so the
  // room list is not queued behind it.
  if (!ended() || !tools_.outputs.deferredSteps().empty()) return;
  tools_.queueStep([this, ended] {
    // Tested a second time because the player may have moved, opened a menu or entered a battle
    // between queueing and running this step.
    if (ended()) links_.get<WorldOperations>().showRoom();
  });
}

// The order of the tests matters: a finished step, a waiting trainer and a ready quest all return
// false before the presence is looked at, so the "moved" message appears only for a character
// whose options would otherwise be offered. That message returns true, which ends the interaction
// here.
bool ExplorationFeature::explorationInteraction(const Actor& actor) {
  const std::vector<ExplorationOption>* options = optionsOf(actor.id);
  if (options == nullptr || actorQuestDone(tools_.state, actor)) return false;
  // A trainer who stops the player battles first; watching him is for later, or the challenge would never come.
  if (links_.get<WorldActors>().waitingTrainer(tools_.database.maps.at(tools_.state.map)) == &actor) return false;
  if (tools_.database.explorationQuests.contains(actor.id) && questReadyFor(actor)) return false;
  if (!presenceHoldsFor(actor)) {
    tools_.present(
        tools_.localize("exploration_services.explore.moved", "The trail has moved on. Check the next landmark."),
        AudioEvent::MenuMove, false);
    return true;
  }
  // A lone option that needs an approach skips the greeting and the queued step: its response or
  // its "approach_blocked" text is the whole answer.
  if (options->size() == 1 && !options->front().approachOrigin.empty()) {
    closeMenu();
    explorationChoice(std::string(kMenuPrefix) + actor.id, 0);
    return true;
  }
  tools_.present(render(actor.name) + ": " + render(actor.dialogue), AudioEvent::NPCInteract, true);
  // The step keeps copies of the identifier and the room rather than the actor reference, and
  // looks the options up again when it runs.
  tools_.queueStep([this, owner = actor.id, room = tools_.state.map] { openExplorationMenu(owner, room); });
  return true;
}

bool ExplorationFeature::explorationCollectObject(const WorldObject& object) {
  if (collecting_ || optionsOf(object.id) == nullptr) return false;
  tools_.present(render(object.name) + ". " + render(object.text), AudioEvent::NPCInteract, true);
  tools_.queueStep([this, owner = object.id, room = tools_.state.map] { openExplorationMenu(owner, room); });
  return true;
}

void ExplorationFeature::openExplorationMenu(const std::string& owner, const std::string& room) {
  if (tools_.state.map != room) return;
  const std::vector<ExplorationOption>* options = optionsOf(owner);
  if (options == nullptr) return;
  // The menu is closed before the option runs, so that leadBackToRoom afterwards sees only a menu
  // the option itself opened.
  if (options->size() == 1) {
    closeMenu();
    explorationChoice(std::string(kMenuPrefix) + owner, 0);
    leadBackToRoom(room);
    return;
  }
  std::vector<LocalizedText> rows;
  for (const ExplorationOption& option : *options) rows.push_back(explorationText(owner, option, "label"));
  tools_.openLocalizedMenu(std::string(kMenuPrefix) + owner, std::move(rows));
}

bool ExplorationFeature::explorationChoice(const std::string& menuId, int row) {
  if (!menuId.starts_with(kMenuPrefix)) return false;
  const std::string owner = menuId.substr(kMenuPrefix.size());
  const std::vector<ExplorationOption>* options = optionsOf(owner);
  // A row outside the options is ignored but still reported as handled, since the menu belongs
  // here. With two options, rows 0 and 1 go on and row 2 stops.
  if (row < 0 || options == nullptr || static_cast<std::size_t>(row) >= options->size()) return true;
  // Looked up at the time of the choice: the owner may have become unavailable while the menu was
  // open. An object needs only to be in the room, a character must also be available.
  const auto [character, object] = ownerInRoom(tools_, owner);
  if ((character == nullptr && object == nullptr) ||
      (character != nullptr && !links_.get<WorldActors>().actorAvailable(*character, false))) {
    tools_.present(tools_.localize("exploration_services.explore.unavailable", "You cannot do that here right now."),
                   AudioEvent::MenuMove, false);
    return true;
  }
  const ExplorationOption& option = (*options)[static_cast<std::size_t>(row)];
  if (!optionRefused(owner, option, character, object)) runOption(owner, option, character, object);
  return true;
}

// Returns true once it has presented a reason, so at most one obstacle is told per choice. It
// changes no flags or items itself; runOption relies on these checks having passed.
bool ExplorationFeature::optionRefused(const std::string& owner, const ExplorationOption& option,
                                       const Actor* character, const WorldObject* object) {
  State& state = tools_.state;
  const auto say = [this](const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); };
  if (!conditionHolds(option.condition)) {
    say(tools_.localize("exploration_services.explore.conditions",
                        "{description} Check the listed clues or items first.",
                        {{"description", render(explorationText(owner, option, "description"))}}));
    return true;
  }
  // Must come before the approach check: runOption erases the approach paths when it succeeds, so
  // a repeated option would otherwise be told that its approach is missing.
  if (!option.flag.empty() && state.flags.contains(option.flag)) {
    // Done before: it only answers again.
    say(render(explorationText(owner, option, option.repeatResponse.empty() ? "response" : "repeat_response")));
    return true;
  }
  // The flag names both ends of the way: from "cave" to the current map "lake" it is
  // "approach:cave>lake".
  if (!option.approachOrigin.empty() && !state.flags.contains("approach:" + option.approachOrigin + ">" + state.map)) {
    tools_.present(render(explorationText(owner, option, "approach_blocked")), AudioEvent::NPCInteract, true);
    return true;
  }
  if (option.collect) {
    if (object == nullptr || object->item.empty()) {
      say(tools_.localize("exploration_services.explore.nothing", "There is no item here to recover."));
      return true;
    }
    // An object already taken needs no room in the Bag, because runOption will not collect it
    // again and only gives the response.
    if (!state.flags.contains("object:" + object->id) && bagRoom(state, object->item) < 1) {
      say(tools_.localize("exploration_services.explore.bag",
                          "There is not enough room for this find in your Bag. The site is unchanged."));
      return true;
    }
  }
  // The remaining checks concern quest and survey characters whose step this option completes. A
  // story character passes here, as its hand-in is checked while runOption carries it out.
  if (character == nullptr || !option.completesQuest) return false;
  if (character->role != "quest" && character->role != "survey") return false;
  if (!links_.get<WorldRewards>().rewardFits(*character)) {
    say(tools_.localize("exploration_services.explore.reward",
                        "You cannot hold the reward in your Bag or purse right now. The task remains open."));
    return true;
  }
  if (character->role == "quest") {
    if (state.bagCount(character->requiredItem) < 1) {
      say(tools_.localize("exploration_services.explore.required",
                          "The required item is still missing from your Bag."));
      return true;
    }
    return false;
  }
  // For a survey, requiredItem is a comma-separated list of species numbers. With "3,17,25" and
  // only 17 caught, the names of 3 and 25 are collected in missing.
  const std::set<std::int32_t> caught = links_.get<ZevuduzTexts>().knownSpecies(true);
  std::string missing;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = character->requiredItem.find(',', start);
    // For the last number comma is npos, and the oversized length makes substr take the rest of
    // the text. An empty piece, as in "3,,25", makes std::stoi throw.
    const std::int32_t species = std::stoi(character->requiredItem.substr(start, comma - start));
    if (!caught.contains(species)) missing += localizedSpeciesName(tools_.localization, species) + ". ";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (missing.empty()) return false;
  say(tools_.localize(
      "exploration_services.explore.missing_species", "{actor}: {dialogue} Still missing: {species}",
      {{"actor", render(character->name)}, {"dialogue", render(character->dialogue)}, {"species", missing}}));
  return true;
}

void ExplorationFeature::runOption(const std::string& owner, const ExplorationOption& option, const Actor* character,
                                   const WorldObject* object) {
  State& state = tools_.state;
  // The hand-in comes first because it can fail; returning here leaves the option's flag unset and
  // the approach paths in place, so the player can try again.
  if (character != nullptr && character->role == "story" && option.completesQuest) {
    const StoryEntry& step = tools_.database.story.at(character->id);
    if (!links_.get<StorySteps>().completeStoryHandIn(*character, step, step.handIn)) return;
  }
  // The object is not null here, since optionRefused turns away a collecting option without one.
  if (option.collect && !state.flags.contains("object:" + object->id)) {
    // The scope ends right after the collection. If collecting_ stayed true,
    // explorationCollectObject would decline every object and no site menu would open.
    ScopeRestore<bool> collecting(collecting_, true);
    links_.get<WorldRewards>().useWorldObject(*object);
  }
  if (!option.flag.empty()) state.flags.insert(option.flag);
  // The evidence of the approach is used up.
  if (!option.approachOrigin.empty()) state.eraseApproachPaths();
  tools_.present(render(explorationText(owner, option, "response")), AudioEvent::NPCInteract, true);
  if (character == nullptr || !option.completesQuest) return;
  // Asked after the option's flag is set, so the flag can be what makes the quest ready.
  // explorationInteraction then declines a character with a quest record, leaving the new
  // interaction to its other handling. A quest still held back gives its blocked text after the
  // response.
  if (questReadyFor(*character)) {
    tools_.menus.close();
    tools_.menus.clearRows();
    core_.interact(*character);
  } else {
    tools_.present(questBlockedTextFor(*character), AudioEvent::MenuMove, false);
  }
}

bool ExplorationFeature::explorationHelp() {
  const std::string& menuId = tools_.menus.current();
  if (!menuId.starts_with(kMenuPrefix)) return false;
  const std::string owner = menuId.substr(kMenuPrefix.size());
  const std::vector<ExplorationOption>* options = optionsOf(owner);
  if (options == nullptr) throw std::out_of_range("Unknown exploration option");
  // at() throws for a selection beyond the options; a negative selection becomes a huge index in
  // the cast and throws as well.
  const ExplorationOption& option = options->at(static_cast<std::size_t>(tools_.menus.selection()));
  tools_.present(render(explorationText(owner, option, "description")), AudioEvent::MenuMove, false);
  return true;
}

bool ExplorationFeature::explorationBack() {
  if (!tools_.menus.current().starts_with(kMenuPrefix)) return false;
  tools_.menus.close();
  tools_.menus.clearRows();
  tools_.present(tools_.localize("exploration_services.explore.back", "You finish examining the site."),
                 AudioEvent::MenuCancel, true);
  return true;
}

}  // namespace yorl
