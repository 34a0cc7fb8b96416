// World text contexts, key rendering, the world text bindings document and its catalog check.
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalog_files.h"
#include "content/world_text.h"
#include "content/world_text_bindings.h"

namespace yorl {
namespace {

using testing::TempFolder;

// Sixty-four lower-case hex digits, the form the loader accepts for a revision. The parentheses
// matter: braces would build a two-character string from 64 and 'a'. kExpected copies this value
// during static initialisation, so it has to stay defined above that map.
const std::string kRevisionA(64, 'a');
const std::string kRevisionB = std::string(63, '0') + "f";

// An accepted context comes back unchanged, so callers can use the check inline. Letters of both
// cases, digits, dot, hyphen and underscore pass, and the length may be 1 to 512.
TEST(WorldTextContext, Alphabet) {
  EXPECT_EQ(checkWorldTextContext("world.room.town_1.name"), "world.room.town_1.name");
  EXPECT_EQ(checkWorldTextContext("A-z.0_9"), "A-z.0_9");
  EXPECT_EQ(checkWorldTextContext(std::string(512, 'k')).size(), 512U);
  // Each entry breaks one rule: empty, one character over 512, a space, a slash, bytes outside
  // ASCII and a colon.
  for (const std::string& bad : {std::string(), std::string(513, 'k'), std::string("world.a b"), std::string("a/b"),
                                 std::string("caf\xC3\xA9"), std::string("a:b")}) {
    try {
      checkWorldTextContext(bad);
      // ADD_FAILURE lets the loop go on to the remaining inputs, where FAIL would leave the test
      // at the first one wrongly accepted.
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid world text context");
    }
  }
}

TEST(WorldTextContext, LocalizeKeyRendersInTheLocalizationsLanguage) {
  TempFolder folder;
  testing::writeCatalogs(folder, {{"world.room.town.name", "Town"}}, {{"world.room.town.name", "Stadt"}});
  Localization localization = testing::loadedLocalization(folder);
  // Only the language preference changes between the two lookups, on the same Localization object,
  // so the text has to be resolved at the time of the call and not kept from an earlier one.
  localization.setLanguagePreference("en");
  EXPECT_EQ(localizeKey("world.room.town.name", localization), "Town");
  localization.setLanguagePreference("de");
  EXPECT_EQ(localizeKey("world.room.town.name", localization), "Stadt");
}

// A bindings document with the given bindings and references and one table "rooms.txt".
std::string document(const nlohmann::json& bindings, const nlohmann::json& references,
                     const nlohmann::json& extra = nlohmann::json::object()) {
  // This base document is valid as it stands and agrees with kExpected, so a test that alters one
  // part knows which part caused the refusal.
  nlohmann::json root = {{"schema", 1},
                         {"bindings", bindings},
                         {"references", references},
                         {"tables", {{"rooms.txt", kRevisionA}}},
                         {"worldRevision", kRevisionB}};
  // An extra member replaces the whole top-level value of the same name and is not merged into it.
  // With {"tables": {"rooms.txt": "bbb..."}} the default table entry is gone, and with {"schema":
  // 2} only the schema changes. A member can't be removed this way.
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    root[it.key()] = it.value();
  }
  // dump() without an indent writes no spaces and nlohmann's default object sorts its keys, which
  // is what lets a later test find the text "schema":1 literally.
  return root.dump();
}

// The table is named without its ending here, while the "tables" object and kExpected use
// "rooms.txt". Row and column are unsigned, so negative or fractional indexes can't be built with
// this helper and are written as raw JSON in the refusal cases.
nlohmann::json binding(const std::string& context, std::uint64_t row, std::uint64_t column,
                       const std::string& table = "rooms") {
  return {{"table", table}, {"context", context}, {"row", row}, {"column", column}};
}

// The revisions the caller demands, by file name. The loader compares the document's "tables"
// object with this map, and both an additional table and a different digest are refused.
const std::map<std::string, std::string> kExpected = {{"rooms.txt", kRevisionA}};

TEST(WorldTextBindings, LoadsAuthoredAndSharedFields) {
  WorldTextBindings bindings;
  // A reference may name a context authored later in the array.
  loadWorldTextBindings(
      bindings,
      document(nlohmann::json::array({binding("world.room.a.name", 0, 1), binding("world.room.b.name", 1, 1)}),
               nlohmann::json::array({binding("world.room.b.name", 2, 1)})),
      kExpected);
  EXPECT_EQ(bindings.worldRevision, kRevisionB);
  // Two authored fields and one reference make three entries. The reference gives row 2 the
  // context authored for row 1, so two fields share one text.
  ASSERT_EQ(bindings.fields.size(), 3U);
  EXPECT_EQ(authoredWorldTextContext(bindings, "rooms", 2, 1), "world.room.b.name");
  EXPECT_EQ(authoredWorldTextContext(bindings, "rooms", 0, 1), "world.room.a.name");
  // Row 0 is bound in column 1 but not in column 2. An unbound field raises an exception and does
  // not yield an empty context.
  try {
    authoredWorldTextContext(bindings, "rooms", 0, 2);
    FAIL();
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Missing authored world text binding");
  }

  // Empty arrays are a valid document and yield no fields, as long as the table revisions and the
  // world revision still pass.
  WorldTextBindings empty;
  loadWorldTextBindings(empty, document(nlohmann::json::array(), nlohmann::json::array()), kExpected);
  EXPECT_TRUE(empty.fields.empty());
}

TEST(WorldTextBindings, FieldOrderIsTableThenRowThenColumn) {
  // The later parts are chosen to point the other way, so each line proves that the earlier part
  // decides: "room" with 9, 9 still comes before "rooms" with 0, 0.
  EXPECT_LT((WorldTextField{"room", 9, 9}), (WorldTextField{"rooms", 0, 0}));
  EXPECT_LT((WorldTextField{"rooms", 1, 9}), (WorldTextField{"rooms", 2, 0}));
  EXPECT_LT((WorldTextField{"rooms", 2, 0}), (WorldTextField{"rooms", 2, 1}));
}

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits and underscores. The message is compared in full, not as a fragment.
struct RefusalCase {
  const char* name;
  std::string document;
  const char* message;
};

class WorldTextBindingRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WorldTextBindingRefusals, RefusesAndLeavesTheOutputAlone) {
  WorldTextBindings bindings;
  // Recognisable old contents. "before" is not a valid revision, so no accepted document could
  // have put it there.
  bindings.worldRevision = "before";
  bindings.fields[{"old", 1, 1}] = "old.context";
  try {
    loadWorldTextBindings(bindings, GetParam().document, kExpected);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
  // A refused load must change nothing. In the field_bound_twice case, for example, the authored
  // binding is well formed and only the reference fails, yet that binding must not show up next to
  // the old entry.
  EXPECT_EQ(bindings.worldRevision, "before");
  EXPECT_EQ(bindings.fields.size(), 1U);
}

// An empty array and not null, since the references_null case shows that null is refused as a
// schema error.
const nlohmann::json kNone = nlohmann::json::array();

// Most cases alter one part of the valid base document. In table_more the added digest "x" is
// malformed too, but the comparison with the expected revisions reports first. Row 1000001 is one
// past the limit. The cases with -1, -0 and 2.5 are raw text because the number's written form
// matters: -0 equals zero but is still refused as an index. In field_bound_twice the context is
// known, so only the repeated table, row and column can be at fault.
INSTANTIATE_TEST_SUITE_P(
    Documents, WorldTextBindingRefusals,
    ::testing::Values(
        RefusalCase{"root_array", "[]", "Invalid world text bindings schema"},
        RefusalCase{"schema_2", document(kNone, kNone, {{"schema", 2}}), "Invalid world text bindings schema"},
        RefusalCase{"schema_text", document(kNone, kNone, {{"schema", "1"}}), "Invalid world text bindings schema"},
        RefusalCase{"bindings_object", document(nlohmann::json::object(), kNone), "Invalid world text bindings schema"},
        RefusalCase{"references_null", document(kNone, nullptr), "Invalid world text bindings schema"},
        RefusalCase{"tables_array", document(kNone, kNone, {{"tables", kNone}}), "Invalid world text bindings schema"},
        RefusalCase{"table_more", document(kNone, kNone, {{"tables", {{"rooms.txt", kRevisionA}, {"maps.txt", "x"}}}}),
                    "World text table revisions differ"},
        RefusalCase{"table_revision_differs",
                    document(kNone, kNone, {{"tables", {{"rooms.txt", std::string(64, 'b')}}}}),
                    "World text table revisions differ"},
        RefusalCase{"world_revision_upper", document(kNone, kNone, {{"worldRevision", std::string(64, 'A')}}),
                    "Invalid world text revision"},
        RefusalCase{"world_revision_63", document(kNone, kNone, {{"worldRevision", std::string(63, 'a')}}),
                    "Invalid world text revision"},
        RefusalCase{"world_revision_number", document(kNone, kNone, {{"worldRevision", 5}}),
                    "Invalid world text revision"},
        RefusalCase{"binding_not_object", document(nlohmann::json::array({1}), kNone), "Invalid world text binding"},
        RefusalCase{"table_with_ending",
                    document(nlohmann::json::array({binding("world.a", 0, 0, "rooms.txt")}), kNone),
                    "Unknown world text table"},
        RefusalCase{"table_unknown", document(nlohmann::json::array({binding("world.a", 0, 0, "maps")}), kNone),
                    "Unknown world text table"},
        RefusalCase{"bad_context", document(nlohmann::json::array({binding("world a", 0, 0)}), kNone),
                    "Invalid world text context"},
        RefusalCase{"authored_twice",
                    document(nlohmann::json::array({binding("world.a", 0, 0), binding("world.a", 0, 1)}), kNone),
                    "Duplicate authored world text identity"},
        RefusalCase{"unknown_shared",
                    document(nlohmann::json::array({binding("world.a", 0, 0)}),
                             nlohmann::json::array({binding("world.b", 0, 1)})),
                    "Unknown shared world text context"},
        RefusalCase{"field_bound_twice",
                    document(nlohmann::json::array({binding("world.a", 0, 0)}),
                             nlohmann::json::array({binding("world.a", 0, 0)})),
                    "Duplicate world text field binding"},
        RefusalCase{"row_too_large", document(nlohmann::json::array({binding("world.a", 1000001, 0)}), kNone),
                    "World text field index exceeds limit"},
        RefusalCase{
            "row_negative",
            R"({"schema":1,"bindings":[{"table":"rooms","context":"world.a","row":-1,"column":0}],"references":[],"tables":{"rooms.txt":")" +
                kRevisionA + R"("},"worldRevision":")" + kRevisionB + R"("})",
            "Invalid world text field index"},
        RefusalCase{
            "row_minus_zero",
            R"({"schema":1,"bindings":[{"table":"rooms","context":"world.a","row":-0,"column":0}],"references":[],"tables":{"rooms.txt":")" +
                kRevisionA + R"("},"worldRevision":")" + kRevisionB + R"("})",
            "Invalid world text field index"},
        RefusalCase{
            "column_fraction",
            R"({"schema":1,"bindings":[{"table":"rooms","context":"world.a","row":0,"column":2.5}],"references":[],"tables":{"rooms.txt":")" +
                kRevisionA + R"("},"worldRevision":")" + kRevisionB + R"("})",
            "Invalid world text field index"},
        RefusalCase{
            "column_text",
            document(nlohmann::json::array({{{"table", "rooms"}, {"context", "world.a"}, {"row", 0}, {"column", "1"}}}),
                     kNone),
            "Invalid world text field index"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldTextBindings, DigestFormIsCheckedAfterTheExpectedRevisions) {
  WorldTextBindings bindings;
  // The same upper-case digest stands on both sides, so the comparison succeeds and only the check
  // of the digest's form is left to refuse it. With differing values the revision message would
  // come first.
  const std::map<std::string, std::string> upper = {{"rooms.txt", std::string(64, 'A')}};
  nlohmann::json root = nlohmann::json::parse(document(kNone, kNone));
  root["tables"] = {{"rooms.txt", std::string(64, 'A')}};
  try {
    loadWorldTextBindings(bindings, root.dump(), upper);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid world text table digest");
  }
}

