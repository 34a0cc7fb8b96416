// Caption records beside saves: a whole check remembered under the save's digest and the content's identity, and
// every mismatch (another content, another save, a damaged or foreign record) sending the listing back to the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/database.h"
#include "core/sha256.h"
#include "save_fixture.h"
#include "save_test_support.h"
#include "saves/caption_records.h"
#include "saves/save10_document.h"
#include "saves/save_validation.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

// The round brackets matter: with braces this would be a string of two characters, the one with
// code 64 and an "a", not 64 times "a".
const std::string kContent(64, 'a');

// The small save world under a content identity; without species 25 it refuses every save below.
Database contentWith(const std::string& identity, bool withSpecies25) {
  Database database;
  test::fillSaveDatabase(database);
  if (!withSpecies25) database.species.erase(25);
  database.contentIdentity = identity;
  return database;
}

// Saves that differ just in their steps have different bytes, and so different digests, but the
// same preview. The two badge flags are spelled with a colon and with an underscore, and the
// preview has to list both.
State journeyState(int steps, bool champion) {
  State state = test::newGameState();
  state.map = "road";
  state.party.push_back(test::sampleZevuduz(1));
  state.flags.insert("badge:river");
  state.flags.insert("badge_echo");
  // This defeat is what turns on hallOfFame in the preview.
  if (champion) state.defeated.insert("trainer_champion");
  state.steps = steps;
  return state;
}

std::string jsonBytes(int steps, bool champion = false) {
  return writeSave10Document(test::saveDatabase(), journeyState(steps, champion), "orvane", 31);
}

void put(const std::filesystem::path& file, const std::string& bytes) {
  // The stream is a temporary object that is closed at the end of the statement, so the file is
  // complete when put returns. Truncating keeps the tail of a longer earlier file from remaining.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void expectSameProgress(const SaveProgress& a, const SaveProgress& b) {
  EXPECT_EQ(a.map, b.map);
  EXPECT_EQ(a.badgeFlags, b.badgeFlags);
  EXPECT_EQ(a.hallOfFame, b.hallOfFame);
}

class CaptionRecords : public ::testing::Test {
 protected:
  test::TempFolder folder;
  std::filesystem::path save = folder.path("save.yorl");
  const Database accepting = contentWith(kContent, true);
  // Both contents carry the same identity, so a record written with one counts for the other.
  // Where the refusing one still returns a preview, that preview came from the record.
  const Database refusing = contentWith(kContent, false);

  void SetUp() override {
    // What makes the refusing content tell a trusted record from a whole check.
    ASSERT_NE(test::errorOf([&] { validateSaveBytes(jsonBytes(1), refusing); }), "no error");
  }
};

TEST_F(CaptionRecords, AWholeCheckIsRememberedForTheSameBytesAndTheSameContent) {
  const std::string bytes = jsonBytes(1, true);
  put(save, bytes);
  const std::string digest = sha256Hex(bytes);
  EXPECT_FALSE(std::filesystem::exists(captionRecordPath(save)));
  // The first call finds no record, runs the whole check and leaves one behind.
  const SaveProgress checked = checkedSavePreview(save, bytes, digest, accepting);
  EXPECT_EQ(checked.map, "road");
  EXPECT_TRUE(checked.hallOfFame);
  ASSERT_TRUE(std::filesystem::is_regular_file(captionRecordPath(save)));
  // The record answers for the digest of the save and the identity of the content together; the
  // test after this one changes each of them by itself.
  const std::optional<SaveProgress> recorded = readCaptionRecord(save, digest, kContent);
  ASSERT_TRUE(recorded.has_value());
  expectSameProgress(*recorded, checked);
  // Under the same identity the record stands for the check: it is not run again.
  expectSameProgress(checkedSavePreview(save, bytes, digest, refusing), checked);
}

