// The "actors" and "trainer_observations" declarations: world, interactive, text, schedule and audio records.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/refuse.h"
#include "script/packages/host_contract.h"
#include "script/packages/legacy_actors.h"
#include "script/packages/package_format.h"
#include "script/packages/package_lists.h"
#include "script/packages/package_sections.h"

namespace yorl::scriptPackages {

namespace {

// Turns the "actors" and "trainer_observations" sections of one package into registry records.
// compileActors hands each entry to compileActor, which checks the room and kind, passes the
// actor's own definition to readLegacyActorWorkflow, then reads texts, services, arrival audio and
// schedule. A bad value ends in refuse, and the code after such a call counts on it not returning.
// Ids and texts that records keep as views are first put in the registry's storage. The ids
// gathered in the compilation's actorIds are later needed by compileTrainerObservations, so actors
// have to be compiled before it runs.
constexpr std::size_t kMaxActors = 64;
constexpr std::size_t kMaxActorMembers = 64;
constexpr std::size_t kMaxTexts = 32;
constexpr std::size_t kMaxServices = 16;
constexpr std::size_t kMaxWeekdays = 7;
constexpr std::size_t kMaxTrainerObservations = 16;
constexpr ScriptApiVersion kArrivalAudioApi{8, 4, 0};

constexpr std::array<std::string_view, 5> kTextFields = {"name", "short_description", "dialogue", "after_dialogue",
                                                         "badge"};

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, std::string_view value) {
  return std::find(names.begin(), names.end(), value) != names.end();
}

bool lists(std::span<const std::string_view> services, std::string_view service) {
  return std::find(services.begin(), services.end(), service) != services.end();
}

// The actor's text keys by field, as declared in "texts".
struct ActorTexts {
  std::string_view name;
  std::string_view shortDescription;
  std::string_view dialogue;
};

// An entry without "texts" gives empty views, which compileActor reads as "not declared". All five
// fields are recorded as actor texts, but just three are handed back, because "after_dialogue" and
// "badge" play no part in the interactive record.
ActorTexts readTexts(PackageRegistry& registry, const Json& entry, std::string_view actor,
                     const PackageHostContract& contract) {
  ActorTexts texts;
  const Json* member = findPackageMember(entry, "texts");
  if (member == nullptr) return texts;
  if (!member->is_object() || member->size() > kMaxTexts) refuse("Invalid package object");
  auto& impl = registry.impl();
  for (const auto& text : member->items()) {
    if (!isOneOf(kTextFields, text.key())) refuse("Unknown actor text field");
    const std::string key = readPackageText(text.value(), 256);
    // A key may come from the registry's own text keys or from the host contract; one known to
    // neither is refused before anything is recorded for it.
    if (!registry.hasTextKey(key) && !contract.textKeys.contains(key)) refuse("Unknown actor text");
    // Both the field name and the key are stored first, since the key is a local string that ends
    // with this loop step while the declaration lives on in the registry.
    const ActorTextDeclaration declaration{actor, impl.storage.storeText(text.key()), impl.storage.storeText(key)};
    impl.actorTexts.push_back(declaration);
    if (text.key() == "name") texts.name = declaration.textKey;
    if (text.key() == "short_description") texts.shortDescription = declaration.textKey;
    if (text.key() == "dialogue") texts.dialogue = declaration.textKey;
  }
  return texts;
}

std::span<const std::string_view> readServices(PackageRegistry& registry, const Json& entry, std::string_view package) {
  const Json* member = findPackageMember(entry, "services");
  if (member == nullptr) return {};
  const auto services = readPackageList(registry, *member, kMaxServices);
  for (const auto service : services) {
    if (!isOneOf(kPackageActorServices, service)) refuse("Unknown package service");
  }
  // Calendar and presence are noted for the package as a whole, not for the actor, so one actor
  // that lists the service is enough to mark the package.
  if (lists(services, "calendar")) registry.impl().calendarPackages.emplace(package);
  if (lists(services, "presence")) registry.impl().presenceServicePackages.emplace(package);
  return services;
}

// Needs the package's "audio" section to be read already, which compileDeclarations does before it
// compiles actors. The result is keyed by actor id, and a later assignment for the same id would
// replace it.
void readArrivalAudio(PackageRegistry& registry, const Json& audio, std::string_view actor,
                      const PackageCompilation& compilation) {
  if (!packageApiAtLeast(compilation.apiVersion, kArrivalAudioApi)) refuse("Arrival audio requires Lua API 8.4.0");
  const std::string id = readPackageText(audio, 96);
  if (!registry.declaresAudio(compilation.package, id)) refuse("Arrival audio must be declared package audio");
  registry.impl().arrivalAudioByActor[std::string(actor)] = id;
}

// Packs the weekdays into a string with one digit per day, in the declared order and without
// sorting: [5, 1, 3] is stored as "513". The actor must be the filled interactive declaration,
// since its id, package, room and name are copied into the schedule.
void readSchedule(PackageRegistry& registry, const Json& schedule, const ActorDeclaration& actor) {
  checkPackageFields(schedule, {"weekdays", "calendar_entry"});
  const Json& weekdays = schedule.at("weekdays");
  if (!weekdays.is_array() || weekdays.size() > kMaxWeekdays) refuse("Invalid package array");
  std::string digits;
  for (const Json& day : weekdays) {
    // The range 0 to 6 keeps each day a single character, so day 4 becomes '4'. The search for
    // repeated days below relies on that.
    const char digit = static_cast<char>('0' + readPackageInteger(day, 0, 6));
    if (digits.find(digit) != std::string::npos) refuse("Duplicate schedule day");
    digits.push_back(digit);
  }
  // An empty array passes the size check above, so a schedule without days is caught here.
  if (digits.empty()) refuse("Empty schedule");
  const bool calendarEntry = schedule.at("calendar_entry").get<bool>();
  auto& impl = registry.impl();
  impl.schedules.push_back(
      {actor.id, actor.package, actor.room, actor.name, impl.storage.storeText(digits), calendarEntry});
}

// Accepts null, so the result of findWorldActor can be passed straight in; an unknown actor then
// simply counts as no trainer.
bool isTrainerWithTeam(const WorldActorDeclaration* world) {
  return world != nullptr && world->kind == "trainer" && !world->team.empty();
}

void compileActor(PackageRegistry& registry, PackageCompilation& compilation, const Json& entry,
                  const PackageHostContract& contract) {
  auto& impl = registry.impl();
  checkPackageFields(entry, {"actor", "room", "position", "trainer_options", "texts", "services", "interaction",
                             "personal_visibility", "arrival_audio", "schedule"});
  // The id is read before the check that "actor" is an object; that check and the one on its
  // member count follow further down, before the other members are used.
  const std::string id = readPackageIdentity(entry.at("actor").at("id"));
  const std::string room = readPackageIdentity(entry.at("room"));
  if (!contract.rooms.contains(room)) refuse("Unknown package actor room");
  compilation.actorIds.insert(id);
  // The local strings end with this call, so the views that go into records have to point at the
  // stored copies.
  const std::string_view actorId = impl.storage.storeText(id);
  const std::string_view roomId = impl.storage.storeText(room);

  const Json& actor = entry.at("actor");
  if (!actor.is_object() || actor.size() > kMaxActorMembers) refuse("Invalid package object");
  const std::string kind = readPackageText(actor.at("kind"), 32);
  if (!isOneOf(kPackageActorKinds, kind)) refuse("Unknown package actor kind");
  // Runs before the trainer check near the end of this method, which looks the same actor up as a
  // world actor.
  readLegacyActorWorkflow(registry, actorId, roomId, impl.storage.storeText(kind), actor, entry, contract);
  impl.identityOwners[id] = std::string(compilation.package);

  const ActorTexts texts = readTexts(registry, entry, actorId, contract);
  const auto services = readServices(registry, entry, compilation.package);
  const bool interaction = readOptionalPackageBoolean(entry, "interaction", false);
  const bool personalVisibility = readOptionalPackageBoolean(entry, "personal_visibility", false);

  ActorDeclaration declaration;
  // Personal visibility depends on interaction. With both flags false no interactive record is
  // made, and a non-empty service list is then refused, as there would be no record to carry it.
  if (interaction || personalVisibility) {
    if (!interaction) refuse("Actor service without interaction");
    // An interactive actor needs a name and at least one of short description and dialogue. A name
    // with dialogue alone passes; a name alone does not.
    if (texts.name.empty() || (texts.shortDescription.empty() && texts.dialogue.empty())) {
      refuse("Interaction lacks descriptions");
    }
    declaration.id = actorId;
    declaration.room = roomId;
    declaration.package = compilation.package;
    declaration.name = texts.name;
    // Dialogue stands in for a missing short description, so after the check above this field is
    // not left empty.
    declaration.shortDescription = texts.shortDescription.empty() ? texts.dialogue : texts.shortDescription;
    declaration.commerce = lists(services, "commerce");
    declaration.excavation = lists(services, "excavation");
    declaration.party = lists(services, "party");
    declaration.dialogue = texts.dialogue;
    declaration.personalVisibility = personalVisibility;
    declaration.contact = lists(services, "contact");
    declaration.rest = lists(services, "rest");
    declaration.journey = lists(services, "journey");
    declaration.trainer = lists(services, "trainer");
    impl.actors.push_back(declaration);
  } else if (!services.empty()) {
    refuse("Actor service without interaction");
  }
  // If this is reached with the flag set, interaction was declared too, because the branch above
  // refuses the other case.
  if (personalVisibility) compilation.visibleActors.push_back(actorId);

  if (const Json* audio = findPackageMember(entry, "arrival_audio"))
    readArrivalAudio(registry, *audio, id, compilation);

  // The trainer service needs a world actor of kind "trainer" with a non-empty team, and it can't
  // be combined with "contact". A trainer with an empty team is refused here even if its texts and
  // interaction are valid.
  if (lists(services, "trainer") && (!isTrainerWithTeam(registry.findWorldActor(id)) || lists(services, "contact"))) {
    refuse("Invalid ordinary trainer service");
  }

  if (const Json* schedule = findPackageMember(entry, "schedule")) {
    // Without interaction the declaration above stays at its defaults, and readSchedule would copy
    // an actor with no id. The calendar service must be listed by this same actor; another actor
    // of the package listing it isn't enough.
    if (!interaction || !lists(services, "calendar")) refuse("Schedule requires calendar interaction");
    readSchedule(registry, *schedule, declaration);
  }
}

}  // namespace