TEST(WorldTextBindings, AcceptsTheLargestIndexAndNumericSchema) {
  WorldTextBindings bindings;
  // 1000000 is the largest index accepted for a row and for a column.
  std::string text = document(nlohmann::json::array({binding("world.a", 1000000, 1000000)}), kNone);
  const auto at = text.find("\"schema\":1");
  ASSERT_NE(at, std::string::npos);
  // The ten replaced characters are exactly "schema":1 with its quotes. The result is a
  // floating-point 1.0, which must count as schema 1 because the comparison is by numeric value.
  text.replace(at, 10, "\"schema\":1.0");
  loadWorldTextBindings(bindings, text, kExpected);
  EXPECT_EQ(authoredWorldTextContext(bindings, "rooms", 1000000, 1000000), "world.a");
}

TEST(WorldTextBindings, SizeLimit) {
  WorldTextBindings bindings;
  std::string exact = document(kNone, kNone);
  // 33554432 bytes is 32 * 1024 * 1024. Trailing spaces are legal JSON whitespace, so the padding
  // reaches the limit without altering the content. The limit itself is allowed and one more byte
  // is not.
  exact.resize(33554432, ' ');
  EXPECT_NO_THROW(loadWorldTextBindings(bindings, exact, kExpected));
  exact.push_back(' ');
  try {
    loadWorldTextBindings(bindings, exact, kExpected);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "World text bindings exceed size limit");
  }
}

