// Tests of catalog loading, installation by domain and the language preference.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/data_file_error.h"
#include "core/localization.h"
#include "platform/bounded_file.h"
#include "test_support.h"

namespace {

using yorl::DataFileError;
using yorl::Localization;
using yorl::MissingDataFile;
using yorl::test::catalogDocument;
using yorl::test::CatalogMessage;
using yorl::test::TempFolder;

// Returns the text of the exception that action throws, or "no error" when it returns normally, so
// a test can compare either result as a string. Only Error and types derived from it are caught.
// Naming a type such as std::runtime_error therefore checks the type too, because a different
// exception escapes and fails the test.
template <class Error = std::exception>
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

// Both messages share key and English source and differ only in the form. A German lookup of
// menu.hello with the source "Hello" gives "Hallo", an English one "Hello", so the result tells
// which catalog answered.
const CatalogMessage kHello{"menu.hello", "Hello", {"Hello"}};
const CatalogMessage kHelloDe{"menu.hello", "Hello", {"Hallo"}};

// Under "auto" the first usable, supported tag of the list decides, not the best match over the
// whole list. In the first list fr-FR is passed over, de_AT gives "de", and the "en" behind it has
// no effect.
TEST(LanguagePreference, AutoFollowsPreferredLanguages) {
  Localization localization;
  EXPECT_EQ(localization.language(), "en");
  EXPECT_EQ(localization.preference(), "auto");
  localization.setPreferredLanguages({"fr-FR", "de_AT", "en"});
  EXPECT_EQ(localization.language(), "de");
  localization.setPreferredLanguages({"EN_us", "de"});
  EXPECT_EQ(localization.language(), "en");
  // No tag here has a supported language, so the choice ends at English. A list without a match is
  // not an error.
  localization.setPreferredLanguages({"zh-Hans-CN"});
  EXPECT_EQ(localization.language(), "en");
  // Unusable tags are skipped: 65 bytes, a doubled separator, a non-ASCII byte.
  localization.setPreferredLanguages({"de-" + std::string(62, 'x'), "de--at", "d\xC3\xA9", "de-Latn-CH"});
  // The first tag has 3 + 62 = 65 bytes, one more than a tag may have. The next two are malformed,
  // so the decision falls to de-Latn-CH, the last in the list.
  EXPECT_EQ(localization.language(), "de");
  EXPECT_EQ(localization.preferredLanguages().front().size(), 65u);  // stored unchanged
}

// Checks the precedence of the two settings and that a refused call leaves the earlier value in
// place. The preferred list stays stored while an explicit preference overrides it, which is why
// going back to "auto" gives German again without setting the list anew.
TEST(LanguagePreference, ExplicitPreferenceWinsAndBadValuesChangeNothing) {
  Localization localization;
  localization.setPreferredLanguages({"de-DE"});
  localization.setLanguagePreference("en");
  EXPECT_EQ(localization.language(), "en");
  // A preference is matched exactly, so "EN" is refused, although the same letters are accepted in
  // a preferred language tag such as EN_us.
  EXPECT_EQ(errorOf([&] { localization.setLanguagePreference("EN"); }), "Unsupported language preference");
  EXPECT_EQ(localization.preference(), "en");
  localization.setLanguagePreference("auto");
  EXPECT_EQ(localization.language(), "de");

  // One hundred entries are the largest list accepted. The preference is "auto" again at this
  // point, so the new list also moves the language from "de" to "en".
  EXPECT_NO_THROW(localization.setPreferredLanguages(std::vector<std::string>(100, "en")));
  EXPECT_EQ(localization.language(), "en");
  // The refused list would have selected German. Finding 100 entries and "en" afterwards shows
  // that the length is checked before anything is stored.
  EXPECT_EQ(errorOf([&] { localization.setPreferredLanguages(std::vector<std::string>(101, "de")); }),
            "Too many preferred languages");
  EXPECT_EQ(localization.preferredLanguages().size(), 100u);
  EXPECT_EQ(localization.language(), "en");
}

TEST(LanguagePreference, FixedLanguageView) {
  Localization localization;
  localization.setLanguagePreference("en");
  const auto german = localization.fixedLanguage("de");
  EXPECT_EQ(german.language(), "de");
  // Compares the two handles, not the contents: the view refers to the same catalog set as the
  // object it came from, and choosing its language leaves that object at "en".
  EXPECT_EQ(german.catalogs(), localization.catalogs());
  EXPECT_EQ(localization.language(), "en");
  // A fixed view needs a concrete language. "auto" is a valid preference but names no language, so
  // it is refused here.
  EXPECT_EQ(errorOf([&] { localization.fixedLanguage("auto"); }), "Unsupported fixed language view");
}

// One tag with the results expected of the three tag functions. An empty canonical means the tag
// is malformed; an empty supported means that no supported language belongs to it, whether it is
// malformed or merely foreign.
struct TagCase {
  std::string tag;
  std::string canonical;
  std::string supported;
};

// GoogleTest calls this to describe a parameter. It prints the length instead of the tag, since
// the cases include 64 and 65 byte tags and one with non-ASCII bytes.
void PrintTo(const TagCase& param, std::ostream* out) { *out << param.tag.size() << " bytes"; }

class LanguageTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(LanguageTags, CanonicalAndSupported) {
  const auto& param = GetParam();
  EXPECT_EQ(yorl::canonicalLanguageTag(param.tag), param.canonical);
  EXPECT_EQ(yorl::supportedLanguageForTag(param.tag), param.supported);
  // languageForTag differs from supportedLanguageForTag only where the latter is empty: it then
  // answers "en". "fr-FR" gives "" from one and "en" from the other.
  EXPECT_EQ(yorl::languageForTag(param.tag), param.supported.empty() ? "en" : param.supported);
}

// Canonical form is lower case with hyphens, so "DE_at" becomes "de-at". Empty subtags at either
// end or in the middle make a tag malformed. "deu" is well formed but unsupported, which shows
// that the whole first subtag is compared and not a prefix. The last two cases sit on either side
// of the limit: 64 bytes pass, 3 + 62 = 65 do not.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageTags,
                         ::testing::Values(TagCase{"", "", ""}, TagCase{"en", "en", "en"},
                                           TagCase{"DE_at", "de-at", "de"}, TagCase{"de-Latn-DE", "de-latn-de", "de"},
                                           TagCase{"fr-FR", "fr-fr", ""}, TagCase{"zh_Hant_TW", "zh-hant-tw", ""},
                                           TagCase{"en-", "", ""}, TagCase{"-en", "", ""}, TagCase{"de__DE", "", ""},
                                           TagCase{"de DE", "", ""}, TagCase{"d\xC3\xA9", "", ""},
                                           TagCase{"deu", "deu", ""},
                                           TagCase{std::string(64, 'a'), std::string(64, 'a'), ""},
                                           TagCase{"en-" + std::string(62, 'x'), "", ""}));

