// The "personal_state" and "session_state" declarations of a package.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/refuse.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_lists.h"
#include "script/packages/package_sections.h"
#include "script/packages/package_state.h"

namespace yorl::scriptPackages {

namespace {

// Turns a package's "personal_state" and "session_state" JSON into declaration records held by the
// registry. compilePersonalState passes the optional members to the readers one after another; a
// reader given a null member returns an empty span. Items, exits and species are checked against
// the host contract, and texts go through the registry's storage, so the record holds views that
// depend on that storage. The record is appended last, so a reader that throws leaves
// personalStates as it was. Session state is simpler: typed fields alone, kept by package name.
constexpr std::size_t kMaxInventoryItems = 64;
constexpr std::size_t kMaxLegacyPrefixes = 8;
constexpr std::size_t kMaxArrivalEdges = 32;
constexpr std::size_t kMaxZevuduzRewards = 16;
constexpr std::size_t kMaxCurrencies = 2;

std::span<const std::string_view> readInventoryItems(PackageRegistry& registry, const Json* value,
                                                     const PackageHostContract& contract) {
  if (value == nullptr) return {};
  const auto items = readPackageList(registry, *value, kMaxInventoryItems);
  for (const auto item : items) {
    // Game coins are a currency of the policy, never an item of its inventory.
    if (!contract.items.contains(item) || item == "game_coin") refuse("Unknown package policy item");
  }
  return items;
}

// An edge needs more than two known rooms: the pair must be a directed exit of the contract. If
// only {a, b} is an exit, from "a" to "b" passes and from "b" to "a" is refused. Both members are
// mandatory, because checkPackageFields only rejects extra names while at() throws on a missing
// one.
std::span<const ArrivalEdgeDeclaration> readArrivalEdges(PackageRegistry& registry, const Json* value,
                                                         const PackageHostContract& contract) {
  if (value == nullptr) return {};
  if (!value->is_array() || value->size() > kMaxArrivalEdges) refuse("Invalid package array");
  auto& storage = registry.impl().storage;
  std::vector<ArrivalEdgeDeclaration> edges;
  for (const Json& element : *value) {
    checkPackageFields(element, {"from", "to"});
    std::string from = readPackageIdentity(element.at("from"));
    std::string to = readPackageIdentity(element.at("to"));
    if (from == to || !contract.rooms.contains(from) || !contract.rooms.contains(to) ||
        !contract.directedExits.contains({from, to})) {
      refuse("Unknown package arrival edge");
    }
    // The local strings die with this iteration, so the record must hold the views that storeText
    // returns and not views of from and to.
    edges.push_back({storage.storeText(from), storage.storeText(to)});
  }
  return storage.storeList(std::move(edges));
}

// Tells whether the name belongs to a boolean field whose default is false, so that a reward
// starts out unclaimed. The first field of that name decides; a default of true, another type or
// an unknown name gives false.
bool isClaimField(std::span<const StateFieldDeclaration> fields, std::string_view name) {
  for (const auto& field : fields) {
    if (field.name != name) continue;
    const auto* defaultValue = std::get_if<bool>(&field.defaultValue);
    return field.type == StateFieldType::boolean && defaultValue != nullptr && !*defaultValue;
  }
  return false;
}

std::span<const ZevuduzRewardDeclaration> readZevuduzRewards(PackageRegistry& registry, const Json* value,
                                                             std::span<const StateFieldDeclaration> fields,
                                                             const PackageHostContract& contract) {
  if (value == nullptr) return {};
  if (!value->is_object() || value->size() > kMaxZevuduzRewards) refuse("Invalid package object");
  auto& storage = registry.impl().storage;
  std::vector<ZevuduzRewardDeclaration> rewards;
  for (const auto& member : value->items()) {
    const Json& reward = member.value();
    checkPackageFields(reward, {"species", "level", "claimed_field"});
    const auto species = static_cast<std::int32_t>(readPackageInteger(reward.at("species"), 1, 493));
    // The species predicate may be unset, and then a reward of whatever species is refused instead
    // of being accepted unchecked.
    if (!contract.species || !contract.species(species)) refuse("Unknown package reward species");
    const std::string claimedField = readPackageIdentity(reward.at("claimed_field"));
    if (!isClaimField(fields, claimedField)) refuse("Invalid Zevuduz claim field");
    // The reward's id is the member's key, wrapped in a Json string so that it passes the same
    // identity rule as ids stored as values.
    const std::string id = readPackageIdentity(Json(member.key()));
    const auto level = static_cast<std::int32_t>(readPackageInteger(reward.at("level"), 1, 100));
    rewards.push_back({storage.storeText(id), storage.storeText(claimedField), species, level});
  }
  return storage.storeList(std::move(rewards));
}

// Codes keep the order of the array: ["game_coin", "cash"] becomes {2, 0}. An element of another
// JSON type compares unequal to both names and ends in the refusal.
std::span<const std::int32_t> readCurrencies(PackageRegistry& registry, const Json* value) {
  if (value == nullptr) return {};
  if (!value->is_array() || value->size() > kMaxCurrencies) refuse("Invalid package array");
  std::vector<std::int32_t> codes;
  for (const Json& element : *value) {
    if (element == Json("cash")) {
      codes.push_back(kCurrencyCash);
    } else if (element == Json("game_coin")) {
      codes.push_back(kCurrencyGameCoin);
    } else {
      refuse("Unknown package currency");
    }
  }
  return registry.impl().storage.storeList(std::move(codes));
}

}  // namespace

void compilePersonalState(PackageRegistry& registry, PackageCompilation& compilation,
                          const PackageHostContract& contract) {
  const Json* state = findPackageMember(compilation.declarations, "personal_state");
  if (state == nullptr) return;
  checkPackageFields(*state, {"fields", "inventory_items", "legacy_record_prefixes", "arrival_edges", "zevuduz_rewards",
                              "currencies"});
  PersonalStateDeclaration declaration;
  declaration.package = compilation.package;
  if (const Json* fields = findPackageMember(*state, "fields"))
    declaration.fields = readStateFields(*fields, registry, true);
  declaration.inventoryItems = readInventoryItems(registry, findPackageMember(*state, "inventory_items"), contract);
  if (const Json* prefixes = findPackageMember(*state, "legacy_record_prefixes")) {
    declaration.legacyRecordPrefixes = readPackageList(registry, *prefixes, kMaxLegacyPrefixes);
  }
  declaration.arrivalEdges = readArrivalEdges(registry, findPackageMember(*state, "arrival_edges"), contract);
  // Must come after the fields are read, because isClaimField looks up each claimed_field in
  // declaration.fields. Without "fields" that span is empty, and a single reward is enough for a
  // refusal.
  declaration.zevuduzRewards =
      readZevuduzRewards(registry, findPackageMember(*state, "zevuduz_rewards"), declaration.fields, contract);
  declaration.currencies = readCurrencies(registry, findPackageMember(*state, "currencies"));
  registry.impl().personalStates.push_back(declaration);
}

void compileSessionState(PackageRegistry& registry, PackageCompilation& compilation) {
  const Json* state = findPackageMember(compilation.declarations, "session_state");
  if (state == nullptr) return;
  checkPackageFields(*state, {"fields"});
  // Unlike in personal state, "fields" is required once "session_state" is present; at() throws
  // when it is missing.
  const auto fields = readStateFields(state->at("fields"), registry, false);
  // Assignment through the key replaces an earlier entry for the same package, where personal
  // states are appended to a list.
  registry.impl().sessionStates[std::string(compilation.package)] = fields;
}

}  // namespace yorl::scriptPackages
