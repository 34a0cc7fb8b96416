// The spoken text of a journal entry: who and where, then what the person said and how far the task has come, or
// that it is finished. Built afresh each time in the player's language.
#include <string>

#include "content/database.h"
#include "core/localization.h"
#include "core/term_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/journal/journal_feature.h"
#include "game/journal/research_feature.h"
#include "game/links/exploration_links.h"
#include "game/links/items_links.h"
#include "game/links/journal_links.h"
#include "game/links/party_links.h"
#include "game/links/script_links.h"
#include "game/links/story_links.h"
#include "game/links/world_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

bool JournalFeature::conditionHolds(const std::string& condition) const {
  return links_.get<ContentConditions>().conditionHolds(condition);
}

// Builds one of three texts after the person and place: the message of a package entry, the
// closing words of a finished task, or the person's words with what is still needed. Without a
// person only the unavailable sentence is returned.
std::string JournalFeature::journalEntryText(const std::string& id) const {
  const Localization& localization = tools_.localization;
  const std::string unavailable = tools_.localize("journal.unavailable", "This entry is no longer available.");
  std::string room;
  // The room is filled in only when a person is found, so it may be read only after the null check
  // below.
  const Actor* actor = journalActor(id, &room);
  if (actor == nullptr) return unavailable;
  std::string text = tools_.localize("journal.person_location", "{person} at {location}.",
                                     {{"person", actor->name.render(localization)},
                                      {"location", localizedRoomName(localization, room)}},
                                     {{"location", roomTerm(room)}}) +
                     " ";
  // Package entries are recognised by id and return from this block, so the role rules further
  // down apply to content characters only.
  if (links_.get<ScriptPackages>().packageRegistry().findJournalEntry(id) != nullptr) {
    const PersonalJournal& scripts = links_.get<PersonalJournal>();
    const std::optional<ScriptJournalEntry> entry = scripts.personalJournalEntry(id);
    if (!entry) return text + unavailable;
    // A stale entry is still read out; the request to wait is put in front of its message.
    if (scripts.isPersonalJournalEntryStale(id)) {
      text += tools_.localize("account.request.wait", "The request is still running. Please wait a moment.") + " ";
    }
    return text + localization.format(localizedScriptMessage(entry->message));
  }
  if (isJournalEntryDone(*actor)) {
    // A caretaker's last word is what it says on a visit after the gift.
    const std::string reply = actor->role == "gift"
                                  ? localization.text(tools_.database.giftStories.at(actor->id).revisit, "")
                                  : actor->afterDialogue.render(localization);
    return text + tools_.localize("journal.completed", "Completed. {reply}", {{"reply", reply}});
  }
  std::string words = actor->dialogue.render(localization);
  if (actor->role == "story") {
    // A later step begins with what the person of the earlier one said at its end; with two people speaking, each
    // line is said with its speaker's name.
    const std::string before = storyPrerequisiteStep(tools_.database, actor->id);
    // The room of the earlier person is not needed, hence the null pointer. A first step has an
    // empty prerequisite and so no earlier person.
    const Actor* earlier = before.empty() ? nullptr : journalActor(before, nullptr);
    // The earlier person's closing words are added only once that step's flag, "story:" followed
    // by its id, is set. Otherwise the current person's words stand alone and without the
    // speaker's name.
    if (earlier != nullptr && tools_.state.flags.contains("story:" + before)) {
      const auto said = [this, &localization](const Actor& speaker, const std::string& line) {
        return tools_.localize("journal.story.said", "{person}: {words}",
                               {{"person", speaker.name.render(localization)}, {"words", line}});
      };
      words = said(*earlier, earlier->afterDialogue.render(localization)) + " " + said(*actor, words);
    }
  }
  text += words + " ";
  text += roleText(*actor);
  // The reason an exploration quest still holds the task comes last, after the progress of the
  // task itself.
  return text + " " + links_.get<ExplorationQuests>().questBlockedTextFor(*actor);
}

