// The context maps scripts receive: package snapshots, character contexts with their final check, and the values of
// a personal view request.
#include "game/script/script_context.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "content/database.h"
#include "core/utf8.h"
#include "game/links/exploration_links.h"
#include "game/links/items_links.h"
#include "game/links/league_links.h"
#include "game/links/party_links.h"
#include "game/links/phone_links.h"
#include "game/links/script_links.h"
#include "game/links/script_messages.h"
#include "game/links/world_links.h"
#include "game/script/personal_state.h"
#include "game/script/script_calendar.h"
#include "game/script/script_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

using scriptPackages::ActorDeclaration;
using scriptPackages::PackageRegistry;
using scriptPackages::PersonalStateDeclaration;

// The party member values beyond the snapshot, in stat order; "Friendship" last.
constexpr std::array<std::string_view, 7> kPartyValueSuffixes = {"IVHp",        "IVAttack", "IVDefense", "IVSpAttack",
                                                                 "IVSpDefense", "IVSpeed",  "Friendship"};
constexpr std::int64_t kHighestIndividualValue = 31;
constexpr std::int64_t kHighestFriendship = 255;
constexpr std::int64_t kCashLimit = 2147483647;
constexpr std::int64_t kGameCoinLimit = 50000;

// Relies on the context being sorted by name: all names with one prefix are neighbours, so the
// walk starts at the first and stops at the first other name. The iterator must come from erase,
// since the erased one is no longer valid.
void eraseWithPrefix(ScriptContext& context, std::string_view prefix) {
  for (auto entry = context.lower_bound(std::string(prefix));
       entry != context.end() && entry->first.starts_with(prefix);) {
    entry = context.erase(entry);
  }
}

// Without linked content conditions every expression counts as not holding, so the caller still
// gets a boolean to store.
bool holdsCondition(const Links& links, std::string_view expression) {
  const ContentConditions* conditions = links.find<ContentConditions>();
  return conditions != nullptr && conditions->conditionHolds(std::string(expression));
}

// Whether the trainer counts as beaten now: the League decides, so that a League member beaten in an earlier attempt
// does not count during the current one.
bool beatenTrainer(const Links& links, std::string_view id) {
  return links.get<LeagueOperations>().trainerIdDefeated(std::string(id));
}

std::string currencyName(std::int32_t code) {
  return code == scriptPackages::kCurrencyGameCoin ? std::string("game_coin") : std::string("cash");
}

