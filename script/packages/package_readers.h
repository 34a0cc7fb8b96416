// Strict readers of package document members: objects, integers, texts, identities and delimited lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"

namespace yorl::scriptPackages {

using Json = nlohmann::json;

// The input policy of package sets, host contracts and state histories.
const JsonInputPolicy& packageInputPolicy();

// The value must be an object of at most 256 members, each named in the allowed list.
// "Invalid package object", "Unsupported package field".
void checkPackageFields(const Json& value, std::initializer_list<std::string_view> allowed);
void checkPackageFields(const Json& value, std::span<const std::string_view> allowed);

// A JSON integer within minimum..maximum. "Expected package integer",
// "Package unsigned integer outside bounds" (non-negative, above maximum),
// "Package integer outside bounds" (below minimum).
std::int64_t readPackageInteger(const Json& value, std::int32_t minimum, std::uint32_t maximum);

// A JSON string of at most maximumBytes bytes without a NUL byte; the empty string passes.
// "Expected package text", "Invalid package text".
std::string readPackageText(const Json& value, std::size_t maximumBytes);

// 1 to 64 bytes, a lower-case letter first, then only "a"-"z", "0"-"9" and "_".
bool isPackageIdentity(std::string_view text);

// readPackageText with 64 bytes, then the identity rule ("Invalid package identity").
std::string readPackageIdentity(const Json& value);

// True when an array of at most 256 elements holds the text as a JSON string ("Invalid package array").
bool packageArrayContains(const Json& value, std::string_view text);

// The pieces between delimiters, at most 256; the empty text gives none.
// "Invalid package list text" (an empty piece, or more than 256), "Trailing package list delimiter".
std::vector<std::string_view> readPackageListText(std::string_view text, char delimiter);

// The whole text as a decimal integer from 1 to maximum ("Invalid decimal package field").
std::int64_t readDecimalPackageField(std::string_view text, std::int64_t maximum);

// The member of an object, or null when the object lacks it; used for optional members.
const Json* findPackageMember(const Json& object, std::string_view name);

// An optional boolean member; a value of another JSON type fails with the library's type error.
bool readOptionalPackageBoolean(const Json& object, std::string_view name, bool fallback);

}  // namespace yorl::scriptPackages
