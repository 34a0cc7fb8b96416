// The content load started before the toolkit: its catalogs and then the whole load handed to the folder it read,
// once, and its errors thrown where the window takes it.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/early_content.h"
#include "content/database.h"
#include "game/base/start_menu_words.h"

namespace yorl {
namespace {

const std::filesystem::path kData = ORVANE_DATA_DIR;

TEST(EarlyContent, HandsItsLoadOnceToTheFolderItRead) {
  EXPECT_EQ(EarlyContent::take(kData), nullptr);
  // A load nobody takes is awaited and forgotten when its owner goes.
  { const EarlyContent unused(kData); }
  EXPECT_EQ(EarlyContent::take(kData), nullptr);

  const EarlyContent early(kData);
  // Another folder is the window's own to read.
  EXPECT_EQ(EarlyContent::take(kData / "locales"), nullptr);
  const std::unique_ptr<Database> taken = EarlyContent::take(kData);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->moves.size(), Database::load(kData).moves.size());
  EXPECT_FALSE(taken->moves.empty());
  EXPECT_EQ(taken->localization.fixedLanguage("de").text("multiplayer.channel.general", "General"), "Allgemein");
  EXPECT_EQ(EarlyContent::take(kData), nullptr);
}

TEST(EarlyContent, HandsItsCatalogsOverWhileTheRestLoads) {
  EXPECT_FALSE(EarlyContent::takeCatalogs(kData).has_value()) << "no load runs";
  const EarlyContent early(kData);
  EXPECT_FALSE(EarlyContent::takeCatalogs(kData / "locales").has_value());
  const std::optional<Localization> catalogs = EarlyContent::takeCatalogs(kData);
  ASSERT_TRUE(catalogs.has_value());
  EXPECT_EQ(catalogs->fixedLanguage("de").text("menu.new", "New game"), "Neues Spiel");
  // The whole load is still the window's to take.
  const std::unique_ptr<Database> taken = EarlyContent::take(kData);
  ASSERT_NE(taken, nullptr);
  EXPECT_FALSE(taken->moves.empty());
}

// The catalogs handed over early are only the files that hold the start menu's words: in every language and every
// form of the menu they must say what the whole catalogs say, or a key moved to another file would be heard in
// English, or the game's start menu would repeat itself once the game is built.
TEST(EarlyContent, ItsCatalogsSayTheStartMenuAsTheWholeCatalogsDo) {
  const EarlyContent early(kData);
  const std::optional<Localization> catalogs = EarlyContent::takeCatalogs(kData);
  ASSERT_TRUE(catalogs.has_value());
  Localization whole;
  whole.loadCatalogs(kData / "locales");
  struct Case {
    const char* language;
    bool multiplayer;
    bool oneDrive;
  };
  for (const Case& menu : {Case{"en", true, false}, Case{"en", false, true}, Case{"de", true, false},
                           Case{"de", true, true}, Case{"de", false, false}}) {
    SCOPED_TRACE(std::string(menu.language) + (menu.multiplayer ? " with rooms" : "") +
                 (menu.oneDrive ? " with OneDrive" : ""));
    const std::string expected =
        startMenuFirstWords(whole.fixedLanguage(menu.language), menu.multiplayer, menu.oneDrive);
    EXPECT_EQ(startMenuFirstWords(catalogs->fixedLanguage(menu.language), menu.multiplayer, menu.oneDrive), expected);
    const std::vector<std::string> entries = startMenuEntries(menu.multiplayer, menu.oneDrive);
    EXPECT_EQ(startMenuLabels(catalogs->fixedLanguage(menu.language), entries),
              startMenuLabels(whole.fixedLanguage(menu.language), entries));
  }
  ASSERT_NE(EarlyContent::take(kData), nullptr);
}

// A start menu file that cannot be read costs only the early words: the whole load still runs and ends as a load of
// its own would.
TEST(EarlyContent, WithoutAStartMenuFileItHandsNoCatalogsButStillLoads) {
  const std::filesystem::path copy = std::filesystem::path(testing::TempDir()) / "orvane-early-content-data";
  std::filesystem::remove_all(copy);
  std::filesystem::copy(kData, copy, std::filesystem::copy_options::recursive);
  ASSERT_TRUE(std::filesystem::remove(copy / "locales" / "de" / "session.json"));
  const auto outcome = [](const std::function<std::unique_ptr<Database>()>& load) -> std::string {
    try {
      const std::unique_ptr<Database> database = load();
      return database == nullptr ? "nothing" : "moves " + std::to_string(database->moves.size());
    } catch (const std::exception& error) {
      return error.what();
    }
  };
  const std::string expected = outcome([&] { return std::make_unique<Database>(Database::load(copy)); });
  {
    const EarlyContent early(copy);
    EXPECT_FALSE(EarlyContent::takeCatalogs(copy).has_value());
    EXPECT_EQ(outcome([&] { return EarlyContent::take(copy); }), expected);
  }
  std::filesystem::remove_all(copy);
}

// Counts the calls of a waiter and lets the test wait for the first.
struct LoadedCalls {
  std::mutex mutex;
  std::condition_variable changed;
  int count = 0;
  std::function<void()> call() {
    return [this] {
      const std::lock_guard lock(mutex);
      ++count;
      changed.notify_all();
    };
  }
  bool waitForOne() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(60), [this] { return count > 0; });
  }
};

TEST(EarlyContent, TellsItsWaiterOnceTheLoadEnds) {
  LoadedCalls alone;
  EXPECT_EQ(EarlyContent::whenLoaded(kData, alone.call()), nullptr);
  EXPECT_EQ(alone.count, 1) << "without an early load the window takes the content at once";

  {
    const EarlyContent early(kData);
    LoadedCalls other;
    EXPECT_EQ(EarlyContent::whenLoaded(kData / "locales", other.call()), nullptr);
    EXPECT_EQ(other.count, 1) << "another folder is the window's own to read";

    LoadedCalls waiter;
    const std::shared_ptr<void> handle = EarlyContent::whenLoaded(kData, waiter.call());
    ASSERT_TRUE(waiter.waitForOne());
    const std::unique_ptr<Database> taken = EarlyContent::take(kData);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->moves.empty());
    EXPECT_EQ(waiter.count, 1);
  }

  // A waiter that went before the load ended is not called; one that comes after the end is called at once.
  LoadedCalls gone;
  LoadedCalls late;
  {
    const EarlyContent early(kData);
    std::shared_ptr<void> handle = EarlyContent::whenLoaded(kData, gone.call());
    const bool waiting = handle != nullptr;
    handle.reset();
    ASSERT_NE(EarlyContent::take(kData), nullptr);
    EXPECT_EQ(gone.count, waiting ? 0 : 1) << "a withdrawn call never comes";
    EXPECT_EQ(EarlyContent::whenLoaded(kData, late.call()), nullptr);
    EXPECT_EQ(late.count, 1);
  }
}

TEST(EarlyContent, AFaultyFolderFailsWhereTheWindowTakesIt) {
  const std::filesystem::path missing = std::filesystem::path(testing::TempDir()) / "orvane-no-such-data";
  std::string expected = "no error";
  try {
    Database::load(missing);
  } catch (const std::exception& error) {
    expected = error.what();
  }
  ASSERT_NE(expected, "no error");
  const EarlyContent early(missing);
  EXPECT_FALSE(EarlyContent::takeCatalogs(missing).has_value()) << "a load that failed before its catalogs has none";
  try {
    EarlyContent::take(missing);
    ADD_FAILURE() << "the load of a missing folder succeeded";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()), expected);
  }
}

}  // namespace
}  // namespace yorl
