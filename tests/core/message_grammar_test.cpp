// Tests of the grammar a catalog message carries: reading and refusing it, and the forms it chooses when formatted.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/localization.h"
#include "test_support.h"

namespace yorl::message_grammar_test {
namespace {

using Arguments = std::map<std::string, std::string>;

using yorl::test::errorOf;

// Wraps raw JSON members in a complete catalog. The caller passes the members without the
// enclosing braces, so further ones can be appended after a comma; nothing is escaped. Under the
// rule "one-other" an entry with a plural source lists two forms, first the one for a count of 1,
// then the one for the other counts.
std::string document(const std::string& language, const std::string& messages) {
  return R"({"schema":1,"pluralRule":"one-other","domain":"game","language":")" + language + R"(","messages":{)" +
         messages + "}}";
}

// Two species, a room, a town and the sentences that name them, in both languages.
const std::string kEnglish = document("en", R"(
  "terms.species.1": {"source": "Mudfin", "forms": ["Mudfin"]},
  "terms.species.2": {"source": "Sharkdrake", "forms": ["Sharkdrake"]},
  "terms.species.3": {"source": "Chickflare", "forms": ["Chickflare"]},
  "world.room.mine.name": {"source": "Copper Mine", "forms": ["Copper Mine"]},
  "world.room.town.name": {"source": "Lindau", "forms": ["Lindau"]},
  "battle.role.foe.dat": {"source": "the opposing {name}", "forms": ["the opposing {name}"]},
  "battle.start.wild": {"source": "A wild {zevuduz} appeared!", "forms": ["A wild {zevuduz} appeared!"]},
  "trainer.place": {"source": "{trainer} in {location}.", "forms": ["{trainer} in {location}."]},
  "travel.back": {"source": "You travel back to {destination}.", "forms": ["You travel back to {destination}."]},
  "seen": {"source": "{count} wild {zevuduz} seen", "sourcePlural": "{count} wild {zevuduz} seen",
           "forms": ["{count} wild {zevuduz} seen", "{count} wild {zevuduz} seen"]})");
// Each source must repeat the English text exactly, or the entry counts as outdated and its
// grammar is not used. A term states its gender and the forms that differ from its plain name. A
// sentence says under "cases" which form a placeholder needs, and under "agree" which texts
// replace its own for a gender. Where a place brings its preposition along, as in "in der
// Kupfermine", the German sentence leaves the preposition out.
const std::string kGerman = document("de", R"(
  "terms.species.1": {"source": "Mudfin", "forms": ["Schlammflosse"], "grammar": {"gender": "f"}},
  "terms.species.2": {"source": "Sharkdrake", "forms": ["Haidrache"],
                      "grammar": {"gender": "m", "accusative": "Haidrachen", "dative": "Haidrachen"}},
  "terms.species.3": {"source": "Chickflare", "forms": ["Glutküken"], "grammar": {"gender": "n"}},
  "world.room.mine.name": {"source": "Copper Mine", "forms": ["Kupfermine"],
                           "grammar": {"gender": "f", "at": "in der Kupfermine", "to": "in die Kupfermine"}},
  "world.room.town.name": {"source": "Lindau", "forms": ["Lindau"], "grammar": {"at": "in Lindau", "to": "nach Lindau"}},
  "battle.role.foe.dat": {"source": "the opposing {name}", "forms": ["dem gegnerischen {name}"],
                          "grammar": {"cases": {"name": "dative"}, "agree": {"name": {"f": ["der gegnerischen {name}"]}}}},
  "battle.start.wild": {"source": "A wild {zevuduz} appeared!", "forms": ["Ein wildes {zevuduz} erscheint!"],
                        "grammar": {"agree": {"zevuduz": {"m": ["Ein wilder {zevuduz} erscheint!"],
                                                          "f": ["Eine wilde {zevuduz} erscheint!"]}}}},
  "trainer.place": {"source": "{trainer} in {location}.", "forms": ["{trainer} {location}."],
                    "grammar": {"cases": {"location": "at"}}},
  "travel.back": {"source": "You travel back to {destination}.", "forms": ["Du reist zurück {destination}."],
                  "grammar": {"cases": {"destination": "to"}}},
  "seen": {"source": "{count} wild {zevuduz} seen", "sourcePlural": "{count} wild {zevuduz} seen",
           "forms": ["{count} wildes {zevuduz} gesehen", "{count} wilde {zevuduz} gesehen"],
           "grammar": {"agree": {"zevuduz": {"m": ["{count} wilder {zevuduz} gesehen", "{count} wilde {zevuduz} gesehen"]}}}})");

// One message formatted in German with one argument naming a term: the argument, its value, the term's key (empty
// when the caller names none) and the German text.
struct Named {
  const char* key;
  const char* argument;
  const char* value;
  // Must be "" and not null when no term is named, because message() builds a std::string from it.
  const char* term;
  const char* german;
};

// Holds one set of catalogs read in two languages, so that a test can check that the grammar
// changes the German text while the English one stays plain.
class GrammarFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    // Adds both documents from memory under the domain "game", the same name each document states.
    // The German object is derived from this one afterwards.
    english_.addCatalog({{"game", {kEnglish, kGerman}}});
    german_ = english_.fixedLanguage("de");
  }

