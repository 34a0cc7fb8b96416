// Talking to a story character, the Husknut craftsman and a pastime character; the status line of a story step
// and the check that guards every hand-in.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/exploration_links.h"
#include "game/links/items_links.h"
#include "game/links/journal_links.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"
#include "game/story/story_feature.h"

namespace yorl {

namespace {

// Decides what a story, craft or pastime character does when spoken to, and whether a hand-in may
// go ahead. storyInteraction branches on the role, then on the prerequisite, the quest, the
// condition and the Bag, and ends in words, a menu or finishStoryStep. Progress lives in the
// "story:" flags, and steps of one family are linked by the endings of their ids. storyHandInState
// judges without changing anything, and completeStoryHandIn turns its verdict into words. The
// craft and hand-in menus each keep an item list beside their rows, refilled whenever the menu is
// built.
constexpr std::string_view kReportEnding = "_report";
constexpr std::string_view kBriefEnding = "_brief";

// An item's name in whatever language the row is spoken.
LocalizedText itemNameText(const std::string& item) {
  // The id is captured by copy, so the text does not depend on the caller's string staying alive.
  return LocalizedText([item](const Localization& localization) { return localizedItemName(localization, item); });
}

// The report step of a finished briefing's family.
std::string reportOfBriefing(const std::string& id) {
  // The id must end in "_brief", which both callers test first; a shorter id would make the length
  // wrap around. "cave_brief" becomes "cave_report".
  return id.substr(0, id.size() - kBriefEnding.size()) + std::string(kReportEnding);
}

}  // namespace

// Only a report has a prerequisite. For "cave_report" the base is "cave"; "cave_brief" is tried
// first, then "cave_request". The result is empty when neither is in the database.
std::string storyPrerequisiteStep(const Database& database, const std::string& id) {
  if (!id.ends_with(kReportEnding)) return {};
  const std::string base = id.substr(0, id.size() - kReportEnding.size());
  if (database.story.contains(base + "_brief")) return base + "_brief";
  if (database.story.contains(base + "_request")) return base + "_request";
  return {};
}

std::string StoryFeature::storyPrerequisiteStep(const Actor& actor) const {
  // The qualifier is needed: the member of the same name hides the free function.
  return yorl::storyPrerequisiteStep(tools_.database, actor.id);
}

// Searches all rooms, not just the player's, and returns the first match or null. The pointer
// leads into the database's own record.
const Actor* StoryFeature::firstContentActor(const std::string& id) const {
  for (const auto& [roomId, map] : tools_.database.maps) {
    for (const Actor& actor : map.actors) {
      if (actor.id == id) return &actor;
    }
  }
  return nullptr;
}

const Actor* StoryFeature::journalActor(const std::string& id, std::string* room) const {
  return links_.get<JournalRecords>().journalActor(id, room);
}

bool StoryFeature::conditionHolds(const std::string& condition) const {
  return links_.get<ContentConditions>().conditionHolds(condition);
}

// withCue decides two things at once: the sound event and the flag handed on to present.
void StoryFeature::say(const Actor& actor, const std::string& text, bool withCue) {
  tools_.present(actor.name.render(tools_.localization) + ": " + text,
                 withCue ? AudioEvent::NPCInteract : AudioEvent::MenuMove, withCue);
}

// Returns false only for a role it does not know. For its own roles it returns true, even when
// nothing could be said.
bool StoryFeature::storyInteraction(const Actor& actor) {
  if (actor.role == "craft") {
    talkToCraftsman(actor);
    return true;
  }
  if (actor.role == "pastime") {
    talkToPastime(actor);
    return true;
  }
  if (actor.role != "story") return false;
  const Localization& localization = tools_.localization;
  const State& state = tools_.state;
  const std::string prerequisite = storyPrerequisiteStep(actor);
  // The character's own flag is tested too, so a finished report still gives its closing words if
  // the opening step was never recorded.
  if (!prerequisite.empty() && !state.flags.contains("story:" + prerequisite) &&
      !state.flags.contains("story:" + actor.id)) {
    // Not this character's turn yet: the one the family starts with says where things stand.
    if (const Actor* first = firstContentActor(prerequisite)) say(*first, storyStepHelp(*first), true);
    return true;
  }
  // Noted before the quest check, so a character met too early is recorded as well.
  links_.get<JournalRecords>().noteJournalActor(actor);
  if (!links_.get<ExplorationQuests>().questReadyFor(actor)) {
    tools_.present(links_.get<ExplorationQuests>().questBlockedTextFor(actor), AudioEvent::MenuMove, false);
    return true;
  }
  // Throws for a story character without an entry, while storyStepHelp falls back to the dialogue.
  const StoryEntry& step = tools_.database.story.at(actor.id);
  if (!state.flags.contains("story:" + actor.id)) {
    if (!conditionHolds(step.condition)) {
      say(actor, actor.dialogue.render(localization), true);
    } else if (!holdsAnyListedItem(tools_.database, state.inventory, step.handIn)) {
      // Same words as for an unmet condition, but without the cue: here the condition holds and
      // only the item is lacking.
      say(actor, actor.dialogue.render(localization), false);
    } else if (step.handIn.find(',') == std::string::npos) {
      // Without a comma there is nothing to choose, so handIn itself, possibly empty, serves as
      // the item. A list such as "a,b" goes to the menu, even if just one of its items is held.
      finishStoryStep(actor, step, step.handIn);
    } else {
      openHandInMenu(actor, step);
    }
    return true;
  }
  // Once both briefing and report are finished, the briefing character describes the player's
  // current room instead of repeating the closing words.
  if (actor.id.ends_with(kBriefEnding) && state.flags.contains("story:" + reportOfBriefing(actor.id))) {
    say(actor, links_.get<WorldOperations>().roomDescription(state.map, false), true);
  } else {
    say(actor, actor.afterDialogue.render(localization), true);
  }
  return true;
}

// Offers and rows grow together, with the decline row in front. If a, b and c are listed and held
// 0, 2 and 1 times, the offers are b and c, at rows 1 and 2.
void StoryFeature::openHandInMenu(const Actor& actor, const StoryEntry& step) {
  storyGiveOffers.clear();
  std::vector<LocalizedText> rows{localizedText("story.give.decline", "Keep the items", {})};
  for (const std::string& item : parseListedItems(tools_.database, step.handIn)) {
    const std::int32_t held = tools_.state.bagCount(item);
    if (held <= 0) continue;
    storyGiveOffers.push_back(item);
    rows.push_back(localizedText("story.give.option", "Hand in {item} ×1, in the Bag: {count}",
                                 {{"item", itemNameText(item)}, {"count", std::to_string(held)}}));
  }
  openStoryTextMenu("storygive:" + actor.id, std::move(rows));
}

// Follows the branches of storyInteraction but returns the text instead of acting on it: no item
// moves, no menu opens and the journal is not touched.
std::string StoryFeature::storyStepHelp(const Actor& actor) {
  const Localization& localization = tools_.localization;
  const auto found = tools_.database.story.find(actor.id);
  if (found == tools_.database.story.end()) return actor.dialogue.render(localization);
  const StoryEntry& step = found->second;
  const State& state = tools_.state;
  if (!state.flags.contains("story:" + actor.id)) {
    if (conditionHolds(step.condition) && holdsAnyListedItem(tools_.database, state.inventory, step.handIn)) {
      return actor.id.ends_with(kReportEnding)
                 ? tools_.localize("story.report_ready", "Can hear your report now.")
                 : tools_.localize("story.next_step", "Wants to talk to you about the next step.");
    }
    return actor.dialogue.render(localization);
  }
  if (actor.id.ends_with(kBriefEnding) && state.flags.contains("story:" + reportOfBriefing(actor.id))) {
    return links_.get<WorldOperations>().roomDescription(state.map, false);
  }
  return actor.afterDialogue.render(localization);
}

// Accepts only the menu ids this group uses, and never an empty menu; a breach is a programming
// error and throws.
void StoryFeature::openStoryTextMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  if (menuId != "craft" && !menuId.starts_with("pastime:") && !menuId.starts_with("storygive:")) {
    throw std::invalid_argument("Invalid story menu kind");
  }
  if (rows.empty()) throw std::invalid_argument("Empty story menu");
  tools_.openLocalizedMenu(menuId, std::move(rows));
}

