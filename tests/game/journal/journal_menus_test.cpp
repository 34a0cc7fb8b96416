// The journal's menus: the root rows and their help, the lists with their rows and empty texts, an entry's two
// actions, and the back actions that rebuild a list from the current state.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/journal/journal_feature.h"
#include "game/journal/journal_fixture.h"

namespace yorl {
namespace {

// Plays the journal's menus through the game object: rows are picked, their help is asked for and
// Back is pressed, while the open menu, its rows and the spoken texts are checked. People enter
// the lists through noteJournalActor, and flags in the state decide whether their entries count as
// completed. The last two tests put an id into the journal and open a menu by hand, to reach
// states that the lists would not offer.
class JournalMenus : public test::JournalTown {
 protected:
  void openRoot() {
    journal().journalMenu();
    // Drops what opening the journal said, so that later checks hear only their own texts.
    game->takeOutputs();
  }
};

TEST_F(JournalMenus, TheRootOffersFourListsAndTheAlbumEachWithItsHelp) {
  openRoot();
  EXPECT_EQ(game->menus().current(), "journal");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Open tasks", "Completed tasks", "Received hints",
                                                            "Story notes", "Memory album"}));
  const std::vector<std::string> helps = {
      "Open tasks from your conversations, with needed items and research progress.",
      "Tasks and research results you have already handed in.",
      "Hints from your conversations about finds and Dizirud.",
      "Previous conversations about events in the towns; completed steps can still be read.",
      "Your saved Dizirud portraits as described memories of your journey."};
  // The position in helps is also the menu row, so the two orders must stay the same.
  for (std::size_t row = 0; row < helps.size(); ++row) {
    EXPECT_EQ(helpOf(static_cast<int>(row)), std::vector<std::string>{helps[row]}) << row;
  }
  // The album opens from here and Back returns here.
  EXPECT_EQ(pick(4), std::vector<std::string>{"No memories captured yet. 1 of 1"});
  EXPECT_EQ(game->menus().current(), "memories");
  // The placeholder row only speaks; the album stays open, which is why the first Back leads to
  // the journal and the second to the main menu.
  EXPECT_EQ(pick(0), std::vector<std::string>{"Visit a portrait spot to capture a memory."});
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "journal");
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "main");
}

TEST_F(JournalMenus, EmptyListsSpeakTheirTextAndLeaveTheRootOpen) {
  struct Case {
    int row;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{0, "You have no open tasks recorded at the moment."},
                                         {1, "Your completed tasks will appear here."},
                                         {2, "This is where hints from your previous conversations appear."},
                                         {3, "You have no story notes yet."}}) {
    openRoot();
    EXPECT_EQ(pick(c.row), std::vector<std::string>{c.text}) << c.row;
    // An empty list is spoken instead of opened, so the player is never left in a menu without
    // rows.
    EXPECT_EQ(game->menus().current(), "journal") << c.row;
  }
}

TEST_F(JournalMenus, AListNamesPeopleWithPlacesAndAnEntryReadsAndMarksTheWay) {
  journal().noteJournalActor(actor("surveyor"));
  journal().noteJournalActor(actor("keeper"));
  // The gift is taken, yet the keeper stays under the hints in row 2 with "completed" added to the
  // row, rather than moving to the completed tasks.
  game->state.flags.insert("gift:keeper");
  openRoot();
  pick(2);
  EXPECT_EQ(game->menus().current(), "journal_list");
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Agnes – town name, completed"});
  EXPECT_EQ(helpOf(0), std::vector<std::string>{"Agnes at town name. Completed. Keeper revisit."});

  game->takeOutputs();
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "journal");
  pick(0);
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Sue – town name"});
  pick(0);
  EXPECT_EQ(game->menus().current(), "journal_entry");
  EXPECT_EQ(game->menus().rows(),
            (std::vector<std::string>{"Read the conversation and progress", "Mark the way to this person"}));
  // Taken from the journal itself: this checks that choosing the row and asking for its help say
  // the same text, not how that text is worded.
  const std::string entry = journal().journalEntryText("surveyor");
  EXPECT_EQ(pick(0), std::vector<std::string>{entry});
  EXPECT_EQ(helpOf(0), std::vector<std::string>{entry});
  EXPECT_EQ(helpOf(1), std::vector<std::string>{"Marks this person’s known location as a travel destination."});
  pick(1);
  // The flag carries the id of the room where Sue stands.
  EXPECT_TRUE(game->state.flags.contains("nav:town"));

  // The survey is done meanwhile: back from the entry builds the list anew, and it is empty now.
  game->state.flags.insert("quest:surveyor");
  // Puts the entry menu back as the open one after the way was marked, so that Back starts from
  // the entry.
  game->menus().markOpen("journal_entry");
  game->menus().replaceRows({"Read the conversation and progress", "Mark the way to this person"});
  game->takeOutputs();
  game->action(Action::Back);
  EXPECT_EQ(texts(), std::vector<std::string>{"You have no open tasks recorded at the moment."});
}

TEST_F(JournalMenus, AGoneEntryIsUnavailableAndItsWayIsNotMarked) {
  // Set directly, since no list has a row for an id without a person. The row labels below are
  // free, because the picks go by index.
  journal().journalEntryId = "nobody";
  game->menus().open("journal_entry", {"Read", "Mark"});
  EXPECT_EQ(pick(0), std::vector<std::string>{"This entry is no longer available."});
  // A copy of the whole set, so any flag added by the pick shows up, not just one for a way.
  const auto flagsBefore = game->state.flags;
  EXPECT_TRUE(pick(1).empty());
  EXPECT_EQ(game->state.flags, flagsBefore);
}

TEST_F(JournalMenus, ARowOutsideTheListIsRefusedNamingTheMenu) {
  // One id behind two menu rows: row 0 is valid and row 1 points past the end.
  journal().journalEntryIds = {"surveyor"};
  game->menus().open("journal_list", {"Sue", "Ghost"});
  game->menus().select(1);
  try {
    game->choose();
    // Reached only if choosing did not throw. The error is caught by hand because its message must
    // name the menu.
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("journal_list"), std::string::npos) << error.what();
  }
  // Help for the same row must refuse as well instead of reading past the ids.
  EXPECT_THROW(journal().help("journal_list", 1), std::out_of_range);
}

}  // namespace
}  // namespace yorl
