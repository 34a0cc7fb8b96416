// Extension fields: the members of a save record that its reader did not take, kept as they are.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/optional_json.h"

namespace yorl {

// An object of extra members, or nothing when there are none; an empty object is not held.
class ExtensionFields {
 public:
  ExtensionFields() = default;

  // The held object, or a shared empty object.
  const nlohmann::json& get() const;
  bool empty() const { return !object_.has_value(); }

  // Equal when the objects are equal as JSON values; nothing reads as an empty object.
  friend bool operator==(const ExtensionFields& a, const ExtensionFields& b);

 private:
  friend ExtensionFields checkExtensionFields(nlohmann::json value, std::span<const std::string_view> ownNames);
  explicit ExtensionFields(nlohmann::json object);

  OptionalJson object_;
};

// Takes the value over: it must be an object without "requires" and "version" and without
// any of the record's own member names (checked in the order given).
ExtensionFields checkExtensionFields(nlohmann::json value, std::span<const std::string_view> ownNames);
ExtensionFields checkExtensionFields(nlohmann::json value, std::initializer_list<std::string_view> ownNames);

}  // namespace yorl