  // The message with the argument naming the term, and a trainer for the texts that name one.
  static LocalizedMessage message(const Named& named) {
    // No fallback is set, so the source text comes from the English catalog and the German entry
    // cannot be outdated in these cases. The trainer is passed to every message; texts without
    // {trainer} ignore it.
    LocalizedMessage message{.key = named.key, .arguments = {{named.argument, named.value}, {"trainer", "Ria"}}};
    // An empty term is left out of the map entirely, so the formatter sees an argument without a
    // term and not a term with an empty key.
    if (!std::string(named.term).empty()) message.terms.emplace(named.argument, named.term);
    return message;
  }

  void expectGerman(const std::vector<Named>& cases) const {
    // EXPECT lets the remaining rows run after a failure, and the streamed value tells which row
    // it was.
    for (const Named& named : cases) EXPECT_EQ(german_.format(message(named)), named.german) << named.value;
  }

  Localization english_;
  Localization german_;
};

TEST_F(GrammarFormat, ASentenceFollowsTheGenderOfTheTermItNames) {
  // For species 1 the term's gender is "f", and the sentence has an "f" text under "agree" for
  // this placeholder, which gives "Eine wilde". Species 3 is "n", for which the sentence lists
  // nothing, so its own form "Ein wildes" is used. The gender comes from the term alone, never
  // from the value, which is why a nickname works.
  expectGerman({
      {"battle.start.wild", "zevuduz", "Schlammflosse", "terms.species.1", "Eine wilde Schlammflosse erscheint!"},
      {"battle.start.wild", "zevuduz", "Haidrache", "terms.species.2", "Ein wilder Haidrache erscheint!"},
      {"battle.start.wild", "zevuduz", "Glutküken", "terms.species.3", "Ein wildes Glutküken erscheint!"},
      // A nickname takes the gender of its species' term.
      {"battle.start.wild", "zevuduz", "Flossi", "terms.species.1", "Eine wilde Flossi erscheint!"},
      // No term, or a term without a gender: the message's own forms.
      {"battle.start.wild", "zevuduz", "Flossi", "", "Ein wildes Flossi erscheint!"},
      {"battle.start.wild", "zevuduz", "Lindau", "world.room.town.name", "Ein wildes Lindau erscheint!"},
  });
  // The English entries carry no grammar, so naming a term changes nothing. The last member, the
  // German text, is unused here and left empty.
  EXPECT_EQ(english_.format(message({"battle.start.wild", "zevuduz", "Mudfin", "terms.species.1", ""})),
            "A wild Mudfin appeared!");
  // The plural form is chosen among the gender's forms as among the message's own.
  LocalizedMessage seen = message({"seen", "zevuduz", "Haidrache", "terms.species.2", ""});
  // Two choices are combined: the masculine term selects the list under "m", then the count
  // selects within it, index 0 for 1 and index 1 for 3. This is why a gender's list needs as many
  // texts as the message's own forms.
  seen.count = 1;
  EXPECT_EQ(german_.format(seen), "1 wilder Haidrache gesehen");
  seen.count = 3;
  EXPECT_EQ(german_.format(seen), "3 wilde Haidrache gesehen");
}

