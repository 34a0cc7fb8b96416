// The immutable declaration records of a package registry; texts and lists are views into its storage.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "script/script_types.h"

namespace yorl::scriptPackages {

// The form in which a registry was read.
enum class PackageRepresentation : std::int32_t {
  executable = 0,        // every package carries its Lua module source
  clientProjection = 1,  // no sources: a room's package set, whose modules run elsewhere
};

// One compiled package.
struct PackageEntry {
  std::string_view id;
  std::string_view source;  // empty in a client projection
  ScriptApiVersion apiVersion;
  bool generalChat = false;
  std::string_view revision;
};

struct PackageDependencyDeclaration {
  std::string_view package;
  std::string_view dependency;
};

// One message catalog of a package, kept as compact JSON text for installation.
struct PackageCatalog {
  std::string_view package;
  std::string_view domain;
  std::string_view language;
  std::string_view text;
};

// A member of a trainer team; the move list is the record's own, its texts are pooled.
struct TrainerTeamMember {
  std::int32_t species = 0;
  std::int32_t level = 0;
  std::string_view heldItem;
  std::vector<std::string_view> moves;
  std::array<std::int32_t, 6> ivs{};
  bool hasIvs = false;
};

// The world record of a package actor: where it stands and what it carries into battle.
struct LegacyActorRecord {
  std::string_view id;
  std::string_view room;
  std::string_view kind;
  std::int32_t position = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t reward = 0;
  std::string_view requiredItem;
  std::string_view giftItem;
  std::string_view badge;
  std::span<const TrainerTeamMember> team;
  bool automatic = false;
  bool trainedAi = false;
  bool rematch = true;
  std::string encounterMusic;
  std::string battleMusic;
};
using WorldActorDeclaration = LegacyActorRecord;

struct ActorTextDeclaration {
  std::string_view actor;
  std::string_view field;
  std::string_view textKey;
};

// The interactive record of an actor that can be talked to, with its services.
struct ActorDeclaration {
  std::string_view id;
  std::string_view room;
  std::string_view package;
  std::string_view name;
  std::string_view shortDescription;
  bool commerce = false;
  bool excavation = false;
  bool party = false;
  std::string_view dialogue;
  bool personalVisibility = false;
  bool contact = false;
  bool rest = false;
  bool journey = false;
  bool trainer = false;
};

struct ScheduleDeclaration {
  std::string_view actor;
  std::string_view package;
  std::string_view room;
  std::string_view name;
  std::string_view weekdays;  // one digit "0".."6" per day, in the order given
  bool calendarEntry = false;
};

struct TrainerObservationDeclaration {
  std::string_view package;
  std::string_view actor;
};

enum class StateFieldType : std::int32_t { boolean = 0, integer = 1, string = 2 };

// One typed state field; it owns its texts.
struct StateFieldDeclaration {
  std::string name;
  StateFieldType type = StateFieldType::boolean;
  std::int64_t minimum = 0;
  std::int64_t maximum = 0;
  std::int32_t maxBytes = 0;
  std::variant<bool, std::int64_t, std::string> defaultValue = false;
  std::string progressFlag;
};

struct ArrivalEdgeDeclaration {
  std::string_view from;
  std::string_view to;
};

struct ZevuduzRewardDeclaration {
  std::string_view id;
  std::string_view claimedField;
  std::int32_t species = 0;
  std::int32_t level = 0;
};

// Currency codes of a personal state.
inline constexpr std::int32_t kCurrencyCash = 0;
inline constexpr std::int32_t kCurrencyGameCoin = 2;

struct PersonalStateDeclaration {
  std::string_view package;
  std::span<const StateFieldDeclaration> fields;
  std::span<const std::string_view> inventoryItems;
  std::span<const std::string_view> legacyRecordPrefixes;
  std::span<const ArrivalEdgeDeclaration> arrivalEdges;
  std::span<const ZevuduzRewardDeclaration> zevuduzRewards;
  std::span<const std::int32_t> currencies;
};

struct ConditionDeclaration {
  std::string_view package;
  std::string_view id;
  std::string_view expression;
};

struct TrainerProfileDeclaration {
  std::string_view package;
  std::string_view id;
  std::string_view source;
  std::string_view opponent;
  std::string_view completionFlag;
  std::span<const TrainerTeamMember> team;
  std::int32_t supervised = 0;
};

struct WildEncounterDeclaration {
  std::string_view package;
  std::string_view id;
  std::string_view source;
  std::string_view captureFlag;
  std::string_view consumeItem;
  std::int32_t species = 0;
  std::int32_t level = 0;
  std::span<const std::string_view> requires_;  // "requires" is a keyword
};

struct ItemInteractionDeclaration {
  std::string_view item;
  std::string_view package;
  std::string_view entry;
};

struct JournalEntryDeclaration {
  std::string_view id;
  std::string_view package;
  std::string_view actor;
};

struct PersonalViewDeclaration {
  std::string_view package;
  std::span<const std::string_view> visibleActors;
  std::span<const std::string_view> journals;
};

struct FeedingEffectDeclaration {
  std::string_view item;
  std::int32_t friendshipGain = 0;
};

struct DailyRewardDeclaration {
  std::string_view source;
  std::string_view key;
  std::string_view namespace_;  // "namespace" is a keyword
  std::string_view item;
  std::string_view itemText;
  std::int32_t quantity = 0;
};

struct WorldMessageDeclaration {
  std::string_view key;
  std::span<const std::string_view> parameters;
};

struct WorldListenerDeclaration {
  std::string_view id;
  std::string_view package;
  std::string_view event;
  std::string_view speaker;
  std::span<const WorldMessageDeclaration> messages;
};

struct EnvironmentRemarkDeclaration {
  std::string_view key;
  std::span<const std::string_view> parameters;
};

struct SceneTurnDeclaration {
  std::string_view speaker;
  std::string_view text;
  std::int32_t delayMs = 0;
  std::string_view sample;
};

struct EnvironmentSceneDeclaration {
  std::string_view actor;
  std::string_view room;
  std::string_view id;
  std::span<const std::string_view> speakers;
  std::span<const SceneTurnDeclaration> turns;
};

struct EnvironmentActorDeclaration {
  std::string_view actor;
  std::string_view package;
  std::string_view spawn;
  std::string_view moduleSource;
  std::span<const std::string_view> area;
  std::span<const EnvironmentRemarkDeclaration> remarks;
  std::int32_t stationary = 0;
  std::span<const EnvironmentSceneDeclaration> scenes;
  bool generalChat = false;
  bool participantArrivals = false;
  std::int32_t encounterSpecies = 0;
  std::int32_t encounterMinLevel = 0;
  std::int32_t encounterMaxLevel = 0;
};

struct PresenceObservation {
  std::string_view id;
  std::string_view textKey;
};

// The identity under which a package actor is present, with what it can be observed saying.
struct PresenceDeclaration {
  std::string_view actor;
  std::string_view identity;
  std::span<const PresenceObservation> observations;
};

struct ShopStock {
  std::string_view actor;
  std::span<const std::string_view> items;
};

struct MerchantOffer {
  std::string_view actor;
  std::string_view item;
  std::string_view currency;
  std::string_view conditions;
  std::int32_t cost = 0;
};

struct ContactDeclaration {
  std::string_view actor;
  std::string_view room;
  std::string_view days;
  std::string_view call;
  std::string_view story2;
  std::string_view story3;
  std::span<const std::int32_t> reserves;
};

struct EnvironmentIdentity {
  std::string_view actor;
  std::string_view identity;
  std::string_view room;
  std::string_view name;
  std::string_view description;
};

}  // namespace yorl::scriptPackages
