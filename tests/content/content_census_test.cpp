// The census of what the shipped world uses: every declaration of the package format (the members of a package's
// runtime and of its declarations), every kind and service of a package character and every role of a character of
// the tables must be used by the shipped data, or, for the few that exist for package authors only, be named in the
// README's line that lists those. The lists come from the compiler's and the loader's own tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "content/tables/actor_roles.h"
#include "game/shipped_world.h"
#include "script/packages/package_format.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

const std::filesystem::path kSource = ORVANE_SOURCE_DIR;

// The README's line that names the package declarations for package authors only; the test reads its `names`.
constexpr std::string_view kAuthorLine = "Package declarations for package authors only";

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The runtime objects of the shipped package set.
const std::vector<Json>& shippedRuntimes() {
  static const std::vector<Json> runtimes = [] {
    std::vector<Json> found;
    const Json set = Json::parse(fileText(kSource / "data" / "script_packages.json"));
    for (const Json& package : set.at("registry").at("packages")) found.push_back(package.at("runtime"));
    return found;
  }();
  return runtimes;
}

// A member counts as used when it says something: true, a number, a non-empty text, list or object.
bool says(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string() || value.is_array() || value.is_object()) return !value.empty();
  return !value.is_null();
}

// The names in backquotes on the README's line for package authors; the line must be there.
std::set<std::string> namedForAuthors() {
  std::istringstream readme(fileText(kSource / "README.md"));
  std::set<std::string> names;
  bool seen = false;
  for (std::string line; std::getline(readme, line);) {
    if (!line.starts_with(kAuthorLine)) continue;
    EXPECT_FALSE(seen) << "the README names the declarations for package authors twice";
    seen = true;
    static const std::regex kQuoted("`([^`]+)`");
    for (auto match = std::sregex_iterator(line.begin(), line.end(), kQuoted); match != std::sregex_iterator();
         ++match) {
      names.insert((*match)[1].str());
    }
  }
  EXPECT_TRUE(seen) << "the README has no line beginning \"" << kAuthorLine << "\"";
  return names;
}

// Where each name of the table is used: name to the packages (or rooms) that use it.
using Uses = std::map<std::string, std::set<std::string>>;

// The names of the table that nothing uses and the README does not name, and the README's names that are used after
// all; both must be empty.
void expectCensus(std::span<const std::string_view> table, const Uses& uses, const std::set<std::string>& named,
                  const std::string& what) {
  std::vector<std::string> unused;
  std::vector<std::string> namedButUsed;
  for (const std::string_view entry : table) {
    const std::string name(entry);
    const bool used = uses.contains(name);
    if (!used && !named.contains(name)) unused.push_back(name);
    if (used && named.contains(name)) namedButUsed.push_back(name + " (used by " + *uses.at(name).begin() + ")");
  }
  EXPECT_TRUE(unused.empty()) << what << " that the shipped world never uses: " << testing::PrintToString(unused);
  EXPECT_TRUE(namedButUsed.empty()) << what << " named for package authors although the shipped world uses them: "
                                    << testing::PrintToString(namedButUsed);
}

TEST(ContentCensus, EveryPackageDeclarationIsUsedOrNamedForAuthors) {
  Uses runtime;
  Uses declarations;
  for (const Json& package : shippedRuntimes()) {
    const std::string id = package.at("id").get<std::string>();
    for (const auto& [member, value] : package.items()) {
      if (says(value)) runtime[member].insert(id);
    }
    for (const auto& [member, value] : package.at("declarations").items()) {
      if (says(value)) declarations[member].insert(id);
    }
  }
  const std::set<std::string> named = namedForAuthors();
  // Every name of the README's line is one of the format's.
  std::set<std::string> known;
  for (const auto table : {std::span<const std::string_view>(scriptPackages::kPackageRuntimeMembers),
                           std::span<const std::string_view>(scriptPackages::kPackageDeclarationMembers),
                           std::span<const std::string_view>(scriptPackages::kPackageActorKinds),
                           std::span<const std::string_view>(scriptPackages::kPackageActorServices)}) {
    known.insert(table.begin(), table.end());
  }
  for (const std::string& name : named) EXPECT_TRUE(known.contains(name)) << name << " is no name of the format";
  expectCensus(scriptPackages::kPackageRuntimeMembers, runtime, named, "Runtime members");
  expectCensus(scriptPackages::kPackageDeclarationMembers, declarations, named, "Declarations");
}

TEST(ContentCensus, EveryKindAndServiceOfAPackageCharacterIsUsed) {
  Uses kinds;
  Uses services;
  for (const Json& package : shippedRuntimes()) {
    const Json& declarations = package.at("declarations");
    if (!declarations.contains("actors")) continue;
    const std::string id = package.at("id").get<std::string>();
    for (const Json& actor : declarations.at("actors")) {
      kinds[actor.at("actor").at("kind").get<std::string>()].insert(id);
      for (const Json& service : actor.value("services", Json::array()))
        services[service.get<std::string>()].insert(id);
    }
  }
  const std::set<std::string> named = namedForAuthors();
  expectCensus(scriptPackages::kPackageActorKinds, kinds, named, "Package character kinds");
  expectCensus(scriptPackages::kPackageActorServices, services, named, "Package character services");
}

TEST(ContentCensus, EveryRoleOfTheTablesHasItsCharacterAndNoCharacterAnUnknownRole) {
  Uses roles;
  std::vector<std::string> unknown;
  for (const auto& [room, map] : test::shippedWorld().maps) {
    for (const Actor& actor : map.actors) {
      roles[actor.role].insert(room);
      if (!isActorRole(actor.role)) unknown.push_back(actor.id + " (" + actor.role + ")");
    }
  }
  EXPECT_TRUE(unknown.empty()) << "Characters whose role no feature of the game answers: "
                               << testing::PrintToString(unknown);
  expectCensus(kActorRoles, roles, {}, "Roles of the tables");
}

}  // namespace
}  // namespace yorl
