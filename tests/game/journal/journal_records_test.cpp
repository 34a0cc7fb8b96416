// Who the journal notes, which entries are tasks and done, the four lists with their order, and the count of
// completed tasks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/journal/journal_bench.h"
#include "game/journal/journal_feature.h"

namespace yorl {
namespace {

class JournalRecords : public test::JournalTownBench {
 protected:
  std::set<std::string> journalFlags() const {
    std::set<std::string> noted;
    for (const std::string& flag : game->state.flags) {
      if (flag.starts_with("journal:")) noted.insert(flag);
    }
    return noted;
  }
};

TEST_F(JournalRecords, TalkingNotesThePeopleOfAJournalKindAndABriefNotesItsReport) {
  struct Case {
    std::string person;
    std::set<std::string> noted;
  };
  const std::vector<Case> cases = {
      {"quester", {"journal:quester"}},
      {"surveyor", {"journal:surveyor"}},
      {"keeper", {"journal:keeper"}},
      {"scholar", {"journal:scholar"}},
      {"hinter", {"journal:hinter"}},
      {"quiet_step", {"journal:quiet_step"}},
      {"parcel_brief", {"journal:parcel_brief", "journal:parcel_report"}},
      {"walk_post", {}},
  };
  for (const Case& c : cases) {
    game->state.flags.clear();
    journal().noteJournalActor(actor(c.person));
    EXPECT_EQ(journalFlags(), c.noted) << c.person;
  }
  // The conversation itself notes the person before any feature answers.
  game->state.flags.clear();
  game->state.map = "town";
  talk("hinter");
  EXPECT_EQ(journalFlags(), std::set<std::string>{"journal:hinter"});
}

TEST_F(JournalRecords, TheListsFollowTheTaskAndDoneRulesOfEachKind) {
  using enum JournalCategory;
  questGiverInTwoRooms();
  for (const char* person : {"quester", "surveyor", "keeper", "hinter", "quiet_step", "parcel_brief"}) {
    journal().noteJournalActor(actor(person));
  }
  // The report is open before its person was ever met; the caretaker and the hint giver are only hints.
  EXPECT_EQ(listed(Open), (std::vector<std::string>{"quester@forest", "parcel_report@lab", "quester@town",
                                                    "surveyor@town", "parcel_brief@town"}));
  EXPECT_TRUE(listed(Completed).empty());
  EXPECT_EQ(listed(Hints), (std::vector<std::string>{"hinter@town", "keeper@town"}));
  EXPECT_EQ(listed(Story), (std::vector<std::string>{"parcel_report@lab", "parcel_brief@town", "quiet_step@town"}));

  // A done quest is completed without its journal tag; one berry of the hinted room fulfils the hint.
  game->state.flags = {"quest:quester", "object:berry_b", "story:parcel_brief", "gift:keeper"};
  EXPECT_EQ(listed(Open), (std::vector<std::string>{"parcel_report@lab"})) << "the finished brief still notes it";
  EXPECT_EQ(listed(Completed), (std::vector<std::string>{"quester@forest", "quester@town", "parcel_brief@town"}));
  EXPECT_EQ(listed(Hints), (std::vector<std::string>{"hinter@town", "keeper@town"}));
  for (const JournalRow& row : journal().journalRows(Hints)) EXPECT_TRUE(row.done) << row.id;
  EXPECT_TRUE(journal().isJournalEntryDone(actor("hinter")));
  game->state.flags.erase("object:berry_b");
  EXPECT_FALSE(journal().isJournalEntryDone(actor("hinter")));

  // A story step the journal does not list is never a task.
  EXPECT_FALSE(journal().isJournalTask(actor("quiet_step")));
  EXPECT_FALSE(journal().isJournalTask(actor("keeper")));
  EXPECT_TRUE(journal().isJournalTask(actor("scholar")));
}

TEST_F(JournalRecords, TheCompletedCountCountsAPersonOfTwoRoomsOnce) {
  questGiverInTwoRooms();
  game->state.flags = {"quest:quester", "research:done:scholar", "gift:keeper", "story:quiet_step"};
  EXPECT_EQ(journal().completedJournalTaskCount(), 2);
  game->state.flags.insert("story:parcel_report");
  EXPECT_EQ(journal().completedJournalTaskCount(), 3);
}

TEST_F(JournalRecords, AnEntryResolvesToItsPersonAndRoomOrToNothing) {
  std::string room = "untouched";
  EXPECT_EQ(journal().journalActor("nobody", &room), nullptr);
  EXPECT_EQ(room, "untouched");
  const Actor* found = journal().journalActor("scholar", &room);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->id, "scholar");
  EXPECT_EQ(room, "lab");
}

}  // namespace
}  // namespace yorl