// Codes are compared exactly, without the normalizing that tags get: "EN" and "en-GB" are usable
// tags but not codes.
TEST(LanguageTags, SupportedCodes) {
  EXPECT_TRUE(yorl::isSupportedLanguageCode("en"));
  EXPECT_TRUE(yorl::isSupportedLanguageCode("de"));
  EXPECT_FALSE(yorl::isSupportedLanguageCode("EN"));
  EXPECT_FALSE(yorl::isSupportedLanguageCode("en-GB"));
  EXPECT_FALSE(yorl::isSupportedLanguageCode(""));
}

// A catalog document with one message whose parts a case can change.
std::string oneMessage(const std::string& language, const std::string& messageJson) {
  // messageJson goes in verbatim as the value of the key "k", so a case can pass something that is
  // not an object, or not even a message. The domain is fixed, so the document has to be added
  // under "game" to get past the domain check.
  return R"({"schema":1,"pluralRule":"one-other","domain":"game","language":")" + language + R"(","messages":{"k":)" +
         messageJson + "}}";
}

// A document and the complete error text it must cause. The name becomes part of the GoogleTest
// test name, so it may hold only letters, digits and underscores, and it must be unique within the
// table.
struct CatalogCase {
  std::string name;
  std::string document;
  std::string error;
};

// Keeps the description of a parameter to the case name instead of the whole JSON document.
void PrintTo(const CatalogCase& param, std::ostream* out) { *out << param.name; }

class CatalogRules : public ::testing::TestWithParam<CatalogCase> {};

// Installs a sound "base" domain first, then offers the case's document as "game". This gives the
// refusal something to damage: the installed set must be the same object afterwards and must still
// answer its own key.
TEST_P(CatalogRules, RefusesWithMessageAndKeepsState) {
  Localization localization;
  localization.addCatalog({{"base", {catalogDocument("base", "en", {kHello})}}});
  // Keeps the handle of the installed set. Comparing handles later is stricter than comparing
  // contents, because a rebuilt set with equal messages would fail as well.
  const auto before = localization.catalogs();
  std::string error = "no error";
  try {
    localization.addCatalog({{"game", {GetParam().document}}});
  } catch (const std::exception& caught) {
    error = caught.what();
  }
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(localization.catalogs(), before);
  EXPECT_EQ(localization.text("menu.hello", "Hello"), "Hello");
}

// The root members without braces, so that a document can be put together with "messages" placed
// behind them and further text inserted.
const std::string kRoot = R"("schema":1,"pluralRule":"one-other","domain":"game","language":"en")";

