// Finishing a story step when an item is handed in, the hand-in menu's choice, help and back, and the text that
// says what a step asks for.
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/items_links.h"
#include "game/links/world_links.h"
#include "game/story/story_feature.h"

namespace yorl {

namespace {

// Tells the player what a story step asks for and carries out the exchange once an item is chosen.
// storyGiveChoice turns a menu row into an item and passes it to finishStoryStep, which has
// completeStoryHandIn judge the exchange before it touches the Bag or the flags. The menu rows and
// storyGiveOffers must stay in step: row 0 declines and row n stands for offer n - 1. A person's
// story flag marks the step as finished, so a second call moves no item and gives no reward.
constexpr std::string_view kHandInMenu = "storygive:";
constexpr std::string_view kLevelTerm = "party_level:";

}  // namespace

std::string StoryFeature::storyRequirementText(const StoryEntry& step) {
  const Database& database = tools_.database;
  // Without a hand-in, the condition is searched term by term for a level. In "a,party_level:20"
  // the first term is "a"; the second starts at index 2 and gives the level "20".
  if (step.handIn.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = step.condition.find(',', start);
      // For the last term comma is npos, and substr cuts the oversized length at the end of the
      // string.
      const std::string term = step.condition.substr(start, comma - start);
      // The level term alone decides whether a suitable Zevuduz is in the team, whatever the other terms say.
      if (term.size() >= 12 && term.starts_with(kLevelTerm)) {
        const std::string readiness =
            conditionHolds(term)
                ? tools_.localize("journal.story.level_ready", "A suitable Dizirud is in your team.")
                : tools_.localize("journal.story.level_missing", "There is no suitable Dizirud in your team yet.");
        return tools_.localize(
            "journal.story.level",
            "Show a Dizirud from your team at exactly level {level}. Eggs do not count. Your Dizirud "
            "stays with you. {readiness}",
            {{"level", term.substr(kLevelTerm.size())}, {"readiness", readiness}});
      }
      // A condition without a level term has nothing to describe, so the text is empty.
      if (comma == std::string::npos) return {};
      start = comma + 1;
    }
  }
  const std::vector<std::string> listed = parseListedItems(database, step.handIn);
  if (listed.size() == 1) {
    // One item is named as itself, not as one of a list.
    const std::string& item = listed.front();
    const std::string readiness = tools_.state.bagCount(item) > 0
                                      ? tools_.localize("journal.story.give_ready_single", "You can hand it in.")
                                      : tools_.localize("journal.story.give_missing_single", "Obtain it first.");
    return tools_.localize("journal.story.stock_single", "Needed: {item}. In the Bag: {count}.",
                           {{"item", localizedItemName(tools_.localization, item)},
                            {"count", std::to_string(tools_.state.bagCount(item))}}) +
           " " + readiness;
  }
  std::string names;
  std::string stock;
  for (const std::string& item : listed) {
    const std::string name = localizedItemName(tools_.localization, item);
    // Grows from the left: with A, B and C the pattern makes "A or B" and then "A or B or C".
    names = names.empty() ? name
                          : tools_.localize("journal.story.alternatives", "{items} or {item}",
                                            {{"items", names}, {"item", name}});
    if (!stock.empty()) stock += ", ";
    // Listed items the player lacks are counted here too, so the stock covers the same items as
    // the names.
    stock += tools_.localize("journal.story.item_count", "{item} {count}",
                             {{"item", name}, {"count", std::to_string(tools_.state.bagCount(item))}});
  }
  const std::string readiness =
      holdsAnyListedItem(database, tools_.state.inventory, step.handIn)
          ? tools_.localize("journal.story.give_ready", "You can hand in one; you keep the others.")
          : tools_.localize("journal.story.give_missing", "Obtain one of the listed items first.");
  return tools_.localize("journal.story.stock", "Needed: one of {items}. In the Bag: {stock}.",
                         {{"items", names}, {"stock", stock}}) +
         " " + readiness;
}

