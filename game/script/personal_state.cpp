// Reading a package's personal state from the save and applying its transactions on working copies.
#include "game/script/personal_state.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "game/base/save_metadata.h"
#include "game/base/state.h"
#include "game/links/items_links.h"
#include "script/packages/state_field_policy.h"
#include "script/script_text.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using PersonalOutcomeKind = PersonalTransactionOutcome::Kind;
using scriptPackages::PersonalStateDeclaration;
using scriptPackages::StateFieldDeclaration;
using scriptPackages::StateFieldType;
using scriptPackages::ZevuduzRewardDeclaration;

// Equal to 2^53 - 1, up to which a double holds every integer exactly. It bounds integer values in
// both directions and the revision from above.
constexpr std::int64_t kPersonalSafeInteger = 9007199254740991;
// This limit and the four after it cap the sizes of the lists in a declaration;
// checkPersonalDeclaration refuses a larger one.
constexpr std::size_t kPersonalMaxFields = 64;
constexpr std::size_t kPersonalMaxItems = 64;
constexpr std::size_t kPersonalMaxCurrencies = 2;
constexpr std::size_t kPersonalMaxArrivalEdges = 32;
constexpr std::size_t kPersonalMaxLegacyPrefixes = 8;
constexpr std::size_t kPersonalValueMaxBytes = 512;
constexpr std::int32_t kPersonalRewardSpeciesMax = 493;
constexpr std::int32_t kPersonalRewardLevelMax = 100;
// The three limits on legacy records work together: eight records of 1024 bytes use up the 8192 in
// total, while 32 records fit only if they average 256 bytes or less.
constexpr std::size_t kLegacyRecordMaxBytes = 1024;
constexpr std::size_t kLegacyRecordMaxCount = 32;
constexpr std::size_t kLegacyRecordsMaxBytes = 8192;
// The limits on amounts and places are checked against the player's state when a transaction is
// applied, not against the declaration.
constexpr std::int64_t kPersonalItemCountLimit = 9999;
constexpr std::int64_t kPersonalCoinLimit = 50000;
constexpr std::int64_t kPersonalCashLimit = 2147483647;
constexpr std::size_t kPersonalPartyLimit = 6;
constexpr std::size_t kPersonalStorageLimit = 10000;
// Coins are held as an ordinary bag entry under this name, but change only through the currency
// part of a transaction, where the coin limit applies instead of the item limit.
const std::string kGameCoinItem = "game_coin";

// The single error for a malformed declaration or stored state; applyPersonalScriptTransaction
// reports it as invalid, and the optional-returning readers as no value.
[[noreturn]] void refusePersonalState() { throw std::invalid_argument("Invalid personal script state"); }

void requirePersonalState(bool holds) {
  if (!holds) refusePersonalState();
}

// An empty prefix is refused because every flag starts with it, which would list the whole flag
// set as legacy records.
bool isLegacyRecordPrefix(std::string_view prefix) {
  if (prefix.empty() || prefix.size() > 64) return false;
  return std::all_of(prefix.begin(), prefix.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-';
  });
}

// Both the read and the write requirements must consist of capabilities listed here. One unknown
// name is enough to refuse, so state marked with a requirement this code does not know is neither
// read nor changed. Empty lists pass.
bool holdsKnownCapabilities(const SaveRequirements& requirements) {
  const auto known = [](const std::string& capability) {
    return capability == kCoreCapability || capability == kTradeCheckpointCapability ||
           capability == kPersonalActionCapability;
  };
  return std::all_of(requirements.read.begin(), requirements.read.end(), known) &&
         std::all_of(requirements.write.begin(), requirements.write.end(), known);
}

// The limits every value obeys wherever it enters or leaves the personal state.
bool fitsPersonalValueLimits(const ScriptStateValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return *number >= -kPersonalSafeInteger && *number <= kPersonalSafeInteger;
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    // The size is counted in bytes, and scriptTextLength must also yield a length for the text; a
    // string without one is refused even if it is short.
    return text->size() <= kPersonalValueMaxBytes && scriptTextLength(*text).has_value();
  }
  return true;
}

