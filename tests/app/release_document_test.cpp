// Release documents of the update check: validity rules, the newer-release comparison and the installer facts.
#include "app/release_document.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace yorl {
namespace {

// Builds small JSON release documents as text and feeds them to the parser, the newer-release
// comparison and the installer reader. One builder supplies a valid base, and each test changes
// one part of it, so a failing row points to the rule it breaks. The release and digest values are
// 64 lowercase characters, the form the checks accept.
const std::string kRelease(64, 'a');
const std::string kDigest(64, 'd');

// The extra members go in straight after the publishedAt number, so a non-empty argument must
// begin with its own comma.
std::string document(const std::string& members) {
  return R"({"schema":1,"release":")" + kRelease + R"(","publishedAt":1700000000)" + members + "}";
}

TEST(ReleaseDocumentTest, ValidityRules) {
  // Trailing spaces bring the text to exactly 4096 bytes, which is still accepted; the next row's
  // one extra space makes 4097 and is refused.
  const std::string padded = document("") + std::string(4096 - document("").size(), ' ');
  const std::vector<std::pair<std::string, bool>> cases = {
      {document(""), true},
      {padded, true},
      {padded + " ", false},
      {"", false},
      {"[1]", false},
      {"{\"schema\":1", false},
      {R"({"schema":1.0,"release":")" + kRelease + R"(","publishedAt":5})", true},
      {R"({"schema":2,"release":")" + kRelease + R"(","publishedAt":5})", false},
      {R"({"release":")" + kRelease + R"(","publishedAt":5})", false},
      {R"({"schema":1,"release":")" + std::string(63, 'a') + "A" + R"(","publishedAt":5})", false},
      {R"({"schema":1,"release":")" + std::string(40, 'a') + R"(","publishedAt":5})", false},
      {R"({"schema":1,"release":")" + kRelease + R"(","publishedAt":0})", false},
      {R"({"schema":1,"release":")" + kRelease + R"(","publishedAt":-1})", false},
      {R"({"schema":1,"release":")" + kRelease + R"(","publishedAt":1.5})", false},
      {R"({"schema":1,"release":")" + kRelease + R"(","publishedAt":"5"})", false},
      {R"({"schema":1,"release":")" + kRelease + R"("})", false},
      // Values nested deeper than eight levels are dropped, not refused.
      {document(R"(,"deep":[[[[[[[[[[1]]]]]]]]]])"), true},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(metadata(text).has_value(), valid) << text;
  const auto deep = metadata(document(R"(,"deep":[[[[[[[[[[1]]]]]]]]]])"));
  ASSERT_TRUE(deep);
  // Ten arrays go in and eight come out: the ninth is dropped with everything inside it, which
  // leaves the eighth empty.
  EXPECT_EQ((*deep)["deep"].dump(), "[[[[[[[[]]]]]]]]");
}

TEST(ReleaseDocumentTest, NewerReleaseNeedsADifferentLaterRelease) {
  const std::string local = document("");
  const std::string other(64, 'b');
  auto remote = [&](const std::string& release, int published) {
    return R"({"schema":1,"release":")" + release + R"(","publishedAt":)" + std::to_string(published) + "}";
  };
  EXPECT_TRUE(isNewerRelease(local, remote(other, 1700000001)));
  // An equal time is not later, so 1700000000 against 1700000000 gives false, while one second
  // more gives true above.
  EXPECT_FALSE(isNewerRelease(local, remote(other, 1700000000)));
  EXPECT_FALSE(isNewerRelease(local, remote(other, 1600000000)));
  EXPECT_FALSE(isNewerRelease(local, remote(kRelease, 1800000000)));
  EXPECT_FALSE(isNewerRelease("", remote(other, 1800000000)));
}

TEST(ReleaseDocumentTest, InstallerFactsAreChecked) {
  // The size is passed as raw JSON text, so a row can supply a quoted string or a negative number
  // as well as a plain one.
  auto installer = [](const std::string& size, const std::string& digest) {
    return document(R"(,"installer":{"size":)" + size + R"(,"sha256":")" + digest + R"("})");
  };
  const InstallerFacts facts = installerFacts(installer("536870912", kDigest));
  EXPECT_EQ(facts.size, 536870912u);
  EXPECT_EQ(facts.sha256, kDigest);
  EXPECT_EQ(installerFacts(installer("2", kDigest)).size, 2u);
  // Accepted sizes run from 2 to 536870912 (512 * 1024 * 1024), so 1 and 536870913 fall just
  // outside. A wrong type or a negative size gets a different message from a number out of range.
  const std::vector<std::pair<std::string, std::string>> refusals = {
      {document(""), "Missing installer metadata"},
      {"{}", "Missing installer metadata"},
      {document(R"(,"installer":[1])"), "Invalid installer metadata"},
      {installer("\"9\"", kDigest), "Invalid installer metadata"},
      {installer("-2", kDigest), "Invalid installer metadata"},
      {installer("1", kDigest), "Invalid installer size or digest"},
      {installer("536870913", kDigest), "Invalid installer size or digest"},
      {installer("100", std::string(64, 'D')), "Invalid installer size or digest"},
  };
  for (const auto& [text, message] : refusals) {
    try {
      installerFacts(text);
      // Reached only when nothing was thrown; without it an accepted document would pass
      // unnoticed.
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), message) << text;
    }
  }
}

}  // namespace
}  // namespace yorl
