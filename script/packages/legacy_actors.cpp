// The world record of a package actor.
#include "script/packages/legacy_actors.h"

#include <stdexcept>

#include "script/packages/host_contract.h"
#include "script/packages/package_registry_impl.h"
#include "script/packages/trainer_teams.h"

namespace yorl::scriptPackages {

namespace {

// Builds the world record of one package actor from two JSON objects: the actor object gives
// coordinates, reward, items, badge and team, and the surrounding entry gives position and trainer
// options. Missing optional members take a fallback, which is not held against the byte limit.
// Names of items and music are looked up in the host contract as they are read. The record is a
// local that joins the registry's world actors only after the last check, so an actor that throws
// is never listed.
std::string readOptionalText(const Json& object, std::string_view key, std::size_t maximumBytes,
                             std::string fallback = {}) {
  const Json* member = findPackageMember(object, key);
  return member == nullptr ? fallback : readPackageText(*member, maximumBytes);
}

// A missing member reads as 0, so callers cannot tell it from a written 0. The maximum must fit 32
// bits for the cast to keep the value.
std::int32_t readOptionalInteger(const Json& object, std::string_view key, std::int32_t maximum) {
  const Json* member = findPackageMember(object, key);
  return member == nullptr ? 0 : static_cast<std::int32_t>(readPackageInteger(*member, 0, maximum));
}

// Runs only when the entry has trainer options. The fallbacks are then no automatic start, rematch
// allowed and the "basic" policy. A written but empty "ai" is refused, since the fallback applies
// only to a missing member.
void readTrainerOptions(const Json& options, LegacyActorRecord& record, const PackageHostContract& contract) {
  checkPackageFields(options, {"automatic", "ai", "rematch", "encounter_music", "battle_music"});
  record.automatic = readOptionalPackageBoolean(options, "automatic", false);
  record.rematch = readOptionalPackageBoolean(options, "rematch", true);
  const std::string ai = readOptionalText(options, "ai", 65536, "basic");
  if (ai != "basic" && ai != "trained") throw std::invalid_argument("Invalid trainer AI policy");
  record.trainedAi = ai == "trained";
  record.encounterMusic = readTrainerMusic(options, "encounter_music", contract);
  record.battleMusic = readTrainerMusic(options, "battle_music", contract);
}

}  // namespace

// The item is looked up before it is stored, so an unknown one never reaches the storage. The
// result is the storage's view, because the local string ends with this call. A missing item gives
// an empty text.
std::string_view readActorItem(PackageRegistry& registry, const Json& object, std::string_view key,
                               const PackageHostContract& contract) {
  const std::string item = readOptionalText(object, key, 64);
  if (!item.empty() && !contract.items.contains(item)) throw std::invalid_argument("Unknown actor item");
  return registry.impl().storage.storeText(item);
}

std::string readTrainerMusic(const Json& object, std::string_view key, const PackageHostContract& contract) {
  std::string music = readOptionalText(object, key, 96);
  if (!music.empty() && !contract.music.contains(music)) throw std::invalid_argument("Unknown trainer music");
  return music;
}

void readLegacyActorWorkflow(PackageRegistry& registry, std::string_view id, std::string_view room,
                             std::string_view kind, const Json& actor, const Json& entry,
                             const PackageHostContract& contract) {
  checkPackageFields(actor, {"id", "kind", "x", "y", "team", "reward", "required_item", "gift_item", "badge",
                             "automatic", "alternatives", "after_dialogue"});
  // These three names pass the field check above, but only with an empty text; any other text
  // refuses the actor.
  for (const std::string_view workflow : {"automatic", "alternatives", "after_dialogue"}) {
    if (!readOptionalText(actor, workflow, 1024).empty()) {
      throw std::invalid_argument("Unsupported legacy actor workflow");
    }
  }
  auto& storage = registry.impl().storage;
  LegacyActorRecord record;
  // id and room are assigned without storeText, which relies on the caller passing views into the
  // registry's storage. kind carries no such promise and goes through the storage.
  record.id = id;
  record.room = room;
  record.kind = storage.storeText(kind);
  record.position = readOptionalInteger(entry, "position", 256);
  record.x = static_cast<std::int32_t>(readPackageInteger(actor.at("x"), 0, 1024));
  record.y = static_cast<std::int32_t>(readPackageInteger(actor.at("y"), 0, 1024));
  const auto bounds = contract.roomBounds.find(room);
  // Coordinates count from 0, so a room of width 10 accepts x from 0 to 9. The 1024 limit above is
  // only a first bound.
  if (bounds == contract.roomBounds.end() || record.x >= bounds->second.width || record.y >= bounds->second.height) {
    throw std::invalid_argument("Actor outside host room bounds");
  }
  record.reward = readOptionalInteger(actor, "reward", 999999);
  record.requiredItem = readActorItem(registry, actor, "required_item", contract);
  record.giftItem = readActorItem(registry, actor, "gift_item", contract);
  record.badge = storage.storeText(readOptionalText(actor, "badge", 256));
  // A missing team is passed on as an empty text, not as a missing value.
  const Json team = readOptionalText(actor, "team", 1024);
  record.team = readTrainerTeam(registry, team, contract);
  if (const Json* options = findPackageMember(entry, "trainer_options")) {
    // A missing "interaction" counts as false, so a trainer must state it to carry options.
    if (kind != "trainer" || !readOptionalPackageBoolean(entry, "interaction", false)) {
      throw std::invalid_argument("Trainer options require interactive trainer");
    }
    readTrainerOptions(*options, record, contract);
  }
  // Looks at the team as read, so it must follow readTrainerTeam. A written reward of 0 is
  // accepted.
  if (kind == "script_object" && (!record.team.empty() || record.reward != 0)) {
    throw std::invalid_argument("Script object has combat data");
  }
  registry.impl().worldActors.push_back(std::move(record));
}

}  // namespace yorl::scriptPackages
