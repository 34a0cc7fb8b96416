// Tests of the placeholder grammar and of formatting messages with and without catalogs.
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/localization.h"
#include "core/message_format.h"
#include "test_support.h"

namespace {

using yorl::Localization;
using yorl::LocalizedMessage;
using Arguments = std::map<std::string, std::string>;

using yorl::test::errorOf;

// One row of the placeholder table. A substituted result and an error text share the field
// expected, so a row does not say which of the two it means; the test below turns both outcomes
// into one string before comparing.
struct GrammarCase {
  std::string text;
  std::string expected;  // the result with argument name=N, or the error text
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// GrammarCase; otherwise a failing row is printed as raw bytes. The quotes keep the empty text
// visible.
void PrintTo(const GrammarCase& param, std::ostream* out) { *out << '"' << param.text << '"'; }

class PlaceholderGrammar : public ::testing::TestWithParam<GrammarCase> {};

// Catches only std::invalid_argument, so an exception of an unrelated type fails the row instead
// of being compared with the expected text.
TEST_P(PlaceholderGrammar, SubstitutesOrRefuses) {
  const auto& param = GetParam();
  std::string result;
  try {
    // Each row gets both arguments, whether or not its text names them. Rows such as "plain"
    // therefore also show that an unused argument is no error, while {zzz} is in neither pair and
    // must be reported.
    result = yorl::substitutePlaceholders(param.text, {{"name", "N"}, {"a", "A"}});
  } catch (const std::invalid_argument& error) {
    result = error.what();
  }
  EXPECT_EQ(result, param.expected) << "text: " << param.text;
}

// Doubled braces are read from the left: in "{{{name}}}" the first two give "{", then {name} gives
// N, then the last two give "}", which makes "{N}". A single closing brace has its own error,
// while an opening brace that starts no valid name, or is never closed, counts as an invalid
// placeholder.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceholderGrammar,
                         ::testing::Values(GrammarCase{"", ""}, GrammarCase{"plain", "plain"},
                                           GrammarCase{"Hi {name}!", "Hi N!"}, GrammarCase{"{{name}}", "{name}"},
                                           GrammarCase{"}}", "}"}, GrammarCase{"{{", "{"},
                                           GrammarCase{"{{{name}}}", "{N}"}, GrammarCase{"{a}{name}{a}", "ANA"},
                                           GrammarCase{"a}b", "Unmatched localization brace"},
                                           GrammarCase{"}x", "Unmatched localization brace"},
                                           GrammarCase{"end}", "Unmatched localization brace"},
                                           GrammarCase{"end{", "Invalid localization placeholder"},
                                           GrammarCase{"{}", "Invalid localization placeholder"},
                                           GrammarCase{"{Name}", "Invalid localization placeholder"},
                                           GrammarCase{"{1a}", "Invalid localization placeholder"},
                                           GrammarCase{"{a-b}", "Invalid localization placeholder"},
                                           GrammarCase{"{a b}", "Invalid localization placeholder"},
                                           GrammarCase{"{a{b}", "Invalid localization placeholder"},
                                           GrammarCase{"{never closed", "Invalid localization placeholder"},
                                           GrammarCase{"{zzz}", "Missing localization argument: zzz"}));

TEST(PlaceholderNames, CollectsNamesAsASet) {
  // The escaped {{c}} is literal text, so c is not collected, and the second {b} adds nothing to
  // the set.
  EXPECT_EQ(yorl::placeholderNames("{b} {a} {b} {{c}}"), (std::set<std::string>{"a", "b"}));
  EXPECT_TRUE(yorl::placeholderNames("").empty());
  EXPECT_EQ(errorOf([] { yorl::placeholderNames("x}"); }), "Unmatched localization brace");
}

TEST(PlaceholderNames, NameLengthBoundary) {
  // One letter plus 127 makes 128 characters, the longest name accepted. The extra x below is put
  // inside the braces and makes 129, so length alone decides between the two results.
  const std::string name128 = "n" + std::string(127, 'x');
  EXPECT_EQ(yorl::placeholderNames("{" + name128 + "}"), std::set<std::string>{name128});
  EXPECT_EQ(errorOf([&] { yorl::placeholderNames("{" + name128 + "x}"); }), "Invalid localization placeholder");
  // Capitals, digits and underscores are allowed after the first character, although the table
  // above refuses {Name} and {1a}, where they come first.
  EXPECT_EQ(yorl::placeholderNames("{a_Z9}"), std::set<std::string>{"a_Z9"});
}

TEST(SubstitutePlaceholders, LimitsOnTemplateArgumentAndResult) {
  // The limit is inclusive: a text of exactly this size passes and one more character is refused.
  // The template and each argument value are measured separately, with different error texts,
  // which is why the short template "{a}" is used to reach the argument's check.
  const std::string exact(yorl::kLocalizationTextLimit, 'x');
  EXPECT_EQ(yorl::substitutePlaceholders(exact, {}), exact);
  EXPECT_EQ(errorOf([&] { yorl::substitutePlaceholders(exact + "x", {}); }), "Localization message too long");
  EXPECT_EQ(yorl::substitutePlaceholders("{a}", {{"a", exact}}), exact);
  EXPECT_EQ(errorOf([&] {
              yorl::substitutePlaceholders("{a}", {{"a", exact + "x"}});
            }),
            "Localization argument too long");
  // 512 full values make exactly 32 MiB; one literal byte before them goes over, one after does not.
  std::string placeholders;
  // The template itself stays short, 512 times 3 characters, so only the result can grow too long.
  // With the x in front, 511 values still fit and the last one would end one byte over the limit.
  // With the x behind, the values end exactly on the limit and the trailing literal is not
  // refused, hence a size of limit + 1.
  for (int i = 0; i < 512; ++i) placeholders += "{a}";
  EXPECT_EQ(yorl::substitutePlaceholders(placeholders + "x", {{"a", exact}}).size(), yorl::kLocalizedResultLimit + 1);
  EXPECT_EQ(errorOf([&] {
              yorl::substitutePlaceholders("x" + placeholders, {{"a", exact}});
            }),
            "Localized result too long");
}

TEST(SubstitutePlaceholders, ValuesAreInsertedLiterally) {
  // The inserted value is not read again as a template. If it were, its {b} would ask for an
  // argument nobody gave and its single "}" would be an unmatched brace.
  EXPECT_EQ(yorl::substitutePlaceholders("<{a}>", {{"a", "{b} }"}, {"unused", "x"}}), "<{b} }>");
}

// Builds the plural message used both without catalogs and by the catalog tests. Its two fallback
// texts must stay identical to the source texts in the German catalog below, because a difference
// makes that translation outdated and the English text would be returned.
LocalizedMessage pathMessage(std::optional<std::uint64_t> count) {
  LocalizedMessage message;
  message.key = "atlas.distance";
  message.fallback = "{count} path segment";
  message.pluralFallback = "{count} path segments";
  message.count = count;
  return message;
}

TEST(Format, PluralFollowsCount) {
  const Localization localization;
  EXPECT_EQ(localization.format(pathMessage(1)), "1 path segment");
  EXPECT_EQ(localization.format(pathMessage(0)), "0 path segments");
  EXPECT_EQ(localization.format(pathMessage(2)), "2 path segments");
  // The largest 64-bit count must be printed in full, so the value may not pass through a signed
  // or narrower type on its way into the text.
  EXPECT_EQ(localization.format(pathMessage(std::numeric_limits<std::uint64_t>::max())),
            "18446744073709551615 path segments");
  // A message with a plural text but no count is refused; the singular is not chosen in its place.
  EXPECT_EQ(errorOf([&] { localization.format(pathMessage(std::nullopt)); }), "Missing localization count");
}

TEST(Format, CountWithoutPluralIsAnArgument) {
  // Without a plural fallback the count chooses no form and simply fills {count}, next to the
  // ordinary argument x.
  LocalizedMessage message{.key = "k", .fallback = "{count} and {x}", .arguments = {{"x", "y"}}, .count = 7};
  EXPECT_EQ(Localization().format(message), "7 and y");
  // Now {count} has two sources, 7 from the field and 3 from the map. Neither wins: the message is
  // refused.
  message.arguments["count"] = "3";
  EXPECT_EQ(errorOf([&] { Localization().format(message); }), "Duplicate localization count");
}

// A chain of messages, each the argument "inner" of the one above it.
std::shared_ptr<const LocalizedMessage> chain(int levels) {
  // The leaf is not counted as a level, so chain(0) is the leaf alone and chain(2) formats as
  // "((leaf))". Each outer message holds the inner one by shared pointer, so the returned
  // outermost message keeps the whole chain alive.
  auto message = std::make_shared<LocalizedMessage>(LocalizedMessage{.key = "leaf", .fallback = "leaf"});
  for (int i = 0; i < levels; ++i) {
    auto outer = std::make_shared<LocalizedMessage>(LocalizedMessage{.key = "level", .fallback = "({inner})"});
    outer->nestedArguments["inner"] = message;
    message = outer;
  }
  return message;
}

TEST(Format, NestingDepthLimit) {
  const Localization localization;
  // 16 levels below the first message format; 17 do not.
  EXPECT_EQ(localization.format(*chain(16)), std::string(16, '(') + "leaf" + std::string(16, ')'));
  EXPECT_EQ(errorOf([&] { localization.format(*chain(17)); }), "Localization nesting too deep");
  // The second argument is the depth at which formatting starts. A leaf without nested messages is
  // refused at 17, so the check applies to the depth of the message itself, not to whether it has
  // further messages below it.
  EXPECT_EQ(errorOf([&] { localization.format(*chain(0), 17); }), "Localization nesting too deep");
}

TEST(Format, InvalidNestedArguments) {
  const Localization localization;
  // The name a is given both as plain text and as a nested message, which is refused as ambiguous.
  LocalizedMessage message{.key = "k", .fallback = "{a}", .arguments = {{"a", "plain"}}};
  message.nestedArguments["a"] = chain(0);
  EXPECT_EQ(errorOf([&] { localization.format(message); }), "Invalid nested localization argument");
  // Removing the plain value leaves the null pointer as the only reason for the refusal.
  message.arguments.clear();
  message.nestedArguments["a"] = nullptr;
  EXPECT_EQ(errorOf([&] { localization.format(message); }), "Invalid nested localization argument");
  // This replaces the whole map, so the null entry is gone and the nested "count" clashes with the
  // count field. The fallback still asks for {a}, which has no value now, so the clash must be
  // reported before the missing argument.
  message.nestedArguments = {{"count", chain(0)}};
  message.count = 2;
  EXPECT_EQ(errorOf([&] { localization.format(message); }), "Invalid nested localization argument");
}

TEST(Format, MissingArgumentAndUnknownKeyWithoutCatalogs) {
  const Localization localization;
  EXPECT_EQ(errorOf([&] { localization.text("k", "Hello {who}"); }), "Missing localization argument: who");
  EXPECT_EQ(localization.text("k", "Hello {who}", {{"who", "you"}, {"extra", "x"}}), "Hello you");
  // An empty fallback leaves the text to the catalogs; with none loaded the key cannot be
  // resolved, and the error names it.
  EXPECT_EQ(errorOf([&] { localization.format(LocalizedMessage{.key = "terms.none"}); }),
            "Unknown localization context: terms.none");
}

class FormatWithCatalogs : public ::testing::Test {
 protected:
  // Both objects read the same folder. The German entries repeat the English source text next to
  // the translation, except old.text, which exists only in German and serves the tests of outdated
  // and unknown texts.
  void SetUp() override {
    using yorl::test::CatalogMessage;
    folder_.write(
        "en.json",
        yorl::test::catalogDocument(
            "game", "en",
            {{"windows.start.failed", "The game could not start: {error}", {"The game could not start: {error}"}},
             {"terms.move.fly", "Fly", {"Fly"}},
             {"atlas.distance",
              "{count} path segment",
              {"{count} path segment", "{count} path segments"},
              "{count} path segments"}}));
    folder_.write(
        "de.json",
        yorl::test::catalogDocument(
            "game", "de",
            {{"windows.start.failed", "The game could not start: {error}", {"Das Spiel konnte nicht starten: {error}"}},
             {"terms.move.fly", "Fly", {"Fliegen"}},
             {"old.text", "Old English text", {"Alter deutscher Text"}},
             {"atlas.distance",
              "{count} path segment",
              {"{count} Wegabschnitt", "{count} Wegabschnitte"},
              "{count} path segments"}}));
    english_.loadCatalogs(folder_.path());
    english_.setLanguagePreference("en");
    german_ = english_.fixedLanguage("de");
  }

