// The text of a journal entry for every kind: the head, what the person said, the state of the task, and the
// finished and unavailable entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/journal/journal_bench.h"
#include "game/journal/journal_feature.h"

namespace yorl {
namespace {

// Holds the exact wording of journalEntryText against the journal town. The first test runs a
// table of cases that each set flags, Bag contents and caught species from a common start, then
// compare the whole string, spaces included. The second follows a researcher, whose middle part
// comes from the research feature, from progress to completion.
class JournalEntryText : public test::JournalTownBench {};

TEST_F(JournalEntryText, EachKindSpeaksItsHeadWordsAndState) {
  std::string questRoom;
  // The lookup also writes the room where the quester stands into questRoom, and the expected head
  // is built from it. A null actor ends the test here, before any text is compared.
  ASSERT_NE(journal().journalActor("quester", &questRoom), nullptr);
  const std::string quinn = "Quinn at " + questRoom + " name. Quinn asks for help. ";
  // setup changes the state after the common reset and before the text is asked for; name appears
  // only in a failure message.
  struct Case {
    std::string name;
    std::string id;
    std::function<void(test::BenchGame&)> setup;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"quest without the item", "quester", [](test::BenchGame&) {},
       quinn + "Needed: one Potion. In the Bag: 0. The item is still missing from your Bag. "},
      {"quest with the item", "quester", [](test::BenchGame& g) { g.state.inventory["potion"] = 2; },
       quinn + "Needed: one Potion. In the Bag: 2. You can hand it in now. "},
      {"survey missing a species", "surveyor", [](test::BenchGame&) {},
       "Sue at town name. Sue asks for help. Not yet caught: Seedling.  "},
      {"survey complete", "surveyor", [](test::BenchGame& g) { g.state.caught.insert(1); },
       "Sue at town name. Sue asks for help. All required species are registered. Return for the evaluation. "},
      {"gift waiting", "keeper", [](test::BenchGame&) {},
       "Agnes at town name. Agnes asks for help. The requirement is not yet met. Registered caught species: 1. "},
      {"gift ready", "keeper", [](test::BenchGame& g) { g.state.caught.insert(1); },
       "Agnes at town name. Agnes asks for help. The requirement is met. Speak to the person again. Registered "
       "caught species: 2. "},
      {"gift taken in", "keeper", [](test::BenchGame& g) { g.state.flags.insert("gift:keeper"); },
       "Agnes at town name. Completed. Keeper revisit."},
      {"report after the brief", "parcel_report",
       [](test::BenchGame& g) { g.state.flags.insert("story:parcel_brief"); },
       "Rita at lab name. Bea: Bea says thanks. Rita: Rita asks for help. Needed: Parcel. In the Bag: 0. Obtain it "
       "first. Not all the stated requirements are met yet. "},
      {"report with its item", "parcel_report",
       [](test::BenchGame& g) {
         // The flag brings in Bea's sentence and the item changes the count and the closing
         // advice. The neighbouring cases leave out one or both.
         g.state.flags.insert("story:parcel_brief");
         g.state.inventory["parcel"] = 1;
       },
       "Rita at lab name. Bea: Bea says thanks. Rita: Rita asks for help. Needed: Parcel. In the Bag: 1. You can "
       "hand it in. You can speak to this person about the next step. "},
      {"report before the brief", "parcel_report", [](test::BenchGame&) {},
       "Rita at lab name. Rita asks for help. Needed: Parcel. In the Bag: 0. Obtain it first. Not all the stated "
       "requirements are met yet. "},
      {"finished quest", "quester", [](test::BenchGame& g) { g.state.flags.insert("quest:quester"); },
       "Quinn at " + questRoom + " name. Completed. Quinn says thanks."},
      {"a person who is gone", "nobody", [](test::BenchGame&) {}, "This entry is no longer available."},
  };
  for (const Case& c : cases) {
    // Without this reset a case would inherit the one before: the parcel left from "report with
    // its item" would make the next case count 1 in the Bag instead of 0.
    game->state.flags.clear();
    game->state.inventory.clear();
    // One caught species that the survey does not ask for. Inserting species 1 completes the
    // survey and raises the keeper's count from 1 to 2.
    game->state.caught = {25};
    c.setup(*game);
    EXPECT_EQ(journal().journalEntryText(c.id), c.text) << c.name;
  }
}

TEST_F(JournalEntryText, AResearcherSpeaksItsProgress) {
  const std::string text = journal().journalEntryText("scholar");
  EXPECT_EQ(text, "Timo at lab name. Timo asks for help. " + research().researchProgressText("scholar") + " ");
  // The done flag replaces both the request and the progress with the thanks.
  game->state.flags.insert("research:done:scholar");
  EXPECT_EQ(journal().journalEntryText("scholar"), "Timo at lab name. Completed. Timo says thanks.");
}

}  // namespace
}  // namespace yorl