// Expected texts are exact, including those of the JSON library, which pass through addCatalog
// unchanged. The first cases have no "language" and still report the root, so the root's shape is
// checked before the language. In TextAfterTheDocument the document takes 115 bytes and a blank
// follows, which puts the second brace at column 117. KeyOfAnotherDomain collides with the English
// menu.hello that the test installs under "base", although its own document is German.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogRules,
    ::testing::Values(
        CatalogCase{"NotAnObject", "[]", "Unsupported localization catalog"},
        CatalogCase{"WrongSchema", R"({"schema":2,"pluralRule":"one-other","domain":"game","messages":{}})",
                    "Unsupported localization catalog"},
        CatalogCase{"WrongPluralRule", R"({"schema":1,"pluralRule":"other","domain":"game","messages":{}})",
                    "Unsupported localization catalog"},
        CatalogCase{"DomainNotString", R"({"schema":1,"pluralRule":"one-other","domain":1,"messages":{}})",
                    "Unsupported localization catalog"},
        CatalogCase{"MessagesNotObject", R"({"schema":1,"pluralRule":"one-other","domain":"game","messages":[]})",
                    "Unsupported localization catalog"},
        CatalogCase{"MissingSchema", R"({"pluralRule":"one-other","domain":"game","messages":{}})",
                    "[json.exception.out_of_range.403] key 'schema' not found"},
        CatalogCase{"OtherDomain",
                    R"({"schema":1,"pluralRule":"one-other","domain":"other","language":"en","messages":{}})",
                    "Invalid localization domain"},
        CatalogCase{"FrenchCatalog",
                    R"({"schema":1,"pluralRule":"one-other","domain":"game","language":"fr","messages":{}})",
                    "Unsupported catalog language"},
        CatalogCase{"MissingLanguage", R"({"schema":1,"pluralRule":"one-other","domain":"game","messages":{}})",
                    "[json.exception.out_of_range.403] key 'language' not found"},
        CatalogCase{"Malformed", "{",
                    "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing "
                    "object key - unexpected end of input; expected string literal"},
        CatalogCase{"TextAfterTheDocument", oneMessage("en", R"({"source":"a","forms":["a"]})") + " {}",
                    "[json.exception.parse_error.101] parse error at line 1, column 117: syntax error while parsing "
                    "value - unexpected '{'; expected end of input"},
        CatalogCase{"MessageNotObject", oneMessage("en", "1"), "Invalid localization entry"},
        CatalogCase{"MissingForms", oneMessage("en", R"({"source":"a"})"),
                    "[json.exception.out_of_range.403] key 'forms' not found"},
        CatalogCase{"SourceNotString", oneMessage("en", R"({"source":null,"forms":["a"]})"),
                    "[json.exception.type_error.302] type must be string, but is null"},
        CatalogCase{"EmptySource", oneMessage("en", R"({"source":"","forms":[""]})"), "Invalid localization forms"},
        CatalogCase{"TwoFormsNoPlural", oneMessage("en", R"({"source":"a","forms":["a","a"]})"),
                    "Invalid localization forms"},
        CatalogCase{"OneFormWithPlural", oneMessage("en", R"({"source":"a","sourcePlural":"b","forms":["a"]})"),
                    "Invalid localization forms"},
        CatalogCase{"FormNotString", oneMessage("en", R"({"source":"a","forms":[1]})"),
                    "[json.exception.type_error.302] type must be string, but is number"},
        CatalogCase{
            "PluralArgumentsDiffer",
            oneMessage("en",
                       R"({"source":"a path","sourcePlural":"{count} paths","forms":["a path","{count} paths"]})"),
            "Plural source arguments differ"},
        CatalogCase{"GermanDropsPlaceholder", oneMessage("de", R"({"source":"Hi {name}","forms":["Hallo"]})"),
                    "Translation arguments differ"},
        CatalogCase{"GermanAddsPlaceholder", oneMessage("de", R"({"source":"Hi {name}","forms":["Hallo {name} {x}"]})"),
                    "Translation arguments differ"},
        CatalogCase{"EmptyForm", oneMessage("de", R"({"source":"Hi","forms":[""]})"), "Translation arguments differ"},
        CatalogCase{"BadPlaceholder", oneMessage("de", R"({"source":"Hi {Name}","forms":["Hallo"]})"),
                    "Invalid localization placeholder"},
        CatalogCase{"EnglishFormDiffers", oneMessage("en", R"({"source":"Hi","forms":["Hello"]})"),
                    "English source catalog differs"},
        CatalogCase{
            "EnglishPluralDiffers",
            oneMessage("en", R"({"source":"{count} a","sourcePlural":"{count} b","forms":["{count} a","{count} c"]})"),
            "English source catalog differs"},
        CatalogCase{"KeyOfAnotherDomain", catalogDocument("game", "de", {kHelloDe}),
                    "Localization context belongs to another domain: menu.hello"}),
    [](const auto& info) { return info.param.name; });

