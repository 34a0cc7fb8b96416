// The world text bindings document: which table fields author a world text context and which share one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/localization.h"

namespace yorl {

// One bound table field; ordered by table (bytewise), then row, then column.
struct WorldTextField {
  std::string table;
  std::uint64_t row = 0;
  std::uint64_t column = 0;

  auto operator<=>(const WorldTextField&) const = default;
};

struct WorldTextBindings {
  std::map<WorldTextField, std::string> fields;
  // 64 lower-case hexadecimal digits.
  std::string worldRevision;
};

// Validates the document against the expected table revisions ("name.txt" to 64 hex digits) and, only
// when every check passed, replaces the output's fields and revision.
void loadWorldTextBindings(WorldTextBindings& output, std::string_view document,
                           const std::map<std::string, std::string>& expectedTableRevisions);

// The context bound to the field, authored or shared; std::out_of_range when the field is not bound.
const std::string& authoredWorldTextContext(const WorldTextBindings& bindings, std::string_view table,
                                            std::uint64_t row, std::uint64_t column);

// Every bound context must exist in the English catalog of the localization.
void checkWorldTextCatalog(const WorldTextBindings& bindings, const Localization& localization);

// One "row" or "column" value: an unsigned JSON integer of at most 1,000,000.
std::uint64_t readWorldTextFieldIndex(const nlohmann::json& value);

}  // namespace yorl
