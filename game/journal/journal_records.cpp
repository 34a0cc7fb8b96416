// Who the journal notes, which entries are tasks, when each kind is done, the four lists and the person behind an
// entry. Nothing is cached: every answer is read from the progress flags, the content and the package view.
#include <set>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/journal/journal_feature.h"
#include "game/links/script_links.h"
#include "game/links/story_links.h"
#include "game/links/world_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Prefix of the flags that mark a person or story step as noted. The research hint builds the same
// flag from a literal "journal:", so both places must change together.
constexpr std::string_view kJournalPrefix = "journal:";

// Roles that are noted on their own account. Characters that give hints are recognised through the
// events in hintOf, not by their role.
bool journalRole(const std::string& role) {
  return role == "gift" || role == "quest" || role == "story" || role == "survey" || role == "research";
}

// The hint an event character gives, or null for a character that gives none.
const LocalEvent* hintOf(const Database& database, const std::string& id) {
  const auto event = database.events.find(id);
  // Points into the database's own map, so the result must not outlive that entry.
  return event != database.events.end() && event->second.kind == "hint" ? &event->second : nullptr;
}

std::string journalFlag(const std::string& id) { return std::string(kJournalPrefix) + id; }

}  // namespace

void JournalFeature::noteJournalActor(const Actor& actor) {
  const Database& database = tools_.database;
  // The flags behave as a set: talking to the same person again inserts the same flag and changes
  // nothing.
  auto& flags = tools_.state.flags;
  if (journalRole(actor.role) || hintOf(database, actor.id) != nullptr) flags.insert(journalFlag(actor.id));
  if (actor.role != "story") return;
  // The person who gives a briefing or a request is noted with the report step that follows it.
  for (const auto& [step, entry] : database.story) {
    // If step B has A as its prerequisite and is marked for the journal, talking to A also sets
    // "journal:B". B then appears among the open tasks before the player has spoken to the person
    // who receives the report.
    if (entry.journal && storyPrerequisiteStep(database, step) == actor.id) flags.insert(journalFlag(step));
  }
}

// Quests, surveys and research are tasks by role alone. A story step is one only if the database
// marks it for the journal; other story steps can appear in the story notes but not in the task
// lists or the count.
bool JournalFeature::isJournalTask(const Actor& actor) const {
  if (actor.role == "quest" || actor.role == "survey" || actor.role == "research") return true;
  if (actor.role != "story") return false;
  const auto step = tools_.database.story.find(actor.id);
  return step != tools_.database.story.end() && step->second.journal;
}

// Each role has its own completion flag, with quest and survey sharing "quest:". The role is
// tested before the hint, so a gift giver who also gives a hint is finished by the gift, not by
// collecting the hinted item.
bool JournalFeature::isJournalEntryDone(const Actor& actor) const {
  const auto& flags = tools_.state.flags;
  if (actor.role == "gift") return flags.contains("gift:" + actor.id);
  if (actor.role == "quest" || actor.role == "survey") return flags.contains("quest:" + actor.id);
  if (actor.role == "story") return flags.contains("story:" + actor.id);
  if (actor.role == "research") return flags.contains("research:done:" + actor.id);
  const Database& database = tools_.database;
  const LocalEvent* hint = hintOf(database, actor.id);
  if (hint == nullptr) return false;
  const auto room = database.maps.find(hint->room);
  if (room == database.maps.end()) return false;
  // Any object of the hinted room that holds the hinted item, once collected, fulfils the hint.
  for (const WorldObject& object : room->second.objects) {
    if (object.item == hint->item && flags.contains("object:" + object.id)) return true;
  }
  return false;
}

// For a story task the own flag is not required: it is enough that the step before it was noted or
// finished. With A before B, "story:A" alone makes B noted. A step without a predecessor counts by
// its own flag alone.
bool JournalFeature::noted(const Actor& actor) const {
  const auto& flags = tools_.state.flags;
  if (flags.contains(journalFlag(actor.id))) return true;
  if (actor.role != "story" || !isJournalTask(actor)) return false;
  const std::string before = storyPrerequisiteStep(tools_.database, actor.id);
  return !before.empty() && (flags.contains(journalFlag(before)) || flags.contains("story:" + before));
}