TEST_F(CaptionRecords, AnyMismatchRunsTheWholeCheckAgain) {
  const std::string bytes = jsonBytes(1);
  const std::string digest = sha256Hex(bytes);
  const std::filesystem::path record = captionRecordPath(save);
  // The change is made to the record of a finished check. Content and checkedBytes then say under
  // which identity and with which save the next check runs; the first two cases leave the record
  // alone and differ in just these.
  const struct {
    const char* name;
    std::function<void()> change;
    std::string content;
    std::string checkedBytes;
  } cases[] = {
      {"another content", [] {}, std::string(64, 'b'), bytes},
      {"another save", [] {}, kContent, jsonBytes(2)},
      {"the record cut short", [&] { put(record, test::fileBytes(record).substr(0, 40)); }, kContent, bytes},
      {"a room changed in the record",
       [&] {
         std::string text = test::fileBytes(record);
         // The new room has the same length and the record is still well-formed JSON, so neither
         // its size nor its syntax gives the change away. If the searched text were missing,
         // replace would throw and the test would fail instead of passing with an unchanged
         // record.
         text.replace(text.find("\"road\""), 6, "\"home\"");
         put(record, text);
       },
       kContent, bytes},
      {"another record version",
       [&] {
         std::string text = test::fileBytes(record);
         text.replace(text.find("\"version\":1"), 11, "\"version\":2");
         put(record, text);
       },
       kContent, bytes},
      {"a badge added to the record",
       [&] {
         std::string text = test::fileBytes(record);
         text.replace(text.find("\"badge:river\""), 13, "\"badge:river\",\"badge:stone\"");
         put(record, text);
       },
       kContent, bytes},
      {"an empty record", [&] { put(record, ""); }, kContent, bytes},
      {"not a record", [&] { put(record, "{\"format\":\"other\"}"); }, kContent, bytes},
      {"a folder in the record's place",
       [&] {
         std::filesystem::remove(record);
         // A folder can neither be read as a record nor replaced by writing a file, yet the check
         // itself still has to give its preview.
         std::filesystem::create_directory(record);
       },
       kContent, bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts without a record, so the check that follows writes a new one before the
    // change is applied.
    std::filesystem::remove_all(record);
    put(save, bytes);
    (void)checkedSavePreview(save, bytes, digest, accepting);
    c.change();
    const std::string& checked = c.checkedBytes;
    put(save, checked);
    const Database refusingHere = contentWith(c.content, false);
    // The refusing content comes first, while the changed record is still in place: an error shows
    // that the whole check ran, whereas a trusted record would have given a preview.
    EXPECT_NE(test::errorOf([&] { checkedSavePreview(save, checked, sha256Hex(checked), refusingHere); }), "no error");
    // The whole check that accepts gives the right preview, and a record that can be written again is.
    const Database acceptingHere = contentWith(c.content, true);
    const SaveProgress progress = checkedSavePreview(save, checked, sha256Hex(checked), acceptingHere);
    EXPECT_EQ(progress.map, "road");
    // The added "badge:stone" must not turn up here, just as the room above must be "road" and not
    // "home".
    EXPECT_EQ(progress.badgeFlags, (std::set<std::string>{"badge:river", "badge_echo"}));
    // A file in the record's place must now be valid for this save and content. In the case with
    // the folder both sides are false, since nothing could be written.
    EXPECT_EQ(readCaptionRecord(save, sha256Hex(checked), c.content).has_value(),
              std::filesystem::is_regular_file(record));
  }
}

TEST_F(CaptionRecords, APreviewReadFromTheRecordIsThePreviewOfTheWholeCheck) {
  const Database unnamed = contentWith("", true);
  // The second save has the champion defeated, so the previews are compared with hallOfFame both
  // off and on.
  for (const std::string& bytes : {jsonBytes(1), jsonBytes(2, true)}) {
    SCOPED_TRACE(bytes.substr(0, 40));
    std::filesystem::remove(captionRecordPath(save));
    put(save, bytes);
    const std::string digest = sha256Hex(bytes);
    // A content without an identity checks in full every time and remembers nothing.
    const SaveProgress whole = checkedSavePreview(save, bytes, digest, unnamed);
    EXPECT_FALSE(std::filesystem::exists(captionRecordPath(save)));
    // This call runs the check and writes the record, and the same call two lines further down can
    // read it. Both have to match the preview made without any record.
    expectSameProgress(checkedSavePreview(save, bytes, digest, accepting), whole);
    ASSERT_TRUE(readCaptionRecord(save, digest, kContent).has_value());
    expectSameProgress(checkedSavePreview(save, bytes, digest, accepting), whole);
    expectSameProgress(saveProgressPreview(accepting, bytes), whole);
  }
}

}  // namespace
}  // namespace yorl