TEST(CatalogRules, AcceptedShapes) {
  Localization localization;
  // Both languages of one domain may come in one call with the same key. The German entry's extra
  // "note" member is ignored instead of being refused.
  localization.addCatalog(
      {{"game",
        {oneMessage(
             "en",
             R"({"source":"{count} path","sourcePlural":"{count} paths","forms":["{count} path","{count} paths"]})"),
         oneMessage(
             "de",
             R"({"source":"{count} path","sourcePlural":"{count} paths","forms":["{count} Weg","{count} Wege"],"note":1})")}}});
  EXPECT_TRUE(localization.hasMessage("k"));
  // Members in any order, a key given twice (its last value counts), a schema written as a fraction, a member nobody
  // reads: each document holds "k" as "a" and "j".
  const std::string twice =
      R"("k":{"forms":["b"],"source":"b"},"j":{"source":"j","forms":["j"]},"k":{"source":"a","forms":["a"]})";
  // Each document is loaded into a fresh Localization. The fourth one also repeats "j", with an
  // unread member that holds an array, and must still give the same two messages.
  for (const std::string& document :
       {R"({"messages":{)" + twice + R"(},"language":"en","domain":"game","pluralRule":"one-other","schema":1})",
        "{" + kRoot + R"(,"messages":{)" + twice + "}}",
        R"({"schema":1.0,"note":"x","pluralRule":"one-other","domain":"game","language":"en","messages":{)" + twice +
            "}}",
        "{" + kRoot + R"(,"messages":{)" + twice + R"(,"j":{"source":"j","forms":["j"],"note":[1]}}})"}) {
    SCOPED_TRACE(document);
    Localization shapes;
    shapes.addCatalog({{"game", {document}}});
    // Has to stop the test on failure, because the next line dereferences the pointer.
    ASSERT_NE(shapes.catalogs()->find("en", "k"), nullptr);
    EXPECT_EQ(shapes.catalogs()->find("en", "k")->source, "a");
    // Repeated keys inside one document collapse into one entry: "k" is written twice and "j" up
    // to twice, yet two entries remain. A key repeated across documents is an error instead.
    EXPECT_EQ(shapes.catalogs()->catalog("en").size(), 2u);
  }
  // Placeholders repeated or reordered in a form are the same set.
  localization.addCatalog({{"game", {oneMessage("de", R"({"source":"{a} {b}","forms":["{b} {a} {b}"]})")}}});
  // With a = 1 and b = 2 the form "{b} {a} {b}" gives "2 1 2". The order and number of
  // placeholders come from the translation; only the set of names has to agree with the source.
  EXPECT_EQ(localization.fixedLanguage("de").text("k", "{a} {b}", {{"a", "1"}, {"b", "2"}}), "2 1 2");
}

// Pins both sides of the two limits: a key may have 512 bytes but not 513, a domain 128 but not
// 129.
TEST(CatalogRules, KeyAndDomainLengths) {
  Localization localization;
  const std::string key512(512, 'k');
  localization.addCatalog({{"game", {catalogDocument("game", "en", {{key512, "x", {"x"}}})}}});
  EXPECT_TRUE(localization.hasMessage(key512));
  EXPECT_EQ(errorOf([&] {
              localization.addCatalog({{"game", {catalogDocument("game", "en", {{key512 + "k", "x", {"x"}}})}}});
            }),
            "Invalid localization entry");
  const std::string domain129(129, 'd');
  // The domain name is checked even when no document comes with it, so a removal with a bad name
  // is refused and not silently ignored.
  EXPECT_EQ(errorOf([&] { localization.addCatalog({{domain129, {}}}); }), "Invalid localization domain");
  EXPECT_EQ(errorOf([&] { localization.addCatalog({{"", {}}}); }), "Invalid localization domain");
  const std::string domain128(128, 'd');
  EXPECT_NO_THROW(localization.addCatalog({{domain128, {catalogDocument(domain128, "de", {{"d.k", "x", {"y"}}})}}}));
}

// Adding a domain replaces it as a whole and does not merge into what it held. Domains that the
// call does not name stay as they are.
TEST(AddCatalog, ReplacesDomainInEveryLanguage) {
  Localization localization;
  localization.addCatalog({{"pkg", {catalogDocument("pkg", "en", {kHello}), catalogDocument("pkg", "de", {kHelloDe})}},
                           {"other", {catalogDocument("other", "en", {{"other.k", "O", {"O"}}})}}});
  // Taken before the replacement on purpose: the view holds on to the catalog set of this moment,
  // which the last check of this block relies on.
  const auto german = localization.fixedLanguage("de");
  EXPECT_EQ(german.text("menu.hello", "Hello"), "Hallo");

  // The new document has only pkg.new. Since menu.hello is not in it, that key disappears, while
  // other.k of the unnamed domain survives.
  localization.addCatalog({{"pkg", {catalogDocument("pkg", "en", {{"pkg.new", "New", {"New"}}})}}});
  EXPECT_FALSE(localization.hasMessage("menu.hello"));
  EXPECT_TRUE(localization.hasMessage("pkg.new"));
  EXPECT_TRUE(localization.hasMessage("other.k"));
  // The copy made earlier keeps the set it had.
  EXPECT_EQ(german.text("menu.hello", "Hello"), "Hallo");

  // A domain named with an empty document list is removed. This is the way to uninstall a domain.
  localization.addCatalog({{"pkg", {}}});
  EXPECT_FALSE(localization.hasMessage("pkg.new"));
  EXPECT_TRUE(localization.hasMessage("other.k"));
}

// Loaded files of two domains: "game" in both languages, "world" in English only.
Localization loadedGameAndWorld(const TempFolder& folder) {
  folder.write("en/game.json", catalogDocument("game", "en", {kHello}));
  folder.write("de/game.json", catalogDocument("game", "de", {kHelloDe}));
  folder.write("en/world.json", catalogDocument("world", "en", {{"world.k", "W", {"W"}}}));
  // The catalogs go in through loadCatalogs and not addCatalog, because the tests using this
  // helper check how added domains act on top of loaded files.
  Localization localization;
  localization.loadCatalogs(folder.path());
  return localization;
}

// Returns the keys in the order in which the catalog iterates. The callers compare them with lists
// in key order without sorting, so they also check that order.
std::vector<std::string> keysOf(const Localization::Catalog& catalog) {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : catalog) keys.push_back(key);
  return keys;
}

