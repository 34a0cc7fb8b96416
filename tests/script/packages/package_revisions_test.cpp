// Restarted packages between registries, the affected-package check and the client projection text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package_test_support.h"
#include "script/packages/package_revisions.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

struct PackageSpec {
  std::string id;
  char revision;
  std::vector<std::string> dependencies;
};

std::shared_ptr<const PackageRegistry> registryOf(const std::vector<PackageSpec>& specs) {
  Json packages = Json::array();
  for (const auto& declared : specs) {
    Json package = minimalPackage(declared.id);
    package["revision"] = revisionOf(declared.revision);
    if (!declared.dependencies.empty())
      package["runtime"]["declarations"]["package_dependencies"] = declared.dependencies;
    packages.push_back(std::move(package));
  }
  return readSet(packageSet(packages), testContract());
}

TEST(PackageRevisions, RestartedPackages) {
  const auto base =
      registryOf({{"town", 'a', {}}, {"harbor", 'a', {"town"}}, {"ferry", 'a', {"harbor"}}, {"lone", 'a', {}}});
  struct Case {
    const char* name;
    std::vector<PackageSpec> next;
    std::vector<std::string> affected;
    PackageIdentitySet expected;
  };
  const std::vector<Case> cases = {
      {"nothing changed",
       {{"town", 'a', {}}, {"harbor", 'a', {"town"}}, {"ferry", 'a', {"harbor"}}, {"lone", 'a', {}}},
       {},
       {}},
      {"revision change reaches dependents through others",
       {{"town", 'b', {}}, {"harbor", 'a', {"town"}}, {"ferry", 'a', {"harbor"}}, {"lone", 'a', {}}},
       {},
       {"ferry", "harbor", "town"}},
      {"dependent only in the new registry",
       {{"town", 'a', {}}, {"harbor", 'a', {"town"}}, {"ferry", 'a', {"harbor"}}, {"lone", 'b', {"town"}}},
       {},
       {"lone"}},
      {"dependency only in the new registry makes an old package restart",
       {{"town", 'a', {}},
        {"harbor", 'a', {"town"}},
        {"ferry", 'a', {"harbor"}},
        {"lone", 'a', {"fresh"}},
        {"fresh", 'a', {}}},
       {},
       {"fresh", "lone"}},
      {"package removed", {{"town", 'a', {}}, {"lone", 'a', {}}}, {}, {"ferry", "harbor"}},
      {"explicitly affected",
       {{"town", 'a', {}}, {"harbor", 'a', {"town"}}, {"ferry", 'a', {"harbor"}}, {"lone", 'a', {}}},
       {"harbor"},
       {"ferry", "harbor"}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(restartedPackages(base, registryOf(test.next), test.affected), test.expected) << test.name;
  }
  // A package absent from both registries cannot be named.
  EXPECT_EQ(refusalOf([&] { restartedPackages(base, base, std::vector<std::string>{"ghost"}); }),
            "Unknown restarted package");
  // With no installed registry, every package of the new one restarts.
  EXPECT_EQ(restartedPackages(nullptr, base, {}), (PackageIdentitySet{"ferry", "harbor", "lone", "town"}));
}

TEST(PackageRevisions, LargestRestartedSetPasses) {
  // Two full sets with no package in common: all 128 restart, the most the affected check admits
  // (129 are refused by the check itself, below).
  std::vector<PackageSpec> first;
  std::vector<PackageSpec> second;
  for (int index = 0; index < 64; ++index) {
    first.push_back({"a" + std::to_string(index), 'a', {}});
    second.push_back({"b" + std::to_string(index), 'a', {}});
  }
  EXPECT_EQ(restartedPackages(registryOf(first), registryOf(second), {}).size(), 128u);
}

TEST(PackageRevisions, AffectedPackageCheck) {
  PackageIdentitySet many;
  for (int index = 0; index < 128; ++index) many.insert("p" + std::to_string(index));
  EXPECT_EQ(refusalOf([&] { checkAffectedPackages(many); }), "");
  many.insert("extra");
  EXPECT_EQ(refusalOf([&] { checkAffectedPackages(many); }), "Too many affected packages");
  for (const std::string& id :
       std::vector<std::string>{"", "9lives", "_x", "Upper", "with-hyphen", std::string(65, 'a')}) {
    EXPECT_EQ(refusalOf([&] { checkAffectedPackages({id}); }), "Invalid affected package identity") << id;
  }
  EXPECT_EQ(refusalOf([&] { checkAffectedPackages({"a", std::string(64, 'z'), "x_1"}); }), "");
}

TEST(PackageRevisions, ClientProjection) {
  Json withoutSource = minimalPackage("harbor");
  withoutSource["runtime"]["catalogs"] =
      Json::object({{"en", catalogOf("script-harbor", "en", {"harbor.b\xC3\xA9ll"})}});
  const Json set = packageSet(Json::array({minimalPackage("town"), withoutSource}));
  const auto executable = readSet(set, testContract());

  const std::string projection = clientProjection(*executable, PackageRepresentation::clientProjection);
  Json expected = set;
  for (Json& package : expected["packages"]) package["runtime"].erase("source");
  EXPECT_EQ(projection, expected.dump());
  EXPECT_EQ(projection.find("\"source\""), std::string::npos);
  EXPECT_NE(projection.find("b\xC3\xA9ll"), std::string::npos);  // UTF-8 kept, not escaped
  EXPECT_EQ(clientProjection(*executable, PackageRepresentation::executable), set.dump());

  // The projection reads back as a client projection, and gives itself again.
  const auto projected = readPackageSet(projection, testContract(), PackageRepresentation::clientProjection);
  EXPECT_EQ(clientProjection(*projected, PackageRepresentation::clientProjection), projection);
  EXPECT_EQ(refusalOf([&] { clientProjection(*projected, PackageRepresentation::executable); }),
            "Client projection cannot become executable");
}

}  // namespace
}  // namespace yorl::scriptPackages
