// Sealed secrets: what comes back under the same key, what another key, a changed byte or an exposed key file give,
// and that first uses racing each other seal under one key.
#include "platform/protected_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace yorl::platform {
namespace {

TEST(ProtectedData, SealedBytesOpenOnlyUnderTheirKey) {
  const test::TempFolder folder;
  const std::filesystem::path key = folder.path("user/seal.key");
  const std::string secret("refresh\0token", 13);
  const std::optional<std::string> blob = protectData(secret, "Description", key);
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->find("refresh"), std::string::npos);
  EXPECT_EQ(unprotectData(*blob, key), std::optional<std::string>(secret));
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);

  EXPECT_EQ(unprotectData(*blob, folder.path("other.key")), std::nullopt);
  ASSERT_TRUE(protectData("x", "", folder.path("other.key")));
  EXPECT_EQ(unprotectData(*blob, folder.path("other.key")), std::nullopt);
  for (const std::size_t at : {std::size_t{0}, std::size_t{10}, blob->size() / 2, blob->size() - 1}) {
    std::string changed = *blob;
    changed[at] ^= 1;
    EXPECT_EQ(unprotectData(changed, key), std::nullopt) << at;
  }
  EXPECT_EQ(unprotectData("", key), std::nullopt);
  EXPECT_EQ(unprotectData(blob->substr(0, 30), key), std::nullopt);

  std::filesystem::permissions(key, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
  EXPECT_EQ(unprotectData(*blob, key), std::nullopt);
  EXPECT_EQ(protectData("x", "", key), std::nullopt);
}

TEST(ProtectedData, RacingFirstUsesShareOneKey) {
  const test::TempFolder folder;
  const std::filesystem::path key = folder.path("seal.key");
  std::vector<std::optional<std::string>> blobs(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < blobs.size(); ++i) {
    threads.emplace_back([&, i] { blobs[i] = protectData("secret " + std::to_string(i), "", key); });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < blobs.size(); ++i) {
    ASSERT_TRUE(blobs[i]) << i;
    EXPECT_EQ(unprotectData(*blobs[i], key), "secret " + std::to_string(i));
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace yorl::platform