// The keys the catalogs visit in place in one language, in key order.
std::vector<std::string> visitedKeys(const Localization& localization, std::string_view language) {
  std::vector<std::string> keys;
  localization.catalogs()->forEachEntry(
      language, [&keys](const std::string& key, const Localization::Entry&) { keys.push_back(key); });
  // Sorted here so that callers do not depend on the order in which forEachEntry visits the
  // entries.
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(AddCatalog, ReplacesALoadedDomainAndCopiesKeepTheirs) {
  TempFolder folder;
  Localization localization = loadedGameAndWorld(folder);
  // A copy made before the change. Later lines check it next to the changed object to show that
  // addCatalog gives the changed object a new set and leaves the one the copy holds alone.
  const Localization before = localization;
  localization.addCatalog({{"world", {catalogDocument("world", "en", {{"world.new", "N", {"N"}}})}}});
  EXPECT_NE(localization.catalogs(), before.catalogs());
  EXPECT_FALSE(localization.hasMessage("world.k"));
  EXPECT_EQ(localization.text("world.new", ""), "N");
  EXPECT_EQ(localization.fixedLanguage("de").text("menu.hello", "Hello"), "Hallo");
  // The result mixes origins: menu.hello still comes from the loaded files, world.new from the
  // added document. The German list has menu.hello only, as "world" never had a German catalog
  // here.
  EXPECT_EQ(keysOf(localization.catalogs()->catalog("en")), (std::vector<std::string>{"menu.hello", "world.new"}));
  EXPECT_EQ(keysOf(localization.catalogs()->catalog("de")), (std::vector<std::string>{"menu.hello"}));
  // A visit in place sees what the copy holds: the added domain, not the one it replaced.
  EXPECT_EQ(visitedKeys(localization, "en"), (std::vector<std::string>{"menu.hello", "world.new"}));
  EXPECT_EQ(visitedKeys(localization, "de"), (std::vector<std::string>{"menu.hello"}));
  EXPECT_EQ(visitedKeys(before, "en"), (std::vector<std::string>{"menu.hello", "world.k"}));
  EXPECT_EQ(before.text("world.k", ""), "W");
  EXPECT_FALSE(before.hasMessage("world.new"));

  // A replaced domain may bring its old keys back; naming it with no documents leaves nothing of it.
  localization.addCatalog({{"world", {catalogDocument("world", "de", {{"world.k", "W", {"Welt"}}})}}});
  // world.k was removed by the earlier replacement, so it is free again and may return, this time
  // in German only.
  EXPECT_EQ(localization.fixedLanguage("de").text("world.k", "W"), "Welt");
  localization.addCatalog({{"world", {}}});
  EXPECT_FALSE(localization.fixedLanguage("de").hasMessage("world.k"));
  // "game" is still there after "world" has been emptied. Only removing both domains makes the set
  // empty, as the last two lines show.
  EXPECT_FALSE(localization.catalogs()->empty());
  localization.addCatalog({{"game", {}}});
  EXPECT_TRUE(localization.catalogs()->empty());
}

// One document offered on top of the loaded "game" and "world" files. The error text "no error"
// marks a case that must be accepted.
struct OverLoadedCase {
  std::string name;
  std::string domain;
  std::string document;
  std::string error;
};

void PrintTo(const OverLoadedCase& param, std::ostream* out) { *out << param.name; }

class AddOverLoaded : public ::testing::TestWithParam<OverLoadedCase> {};

TEST_P(AddOverLoaded, KeysOfTheLoadedFilesStillCount) {
  TempFolder folder;
  Localization localization = loadedGameAndWorld(folder);
  const auto before = localization.catalogs();
  EXPECT_EQ(errorOf([&] { localization.addCatalog({{GetParam().domain, {GetParam().document}}}); }), GetParam().error);
  // An accepted document installs a new set, and in that case world.k then exists in German only,
  // so an English lookup no longer finds it. The checks below therefore hold for refusals alone.
  if (GetParam().error == "no error") return;
  EXPECT_EQ(localization.catalogs(), before);
  EXPECT_TRUE(localization.hasMessage("world.k"));
}

// The same kind of clash has two texts. A key already present in the same language is a duplicate;
// one present only in another language belongs to another domain. "world" may reuse world.k,
// because its old entries give way in the same call.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddOverLoaded,
    ::testing::Values(OverLoadedCase{"SameLanguage", "pkg", catalogDocument("pkg", "en", {kHello}),
                                     "Duplicate localization context: menu.hello"},
                      OverLoadedCase{"OtherLanguage", "pkg", catalogDocument("pkg", "de", {{"world.k", "W", {"V"}}}),
                                     "Localization context belongs to another domain: world.k"},
                      OverLoadedCase{"ItsOwnDomain", "world", catalogDocument("world", "de", {{"world.k", "W", {"V"}}}),
                                     "no error"}),
    [](const auto& info) { return info.param.name; });

