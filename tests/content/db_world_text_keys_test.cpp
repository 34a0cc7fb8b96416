// World text keys of the content tables: room description pools, inline text or reference, and the key
// builders with their English catalog and context checks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalog_files.h"
#include "content/world_text_keys.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::TempFolder;

using testing::expectError;

// Ids are kept exactly as written, blanks included, so " cave " and "cave" would be different
// entries. The carriage return is not part of the text.
TEST(RoomDescriptionPool, ReadsTwoColumnRows) {
  TempFolder folder;
  const auto file = folder.write("room_texts.txt", "# pool\nquiet_lake|A still lake.\r\n cave |Dark.\n");
  const RoomDescriptionPool pool = loadRoomDescriptionPool(file);
  EXPECT_EQ(pool, (RoomDescriptionPool{{"quiet_lake", "A still lake."}, {" cave ", "Dark."}}));
  // A pool file that does not exist counts as an empty pool, unlike the plain table readers, which
  // throw for a missing file.
  EXPECT_TRUE(loadRoomDescriptionPool(folder.path("absent.txt")).empty());
}

// Id and text must each hold something besides blanks and tabs, and an id may appear once. "id|"
// has two fields because the empty last one is kept, so it fails for its empty text and not for
// its column count.
TEST(RoomDescriptionPool, RefusesBadRows) {
  for (const char* bytes : {"id|\n", " |text\n", "\t|text\n", "id| \t\n", "id|a\nid|b\n"}) {
    TempFolder folder;
    const auto file = folder.write("room_texts.txt", bytes);
    expectError<std::runtime_error>([&] { loadRoomDescriptionPool(file); },
                                    "Invalid or duplicate room description pool entry: " + file.string());
  }
  // A row of another count of fields is the table reader's refusal, with its line.
  for (const auto& [bytes, message] :
       {std::pair{"id|text|more\n", "line 1: 3 fields, where the rows of room_texts.txt have 2"},
        std::pair{"# pool\nid\n", "line 2: 1 field, where the rows of room_texts.txt have 2"}}) {
    TempFolder folder;
    const auto file = folder.write("room_texts.txt", bytes);
    expectError<std::runtime_error>([&] { loadRoomDescriptionPool(file); }, message);
  }
}

// The two numbers are the columns of the inline text and of the reference, counted from one. A row
// may stop just before the text, at the text or at the reference: with 4 and 6 that allows 3, 4 or
// 6 fields. Five is refused because the row would end between the two columns.
TEST(RoomDescriptions, ColumnCounts) {
  for (const std::size_t fields : {3U, 4U, 6U}) {
    EXPECT_NO_THROW(checkRoomDescriptionColumns(TableRow(fields), 4, 6, "room_after")) << fields;
  }
  for (const std::size_t fields : {2U, 5U, 7U}) {
    expectError<std::runtime_error>([&] { checkRoomDescriptionColumns(TableRow(fields), 4, 6, "room_after"); },
                                    "Invalid room description columns: room_after");
  }
  // With text in column 5 and the reference in column 8, eight fields pass and six fall between
  // the two.
  EXPECT_NO_THROW(checkRoomDescriptionColumns(TableRow(8), 5, 8, "maps"));
  expectError<std::runtime_error>([] { checkRoomDescriptionColumns(TableRow(6), 5, 8, "maps"); },
                                  "Invalid room description columns: maps");
}

TEST(RoomDescriptions, InlineTextOrReference) {
  const RoomDescriptionPool pool{{"lake", "A lake."}};
  EXPECT_EQ(resolveRoomDescription({"room", "Inline.", ""}, 2, 3, pool), "Inline.");
  EXPECT_EQ(resolveRoomDescription({"room", "", "lake"}, 2, 3, pool), "A lake.");
  // The row ends before both columns; missing fields count as empty, and a room without a
  // description is no error.
  EXPECT_EQ(resolveRoomDescription({"room"}, 2, 3, pool), "");
  expectError<std::runtime_error>(
      [&] {
        // Having both is refused even when the inline text equals the pool's text word for word.
        resolveRoomDescription({"room", "A lake.", "lake"}, 2, 3, pool);
      },
      "Room description has both inline text and reference: lake");
  expectError<std::runtime_error>(
      [&] {
        resolveRoomDescription({"room", "", "sea"}, 2, 3, pool);
      },
      "Unknown room description reference: sea");
  expectError<std::runtime_error>(
      [&] {
        // An empty pool, such as a missing pool file gives, becomes an error only once a row
        // refers to it.
        resolveRoomDescription({"room", "", "lake"}, 2, 3, {});
      },
      "Unknown room description reference: lake");
}

// Sets up a small English catalog with one German entry, so that tests can tell a translated text
// from one that falls back to English.
class WorldTextKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeCatalogs(folder_,
                           {{"world.room.town.base.description", "A town."},
                            {"world.room_text.lake", "A lake."},
                            {"world.actor.nurse.name", "Nurse"},
                            {"world.object.sign.text", "A sign."},
                            {"world.package.nurse_name", "Package nurse"},
                            {"world.lessons.intro.title", "Intro"},
                            {"world.pastimes.fishing", "Fishing"}},
                           {{"world.actor.nurse.name", "Pflegerin"}});
    localization_ = testing::loadedLocalization(folder_);
    // The preference is changed on a copy; localization_ stays as loaded, and a test that needs
    // German makes its own copy from it.
    english_ = localization_;
    english_.setLanguagePreference("en");
  }

  TempFolder folder_;
  Localization localization_;
  Localization english_;
  // These words differ from the catalog's "A lake." on purpose of the checks: a reference only
  // selects the key world.room_text.lake, and the catalog supplies what is shown.
  RoomDescriptionPool roomTexts_{{"lake", "Words that are never shown."}};
};

