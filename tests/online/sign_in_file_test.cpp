// The sealed sign-in file: what it keeps, that it keeps it secret, that damage or a careless key is refused, and that
// of savers started together the one told it saved is the one kept.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/sign_in_file.h"
#include "platform/file_lock.h"
#include "support/stored_key.h"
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

// A sign-in as players' disks hold it (sealed outside this code, under the key 00 01 … 1f) still loads.
TEST(SignInFile, LoadsAFileStoredInItsFormat) {
  test::TempFolder folder;
  const SignInFile store(folder.path("online/account.bin"));
  test::writeCountingKey(store.keyFile());
  std::ofstream(store.file(), std::ios::binary) << test::fromHex(
      "4f52565349474e316465666768696a6b6c6d6e6f3339aa09128c38bc04402bcaf6471f8e27b0686be609d1488583c33f9acd"
      "8735fd9c56948a9abec07d8521c6dc23f151");
  EXPECT_EQ(store.load(), R"({"token":"t","username":"Rowan"})");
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

// Whatever damage the key has, loading names it and the next save replaces the key (never what a link points at),
// after which the new sign-in loads.
TEST(SignInFile, ASaveReplacesADamagedOrUnsafeKey) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"cut short", [](const auto& key) { std::filesystem::resize_file(key, 7); }},
      {"empty", [](const auto& key) { std::filesystem::resize_file(key, 0); }},
      {"readable by the group",
       [](const auto& key) {
         std::filesystem::permissions(key, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
       }},
      {"writable by others",
       [](const auto& key) {
         std::filesystem::permissions(key, std::filesystem::perms::others_write, std::filesystem::perm_options::add);
       }},
      {"a folder",
       [](const auto& key) {
         std::filesystem::remove(key);
         std::filesystem::create_directories(key / "inside");
       }},
      {"a link to a device",
       [](const auto& key) {
         std::filesystem::remove(key);
         std::filesystem::create_symlink("/dev/zero", key);
       }},
      {"a link to a good key elsewhere",
       [](const auto& key) {
         std::filesystem::copy_file(key, key.parent_path().parent_path() / "elsewhere.key");
         std::filesystem::remove(key);
         std::filesystem::create_symlink(key.parent_path().parent_path() / "elsewhere.key", key);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const SignInFile store(folder.path("online/account.bin"));
    store.save(R"({"token":"old"})");
    c.damage(store.keyFile());
    EXPECT_THROW(store.load(), std::runtime_error);
    store.save(R"({"token":"new"})");
    EXPECT_EQ(store.load(), R"({"token":"new"})");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(store.keyFile())));
    EXPECT_EQ(modeOf(store.keyFile()), 0600u);
  }
  // The device a link pointed at is untouched, and so is a key file elsewhere.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

TEST(SignInFile, TheFolderIsPrivateWhateverTheUmask) {
  test::TempFolder folder;
  const mode_t previous = ::umask(0);
  const SignInFile store(folder.path("online/account.bin"));
  store.save("{}");
  ::umask(previous);
  EXPECT_EQ(modeOf(folder.path("online")), 0700u);
  EXPECT_EQ(modeOf(store.keyFile()), 0600u);
  EXPECT_EQ(modeOf(store.file()), 0600u);

  // A folder left open to others is closed again by the next save.
  std::filesystem::permissions(folder.path("online"), std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
  store.save("{}");
  EXPECT_EQ(modeOf(folder.path("online")), 0700u);
}

// A folder standing where the sign-in belongs holds no sign-in: loading says so, and the next save takes its place.
TEST(SignInFile, AFolderInTheFilesPlaceIsClearedByTheNextSave) {
  test::TempFolder folder;
  const SignInFile store(folder.path("online/account.bin"));
  std::filesystem::create_directories(store.file() / "inside");
  EXPECT_THROW(store.load(), std::runtime_error);
  store.save(R"({"token":"new"})");
  EXPECT_EQ(store.load(), R"({"token":"new"})");
  EXPECT_EQ(modeOf(store.file()), 0600u);
}

// How a saver's save ended.
enum class Saved { kept, inUse, failed };

Saved saveOnce(const SignInFile& store, const std::string& text) {
  try {
    store.save(text);
    return Saved::kept;
  } catch (const SignInInUse&) {
    return Saved::inUse;
  } catch (const std::exception&) {
    return Saved::failed;
  }
}

// The savers of one round, started together as threads of this process or as processes of their own.
std::vector<Saved> saveTogether(const SignInFile& store, const std::vector<std::string>& texts, bool processes) {
  std::vector<Saved> outcomes(texts.size(), Saved::failed);
  if (!processes) {
    std::atomic<bool> go{false};
    std::vector<std::thread> savers;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      savers.emplace_back([&, i] {
        while (!go.load()) std::this_thread::yield();
        outcomes[i] = saveOnce(store, texts[i]);
      });
    }
    go = true;
    for (std::thread& saver : savers) saver.join();
    return outcomes;
  }
  // Each child waits on the pipe until the parent closes it, then saves and tells how it ended by its status.
  int start[2];
  if (::pipe(start) != 0) throw std::runtime_error("no pipe");
  std::vector<pid_t> children;
  for (const std::string& text : texts) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("no fork");
    if (child == 0) {
      ::close(start[1]);
      char byte = 0;
      while (::read(start[0], &byte, 1) < 0) {
      }
      ::_exit(static_cast<int>(saveOnce(store, text)));
    }
    children.push_back(child);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (std::size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    if (::waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status) && WEXITSTATUS(status) <= 2)
      outcomes[i] = static_cast<Saved>(WEXITSTATUS(status));
  }
  return outcomes;
}