// Checks a value against the general limits first and then against the field's own type and range.
// There is no conversion between types: the integer 1 does not fit a boolean field. Stored values,
// expected values and writes all pass through here.
bool fitsPersonalField(const StateFieldDeclaration& field, const ScriptStateValue& value) {
  if (!fitsPersonalValueLimits(value)) return false;
  switch (field.type) {
    case StateFieldType::boolean:
      return std::holds_alternative<bool>(value);
    case StateFieldType::integer: {
      const auto* number = std::get_if<std::int64_t>(&value);
      return number != nullptr && *number >= field.minimum && *number <= field.maximum;
    }
    case StateFieldType::string: {
      const auto* text = std::get_if<std::string>(&value);
      // The sign test comes before the cast, since a negative limit turned into an unsigned size
      // would become huge and admit any length.
      return text != nullptr && field.maxBytes >= 0 && text->size() <= static_cast<std::size_t>(field.maxBytes);
    }
  }
  return false;
}

// The result points into the declaration's own list, so it must not outlive the declaration; an
// undeclared name gives null.
const StateFieldDeclaration* findPersonalField(const PersonalStateDeclaration& declaration, std::string_view name) {
  for (const StateFieldDeclaration& field : declaration.fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

const StateFieldDeclaration* findPersonalBooleanField(const PersonalStateDeclaration& declaration,
                                                      std::string_view name) {
  const StateFieldDeclaration* field = findPersonalField(declaration, name);
  return field != nullptr && field->type == StateFieldType::boolean ? field : nullptr;
}

// Verifies the whole declaration before any of it is used, throwing at the first broken rule.
// readPersonalScriptState calls it on each read, so the code after a successful read may rely on
// distinct reward identifiers, distinct backing flags and an existing claim field for each reward.
void checkPersonalDeclaration(const PersonalStateDeclaration& declaration) {
  requirePersonalState(isScriptIdentifier(declaration.package));
  requirePersonalState(declaration.fields.size() <= kPersonalMaxFields &&
                       declaration.inventoryItems.size() <= kPersonalMaxItems);
  requirePersonalState(declaration.currencies.size() <= kPersonalMaxCurrencies);
  std::set<std::int32_t> currencies;
  for (const std::int32_t code : declaration.currencies) {
    requirePersonalState(code == scriptPackages::kCurrencyCash || code == scriptPackages::kCurrencyGameCoin);
    // The insert fails for a repeated code, so the same set that collects the currencies also
    // refuses duplicates.
    requirePersonalState(currencies.insert(code).second);
  }
  requirePersonalState(isValidScriptFieldList(declaration.fields));
  std::set<std::string_view> backings;
  for (const StateFieldDeclaration& field : declaration.fields) {
    // Two fields on one progress flag would let a transaction set and clear the same flag at once;
    // fields without a flag are exempt.
    if (!field.progressFlag.empty()) requirePersonalState(backings.insert(field.progressFlag).second);
  }
  requirePersonalState(declaration.arrivalEdges.size() <= kPersonalMaxArrivalEdges);
  for (const auto& edge : declaration.arrivalEdges) {
    // An edge needs two different places, so arriving where one already is cannot be declared.
    requirePersonalState(isScriptIdentifier(edge.from) && isScriptIdentifier(edge.to) && edge.from != edge.to);
  }
  std::set<std::string_view> rewardIds;
  for (const ZevuduzRewardDeclaration& reward : declaration.zevuduzRewards) {
    requirePersonalState(isScriptIdentifier(reward.id) && rewardIds.insert(reward.id).second);
    requirePersonalState(reward.species >= 1 && reward.species <= kPersonalRewardSpeciesMax);
    requirePersonalState(reward.level >= 1 && reward.level <= kPersonalRewardLevelMax);
    // The claim field must be boolean and start as false, or a new save would count the reward as
    // already taken. Only the reward identifiers have to be distinct; several rewards may name the
    // same claim field, and then taking one rules out the others.
    const StateFieldDeclaration* claimed = findPersonalBooleanField(declaration, reward.claimedField);
    requirePersonalState(claimed != nullptr && claimed->defaultValue == ScriptStateValue(false));
  }
  std::set<std::string_view> items;
  for (const std::string_view item : declaration.inventoryItems) {
    // The coin entry is kept out of the item list, because as an item it would follow the item
    // limit of 9999 and bypass the currency declaration.
    requirePersonalState(isScriptIdentifier(item) && item != kGameCoinItem && items.insert(item).second);
  }
  requirePersonalState(declaration.legacyRecordPrefixes.size() <= kPersonalMaxLegacyPrefixes);
  for (std::size_t index = 0; index < declaration.legacyRecordPrefixes.size(); ++index) {
    const std::string_view prefix = declaration.legacyRecordPrefixes[index];
    requirePersonalState(isLegacyRecordPrefix(prefix));
    // Overlapping prefixes would list one record twice.
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
      const std::string_view other = declaration.legacyRecordPrefixes[earlier];
      // Testing both directions catches either order as well as equal prefixes: "ab" and "abc"
      // collide, while "abc" and "abd" may stand together.
      requirePersonalState(!prefix.starts_with(other) && !other.starts_with(prefix));
    }
  }
}

// Each alternative becomes the matching JSON scalar, which readScriptStateScalar turns back into
// the same alternative.
Json storedPersonalScalar(const ScriptStateValue& value) {
  return std::visit([](const auto& held) { return Json(held); }, value);
}

// For outcomes that carry no state; personalOutcomeWith is used where the caller gets the state as
// well: the new one after applied, the present one after conflict or wrong_arrival.
PersonalTransactionOutcome personalOutcome(PersonalOutcomeKind kind) {
  PersonalTransactionOutcome outcome;
  outcome.kind = kind;
  return outcome;
}

PersonalTransactionOutcome personalOutcomeWith(PersonalOutcomeKind kind, PersonalScriptState state) {
  PersonalTransactionOutcome outcome;
  outcome.kind = kind;
  outcome.state = std::move(state);
  return outcome;
}

// Edges have a direction: declaring "a" to "b" does not allow an arrival from "b" to "a".
bool declaresPersonalArrival(const PersonalStateDeclaration& declaration, const TransactionArrival& arrival) {
  return std::any_of(declaration.arrivalEdges.begin(), declaration.arrivalEdges.end(),
                     [&](const auto& edge) { return edge.from == arrival.from && edge.to == arrival.to; });
}

bool declaresPersonalItem(const PersonalStateDeclaration& declaration, const std::string& item) {
  return std::find(declaration.inventoryItems.begin(), declaration.inventoryItems.end(), item) !=
         declaration.inventoryItems.end();
}

bool declaresPersonalCurrency(const PersonalStateDeclaration& declaration, ScriptCurrency currency) {
  return std::find(declaration.currencies.begin(), declaration.currencies.end(), static_cast<std::int32_t>(currency)) !=
         declaration.currencies.end();
}

// The progress flags a transaction sets and clears; no flag is named twice, since backing flags are distinct
// and never contain the ">" of an approach flag.
struct PersonalFlagChanges {
  // Additions are a set of the same type as the save's flags, which is what lets merge hand over
  // its nodes instead of copying strings.
  std::set<std::string> additions;
  std::vector<std::string> removals;

  // Moves the prepared nodes over; allocates nothing, so a commit cannot stop half way.
  void applyTo(std::set<std::string>& flags) noexcept {
    // Erasing a flag that is absent does nothing, so clearing an already false field is harmless.
    // A flag already present simply stays behind in the additions when they are merged.
    for (const std::string& flag : removals) flags.erase(flag);
    flags.merge(additions);
  }
};

const ZevuduzRewardDeclaration* findPersonalReward(const PersonalStateDeclaration& declaration, std::string_view id) {
  for (const ZevuduzRewardDeclaration& reward : declaration.zevuduzRewards) {
    if (reward.id == id) return &reward;
  }
  return nullptr;
}

// Steps through the transaction's checks in their fixed order; throws for anything it did not foresee, which
// the caller turns into an invalid outcome. The state is touched only by the final, non-throwing moves.
PersonalTransactionOutcome applyCheckedPersonalTransaction(State& state, const Database& database,
                                                           const PersonalStateDeclaration& declaration,
                                                           const PersonalTransaction& transaction,
                                                           const PlacePersonalReward& placeReward) {
  validatePersonalScriptTransaction(transaction);
  // Reading also validates the declaration and fills in a value for each declared field, so the
  // later lookups by declared name cannot fail.
  PersonalScriptState current = readPersonalScriptState(state, declaration);

  // All expected values are checked for form before any is compared, so a malformed request is
  // reported as invalid even when its revision is out of date as well.
  for (const auto& [name, value] : transaction.expected) {
    const StateFieldDeclaration* field = findPersonalField(declaration, name);
    if (field == nullptr || !fitsPersonalField(*field, value)) return personalOutcome(PersonalOutcomeKind::invalid);
  }
  // A differing revision means the state changed since the caller read it, or was never the one
  // the caller assumed. The current state goes back with the conflict, so the caller can decide
  // anew.
  if (transaction.expectedRevision != current.revision)
    return personalOutcomeWith(PersonalOutcomeKind::conflict, std::move(current));
  // The next revision must stay a safe integer.
  if (transaction.expectedRevision > kPersonalSafeInteger - 1) return personalOutcome(PersonalOutcomeKind::invalid);
  // Reached only with a matching revision. The comparison is still needed because flag-backed
  // fields are read from the save's progress flags, which can change without the revision moving.
  for (const auto& [name, value] : transaction.expected) {
    if (current.values.at(name) != value) return personalOutcomeWith(PersonalOutcomeKind::conflict, std::move(current));
  }

  const ZevuduzRewardDeclaration* reward = nullptr;
  if (transaction.zevuduzReward) {
    reward = findPersonalReward(declaration, *transaction.zevuduzReward);
    if (reward == nullptr) return personalOutcome(PersonalOutcomeKind::invalid);
    const std::string claimedField(reward->claimedField);
    const auto claim = transaction.writes.find(claimedField);
    // A reward is granted only by a transaction that also writes true to its claim field;
    // otherwise the same reward could be taken again. The callback and the species must exist too,
    // so that failure shows up before any amounts are computed.
    if (!placeReward || !database.species.contains(reward->species) || claim == transaction.writes.end() ||
        claim->second != ScriptStateValue(true)) {
      return personalOutcome(PersonalOutcomeKind::invalid);
    }
    // An already claimed reward is a conflict rather than an invalid request: the request is well
    // formed, but the state has moved past it.
    if (current.values.at(claimedField) == ScriptStateValue(true)) {
      return personalOutcomeWith(PersonalOutcomeKind::conflict, std::move(current));
    }
  }
  // A claim is recorded only together with its reward.
  for (const ZevuduzRewardDeclaration& other : declaration.zevuduzRewards) {
    // Rewards sharing the claim field of the one being granted are skipped, since that write has
    // been checked above.
    if (reward != nullptr && other.claimedField == reward->claimedField) continue;
    const std::string claimedField(other.claimedField);
    const auto write = transaction.writes.find(claimedField);
    // Writing the value a claim field already holds is allowed. Changing it is not, in either
    // direction, so a claim can neither be set without its reward nor be reset to false.
    if (write != transaction.writes.end() && write->second != current.values.at(claimedField)) {
      return personalOutcome(PersonalOutcomeKind::invalid);
    }
  }
  // Only when both places are full is there no room: with 6 in the party and 9999 in storage the
  // reward still fits.
  if (reward != nullptr && state.party.size() >= kPersonalPartyLimit && state.storage.size() >= kPersonalStorageLimit) {
    return personalOutcome(PersonalOutcomeKind::capacity);
  }

  // The flag changes are kept aside rather than in a copy of every flag, whose cost would grow with the save.
  PersonalFlagChanges flagChanges;
  if (transaction.arrival) {
    const TransactionArrival& arrival = *transaction.arrival;
    if (!declaresPersonalArrival(declaration, arrival)) return personalOutcome(PersonalOutcomeKind::invalid);
    const auto from = database.maps.find(arrival.from);
    if (from == database.maps.end() || !database.maps.contains(arrival.to))
      return personalOutcome(PersonalOutcomeKind::invalid);
    const auto& exits = from->second.exits;
    // The declared edge must also be a real exit in the content's maps, in the direction of
    // travel.
    if (std::find(exits.begin(), exits.end(), arrival.to) == exits.end())
      return personalOutcome(PersonalOutcomeKind::invalid);
    // Going from "a" to "b" is recorded as the flag "approach:a>b". Both the flag and the present
    // map must agree, as the flag alone would still hold after the player had moved on.
    const std::string approach = "approach:" + arrival.from + ">" + arrival.to;
    if (state.map != arrival.to || !state.flags.contains(approach)) {
      return personalOutcomeWith(PersonalOutcomeKind::wrong_arrival, std::move(current));
    }
    try {
      // Its exception is caught here and becomes an invalid outcome; the flag is marked for
      // removal only after this check, and only if the arrival is to be consumed.
      validateApproachPaths(database, state);
    } catch (const std::exception&) {
      return personalOutcome(PersonalOutcomeKind::invalid);
    }
    if (arrival.consume) flagChanges.removals.push_back(approach);
  }

  // From here on the current values are moved out, so no later outcome may return the current
  // state; only its revision is still read.
  ScriptStateWrites values = std::move(current.values);
  for (const auto& [name, value] : transaction.writes) {
    const StateFieldDeclaration* field = findPersonalField(declaration, name);
    if (field == nullptr || !fitsPersonalField(*field, value)) return personalOutcome(PersonalOutcomeKind::invalid);
    // Every declared field is already in the map, so this replaces a value and never adds a name.
    values.at(name) = value;
    if (field->progressFlag.empty()) continue;
    // The boolean access cannot fail: reading the state has already tested a boolean against each
    // flag-backed field, and a field of another type would have been refused there.
    if (std::get<bool>(value)) {
      flagChanges.additions.insert(field->progressFlag);
    } else {
      flagChanges.removals.push_back(field->progressFlag);
    }
  }

  // Amounts are worked out on a copy of the bag and a wider money variable. Removals come first,
  // then currencies, then additions, so a full bag can give up the last of one item and take in a
  // new one within the same transaction.
  std::map<std::string, std::int32_t> bag = state.inventory;
  std::int64_t money = state.money;
  for (const auto& [item, delta] : transaction.inventoryDeltas) {
    if (!database.items.contains(item) || !declaresPersonalItem(declaration, item))
      return personalOutcome(PersonalOutcomeKind::invalid);
    const auto held = bag.find(item);
    const std::int64_t count = held == bag.end() ? 0 : held->second;
    // A count already above the limit makes the transaction invalid even if it would lower it; the
    // check runs before additions are set aside for the later loop.
    if (count > kPersonalItemCountLimit) return personalOutcome(PersonalOutcomeKind::invalid);
    if (delta >= 0) continue;
    // The change is widened before its sign is flipped, because the lowest 32-bit integer has no
    // positive counterpart in 32 bits. An absent item counts as 0, so any removal of it ends here
    // and the iterator used below is valid.
    if (-std::int64_t{delta} > count) return personalOutcome(PersonalOutcomeKind::invalid);
    // Removing 3 of 3 drops the entry and frees a place in the bag; removing 2 of 3 leaves 1.
    if (count + delta == 0) {
      bag.erase(held);
    } else {
      held->second = static_cast<std::int32_t>(count + delta);
    }
  }
  for (const auto& [currency, delta] : transaction.currencyDeltas) {
    if (!declaresPersonalCurrency(declaration, currency)) return personalOutcome(PersonalOutcomeKind::invalid);
    if (currency == ScriptCurrency::cash) {
      if (money < 0 || money > kPersonalCashLimit) return personalOutcome(PersonalOutcomeKind::invalid);
      // Too little money is an invalid request, whereas too much is a matter of capacity: with
      // 2147483600 held, adding 47 reaches the limit exactly and adding 48 gives capacity.
      const std::int64_t balance = money + delta;
      if (balance < 0) return personalOutcome(PersonalOutcomeKind::invalid);
      if (balance > kPersonalCashLimit) return personalOutcome(PersonalOutcomeKind::capacity);
      money = balance;
    } else if (currency == ScriptCurrency::game_coin) {
      const auto held = bag.find(kGameCoinItem);
      const std::int64_t coins = held == bag.end() ? 0 : held->second;
      if (coins > kPersonalCoinLimit) return personalOutcome(PersonalOutcomeKind::invalid);
      const std::int64_t balance = coins + delta;
      if (balance < 0) return personalOutcome(PersonalOutcomeKind::invalid);
      if (balance > kPersonalCoinLimit) return personalOutcome(PersonalOutcomeKind::capacity);
      if (!database.items.contains(kGameCoinItem)) return personalOutcome(PersonalOutcomeKind::invalid);
      // The entry limit matters only when coins have no entry yet; an existing one can be updated
      // in a full bag.
      if (held == bag.end() && bag.size() >= kBagEntryLimit) return personalOutcome(PersonalOutcomeKind::capacity);
      // Spending every coin keeps the entry at 0.
      bag[kGameCoinItem] = static_cast<std::int32_t>(balance);
    } else {
      return personalOutcome(PersonalOutcomeKind::invalid);
    }
  }
  // The second pass over the items handles only increases, now that removals have made their room.
  // Coins have been settled too, so a new coin entry takes its place in the bag before any new
  // item.
  for (const auto& [item, delta] : transaction.inventoryDeltas) {
    if (delta <= 0) continue;
    const auto held = bag.find(item);
    if (held == bag.end()) {
      if (bag.size() >= kBagEntryLimit) return personalOutcome(PersonalOutcomeKind::capacity);
      bag.emplace(item, delta);
    } else {
      // The sum is formed in 64 bits: 9990 plus 9 is accepted, 9990 plus 10 gives capacity.
      if (held->second + std::int64_t{delta} > kPersonalItemCountLimit)
        return personalOutcome(PersonalOutcomeKind::capacity);
      held->second += delta;
    }
  }

  // The metadata is copied before editing and swapped in at the end, so an exception while
  // building the JSON leaves the state's present document as it is.
  auto metadata = std::make_shared<SaveDocumentMetadata>(saveDocumentMetadata(state));
  const auto [entry, created] = metadata->personalScripts.try_emplace(std::string(declaration.package));
  // Only a new entry gets the empty skeleton. An existing one keeps its stored data, including
  // values under names the declaration does not list.
  if (created) entry->second.data = Json::object({{"values", Json::object()}});
  Json& data = entry->second.data;
  // The revision rises by one with every applied transaction, even one that writes no field, so a
  // change of money or items alone also makes older expectations fail.
  const std::int64_t revision = current.revision + 1;
  data["revision"] = revision;
  Json& stored = data["values"];
  for (const StateFieldDeclaration& field : declaration.fields) {
    // Flag-backed fields live only in the progress flags. Stored copies are dropped, as they would
    // be ignored on reading and could contradict the flag.
    if (!field.progressFlag.empty()) stored.erase(field.name);
  }
  for (const auto& [name, value] : transaction.writes) {
    if (findPersonalField(declaration, name)->progressFlag.empty()) stored[name] = storedPersonalScalar(value);
  }

  // Built before the state is touched, because copying and allocating may throw while the moves
  // that follow must not be interrupted.
  PersonalTransactionOutcome outcome =
      personalOutcomeWith(PersonalOutcomeKind::applied, PersonalScriptState{revision, std::move(values)});
  if (reward == nullptr) {
    state.money = static_cast<std::int32_t>(money);
    state.inventory = std::move(bag);
    flagChanges.applyTo(state.flags);
    state.documentMetadata = std::move(metadata);
    return outcome;
  }
  // With a reward the whole state is copied, since the callback receives a state it may change
  // freely and may throw half way. The original is replaced only once the callback has returned.
  State granted = state;
  granted.money = static_cast<std::int32_t>(money);
  granted.inventory = std::move(bag);
  flagChanges.applyTo(granted.flags);
  granted.documentMetadata = std::move(metadata);
  // The destination is determined before placement, while the party still has its old size: 5
  // members give "party", 6 give "storage".
  outcome.rewardDestination = granted.party.size() < kPersonalPartyLimit ? "party" : "storage";
  // The callback sees the state with money, items, flags and claim already updated.
  placeReward(granted, *reward);
  state = std::move(granted);
  return outcome;
}

}  // namespace

