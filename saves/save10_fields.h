// Member readers and writers shared by the records of the Save10 document.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/optional_json.h"

namespace yorl {

// Throws std::invalid_argument "Invalid Save10 field: " followed by the name.
[[noreturn]] void throwInvalidSave10Field(std::string_view name);

// Moves one required member out of an object; a missing member or a value that is not an object fails with the key.
nlohmann::json save10Field(nlohmann::json& object, std::string_view key);
// Int32 check of a value already taken: a JSON integer of either kind within the signed 32-bit range.
std::int32_t save10Int(const nlohmann::json& value, std::string_view name);
std::int32_t readSave10Int(nlohmann::json& object, std::string_view key);
std::uint32_t readUint32Member(nlohmann::json& object, std::string_view key);
std::string readSave10String(nlohmann::json& object, std::string_view key, std::string_view name);
bool readSave10Bool(nlohmann::json& object, std::string_view key);
std::array<std::int32_t, 7> readStatStages(nlohmann::json& object, std::string_view key);
std::array<std::int32_t, 6> readStatValues(nlohmann::json& object, std::string_view key);
nlohmann::json intArrayJson(std::span<const std::int32_t> values);

// Extension members as a Zevuduz part holds them: checked against the level's known keys, nothing when empty.
OptionalJson keptExtension(nlohmann::json leftover, std::span<const std::string_view> knownKeys);
// The start of a written object: a checked copy of the held extension, or an empty object.
nlohmann::json extensionStart(const OptionalJson& extension, std::span<const std::string_view> knownKeys);

}  // namespace yorl
