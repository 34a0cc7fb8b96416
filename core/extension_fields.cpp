// The check of a save record's extension fields.
#include "core/extension_fields.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace yorl {

// A value enters through checkExtensionFields, which throws on a non-object or a forbidden name
// and otherwise moves it into the private constructor. Held members have therefore passed the
// check, and get() gives readers an object in either state.
ExtensionFields::ExtensionFields(nlohmann::json object) : object_(std::move(object)) {}

bool operator==(const ExtensionFields& a, const ExtensionFields& b) { return a.get() == b.get(); }

const nlohmann::json& ExtensionFields::get() const {
  // Static because get() returns a reference, which must outlive the call.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  return object_ ? *object_ : kEmpty;
}

ExtensionFields checkExtensionFields(nlohmann::json value, std::span<const std::string_view> ownNames) {
  if (!value.is_object() || value.contains("requires") || value.contains("version")) {
    throw std::invalid_argument("Invalid extension fields");
  }
  for (const auto name : ownNames) {
    if (value.contains(std::string(name))) throw std::invalid_argument("Known name in extension fields");
  }
  // Storing {} as nothing keeps empty() true whenever there are no members.
  if (value.empty()) return ExtensionFields();
  return ExtensionFields(std::move(value));
}

ExtensionFields checkExtensionFields(nlohmann::json value, std::initializer_list<std::string_view> ownNames) {
  return checkExtensionFields(std::move(value), std::span<const std::string_view>(ownNames.begin(), ownNames.size()));
}

}  // namespace yorl
