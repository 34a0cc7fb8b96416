// The phone as the player meets it: talking to a contact, the contact's menu, the contact list with its marks, a
// listed contact's menu and the confirmation before deleting, with their help and back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/links/battle_links.h"
#include "game/phone/phone_bench.h"
#include "game/phone/phone_feature.h"

namespace yorl::test {
namespace {

using Texts = std::vector<std::string>;

// The spoken description is put together from these pieces, so kIntro and kRoster end in a space.
// Meeting the hiker says kIntro and kFirst; asking, the help and the phone's message put kRoster
// between them. The level range is the lowest and highest of the roster, 10 and 20.
const std::string kIntro =
    "Hiker Jo: I love rocks. You can find me in route1 name. Schedule: Monday and Wednesday. 6 Dizirud, Level 10 to "
    "20. Prize money: 400 Riredorided; doubled with a participating Dizirud holding an Amulet Coin. ";
const std::string kRoster =
    "Sparkmouse, Level 20. Sparkmouse, Level 18. Sparkmouse, Level 10. Sparkmouse, Level 15. Sparkmouse, Level 12. "
    "Sparkmouse, Level 20. ";
const std::string kFirst = "We have not had our first battle yet.";
const std::string kEmpty =
    "You have no phone numbers yet. Some experienced Trainers offer you their number when you talk to them.";

// The tests act by row number and compare what was said. Each helper first throws away the outputs
// still queued, so what it returns belongs to that one action and can be compared as a whole. The
// helpers do not check which menu is open: back and helpAt act on the one the test has left.
class PhoneMenus : public PhoneWorldBench {
 protected:
  std::vector<std::string> back() {
    game->takeOutputs();
    game->back();
    return texts();
  }
  std::vector<std::string> helpAt(int row) {
    game->takeOutputs();
    // The help is given for the selected row, so the selection has to move first; it stays there
    // afterwards.
    game->menus().select(row);
    game->menuEntryHelp();
    return texts();
  }
  std::vector<std::string> openList() {
    game->takeOutputs();
    phone().contactListMenu();
    return texts();
  }
};

TEST_F(PhoneMenus, AContactAwayFromItsDaysOnlySaysWhenItIsBack) {
  // On a Tuesday the hiker is still found in the room and can be talked to, but the talk ends with
  // the schedule and opens no menu.
  day.weekday = 1;
  EXPECT_EQ(talk("hiker"), Texts{"Hiker Jo will be here again on Monday and Wednesday."});
  EXPECT_TRUE(game->menus().current().empty());
}

TEST_F(PhoneMenus, MeetingAContactTellsItsDescriptionThenOffersTheMenu) {
  EXPECT_EQ(talk("hiker"), (Texts{kIntro + kFirst, "Battle. 1 of 3"}));
  EXPECT_EQ(game->menus().current(), "contact:hiker");
  EXPECT_EQ(game->menus().rows(), (Texts{"Battle", "Ask about daily life, team and schedule", "Accept phone number"}));
  EXPECT_EQ(pick(1), Texts{kIntro + kRoster + kFirst});
  EXPECT_EQ(helpAt(0), Texts{kIntro + kRoster + kFirst});

  const Texts saved = pick(2);
  EXPECT_EQ(saved, Texts{"Hiker Jo: Number saved! I will call for a rematch after at least seven days. Drop by in "
                         "person, too. My schedule is in your phone."});
  EXPECT_TRUE(game->state.flags.contains("phone_number:hiker"));
  // The row keeps its label until the menu opens again.
  EXPECT_EQ(game->menus().rows().back(), "Accept phone number");
  EXPECT_EQ(pick(2), Texts{"This number is already in your phone."});
  EXPECT_EQ(game->menus().current(), "contact:hiker");
  talk("hiker");
  EXPECT_EQ(game->menus().rows().back(), "Phone number saved");
}

TEST_F(PhoneMenus, BattleAnswersByTheRematchState) {
  beatHiker();
  talk("hiker");
  EXPECT_EQ(pick(0), Texts{"Hiker Jo: My team needs a little more rest. Come back later."});
  EXPECT_FALSE(game->battle.running);

  // The refusals leave the menu open, so each pick(0) asks for the state anew without another
  // talk. The rest is cleared before the party faints, since Resting would be answered first.
  setPhoneValue(game->state, "walk:hiker", 0);
  for (Zevuduz& each : game->state.party) each.hp = 0;
  EXPECT_EQ(pick(0), Texts{"You need a Dizirud that can battle to take this challenge."});

  // The contact has gone since the menu opened: a new day.
  game->state.party[0].hp = 20;
  day.weekday = 3;
  EXPECT_EQ(pick(0), Texts{"No one is waiting there for a battle today. Schedule: Monday and Wednesday."});
  EXPECT_EQ(pick(2), Texts{"Hiker Jo will be here again on Monday and Wednesday."});
  day.weekday = 2;
  pick(0);
  EXPECT_TRUE(game->battle.running);
  EXPECT_EQ(game->battle.trainerId, "hiker");
  // Fainted members still count for the party strength: 30, 28 and 10 average 22, plus 2 is 24,
  // four above the lead's 20. The one healthy member alone would bring the lead to 32.
  EXPECT_EQ(game->battle.opponents.front().level, 24) << "one win against a party of 30, 28 and 10";
}

TEST_F(PhoneMenus, TheListMarksRematchesAndPresenceInContactOrder) {
  EXPECT_EQ(openList(), Texts{kEmpty});
  EXPECT_TRUE(game->menus().current().empty());

  game->state.flags.insert("phone_number:hiker");
  game->state.flags.insert("phone_number:angler");
  openList();
  EXPECT_EQ(game->menus().current(), "phone");
  EXPECT_EQ(game->menus().rows(), (Texts{"Angler Mira", "Hiker Jo, here today"}));
  // The ids stand in the same order as the rows, so a row number leads to its contact.
  EXPECT_EQ(phone().contactRows(), (Texts{"angler", "hiker"}));

  // Marks ignore where the player stands; the rematch mark comes first.
  beatHiker();
  setPhoneValue(game->state, "walk:hiker", 0);
  game->state.map = "far";
  // The angler had no mark in the list above, and the test records no win over it; the open
  // invitation alone brings both marks. Its expiry is set ahead of the clock.
  game->state.flags.insert("phone_pending:angler");
  setPhoneValue(game->state, "expires:angler", now + 100);
  openList();
  EXPECT_EQ(game->menus().rows(),
            (Texts{"Angler Mira, rematch ready, here today", "Hiker Jo, rematch ready, here today"}));
  // On Tuesday the hiker loses the presence mark, and four steps of rest take the rematch mark as
  // well. The angler's marks come from the invitation and do not depend on the weekday.
  day.weekday = 1;
  setPhoneValue(game->state, "walk:hiker", 4);
  openList();
  EXPECT_EQ(game->menus().rows(), (Texts{"Angler Mira, rematch ready, here today", "Hiker Jo"}));
}

TEST_F(PhoneMenus, AListedContactCanBeHeardMarkedAndDeleted) {
  game->state.flags.insert("phone_number:hiker");
  game->state.map = "town";
  openList();
  EXPECT_TRUE(helpAt(0).front().starts_with("Hiker Jo: I love rocks."));
  pick(0);
  ASSERT_EQ(game->menus().current(), "phonecontact:hiker");
  EXPECT_EQ(game->menus().rows(),
            (Texts{"Hear their message, team and schedule", "Mark location as destination", "Delete phone number"}));
  EXPECT_EQ(pick(0), Texts{kIntro + kRoster + kFirst});
  EXPECT_EQ(helpAt(1), Texts{"Marks their usual location as your destination. Check which days they are there."});
  EXPECT_EQ(helpAt(2), Texts{"Asks for confirmation before deleting the number. You can ask for it again when you "
                             "meet."});
  // Marking the destination says it and leaves the menus.
  EXPECT_TRUE(pick(1).front().starts_with("Destination: route1 name."));
  EXPECT_TRUE(game->state.flags.contains("nav:route1"));

  // Back from the listed contact is the list; the confirmation's Keep is the list too, its Back the contact.
  openList();
  pick(0);
  ASSERT_EQ(game->menus().current(), "phonecontact:hiker");
  back();
  EXPECT_EQ(game->menus().current(), "phone");
  pick(0);
  pick(2);
  ASSERT_EQ(game->menus().current(), "phone_delete:hiker");
  // Keep is the first row, so deleting takes a deliberate move to the second.
  EXPECT_EQ(game->menus().rows(), (Texts{"Keep number", "Delete number"}));
  back();
  EXPECT_EQ(game->menus().current(), "phonecontact:hiker");
  pick(2);
  pick(0);
  EXPECT_EQ(game->menus().current(), "phone");
  EXPECT_TRUE(game->state.flags.contains("phone_number:hiker"));

  // Deleting the last number says so, finds the phone empty and goes to the main menu.
  pick(0);
  pick(2);
  // One choice says two things: the deletion, then the empty phone, since the list it would go
  // back to has no rows left.
  const Texts deleted = pick(1);
  ASSERT_GE(deleted.size(), 2U);
  EXPECT_EQ(deleted[0], "Phone number deleted. You can ask for it again when you meet.");
  EXPECT_EQ(deleted[1], kEmpty);
  EXPECT_FALSE(game->state.flags.contains("phone_number:hiker"));
  EXPECT_EQ(game->menus().current(), "main");
  // Nothing is left waiting: the game menu takes the next key.
  EXPECT_FALSE(game->outputQueue().waiting());
  EXPECT_TRUE(game->outputQueue().pendingOutputs().empty());
  EXPECT_TRUE(game->outputQueue().deferredSteps().empty());
  EXPECT_FALSE(game->outputQueue().waitingContinuation());
}

TEST_F(PhoneMenus, BackFromTheListIsTheMainMenu) {
  game->state.flags.insert("phone_number:hiker");
  openList();
  back();
  EXPECT_EQ(game->menus().current(), "main");
}

TEST_F(PhoneMenus, OpeningAnotherMenuThroughThePhoneIsRefused) {
  // The menu id decides: the list's own id throws and has to go through contactListMenu, while
  // this seekerconfirm id is let through.
  EXPECT_THROW(phone().openPhoneMenu("phone", {LocalizedText("x")}), std::invalid_argument);
  EXPECT_NO_THROW(phone().openPhoneMenu("seekerconfirm:x", {LocalizedText("x")}));
  // False tells the caller that the phone did not handle the menu. A contact's talk menu has its
  // choices answered by the phone, but not its back.
  EXPECT_FALSE(phone().contactMenuChoice("team", 0));
  EXPECT_FALSE(phone().contactHelp("team", 0));
  EXPECT_FALSE(phone().phoneBack("contact:hiker"));
  // The menu itself opens with an unknown contact's id; the error comes when a row is chosen and
  // the contact is looked up.
  game->menus().open("contact:nobody", {"Battle"});
  game->menus().select(0);
  EXPECT_THROW(game->choose(), std::out_of_range);
}

}  // namespace
}  // namespace yorl::test