TEST_F(GrammarFormat, ATermTakesTheFormItsCaseAsks) {
  // The sentence asks for the dative of {name} and also agrees with it. For Haidrache the value
  // equals the term's German text, so it becomes "Haidrachen"; no "m" text is listed, so the
  // sentence keeps "dem gegnerischen". For Schlammflosse the "f" text supplies "der gegnerischen",
  // and the noun stays as it is, having no dative. "Hai" is not the term's text and is therefore
  // not replaced.
  expectGerman({
      {"battle.role.foe.dat", "name", "Haidrache", "terms.species.2", "dem gegnerischen Haidrachen"},
      {"battle.role.foe.dat", "name", "Schlammflosse", "terms.species.1", "der gegnerischen Schlammflosse"},
      // A noun without a dative of its own keeps its text.
      {"battle.role.foe.dat", "name", "Glutküken", "terms.species.3", "dem gegnerischen Glutküken"},
      // A nickname keeps its text whatever its species' forms.
      {"battle.role.foe.dat", "name", "Hai", "terms.species.2", "dem gegnerischen Hai"},
  });
  EXPECT_EQ(english_.format(message({"battle.role.foe.dat", "name", "Sharkdrake", "terms.species.2", ""})),
            "the opposing Sharkdrake");
}

TEST_F(GrammarFormat, APlaceIsNamedWithItsOwnPreposition) {
  // The form replaces the whole value, preposition included: "{trainer} {location}." with the "at"
  // form "in der Kupfermine" becomes "Ria in der Kupfermine." The same place answers "to" with "in
  // die Kupfermine", while the town uses "nach".
  expectGerman({
      {"trainer.place", "location", "Kupfermine", "world.room.mine.name", "Ria in der Kupfermine."},
      {"trainer.place", "location", "Lindau", "world.room.town.name", "Ria in Lindau."},
      {"travel.back", "destination", "Kupfermine", "world.room.mine.name", "Du reist zurück in die Kupfermine."},
      {"travel.back", "destination", "Lindau", "world.room.town.name", "Du reist zurück nach Lindau."},
  });
  EXPECT_EQ(english_.text("trainer.place", "{trainer} in {location}.",
                          {{"trainer", "Ria"}, {"location", "Copper Mine"}}, {{"location", "world.room.mine.name"}}),
            "Ria in Copper Mine.");
  // A text that asks for "in der ..." cannot say the bare name: a place without the form, a place the caller did not
  // name and a name that is not the place's text are refused.
  const Arguments arguments{{"trainer", "Ria"}, {"location", "Kupfermine"}};
  // Each pair holds the terms map first and the value of {location} second. Unlike a dative, which
  // quietly falls back to the plain text, an "at" form that cannot be applied is an error, since
  // the sentence would otherwise lack its preposition.
  for (const std::pair<Arguments, std::string>& refused :
       {std::pair<Arguments, std::string>{{{"location", "terms.species.1"}}, "Schlammflosse"},
        std::pair<Arguments, std::string>{{}, "Kupfermine"},
        std::pair<Arguments, std::string>{{{"location", "world.room.mine.name"}}, "Copper Mine"}}) {
    Arguments named = arguments;
    named["location"] = refused.second;
    // The error names the form and then the placeholder, not the term, so it reads the same for
    // all three pairs.
    EXPECT_EQ(errorOf([&] { german_.text("trainer.place", "{trainer} in {location}.", named, refused.first); }),
              "Missing localization term form: at of location")
        << refused.second;
  }
  // An outdated translation falls back to the English text, whose placeholders need no grammar.
  EXPECT_EQ(german_.text("trainer.place", "{trainer} at {location}.", arguments), "Ria at Kupfermine.");
}

