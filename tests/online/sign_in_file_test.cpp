// The sealed sign-in file: what it keeps, that it keeps it secret, and that damage or a careless key is refused.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "online/sign_in_file.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned modeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 0777;
}

TEST(SignInFile, KeepsTheTextSealedUnderAPrivateKey) {
  test::TempFolder folder;
  const SignInFile store(folder.path("online/account.bin"));
  EXPECT_EQ(store.load(), std::nullopt);
  const std::string text = R"({"token":")" + std::string(64, 'c') + R"(","username":"Rowan"})";
  store.save(text);
  EXPECT_EQ(store.load(), text);
  EXPECT_EQ(modeOf(store.keyFile()), 0600u);
  EXPECT_EQ(modeOf(store.file()), 0600u);
  EXPECT_EQ(bytesOf(store.file()).find("Rowan"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path("online/account.bin.tmp")));

  // A second save seals afresh under the same key.
  const std::string first = bytesOf(store.file());
  store.save(text);
  EXPECT_NE(bytesOf(store.file()), first);
  EXPECT_EQ(SignInFile(store.file()).load(), text);

  store.remove();
  EXPECT_FALSE(std::filesystem::exists(store.file()));
  EXPECT_EQ(store.load(), std::nullopt);
  store.remove();  // nothing there: no failure
}

TEST(SignInFile, DamageAndCarelessKeysAreRefused) {
  test::TempFolder folder;
  const SignInFile store(folder.path("online/account.bin"));
  store.save(R"({"token":"","username":"x"})");
  const std::string sealed = bytesOf(store.file());

  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = sealed;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 1);
  std::string badTag = sealed;
  badTag.back() = static_cast<char>(badTag.back() ^ 0x80);
  const Case cases[] = {{"flipped byte", flipped},
                        {"changed tag", badTag},
                        {"cut short", sealed.substr(0, 20)},
                        {"other format", "plain text"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(store.file(), std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_THROW(store.load(), std::runtime_error);
  }

  std::ofstream(store.file(), std::ios::binary | std::ios::trunc) << sealed;
  EXPECT_NO_THROW(store.load());
  std::filesystem::permissions(store.keyFile(), std::filesystem::perms::group_read, std::filesystem::perm_options::add);
  EXPECT_THROW(store.load(), std::runtime_error);
  std::filesystem::remove(store.keyFile());
  EXPECT_THROW(store.load(), std::runtime_error);
}

TEST(SignInFile, AFolderThatCannotHoldTheFileFailsTheSave) {
  test::TempFolder folder;
  std::ofstream(folder.path("online")) << "not a folder";
  const SignInFile store(folder.path("online/account.bin"));
  EXPECT_THROW(store.save("{}"), std::exception);
}

}  // namespace
}  // namespace yorl
