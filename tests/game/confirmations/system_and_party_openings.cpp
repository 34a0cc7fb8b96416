// The ways to the confirmations of the system menus, the session, the debug menu, the Bag, shops, the team, the Box,
// the water, the atlas and the phone on the shipped world.
#include "content/zevuduz_creation.h"
#include "game/confirmations/confirmation_openings.h"
#include "game/links/battle_links.h"
#include "game/phone/phone_feature.h"
#include "game/tower/tower_feature.h"
#include "game/world/waypoints.h"
#include "game/world/world_feature.h"

namespace yorl::test {

namespace {

// The sweep gives each opening a new trip, so an entry sets up all the state it needs and leaves
// nothing to the next. Rows count from 0. A menu may have several ways, as towerabort has; the
// check for missing ways collects the menus in a set, so the repeat does no harm.
std::vector<ConfirmationOpening> sessionAndSystem() {
  return {
      {"slotconfirm", 1, "a save over an occupied slot, as the window asks",
       [](ConfirmationTrip& trip) {
         // Called directly instead of through a key press, so nothing is returned and the question
         // has to be fetched with heard().
         trip.game.startScreen().openSlotConfirm("Save slot 1: Yorl");
         return trip.heard();
       }},
      {"restoreconfirm", 1, "a backup chosen from the list the window gives",
       [](ConfirmationTrip& trip) {
         trip.game.startScreen().openBackupsMenu({"Save slot 1, 13 May 2024"});
         (void)trip.heard();
         // Row 0 is the only backup in the list. The announcement of the list itself was dropped
         // before, so the result holds just what the confirmation says.
         return trip.pick(0);
       }},
      {"loadconfirm", 1, "More, Load", [](ConfirmationTrip& trip) { return trip.entry("more", "load"); }},
      {"newconfirm", 1, "More, New game", [](ConfirmationTrip& trip) { return trip.entry("more", "new"); }},
      {"quitconfirm", 1, "More, Quit", [](ConfirmationTrip& trip) { return trip.entry("more", "quit"); }},
      {"towerabort", 1, "More, End the tower challenge",
       [](ConfirmationTrip& trip) {
         // The run is marked active by hand, before the menu opens, so no challenge has to be
         // played to get here.
         trip.game.feature<TowerFeature>().run().active = true;
         return trip.entry("more", "tower_abort");
       }},
      {"towerabort", 1, "the stairs down from the tower's first floor during its challenge",
       [](ConfirmationTrip& trip) {
         trip.game.feature<TowerFeature>().run().active = true;
         trip.at("tower_floor1");
         // The direct call skips the walk to the stairs. heard() only collects: unlike pick and
         // press, it confirms nothing that waits.
         trip.game.feature<WorldFeature>().takeStairs(Stairs::down);
         return trip.heard();
       }},
      {"leagueabort", 1, "More, End the League challenge",
       [](ConfirmationTrip& trip) {
         trip.game.state.flags.insert("league:active");
         return trip.entry("more", "league_abort");
       }},
      {"leagueentry", 1, "the step from the forecourt into the first hall",
       [](ConfirmationTrip& trip) {
         trip.at("league");
         return trip.press(Action::Left);
       }},
      {"debug_origin", 1, "the debug menu's origin data for a partner without its ball",
       [](ConfirmationTrip& trip) {
         trip.game.debugMode = true;
         trip.game.state.party = {trip.own(4, 20, {"scratch"})};
         // The ball has to be emptied after own() has built the partner, because this entry is
         // about a partner without one.
         trip.game.state.party[0].caughtBall.clear();
         (void)trip.press(Action::DebugMenu);
         // The row is counted from the end of the menu: origin data is the last row and
         // friendship, in the next entry, the one before it. A row added at the end of the debug
         // menu would shift both.
         return trip.pick(static_cast<std::int32_t>(trip.game.menus().rows().size()) - 1);
       }},
      {"debug_friendship_confirm:", 1, "the debug menu's friendship for the first partner",
       [](ConfirmationTrip& trip) {
         // The menu text ends in a colon because it is a prefix. The sweep compares it with the
         // declared pattern's text and leaves it to the pattern to match the full identifier of
         // the open menu.
         trip.game.debugMode = true;
         trip.game.state.party = {trip.own(4, 20, {"scratch"})};
         (void)trip.press(Action::DebugMenu);
         (void)trip.pick(static_cast<std::int32_t>(trip.game.menus().rows().size()) - 2);
         (void)trip.pick(0);
         return trip.pick(0);
       }},
  };
}

std::vector<ConfirmationOpening> bagAndShops() {
  return {
      {"purchaseconfirm", 0, "one of the first goods of the Echoford shop",
       [](ConfirmationTrip& trip) {
         trip.at("klang_shop");
         // The purchase needs money in hand, so the amount is set before the clerk is addressed.
         // Row 0 confirms here, while the sale below confirms with row 1.
         trip.game.state.money = 3000;
         (void)trip.talk("clerk_klang");
         (void)trip.pick(0);
         (void)trip.pick(0);
         return trip.pick(0);
       }},
      {"saleconfirm", 1, "one of two Potions sold at the Echoford shop",
       [](ConfirmationTrip& trip) {
         trip.at("klang_shop");
         // Replaces the whole inventory, so the potion is the only thing to sell and row 0 is sure
         // to be it. Two are held because the way sells one of two.
         trip.game.state.inventory = {{"potion", 2}};
         (void)trip.talk("clerk_klang");
         (void)trip.pick(1);
         (void)trip.pick(0);
         return trip.pick(0);
       }},
      {"itemmove:", 1, "a machine from the Bag for a partner that knows five moves",
       [](ConfirmationTrip& trip) {
         // The partner already knows five moves, so learning from the machine has to ask which one
         // gives way.
         trip.game.state.party = {trip.own(4, 20, {"tackle", "growl", "scratch", "ember", "leer"})};
         trip.game.state.inventory = {{"potion", 1}, {"pt_tm06", 1}};
         (void)trip.press(Action::Bag);
         (void)trip.pick(static_cast<std::int32_t>(trip.game.menus().rows().size()) - 1);
         (void)trip.pick(0);
         (void)trip.pick(0);
         return trip.pick(0);
       }},
  };
}

std::vector<ConfirmationOpening> teamAndBox() {
  return {
      {"replace:", 1, "a level-up move for a partner that knows five moves",
       [](ConfirmationTrip& trip) {
         trip.game.state.party = {trip.own(4, 20, {"tackle", "growl", "scratch", "leer", "smokescreen"})};
         // The waiting move is set by hand, which spares the battle and the level-up. It must not
         // be among the five known moves: ember is missing from the list above for that reason.
         trip.game.state.party[0].pendingMove = "ember";
         trip.game.featureContext().links.get<BattleOperations>().processPendingLearning();
         (void)trip.heard();
         return trip.pick(0);
       }},
      {"heldall", 1, "the team's held items, all taken back",
       [](ConfirmationTrip& trip) {
         trip.game.state.party = {trip.own(4, 20, {"scratch"})};
         trip.game.state.party[0].heldItem = "oran_berry";
         (void)trip.press(Action::Party);
         (void)trip.pick(1);
         return trip.pick(1);
       }},
      {"storage_release", 1, "a Box Dizirud released at the Echoford storage system",
       [](ConfirmationTrip& trip) {
         trip.at("klang_center");
         // The storage holds this one partner only, so the picks below cannot land on another.
         trip.game.state.storage = {trip.own(4, 20, {"scratch"})};
         (void)trip.talk("klang_pc");
         (void)trip.pick(2);
         (void)trip.pick(0);
         (void)trip.pick(0);
         return trip.pick(3);
       }},
      {"waterconfirm", 0, "the step onto Echo Lake with the Echo Badge, the Surf machine and a partner that knows Surf",
       [](ConfirmationTrip& trip) {
         // The badge, the machine and the partner with the move are all in place before the step
         // onto the water. The win and the machine are added to what the player has, while the
         // party is replaced.
         trip.game.state.defeated.insert("leader_zaza");
         trip.game.state.inventory["pt_hm03"] = 1;
         trip.game.state.party = {trip.own(8, 30, {"surf"})};
         trip.at("klang_shore");
         return trip.press(Action::Down);
       }},
      {"waypointdelete", 0, "a personal destination deleted from the list",
       [](ConfirmationTrip& trip) {
         // Adds two flags at once: the visit to the room and the personal destination itself,
         // stored under its key. Both must exist before the list opens, since its rows are picked
         // by number.
         trip.game.state.flags.insert({"visited:lab", waypointKey({1, 0, "lab", ""})});
         trip.game.feature<WorldFeature>().openWaypointList();
         (void)trip.heard();
         (void)trip.pick(1);
         return trip.pick(4);
       }},
  };
}

std::vector<ConfirmationOpening> phone() {
  return {
      {"phone_delete:", 1, "Hiker Jasper's number deleted from the phone",
       [](ConfirmationTrip& trip) {
         // The number is known through a flag, so it has to be set before the phone opens for row
         // 0 to be this contact.
         trip.game.state.flags.insert("phone_number:hiker_jasper");
         (void)trip.entry("main", "phone");
         (void)trip.pick(0);
         return trip.pick(2);
       }},
      {"seekerconfirm:", 0, "the Vs. Seeker beside a beaten route trainer",
       [](ConfirmationTrip& trip) {
         trip.at("duenenweg_1");
         // The trainer must already count as beaten and the item be in the Bag before it is used
         // on the next lines.
         trip.game.state.defeated.insert("duenenweg_1_lass_tjorven");
         trip.game.state.inventory["vs_seeker"] = 1;
         trip.game.feature<PhoneFeature>().useVsSeeker();
         (void)trip.heard();
         return trip.pick(0);
       }},
  };
}

}  // namespace

std::vector<ConfirmationOpening> systemAndPartyConfirmations() {
  std::vector<ConfirmationOpening> all = sessionAndSystem();
  // A new group has to be added to this list as well. Left out, its declared menus would be
  // reported by the sweep as never opened.
  for (auto group : {bagAndShops(), teamAndBox(), phone()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

}  // namespace yorl::test