// One malformed entry and the exact error it must cause. The name also becomes part of the test's
// name, so it has to be unique and consist of letters, digits or underscores.
struct RefusedGrammar {
  std::string name;
  std::string message;  // the message object of key "k"
  std::string error;
};

// Prints the short name in place of the JSON, and must share the namespace of RefusedGrammar for
// GoogleTest to find it.
void PrintTo(const RefusedGrammar& param, std::ostream* out) { *out << param.name; }

class GrammarRules : public ::testing::TestWithParam<RefusedGrammar> {};

TEST_P(GrammarRules, RefusesNamingTheKeyAndTheRule) {
  Localization localization;
  // The row's object is pasted in as the value of key "k", the key the expected errors name.
  const std::string german = document("de", R"("k": )" + GetParam().message);
  EXPECT_EQ(errorOf([&] { localization.addCatalog({{"game", {german}}}); }), GetParam().error);
  // A file is read the same way.
  yorl::test::TempFolder folder;
  // The same text must give the same error through a folder. This runs on the object whose
  // addCatalog has just thrown, so a refused catalog may not keep it from reading another.
  folder.write("de.json", german);
  EXPECT_EQ(errorOf([&] { localization.loadCatalogs(folder.path()); }), GetParam().error);
}

// Common start of the expected errors; each row adds only the rule that was broken.
const std::string kRefused = "Invalid localization grammar of k: ";