// The calendar day of the script's context: none when the calendar cannot give one.
std::optional<CalendarDay> contextDay(const GameClock& clock) {
  // Two handlers are needed because std::invalid_argument derives from std::logic_error, not from
  // std::runtime_error. Any other exception passes through to the caller.
  try {
    return clock.today();
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// Adds what a package with a declared personal state reads: counts, revision, arrival, stored
// values, legacy records, balances and held items. It throws when the state cannot be read, and
// the values written up to then stay in the map.
void putPersonalState(const Toolbox& tools, const Links& links, const PersonalStateDeclaration& declared,
                      ScriptContext& values) {
  const State& state = tools.state;
  const bool rewards = !declared.zevuduzRewards.empty();
  const auto encounters = links.get<ScriptPackages>().packageRegistry().wildEncounters();
  const bool wild = std::any_of(encounters.begin(), encounters.end(),
                                [&](const auto& encounter) { return encounter.package == declared.package; });
  // Either a declared reward or a wild encounter of the package asks for this count; the party and
  // storage counts belong to rewards alone.
  if (rewards || wild) {
    values["caughtSpeciesCount"] = static_cast<std::int64_t>(links.get<ZevuduzTexts>().knownSpecies(true).size());
  }
  if (rewards) {
    values["partyCount"] = static_cast<std::int64_t>(state.party.size());
    values["storageCount"] = static_cast<std::int64_t>(state.storage.size());
  }

  const std::optional<PersonalScriptState> personal = tryPersonalScriptState(state, declared);
  std::optional<std::vector<std::string>> records;
  // From revision 1 on the record list is present but empty, which differs from an absent list: an
  // absent one ends in the exception below, an empty one gives legacyRecordCount 0. Below revision
  // 1 the records are gathered from the state.
  if (personal && personal->revision >= 1) {
    records.emplace();
  } else if (personal) {
    // The personal state was just read: its records need no second reading of it.
    records = legacyRecordEntries(state, declared);
  }
  if (!personal || !records) throw std::invalid_argument("Invalid personal script state");
  values["stateRevision"] = personal->revision;

  if (!declared.arrivalEdges.empty()) {
    // Both names are set first, so a script finds empty strings when no approach flag exists.
    values["arrivalFrom"] = std::string();
    values["arrivalTo"] = std::string();
    validateApproachPaths(tools.database, state);
    for (auto flag = state.flags.lower_bound("approach:"); flag != state.flags.end() && flag->starts_with("approach:");
         ++flag) {
      const std::string path = flag->substr(std::string_view("approach:").size());
      const std::size_t split = path.find('>');
      // The flag "approach:a>b" gives arrivalFrom "a" and arrivalTo "b". Without a '>' the whole
      // path is the origin and the destination stays empty. Should several flags exist, the last
      // in sort order wins, as each round overwrites both values.
      values["arrivalFrom"] = path.substr(0, split);
      values["arrivalTo"] = split == std::string::npos ? std::string() : path.substr(split + 1);
    }
  }

  for (const auto& [name, value] : personal->values) {
    // The visitor copies whichever type the stored value holds, so the script sees the same type
    // under the "state_" name.
    std::visit([&values, key = "state_" + name](const auto& held) { values[key] = held; }, value);
  }
  values["legacyRecordCount"] = static_cast<std::int64_t>(records->size());
  // Legacy records are numbered from 0, unlike party members and schedules, which start at 1; the
  // last is legacyRecordCount - 1.
  for (std::size_t index = 0; index < records->size(); ++index) {
    values["legacyRecord" + std::to_string(index)] = (*records)[index];
  }
  for (const std::int32_t code : declared.currencies) {
    const std::string name = currencyName(code);
    values["currency_" + name] = static_cast<std::int64_t>(currencyBalance(state, name));
    // Follows the same split as currencyName: the game coin code gets the coin limit, and every
    // other code is treated as cash.
    values["currencyLimit_" + name] = code == scriptPackages::kCurrencyGameCoin ? kGameCoinLimit : kCashLimit;
  }
  for (const std::string_view item : declared.inventoryItems) {
    const auto held = state.inventory.find(std::string(item));
    // An item missing from the inventory is reported as 0, so every declared item has a value.
    values["inventory_" + std::string(item)] =
        static_cast<std::int64_t>(held == state.inventory.end() ? 0 : held->second);
  }
}

void putTrainerObservations(const Links& links, const PackageRegistry& registry, std::string_view package,
                            ScriptContext& values) {
  // Clearing first makes the function repeatable: a second call on the same map leaves exactly the
  // package's current observations.
  eraseWithPrefix(values, "trainerWon_");
  for (const auto& observation : registry.trainerObservations()) {
    if (observation.package != package) continue;
    values["trainerWon_" + std::string(observation.actor)] = beatenTrainer(links, observation.actor);
  }
}

// The party values of a character with the "party" service: the snapshot, then each member's individual values
// and friendship.
void putPartyValues(const State& state, ScriptContext& values) {
  const std::vector<Zevuduz>& party = state.party;
  if (party.size() > kPartyLimit) throw std::invalid_argument("Party snapshot exceeds limit");
  // Member values are collected apart and reach the context after the whole party has passed the
  // range checks. A bad value in the last member therefore throws before anything about the party
  // is written.
  ScriptContext members;
  for (std::size_t index = 0; index < party.size(); ++index) {
    const Zevuduz& member = party[index];
    const std::string prefix = "team" + std::to_string(index + 1);
    for (std::size_t stat = 0; stat < member.iv.size(); ++stat) {
      if (member.iv[stat] < 0 || member.iv[stat] > kHighestIndividualValue) {
        throw std::invalid_argument("Invalid personal individual value");
      }
      // The stat index selects the suffix, so the order of iv must match the suffix table: iv[0]
      // of the first member is stored as team1IVHp, iv[5] as team1IVSpeed.
      members[prefix + std::string(kPartyValueSuffixes[stat])] = static_cast<std::int64_t>(member.iv[stat]);
    }
    if (member.friendship < 0 || member.friendship > kHighestFriendship) {
      throw std::invalid_argument("Invalid personal friendship value");
    }
    members[prefix + "Friendship"] = static_cast<std::int64_t>(member.friendship);
  }
  values["teamKnown"] = true;
  putScriptPartySnapshot(values, scriptPartySnapshot(party));
  // Written after the snapshot, so these values replace a snapshot entry of the same name.
  for (auto& [name, value] : members) values[name] = std::move(value);
}

// Null stands both for a missing name and for a value of another type, which lets callers refuse
// the two with one test. The pointer refers into the context and lasts only as long as that entry.
const std::int64_t* integerAt(const ScriptContext& context, const std::string& name) {
  const auto found = context.find(name);
  return found == context.end() ? nullptr : std::get_if<std::int64_t>(&found->second);
}

// The member number of "team" + n + suffix, or nothing when the name is not in that exact form.
std::optional<std::int64_t> partySlotOf(std::string_view name, std::string_view suffix) {
  // The caller must have made sure that the name begins with "team" and is at least as long as
  // "team" plus the suffix; otherwise the unsigned length subtraction would wrap. For "team12IVHp"
  // and "IVHp" the digits are "12".
  const std::string_view digits = name.substr(4, name.size() - 4 - suffix.size());
  std::int64_t slot = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Writing the number back rejects other spellings of it: "01" parses as 1 but does not equal
  // "1". A text such as "-1" survives this test and is left to the caller's range check.
  if (std::to_string(slot) != digits) return std::nullopt;
  return slot;
}

// Checks the party values in two directions: first that no member value exists for a slot outside
// the party, then that every slot inside it has all its values in range. For an actor without the
// party service the count stays 0, so any member value is refused.
void checkPartyValues(const ActorDeclaration& actor, const ScriptContext& context) {
  std::int64_t count = 0;
  if (actor.party) {
    const std::int64_t* declared = integerAt(context, "teamCount");
    if (declared == nullptr || *declared < 0 || *declared > static_cast<std::int64_t>(kPartyLimit)) {
      throw std::invalid_argument("Invalid personal party count");
    }
    count = *declared;
  }
  for (auto entry = context.lower_bound("team"); entry != context.end() && entry->first.starts_with("team"); ++entry) {
    for (const std::string_view suffix : kPartyValueSuffixes) {
      // Names such as teamCount match no suffix and pass. No suffix in the table ends with
      // another, so a name is tested against one at most: "team1IVSpAttack" does not end with
      // "IVAttack". A bare "teamIVHp" gets through here with no digits and is refused below.
      if (!entry->first.ends_with(suffix) || entry->first.size() < 4 + suffix.size()) continue;
      const std::optional<std::int64_t> slot = partySlotOf(entry->first, suffix);
      if (!actor.party || !slot || *slot < 1 || *slot > count) {
        throw std::invalid_argument("Unexpected personal party slot");
      }
    }
  }
  // With teamCount 2, the seven values of team1 and of team2 must be integers in range, and the
  // same names must be absent for every later slot up to the party limit.
  for (std::int64_t slot = 1; slot <= static_cast<std::int64_t>(kPartyLimit); ++slot) {
    for (const std::string_view suffix : kPartyValueSuffixes) {
      const std::string name = "team" + std::to_string(slot) + std::string(suffix);
      if (actor.party && slot <= count) {
        const std::int64_t* value = integerAt(context, name);
        const std::int64_t highest = suffix == "Friendship" ? kHighestFriendship : kHighestIndividualValue;
        if (value == nullptr || *value < 0 || *value > highest) {
          throw std::invalid_argument("Invalid personal party value");
        }
      } else if (context.contains(name)) {
        throw std::invalid_argument("Unexpected personal party value");
      }
    }
  }
}

bool isBoolean(const ScriptContext& context, const std::string& name) {
  const auto found = context.find(name);
  return found != context.end() && std::holds_alternative<bool>(found->second);
}

// Drops the observation names that are not expected (a name is an observation name when it equals `exact` or begins
// with `prefix`); each expected one must be a boolean, else `failure`.
void keepExpectedObservations(ScriptContext& context, std::string_view exact, std::string_view prefix,
                              const std::vector<std::string>& expected, const char* failure) {
  // Removal comes before the check, so stale or foreign observations vanish silently while a
  // missing or mistyped expected one throws. Names are compared in full; where no bare name
  // exists, callers pass the prefix itself as `exact`.
  std::erase_if(context, [&](const auto& entry) {
    const bool observation = entry.first == exact || entry.first.starts_with(prefix);
    return observation && std::find(expected.begin(), expected.end(), entry.first) == expected.end();
  });
  for (const std::string& name : expected) {
    if (!isBoolean(context, name)) throw std::invalid_argument(failure);
  }
}

// Overwrites the names that describe the host, whatever the context held under them. "item" is the
// exception: without a daily reward for the actor, an existing "item" is left as it was.
void putHostValues(const PackageRegistry& registry, const ActorDeclaration& actor, ScriptContext& context) {
  if (const auto* reward = registry.findDailyReward(actor.id)) {
    context["item"] = ScriptTextRef{std::string(reward->itemText)};
  }
  context["hostId"] = std::string(actor.id);
  context["host"] = ScriptTextRef{std::string(actor.name)};
  // An actor without dialogue gets a plain empty string instead of a text reference with an empty
  // key.
  if (actor.dialogue.empty()) {
    context["hostDialogue"] = std::string();
  } else {
    context["hostDialogue"] = ScriptTextRef{std::string(actor.dialogue)};
  }
  context["descriptionKey"] = std::string(actor.shortDescription);
}

}  // namespace

// Evaluates nothing: the booleans must already be in the context, as personalScriptSnapshot puts
// them there. Conditions of other packages are dropped, and a declared one that is missing throws.
void readConditionObservations(const PackageRegistry& registry, ScriptContext& context, std::string_view package) {
  std::vector<std::string> declared;
  for (const auto& condition : registry.conditions()) {
    if (condition.package == package) declared.push_back("condition_" + std::string(condition.id));
  }
  keepExpectedObservations(context, "condition_", "condition_", declared, "Missing or invalid condition observation");
}

// Builds the values that depend on the package and the player but on no single actor. Both
// scriptActorContext and personalViewValues start from this map.
ScriptContext personalScriptSnapshot(const Toolbox& tools, const Links& links, const CoreFlow& core,
                                     const std::string& package) {
  const PackageRegistry& registry = links.get<ScriptPackages>().packageRegistry();
  const State& state = tools.state;
  ScriptContext values;
  // Starting value for a package without a declared personal state; putPersonalState replaces it
  // with the stored revision otherwise.
  values["stateRevision"] = std::int64_t{0};
  values["playerName"] = core.playerName();

  eraseWithPrefix(values, "condition_");
  for (const auto& condition : registry.conditions()) {
    if (condition.package != package) continue;
    values["condition_" + std::string(condition.id)] = holdsCondition(links, condition.expression);
  }
  putTrainerObservations(links, registry, package, values);
  eraseWithPrefix(values, "wildCaught_");
  for (const auto& encounter : registry.wildEncounters()) {
    if (encounter.package != package) continue;
    values["wildCaught_" + std::string(encounter.id)] = state.flags.contains(std::string(encounter.captureFlag));
  }

  if (registry.usesCalendar(package)) {
    const std::optional<CalendarDay> day = contextDay(tools.clock);
    std::int32_t weekday = -1;
    // The override counts from 1 while weekdays count from 0, so override 1 means Monday and 0
    // leaves the date's own weekday. An override of 8 would give 7, which scriptCalendarValues
    // refuses for a usable day. The week key still follows the date.
    if (day) weekday = tools.clock.weekdayOverride() > 0 ? tools.clock.weekdayOverride() - 1 : day->weekday;
    scriptCalendarValues(registry, values, package, day, weekday, state.dailyZone);
  }

  if (const PersonalStateDeclaration* declared = registry.findPersonalState(package)) {
    putPersonalState(tools, links, *declared, values);
  }
  return values;
}

// Starts from the package snapshot, adds what the actor's declared services call for, then hands
// the map to finishScriptActorContext, which checks it and adds the host values. An unknown actor
// id throws before anything is built.
ScriptContext ScriptFeature::scriptActorContext(const std::string& actorId) const {
  const PackageRegistry& registry = packageRegistry();
  const ActorDeclaration* actor = registry.findActor(actorId);
  if (actor == nullptr) throw std::invalid_argument("Missing authored interaction binding");
  const std::string package(actor->package);
  const WorldActors* world = links_.find<WorldActors>();
  const JourneyAdvice* journey = links_.find<JourneyAdvice>();
  const State& state = tools_.state;

  ScriptContext values = personalScriptSnapshot(tools_, links_, core_, package);
  putTrainerObservations(links_, registry, package, values);
  // Clearing the "trainerWon_" prefix does not reach this bare name, so it is dropped by itself
  // and set again for a trainer only. The final check requires it for exactly those actors.
  values.erase("trainerWon");

  if (actor->trainer) values["trainerWon"] = beatenTrainer(links_, actor->id);
  if (actor->journey && journey != nullptr) values["journeyHint"] = ScriptTextRef{journey->travelAdviceKey()};
  if (actor->contact) {
    values["contactRegistered"] = state.flags.contains("phone_number:" + actorId);
    const Actor* placed = packageActor(actorId);
    // False when the actor is not placed or no world is linked, so the name exists for every
    // contact.
    values["contactAvailable"] = placed != nullptr && world != nullptr && world->actorAvailable(*placed, false);
    // Reads the stored defeats directly, whereas trainerWon asks the League; the two can differ
    // for a League member during a new attempt.
    values["contactWon"] = state.defeated.contains(actorId);
    values["contactWins"] = links_.get<ContactWinCounts>().contactWins(actorId);
    values["contactCanBattle"] = links_.get<ContactServices>().contactRematchState(actorId) == ContactOutcome::Ready;
  }
  // The digging site's values, with the step of the menu that last showed it; the character's own values stay.
  if (actor->excavation) {
    if (const Actor* placed = packageActor(actorId)) {
      const std::optional<ExcavationView>& view = excavationView();
      const ScriptContext site =
          links_.get<ExcavationService>().excavationValues(*placed, view ? static_cast<std::int64_t>(view->step) : 0);
      // A range insert skips names already in the map, which is what protects the values set
      // above. Step 0 is passed when no excavation view exists.
      values.insert(site.begin(), site.end());
    }
  }
  // Must precede the final check, which refuses an actor with the party service unless teamCount
  // and all member values are present.
  if (actor->party) putPartyValues(state, values);
  if (registry.usesPresenceService(package)) {
    eraseWithPrefix(values, "present_");
    for (const auto& other : registry.actors()) {
      if (other.package != package) continue;
      const std::string id(other.id);
      // Covers every actor of the package, including the one being spoken to; without a linked
      // world all of them read as absent.
      values["present_" + id] = world != nullptr && world->actorHere(id, false) != nullptr;
    }
  }
  // Only the conversation resumed after a scripted trainer battle hears how it went.
  if (const auto& outcome = pendingTrainerOutcome_; outcome && outcome->actor == actorId) {
    values["trainerBattleOutcome"] = outcome->outcome;
  }
  const std::string item = itemInUse_;
  values["itemId"] = item;
  const auto* interaction = item.empty() ? nullptr : registry.findItemInteraction(item);
  // An entry is named only when the item in use has an interaction in this actor's own package.
  // For another package's item itemId is still set, but entryId is empty.
  values["entryId"] = interaction != nullptr && interaction->package == actor->package ? std::string(interaction->entry)
                                                                                       : std::string();
  values["purchaseCommitted"] = purchaseCommitted_;
  if (const PersonalStateDeclaration* declared = registry.findPersonalState(package)) {
    const auto& stocks = packageShopStock();
    const auto stock = stocks.find(actorId);
    for (const std::string_view stocked : declared->inventoryItems) {
      // Each declared inventory item gets a boolean, false as well when the actor has no stock
      // list at all.
      values["stock_" + std::string(stocked)] =
          stock != stocks.end() &&
          std::find(stock->second.begin(), stock->second.end(), stocked) != stock->second.end();
    }
  }
  if (actor->dialogue.empty()) {
    values["hostDialogue"] = std::string();
  } else {
    values["hostDialogue"] = ScriptTextRef{std::string(actor->dialogue)};
  }
  return finishScriptActorContext(registry, *actor, std::move(values));
}

// Returns the snapshot with the current map added. It does not pass through
// finishScriptActorContext, so it carries no host values and its player name is not checked here.
ScriptContext personalViewValues(const Toolbox& tools, const Links& links, const CoreFlow& core,
                                 const std::string& package) {
  ScriptContext values = personalScriptSnapshot(tools, links, core, package);
  values["currentRoom"] = tools.state.map;
  return values;
}

// Takes the context by value, so a throw leaves the caller's copy as it was unless the caller
// moved it in. Checks run first and the host values come last, so an earlier entry cannot replace
// the host's identity.
ScriptContext finishScriptActorContext(const PackageRegistry& registry, const ActorDeclaration& actor,
                                       ScriptContext context) {
  const auto name = context.find("playerName");
  // A missing name, a value of another type, an empty string and malformed UTF-8 all end in the
  // same exception.
  const std::string* player = name == context.end() ? nullptr : std::get_if<std::string>(&name->second);
  if (player == nullptr || player->empty() || !isWellFormedUtf8(*player)) {
    throw std::invalid_argument("Invalid personal player name");
  }
  checkPartyValues(actor, context);
  // The outcome is optional, but when present it has to be the string "won" or "lost".
  if (const auto outcome = context.find("trainerBattleOutcome"); outcome != context.end()) {
    const std::string* word = std::get_if<std::string>(&outcome->second);
    if (word == nullptr || (*word != "lost" && *word != "won")) {
      throw std::invalid_argument("Invalid personal trainer battle outcome");
    }
  }
  readConditionObservations(registry, context, actor.package);

  std::vector<std::string> encounters;
  for (const auto& encounter : registry.wildEncounters()) {
    if (encounter.package == actor.package) encounters.push_back("wildCaught_" + std::string(encounter.id));
  }
  keepExpectedObservations(context, "wildCaught_", "wildCaught_", encounters,
                           "Missing or invalid wild encounter observation");

  std::vector<std::string> trainers;
  // For an actor that is no trainer the bare name is not expected, so keepExpectedObservations
  // removes it instead of failing.
  if (actor.trainer) trainers.emplace_back("trainerWon");
  for (const auto& observation : registry.trainerObservations()) {
    if (observation.package == actor.package) trainers.push_back("trainerWon_" + std::string(observation.actor));
  }
  keepExpectedObservations(context, "trainerWon", "trainerWon_", trainers, "Missing or invalid trainer observation");

  putHostValues(registry, actor, context);
  return context;
}

}  // namespace yorl
