// The Save10 member readers: each takes its member out of the object and names it on failure.
#include "saves/save10_fields.h"

#include <limits>
#include <stdexcept>

#include "core/extension_fields.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// Reads exactly N elements; a shorter or longer array fails just as a non-array does. Elements go
// through save10Int under the array's own key, so an error names the array and not the position of
// the bad element.
template <std::size_t N>
std::array<std::int32_t, N> readIntArray(Json& object, std::string_view key) {
  const Json value = save10Field(object, key);
  if (!value.is_array() || value.size() != N) throwInvalidSave10Field(key);
  std::array<std::int32_t, N> result{};
  for (std::size_t i = 0; i < N; ++i) result[i] = save10Int(value[i], key);
  return result;
}

}  // namespace

void throwInvalidSave10Field(std::string_view name) {
  throw std::invalid_argument("Invalid Save10 field: " + std::string(name));
}

// Taking the member out is what separates known from extension data: once a reader has taken its
// known members, whatever is left in the object is an extension. It also means a key can be read
// only once; a second read fails as missing.
Json save10Field(Json& object, std::string_view key) {
  if (!object.is_object()) throwInvalidSave10Field(key);
  const auto found = object.find(key);
  if (found == object.end()) throwInvalidSave10Field(key);
  // The value must be moved out before the erase, which destroys the element that found points to.
  Json value = std::move(*found);
  object.erase(found);
  return value;
}

std::int32_t save10Int(const Json& value, std::string_view name) {
  // The unsigned test comes first because is_number_integer is true for unsigned values too.
  // 2147483647 passes here, 2147483648 falls through to the throw, and a float such as 3.0 matches
  // neither branch.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return static_cast<std::int32_t>(number);
    }
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(number);
    }
  }
  throwInvalidSave10Field(name);
}

std::int32_t readSave10Int(Json& object, std::string_view key) { return save10Int(save10Field(object, key), key); }

std::uint32_t readUint32Member(Json& object, std::string_view key) {
  const Json value = save10Field(object, key);
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
  }
  // Covers numbers held as signed though not negative. An unsigned 4294967296 has failed the range
  // test above and ends at the throw, as does -1.
  if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= 0 &&
      value.get<std::int64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
    return static_cast<std::uint32_t>(value.get<std::int64_t>());
  }
  throwInvalidSave10Field(key);
}

// A wrong type is reported under name, but a missing member still under key.
std::string readSave10String(Json& object, std::string_view key, std::string_view name) {
  Json value = save10Field(object, key);
  if (!value.is_string()) throwInvalidSave10Field(name);
  return std::move(value.get_ref<std::string&>());
}

bool readSave10Bool(Json& object, std::string_view key) {
  const Json value = save10Field(object, key);
  if (!value.is_boolean()) throwInvalidSave10Field(key);
  return value.get<bool>();
}

std::array<std::int32_t, 7> readStatStages(Json& object, std::string_view key) { return readIntArray<7>(object, key); }

std::array<std::int32_t, 6> readStatValues(Json& object, std::string_view key) { return readIntArray<6>(object, key); }

Json intArrayJson(std::span<const std::int32_t> values) {
  Json array = Json::array();
  array.get_ref<Json::array_t&>().reserve(values.size());
  for (const std::int32_t value : values) array.push_back(value);
  return array;
}

// Meant for what remains after the known members were taken out. An empty remainder becomes
// nullopt, so a part without extensions holds no empty object.
OptionalJson keptExtension(Json leftover, std::span<const std::string_view> knownKeys) {
  const ExtensionFields fields = checkExtensionFields(std::move(leftover), knownKeys);
  if (fields.empty()) return std::nullopt;
  return fields.get();
}

Json extensionStart(const OptionalJson& extension, std::span<const std::string_view> knownKeys) {
  return checkExtensionFields(extension ? *extension : Json::object(), knownKeys).get();
}

}  // namespace yorl
