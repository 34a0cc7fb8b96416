// The content load started before the toolkit: its catalogs and then the whole load handed to the folder it read,
// once, and its errors thrown where the window takes it.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/early_content.h"
#include "content/database.h"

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
  EXPECT_EQ(catalogs->fixedLanguage("de").text("multiplayer.channel.general", "General"), "Allgemein");
  // The whole load is still the window's to take.
  const std::unique_ptr<Database> taken = EarlyContent::take(kData);
  ASSERT_NE(taken, nullptr);
  EXPECT_FALSE(taken->moves.empty());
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
