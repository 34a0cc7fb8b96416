// Finishing a story step when an item is handed in, the hand-in menu's choice, help and back, and the text that
// says what a step asks for.
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/items/listed_items.h"
#include "game/story/story_feature.h"
#include "game/terms.h"
#include "game/tower/tower_feature.h"
#include "game/world/travel_tools.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

constexpr std::string_view kHandInMenu = "storygive:";
constexpr std::string_view kLevelTerm = "party_level:";

}  // namespace

std::string StoryFeature::storyRequirementText(const StoryEntry& step) {
  const Database& database = *game_.database;
  if (step.handIn.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = step.condition.find(',', start);
      const std::string term = step.condition.substr(start, comma - start);
      // The level term alone decides whether a suitable Zevuduz is in the team, whatever the other terms say.
      if (term.size() >= 12 && term.starts_with(kLevelTerm)) {
        const std::string readiness =
            conditionHolds(term)
                ? game_.localize("journal.story.level_ready", "A suitable Dizirud is in your team.")
                : game_.localize("journal.story.level_missing", "There is no suitable Dizirud in your team yet.");
        return game_.localize("journal.story.level",
                              "Show a Dizirud from your team at exactly level {level}. Eggs do not count. Your Dizirud "
                              "stays with you. {readiness}",
                              {{"level", term.substr(kLevelTerm.size())}, {"readiness", readiness}});
      }
      if (comma == std::string::npos) return {};
      start = comma + 1;
    }
  }
  std::string names;
  std::string stock;
  for (const std::string& item : parseListedItems(database, step.handIn)) {
    const std::string name = localizedItemName(game_.localization, item);
    names = names.empty()
                ? name
                : game_.localize("journal.story.alternatives", "{items} or {item}", {{"items", names}, {"item", name}});
    if (!stock.empty()) stock += ", ";
    stock += game_.localize("journal.story.item_count", "{item} {count}",
                            {{"item", name}, {"count", std::to_string(game_.state.bagCount(item))}});
  }
  const std::string readiness =
      holdsAnyListedItem(database, game_.state.inventory, step.handIn)
          ? game_.localize("journal.story.give_ready", "You can hand in one; you keep the others.")
          : game_.localize("journal.story.give_missing", "Obtain one of the listed items first.");
  return game_.localize("journal.story.stock", "Needed: one of {items}. In the Bag: {stock}.",
                        {{"items", names}, {"stock", stock}}) +
         " " + readiness;
}

void StoryFeature::finishStoryStep(const Actor& person, const StoryEntry& step, const std::string& item) {
  State& state = game_.state;
  const auto closeHandInMenu = [this] {
    if (!game_.menus().menuId.starts_with(kHandInMenu)) return;
    game_.menus().menuId.clear();
    game_.menus().rows.clear();
  };
  const std::string afterWords =
      person.name.render(game_.localization) + ": " + person.afterDialogue.render(game_.localization);
  if (state.flags.contains("story:" + person.id)) {
    closeHandInMenu();
    game_.present(afterWords, AudioEvent::NPCInteract, true);
    return;
  }
  if (!completeStoryHandIn(person, step, item)) return;
  const bool flyOwned = (step.rewardItem == "pt_hm02" || step.rewardItem == "hm02") &&
                        (state.bagCount("hm02") > 0 || state.bagCount("pt_hm02") > 0);
  if (!item.empty()) --state.inventory[item];
  state.flags.insert("story:" + person.id);
  closeHandInMenu();
  game_.present(afterWords, AudioEvent::NPCInteract, true);
  if (flyOwned) {
    game_.present(game_.localize("story.fly_owned", "HM02 Fly is already in your Bag."), AudioEvent::MenuMove, false);
    return;
  }
  if (step.rewardItem.empty() || step.rewardCount <= 0) return;
  state.inventory[step.rewardItem] += step.rewardCount;
  game_.present(game_.localize("story.reward", "You receive {item} ×{count}.",
                               {{"item", localizedItemName(game_.localization, step.rewardItem)},
                                {"count", std::to_string(step.rewardCount)}}),
                AudioEvent::ItemPickup, true);
  // A machine given as a reward earns its travel tool, as a gift does.
  grantTravelTools(game_, step.rewardItem);
}

bool StoryFeature::storyGiveChoice(const std::string& menuId, int row) {
  if (!menuId.starts_with(kHandInMenu)) return false;
  if (row == 0) {
    storyGiveBack();
    return true;
  }
  const std::string id = menuId.substr(kHandInMenu.size());
  const Actor* person = nullptr;
  const auto room = game_.database->maps.find(game_.state.map);
  if (room != game_.database->maps.end()) {
    const auto* presence = game_.findFeature<WorldFeature>();
    for (const Actor& actor : room->second.actors) {
      if (actor.id == id && actor.role == "story" && presence->actorAvailable(actor, false)) person = &actor;
    }
  }
  const auto step = game_.database->story.find(id);
  if (person != nullptr && step != game_.database->story.end() && row >= 1 &&
      storyGiveOffers.size() >= static_cast<std::size_t>(row) && !game_.battleRunning() && !game_.towerRun().active) {
    // A copy: finishing the step may reopen menus that refill the offers.
    const std::string item = storyGiveOffers[static_cast<std::size_t>(row - 1)];
    finishStoryStep(*person, step->second, item);
    return true;
  }
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
  game_.present(game_.localize("story.give.unavailable", "You cannot hand in an item right now."), AudioEvent::MenuMove,
                false);
  return true;
}

bool StoryFeature::storyGiveBack() {
  if (!game_.menus().menuId.starts_with(kHandInMenu)) return false;
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
  storyGiveOffers.clear();
  game_.present(game_.localize("story.give.kept", "You keep your items."), AudioEvent::MenuCancel, true);
  return true;
}

bool StoryFeature::storyGiveHelp(int row) {
  const std::string& menuId = game_.menus().menuId;
  if (!menuId.starts_with(kHandInMenu)) return false;
  const std::string id = menuId.substr(kHandInMenu.size());
  const Actor* person = journalActor(id, nullptr);
  if (person == nullptr) return true;
  if (row == 0) {
    game_.present(game_.localize("story.give.keep_help", "Keep the items. Everything stays in your Bag."),
                  AudioEvent::MenuMove, false);
    return true;
  }
  const std::string& item = storyGiveOffers.at(static_cast<std::size_t>(row - 1));
  (void)game_.database->items.at(item);
  game_.present(game_.localize("story.give.help", "{item}. {description} Hand one to {actor}. {requirements}",
                               {{"item", localizedItemName(game_.localization, item)},
                                {"description", localizedItemDescription(game_.localization, item)},
                                {"actor", person->name.render(game_.localization)},
                                {"requirements", storyRequirementText(game_.database->story.at(id))}}),
                AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
