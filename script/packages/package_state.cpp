// Reading state field declarations, and merging a registry's personal state into the state history.
#include "script/packages/package_state.h"

#include <map>
#include <set>
#include <stdexcept>

#include "core/bounded_json.h"
#include "core/refuse.h"
#include "script/packages/package_registry_impl.h"
#include "script/packages/state_field_policy.h"

namespace yorl::scriptPackages {

namespace {

// Reads state field declarations into typed records and merges a registry's personal state into a
// JSON history. Stored history and current declarations pass through the same field reader, are
// compared by name, and the current declaration then replaces the stored one. The history only
// grows: packages and fields that the registry no longer declares stay in it and keep counting
// towards the limits. Progress flags are checked last, over the merged whole, before the new text
// is returned.
constexpr std::size_t kMaxFields = 64;
constexpr std::uint64_t kSafeInteger = 9007199254740991;
constexpr std::size_t kHistoryMaxBytes = 1048576;
constexpr std::size_t kHistoryMaxPackages = 1024;
constexpr std::size_t kHistoryMaxFields = 8192;

// An unsigned value is bounded before the cast, so 9007199254740991 passes and 9007199254740992 is
// refused. A signed value is returned as it was stored.
std::int64_t readStateInteger(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > kSafeInteger) refuse("State integer overflow");
    return static_cast<std::int64_t>(number);
  }
  return value.get<std::int64_t>();
}

StateFieldDeclaration readField(const std::string& name, const Json& declaration, bool allowBacking) {
  // The type is not known yet, so this list names the members of all three types. Each branch
  // checks again with the shorter list of its own type, where only a boolean has progress_flag.
  checkPackageFields(declaration, {"type", "default", "minimum", "maximum", "max_bytes", "progress_flag"});
  const std::string type = readPackageText(declaration.at("type"), 65536);
  StateFieldDeclaration field;
  field.name = name;
  if (type == "string") {
    checkPackageFields(declaration, {"type", "default", "max_bytes"});
    field.type = StateFieldType::string;
    field.defaultValue = readPackageText(declaration.at("default"), 512);
    field.maxBytes = static_cast<std::int32_t>(readPackageInteger(declaration.at("max_bytes"), 1, 512));
  } else if (type == "integer") {
    checkPackageFields(declaration, {"type", "default", "minimum", "maximum"});
    const Json& defaultValue = declaration.at("default");
    const Json& minimum = declaration.at("minimum");
    const Json& maximum = declaration.at("maximum");
    // The kind is tested before conversion because the JSON library would turn a fraction such as
    // 1.5 into 1 without complaint.
    for (const Json* value : {&defaultValue, &minimum, &maximum}) {
      if (!value->is_number_integer()) refuse("Invalid state integer");
    }
    field.type = StateFieldType::integer;
    field.defaultValue = readStateInteger(defaultValue);
    field.minimum = readStateInteger(minimum);
    field.maximum = readStateInteger(maximum);
  } else if (type == "boolean") {
    checkPackageFields(declaration, {"type", "default", "progress_flag"});
    const Json& defaultValue = declaration.at("default");
    if (!defaultValue.is_boolean()) refuse("Invalid state boolean");
    field.type = StateFieldType::boolean;
    field.defaultValue = defaultValue.get<bool>();
  } else {
    refuse("Unknown state type");
  }
  // Without this member progressFlag stays empty, which the reuse check in checkStateCompatibility
  // takes as no backing.
  if (const Json* flag = findPackageMember(declaration, "progress_flag")) {
    if (!allowBacking) refuse("Session state cannot back progress flags");
    field.progressFlag = readPackageText(*flag, 128);
    if (!isProgressFlagBacking(field.progressFlag)) refuse("Invalid progress flag backing");
  }
  return field;
}