// A missing section means no actors and is accepted. Entries are compiled in array order, so
// records are added in the order the package declares them.
void compileActors(PackageRegistry& registry, PackageCompilation& compilation, const PackageHostContract& contract) {
  const Json* actors = findPackageMember(compilation.declarations, "actors");
  if (actors == nullptr) return;
  if (!actors->is_array() || actors->size() > kMaxActors) refuse("Invalid package array");
  for (const Json& entry : *actors) compileActor(registry, compilation, entry, contract);
}

// Each observed actor must be declared by this package, be a trainer with a team, and be listed
// once. With at most 16 entries, a linear search through the earlier names is enough to find
// repeats.
void compileTrainerObservations(PackageRegistry& registry, PackageCompilation& compilation) {
  const Json* observations = findPackageMember(compilation.declarations, "trainer_observations");
  if (observations == nullptr) return;
  if (!observations->is_array() || observations->size() > kMaxTrainerObservations) refuse("Invalid package array");
  auto& impl = registry.impl();
  std::vector<std::string> seen;
  for (const Json& element : *observations) {
    std::string actor = readPackageIdentity(element);
    const bool repeated = std::find(seen.begin(), seen.end(), actor) != seen.end();
    if (repeated || !compilation.actorIds.contains(actor) || !isTrainerWithTeam(registry.findWorldActor(actor))) {
      refuse("Invalid trainer observation");
    }
    impl.trainerObservations.push_back({compilation.package, impl.storage.storeText(actor)});
    // The name is moved away here, so this must stay after storeText has read it.
    seen.push_back(std::move(actor));
  }
}

}  // namespace yorl::scriptPackages
