// The protected sign-in file: sealing and reading back, the size limits, the registration check, the path rule, and
// the save lock that tells a save in progress from the leftover of an interrupted one.
#include "cloud/sign_in_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <fstream>
#include <functional>

#include "cloud/onedrive_test_support.h"
#include "platform/file_lock.h"
#include "support/temp_folder.h"

namespace yorl::onedrive {
namespace {

using testing::failureOf;

// Reads the file as raw bytes. A file that can't be opened gives an empty string, just like an
// empty file, so callers that index into the result need a save to have worked before.
std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder, without
// a sign-in or a key from another test.
class SignInStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_.path("onedrive/auth.bin"); }
  // Each call builds a new store over the same path. What a later load returns therefore comes
  // from the file, not from something an earlier store object still held.
  SignInStore store(const std::string& clientId = "client-1") const { return SignInStore(file(), clientId); }

  test::TempFolder folder_;
};

TEST_F(SignInStoreTest, SavedSecretComesBackSealedAndNothingTemporaryStays) {
  // Nothing stored is a normal answer, not an error: load gives an empty optional.
  EXPECT_EQ(store().load(), std::nullopt);
  store().save("refresh-secret-1");
  EXPECT_EQ(store().load(), std::optional<std::string>("refresh-secret-1"));
  const std::string sealed = bytesOf(file());
  EXPECT_EQ(sealed.find("refresh-secret-1"), std::string::npos);
  // The registration's id is sealed along with the secret, so neither can be read in the file's
  // bytes.
  EXPECT_EQ(sealed.find("client-1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.path("onedrive/auth.bin.tmp")));
  EXPECT_FALSE(std::filesystem::exists(folder_.path("onedrive/auth.bin.lock")));
  struct stat key {};
  ASSERT_EQ(::stat(folder_.path("onedrive/auth.key").c_str(), &key), 0);
  // The mask drops the file type bits and leaves the permissions; 0600 lets the owner alone read
  // and write the key.
  EXPECT_EQ(key.st_mode & 0777, 0600u);

  store().save("refresh-secret-2");
  EXPECT_EQ(store().load(), std::optional<std::string>("refresh-secret-2"));
  store().remove();
  EXPECT_FALSE(std::filesystem::exists(file()));
  // Removing a sign-in that is already gone has to pass quietly, as an exception here would fail
  // the test.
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
  // 1048576 bytes is the largest size still read: it gets as far as decryption and fails there.
  // One byte more is refused with the size text instead.
  folder_.write("onedrive/auth.bin", std::string(1048576, 'x'));
  EXPECT_EQ(failureOf([&] { store().load(); }), decrypt);
  // Refused by its size alone: a sparse file is never read.
  std::filesystem::resize_file(file(), 1048577);
  EXPECT_EQ(failureOf([&] { store().load(); }, &german), "The saved OneDrive sign-in is too large.");
  EXPECT_EQ(german, "Die gespeicherte OneDrive-Anmeldung ist zu groß.");

  store().save("secret");
  std::string damaged = bytesOf(file());
  // Flips one bit in the middle and keeps the length, so only a check of the sealed content can
  // notice the change.
  damaged[damaged.size() / 2] ^= 1;
  folder_.write("onedrive/auth.bin", damaged);
  EXPECT_EQ(failureOf([&] { store().load(); }), decrypt);

  // A new save first replaces the damaged file, which leaves the key's permissions as the only
  // thing wrong in the next load.
  store().save("secret");
  // Adding the bit to 0600 gives 0604: the key's bytes are still right, yet the load refuses it
  // because others may read it.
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
  EXPECT_EQ(german, "Die gespeicherte OneDrive-Anmeldung gehört zu einer anderen App-Registrierung.");
  // The constructor itself refuses an empty registration or an empty path, before any file is
  // touched.
  EXPECT_EQ(failureOf([&] { SignInStore(file(), ""); }), "The OneDrive sign-in configuration is missing.");
  EXPECT_EQ(failureOf([&] { SignInStore("", "client-1"); }), "The OneDrive sign-in configuration is missing.");
}

TEST_F(SignInStoreTest, SecretsUpToHalfAMebibyteAreKept) {
  // 524288 is 512 * 1024, the longest secret accepted; the same text with one more byte is refused
  // below.
  const std::string largest(524288, 's');
  store().save(largest);
  EXPECT_EQ(store().load(), largest);
  std::string german;
  EXPECT_EQ(failureOf([&] { store().save(largest + "s"); }, &german), "The OneDrive sign-in is invalid.");
  EXPECT_EQ(german, "Die OneDrive-Anmeldung ist ungültig.");
  EXPECT_EQ(failureOf([&] { store().save(""); }), "The OneDrive sign-in is invalid.");
  // The two refused saves left the stored sign-in as it was.
  EXPECT_EQ(store().load(), largest);
}

TEST_F(SignInStoreTest, FolderReachedThroughALinkIsRefusedByEveryOperation) {
  std::filesystem::create_directories(folder_.path("real"));
  std::filesystem::create_directory_symlink(folder_.path("real"), folder_.path("linked"));
  // Building the store on a linked path raises nothing; the path is checked when an operation
  // runs.
  const SignInStore linked(folder_.path("linked/auth.bin"), "client-1");
  const std::string refused = "The OneDrive sign-in needs a local path without links.";
  std::string german;
  EXPECT_EQ(failureOf([&] { linked.load(); }, &german), refused);
  EXPECT_EQ(german, "Die OneDrive-Anmeldung braucht einen lokalen Pfad ohne Verknüpfungen.");
  EXPECT_EQ(failureOf([&] { linked.save("secret"); }), refused);
  EXPECT_EQ(failureOf([&] { linked.remove(); }), refused);
  // The refused save must not have written through the link either: no sign-in, key, lock or
  // temporary file.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path("real")));
}

// The damage the game's own sign-in file recovers from: loading says so, the next save works (replacing the key,
// never what a link points at, and clearing a folder in the file's place), and the old sign-in is gone.
TEST(SignInStoreDamage, LoadSaysSoAndTheNextSaveWorks) {
  const auto key = [](const std::filesystem::path& auth) { return auth.parent_path() / "auth.key"; };
  // A null loadError stands for the usual text about decryption, which all the damaged keys share.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path& auth)> damage;
    const char* loadError;
  } cases[] = {
      {"key cut short", [&](const auto& auth) { std::filesystem::resize_file(key(auth), 7); }, nullptr},
      {"key readable by others",
       [&](const auto& auth) { std::filesystem::permissions(key(auth), std::filesystem::perms(0644)); }, nullptr},
      {"key of another owner", [&](const auto& auth) { ASSERT_EQ(::chown(key(auth).c_str(), 4321, 4321), 0); },
       nullptr},
      {"key is a folder",
       [&](const auto& auth) {
         // The file has to go first, since a folder can't be created over it. The entry inside
         // makes the new folder non-empty, so removing just the folder itself would fail.
         std::filesystem::remove(key(auth));
         std::filesystem::create_directories(key(auth) / "inside");
       },
       nullptr},
      {"key links to a device",
       [&](const auto& auth) {
         std::filesystem::remove(key(auth));
         // This device never reaches an end, so a load that followed the link and read to the end
         // would not return.
         std::filesystem::create_symlink("/dev/zero", key(auth));
       },
       nullptr},
      {"key links to another file",
       [&](const auto& auth) {
         // Two levels up from the sign-in file, so the link's target lies outside the store's own
         // folder.
         const std::filesystem::path elsewhere = auth.parent_path().parent_path() / "elsewhere.key";
         // The target is a copy of the right key, so the load is refused for the link and not for
         // the key's content.
         std::filesystem::copy_file(key(auth), elsewhere);
         std::filesystem::remove(key(auth));
         std::filesystem::create_symlink(elsewhere, key(auth));
       },
       nullptr},
      {"folder in the file's place",
       [](const auto& auth) {
         std::filesystem::remove(auth);
         std::filesystem::create_directories(auth / "inside");
       },
       "The OneDrive sign-in path is not a file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const SignInStore store(folder.path("onedrive/auth.bin"), "client-1");
    store.save("old-secret");
    // The case with another owner needs the right to give files away, which Linux normally
    // reserves for root.
    c.damage(store.file);
    EXPECT_EQ(failureOf([&] { store.load(); }),
              c.loadError != nullptr ? c.loadError
                                     : "The saved OneDrive sign-in could not be decrypted. Please sign in again.");
    EXPECT_EQ(failureOf([&] { store.save("new-secret"); }), "");
    EXPECT_EQ(store.load(), std::optional<std::string>("new-secret"));
    struct stat made {};
    // lstat looks at the entry itself. With stat, a link left in place would pass for the regular
    // file it points at.
    ASSERT_EQ(::lstat(key(store.file).c_str(), &made), 0);
    EXPECT_TRUE(S_ISREG(made.st_mode));
    EXPECT_EQ(made.st_mode & 0777, 0600u);
    // Matters most for the key given to user 4321: the save must put a key of its own there
    // instead of writing into the old one.
    EXPECT_EQ(made.st_uid, ::geteuid());
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

TEST(SignInStoreDamage, TheFolderIsPrivateWhateverTheUmask) {
  test::TempFolder folder;
  const SignInStore store(folder.path("onedrive/auth.bin"), "client-1");
  // With a umask of 0 the system takes no permissions away, so the 0700 below can only come from
  // the store. The umask belongs to the whole process and is put back after the save.
  const mode_t previous = ::umask(0);
  store.save("secret");
  ::umask(previous);
  struct stat made {};
  ASSERT_EQ(::stat(folder.path("onedrive").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u);
  std::filesystem::permissions(folder.path("onedrive"), std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
  store.save("secret");
  ASSERT_EQ(::stat(folder.path("onedrive").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u) << "a folder left open is closed again by the next save";
}

// Only what can never be opened again is dropped after a failed load.
TEST(SignInStoreDamage, OnlyAnUnusableSignInIsDropped) {
  test::TempFolder folder;
  const SignInStore store(folder.path("onedrive/auth.bin"), "client-1");
  EXPECT_FALSE(store.dropUnusable()) << "nothing stored";
  store.save("secret");
  // A key others can read makes the stored sign-in unusable for good, so here it is dropped.
  std::filesystem::permissions(folder.path("onedrive/auth.key"), std::filesystem::perms(0644));
  EXPECT_TRUE(store.dropUnusable());
  EXPECT_FALSE(std::filesystem::exists(store.file));
  std::filesystem::create_directories(folder.path("real"));
  std::filesystem::create_directory_symlink(folder.path("real"), folder.path("linked"));
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next line looks at it.
  std::ofstream(folder.path("real/auth.bin")) << "sealed";
  // Here the path is refused, which says nothing about the sign-in itself, so the file stays.
  EXPECT_FALSE(SignInStore(folder.path("linked/auth.bin"), "client-1").dropUnusable());
  EXPECT_TRUE(std::filesystem::exists(folder.path("real/auth.bin")));
}

TEST(SignInStoreDamage, TheParsedSecretIsWipedAfterReading) {
  const std::string plain = R"({"client_id":"client-1","refresh_token":"refresh-secret-0123456789abcdef"})";
  EXPECT_EQ(storedSecret(plain, "client-1"), "refresh-secret-0123456789abcdef");
  EXPECT_EQ(failureOf([&] { storedSecret(plain, "client-2"); }),
            "The saved OneDrive sign-in belongs to another app registration.");
  // The first text is too long for the string's inline buffer, and the second sits in an object
  // within an array, so the wipe has to descend through both kinds of container.
  nlohmann::json document = nlohmann::json::parse(R"({"a":"secret-text-longer-than-a-small-string","b":[{"c":"x"}]})");
  const std::string& text = document["a"].get_ref<const std::string&>();
  // Pointer and length are taken before the wipe, because the text is empty afterwards. The check
  // reads the old bytes through them, so wipeTexts must empty a text without giving up its buffer.
  const char* bytes = text.data();
  const std::size_t size = text.size();
  wipeTexts(document);
  EXPECT_EQ(std::string(bytes, size), std::string(size, '\0')) << "the text's own bytes are overwritten";
  EXPECT_EQ(document, nlohmann::json::parse(R"({"a":"","b":[{"c":""}]})"));
}

TEST_F(SignInStoreTest, LeftoverOfAnInterruptedSaveIsClearedButALiveSaveIsBusy) {
  store().save("old");
  // An interrupted save leaves its folder and payload; nobody holds the lock any more.
  folder_.write("onedrive/auth.bin.tmp/payload", "half");
  store().save("new");
  EXPECT_EQ(store().load(), std::optional<std::string>("new"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path("onedrive/auth.bin.tmp")));

  // This lock and the store's are held in the same process, so they must exclude each other there
  // too, which classic fcntl record locks would not do.
  platform::FileLock other;
  ASSERT_EQ(other.acquire(folder_.path("onedrive/auth.bin.lock")), platform::FileLock::Outcome::locked);
  std::string german;
  EXPECT_EQ(failureOf([&] { store().save("newer"); }, &german), "The OneDrive sign-in store is currently in use.");
  EXPECT_EQ(german, "Der OneDrive-Anmeldespeicher wird gerade verwendet.");
  // Loading doesn't wait for the save lock, and the refused save left the earlier sign-in in
  // place.
  EXPECT_EQ(store().load(), std::optional<std::string>("new"));
  other.release();
  store().save("newer");
  EXPECT_EQ(store().load(), std::optional<std::string>("newer"));
}

}  // namespace
}  // namespace yorl::onedrive
