// Member readers of package documents: each rule at its boundary, with the exact refusal.
#include <gtest/gtest.h>

#include "package_test_support.h"
#include "script/packages/package_readers.h"

namespace yorl::scriptPackages {
namespace {

using testing::refusalOf;

Json parsed(std::string_view text) {
  return parseBoundedJson(text.data(), text.data() + text.size(), packageInputPolicy());
}

TEST(PackageReaders, CheckPackageFieldsJudgesCountBeforeNames) {
  EXPECT_EQ(refusalOf([] { checkPackageFields(Json::object({{"a", 1}}), {"a", "b"}); }), "");
  EXPECT_EQ(refusalOf([] { checkPackageFields(Json::object(), {}); }), "");
  EXPECT_EQ(refusalOf([] { checkPackageFields(Json::object({{"c", 1}}), {"a"}); }), "Unsupported package field");
  EXPECT_EQ(refusalOf([] { checkPackageFields(Json::object({{"A", 1}}), {"a"}); }), "Unsupported package field");
  EXPECT_EQ(refusalOf([] { checkPackageFields(Json::array(), {"a"}); }), "Invalid package object");
  Json many = Json::object();
  for (int i = 0; i < 256; ++i) many["k" + std::to_string(i)] = i;
  EXPECT_EQ(refusalOf([&] { checkPackageFields(many, {}); }), "Unsupported package field");
  many["k256"] = 0;
  EXPECT_EQ(refusalOf([&] { checkPackageFields(many, {}); }), "Invalid package object");
}

TEST(PackageReaders, ReadPackageIntegerBounds) {
  struct Case {
    const char* json;
    std::string refusal;
  };
  const Case cases[] = {
      {"[1]", ""},
      {"[100]", ""},
      {"[0]", "Package integer outside bounds"},
      {"[101]", "Package unsigned integer outside bounds"},
      {"[-5]", "Package integer outside bounds"},
      {"[true]", "Expected package integer"},
      {"[\"7\"]", "Expected package integer"},
      {"[null]", "Expected package integer"},
  };
  for (const auto& c : cases) {
    const Json value = parsed(std::string("{\"v\":") + c.json + "}").at("v").at(0);
    EXPECT_EQ(refusalOf([&] { readPackageInteger(value, 1, 100); }), c.refusal) << c.json;
  }
  EXPECT_EQ(readPackageInteger(Json(4294967295u), 0, 4294967295u), 4294967295);
  EXPECT_EQ(readPackageInteger(Json(-2147483647 - 1), -2147483647 - 1, 0), -2147483648LL);
  // Values built in code hold non-negative numbers as signed; they are judged like parsed ones.
  EXPECT_EQ(refusalOf([] { readPackageInteger(Json(2), 1, 1); }), "Package unsigned integer outside bounds");
  EXPECT_EQ(refusalOf([] { readPackageInteger(Json(1.0), 0, 5); }), "Expected package integer");
}

TEST(PackageReaders, ReadPackageTextAndIdentity) {
  EXPECT_EQ(readPackageText(Json(""), 0), "");
  EXPECT_EQ(readPackageText(Json(std::string(8, 'x')), 8), std::string(8, 'x'));
  EXPECT_EQ(refusalOf([] { readPackageText(Json(std::string(9, 'x')), 8); }), "Invalid package text");
  EXPECT_EQ(refusalOf([] { readPackageText(Json(std::string("a\0b", 3)), 8); }), "Invalid package text");
  EXPECT_EQ(refusalOf([] { readPackageText(Json(3), 8); }), "Expected package text");

  struct Case {
    std::string text;
    std::string refusal;
  };
  const Case cases[] = {
      {"a", ""},
      {"trainer_2b", ""},
      {std::string(64, 'z'), ""},
      {"", "Invalid package identity"},
      {"9lives", "Invalid package identity"},
      {"_hidden", "Invalid package identity"},
      {"Upper", "Invalid package identity"},
      {"has-hyphen", "Invalid package identity"},
      {"dotted.name", "Invalid package identity"},
      {std::string(65, 'z'), "Invalid package text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusalOf([&] { readPackageIdentity(Json(c.text)); }), c.refusal) << c.text;
  }
}

TEST(PackageReaders, PackageArrayContains) {
  const Json list = Json::array({"potion", 3, "ether"});
  EXPECT_TRUE(packageArrayContains(list, "ether"));
  EXPECT_FALSE(packageArrayContains(list, "Ether"));
  EXPECT_FALSE(packageArrayContains(Json::array(), "ether"));
  Json full = Json::array();
  for (int i = 0; i < 256; ++i) full.push_back("x");
  EXPECT_TRUE(packageArrayContains(full, "x"));
  full.push_back("x");
  EXPECT_EQ(refusalOf([&] { packageArrayContains(full, "x"); }), "Invalid package array");
  EXPECT_EQ(refusalOf([] { packageArrayContains(Json::object(), "x"); }), "Invalid package array");
}

TEST(PackageReaders, ReadPackageListText) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(readPackageListText("a,b", ','), (Pieces{"a", "b"}));
  EXPECT_EQ(readPackageListText("", ','), Pieces{});
  EXPECT_EQ(readPackageListText("25:5", ':'), (Pieces{"25", "5"}));
  EXPECT_EQ(refusalOf([] { readPackageListText("a,,b", ','); }), "Invalid package list text");
  EXPECT_EQ(refusalOf([] { readPackageListText(",a", ','); }), "Invalid package list text");
  EXPECT_EQ(refusalOf([] { readPackageListText(",", ','); }), "Invalid package list text");
  EXPECT_EQ(refusalOf([] { readPackageListText("a,", ','); }), "Trailing package list delimiter");

  std::string pieces = "p";
  for (int i = 1; i < 256; ++i) pieces += ",p";
  EXPECT_EQ(readPackageListText(pieces, ',').size(), 256u);
  EXPECT_EQ(refusalOf([&] { readPackageListText(pieces + ",p", ','); }), "Invalid package list text");
}

TEST(PackageReaders, ReadDecimalPackageField) {
  EXPECT_EQ(readDecimalPackageField("25", 493), 25);
  EXPECT_EQ(readDecimalPackageField("007", 493), 7);
  EXPECT_EQ(readDecimalPackageField("493", 493), 493);
  for (const std::string_view text : {"0", "494", "-3", "-0", "5a", " 5", "", "+5", "99999999999999999999999"}) {
    EXPECT_EQ(refusalOf([&] { readDecimalPackageField(text, 493); }), "Invalid decimal package field") << text;
  }
}

TEST(PackageReaders, PolicyRefusesFractionsAndKeepsSignedness) {
  EXPECT_THROW(parsed(R"({"v":1.5})"), nlohmann::json::parse_error);
  EXPECT_THROW(parsed(R"({"v":1,"v":2})"), nlohmann::json::parse_error);
  EXPECT_TRUE(parsed(R"({"v":5})").at("v").is_number_unsigned());
  EXPECT_EQ(packageInputPolicy().inputByteLimit, 50331648u);
  EXPECT_EQ(packageInputPolicy().containerDepthLimit, 32u);
}

TEST(PackageReaders, OptionalBooleanPassesTheLibraryTypeError) {
  const Json object = Json::object({{"on", true}, {"word", "yes"}});
  EXPECT_TRUE(readOptionalPackageBoolean(object, "on", false));
  EXPECT_TRUE(readOptionalPackageBoolean(object, "missing", true));
  EXPECT_THROW(readOptionalPackageBoolean(object, "word", false), nlohmann::json::type_error);
}

}  // namespace
}  // namespace yorl::scriptPackages