TEST(WorldTextBindings, LibraryErrorsPassThrough) {
  WorldTextBindings bindings;
  // These nlohmann exceptions don't derive from std::invalid_argument, so a caller that catches
  // only that type will not see them. They stand for broken JSON, a missing member and a member of
  // the wrong type.
  EXPECT_THROW(loadWorldTextBindings(bindings, "{", kExpected), nlohmann::json::parse_error);
  EXPECT_THROW(loadWorldTextBindings(bindings, R"({"schema":1})", kExpected), nlohmann::json::out_of_range);
  // The binding also lacks row and column. Getting type_error and not out_of_range shows that the
  // table name is read before the missing indexes.
  EXPECT_THROW(
      loadWorldTextBindings(bindings, document(nlohmann::json::array({{{"table", 3}, {"context", "world.a"}}}), kNone),
                            kExpected),
      nlohmann::json::type_error);
}

TEST(WorldTextBindings, CatalogCheckUsesTheEnglishCatalog) {
  TempFolder folder;
  // "world.b" exists only in the first, English catalog. With German preferred below, the check
  // can pass only if it looks at the English entries whatever the current language is.
  testing::writeCatalogs(folder, {{"world.a", "A"}, {"world.b", "B"}}, {{"world.a", "A-de"}});
  Localization localization = testing::loadedLocalization(folder);
  localization.setLanguagePreference("de");

  WorldTextBindings bindings;
  loadWorldTextBindings(bindings,
                        document(nlohmann::json::array({binding("world.a", 0, 0), binding("world.b", 0, 1)}), kNone),
                        kExpected);
  EXPECT_NO_THROW(checkWorldTextCatalog(bindings, localization));

  // Loads into the object that already holds the earlier bindings. Column 1 now carries "world.c",
  // which neither catalog has, and the error names that key.
  loadWorldTextBindings(bindings,
                        document(nlohmann::json::array({binding("world.a", 0, 0), binding("world.c", 0, 1)}), kNone),
                        kExpected);
  try {
    checkWorldTextCatalog(bindings, localization);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Missing world text catalog entry: world.c");
  }
}

}  // namespace
}  // namespace yorl