TEST_F(WorldTextKeysTest, KeyTextsRenderInTheLanguageShownWith) {
  // The empty last argument means that no package supplies actor keys.
  const WorldTextKeys keys(english_, roomTexts_, {});
  const LocalizedText name = keys.actorText("nurse", "name");
  Localization german = localization_;
  german.setLanguagePreference("de");
  EXPECT_EQ(name.render(english_), "Nurse");
  // The text was built with the English localization and still renders in German, so it carries
  // its key and not finished words.
  EXPECT_EQ(name.render(german), "Pflegerin");
  EXPECT_EQ(keys.worldText("world.pastimes.fishing").render(german), "Fishing");  // English fallback
  EXPECT_EQ(keys.objectText("sign", "text").render(english_), "A sign.");
  // The key is the prefix and the second argument joined as they are; the prefix has to bring its
  // own closing dot.
  EXPECT_EQ(keys.lessonQuizTexts("world.lessons.", "intro.title").render(english_), "Intro");
}

// The exception type tells the two failures apart: runtime_error for a key the English catalog
// lacks, invalid_argument for a name that cannot form a key, such as one with a blank.
TEST_F(WorldTextKeysTest, MissingKeysAndTheOrderOfChecks) {
  const WorldTextKeys keys(english_, roomTexts_, {});
  expectError<std::runtime_error>([&] { keys.worldText("world.pastimes.none"); },
                                  "Missing English world text: world.pastimes.none");
  // The world text asks the catalog first, the object text the context form first.
  expectError<std::runtime_error>([&] { keys.worldText("world.object.my sign.text"); },
                                  "Missing English world text: world.object.my sign.text");
  expectError<std::invalid_argument>([&] { keys.objectText("my sign", "text"); }, "Invalid world text context");
  expectError<std::runtime_error>([&] { keys.objectText("door", "text"); },
                                  "Missing English object text: world.object.door.text");
  // Actor texts report a missing key with the world text message; object and lesson texts have
  // messages of their own.
  expectError<std::runtime_error>([&] { keys.actorText("guard", "name"); },
                                  "Missing English world text: world.actor.guard.name");
  expectError<std::runtime_error>([&] { keys.lessonQuizTexts("world.lessons.", "none"); },
                                  "Missing English lesson/quiz text: world.lessons.none");
  expectError<std::invalid_argument>([&] { keys.lessonQuizTexts("world.lessons.", "a b"); },
                                     "Invalid world text context");
}

// The function returns the package's key for an actor and field, or empty text to leave the choice
// to the usual world.actor key.
TEST_F(WorldTextKeysTest, PackageActorKeysComeFirst) {
  const WorldTextKeys keys(english_, roomTexts_, [](std::string_view actor, std::string_view field) {
    return actor == "nurse" && field == "name" ? std::string("world.package.nurse_name") : std::string();
  });
  EXPECT_EQ(keys.actorText("nurse", "name").render(english_), "Package nurse");
  // Once a package names a key, that key has to exist. The error stands although
  // world.actor.nurse.name is in the catalog; there is no step back to it.
  const WorldTextKeys missing(english_, roomTexts_,
                              [](std::string_view, std::string_view) { return std::string("world.package.absent"); });
  expectError<std::runtime_error>([&] { missing.actorText("nurse", "name"); },
                                  "Missing English world text: world.package.absent");
}

TEST_F(WorldTextKeysTest, RoomDescriptionTexts) {
  const WorldTextKeys keys(english_, roomTexts_, {});
  // The key is built from the row's first field and the last two arguments:
  // world.room.town.base.description. The inline "Busy." only shows that the room has a
  // description; the words come from the catalog.
  EXPECT_EQ(keys.roomDescriptionText({"town", "x", "Busy.", "", "", ""}, 3, 6, "base", "description").render(english_),
            "A town.");
  // With a reference the room's own key is not used: "lake" leads to world.room_text.lake.
  EXPECT_EQ(keys.roomDescriptionText({"town", "x", "", "", "", "lake"}, 3, 6, "base", "description").render(english_),
            "A lake.");
  // No description: the empty text, and no catalog entry is needed.
  EXPECT_EQ(keys.roomDescriptionText({"field", "x", ""}, 3, 6, "day", "long_description").render(english_), "");
  expectError<std::runtime_error>(
      [&] {
        // The inline "Wide." does not stand in for a missing catalog entry.
        keys.roomDescriptionText({"field", "x", "Wide."}, 3, 6, "day", "long_description");
      },
      "Missing English world text: world.room.field.day.long_description");
  expectError<std::runtime_error>(
      [&] {
        // The rule against having both inline text and reference holds here too, though both keys
        // exist in the catalog.
        keys.roomDescriptionText({"town", "x", "A lake.", "", "", "lake"}, 3, 6, "base", "description");
      },
      "Room description has both inline text and reference: lake");
}

}  // namespace
}  // namespace yorl
