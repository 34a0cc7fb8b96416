// The quick pass over Save10 texts: names and slot previews read through it give what the whole read gives, for
// saves of every shape and for damaged ones; whatever it accepts, the save input policy accepts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/bounded_json.h"
#include "saves/save10_document.h"
#include "saves/save_envelope.h"
#include "saves/save_fixture.h"
#include "saves/save_names.h"
#include "saves/save_skim.h"
#include "saves/save_test_support.h"
#include "saves/slot_labels.h"
#include "saves/stored_save_fields.h"

namespace yorl {
namespace {

using storedSave::KeptData;
using storedSave::skimSaveText;

// The value a call gives or the kind and text of what it throws, so that two roads can be compared whole.
std::string outcome(const std::function<std::string()>& call) {
  try {
    // The leading word keeps a value that happens to read like an error message from matching a
    // real error.
    return "value " + call();
  } catch (const std::exception& error) {
    // typeid on a reference gives the type actually thrown, so two roads that throw the same text
    // with different exception types still differ.
    return std::string("error ") + typeid(error).name() + " " + error.what();
  }
}

// The reference answer: the complete document is parsed and checked before the name is taken from
// it. An older text save has no such document, so both roads call readSaveName for it and agree by
// construction.
std::string nameThroughWholeRead(const std::string& bytes) {
  return outcome([&] {
    if (!isJsonSaveBytes(bytes)) return readSaveName(bytes).value_or("<none>");
    return readDocumentSaveName(storedSave::parseKnownDocument(bytes), SaveNameField::saveName).value_or("<none>");
  });
}

std::string nameThroughSkim(const std::string& bytes) {
  return outcome([&] { return readSaveName(bytes).value_or("<none>"); });
}

// Flattens every compared field into one string. Badges keep their order, so the same badges in
// another order count as a difference.
std::string shown(const SaveProgress& progress) {
  std::string text = progress.map + (progress.hallOfFame ? " hall" : "");
  for (const std::string& flag : progress.badgeFlags) text += " " + flag;
  return text;
}

// The reference for previews: the progress is read from the full text and needs no content
// database.
std::string previewThroughWholeRead(const std::string& bytes) {
  return outcome([&] { return shown(saveProgressOf(storedSave::readProgress(bytes))); });
}

std::string previewThroughSkim(const std::string& bytes) {
  return outcome([&] { return shown(saveProgressPreview(test::saveDatabase(), bytes)); });
}

// Builds a save with something to keep and something to drop in each list: badge flags in both
// spellings beside story flags, and the champion beside another trainer. The quote, the backslash
// and the umlaut force escapes and multi-byte text through the quick pass. With stored set to
// false the storage stays empty, which shortens the text.
std::string writtenSave(const std::optional<std::string>& name, bool stored = true) {
  State state = test::newGameState();
  state.saveName = name;
  state.playerName = "Mira";
  state.party = {test::sampleZevuduz(1)};
  if (stored) state.storage = {test::sampleZevuduz(2), test::sampleZevuduz(3)};
  state.flags = {"badge:echo", "badge_echo", "story:quote\"and\\slash", "story:ümlaut"};
  state.defeated = {"trainer_champion", "trainer_rival"};
  state.inventory = {{"ball", 3}, {"potion", 1}};
  return writeSave10Document(test::saveDatabase(), state, "orvane", 31);
}

// Being taken by the quick pass does not make a save valid. A name that is a number is taken, and
// the reader behind it must then refuse it just as the whole read does.
struct SkimCase {
  const char* label;
  std::string bytes;
  // Whether the quick pass itself must take it; otherwise the whole read answers.
  bool skimmed;
};

std::vector<SkimCase> saveShapes() {
  // Here flags and defeated come before the map. Another case puts the map first, so the answer
  // may not depend on the order of members.
  const std::string sorted = R"("defeated":["trainer_champion","x"],"flags":["badge:echo","story:1","badge_echo"],)"
                             R"("map":"road")";
  // Parsing and dumping with an indent changes only the whitespace, so the content equals that of
  // a written save.
  std::string pretty = nlohmann::json::parse(writtenSave("Pretty")).dump(2);
  return {
      {"written by the save writer", writtenSave("Reise ins Tal"), true},
      {"written without a name", writtenSave(std::nullopt), true},
      {"written with an empty name", writtenSave(""), true},
      {"written with umlauts and symbols", writtenSave("Zoë's \"Reise\" \\ 🐉"), true},
      {"pretty-printed", pretty, true},
      {"leading and trailing whitespace", " \r\n\t" + test::jsonSave(R"("saveName":"Rand")") + "\n ", true},
      {"escaped name", test::jsonSave(R"("saveName":"Zo\u00eb \"A\" \/ \\ \ud83d\ude00")", sorted), true},
      {"escaped badge flags",
       test::jsonSave("", R"("defeated":["trainer\u005fchampion"],)"
                          R"("flags":["badge\u003aecho","badge\u005fecho","x"],"map":"r\u006fad")"),
       true},
      {"raw DEL and high characters",
       test::jsonSave("\"saveName\":\"a\x7F\xC3\xA4\xE2\x82\xAC\xF0\x9F\x90\x89\"", sorted), true},
      {"name with a control escape", test::jsonSave(R"("saveName":"tab\there")"), true},
      {"name not a string", test::jsonSave(R"("saveName":7)"), true},
      {"name too long", test::jsonSave("\"saveName\":\"" + std::string(193, 'n') + "\""), true},
      {"flag not a string", test::jsonSave("", R"("flags":[1,"badge:x"],"map":"road")"), true},
      {"flags not an array", test::jsonSave("", R"("flags":"badge:x","map":"road")"), true},
      {"flags an object", test::jsonSave("", R"("flags":{},"map":"road")"), true},
      {"defeated holding an array", test::jsonSave("", R"("defeated":[["trainer_champion"]],"map":"road")"), true},
      {"no map", test::jsonSave("", R"("flags":["badge:x"])"), true},
      {"map a number", test::jsonSave("", R"("map":5)"), true},
      {"unknown section",
       test::jsonSave(R"("saveName":"A")", R"("map":"fork")", R"(["save.core/1"])",
                      R"(,"zzz":{"data":{"a":1},"requires":{"read":[],"write":[]},"version":1})"),
       true},
      {"unknown read capability",
       test::jsonSave(R"("saveName":"A")", R"("map":"fork")", R"(["save.core/1","save.future/1"])"), true},
      {"extension field beside the name", test::jsonSave(R"("saveName":"A","x.note":{"b":[1,2]})"), true},
      {"members in another order", test::jsonSave(R"("saveName":"A","money":1)", R"("map":"road","flags":["badge:x"])"),
       true},
      {"a key with an escape", test::jsonSave(R"("saveN\u0061me":"A")"), false},
      {"an older text save", test::textSave({R"("metadata:save-name:Alt")", R"("badge:echo")"}, {"trainer_champion"}),
       false},
  };
}

std::vector<SkimCase> damagedSaves() {
  const std::string good = writtenSave("Heil");
  // Only the first match is changed. If there is none, the expectation names the missing text, and
  // replace then throws because the position lies outside the string.
  const auto replaced = [&good](std::string_view what, std::string_view with) {
    std::string bytes = good;
    const std::size_t at = bytes.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return bytes.replace(at, what.size(), with);
  };
  std::string deep = "1";
  // Forty arrays around a number, on top of the objects that already enclose hatchSteps, go well
  // past the 32 levels that the input policy allows.
  for (int level = 0; level < 40; ++level) deep = "[" + deep + "]";
  // The largest and smallest integers are the two cases here that stay within the policy, so they
  // mark the exact edge of what is taken. The repeated key with "aa" in between shows that
  // comparing only neighbouring keys would not be enough. The NUL is added as a string of length 1
  // because a "\0" literal would append nothing.
  return {
      {"cut in half", good.substr(0, good.size() / 2), false},
      {"trailing garbage", good + " x", false},
      {"two documents", good + good, false},
      {"byte-order mark", "\xEF\xBB\xBF" + good, false},
      {"raw NUL after the document", good + std::string(1, '\0'), false},
      {"a repeated key deep inside", replaced(R"("hatchSteps":0)", R"("hatchSteps":0,"hatchSteps":0)"), false},
      {"a repeated key out of order", replaced(R"("hatchSteps":0)", R"("hatchSteps":0,"aa":1,"hatchSteps":0)"), false},
      {"a fraction deep inside", replaced(R"("hatchSteps":0)", R"("hatchSteps":0.5)"), false},
      {"an exponent", replaced(R"("hatchSteps":0)", R"("hatchSteps":1e3)"), false},
      {"minus zero", replaced(R"("hatchSteps":0)", R"("hatchSteps":-0)"), false},
      {"a leading zero", replaced(R"("hatchSteps":0)", R"("hatchSteps":01)"), false},
      {"an integer past the limit", replaced(R"("hatchSteps":0)", R"("hatchSteps":9007199254740992)"), false},
      {"the largest integer", replaced(R"("hatchSteps":0)", R"("hatchSteps":9007199254740991)"), true},
      {"the smallest integer", replaced(R"("hatchSteps":0)", R"("hatchSteps":-9007199254740991)"), true},
      {"an overlong UTF-8 form", replaced("story:ümlaut", "story:\xC0\xBCmlaut"), false},
      {"a UTF-16 surrogate in UTF-8", replaced("story:ümlaut", "story:\xED\xA0\x80mlaut"), false},
      {"a code point past U+10FFFF", replaced("story:ümlaut", "story:\xF4\x90\x80\x80mlaut"), false},
      {"a lone low surrogate", replaced("story:ümlaut", R"(story:\udc00mlaut)"), false},
      {"a high surrogate alone", replaced("story:ümlaut", R"(story:\ud800mlaut)"), false},
      {"an unknown escape", replaced("story:ümlaut", R"(story:\xmlaut)"), false},
      {"a raw line feed in a string", replaced("story:ümlaut", "story:\nmlaut"), false},
      {"an unquoted word", replaced(R"("hatchSteps":0)", R"("hatchSteps":nothing)"), false},
      {"a missing comma", replaced(R"("hatchSteps":0,)", R"("hatchSteps":0 )"), false},
      {"nested past the depth limit", replaced(R"("hatchSteps":0)", R"("hatchSteps":)" + deep), false},
      {"a string past the token limit",
       replaced(R"("hatchSteps":0)", "\"hatchSteps\":\"" + std::string(70000, 'a') + "\""), false},
  };
}

TEST(SaveSkim, NamesAndPreviewsAreThoseOfTheWholeRead) {
  for (const std::vector<SkimCase>& cases : {saveShapes(), damagedSaves()}) {
    for (const SkimCase& shape : cases) {
      SCOPED_TRACE(shape.label);
      // Without this check a quick pass that took nothing would still pass, since the whole read
      // would answer every case.
      if (shape.skimmed) {
        EXPECT_TRUE(skimSaveText(shape.bytes, KeptData::caption).has_value());
      }
      // Must be refused, not merely answered alike. Text saves are left out because the quick pass
      // is meant for JSON saves only.
      if (!shape.skimmed && isJsonSaveBytes(shape.bytes)) {
        EXPECT_FALSE(skimSaveText(shape.bytes, KeptData::caption).has_value());
      }
      // Compared for refused texts too: the type and message of the error must not reveal which
      // road was taken.
      EXPECT_EQ(nameThroughSkim(shape.bytes), nameThroughWholeRead(shape.bytes));
      EXPECT_EQ(previewThroughSkim(shape.bytes), previewThroughWholeRead(shape.bytes));
    }
  }
  // The cases reach both answers of the whole read, not only refusals.
  EXPECT_EQ(nameThroughSkim(writtenSave("Reise ins Tal")), "value Reise ins Tal");
  // "hall" comes from the defeated champion, and the story flags are absent. Only the end is
  // compared, which leaves the map out of it.
  EXPECT_TRUE(previewThroughSkim(writtenSave(std::nullopt)).ends_with(" hall badge:echo badge_echo"));
}

TEST(SaveSkim, TheCutDownTextKeepsOnlyWhatItWasAskedFor) {
  const std::string bytes = writtenSave("Kurz");
  // The results are dereferenced unchecked, which relies on the quick pass taking a freshly
  // written save, as the shape cases demand.
  const nlohmann::json none = nlohmann::json::parse(*skimSaveText(bytes, KeptData::none));
  const nlohmann::json names = nlohmann::json::parse(*skimSaveText(bytes, KeptData::names));
  const nlohmann::json caption = nlohmann::json::parse(*skimSaveText(bytes, KeptData::caption));
  const nlohmann::json whole = nlohmann::json::parse(bytes);
  for (const std::string_view section : kKnownSaveSections) {
    const std::string name(section);
    SCOPED_TRACE(name);
    EXPECT_EQ(none["sections"][name]["data"], nlohmann::json::object());
    // Everything in a section except its data must survive the cut, because the envelope rules on
    // versions and requirements are still applied to the shorter text.
    nlohmann::json rest = whole["sections"][name];
    rest.erase("data");
    nlohmann::json cut = none["sections"][name];
    cut.erase("data");
    EXPECT_EQ(cut, rest);
  }
  // For names the player section stays complete, while the other sections lose their data.
  EXPECT_EQ(names["sections"]["player"], whole["sections"]["player"]);
  EXPECT_EQ(names["sections"]["collection"]["data"], nlohmann::json::object());
  // Of the journey: the map, the badges, the champion, and an escaped flag that is left for its reader to decode.
  EXPECT_EQ(caption["sections"]["journey"]["data"],
            (nlohmann::json{{"defeated", {"trainer_champion"}},
                            {"flags", {"badge:echo", "badge_echo", "story:quote\"and\\slash"}},
                            {"map", "home"}}));
  EXPECT_EQ(caption["sections"]["collection"]["data"], nlohmann::json::object());
  // The root members stay as well, so a wrong revision or requirement can still be refused.
  EXPECT_EQ(none["worldRevision"], whole["worldRevision"]);
  EXPECT_EQ(none["requires"], whole["requires"]);
}

// Bytes all over a written save changed in turn: whatever the quick pass accepts is within the input policy, and the
// name and preview read through it are those of the whole read.
TEST(SaveSkim, DamageAnywhereNeverChangesTheAnswer) {
  // Leaves out the stored Zevuduz, because each tried position costs several complete reads.
  const std::string good = writtenSave("Ganz", false);
  // A quote opens or ends a string too early, a zero alters numbers or gives them a leading zero,
  // and a brace closes an object at the wrong place.
  const char replacements[] = {'"', '0', '}'};
  std::size_t accepted = 0;
  std::size_t tried = 0;
  // Every seventh byte keeps the run short (the fuzz target takes the rest); the bytes between are of the same kinds.
  for (std::size_t at = 0; at < good.size(); at += 7) {
    for (const char replacement : replacements) {
      std::string bytes = good;
      // An unchanged text is no damage and would distort the share of accepted changes counted
      // below.
      if (bytes[at] == replacement) continue;
      bytes[at] = replacement;
      ++tried;
      // The check runs one way only. The quick pass may refuse a text that the policy allows,
      // since the whole read then answers, but it may never take one that the policy forbids.
      if (skimSaveText(bytes, KeptData::caption)) {
        ++accepted;
        EXPECT_NO_THROW(parseBoundedJson(bytes.begin(), bytes.end(), kSaveInputPolicy)) << at << " " << bytes;
      }
      // ASSERT ends the test at the first difference, because one fault would otherwise print the
      // whole save for a great many positions.
      ASSERT_EQ(nameThroughSkim(bytes), nameThroughWholeRead(bytes)) << at << " " << bytes;
      ASSERT_EQ(previewThroughSkim(bytes), previewThroughWholeRead(bytes)) << at << " " << bytes;
    }
    // Removing a byte does damage that replacing cannot, such as joining two tokens or losing a
    // comma. These texts are not part of the two counters.
    const std::string shortened = good.substr(0, at) + good.substr(at + 1);
    if (skimSaveText(shortened, KeptData::caption)) {
      EXPECT_NO_THROW(parseBoundedJson(shortened.begin(), shortened.end(), kSaveInputPolicy)) << at;
    }
    ASSERT_EQ(nameThroughSkim(shortened), nameThroughWholeRead(shortened)) << at;
    ASSERT_EQ(previewThroughSkim(shortened), previewThroughWholeRead(shortened)) << at;
  }
  // Changes inside strings and numbers keep many texts well-formed: the quick pass itself answered for them.
  EXPECT_GT(accepted * 4, tried);
}

}  // namespace
}  // namespace yorl