// The item must be empty for a step that takes none. The order is check, take the item, set the
// flag, speak, then reward; a refusal leaves the Bag and flags as they were.
void StoryFeature::finishStoryStep(const Actor& person, const StoryEntry& step, const std::string& item) {
  State& state = tools_.state;
  const auto closeHandInMenu = [this] {
    // A step with a single item or none is finished straight from the conversation, so another
    // menu, or none, may be current and must be left alone.
    if (!tools_.menus.current().starts_with(kHandInMenu)) return;
    tools_.menus.close();
    tools_.menus.clearRows();
  };
  const std::string afterWords =
      person.name.render(tools_.localization) + ": " + person.afterDialogue.render(tools_.localization);
  // An already finished step only repeats the closing words.
  if (state.flags.contains("story:" + person.id)) {
    closeHandInMenu();
    tools_.present(afterWords, AudioEvent::NPCInteract, true);
    return;
  }
  // completeStoryHandIn has already told the player why when it returns false.
  if (!completeStoryHandIn(person, step, item)) return;
  // Read before the Bag changes. Either of the two ids counts as owning the machine.
  const bool flyOwned = (step.rewardItem == "pt_hm02" || step.rewardItem == "hm02") &&
                        (state.bagCount("hm02") > 0 || state.bagCount("pt_hm02") > 0);
  // The check has made sure of at least one, so the count cannot go below 0. The entry stays in
  // the Bag even at 0. An empty item is skipped because indexing would create an entry for it.
  if (!item.empty()) --state.inventory[item];
  state.flags.insert("story:" + person.id);
  closeHandInMenu();
  tools_.present(afterWords, AudioEvent::NPCInteract, true);
  // The step still counts as finished and the item is gone; only the reward is replaced by this
  // message.
  if (flyOwned) {
    tools_.present(tools_.localize("story.fly_owned", "HM02 Fly is already in your Bag."), AudioEvent::MenuMove, false);
    return;
  }
  if (step.rewardItem.empty() || step.rewardCount <= 0) return;
  // storyHandInState has already checked the room for this sum; indexing creates the entry if the
  // reward is new.
  state.inventory[step.rewardItem] += step.rewardCount;
  tools_.present(tools_.localize("story.reward", "You receive {item} ×{count}.",
                                 {{"item", localizedItemName(tools_.localization, step.rewardItem)},
                                  {"count", std::to_string(step.rewardCount)}}),
                 AudioEvent::ItemPickup, true);
  // A machine given as a reward earns its travel tool, as a gift does.
  links_.get<TravelToolGrants>().grantItemTravelTools(step.rewardItem);
}

// Returns false only for a menu that is not a hand-in menu, so the caller can try elsewhere. Every
// other outcome, a refusal included, is answered here.
bool StoryFeature::storyGiveChoice(const std::string& menuId, int row) {
  if (!menuId.starts_with(kHandInMenu)) return false;
  if (row == 0) {
    storyGiveBack();
    return true;
  }
  const std::string id = menuId.substr(kHandInMenu.size());
  const Actor* person = nullptr;
  const auto room = tools_.database.maps.find(tools_.state.map);
  if (room != tools_.database.maps.end()) {
    const auto* presence = links_.find<WorldActors>();
    for (const Actor& actor : room->second.actors) {
      // The person is looked up again in the player's current room, since the menu id holds only
      // the id and the person may no longer be available.
      if (actor.id == id && actor.role == "story" && presence->actorAvailable(actor, false)) person = &actor;
    }
  }
  const auto step = tools_.database.story.find(id);
  // Row 3 with two offers fails here and gets the refusal below, so the index row - 1 stays within
  // the offers.
  if (person != nullptr && step != tools_.database.story.end() && row >= 1 &&
      storyGiveOffers.size() >= static_cast<std::size_t>(row) && !core_.playerHeld()) {
    // A copy: finishing the step may reopen menus that refill the offers.
    const std::string item = storyGiveOffers[static_cast<std::size_t>(row - 1)];
    finishStoryStep(*person, step->second, item);
    return true;
  }
  tools_.menus.close();
  tools_.menus.clearRows();
  tools_.present(tools_.localize("story.give.unavailable", "You cannot hand in an item right now."),
                 AudioEvent::MenuMove, false);
  return true;
}

// Declining clears the offers along with the menu, so no later row can point at an old item.
bool StoryFeature::storyGiveBack() {
  if (!tools_.menus.current().starts_with(kHandInMenu)) return false;
  tools_.menus.close();
  tools_.menus.clearRows();
  storyGiveOffers.clear();
  tools_.present(tools_.localize("story.give.kept", "You keep your items."), AudioEvent::MenuCancel, true);
  return true;
}

// Explains a row without closing the menu or moving an item. An unknown person is passed over in
// silence but still counts as handled.
bool StoryFeature::storyGiveHelp(int row) {
  const std::string& menuId = tools_.menus.current();
  if (!menuId.starts_with(kHandInMenu)) return false;
  const std::string id = menuId.substr(kHandInMenu.size());
  const Actor* person = journalActor(id, nullptr);
  if (person == nullptr) return true;
  if (row == 0) {
    tools_.present(tools_.localize("story.give.keep_help", "Keep the items. Everything stays in your Bag."),
                   AudioEvent::MenuMove, false);
    return true;
  }
  // A row without an offer throws here, whereas storyGiveChoice answers it with a message.
  const std::string& item = storyGiveOffers.at(static_cast<std::size_t>(row - 1));
  (void)tools_.database.items.at(item);
  tools_.present(tools_.localize("story.give.help", "{item}. {description} Hand one to {actor}. {requirements}",
                                 {{"item", localizedItemName(tools_.localization, item)},
                                  {"description", localizedItemDescription(tools_.localization, item)},
                                  {"actor", person->name.render(tools_.localization)},
                                  {"requirements", storyRequirementText(tools_.database.story.at(id))}}),
                 AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