// Where several rules could apply, a row also pins which one is reported. "AgreementWithTwo" has
// an empty object for b, yet the number of placeholders is what is named.
// "AgreementWithTooManyForms" says "1 texts" because that entry has one form of its own, and two
// are given for "f". "GenderNotAText" shows the offending value as JSON, 1 without quotes, and
// "AgreementWithABrokenText" passes on the placeholder parser's own error after the text that
// caused it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrammarRules,
    ::testing::Values(
        RefusedGrammar{"NotAnObject", R"({"source":"a","forms":["b"],"grammar":"f"})",
                       kRefused + "the grammar is not an object"},
        RefusedGrammar{"UnknownGender", R"({"source":"a","forms":["b"],"grammar":{"gender":"x"}})",
                       kRefused + R"(the gender "x" is not "m", "f" or "n")"},
        RefusedGrammar{"GenderNotAText", R"({"source":"a","forms":["b"],"grammar":{"gender":1}})",
                       kRefused + R"(the gender 1 is not "m", "f" or "n")"},
        RefusedGrammar{"UnknownMember", R"({"source":"a","forms":["b"],"grammar":{"genus":"f"}})",
                       kRefused + R"(unknown member "genus")"},
        RefusedGrammar{"EmptyForm", R"({"source":"a","forms":["b"],"grammar":{"at":""}})",
                       kRefused + R"(the form "at" is not a text without placeholders)"},
        RefusedGrammar{"FormWithPlaceholder", R"({"source":"a","forms":["b"],"grammar":{"dative":"{x}en"}})",
                       kRefused + R"(the form "dative" is not a text without placeholders)"},
        RefusedGrammar{"CaseOfAnotherPlaceholder",
                       R"({"source":"in {a}","forms":["{a}"],"grammar":{"cases":{"b":"at"}}})",
                       kRefused + R"("cases" names "b", which the text lacks)"},
        RefusedGrammar{"UnknownCase", R"({"source":"in {a}","forms":["{a}"],"grammar":{"cases":{"a":"genitive"}}})",
                       kRefused + R"(the case of "a" is not one of accusative, dative, at, to)"},
        RefusedGrammar{"AgreementWithTwo",
                       R"({"source":"{a} {b}","forms":["{a} {b}"],"grammar":{"agree":{"a":{"f":["{a} {b}"]},"b":{}}}})",
                       kRefused + R"("agree" names not exactly one placeholder)"},
        RefusedGrammar{"AgreementWithoutForms", R"({"source":"{a}","forms":["{a}"],"grammar":{"agree":{"a":{}}}})",
                       kRefused + R"("agree" gives no forms for "a")"},
        RefusedGrammar{"AgreementWithAnUnknownGender",
                       R"({"source":"{a}","forms":["{a}"],"grammar":{"agree":{"a":{"x":["{a}"]}}}})",
                       kRefused + R"("agree" has forms for "x", which is not m, f or n)"},
        RefusedGrammar{"AgreementWithTooManyForms",
                       R"({"source":"{a}","forms":["das {a}"],"grammar":{"agree":{"a":{"f":["die {a}","die {a}"]}}}})",
                       kRefused + R"(the "f" forms are not 1 texts)"},
        RefusedGrammar{"AgreementWithAnotherPlaceholder",
                       R"({"source":"{a}","forms":["das {a}"],"grammar":{"agree":{"a":{"f":["die {b}"]}}}})",
                       kRefused + R"(the "f" form "die {b}" has other placeholders than the text)"},
        RefusedGrammar{"AgreementWithABrokenText",
                       R"({"source":"{a}","forms":["das {a}"],"grammar":{"agree":{"a":{"f":["die {a"]}}}})",
                       kRefused + R"("die {a": Invalid localization placeholder)"}),
    [](const auto& info) { return info.param.name; });

// A plain TEST may reuse this suite name because the parameterized rows run under the prefixed
// name Cases/GrammarRules.
TEST(GrammarRules, TheStraightReaderAndTheTreeReadTheSameGrammar) {
  // The members are deliberately out of the usual order, with the grammar before the source and
  // the gender between two forms, so neither reader may depend on their order.
  const std::string messages = R"(
    "terms.species.2": {"grammar": {"dative": "Haidrachen", "gender": "m", "accusative": "Haidrachen"},
                        "source": "Sharkdrake", "forms": ["Haidrache"]},
    "role": {"source": "the {name}", "forms": ["das {name}"],
             "grammar": {"cases": {"name": "accusative"}, "agree": {"name": {"m": ["den {name}"], "f": ["die {name}"]}}}})";
  // The second document has a member the straight reader does not take, so the tree reads it.
  for (const std::string& german :
       {document("de", messages), document("de", messages + R"(, "j": {"source": "j", "forms": ["j"], "note": 1})")}) {
    // Adds the document to each failure message, which tells the two passes of the loop apart.
    SCOPED_TRACE(german);
    Localization localization;
    localization.addCatalog({{"game", {german}}});
    const Localization::Entry* term = localization.catalogs()->find("de", "terms.species.2");
    // ASSERT and not EXPECT, because the pointers are dereferenced below. An entry without grammar
    // has to be told from one with it by the null pointer.
    ASSERT_NE(term, nullptr);
    ASSERT_NE(term->grammar, nullptr);
    EXPECT_EQ(term->grammar->gender, GrammaticalGender::masculine);
    // The gender is kept in its own field and must not appear among the forms. The map sorts its
    // keys, so the order in the JSON does not affect the comparison.
    EXPECT_EQ(term->grammar->forms, (std::map<std::string, std::string, std::less<>>{{"accusative", "Haidrachen"},
                                                                                     {"dative", "Haidrachen"}}));
    const Localization::Entry* role = localization.catalogs()->find("de", "role");
    ASSERT_NE(role, nullptr);
    ASSERT_NE(role->grammar, nullptr);
    EXPECT_EQ(role->grammar->cases.at("name"), "accusative");
    EXPECT_EQ(role->grammar->agreeWith, "name");
    // Each gender maps to a list with one text per form of the message, here a single one.
    EXPECT_EQ(role->grammar->agreeingForms.at(GrammaticalGender::feminine), std::vector<std::string>{"die {name}"});
    // A gender the entry does not list has no key at all, not an empty list; such a term gets the
    // message's own "das {name}".
    EXPECT_EQ(role->grammar->agreeingForms.count(GrammaticalGender::neuter), 0U);
    // The plain name stays in the entry's own forms; the grammar holds only the forms for other
    // cases.
    EXPECT_EQ(localization.catalogs()->find("de", "terms.species.2")->forms.front(), "Haidrache");
  }
}

}  // namespace
}  // namespace yorl::message_grammar_test
