// The "world_events" listeners and the runtime's "environment" actors with their remarks, scenes and encounters.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/message_format.h"
#include "core/refuse.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_lists.h"
#include "script/packages/package_sections.h"

namespace yorl::scriptPackages {

namespace {

// Turns a package's "world_events" and "environment" members into listener and actor records
// appended to the registry. Both entry points check the size of their array and then compile it
// entry by entry, and a record is appended only after its whole entry has passed. Records hold
// string views, so texts read into local strings are first copied into registry storage. Actor
// ids, text keys, presences and declared audio are looked up in the registry, so whatever fills
// those must run before this code does.
constexpr std::size_t kMaxWorldEvents = 8;
// Counts listeners over the whole registry, while the limit above applies to one package: with 10
// listeners registered, a package bringing 7 is refused although 7 is below 8.
constexpr std::size_t kMaxWorldListeners = 16;
constexpr std::size_t kMaxWorldMessages = 16;
constexpr std::size_t kMaxParameters = 16;
constexpr std::size_t kMaxEnvironmentActors = 64;
constexpr std::size_t kMaxAreaRooms = 64;
constexpr std::size_t kMaxRemarks = 64;
constexpr std::size_t kMaxScenes = 256;
// A scene is a positional array: room, owning actor, scene id, speakers, turns.
constexpr std::size_t kSceneMembers = 5;
constexpr std::size_t kMaxSpeakers = 16;
constexpr std::size_t kMaxTurns = 32;
bool contains(std::span<const std::string_view> list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Accepts keys from the registry and from the host. Remarks and scene texts use this wider test;
// world listeners ask the registry alone.
bool knownText(const PackageRegistry& registry, const PackageHostContract& contract, std::string_view key) {
  return registry.hasTextKey(key) || contract.textKeys.contains(key);
}

// ---- world listeners ----

std::span<const WorldMessageDeclaration> readWorldMessages(PackageRegistry& registry, const Json& messages) {
  // An empty object passes and yields an empty list, so a listener without messages is accepted
  // here.
  if (!messages.is_object() || messages.size() > kMaxWorldMessages) refuse("Invalid package object");
  auto& storage = registry.impl().storage;
  std::vector<WorldMessageDeclaration> declarations;
  for (const auto& message : messages.items()) {
    if (!registry.hasTextKey(message.key())) refuse("Unknown world event message");
    const auto parameters = readPackageList(registry, message.value(), kMaxParameters);
    declarations.push_back({storage.storeText(message.key()), parameters});
  }
  return storage.storeList(std::move(declarations));
}

// The speaker and every message must come from this package's own catalogs, in every language, with
// exactly the declared parameters, so a listener can never speak a text it cannot fill in.
void checkWorldCatalogs(const Json& catalogs, std::string_view speaker,
                        std::span<const WorldMessageDeclaration> messages) {
  if (!catalogs.is_object() || catalogs.empty()) refuse("World listener needs package catalogs");
  for (const auto& catalog : catalogs.items()) {
    const Json& catalogMessages = catalog.value().at("messages");
    // When "messages" is not an object the speaker counts as missing, and the refusal that follows
    // covers both cases. The message loop below can therefore search it as an object.
    const Json* speakerMessage = catalogMessages.is_object() ? findPackageMember(catalogMessages, speaker) : nullptr;
    if (speakerMessage == nullptr) refuse("World speaker must belong to its package");
    for (const Json& form : speakerMessage->at("forms")) {
      if (!placeholderNames(form.get<std::string>()).empty()) refuse("World speaker cannot have parameters");
    }
    for (const auto& message : messages) {
      const Json* declared = findPackageMember(catalogMessages, message.key);
      if (declared == nullptr) refuse("World message must belong to its package");
      // Compared as sets, so neither order nor repetition matters, but each form must name the
      // full set. With parameters a and b declared, a form using b and then a passes, while a form
      // using only a is refused.
      const std::set<std::string> parameters(message.parameters.begin(), message.parameters.end());
      for (const Json& form : declared->at("forms")) {
        if (placeholderNames(form.get<std::string>()) != parameters) refuse("World message parameters differ");
      }
    }
  }
}

void compileWorldListener(PackageRegistry& registry, const PackageCompilation& compilation, const Json& event,
                          const PackageHostContract& contract) {
  auto& impl = registry.impl();
  checkPackageFields(event, {"id", "event", "speaker", "messages"});
  const std::string id = readPackageIdentity(event.at("id"));
  const std::string name = readPackageText(event.at("event"), kLongText);
  const std::string speaker = readPackageText(event.at("speaker"), kLongText);
  if (!compilation.generalChat) refuse("World events require general_chat");
  if (name != "player_joined" || !registry.hasTextKey(speaker)) refuse("Invalid world event or speaker");
  // A listener id shares one name space with the host's base actors, the package actors registered
  // so far and the other listeners, so it may match none of them.
  if (contract.baseActors.contains(id) || impl.actorIds.contains(id) || registry.findWorldListener(id) != nullptr) {
    refuse("Duplicate world event identity");
  }
  // The messages are read first because the catalog check needs their declared parameter lists.
  const auto messages = readWorldMessages(registry, event.at("messages"));
  checkWorldCatalogs(compilation.runtime.at("catalogs"), speaker, messages);
  impl.worldListeners.push_back({impl.storage.storeText(id), compilation.package, impl.storage.storeText(name),
                                 impl.storage.storeText(speaker), messages});
}

// ---- environment actors ----

// Depth-first from the spawn over the host's ordinary exits, staying inside the area.
bool isConnected(std::span<const std::string_view> area, std::string_view spawn, const PackageHostContract& contract) {
  // The caller has already made sure that the spawn is in the area; the walk starts there without
  // testing it. A room is marked as visited when it is pushed, not when it is popped, so it enters
  // the stack at most once and loops of exits still end.
  std::set<std::string_view> visited{spawn};
  std::vector<std::string_view> stack{spawn};
  while (!stack.empty()) {
    const std::string_view room = stack.back();
    stack.pop_back();
    for (const auto next : area) {
      // An exit is looked up as the pair (from, to), so direction counts. For area a, b, c with
      // spawn a, the exits a to b and b to c reach everything; with only a to b, room c stays
      // unvisited and the result is false.
      if (visited.contains(next) || !contract.ordinaryExits.contains({std::string(room), std::string(next)})) continue;
      visited.insert(next);
      stack.push_back(next);
    }
  }
  return std::all_of(area.begin(), area.end(), [&visited](std::string_view room) { return visited.contains(room); });
}

// Each member maps a text key to its parameter names. The names are only read as a list of
// distinct texts here; they are not compared with the placeholders of the text.
std::span<const EnvironmentRemarkDeclaration> readRemarks(PackageRegistry& registry, const Json& remarks,
                                                          const PackageHostContract& contract) {
  if (!remarks.is_object() || remarks.size() > kMaxRemarks) refuse("Invalid package object");
  auto& storage = registry.impl().storage;
  std::vector<EnvironmentRemarkDeclaration> declarations;
  for (const auto& remark : remarks.items()) {
    if (!knownText(registry, contract, remark.key())) refuse("Unknown environment remark");
    const auto parameters = readPackageList(registry, remark.value(), kMaxParameters);
    declarations.push_back({storage.storeText(remark.key()), parameters});
  }
  return storage.storeList(std::move(declarations));
}

// Returns the first matching record, or null when the actor has none. The pointer refers to the
// registry's own record, so use it before more presences are added.
const PresenceDeclaration* presenceOf(const PackageRegistry& registry, std::string_view actor) {
  for (const auto& presence : registry.presences()) {
    if (presence.actor == actor) return &presence;
  }
  return nullptr;
}

// A turn does not carry its text key. It names an observation, and the key comes from the entry
// with that id in the presence record of the scene's owner, whoever the speaker is. A scene can
// therefore use only what its owner declares as observations.
SceneTurnDeclaration readTurn(PackageRegistry& registry, const PackageCompilation& compilation, const Json& turn,
                              std::string_view actor, std::span<const std::string_view> speakers,
                              const PackageHostContract& contract) {
  checkPackageFields(turn, {"speaker", "observation", "delay_ms", "sample"});
  const std::string speaker = readPackageText(turn.at("speaker"), kLongText);
  if (!contains(speakers, speaker)) refuse("Unknown scene speaker");
  const std::string observation = readPackageIdentity(turn.at("observation"));
  const PresenceDeclaration* presence = presenceOf(registry, actor);
  if (presence == nullptr) refuse("Scene owner lacks presence record");
  const auto declared =
      std::find_if(presence->observations.begin(), presence->observations.end(),
                   [&observation](const PresenceObservation& entry) { return entry.id == observation; });
  if (declared == presence->observations.end()) refuse("Scene observation not declared by owner");
  if (!knownText(registry, contract, declared->textKey)) refuse("Unknown scene text");
  // The sample is optional: a missing one becomes an empty string, which skips the audio check and
  // is stored as empty. A named sample must be audio declared by this same package.
  const Json* sampleMember = findPackageMember(turn, "sample");
  const std::string sample = sampleMember == nullptr ? std::string() : readPackageText(*sampleMember, kLongText);
  if (!sample.empty() && !registry.declaresAudio(compilation.package, sample)) refuse("Undeclared scene audio");
  const auto delay = static_cast<std::int32_t>(readPackageInteger(turn.at("delay_ms"), 1000, 2000));
  auto& storage = registry.impl().storage;
  // Returns the pooled view from the speakers list rather than one of the local string, which ends
  // with this call. The search cannot fail, because the speaker was found in the same list above.
  return {*std::find(speakers.begin(), speakers.end(), speaker), declared->textKey, delay, storage.storeText(sample)};
}

std::span<const EnvironmentSceneDeclaration> readScenes(PackageRegistry& registry,
                                                        const PackageCompilation& compilation, const Json& scenes,
                                                        std::string_view actor, std::span<const std::string_view> area,
                                                        const PackageHostContract& contract) {
  if (!scenes.is_array() || scenes.size() > kMaxScenes) refuse("Invalid package array");
  auto& storage = registry.impl().storage;
  std::vector<EnvironmentSceneDeclaration> declarations;
  for (const Json& scene : scenes) {
    if (!scene.is_array() || scene.size() > kSceneMembers) refuse("Invalid package array");
    // The length test must stay first: it stops the evaluation before a short array is indexed.
    // Too many members were refused above as a malformed array, while too few count as a bad
    // binding. The second member must repeat the owning actor, and the first must be a room of
    // that actor's area.
    if (scene.size() < kSceneMembers || scene[1] != Json(actor) ||
        !contains(area, readPackageText(scene[0], kLongText))) {
      refuse("Invalid scene binding");
    }
    const std::string id = readPackageIdentity(scene[2]);
    // Ids are compared only with earlier scenes of this actor, so scenes of two different actors
    // may share an id.
    if (std::any_of(declarations.begin(), declarations.end(),
                    [&id](const EnvironmentSceneDeclaration& earlier) { return earlier.id == id; })) {
      refuse("Duplicate environment scene identity");
    }
    const auto speakers = readPackageList(registry, scene[3], kMaxSpeakers);
    const Json& turns = scene[4];
    if (!turns.is_array() || turns.size() > kMaxTurns) refuse("Invalid package array");
    std::vector<SceneTurnDeclaration> turnDeclarations;
    for (const Json& turn : turns) {
      turnDeclarations.push_back(readTurn(registry, compilation, turn, actor, speakers, contract));
    }
    // The actor view is kept as passed in, so the caller must hand over one that lives in registry
    // storage.
    declarations.push_back({actor, storage.storeText(scene[0].get<std::string>()), storage.storeText(id), speakers,
                            storage.storeList(std::move(turnDeclarations))});
  }
  return storage.storeList(std::move(declarations));
}

// Reads the declaration's participantArrivals, so that field must be set before the call. An
// encounter is accepted only for a roaming actor that has it switched on.
void readEncounter(EnvironmentActorDeclaration& declaration, const Json& encounter, bool roaming,
                   const PackageHostContract& contract) {
  checkPackageFields(encounter, {"species", "min_level", "max_level"});
  // Exactly three members are required, since all of them are read below and none has a default.
  if (encounter.size() != 3 || !roaming || !declaration.participantArrivals) refuse("Invalid encounter declaration");
  const auto species = static_cast<std::int32_t>(readPackageInteger(encounter.at("species"), 1, 100000));
  const auto minimum = static_cast<std::int32_t>(readPackageInteger(encounter.at("min_level"), 1, 100));
  // The minimum just read is the lower bound here, so the range cannot be reversed: with min_level
  // 20, a max_level of 15 is refused.
  const auto maximum = static_cast<std::int32_t>(readPackageInteger(encounter.at("max_level"), minimum, 100));
  // The species test is a callable that the host may leave unset; without it every encounter is
  // refused.
  if (!contract.species || !contract.species(species)) refuse("Unknown encounter species");
  declaration.encounterSpecies = species;
  declaration.encounterMinLevel = minimum;
  declaration.encounterMaxLevel = maximum;
}

void compileEnvironmentActor(PackageRegistry& registry, const PackageCompilation& compilation, const Json& member,
                             const PackageHostContract& contract) {
  auto& impl = registry.impl();
  checkPackageFields(member, {"actor", "module", "area", "spawn", "behavior", "remarks", "scenes",
                              "participant_arrivals", "encounter", "remark_domain"});
  const std::string actor = readPackageIdentity(member.at("actor"));
  // The actor must already be registered, the module must name the package being compiled, and an
  // actor can have only one environment record in the registry.
  if (!impl.actorIds.contains(actor) || member.at("module") != Json(compilation.package) ||
      registry.findEnvironmentActor(actor) != nullptr) {
    refuse("Invalid environment owner");
  }
  const auto area = readPackageList(registry, member.at("area"), kMaxAreaRooms);
  const std::string spawn = readPackageIdentity(member.at("spawn"));
  // This also refuses an empty area, and it lets the later searches for the spawn rely on a match.
  if (!contains(area, spawn)) refuse("Invalid environment spawn");
  for (const auto room : area) {
    if (!contract.rooms.contains(room)) refuse("Unknown environment room");
  }
  const std::string behavior = readPackageText(member.at("behavior"), kLongText);
  const bool roaming = behavior == "roaming";
  if (roaming) {
    for (const auto room : area) {
      if (!contract.ordinaryRooms.contains(room)) refuse("Roaming room is not ordinary ground");
    }
    if (!isConnected(area, spawn, contract)) refuse("Disconnected roaming area");
  } else {
    // The spawn is known to be in the area, so with a size of one it is the only room and testing
    // it covers the whole area. These tests come before the behavior name is checked, so an
    // unknown behavior with two rooms is reported as an unstable room.
    if (area.size() != 1 || !contract.stableRooms.contains(spawn)) refuse("Unstable stationary room");
    if (behavior != "stationary_scenes") refuse("Unknown environment behavior");
  }

  EnvironmentActorDeclaration declaration;
  declaration.actor = impl.storage.storeText(actor);
  declaration.package = compilation.package;
  // Takes the pooled view from the area list, because the record outlives the local spawn string.
  declaration.spawn = *std::find(area.begin(), area.end(), spawn);
  declaration.moduleSource = compilation.source;
  declaration.area = area;
  declaration.remarks = readRemarks(registry, member.at("remarks"), contract);
  declaration.stationary = roaming ? 0 : 1;
  // Passes the stored actor id, not the local string, because each scene record keeps this view.
  declaration.scenes = readScenes(registry, compilation, member.at("scenes"), declaration.actor, area, contract);
  declaration.generalChat = compilation.generalChat;
  // Must precede the encounter, which is refused unless this flag is set. A missing member counts
  // as false.
  declaration.participantArrivals = readOptionalPackageBoolean(member, "participant_arrivals", false);
  if (const Json* encounter = findPackageMember(member, "encounter")) {
    readEncounter(declaration, *encounter, roaming, contract);
  }
  impl.environmentActors.push_back(declaration);
}

}  // namespace

// The section is optional, and a package without it adds no listeners. The compilation's
// generalChat must be settled before this runs, since every listener depends on it.
void compileWorldEvents(PackageRegistry& registry, PackageCompilation& compilation,
                        const PackageHostContract& contract) {
  const Json* events = findPackageMember(compilation.declarations, "world_events");
  if (events == nullptr) return;
  if (!events->is_array() || events->size() > kMaxWorldEvents) refuse("Invalid package array");
  // The total is checked before the first listener is compiled, so a package that would exceed it
  // adds none.
  if (registry.worldListeners().size() + events->size() > kMaxWorldListeners) refuse("World listener limit exceeded");
  for (const Json& event : *events) compileWorldListener(registry, compilation, event, contract);
}

// Unlike "world_events", this member is read with at() and must be present; a package without
// environment actors gives an empty array.
void compileEnvironment(PackageRegistry& registry, PackageCompilation& compilation,
                        const PackageHostContract& contract) {
  const Json& environment = compilation.runtime.at("environment");
  if (!environment.is_array() || environment.size() > kMaxEnvironmentActors) refuse("Invalid package array");
  for (const Json& member : environment) compileEnvironmentActor(registry, compilation, member, contract);
}

}  // namespace yorl::scriptPackages