void StoryFeature::talkToCraftsman(const Actor& actor) {
  const Localization& localization = tools_.localization;
  tools_.present(tools_.localize("story.craft.ask",
                                 "{actor}: I make special Zire Balls from Husknuts. Which colour have you brought?",
                                 {{"actor", actor.name.render(localization)}}),
                 AudioEvent::NPCInteract, true);
  // Cleared before the Bag is read, so that entry i of craftHusknuts always belongs to row i.
  craftHusknuts.clear();
  std::vector<LocalizedText> rows;
  for (const auto& [item, count] : tools_.state.inventory) {
    // finishStoryStep can leave an entry at 0, so being in the inventory does not mean the item is
    // held.
    if (count <= 0) continue;
    const Item& record = tools_.database.items.at(item);
    if (record.category != "husknut") continue;
    craftHusknuts.push_back(item);
    // The Husknut's record names the Ball it is made into.
    rows.push_back(localizedText("story.craft.option", "{husknut} into {ball}",
                                 {{"husknut", itemNameText(item)}, {"ball", itemNameText(record.machineMove)}}));
  }
  // With nothing to craft, the question is followed by this hint and no menu opens.
  if (rows.empty()) {
    tools_.present(tools_.localize("story.craft.empty",
                                   "Tobin: Fresh fruit ripens on the Husknut trees along the paths every day."),
                   AudioEvent::MenuMove, false);
    return;
  }
  // The crafting choice reads its rows as Bag items.
  links_.get<BagLists>().setBagListItems(craftHusknuts);
  openStoryTextMenu("craft", std::move(rows));
}