// Loading a file adds to the domains and replaces nothing, unlike addCatalog. A key that is still
// present therefore clashes even when the file names the same domain.
TEST(AddCatalog, LoadingAfterwardsKeepsTheAddedDomains) {
  TempFolder folder;
  Localization localization = loadedGameAndWorld(folder);
  // One call removes "world" and installs "pkg". That frees world.k for the file below and puts
  // pkg.k in the way of the second file.
  localization.addCatalog({{"world", {}}, {"pkg", {catalogDocument("pkg", "en", {{"pkg.k", "P", {"P"}}})}}});
  // The replaced domain's key may be loaded again; an added key may not.
  const auto again = folder.write("more/world.json", catalogDocument("world", "en", {{"world.k", "W", {"W"}}}));
  localization.loadCatalogFile(again);
  const auto clash = folder.write("more/pkg.json", catalogDocument("pkg", "en", {{"pkg.k", "P", {"P"}}}));
  EXPECT_EQ(errorOf([&] { localization.loadCatalogFile(clash); }), "Duplicate localization context: pkg.k");
  // After the refused file the keys of all three sources are still there: the reloaded file, the
  // added document and the files loaded first.
  EXPECT_TRUE(localization.hasMessage("world.k"));
  EXPECT_TRUE(localization.hasMessage("pkg.k"));
  EXPECT_TRUE(localization.hasMessage("menu.hello"));
  // Removing "pkg" must leave the file loaded after it untouched, so world.k is still found.
  localization.addCatalog({{"pkg", {}}});
  EXPECT_FALSE(localization.hasMessage("pkg.k"));
  EXPECT_TRUE(localization.hasMessage("world.k"));
}

// The keys "a" and "b" differ, so the refusal comes from the repeated pair of domain and language
// and not from a repeated key. Each domain may bring at most one document per language in a call.
TEST(AddCatalog, TwoDocumentsOfOneLanguageForOneDomain) {
  Localization localization;
  EXPECT_EQ(errorOf([&] {
              localization.addCatalog({{"pkg",
                                        {catalogDocument("pkg", "de", {{"a", "A", {"A"}}}),
                                         catalogDocument("pkg", "de", {{"b", "B", {"B"}}})}}});
            }),
            "Duplicate localization domain language");
  EXPECT_TRUE(localization.catalogs()->empty());
}

// A key belongs to one domain across all languages. Here the languages differ, so no single
// catalog would hold the key twice, and the two domains arrive in the same call, so they are
// checked against each other and not only against what is installed.
TEST(AddCatalog, KeyUnderTwoDomainsInAnyLanguage) {
  Localization localization;
  EXPECT_EQ(errorOf([&] {
              localization.addCatalog(
                  {{"a", {catalogDocument("a", "en", {kHello})}}, {"b", {catalogDocument("b", "de", {kHelloDe})}}});
            }),
            "Localization context belongs to another domain: menu.hello");
}

// The lookup goes from the active language to English and never the other way: with English
// active, a key that exists only in German is not found.
TEST(HasMessage, ActiveLanguageThenEnglish) {
  Localization localization;
  localization.addCatalog({{"game",
                            {catalogDocument("game", "de", {{"only.de", "x", {"y"}}}),
                             catalogDocument("game", "en", {{"only.en", "x", {"x"}}})}}});
  EXPECT_FALSE(localization.hasMessage("only.de"));
  EXPECT_TRUE(localization.hasMessage("only.en"));
  const auto german = localization.fixedLanguage("de");
  EXPECT_TRUE(german.hasMessage("only.de"));
  EXPECT_TRUE(german.hasMessage("only.en"));
  EXPECT_FALSE(german.hasMessage("none"));
}

TEST(LoadCatalogs, WalksSubfoldersAndSkipsOtherExtensions) {
  TempFolder folder;
  folder.write("en.json", catalogDocument("game", "en", {kHello}));
  folder.write("sub/deeper/de.json", catalogDocument("game", "de", {kHelloDe}));
  // This and the next two files hold text that is no JSON. Reading one of them would make the load
  // throw, so a successful load proves they were skipped. The extension is matched with its case,
  // which is why .JSON is passed over.
  folder.write("notes.JSON", "not json");
  folder.write("backup.json.bak", "not json");
  folder.write("readme.txt", "not json");
  Localization localization;
  localization.loadCatalogs(folder.path());
  EXPECT_EQ(localization.fixedLanguage("de").text("menu.hello", "Hello"), "Hallo");
  // Loading the same folder again adds the same keys again.
  EXPECT_EQ(errorOf([&] { localization.loadCatalogs(folder.path()); }), "Duplicate localization context: menu.hello");
  // The second load failed, yet the texts of the first are still in place.
  EXPECT_EQ(localization.fixedLanguage("de").text("menu.hello", "Hello"), "Hallo");
}

