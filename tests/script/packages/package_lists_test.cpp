// Pooled package texts and lists, and the owned progress flag test.
#include <gtest/gtest.h>

#include "package_test_support.h"
#include "script/packages/package_lists.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

TEST(PackageLists, ReadPackageList) {
  RegistryUnderConstruction building;
  PackageRegistry& registry = *building.registry;
  EXPECT_TRUE(readPackageList(registry, Json::array(), 4).empty());

  const auto list = readPackageList(registry, Json::array({"Potion", "potion", "", std::string(128, 'x')}), 4);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], "Potion");
  EXPECT_EQ(list[1], "potion");
  EXPECT_EQ(list[2], "");
  EXPECT_EQ(list[3].size(), 128u);

  struct Case {
    const char* name;
    Json value;
    std::string refusal;
  };
  const Case cases[] = {
      {"one above the maximum", Json::array({"a", "b", "c", "d", "e"}), "Invalid package array"},
      {"an object", Json::object({{"a", "b"}}), "Invalid package array"},
      {"a text", Json("a"), "Invalid package array"},
      {"equal entries", Json::array({"a", "a"}), "Duplicate package list member"},
      {"an entry of 129 bytes", Json::array({std::string(129, 'x')}), "Invalid package text"},
      {"a number entry", Json::array({7}), "Expected package text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusalOf([&] { readPackageList(registry, c.value, 4); }), c.refusal) << c.name;
  }
}

TEST(PackageLists, PooledTextsOutliveTheirSourceAndStayInPlace) {
  RegistryUnderConstruction building;
  PackageRegistry& registry = *building.registry;
  std::string_view first;
  {
    const Json value("short");
    first = internPackageText(registry, value, 8);
  }
  // Many more texts and lists must not move what was stored before.
  for (int i = 0; i < 5000; ++i) {
    internPackageText(registry, Json("text number " + std::to_string(i)), 64);
    readPackageList(registry, Json::array({"x" + std::to_string(i)}), 1);
  }
  EXPECT_EQ(first, "short");
  EXPECT_EQ(refusalOf([&] { internPackageText(registry, Json("toolong"), 6); }), "Invalid package text");
  EXPECT_EQ(refusalOf([&] { internPackageText(registry, Json(false), 6); }), "Expected package text");
}

StateFieldDeclaration field(StateFieldType type, std::variant<bool, std::int64_t, std::string> value,
                            std::string flag) {
  StateFieldDeclaration declaration;
  declaration.name = "f";
  declaration.type = type;
  declaration.defaultValue = std::move(value);
  declaration.progressFlag = std::move(flag);
  return declaration;
}

TEST(PackageLists, OwnedProgressFlag) {
  const std::vector<StateFieldDeclaration> fields = {
      field(StateFieldType::boolean, true, "quest:started"),
      field(StateFieldType::integer, std::int64_t{0}, "quest:count"),
      field(StateFieldType::boolean, false, "quest:done"),
      field(StateFieldType::boolean, false, ""),
  };
  EXPECT_TRUE(isOwnedProgressFlag(fields, "quest:done"));
  EXPECT_FALSE(isOwnedProgressFlag(fields, "quest:started"));  // defaults to true
  EXPECT_FALSE(isOwnedProgressFlag(fields, "quest:count"));    // not a boolean
  EXPECT_FALSE(isOwnedProgressFlag(fields, "Quest:done"));
  EXPECT_FALSE(isOwnedProgressFlag(fields, ""));
  EXPECT_FALSE(isOwnedProgressFlag({}, "quest:done"));
}

}  // namespace
}  // namespace yorl::scriptPackages