bool JournalFeature::giftOrHint(const Actor& actor) const {
  return actor.role == "gift" || hintOf(tools_.database, actor.id) != nullptr;
}

// Open tasks must have been noted, while a finished task is listed even without its journal flag.
// Hints and story notes keep their finished entries, so one story step can stand in the story
// notes and in a task list at the same time.
bool JournalFeature::listed(const Actor& actor, JournalCategory category) const {
  switch (category) {
    case JournalCategory::Open:
      return isJournalTask(actor) && !isJournalEntryDone(actor) && noted(actor);
    case JournalCategory::Completed:
      return isJournalTask(actor) && isJournalEntryDone(actor);
    case JournalCategory::Hints:
      return giftOrHint(actor) && (noted(actor) || isJournalEntryDone(actor));
    case JournalCategory::Story:
      return actor.role == "story" && (noted(actor) || isJournalEntryDone(actor));
  }
  return false;
}

std::vector<JournalRow> JournalFeature::journalRows(JournalCategory category) const {
  std::vector<JournalRow> rows;
  // The rooms are kept in byte order of their ids; a person standing in two rooms is listed in each.
  for (const auto& [room, map] : tools_.database.maps) {
    for (const Actor& actor : map.actors) {
      if (listed(actor, category)) rows.push_back({actor.id, room, actor.name, isJournalEntryDone(actor)});
    }
  }
  // Package entries are tasks, so they join just the two task lists, after the people from the
  // maps.
  if (category != JournalCategory::Open && category != JournalCategory::Completed) return rows;
  const bool completed = category == JournalCategory::Completed;
  const PersonalJournal& scripts = links_.get<PersonalJournal>();
  for (const scriptPackages::JournalEntryDeclaration& declared :
       links_.get<ScriptPackages>().packageRegistry().journalEntries()) {
    const std::string id(declared.id);
    const std::optional<ScriptJournalEntry> entry = scripts.personalJournalEntry(id);
    // Passes over an entry the personal view does not supply, one it has not recorded, and one
    // whose completion belongs to the other list.
    if (!entry || !entry->recorded || entry->completed != completed) continue;
    std::string room;
    const Actor* person = journalActor(id, &room);
    // An entry whose person cannot be found gets no row, because the row needs a name and a room.
    // completedJournalTaskCount does not ask for the person.
    if (person != nullptr) rows.push_back({id, room, person->name, entry->completed});
  }
  return rows;
}

// Accepts the id of a package entry or of an actor. A declared entry is translated to its actor;
// an id without a declaration is taken as the actor's own. This lets the lists, the entry menu and
// the research evaluation share one lookup.
const Actor* JournalFeature::journalActor(const std::string& id, std::string* room) const {
  const scriptPackages::JournalEntryDeclaration* declared =
      links_.get<ScriptPackages>().packageRegistry().findJournalEntry(id);
  const std::string actorId = declared != nullptr ? std::string(declared->actor) : id;
  const Actor* actor = links_.get<WorldActors>().findActor(actorId);
  // The room is written only when the person was found, so a caller has to look at the returned
  // pointer before using it.
  if (actor != nullptr && room != nullptr) *room = links_.get<ScriptPackages>().packagePresenceRoom(actorId);
  return actor;
}

std::int32_t JournalFeature::completedJournalTaskCount() const {
  // The set counts ids, not rows: a person with a finished task who stands in two rooms has two
  // rows in the completed list but adds one to the count.
  std::set<std::string> done;
  for (const auto& [room, map] : tools_.database.maps) {
    for (const Actor& actor : map.actors) {
      if (isJournalTask(actor) && isJournalEntryDone(actor)) done.insert(actor.id);
    }
  }
  const PersonalJournal& scripts = links_.get<PersonalJournal>();
  for (const scriptPackages::JournalEntryDeclaration& declared :
       links_.get<ScriptPackages>().packageRegistry().journalEntries()) {
    const std::string id(declared.id);
    const std::optional<ScriptJournalEntry> entry = scripts.personalJournalEntry(id);
    // Stale entries are left out of the count, although journalRows does not make that test and
    // can still list them.
    if (entry && entry->recorded && entry->completed && !scripts.isPersonalJournalEntryStale(id)) done.insert(id);
  }
  return static_cast<std::int32_t>(done.size());
}

}  // namespace yorl