// Files are read and checked side by side, but the fault reported is the one a reader going file by file, and
// entry by entry within a file, would meet first.
TEST(LoadCatalogs, TheFirstFaultInFileAndEntryOrderIsReported) {
  const std::string broken = "{\"schema\": 1,\n  \"messages\": [";
  const CatalogMessage duplicate{"a.dup", "D", {"D"}};
  // A message without any form is refused. In the cases below a.dup stands before it and c.dup
  // after it, so the position in the document and the alphabetical order of the keys agree on
  // which fault comes first.
  const CatalogMessage badForms{"b.bad", "B", {}};
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string error;
  } cases[] = {
      {"a repeated key before a broken file",
       {{"en/a.json", catalogDocument("game", "en", {duplicate})},
        {"en/b.json", catalogDocument("game", "en", {duplicate})},
        {"en/y.json", broken}},
       "Localization key a.dup is defined in both en/a.json and en/b.json"},
      {"a broken file before a repeated key",
       {{"en/a.json", catalogDocument("game", "en", {duplicate})},
        {"en/b.json", broken},
        {"en/y.json", catalogDocument("game", "en", {duplicate})}},
       "en/b.json: the text is not valid JSON at line 2, column 16 (unexpected end of input)"},
      {"a repeated key before a bad entry of the same file",
       {{"en/a.json", catalogDocument("game", "en", {duplicate})},
        {"en/b.json", catalogDocument("game", "en", {duplicate, badForms})}},
       "Localization key a.dup is defined in both en/a.json and en/b.json"},
      {"a member of the wrong type",
       {{"en/b.json", oneMessage("en", R"({"source":"a","forms":[1]})")}},
       "en/b.json: the file does not have the expected content: type must be string, but is number"},
      {"a bad entry before a repeated key of the same file",
       {{"en/a.json", catalogDocument("game", "en", {{"c.dup", "C", {"C"}}})},
        {"en/b.json", catalogDocument("game", "en", {badForms, {"c.dup", "C", {"C"}}})}},
       "Invalid localization forms"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    // Sound files around the faulty ones keep several readers busy.
    for (int i = 0; i < 24; ++i) {
      // Each filler has a key of its own, so these files cannot clash with each other or with a
      // case. Their folder "de" sorts before "en", which puts them ahead of the faulty files.
      const std::string key = "fill." + std::to_string(i);
      folder.write("de/fill" + std::to_string(i) + ".json", catalogDocument("game", "de", {{key, "F", {"F"}}}));
    }
    for (const auto& [path, text] : c.files) folder.write(path, text);
    Localization localization;
    const std::string error = errorOf([&] { localization.loadCatalogs(folder.path()); });
    // Only the end of the message is compared, so words in front of the expected text, such as the
    // path of the temporary folder, do not matter.
    EXPECT_TRUE(error.ends_with(c.error)) << c.name << ": " << error;
    // One fault discards the whole load. The 24 sound files must not have been installed either.
    EXPECT_TRUE(localization.catalogs()->empty()) << c.name;
  }
}

// One catalog file of a fixture folder laid out as the shipped one: a file per group and language.
struct FixtureFile {
  // The path is relative to the fixture folder and says nothing binding about the content: the
  // case FilesOfTwoDomains puts a "game" catalog at en/world.json.
  std::string path;
  std::string domain;
  std::string language;
  CatalogMessage message;
};

// The files are written in the listed order, while the error has to name the two files in sorted
// path order.
struct DuplicateCase {
  std::string name;
  std::vector<FixtureFile> files;
  std::string error;
};

class KeyInTwoFiles : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(KeyInTwoFiles, IsRefusedNamingBothFiles) {
  TempFolder folder;
  // Every case also holds a sound pair of files, so only the repeated key can fail.
  folder.write("en/tower.json", catalogDocument("game", "en", {{"tower.k", "T", {"T"}}}));
  folder.write("de/tower.json", catalogDocument("game", "de", {{"tower.k", "T", {"Turm"}}}));
  for (const FixtureFile& file : GetParam().files) {
    folder.write(file.path, catalogDocument(file.domain, file.language, {file.message}));
  }
  Localization localization;
  // The whole text is compared, so the two files must be named relative to the catalog folder,
  // without the path of the temporary folder.
  EXPECT_EQ(errorOf([&] { localization.loadCatalogs(folder.path()); }), GetParam().error);
  EXPECT_TRUE(localization.catalogs()->empty());
  // Nothing was installed, so the lookup gives back the source text "T" passed to it. "Turm" would
  // mean that the sound pair had been kept.
  EXPECT_EQ(localization.fixedLanguage("de").text("tower.k", "T"), "T");
}

// The same key in en/battle.json and de/battle.json is the normal pairing and no fault; only a
// second file of the same language is. In FilesOfTwoDomains the loader reports the two files,
// where addCatalog would report the domains.
INSTANTIATE_TEST_SUITE_P(
    LoadCatalogs, KeyInTwoFiles,
    ::testing::Values(DuplicateCase{"TwoGroupsOfOneLanguage",
                                    {{"en/battle.json", "game", "en", kHello},
                                     {"de/battle.json", "game", "de", kHelloDe},
                                     {"en/party.json", "game", "en", kHello}},
                                    "Localization key menu.hello is defined in both en/battle.json and en/party.json"},
                      DuplicateCase{"OnlyInGerman",
                                    {{"en/battle.json", "game", "en", kHello},
                                     {"de/battle.json", "game", "de", kHelloDe},
                                     {"de/core.json", "game", "de", kHelloDe}},
                                    "Localization key menu.hello is defined in both de/battle.json and de/core.json"},
                      // A file of another domain holding a group's key is a key in two files all the same.
                      DuplicateCase{
                          "FilesOfTwoDomains",
                          {{"en/content/world.json", "world", "en", kHello}, {"en/world.json", "game", "en", kHello}},
                          "Localization key menu.hello is defined in both en/content/world.json and en/world.json"},
                      // One file per language is no repetition; the first and the second file follow the sorted order.
                      DuplicateCase{"SortedOrderAcrossFolders",
                                    {{"en/a.json", "game", "en", kHello},
                                     {"de/z.json", "game", "de", kHelloDe},
                                     {"en/sub/b.json", "game", "en", kHello}},
                                    "Localization key menu.hello is defined in both en/a.json and en/sub/b.json"}),
    [](const auto& info) { return info.param.name; });