// The result points into the given vector, so it is valid only while that vector is unchanged;
// null means the name is new.
const StateFieldDeclaration* findField(const std::vector<StateFieldDeclaration>& fields, std::string_view name) {
  for (const auto& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// A later declaration of a field may widen what it admits, never change its meaning or narrow it.
void checkCompatible(const StateFieldDeclaration& earlier, const StateFieldDeclaration& current) {
  if (earlier.type != current.type) refuse("Package state field type changed");
  // No backing is an empty text, so adding a flag to an earlier field or removing one is refused
  // as well as swapping it.
  if (earlier.progressFlag != current.progressFlag) refuse("Package state field backing changed");
  if (current.type == StateFieldType::string && current.maxBytes < earlier.maxBytes) {
    refuse("Package state string domain narrowed");
  }
  // A range of 0 to 10 may become -5 to 20, but not 1 to 20, because a stored 0 would no longer be
  // admitted.
  if (current.type == StateFieldType::integer &&
      (current.minimum > earlier.minimum || current.maximum < earlier.maximum)) {
    refuse("Package state integer domain narrowed");
  }
}

const Json* personalStateOf(const Json& package) {
  const Json* runtime = findPackageMember(package, "runtime");
  const Json* declarations = runtime == nullptr ? nullptr : findPackageMember(*runtime, "declarations");
  if (declarations == nullptr || !declarations->is_object()) return nullptr;
  return findPackageMember(*declarations, "personal_state");
}

}  // namespace

std::vector<StateFieldDeclaration> readStateFieldList(const Json& fields, bool allowBacking) {
  if (!fields.is_object() || fields.size() > kMaxFields) refuse("Invalid package object");
  std::vector<StateFieldDeclaration> list;
  list.reserve(fields.size());
  // The JSON object iterates its members in name order, which gives the list its order.
  for (const auto& member : fields.items()) list.push_back(readField(member.key(), member.value(), allowBacking));
  if (!isValidScriptFieldList(list)) refuse("Invalid package state policy");
  return list;
}

std::span<const StateFieldDeclaration> readStateFields(const Json& fields, PackageRegistry& registry,
                                                       bool allowBacking) {
  return registry.impl().storage.storeList(readStateFieldList(fields, allowBacking));
}

std::string checkStateCompatibility(const PackageRegistry& registry, std::string_view historyText) {
  if (historyText.empty() || historyText.size() > kHistoryMaxBytes) refuse("Package state history byte limit");
  Json history = parseBoundedJson(historyText.data(), historyText.data() + historyText.size(), packageInputPolicy());
  checkPackageFields(history, {"schema", "packages"});
  readPackageInteger(history.at("schema"), 1, 1);
  Json& packages = history.at("packages");
  if (!packages.is_object() || packages.size() > kHistoryMaxPackages) refuse("Invalid package object");

  std::map<std::string, std::vector<StateFieldDeclaration>> entries;
  std::size_t total = 0;
  for (const auto& member : packages.items()) {
    // Called only for its refusal of a malformed key; the reader takes a JSON value, hence the
    // wrapping.
    readPackageIdentity(Json(member.key()));
    auto fields = readStateFieldList(member.value(), true);
    total += fields.size();
    if (total > kHistoryMaxFields) refuse("Package state history field limit");
    entries[member.key()] = std::move(fields);
  }

  const Json& document = registry.impl().document;
  for (const Json& package : document.at("packages")) {
    const Json* personalState = personalStateOf(package);
    if (personalState == nullptr) continue;
    const std::string id = package.at("runtime").at("id").get<std::string>();
    const Json* declared = findPackageMember(*personalState, "fields");
    // Personal state without a fields member counts as an empty object, so the package still gets
    // an entry in the history.
    const Json current = declared == nullptr ? Json::object() : *declared;
    Json& entry = packages.contains(id) ? packages[id] : (packages[id] = Json::object());

    // The earlier fields must be read before the loop below writes into entry, or the comparison
    // would no longer see the stored declarations.
    const auto earlierFields = readStateFieldList(entry, true);
    const auto currentFields = readStateFieldList(current, true);
    for (const auto& field : currentFields) {
      if (const StateFieldDeclaration* earlier = findField(earlierFields, field.name)) {
        checkCompatible(*earlier, field);
      } else {
        // Only names new to the history add to the total: an entry of 3 fields whose package
        // redeclares 2 and adds 1 ends at 4.
        ++total;
      }
      entry[field.name] = current.at(field.name);
    }
    // Reading the merged entry again applies the limit of 64 to old and new fields together: 60
    // kept fields and 5 new ones are refused although each list alone would pass.
    entries[id] = readStateFieldList(entry, true);
    if (total > kHistoryMaxFields || packages.size() > kHistoryMaxPackages) refuse("Package state history capacity");
  }

  // The set holds views of the flags in entries, so entries must not change from here on. Flags of
  // packages that only the history still knows take part too.
  std::set<std::string_view> backings;
  for (const auto& [package, fields] : entries) {
    for (const auto& field : fields) {
      if (!field.progressFlag.empty() && !backings.insert(field.progressFlag).second) {
        refuse("Historical progress flag backing reused");
      }
    }
  }

  std::string text = history.dump();
  // The result is held to the same byte limit as the input, so its size never stops it from being
  // passed in as the next history.
  if (text.size() > kHistoryMaxBytes) refuse("Package state history byte limit");
  return text;
}

}  // namespace yorl::scriptPackages
