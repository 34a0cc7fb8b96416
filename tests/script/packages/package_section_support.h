// Helpers for the tests of declaration sections: packages with sections, and the refusal of a whole set.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "package_test_support.h"

namespace yorl::scriptPackages::testing {

inline Json& runtimeOf(Json& package) { return package["runtime"]; }
inline Json& declarationsOf(Json& package) { return package["runtime"]["declarations"]; }

// The refusal of reading a set of packages ("" on success).
inline std::string setRefusal(const Json& packages, const PackageHostContract& contract,
                              PackageRepresentation representation = PackageRepresentation::executable) {
  return refusalOf([&] { readSet(packageSet(packages), contract, representation); });
}

// One row of a table: a change to a fixture package set and the refusal it must give ("json:" stands
// for any error of the JSON library).
struct SetCase {
  const char* name;
  std::function<void(Json& packages)> change;
  std::string refusal;
};

inline void runSetCases(const Json& fixture, const std::vector<SetCase>& cases, const PackageHostContract& contract) {
  for (const auto& test : cases) {
    Json packages = fixture;
    test.change(packages);
    const std::string refusal = setRefusal(packages, contract);
    EXPECT_EQ(test.refusal == "json:" ? refusal.substr(0, 5) : refusal, test.refusal) << test.name;
  }
}

// An actor entry standing in a room; interactive ones get a name and a dialogue text.
inline Json actorEntry(std::string_view id, std::string_view kind, std::string_view room, bool interactive, int x = 1,
                       int y = 1) {
  Json entry =
      Json::object({{"actor", Json::object({{"id", id}, {"kind", kind}, {"x", x}, {"y", y}})}, {"room", room}});
  if (interactive) {
    entry["interaction"] = true;
    entry["texts"] = Json::object({{"name", "host.elder.name"}, {"dialogue", "host.elder.about"}});
  }
  return entry;
}

// A copy of an object with one member set.
inline Json with(Json object, const std::string& key, Json member) {
  object[key] = std::move(member);
  return object;
}

inline Json booleanField(bool defaultValue, std::string_view flag = "") {
  Json field = Json::object({{"type", "boolean"}, {"default", defaultValue}});
  if (!flag.empty()) field["progress_flag"] = flag;
  return field;
}

inline Json integerField(Json defaultValue, Json minimum, Json maximum) {
  return Json::object({{"type", "integer"}, {"default", defaultValue}, {"minimum", minimum}, {"maximum", maximum}});
}

inline Json stringField(std::string_view defaultValue, Json maxBytes) {
  return Json::object({{"type", "string"}, {"default", defaultValue}, {"max_bytes", maxBytes}});
}

}  // namespace yorl::scriptPackages::testing
