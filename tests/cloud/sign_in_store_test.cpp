// The protected sign-in file: sealing and reading back, the size limits, the registration check, the path rule, and
// the save lock that tells a save in progress from the leftover of an interrupted one.
#include "cloud/sign_in_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "cloud/onedrive_test_support.h"
#include "platform/file_lock.h"
#include "support/temp_folder.h"

namespace yorl::onedrive {
namespace {

using testing::failureOf;

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SignInStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_.path("onedrive/auth.bin"); }
  SignInStore store(const std::string& clientId = "client-1") const { return SignInStore(file(), clientId); }

  test::TempFolder folder_;
};

TEST_F(SignInStoreTest, SavedSecretComesBackSealedAndNothingTemporaryStays) {
  EXPECT_EQ(store().load(), std::nullopt);
  store().save("refresh-secret-1");
  EXPECT_EQ(store().load(), std::optional<std::string>("refresh-secret-1"));
  const std::string sealed = bytesOf(file());
  EXPECT_EQ(sealed.find("refresh-secret-1"), std::string::npos);
  EXPECT_EQ(sealed.find("client-1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.path("onedrive/auth.bin.tmp")));
  EXPECT_FALSE(std::filesystem::exists(folder_.path("onedrive/auth.bin.lock")));
  struct stat key {};
  ASSERT_EQ(::stat(folder_.path("onedrive/auth.key").c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);

  store().save("refresh-secret-2");
  EXPECT_EQ(store().load(), std::optional<std::string>("refresh-secret-2"));
  store().remove();
  EXPECT_FALSE(std::filesystem::exists(file()));
  store().remove();
  EXPECT_EQ(store().load(), std::nullopt);
}

TEST_F(SignInStoreTest, UnreadableFilesAreRefusedWithTheirOwnTexts) {
  const std::string decrypt = "The saved OneDrive sign-in could not be decrypted. Please sign in again.";
  std::string german;
  folder_.write("onedrive/auth.bin", "");
  EXPECT_EQ(failureOf([&] { store().load(); }, &german), decrypt);
  EXPECT_EQ(german,
            "Die gespeicherte OneDrive-Anmeldung konnte nicht entschlüsselt werden. Bitte melde dich erneut an.");
  folder_.write("onedrive/auth.bin", std::string(1048576, 'x'));
  EXPECT_EQ(failureOf([&] { store().load(); }), decrypt);
  // Refused by its size alone: a sparse file is never read.
  std::filesystem::resize_file(file(), 1048577);
  EXPECT_EQ(failureOf([&] { store().load(); }, &german), "The saved OneDrive sign-in is too large.");
  EXPECT_EQ(german, "Gespeicherte OneDrive-Anmeldung ist zu groß.");

  store().save("secret");
  std::string damaged = bytesOf(file());
  damaged[damaged.size() / 2] ^= 1;
  folder_.write("onedrive/auth.bin", damaged);
  EXPECT_EQ(failureOf([&] { store().load(); }), decrypt);

  store().save("secret");
  std::filesystem::permissions(folder_.path("onedrive/auth.key"), std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(failureOf([&] { store().load(); }), decrypt);
  std::filesystem::remove(folder_.path("onedrive/auth.key"));
  EXPECT_EQ(failureOf([&] { store().load(); }), decrypt);
}

TEST_F(SignInStoreTest, AnotherRegistrationsSignInIsNotUsed) {
  store("client-1").save("secret");
  std::string german;
  EXPECT_EQ(failureOf([&] { store("client-2").load(); }, &german),
            "The saved OneDrive sign-in belongs to another app registration.");
  EXPECT_EQ(german, "Gespeicherte OneDrive-Anmeldung gehört zu einer anderen Appregistrierung.");
  EXPECT_EQ(failureOf([&] { SignInStore(file(), ""); }), "The OneDrive sign-in configuration is missing.");
  EXPECT_EQ(failureOf([&] { SignInStore("", "client-1"); }), "The OneDrive sign-in configuration is missing.");
}

TEST_F(SignInStoreTest, SecretsUpToHalfAMebibyteAreKept) {
  const std::string largest(524288, 's');
  store().save(largest);
  EXPECT_EQ(store().load(), largest);
  std::string german;
  EXPECT_EQ(failureOf([&] { store().save(largest + "s"); }, &german), "The OneDrive sign-in is invalid.");
  EXPECT_EQ(german, "OneDrive-Anmeldung ist ungültig.");
  EXPECT_EQ(failureOf([&] { store().save(""); }), "The OneDrive sign-in is invalid.");
  EXPECT_EQ(store().load(), largest);
}

TEST_F(SignInStoreTest, FolderReachedThroughALinkIsRefusedByEveryOperation) {
  std::filesystem::create_directories(folder_.path("real"));
  std::filesystem::create_directory_symlink(folder_.path("real"), folder_.path("linked"));
  const SignInStore linked(folder_.path("linked/auth.bin"), "client-1");
  const std::string refused = "The OneDrive sign-in needs a local path without links.";
  std::string german;
  EXPECT_EQ(failureOf([&] { linked.load(); }, &german), refused);
  EXPECT_EQ(german, "OneDrive-Anmeldung benötigt einen lokalen Pfad ohne Verknüpfungen.");
  EXPECT_EQ(failureOf([&] { linked.save("secret"); }), refused);
  EXPECT_EQ(failureOf([&] { linked.remove(); }), refused);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path("real")));

  std::filesystem::create_directories(file());
  EXPECT_EQ(failureOf([&] { store().load(); }), "The OneDrive sign-in path is not a file.");
  EXPECT_EQ(failureOf([&] { store().save("secret"); }), "The OneDrive sign-in path is not a file.");
}

TEST_F(SignInStoreTest, LeftoverOfAnInterruptedSaveIsClearedButALiveSaveIsBusy) {
  store().save("old");
  // An interrupted save leaves its folder and payload; nobody holds the lock any more.
  folder_.write("onedrive/auth.bin.tmp/payload", "half");
  store().save("new");
  EXPECT_EQ(store().load(), std::optional<std::string>("new"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path("onedrive/auth.bin.tmp")));

  platform::FileLock other;
  ASSERT_EQ(other.acquire(folder_.path("onedrive/auth.bin.lock")), platform::FileLock::Outcome::locked);
  std::string german;
  EXPECT_EQ(failureOf([&] { store().save("newer"); }, &german), "The OneDrive sign-in store is currently in use.");
  EXPECT_EQ(german, "Der OneDrive-Anmeldespeicher wird gerade verwendet.");
  EXPECT_EQ(store().load(), std::optional<std::string>("new"));
  other.release();
  store().save("newer");
  EXPECT_EQ(store().load(), std::optional<std::string>("newer"));
}

}  // namespace
}  // namespace yorl::onedrive
