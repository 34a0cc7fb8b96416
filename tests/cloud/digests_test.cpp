// SHA-256 texts of strings, streams and chunk feeds, and the form of new revision identifiers.
#include "cloud/digests.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "cloud/onedrive_test_support.h"
#include "core/secure_random.h"

namespace yorl::onedrive {
namespace {

constexpr const char* kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

TEST(DigestTextTest, StringsStreamsAndChunksAgree) {
  EXPECT_EQ(sha256(""), kEmptyDigest);
  std::istringstream empty;
  EXPECT_EQ(sha256Stream(empty), kEmptyDigest);
  EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A stream longer than one block, and the same bytes fed in uneven chunks with empty ones between.
  const std::string large(200000, 'q');
  std::istringstream stream(large);
  const std::string whole = sha256(large);
  EXPECT_EQ(sha256Stream(stream), whole);
  EXPECT_EQ(hashChunks([&](const ChunkSink& sink) {
              sink(std::string_view(large).substr(0, 7));
              sink({});
              sink(std::string_view(large).substr(7));
            }),
            whole);
  // Reading starts at the stream's current position.
  std::istringstream partial("xxabc");
  partial.seekg(2);
  EXPECT_EQ(sha256Stream(partial), sha256("abc"));
}

TEST(DigestTextTest, FailedStreamIsRefused) {
  std::istringstream broken("abc");
  broken.setstate(std::ios::badbit);
  EXPECT_THROW(
      {
        try {
          sha256Stream(broken);
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "Hash input read failed");
          throw;
        }
      },
      std::runtime_error);
  std::istringstream ended("");
  ended.setstate(std::ios::failbit | std::ios::eofbit);
  EXPECT_EQ(sha256Stream(ended), kEmptyDigest);
}

TEST(RevisionIdTest, VersionFourFormAndSecureSource) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = newRevisionId();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
  // All-ones bytes still come out as version 4, variant 1.
  SecureRandomSource previous = replaceSecureRandomSource([](std::span<std::byte> bytes) {
    for (std::byte& b : bytes) b = std::byte{0xFF};
    return true;
  });
  EXPECT_EQ(newRevisionId(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  replaceSecureRandomSource([](std::span<std::byte>) { return false; });
  std::string german;
  EXPECT_EQ(testing::failureOf([] { newRevisionId(); }, &german), "The revision identifier could not be created.");
  EXPECT_EQ(german, "Die Revisionskennung konnte nicht erzeugt werden.");
  replaceSecureRandomSource(previous);
}

}  // namespace
}  // namespace yorl::onedrive