std::string_view personalTransactionOutcomeWord(PersonalTransactionOutcome::Kind kind) {
  switch (kind) {
    case PersonalOutcomeKind::applied:
      return "applied";
    case PersonalOutcomeKind::conflict:
      return "conflict";
    case PersonalOutcomeKind::capacity:
      return "capacity";
    case PersonalOutcomeKind::invalid:
      return "invalid";
    case PersonalOutcomeKind::wrong_arrival:
      return "wrong_arrival";
  }
  // Reached only for a value outside the enumeration, which is worded like an invalid outcome.
  return "invalid";
}

ScriptStateValue readScriptStateScalar(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // The unsigned test must come first, because the JSON library also counts unsigned numbers as
  // integers, and a value beyond the signed range would otherwise be converted before its check.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kPersonalSafeInteger)) refusePersonalState();
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < -kPersonalSafeInteger || number > kPersonalSafeInteger) refusePersonalState();
    return number;
  }
  // Strings are taken as they are; their length and form are checked later against the field.
  // Null, arrays, objects and fractional numbers match no branch and are refused, including 1.0,
  // which JSON parses as a floating-point number.
  if (value.is_string()) return value.get<std::string>();
  throw std::invalid_argument("Invalid script state scalar");
}

// Collects the values from three sources: the progress flag if the field has one, else the
// package's stored entry, else the declared default. Anything malformed throws, so the caller gets
// either a complete state or none.
PersonalScriptState readPersonalScriptState(const State& state, const PersonalStateDeclaration& declaration) {
  checkPersonalDeclaration(declaration);
  const SaveDocumentMetadata& metadata = saveDocumentMetadata(state);
  requirePersonalState(holdsKnownCapabilities(metadata.requirements));
  // The requirements are checked at three levels: the document, the section for scripts if there
  // is one, and the package's own entry. A missing section or entry is fine.
  if (const auto scripts = metadata.knownSections.find("scripts"); scripts != metadata.knownSections.end()) {
    requirePersonalState(scripts->second.version == kSupportedSectionVersion &&
                         holdsKnownCapabilities(scripts->second.requirements));
  }

  PersonalScriptState result;
  const Json* storedValues = nullptr;
  if (const auto entry = metadata.personalScripts.find(declaration.package); entry != metadata.personalScripts.end()) {
    const SaveSectionEnvelope& envelope = entry->second;
    requirePersonalState(envelope.version == kSupportedSectionVersion && holdsKnownCapabilities(envelope.requirements));
    // Both members must be present before they are accessed, and the values must be an object for
    // the lookups by name below.
    requirePersonalState(envelope.data.is_object() && envelope.data.contains("revision") &&
                         envelope.data.contains("values"));
    storedValues = &envelope.data.at("values");
    requirePersonalState(storedValues->is_object());
    const ScriptStateValue revision = readScriptStateScalar(envelope.data.at("revision"));
    const auto* number = std::get_if<std::int64_t>(&revision);
    requirePersonalState(number != nullptr && *number >= 0);
    result.revision = *number;
  }

  // Going by the declaration rather than by the stored names means that stored values without a
  // declared field are passed over, and a newly declared field starts from its default.
  for (const StateFieldDeclaration& field : declaration.fields) {
    ScriptStateValue value = field.defaultValue;
    if (!field.progressFlag.empty()) {
      // Presence of the flag is the value itself, so a flag-backed field never uses its default:
      // without the flag it reads as false.
      value = state.flags.contains(field.progressFlag);
    } else if (storedValues != nullptr) {
      if (const auto stored = storedValues->find(field.name); stored != storedValues->end()) {
        value = readScriptStateScalar(*stored);
      }
    }
    // Defaults pass the same check as stored values, so a default outside its own field's range
    // makes the read fail.
    requirePersonalState(fitsPersonalField(field, value));
    result.values.emplace(field.name, std::move(value));
  }
  return result;
}

