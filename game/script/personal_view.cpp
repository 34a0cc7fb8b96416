// The personal view cache: computing and checking the packages' views, and reading visibility and journal entries.
#include "game/script/personal_view.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/localization.h"
#include "core/refuse.h"
#include "game/base/state.h"
#include "game/links/multiplayer_links.h"
#include "game/links/script_messages.h"
#include "game/links/world_links.h"
#include "game/script/script_context.h"
#include "game/script/script_feature.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"
#include "script/script_runtime.h"

namespace yorl {

namespace {

// The values of the package now, none when computing them throws.
std::optional<ScriptContext> currentValues(const PersonalViewSituation& situation, const std::string& package) {
  // An empty values function throws std::bad_function_call, which is a std::exception too, so a
  // situation without a provider counts as having no values and its readers treat the view as
  // unusable.
  try {
    return situation.values(package);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// While the room server is the authority, only the modules it answers for may be read.
bool remoteAuthorityWithout(const PersonalViewSituation& situation, const std::string& module) {
  // No room test, or one that answers false, means the local game is the authority, and then every
  // module may be read. Under a remote authority a missing module test counts as not answered for.
  if (!situation.remoteEnvironment || !situation.remoteEnvironment()) return false;
  return !situation.remoteModule || !situation.remoteModule(module);
}

// The cache entry of a module when it belongs to the current state generation.
const PersonalViewEntry* currentEntry(const PersonalViewSituation& situation, const std::string& module) {
  const auto found = situation.cache.find(module);
  // An entry of another generation is treated like a missing one, though it stays in the cache.
  // The pointer returned leads into the cache itself, so it must be used before that entry is
  // erased or replaced.
  if (found == situation.cache.end() || found->second.stateGeneration != situation.stateGeneration) return nullptr;
  return &found->second;
}

}  // namespace

// The sizes are compared first, so that finding each declared id afterwards also rules out extra
// ones. With a and b declared, an answer of a and c has the right size but is refused because b is
// missing. This counts on the declaration naming no id twice.
void checkPersonalView(const scriptPackages::PersonalViewDeclaration& declaration, const PersonalView& view,
                       const Localization& localization) {
  if (view.actors.size() != declaration.visibleActors.size() || view.journal.size() != declaration.journals.size()) {
    refuse("Incomplete personal view");
  }
  for (const std::string_view actor : declaration.visibleActors) {
    if (!view.actors.contains(std::string(actor))) refuse("Unexpected personal actor");
  }
  for (const std::string_view journal : declaration.journals) {
    const auto found = view.journal.find(std::string(journal));
    if (found == view.journal.end()) refuse("Unexpected personal journal entry");
    const ScriptMessage& message = found->second.message;
    if (!localization.hasMessage(message.key)) refuse("Unexpected personal journal entry");
    // Only parameters that refer to another text are looked up in the localization; a plain value
    // passes as it is. An unknown key refuses the whole view, not just the one entry.
    for (const auto& [name, parameter] : message.parameters) {
      const auto* reference = std::get_if<ScriptTextRef>(&parameter);
      if (reference != nullptr && !localization.hasMessage(reference->key)) {
        refuse("Unexpected personal journal entry");
      }
    }
  }
}

// Characters without personal visibility are answered before the cache is touched. For the others
// each doubt ends in hidden: no entry, another room, values that cannot be computed or differ, or
// an entry from the wrong authority.
bool personalActorVisible(const PersonalViewSituation& situation, const std::string& actor) {
  const auto* declared = situation.registry.findActor(actor);
  if (declared == nullptr || !declared->personalVisibility) return true;
  const std::string package(declared->package);
  const PersonalViewEntry* entry = currentEntry(situation, package);
  if (entry == nullptr || entry->room != situation.room) return false;
  const std::optional<ScriptContext> values = currentValues(situation, package);
  if (!values || *values != entry->values) return false;
  const bool remote = situation.remoteEnvironment && situation.remoteEnvironment();
  // A locally computed entry does not count while the room server is the authority, nor a server's
  // entry once it no longer is, even if generation, room and values all match.
  if (entry->remote != remote) return false;
  if (remote && (!situation.remoteModule || !situation.remoteModule(package))) return false;
  const auto visible = entry->actors.find(actor);
  return visible != entry->actors.end() && visible->second;
}

// Returns a copy, so the result outlives later changes of the cache. An entry whose values have
// changed is still given out; callers who need to know that ask isPersonalJournalEntryStale.
std::optional<PersonalJournalEntry> personalJournalEntry(const PersonalViewSituation& situation,
                                                         const std::string& journal) {
  const auto* declared = situation.registry.findJournalEntry(journal);
  if (declared == nullptr) return std::nullopt;
  const std::string module(declared->package);
  if (remoteAuthorityWithout(situation, module)) return std::nullopt;
  const PersonalViewEntry* entry = currentEntry(situation, module);
  if (entry == nullptr) return std::nullopt;
  const auto found = entry->journal.find(journal);
  if (found == entry->journal.end()) return std::nullopt;
  return found->second;
}

bool isPersonalJournalEntryStale(const PersonalViewSituation& situation, const std::string& journal) {
  const auto* declared = situation.registry.findJournalEntry(journal);
  if (declared == nullptr) return false;
  const std::string module(declared->package);
  if (remoteAuthorityWithout(situation, module)) return true;
  // Looks in the cache directly, since a missing entry and one of an older generation are equally
  // stale. The verdict concerns the module's whole entry; whether it contains this journal id is
  // not examined.
  const auto found = situation.cache.find(module);
  if (found == situation.cache.end()) return true;
  const std::optional<ScriptContext> values = currentValues(situation, module);
  if (!values) return true;
  return found->second.stateGeneration != situation.stateGeneration || found->second.values != *values;
}

// ---- the script feature's side: the cache it keeps and the game's pieces it hands the readers ----

PersonalViewSituation ScriptFeature::personalViewSituation() const {
  // The situation refers to the registry, the cache and the room and its functions capture this
  // feature, while the generation is a copy. It is therefore built anew for each question and must
  // not be kept across a state change.
  return PersonalViewSituation{
      links_.get<ScriptPackages>().packageRegistry(),
      personalViews_,
      core_.stateGeneration(),
      tools_.state.map,
      [this](const std::string& package) { return personalViewValues(package); },
      [this] { return RoomAnswers(links_).remoteScriptsServed(); },
      [this](const std::string& module) { return RoomAnswers(links_).remoteModuleServed(module); }};
}

// A provider that has been set replaces the normal computation entirely. The namespace in the last
// call is needed because the member of the same name would otherwise hide the free function.
ScriptContext ScriptFeature::personalViewValues(const std::string& package) const {
  if (personalViewValuesProvider) return personalViewValuesProvider(package);
  return yorl::personalViewValues(tools_, links_, core_, package);
}

// The generation and room are compared before the values, because the values have to be worked out
// anew. A local entry that passes is current; one from the room server must also be confirmed by
// the session.
bool ScriptFeature::personalViewCurrent(const std::string& package) const {
  const auto found = personalViews_.find(package);
  if (found == personalViews_.end()) return false;
  const PersonalViewEntry& entry = found->second;
  if (entry.stateGeneration != core_.stateGeneration() || entry.room != tools_.state.map) return false;
  try {
    if (entry.values != personalViewValues(package)) return false;
  } catch (const std::exception&) {
    // Values that cannot be worked out now cannot confirm the view either.
    return false;
  }
  return !entry.remote || RoomAnswers(links_).onlineViewConfirmed(package);
}

// Views and stop notices both belong to one state generation and are dropped together when it
// changes, so a module that was stopped gets another try. Any difference counts, not only a higher
// number.
void ScriptFeature::followStateGeneration() {
  if (personalViewGeneration_ == core_.stateGeneration()) return;
  personalViews_.clear();
  stoppedViews_.clear();
  personalViewGeneration_ = core_.stateGeneration();
}

// Two kinds of failure end in no view. Code that cannot be registered or inspected is remembered
// in stoppedViews_, and refreshPersonalView leaves it alone; a refused answer or a thrown
// exception leaves no mark, so the next refresh tries again.
std::optional<PersonalView> ScriptFeature::computePersonalView(const std::string& module, const ScriptContext& values) {
  ++personalViewComputations_;
  try {
    ScriptRuntime& runtime = links_.get<PackageModules>().moduleRuntime();
    const scriptPackages::PackageRegistry& registry = links_.get<ScriptPackages>().packageRegistry();
    const auto* declaration = registry.findPersonalView(module);
    const auto* package = registry.findPackage(module);
    if (declaration == nullptr || package == nullptr) refuse("Unknown personal view module");
    // Code that stops (cannot be read, never ends or raises an error) is told by whose view it is, and kept stopped.
    const auto stop = [&](const std::string& cause) {
      stoppedViews_.insert_or_assign(
          module, packageCodeStopped(personalViewOwner(*declaration), tools_.localization, module, cause));
      return std::nullopt;
    };
    // Registration happens only when the runtime does not know the module yet; later computations
    // go straight to inspect.
    if (!runtime.hasModule(module)) {
      const ScriptResult<bool> registered = runtime.registerModule(module, package->source, package->apiVersion);
      if (!registered.ok()) return stop(registered.error);
    }
    // The observations are read into a copy, so the caller's values stay as they were. Those are
    // what the cache stores and compares with freshly computed ones.
    ScriptContext input = values;
    readConditionObservations(registry, input, module);
    ScriptResult<ScriptPersonalView> answer = runtime.inspect(module, input);
    if (!answer.ok()) return stop(answer.error);
    checkPersonalView(*declaration, *answer.value, tools_.localization);
    return std::move(*answer.value);
  } catch (const std::exception&) {
    // A module whose answer is refused only loses its view; why it was refused is not kept.
    return std::nullopt;
  }
}

// The owner is the first person who can be found, with the journals' characters tried before the
// visible ones. If none resolves, the name falls back to the localized word for the journal.
LocalizedText ScriptFeature::personalViewOwner(const scriptPackages::PersonalViewDeclaration& declaration) const {
  const scriptPackages::PackageRegistry& registry = links_.get<ScriptPackages>().packageRegistry();
  const WorldActors* world = links_.find<WorldActors>();
  // The world's own characters take precedence over those of packages. Without a world link only
  // the package characters are searched.
  const auto named = [&](std::string_view id) -> const Actor* {
    const Actor* actor = world == nullptr ? nullptr : world->findActor(std::string(id));
    return actor != nullptr ? actor : packageActor(std::string(id));
  };
  for (const std::string_view journal : declaration.journals) {
    const auto* entry = registry.findJournalEntry(journal);
    if (const Actor* person = entry == nullptr ? nullptr : named(entry->actor)) return person->name;
  }
  for (const std::string_view actor : declaration.visibleActors) {
    if (const Actor* person = named(actor)) return person->name;
  }
  return localizedText("menu.journal", "Journal", {});
}

std::vector<LocalizedText> ScriptFeature::stoppedPersonalViews() const {
  std::vector<LocalizedText> sentences;
  // Notices of an earlier generation may still be stored here until followStateGeneration runs;
  // this const method cannot clear them, so it reports none.
  if (personalViewGeneration_ != core_.stateGeneration()) return sentences;
  for (const auto& [module, sentence] : stoppedViews_) sentences.push_back(sentence);
  return sentences;
}

void ScriptFeature::refreshPersonalView() {
  followStateGeneration();
  // Under a remote authority no view is computed locally; entries then arrive through
  // storePersonalView.
  if (RoomAnswers(links_).remoteScriptsServed()) return;
  const std::uint64_t generation = core_.stateGeneration();
  for (const scriptPackages::PersonalViewDeclaration& declaration :
       links_.get<ScriptPackages>().packageRegistry().personalViews()) {
    const std::string module(declaration.package);
    ScriptContext values;
    try {
      values = personalViewValues(module);
    } catch (const std::exception&) {
      personalViews_.erase(module);
      continue;
    }
    // Stopped code is not run again on each refresh. Its mark lasts until the generation changes
    // or discardPersonalViews removes it.
    if (stoppedViews_.contains(module)) {
      personalViews_.erase(module);
      continue;
    }
    const auto found = personalViews_.find(module);
    // An entry that came from the room server is never reused here, even with equal values: once
    // the game is its own authority again, the module's code must answer for itself.
    if (found != personalViews_.end() && found->second.stateGeneration == generation && !found->second.remote &&
        found->second.values == values) {
      continue;
    }
    std::optional<PersonalView> view = computePersonalView(module, values);
    // A failed computation also removes the previous entry, so readers find nothing rather than an
    // outdated answer.
    if (!view) {
      personalViews_.erase(module);
      continue;
    }
    personalViews_[module] = PersonalViewEntry{
        generation, std::move(values), std::move(view->actors), std::move(view->journal), tools_.state.map, false};
  }
}

bool ScriptFeature::personalActorVisible(const std::string& actor) const {
  return yorl::personalActorVisible(personalViewSituation(), actor);
}

std::optional<PersonalJournalEntry> ScriptFeature::personalJournalEntry(const std::string& journal) const {
  return yorl::personalJournalEntry(personalViewSituation(), journal);
}

bool ScriptFeature::isPersonalJournalEntryStale(const std::string& journal) const {
  return yorl::isPersonalJournalEntryStale(personalViewSituation(), journal);
}

// The generation is followed before storing. Otherwise the next refresh could notice the change
// only then and clear the entry that had just arrived.
void ScriptFeature::storePersonalView(const std::string& module, PersonalViewEntry entry) {
  followStateGeneration();
  personalViews_[module] = std::move(entry);
}

// Removes the view but keeps a stop notice, so a stopped module is not run again because of this.
void ScriptFeature::removePersonalView(const std::string& module) { personalViews_.erase(module); }

// A discarded view is worked out afresh, its code run again.
void ScriptFeature::discardPersonalViews(const std::set<std::string>& modules) {
  for (const std::string& module : modules) {
    personalViews_.erase(module);
    stoppedViews_.erase(module);
  }
}

// personalViewGeneration_ stays as it is, so the next refresh within the same generation computes
// each view afresh, including those that were stopped.
void ScriptFeature::discardPersonalViews() {
  personalViews_.clear();
  stoppedViews_.clear();
}

}  // namespace yorl