// Savers started together: each is kept or told the sign-in is in use, never refused otherwise, and the file holds the
// text of a saver told it was kept. ORVANE_SIGN_IN_RACE_ROUNDS raises the rounds of each case (3000 for a long run).
TEST(SignInFile, OfSaversStartedTogetherTheOneToldItSavedIsKept) {
  const char* asked = std::getenv("ORVANE_SIGN_IN_RACE_ROUNDS");
  const int rounds = asked != nullptr ? std::atoi(asked) : 150;
  const struct {
    const char* name;
    std::size_t savers;
    bool processes;
  } cases[] = {
      {"two threads", 2, false}, {"eight threads", 8, false}, {"two processes", 2, true}, {"four processes", 4, true}};
  for (const auto& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer sees what one process does with its memory: savers in processes of their own meet only in the
    // file, and each start of one copies the sanitizer's shadow of the whole process. The normal build (which builds
    // this source because of this line) runs every case.
    if (c.processes) continue;
#endif
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const SignInFile store(folder.path("online/account.bin"));
    store.save("before");
    int wrong = 0;
    int refused = 0;
    int contended = 0;
    for (int round = 0; round < rounds; ++round) {
      std::vector<std::string> texts;
      for (std::size_t i = 0; i < c.savers; ++i)
        texts.push_back("round " + std::to_string(round) + " saver " + std::to_string(i));
      const std::optional<std::string> before = store.load();
      const std::vector<Saved> outcomes = saveTogether(store, texts, c.processes);
      const std::optional<std::string> stored = store.load();
      bool heldByAKeptOne = false;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        refused += outcomes[i] == Saved::failed ? 1 : 0;
        contended += outcomes[i] == Saved::inUse ? 1 : 0;
        heldByAKeptOne = heldByAKeptOne || (outcomes[i] == Saved::kept && stored == texts[i]);
      }
      const bool anyKept = std::find(outcomes.begin(), outcomes.end(), Saved::kept) != outcomes.end();
      if (anyKept ? !heldByAKeptOne : stored != before) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "of " << rounds << " rounds";
    EXPECT_EQ(refused, 0) << "a saver was refused for another reason than the one in use";
    EXPECT_GT(contended, 0) << "the savers never met";
  }
}

TEST(SignInFile, ASaveWhileAnotherHoldsTheLockIsToldItIsInUse) {
  test::TempFolder folder;
  const SignInFile store(folder.path("online/account.bin"));
  store.save("first");
  platform::FileLock other;
  ASSERT_EQ(other.acquire(folder.path("online/account.bin.lock")), platform::FileLock::Outcome::locked);
  try {
    store.save("second");
    ADD_FAILURE() << "the save went through";
  } catch (const SignInInUse& busy) {
    EXPECT_STREQ(busy.what(),
                 "Another copy of the game is saving your sign-in right now. It remains valid here until you close "
                 "the game.");
  }
  EXPECT_EQ(store.load(), "first");
  other.release();
  store.save("second");
  EXPECT_EQ(store.load(), "second");
  EXPECT_FALSE(std::filesystem::exists(folder.path("online/account.bin.lock")));
}

TEST(SignInFile, AFolderThatCannotHoldTheFileFailsTheSave) {
  test::TempFolder folder;
  std::ofstream(folder.path("online")) << "not a folder";
  const SignInFile store(folder.path("online/account.bin"));
  EXPECT_THROW(store.save("{}"), std::exception);
}

}  // namespace
}  // namespace yorl