// For callers that need only know whether the state is readable; the reason for a failure is lost.
std::optional<PersonalScriptState> tryPersonalScriptState(const State& state,
                                                          const PersonalStateDeclaration& declaration) {
  try {
    return readPersonalScriptState(state, declaration);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> legacyRecordEntries(const State& state,
                                                            const PersonalStateDeclaration& declaration) {
  std::vector<std::string> records;
  std::size_t totalBytes = 0;
  for (const std::string_view prefix : declaration.legacyRecordPrefixes) {
    // The flags are sorted, so those sharing a prefix stand together: the loop starts at the first
    // possible match and stops at the first flag that does not fit. Without any match the result
    // is an empty list, which differs from no result.
    for (auto flag = state.flags.lower_bound(std::string(prefix));
         flag != state.flags.end() && flag->starts_with(prefix); ++flag) {
      // A list cut short would read as a different record set, so any excess gives none.
      if (flag->size() > kLegacyRecordMaxBytes || !scriptTextLength(*flag) || records.size() >= kLegacyRecordMaxCount ||
          totalBytes + flag->size() > kLegacyRecordsMaxBytes) {
        return std::nullopt;
      }
      totalBytes += flag->size();
      records.push_back(*flag);
    }
  }
  return records;
}

std::optional<std::vector<std::string>> personalScriptStateEntries(const State& state,
                                                                   const PersonalStateDeclaration& declaration) {
  try {
    // The values are discarded; the read serves to validate the declaration, whose prefixes
    // legacyRecordEntries uses unchecked, and to withhold the records when the state cannot be
    // read.
    readPersonalScriptState(state, declaration);
    return legacyRecordEntries(state, declaration);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

PersonalTransactionOutcome applyPersonalScriptTransaction(State& state, const Database& database,
                                                          const PersonalStateDeclaration& declaration,
                                                          const PersonalTransaction& transaction,
                                                          const PlacePersonalReward& placeReward) {
  // Exceptions from validation, from reading and from the reward callback all end as an invalid
  // outcome without a state attached. As the callback works on a copy, its failure takes the
  // money, item and flag changes with it.
  try {
    return applyCheckedPersonalTransaction(state, database, declaration, transaction, placeReward);
  } catch (const std::exception&) {
    return personalOutcome(PersonalOutcomeKind::invalid);
  }
}

}  // namespace yorl