TEST(LoadCatalogs, ErrorsFollowTheSortedOrder) {
  TempFolder folder;
  // This file would fail with "Unsupported localization catalog". It is written first but sorts
  // second, so the other file's error shows that sorting decides and not the order of creation.
  folder.write("b.json", "[]");
  folder.write("a.json", R"({"schema":1,"pluralRule":"one-other","domain":"game","language":"fr","messages":{}})");
  EXPECT_EQ(errorOf([&] { Localization().loadCatalogs(folder.path()); }), "Unsupported catalog language");
}

TEST(LoadCatalogs, NamesAreOrderedByUtf16CodeUnits) {
  // U+1F600 is a surrogate pair (D83D DE00) and sorts before U+FF5E, though its UTF-8 bytes sort after.
  TempFolder folder;
  // The two files fail with different texts, so the error tells which was met first. This one
  // would give "Unsupported localization catalog" and would win in byte order, since 0xEF is less
  // than 0xF0. In UTF-16 order 0xD83D is less than 0xFF5E, so the other wins.
  folder.write("\xEF\xBD\x9E.json", "[]");
  folder.write("\xF0\x9F\x98\x80.json",
               R"({"schema":1,"pluralRule":"one-other","domain":"game","language":"fr","messages":{}})");
  EXPECT_EQ(errorOf([&] { Localization().loadCatalogs(folder.path()); }), "Unsupported catalog language");
}

TEST(LoadCatalogs, MissingCatalogsAndFolders) {
  TempFolder folder;
  // The content is a sound catalog, but the extension does not match, so the folder counts as
  // having no catalogs. An empty result is an error and not an empty set.
  folder.write("only.JSON", catalogDocument("game", "en", {kHello}));
  Localization localization;
  EXPECT_EQ(errorOf<std::runtime_error>([&] { localization.loadCatalogs(folder.path()); }),
            "Localization catalogs are missing");
  // A folder that is not there is said as missing, with its path, as a missing table is.
  try {
    localization.loadCatalogs(folder.path() / "absent");
    ADD_FAILURE() << "an absent catalog folder was loaded";
  } catch (const MissingDataFile& error) {
    EXPECT_TRUE(error.folder());
    EXPECT_EQ(error.file(), folder.path() / "absent");
  }
  // One that cannot be listed is the folder's fault, named by its path.
  const std::filesystem::path notFolder = folder.write("plain.txt", "not a folder");
  // The handler for MissingDataFile comes first, so that such an error fails the test instead of
  // being accepted as a plain DataFileError.
  try {
    localization.loadCatalogs(notFolder);
    ADD_FAILURE() << "a file was listed as the catalog folder";
  } catch (const MissingDataFile&) {
    ADD_FAILURE() << "a file at the folder's name was said as missing";
  } catch (const DataFileError& error) {
    EXPECT_EQ(error.file(), notFolder);
  }
}

TEST(LoadCatalogFile, SizeLimitAndOpenFailure) {
  TempFolder folder;
  Localization localization;
  const auto missing = folder.path() / "missing.json";
  EXPECT_EQ(errorOf<std::runtime_error>([&] { localization.loadCatalogFile(missing); }),
            "Cannot open localization catalog: " + missing.string());

  // A valid document padded with trailing blanks to exactly a catalog's bound is read; one byte more is not.
  std::string document = catalogDocument("game", "en", {kHello});
  const std::uintmax_t bound = yorl::platform::fileBound(yorl::platform::FileKind::catalog);
  ASSERT_EQ(bound, yorl::kLocalizationCatalogLimit);
  // Fills the document with blanks up to exactly the bound. JSON allows whitespace after the
  // document, so the content stays valid and only the size is under test.
  document.resize(bound, ' ');
  const auto exact = folder.write("exact.json", document);
  localization.loadCatalogFile(exact);
  EXPECT_TRUE(localization.hasMessage("menu.hello"));
  document.push_back(' ');
  const auto over = folder.write("over.json", document);
  // A fresh Localization is used because menu.hello is already loaded in the other one, and a
  // duplicate key must not hide the size error.
  EXPECT_EQ(errorOf<std::runtime_error>([&] { Localization().loadCatalogFile(over); }),
            "Cannot read " + over.string() + ": larger than " + std::to_string(bound) + " bytes");
  // The same limit holds for a document passed in memory, but the type differs:
  // std::invalid_argument here, std::runtime_error for a file.
  EXPECT_EQ(errorOf<std::invalid_argument>([&] {
              Localization().addCatalog({{"game", {document}}});
            }),
            "Localization catalog too large");
}

}  // namespace