// Tells how far an unfinished task has come, chosen by the person's role. Readiness here includes
// the exploration quest for surveys, quests and story steps, so a player who has everything
// required is not told to hand it in while that quest holds the task.
std::string JournalFeature::roleText(const Actor& actor) const {
  const Database& database = tools_.database;
  const State& state = tools_.state;
  if (actor.role == "research") return links_.get<ResearchObservations>().researchProgressText(actor.id);
  if (actor.role == "survey") {
    const std::set<std::int32_t> caught = links_.get<ZevuduzTexts>().knownSpecies(true);
    std::string missing;
    std::size_t start = 0;
    // A trailing comma adds no species; a piece that is not a number is a content error.
    while (start < actor.requiredItem.size()) {
      // With "25,133," the first piece is "25" and the search goes on at 3; the next is "133" and
      // the search goes on at 7, the length of the text, which ends the loop. An empty piece
      // between two commas makes std::stoi throw.
      const std::size_t comma = actor.requiredItem.find(',', start);
      const std::string piece = actor.requiredItem.substr(start, comma - start);
      const std::int32_t species = std::stoi(piece);
      if (!caught.contains(species)) missing += localizedSpeciesName(tools_.localization, species) + ". ";
      // The last piece has no comma after it. Leaving here matters, because npos + 1 wraps to 0
      // and the list would be read from the start without end.
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // Missing species are named before the exploration quest is asked about; an empty requirement
    // leaves nothing missing and goes on to that question.
    if (!missing.empty())
      return tools_.localize("journal.survey.missing", "Not yet caught: {species}", {{"species", missing}});
    return links_.get<ExplorationQuests>().questReadyFor(actor)
               ? tools_.localize("journal.survey.ready",
                                 "All required species are registered. Return for the evaluation.")
               : tools_.localize("journal.survey.registered", "The species are registered.");
  }
  if (actor.role == "quest") {
    const std::int32_t count = state.bagCount(actor.requiredItem);
    std::string stock = tools_.localize(
        "journal.quest.stock", "Needed: one {item}. In the Bag: {count}.",
        {{"item", localizedItemName(tools_.localization, actor.requiredItem)}, {"count", std::to_string(count)}});
    // One item is enough, so a count of 3 reads the same as a count of 1 apart from the number
    // spoken.
    if (count < 1)
      return stock + " " + tools_.localize("journal.quest.missing", "The item is still missing from your Bag.");
    return stock + " " +
           (links_.get<ExplorationQuests>().questReadyFor(actor)
                ? tools_.localize("journal.quest.ready", "You can hand it in now.")
                : tools_.localize("journal.quest.present", "You have the item."));
  }
  if (actor.role == "gift") {
    const std::string& condition = database.zevuduzGifts.at(actor.id).condition;
    std::string said = conditionHolds(condition)
                           ? tools_.localize("journal.gift.ready", "The requirement is met. Speak to the person again.")
                           : tools_.localize("journal.gift.missing", "The requirement is not yet met.");
    // For a condition on caught species the number registered so far is added, whether or not the
    // condition is met.
    if (condition.starts_with("caught:")) {
      said += tools_.localize("journal.gift.caught", " Registered caught species: {count}.",
                              {{"count", std::to_string(links_.get<ZevuduzTexts>().knownSpecies(true).size())}});
    }
    return said;
  }
  if (actor.role == "story") {
    const StoryEntry& step = database.story.at(actor.id);
    // All three must hold: the step's condition, the item to hand in and the exploration quest.
    const bool ready = conditionHolds(step.condition) && holdsAnyListedItem(database, state.inventory, step.handIn) &&
                       links_.get<ExplorationQuests>().questReadyFor(actor);
    // The requirement is stated even when it is met. The default sentences that follow start with
    // their own space, so none is added here.
    return links_.get<StorySteps>().storyRequirementText(step) +
           (ready ? tools_.localize("journal.story.ready", " You can speak to this person about the next step.")
                  : tools_.localize("journal.story.missing", " Not all the stated requirements are met yet."));
  }
  // Any other role, such as one that only gives a hint, has no progress to tell.
  return {};
}

}  // namespace yorl