void StoryFeature::talkToPastime(const Actor& actor) {
  tools_.present(actor.name.render(tools_.localization) + ". " + actor.dialogue.render(tools_.localization),
                 AudioEvent::NPCInteract, true);
  if (!actor.team.empty()) {
    const Zevuduz& first = actor.team.front();
    // Attaches the cry to the greeting, which is the last output only as long as nothing is
    // presented in between.
    tools_.outputs.last().sounds = {cryCueKeyFor(first.species, isShiny(first))};
  }
  // The step is queued behind the greeting. It copies the id, because the actor reference may no
  // longer be valid when it runs.
  tools_.queueStep([this, id = actor.id] {
    std::vector<LocalizedText> rows;
    for (const Pastime& option : tools_.database.pastimes.at(id)) rows.push_back(option.label);
    openStoryTextMenu("pastime:" + id, std::move(rows));
  });
}

// The order of checks matters: an unmet condition or lack of every listed item gives NotOpen, a
// wrong choice gives Expired, and only then is room for the reward considered.
HandInState StoryFeature::storyHandInState(const StoryEntry& step, const std::string& item) const {
  const Database& database = tools_.database;
  const auto& bag = tools_.state.inventory;
  if (!conditionHolds(step.condition) || !holdsAnyListedItem(database, bag, step.handIn)) return HandInState::NotOpen;
  if (!step.handIn.empty()) {
    const std::vector<std::string> listed = parseListedItems(database, step.handIn);
    const auto held = bag.find(item);
    // Holding some listed item is not enough: the chosen one must itself be on the list and in the
    // Bag, as the menu may have been built from an earlier stock.
    if (std::find(listed.begin(), listed.end(), item) == listed.end() || held == bag.end() || held->second <= 0) {
      return HandInState::Expired;
    }
  } else if (!item.empty()) {
    return HandInState::Expired;
  }
  const std::string& reward = step.rewardItem;
  const auto rewardHeld = reward.empty() ? bag.end() : bag.find(reward);
  if (reward.empty()) return HandInState::Ready;
  // finishStoryStep gives no second copy, so a full Bag must not block the step.
  if (reward == "hm02" && rewardHeld != bag.end() && rewardHeld->second > 0) return HandInState::Ready;
  if (step.rewardCount > 0) {
    const std::int64_t held = rewardHeld == bag.end() ? 0 : rewardHeld->second;
    // The item handed in frees one place if it is also the reward: holding 5, giving 1 and
    // receiving 2 leaves 6. The sum is 64-bit so that it cannot overflow before the limit is
    // tested.
    const std::int64_t after = held + step.rewardCount - (reward == item ? 1 : 0);
    // A reward not yet in the Bag also needs a free entry. Handing in the last of another item
    // does not provide one, since its entry stays at 0.
    if (after > kBagItemLimit || (rewardHeld == bag.end() && bag.size() >= kBagEntryLimit)) return HandInState::NoRoom;
  }
  return HandInState::Ready;
}

// Despite its name it moves no item and sets no flag; finishStoryStep does that after a true
// result. On false the reason has been spoken.
bool StoryFeature::completeStoryHandIn(const Actor& actor, const StoryEntry& step, const std::string& item) {
  const HandInState state = storyHandInState(step, item);
  if (state == HandInState::Ready) return true;
  const std::string name = actor.name.render(tools_.localization);
  // NotOpen and Expired make the offered rows worthless, so the menu closes before the message.
  if (state != HandInState::NoRoom && tools_.menus.current().starts_with("storygive:")) {
    tools_.menus.close();
    tools_.menus.clearRows();
  }
  if (state == HandInState::Expired) {
    tools_.present(tools_.localize("story.give.expired",
                                   "This handover is no longer available. Speak to {actor} again.", {{"actor", name}}),
                   AudioEvent::MenuMove, false);
  } else if (state == HandInState::NotOpen) {
    say(actor, actor.dialogue.render(tools_.localization), true);
  } else {
    // The hand-in menu stays open: the player can make room and choose again.
    tools_.present(
        tools_.localize("story.give.full",
                        "{actor}: You need room in your Bag before we can exchange items. You keep your item.",
                        {{"actor", name}}),
        AudioEvent::MenuMove, false);
  }
  return false;
}

}  // namespace yorl
