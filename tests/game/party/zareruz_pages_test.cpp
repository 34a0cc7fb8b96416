// The species pages of the book: the facts of each page in both languages, one or two types, the number as asked,
// and the refusals of an unknown species and of a page the book does not know.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/terms.h"
#include "game/links/party_links.h"
#include "game/party/party_bench.h"

namespace yorl {
namespace {

using Cells = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// The fixture gives each test two prepared species. Tests write nothing but the language
// preference, so what a page should say can be read off the numbers in SetUp.
class SpeciesProfileTable : public ::testing::Test {
 protected:
  test::PartyBench harness;
  // This is a second name for the same object: entries written through harness are the ones that
  // calls through bench read.
  test::PartyBench& bench = harness;

  // GoogleTest builds a new fixture and runs this before each TEST_F, so a language chosen by one
  // test does not reach the next. Keep species 2 out of the catalog here, because the refusal test
  // needs it to be unknown.
  void SetUp() override {
    // A dual-type species of 0.7 metres and 6.9 kilograms and a single-type one of exactly 1 metre.
    Species& seedlet = harness.database.species[1];
    seedlet.firstType = 4;
    seedlet.secondType = 7;
    // The flag joins the second type to the first: types 4 and 7 read "Grass and Poison".
    seedlet.hasSecondType = true;
    // Height and weight are whole tenths, so 7 reads "0.7 metres" and 69 reads "6.9 kilograms".
    seedlet.height = 7;
    seedlet.weight = 69;
    Species& emberkit = harness.database.species[4];
    emberkit.firstType = 1;
    emberkit.secondType = 1;
    // With the flag off, secondType is ignored even though it holds a valid type; the page says
    // "Feuer" once.
    emberkit.hasSecondType = false;
    // A whole number of metres keeps its decimal: 10 tenths must read "1.0", not "1".
    emberkit.height = 10;
    emberkit.weight = 1005;
  }
};

// The table has a single column headed by the species name and one row per fact, with the names of
// the facts as row headers.
TEST_F(SpeciesProfileTable, EachPageHoldsItsFactsInTheCurrentLanguage) {
  struct Case {
    const char* language;
    std::int32_t species;
    std::int32_t page;
    std::string column;
    Texts headers;
    // One inner list per row, in the order of headers. An inner list left empty skips the text of
    // that row, but the row still counts towards the expected size.
    Cells cells;
  };
  // Some German literals are cut in two after a byte escape. A hex escape takes in every hex digit
  // that follows, so the "c" of "cklich" or a final "e" would otherwise become part of the escape.
  const std::vector<Case> cases = {
      {"en",
       1,
       0,
       "Seedlet",
       {"Types", "Zariviv number", "Description"},
       {{"Grass and Poison"},
        {"1"},
        {"A seed on its back grows a little every sunny day. It shares sunlight with those it trusts."}}},
      {"de",
       4,
       0,
       "Glutechse",
       {"Typen", "Zariviv-Nummer", "Beschreibung"},
       {{"Feuer"},
        {"4"},
        {"An ihrer Schwanzspitze brennt eine kleine Flamme. Sie flackert hell, wenn die Echse gl\xC3\xBC"
         "cklich ist."}}},
      {"de", 1, 0, "Keimling", {"Typen", "Zariviv-Nummer", "Beschreibung"}, {{"Pflanze und Gift"}, {"1"}, {}}},
      {"en", 1, 1, "Seedlet", {"Average height", "Average weight"}, {{"0.7 metres"}, {"6.9 kilograms"}}},
      {"de",
       1,
       1,
       "Keimling",
       {"Durchschnittliche Gr\xC3\xB6\xC3\x9F"
        "e",
        "Durchschnittliches Gewicht"},
       {{"0,7 Meter"}, {"6,9 Kilogramm"}}},
      {"en", 4, 1, "Emberkit", {"Average height", "Average weight"}, {{"1.0 metres"}, {"100.5 kilograms"}}},
      {"en", 1, 4, "Seedlet", {"Shiny appearance"}, {{"Its leaves shine golden instead of green."}}},
      {"de",
       1,
       4,
       "Keimling",
       {"Schillerndes Aussehen"},
       {{"Seine Bl\xC3\xA4tter leuchten golden statt gr\xC3\xBCn."}}},
  };
  for (const Case& c : cases) {
    const std::string name =
        std::string(c.language) + " species " + std::to_string(c.species) + " page " + std::to_string(c.page);
    // All cases share one bench, so the language has to be set before the table is built.
    bench.localization.setLanguagePreference(c.language);
    const TableData table = bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(c.species, c.page);
    EXPECT_NO_THROW(table.validate()) << name;
    EXPECT_EQ(table.title, "") << name;
    EXPECT_EQ(table.columnHeaders, Texts{c.column}) << name;
    EXPECT_EQ(table.rowHeaders, c.headers) << name;
    // Must be fatal, because the loop below indexes table.rows by the expected size.
    ASSERT_EQ(table.rows.size(), c.cells.size()) << name;
    for (std::size_t row = 0; row < c.cells.size(); ++row) {
      // An empty expectation leaves the row to the other cases of the same page.
      if (!c.cells[row].empty()) {
        EXPECT_EQ(table.rows[row], c.cells[row]) << name << " row " << row;
      }
    }
    EXPECT_FALSE(table.columnsExchangeable) << name;
    EXPECT_FALSE(table.rowsExchangeable) << name;
  }
}

// Ties row 2 of page 0 to the profile text in both languages, which also covers the German
// description of species 1 that the case list above leaves empty.
TEST_F(SpeciesProfileTable, TheDescriptionIsTheSpeciesProfileText) {
  for (const char* language : {"en", "de"}) {
    bench.localization.setLanguagePreference(language);
    EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(1, 0).rows.at(2),
              Texts{localizedSpeciesProfile(bench.localization, 1)})
        << language;
  }
}

// The page number doubles as the section number of speciesDetailText. The loop only shows that the
// two calls agree; the literal after it pins the wording for page 3.
TEST_F(SpeciesProfileTable, TheCategoryAndCryPagesHoldTheSpokenDetail) {
  for (const std::int32_t page : {2, 3}) {
    const TableData table = bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(1, page);
    EXPECT_EQ(table.rowHeaders, Texts{"Description"}) << page;
    EXPECT_EQ(table.rows, (Cells{{bench.featureContext().links.get<ZevuduzTexts>().speciesDetailText(
                              1, static_cast<std::uint32_t>(page))}}))
        << page;
  }
  EXPECT_EQ(bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(1, 3).rows.at(0),
            Texts{"Plays Seedlet’s ordinary cry."});
}

TEST_F(SpeciesProfileTable, AnUnknownSpeciesOrPageIsRefused) {
  EXPECT_THROW(bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(2, 0), std::out_of_range);
  EXPECT_THROW(bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(0, 0), std::out_of_range);
  EXPECT_THROW(bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(-1, 1), std::out_of_range);
  // The unknown species fails before the page is looked at.
  EXPECT_THROW(bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(2, 7), std::out_of_range);
  // Known pages run from 0 to 4, so 5 and -1 are the nearest values outside on either side.
  for (const std::int32_t page : {5, -1}) {
    try {
      bench.featureContext().links.get<ZevuduzTexts>().speciesProfileTable(1, page);
      ADD_FAILURE() << "page " << page;
    } catch (const std::logic_error& error) {
      // std::out_of_range is also a std::logic_error, so the type alone could not tell a refused
      // page from a refused species; the message does.
      EXPECT_STREQ(error.what(), "Unsupported species detail section") << page;
    }
  }
}

}  // namespace
}  // namespace yorl
