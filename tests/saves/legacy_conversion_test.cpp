// Converting text saves into the Save10 document: repeatable bytes, identifiers, names, intents and the normaliser.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/instance_ids.h"
#include "legacy_fixture.h"
#include "save_test_support.h"
#include "saves/legacy_conversion.h"
#include "saves/legacy_metadata.h"
#include "saves/save10_document.h"
#include "saves/save_names.h"

namespace yorl {
namespace {

using test::errorOf;
using test::saveDatabase;

// A text save holds no zone, so the conversion is given one; it must reappear as dailyZone in the
// converted state.
constexpr const char* kZone = "Europe/Berlin";

// Fixes database, zone, writer and world revision, so two results can differ just through the
// bytes or the legacy name. The bytes pass through migrationSource first, so its refusals surface
// here too.
SaveConversion convert(const std::string& bytes, std::optional<std::string> legacyName = std::nullopt) {
  return convertLegacySave(saveDatabase(), migrationSource(bytes), kZone, "orvane", 31, legacyName);
}

// An intent that writeMigrationIntent accepts; the refusal tests change its fields or its JSON, so
// the change is what gets refused.
MigrationIntent validIntent() {
  const SaveConversion conversion = convert(test::legacyText(test::legacyState()));
  return prepareMigration(conversion, std::nullopt);
}

TEST(LegacyConversion, SameBytesGiveTheSameDocument) {
  const std::string text = test::legacyText(test::legacyState());
  const SaveConversion first = convert(text);
  const SaveConversion second = convert(text);
  EXPECT_EQ(first.candidateBytes, second.candidateBytes);
  // The digest is taken over the original text bytes, not over the converted document.
  EXPECT_EQ(first.sourceDigest, sha256Digest(text));
  const State state = readSave10Document(saveDatabase(), first.candidateBytes);
  EXPECT_EQ(state.dailyZone, kZone);
  // The fixture clears the party's instance ids, so the conversion has to supply them. They derive
  // from the source digest, the list (0 party, 1 storage) and the position: the second party
  // member gets (digest, 0, 1), the stored egg (digest, 1, 0). That keeps a repeated conversion
  // identical.
  EXPECT_EQ(state.party[1].instanceId, legacyZevuduzInstanceId(first.sourceDigest, 0, 1));
  EXPECT_EQ(state.storage[0].instanceId, legacyZevuduzInstanceId(first.sourceDigest, 1, 0));
  EXPECT_EQ(state.party[1].feedingDay->portions, 2);
  // One more line break leaves the game content the same but changes the digest, and with it the
  // derived ids, so the documents must differ.
  EXPECT_NE(convert(text + "\n").candidateBytes, first.candidateBytes);
}

// The name passed in is a fallback: it fills in for a text without a save-name record, while a
// name stored in the text wins over it.
TEST(LegacyConversion, NamesAndSources) {
  const std::string unnamed = test::unnamedLegacyText(test::legacyState());
  EXPECT_EQ(readSaveName(unnamed), std::nullopt);
  EXPECT_EQ(readSaveName(convert(unnamed, "Old slot").candidateBytes), "Old slot");
  const std::string named = test::namedLegacyText(test::legacyState(), "Own");
  EXPECT_EQ(readSaveName(convert(named, "Old slot").candidateBytes), "Own");

  const std::string document = convert(named).candidateBytes;
  // Input that is already a Save10 document comes back byte for byte, leading white space
  // included. As nothing was converted, preparing an intent for it is an error.
  for (const std::string& json : {document, "\t\r\n " + document}) {
    const SaveConversion same = convert(json);
    EXPECT_EQ(same.candidateBytes, json);
    EXPECT_EQ(errorOf([&] { prepareMigration(same, std::nullopt); }), "Unchanged save needs no migration intent");
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case refused[] = {{"generation 8", "YORL_SAVE 8\n"},
                          {"generation 10", "YORL_SAVE 10\n"},
                          {"other word", "SAVE 9\n"},
                          {"blanks only", "   "}};
  for (const Case& c : refused) {
    EXPECT_EQ(errorOf([&] { convert(c.bytes); }), "Unsupported original save generation") << c.name;
  }
  // Empty input is missing from the table above because migrationSource refuses it by size before
  // the generation is looked at.
  EXPECT_EQ(errorOf([] { migrationSource(""); }), "Invalid original save size");
  // The text ends right after its header, yet the zone is what gets reported, so the zone must be
  // checked before the body is read.
  EXPECT_EQ(
      errorOf([] { convertLegacySave(saveDatabase(), migrationSource("YORL_SAVE 9"), "Mars/Base", "orvane", 31, {}); }),
      "Unsupported calendar zone");
}

TEST(MigrationIntent, WrittenSortedAndReadBack) {
  const MigrationIntent intent = validIntent();
  const std::string text = writeMigrationIntent(intent);
  EXPECT_TRUE(text.starts_with("{\"candidateDigest\":\"")) << text;
  // A missing legacy name is written as an explicit null instead of being left out.
  EXPECT_NE(text.find("\"legacyName\":null"), std::string::npos);
  EXPECT_EQ(readMigrationIntent(text), intent);
  // Indented JSON must read back to the same intent, so the reader does not depend on the writer's
  // compact layout.
  nlohmann::json spaced = nlohmann::json::parse(text);
  EXPECT_EQ(readMigrationIntent(spaced.dump(1)), intent);
}

TEST(MigrationIntent, Refusals) {
  const std::string text = writeMigrationIntent(validIntent());
  // Applies one change to a valid record and returns the reader's error, so each call tests one
  // deviation. An unknown extra key is refused like a wrong format or version.
  const auto changed = [&](const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json record = nlohmann::json::parse(text);
    change(record);
    return errorOf([&] { readMigrationIntent(record.dump()); });
  };
  // Pads the text to exactly 8193 bytes, for example 7693 blanks after 500 bytes. Trailing blanks
  // are harmless in JSON, so the size is the reason for the refusal. The subtraction is unsigned
  // and needs a text no longer than 8193 bytes.
  EXPECT_EQ(errorOf([&] { readMigrationIntent(text + std::string(8193 - text.size(), ' ')); }),
            "Migration intent too large");
  EXPECT_EQ(changed([](auto& r) { r["ninth"] = 1; }), "Invalid migration intent envelope");
  EXPECT_EQ(changed([](auto& r) { r["format"] = "other"; }), "Invalid migration intent envelope");
  EXPECT_EQ(changed([](auto& r) { r["version"] = 2; }), "Invalid migration intent envelope");
  struct Case {
    const char* name;
    std::string writer;
    std::int64_t revision;
    const char* error;
  };
  // The revision must be from 1 to 2^53 - 1 = 9007199254740991, the end of the range in which a
  // double holds each integer exactly. The writer must be non-empty, valid UTF-8 and shorter than
  // 257 bytes; the byte 0x80 without a lead byte breaks the UTF-8 rule.
  const Case cases[] = {
      {"writer of 257 bytes", std::string(257, 'w'), 31, "Invalid migration writer or world revision"},
      {"empty writer", "", 31, "Invalid migration writer or world revision"},
      {"lone continuation byte", "orv\x80", 31, "Invalid migration writer or world revision"},
      {"revision 0", "orvane", 0, "Invalid migration writer or world revision"},
      {"revision 2^53", "orvane", 9007199254740992, "Invalid migration writer or world revision"},
      {"largest revision", "orvane", 9007199254740991, "no error"},
  };
  for (const Case& c : cases) {
    MigrationIntent intent = validIntent();
    intent.writer = c.writer;
    intent.worldRevision = c.revision;
    EXPECT_EQ(errorOf([&] { writeMigrationIntent(intent); }), c.error) << c.name;
  }
}

TEST(MigrationIntent, ReplayAndConfirm) {
  const std::string text = test::legacyText(test::legacyState());
  const SaveConversion conversion = convert(text);
  MigrationIntent intent = prepareMigration(conversion, std::nullopt);
  // Replaying converts the source again with the values kept in the intent and must arrive at the
  // same bytes as the first conversion.
  EXPECT_EQ(replayMigration(saveDatabase(), migrationSource(text), intent).candidateBytes, conversion.candidateBytes);
  // One added blank is enough: the source is compared before the new candidate, so the message
  // names the source.
  EXPECT_EQ(errorOf([&] { replayMigration(saveDatabase(), migrationSource(text + " "), intent); }),
            "Migration source changed");
  EXPECT_NO_THROW(confirmMigratedSave(saveDatabase(), text, conversion.candidateBytes));
  // The same source at revision 32 instead of 31; the last check uses it to show that the revision
  // enters the document's bytes.
  const std::string other =
      convertLegacySave(saveDatabase(), migrationSource(text), kZone, "orvane", 32, {}).candidateBytes;
  EXPECT_EQ(errorOf([&] { confirmMigratedSave(saveDatabase(), text + "\n", conversion.candidateBytes); }),
            "Confirmed save differs from prepared source");
  // The intent still holds the candidate digest for revision 31, so replaying with 32 yields a
  // document that no longer matches it.
  intent.worldRevision = 32;
  EXPECT_EQ(errorOf([&] { replayMigration(saveDatabase(), migrationSource(text), intent); }),
            "Migration candidate changed");
  EXPECT_NE(other, conversion.candidateBytes);
}

TEST(NormalizeSaveText, TextSavesLeaveWithASaveName) {
  const std::string unnamed = test::unnamedLegacyText(test::legacyState());
  // An empty fallback still adds a save-name record: the result is an empty name, not a missing
  // one.
  EXPECT_EQ(readSaveName(normalizeSaveText(saveDatabase(), unnamed, "")), "");
  EXPECT_EQ(readSaveName(normalizeSaveText(saveDatabase(), unnamed, "Fallback")), "Fallback");
  const std::string named = test::namedLegacyText(test::legacyState(), "Own");
  // A text that has its own name is returned unchanged and the fallback is ignored.
  EXPECT_EQ(normalizeSaveText(saveDatabase(), named, "Fallback"), named);
  EXPECT_EQ(errorOf([&] { normalizeSaveText(saveDatabase(), unnamed + "x", ""); }),
            "Unerwartete Daten nach dem Spielstand.");
}

}  // namespace
}  // namespace yorl
