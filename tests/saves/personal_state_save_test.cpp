// A package's personal state in the save: the entry the first transaction writes and the round trip of a game.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/script/personal_state.h"
#include "running_save_game.h"
#include "save_fixture.h"
#include "saves/save10_document.h"
#include "saving_database.h"

namespace yorl {
namespace {

using scriptPackages::PersonalStateDeclaration;
using scriptPackages::StateFieldDeclaration;
using scriptPackages::StateFieldType;

// The "orchard" package: a counter, a motto and a flag-backed switch, allowed to change potions and cash.
struct OrchardDeclaration {
  std::vector<StateFieldDeclaration> fields;
  std::vector<std::string_view> items{"potion"};
  std::vector<std::int32_t> currencies{scriptPackages::kCurrencyCash};

  OrchardDeclaration() {
    StateFieldDeclaration visits;
    visits.name = "visits";
    visits.type = StateFieldType::integer;
    visits.maximum = 100;
    visits.defaultValue = std::int64_t{0};
    StateFieldDeclaration motto;
    motto.name = "motto";
    motto.type = StateFieldType::string;
    motto.maxBytes = 32;
    motto.defaultValue = std::string("none");
    StateFieldDeclaration gate;
    gate.name = "gateOpen";
    // The switch names a progress flag and gets no type or default here. Its value is therefore
    // looked for as the tag "orchard:gate" and not among the entry's "values".
    gate.progressFlag = "orchard:gate";
    fields = {visits, motto, gate};
  }

  PersonalStateDeclaration declaration() const {
    return PersonalStateDeclaration{"orchard", fields, items, {}, {}, {}, currencies};
  }
};

PersonalTransaction orchardVisit(std::int64_t revision, std::int64_t visits) {
  PersonalTransaction transaction;
  // The tests pass the revision the state has reached: 0 on a fresh state, then 1 after the first
  // applied transaction.
  transaction.expectedRevision = revision;
  // "Grüße" takes 7 bytes in UTF-8, because ü and ß need two each, so it stays below the motto's
  // limit of 32. The letters outside ASCII also show that the save carries them unescaped.
  transaction.writes = {{"visits", visits}, {"motto", std::string("Grüße")}, {"gateOpen", true}};
  transaction.inventoryDeltas = {{"potion", -1}};
  transaction.currencyDeltas = {{ScriptCurrency::cash, 50}};
  return transaction;
}

TEST(PersonalStateSave, FirstTransactionWritesItsEntry) {
  const OrchardDeclaration orchard;
  State state = test::newGameState();
  const auto outcome =
      applyPersonalScriptTransaction(state, test::saveDatabase(), orchard.declaration(), orchardVisit(0, 1), nullptr);
  ASSERT_EQ(outcome.kind, PersonalTransactionOutcome::Kind::applied);
  const std::string text = writeSave10Document(test::saveDatabase(), state, "orvane", 31);
  // The search is for literal text, so key order and spacing count: "motto" comes before "visits",
  // and "gateOpen" must not appear between or after them. The revision is 1 because the
  // transaction started from 0.
  EXPECT_NE(text.find("\"scripts\":{\"data\":{\"orchard\":{\"data\":{\"revision\":1,\"values\":{\"motto\":\"Grüße\","
                      "\"visits\":1}},\"requires\":{\"read\":[],\"write\":[]},\"version\":1}},"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"orchard:gate\""), std::string::npos);
}

TEST(PersonalStateSave, AppliedStateSurvivesTheSaveOfAGame) {
  const OrchardDeclaration orchard;
  test::RunningSaveGame saving;
  ASSERT_EQ(applyPersonalScriptTransaction(saving.state(), test::savingDatabase(), orchard.declaration(),
                                           orchardVisit(0, 1), nullptr)
                .kind,
            PersonalTransactionOutcome::Kind::applied);
  // The first transaction raised the revision from 0 to 1, so this one must expect 1. It leaves
  // the revision at 2 and has asked for two potions less and 100 cash more in total.
  const auto second = applyPersonalScriptTransaction(saving.state(), test::savingDatabase(), orchard.declaration(),
                                                     orchardVisit(1, 2), nullptr);
  ASSERT_EQ(second.kind, PersonalTransactionOutcome::Kind::applied);

  // A second game reads the bytes, so the values compared below come from the save and not from
  // the memory of the game that wrote it.
  test::RunningSaveGame reader;
  ASSERT_EQ(reader.readSave(saving.bytes()), 0);
  const PersonalScriptState read = readPersonalScriptState(reader.state(), orchard.declaration());
  EXPECT_EQ(read.revision, 2);
  // The outcome's state may be dereferenced because the assertion above has already stopped the
  // test unless the transaction was applied.
  EXPECT_EQ(read, *second.state);
  EXPECT_EQ(reader.state().money, saving.state().money);
  EXPECT_EQ(reader.state().inventory, saving.state().inventory);
}

}  // namespace
}  // namespace yorl