  // Declared first, so it is destroyed after both Localization objects.
  yorl::test::TempFolder folder_;
  Localization english_;
  Localization german_;
};

TEST_F(FormatWithCatalogs, GermanAndEnglish) {
  const Arguments error{{"error", "X"}};
  EXPECT_EQ(english_.text("windows.start.failed", "The game could not start: {error}", error),
            "The game could not start: X");
  EXPECT_EQ(german_.text("windows.start.failed", "The game could not start: {error}", error),
            "Das Spiel konnte nicht starten: X");
  // Count 1 takes the first German form and 5 the second, after both English texts have matched
  // the catalog's source texts.
  EXPECT_EQ(german_.format(pathMessage(1)), "1 Wegabschnitt");
  EXPECT_EQ(german_.format(pathMessage(5)), "5 Wegabschnitte");
}

TEST_F(FormatWithCatalogs, OutdatedTranslationFallsBackToEnglish) {
  // The caller's English text is compared with the source stored beside the translation. "New
  // English text" differs from "Old English text", so the caller's own text is returned.
  EXPECT_EQ(german_.text("old.text", "New English text"), "New English text");
  EXPECT_EQ(german_.text("old.text", "Old English text"), "Alter deutscher Text");
  // A plural text that differs also makes the translation outdated.
  auto message = pathMessage(5);
  // The singular still matches here. The differing plural alone is enough, and the result is the
  // caller's plural, not the one in the English catalog.
  message.pluralFallback = "{count} segments of path";
  EXPECT_EQ(german_.format(message), "5 segments of path");
}

TEST_F(FormatWithCatalogs, EmptyFallbackTakesTheEnglishCatalog) {
  EXPECT_EQ(english_.format(LocalizedMessage{.key = "terms.move.fly"}), "Fly");
  EXPECT_EQ(german_.format(LocalizedMessage{.key = "terms.move.fly"}), "Fliegen");
  // With no fallback given, the plural text is also taken from the English catalog, so the count
  // still chooses the second German form.
  EXPECT_EQ(german_.format(LocalizedMessage{.key = "atlas.distance", .count = 2}), "2 Wegabschnitte");
  // A key only the German catalog has is still unknown without an English text.
  EXPECT_EQ(errorOf([&] { german_.format(LocalizedMessage{.key = "old.text"}); }),
            "Unknown localization context: old.text");
}

TEST_F(FormatWithCatalogs, NestedMessagesUseTheSameLanguage) {
  LocalizedMessage message{.key = "windows.start.failed", .fallback = "The game could not start: {error}"};
  // The inner message is formatted first by the same object, and its result, "Fliegen" or "Fly",
  // then fills {error}.
  message.nestedArguments["error"] =
      std::make_shared<LocalizedMessage>(LocalizedMessage{.key = "terms.move.fly", .fallback = "Fly"});
  EXPECT_EQ(german_.format(message), "Das Spiel konnte nicht starten: Fliegen");
  EXPECT_EQ(english_.format(message), "The game could not start: Fly");
}

}  // namespace
