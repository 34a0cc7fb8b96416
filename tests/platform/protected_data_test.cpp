// Sealed secrets: what comes back under the same key, what another key, a changed byte or an exposed key file give,
// that first uses racing each other seal under one key, the cipher and key file both sealed formats share, and a wipe
// that leaves nothing in a text's room.
#include "platform/protected_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/stored_key.h"
#include "support/temp_folder.h"

namespace yorl::platform {
namespace {

TEST(ProtectedData, AWipeReachesTheRoomBeyondTheText) {
  const struct {
    const char* name;
    std::size_t kept;
  } cases[] = {{"the whole text", 40}, {"a text cut short", 5}, {"a cleared text", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text(40, 's');
    const char* const room = text.data();
    const std::size_t capacity = text.capacity();
    text.resize(c.kept);
    wipeBytes(text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.data(), room) << "the wipe keeps the text's own room";
    EXPECT_EQ(std::string(room, capacity), std::string(capacity, '\0'));
  }
}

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

// A blob as players' disks hold it (sealed outside this code, under the key 00 01 … 1f) still opens.
TEST(ProtectedData, OpensABlobStoredInItsFormat) {
  const test::TempFolder folder;
  const std::filesystem::path key = folder.path("user/seal.key");
  test::writeCountingKey(key);
  const std::string blob = test::fromHex(
      "4f525650524f54310000000e53746f726564207369676e2d696e6465666768696a6b6c6d6e6f3a7eb8141c9a3eb34a0d348db4f7f92582"
      "fa65a9534bfcf70970b3b860");
  EXPECT_EQ(unprotectData(blob, key), "refresh-token");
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

// The cipher under both sealed formats: what opens is exactly what was sealed under that key and header.
TEST(ProtectedData, SealedBytesOpenOnlyWhole) {
  const std::string key(32, 'k');
  const std::string header = "HEAD\x01";
  const std::string plain("sign\0in", 7);
  const std::optional<std::string> sealed = sealWithKey(key, header, plain);
  ASSERT_TRUE(sealed);
  ASSERT_TRUE(sealed->starts_with(header));
  EXPECT_EQ(sealed->find("sign"), std::string::npos);
  EXPECT_NE(sealWithKey(key, header, plain), sealed) << "a fresh nonce each time";

  const auto flipped = [&](std::size_t at) {
    std::string bytes = *sealed;
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
    return bytes;
  };
  const struct {
    const char* name;
    std::string key;
    std::string sealed;
    std::size_t headerSize;
    std::optional<std::string> opened;
  } cases[] = {
      {"round trip", key, *sealed, header.size(), plain},
      {"empty text", key, sealWithKey(key, "", "").value_or("?"), 0, std::string()},
      {"flipped header byte", key, flipped(1), header.size(), std::nullopt},
      {"flipped nonce byte", key, flipped(header.size()), header.size(), std::nullopt},
      {"flipped text byte", key, flipped(header.size() + 14), header.size(), std::nullopt},
      {"flipped tag byte", key, flipped(sealed->size() - 1), header.size(), std::nullopt},
      {"header counted short", key, *sealed, header.size() - 1, std::nullopt},
      {"wrong key", std::string(31, 'k') + 'j', *sealed, header.size(), std::nullopt},
      {"not a key", std::string(16, 'k'), *sealed, header.size(), std::nullopt},
      {"truncated tag", key, sealed->substr(0, sealed->size() - 1), header.size(), std::nullopt},
      {"truncated to the header", key, header, header.size(), std::nullopt},
      {"header longer than the bytes", key, *sealed, sealed->size() + 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(openWithKey(c.key, c.sealed, c.headerSize), c.opened);
  }
  EXPECT_EQ(sealWithKey(std::string(16, 'k'), header, plain), std::nullopt);
}

// What stands in a key file's place, as the reader sees it and what a sealer that repairs leaves there.
TEST(ProtectedData, KeyFilesAreReadOnlyWhenSafe) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> place;
    UserKeyState read;
  } cases[] = {
      {"nothing", [](const auto&) {}, UserKeyState::missing},
      {"a good key", [](const auto& key) { ASSERT_TRUE(protectData("x", "", key)); }, UserKeyState::ready},
      {"cut short",
       [](const auto& key) {
         ASSERT_TRUE(protectData("x", "", key));
         std::filesystem::resize_file(key, 31);
       },
       UserKeyState::damaged},
      {"readable by others",
       [](const auto& key) {
         ASSERT_TRUE(protectData("x", "", key));
         std::filesystem::permissions(key, std::filesystem::perms::others_read, std::filesystem::perm_options::add);
       },
       UserKeyState::unsafe},
      {"a folder", [](const auto& key) { std::filesystem::create_directories(key / "inside"); }, UserKeyState::damaged},
      {"a link", [](const auto& key) { std::filesystem::create_symlink("/dev/zero", key); }, UserKeyState::damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TempFolder folder;
    const std::filesystem::path key = folder.path("keys/user.key");
    std::filesystem::create_directories(key.parent_path());
    c.place(key);
    const UserKey read = readUserKey(key);
    EXPECT_EQ(read.state, c.read);
    EXPECT_EQ(read.bytes.size(), c.read == UserKeyState::ready ? 32u : 0u);

    const UserKey kept = userKeyForSealing(key, UserKeyRepair::none);
    EXPECT_EQ(kept.state, c.read == UserKeyState::missing ? UserKeyState::ready : c.read);
    const UserKey repaired = userKeyForSealing(key, UserKeyRepair::replaceBad);
    ASSERT_EQ(repaired.state, UserKeyState::ready);
    EXPECT_EQ(readUserKey(key).bytes, repaired.bytes);
    if (c.read == UserKeyState::ready) {
      EXPECT_EQ(repaired.bytes, read.bytes) << "a good key is kept";
    }
    struct stat info {};
    ASSERT_EQ(::lstat(key.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
}

}  // namespace
}  // namespace yorl::platform
