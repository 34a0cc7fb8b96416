// The save name rule, reading and writing names in text and JSON saves, and the text save's header scan.
#include <gtest/gtest.h>

#include <string>

#include "save_test_support.h"
#include "saves/save_names.h"
#include "saves/stored_save_fields.h"

namespace yorl {
namespace {

using test::jsonSave;
using test::textSave;
using test::thrownText;

// Checks names first as bare strings, then inside text saves and JSON saves, where every write is
// read back. Text saves keep the name as one of the counted progress entries, so writing a name
// also changes the count, and scanLegacySaveHeader supplies the offsets that show what else moved.
// JSON saves keep it in the player data, and reading it first demands a save contract that is
// fully supported.
TEST(SaveNameRule, TheFirstFaultIsReported) {
  // Length is judged before encoding: 192 letters and a lone \xC3 are 193 bytes and get the length
  // message. Two bytes of a three-byte form count as incomplete, even \xE0\x80, but \xE2\x41 is
  // invalid because \x41 cannot continue a character. \xC2\x85 is the control character U+0085, so
  // controls are judged by code point and not by byte.
  const struct {
    std::string name;
    const char* error;
  } cases[] = {
      {"", ""},
      {"Alpha \xC3\xA4", ""},
      {std::string(192, 'a'), ""},
      {std::string(193, 'a'), "The save name is longer than 192 UTF-8 bytes."},
      {std::string(192, 'a') + "\xC3", "The save name is longer than 192 UTF-8 bytes."},
      {"Alpha\xC3", "The save name contains incomplete UTF-8 text."},
      {"\xE2\x82", "The save name contains incomplete UTF-8 text."},
      {"\xE0\x80", "The save name contains incomplete UTF-8 text."},
      {"\xE2\x41", "The save name contains invalid UTF-8 text."},
      {"\xF8", "The save name contains invalid UTF-8 text."},
      {"\xC0\x80", "The save name contains invalid UTF-8 text."},
      {"\xED\xA0\x80", "The save name contains invalid UTF-8 text."},
      {"\xF4\x90\x80\x80", "The save name contains invalid UTF-8 text."},
      {"a\tb", "The save name contains control characters."},
      {"a\xC2\x85", "The save name contains control characters."},
      {"\x7F", "The save name contains control characters."},
  };
  for (const auto& c : cases) EXPECT_EQ(thrownText([&] { validateSaveName(c.name); }), c.error) << c.name;
}

TEST(TextSaveNames, ReadWriteAndTheEntryCount) {
  const std::string empty = textSave({});
  EXPECT_EQ(readSaveName(empty), std::nullopt);
  const std::string named = writeSaveName(empty, "Alpha");
  // The offsets come from the save before the change. They enclose the count and the entry list,
  // so the text before and after them can be compared unchanged.
  const LegacySaveHeader before = scanLegacySaveHeader(empty);
  // The count "0" becomes "1" and everything outside the entry list stays byte for byte.
  EXPECT_EQ(named,
            empty.substr(0, before.countOffset) + "1\n\"metadata:save-name:Alpha\"" + empty.substr(before.endOffset));
  EXPECT_EQ(readSaveName(named), "Alpha");
  EXPECT_EQ(readSaveName(writeSaveName(empty, "")), "");
  // Entries stand in quotes, so quotes and backslashes in a name must survive being escaped and
  // read back.
  EXPECT_EQ(readSaveName(writeSaveName(empty, "Say \"hi\" \\o/")), "Say \"hi\" \\o/");

  // Reading refuses two names, but writing replaces both: of three entries the badge and the new
  // name remain, which gives the count of 2 below.
  const std::string twice =
      textSave({R"("badge:river")", R"("metadata:save-name:One")", R"("metadata:save-name:Two")"});
  EXPECT_EQ(thrownText([&] { readSaveName(twice); }), "The save contains more than one name.");
  const std::string renamed = writeSaveName(twice, "Three");
  EXPECT_EQ(readSaveName(renamed), "Three");
  const LegacySaveHeader header = scanLegacySaveHeader(renamed);
  ASSERT_EQ(header.entries.size(), 2u);
  // raw is the entry as it stands in the file, quotes included, while text is its content without
  // them.
  EXPECT_EQ(header.entries[0].raw, R"("badge:river")");
  EXPECT_EQ(header.entries[1].text, "metadata:save-name:Three");

  // Writing applies the name rules too, so a name that could not be read back is never stored.
  EXPECT_EQ(thrownText([&] { writeSaveName(empty, std::string(193, 'a')); }),
            "The save name is longer than 192 UTF-8 bytes.");
  EXPECT_EQ(thrownText([&] { writeSaveNameField(empty, SaveNameField::playerName, "   "); }),
            "Please enter a name with 1 to 24 visible characters.");
  EXPECT_EQ(readSaveNameField(writeSaveNameField(empty, SaveNameField::playerName, "Rin"), SaveNameField::playerName),
            "Rin");
}

TEST(TextSaveNames, ACountGluedToTheFieldBeforeItStaysApart) {
  const std::string plain = textSave({R"("badge:river")"});
  const std::size_t at = scanLegacySaveHeader(plain).countOffset;
  // "… 0\n1\n" read as "… 0+1\n": the sign starts the count, so nothing separates it from the hatch counter.
  const std::string glued = plain.substr(0, at - 1) + "+" + plain.substr(at);
  ASSERT_EQ(scanLegacySaveHeader(glued).entries.size(), 1u);
  // The count grows from 1 to 2. Put straight after the hatch counter it would read as "02", one
  // number instead of two, so the writer has to separate them.
  const std::string named = writeSaveName(glued, "Alpha");
  EXPECT_EQ(readSaveName(named), "Alpha");
  const LegacySaveHeader header = scanLegacySaveHeader(named);
  // Everything before the count, the hatch counter included, stays as it was.
  EXPECT_EQ(named.substr(0, at - 1), glued.substr(0, at - 1));
  ASSERT_EQ(header.entries.size(), 2u);
  EXPECT_EQ(header.entries[0].raw, R"("badge:river")");
}

TEST(TextSaveHeader, ScanRefusals) {
  const std::string good = textSave({});
  // If the text to replace is not found, replace throws std::out_of_range, so a changed fixture
  // cannot quietly turn a case into the good save.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bytes = good;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  // 4294967296 is 2^32, one more than 32 bits can hold. Leading zeros are no fault: in
  // "0004294967295 255" it is the 255 that is refused. A count of 2 followed by one entry is
  // incomplete, and the scan applies the name rules to a stored name as well.
  const struct {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"YORL_SAVE 8\n", "The save header cannot be read to retrieve its name."},
      {"{ not a text save", "The save header cannot be read to retrieve its name."},
      {replaced("12345 0", "4294967296 0"), "Invalid native save identity"},
      {replaced("12345 0", "-5 0"), "Invalid native save identity"},
      {replaced("12345 0", "abc 0"), "Invalid native save identity"},
      {replaced("12345 0", "0004294967295 255"), "Invalid native save identity"},
      {"YORL_SAVE 9\n\"fork\" 3 4", "The save header is incomplete."},
      {replaced("12345 0\n0\n", "12345 0\n260060\n"), "The number of progress entries is invalid."},
      {replaced("12345 0\n0\n", "12345 0\nx\n"), "The number of progress entries is invalid."},
      {"YORL_SAVE 9\n\"fork\" 3 4 1 500 0 0\n1 1 1 80 1 50 0\n12345 0\n2\n\"a\"\n",
       "The progress entries are incomplete."},
      {replaced("12345 0\n0\n", "12345 0\n1\n\"metadata:save-name:\t\"\n"),
       "The save name contains control characters."},
  };
  for (const auto& c : cases) EXPECT_EQ(thrownText([&] { scanLegacySaveHeader(c.bytes); }), c.error) << c.bytes;
  // The same identity with 254 passes, which proves both the largest identity and the limit of the
  // number after it.
  EXPECT_EQ(thrownText([&] { scanLegacySaveHeader(replaced("12345 0", "0004294967295 254")); }), "");
}

TEST(JsonSaveNames, ReadWriteAndTheMetadataContract) {
  const std::string unnamed = jsonSave(R"("trainerId":1)");
  EXPECT_EQ(readSaveName(unnamed), std::nullopt);
  const std::string named = writeSaveName(unnamed, "Alpha");
  EXPECT_EQ(readSaveName(named), "Alpha");
  // The new member stands before trainerId, in key order, and the output is compact. The name has
  // no blank of its own, so a blank anywhere would come from the formatting.
  EXPECT_NE(named.find(R"("saveName":"Alpha","trainerId":1)"), std::string::npos);
  EXPECT_EQ(named.find(' '), std::string::npos);
  EXPECT_EQ(readSaveName("\n\t " + jsonSave(R"("saveName":"Beta")")), "Beta");
  // The raw string holds the two characters \t, which JSON decodes to a tab, so the rule must be
  // applied after decoding.
  EXPECT_EQ(thrownText([&] { readSaveName(jsonSave(R"("saveName":"a\tb")")); }),
            "The save name contains control characters.");
  EXPECT_FALSE(thrownText([&] { readSaveName(jsonSave(R"("saveName":5)")); }).empty());
  // A stored player name of blanks gets a message of its own, not the one shown when such a name
  // is entered.
  EXPECT_EQ(thrownText([&] { readSaveNameField(jsonSave(R"("playerName":"  ")"), SaveNameField::playerName); }),
            "Invalid stored player name");
  EXPECT_EQ(readSaveNameField(jsonSave(R"("playerName":"")"), SaveNameField::playerName), "");
  // The envelope parser keeps an unknown capability and an unknown section, but reading a name
  // refuses both.
  for (const std::string& unsupported :
       {jsonSave("", R"("map":"fork")", R"(["save.core/1","save.future/1"])"),
        jsonSave("", R"("map":"fork")", R"(["save.core/1"])",
                 R"(,"extra":{"data":{},"requires":{"read":[],"write":[]},"version":1})")}) {
    EXPECT_EQ(thrownText([&] { readSaveName(unsupported); }), "Unsupported save metadata contract");
  }
  // The whole envelope is checked, not only its requirements and section names.
  EXPECT_EQ(thrownText([&] { readSaveName(R"({"requires":{"read":[],"write":[]},"sections":{}})"); }),
            "Invalid save document envelope: missing format");
}

}  // namespace
}  // namespace yorl
