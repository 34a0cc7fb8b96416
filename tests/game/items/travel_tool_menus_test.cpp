// The travel tools: what a machine earns and announces when it reaches the Bag, who may use a field move, the debug
// grant's quantities, the Travel Radio's services with Fly and the water helpers, the sites of the other tools, the
// way back out of their menus and the quick action that opens them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/items/bag_fixture.h"
#include "game/links/battle_links.h"
#include "game/links/travel_tools.h"
#include "game/links/world_links.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_feature.h"
#include "tests/game/room_questions_stub.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Outdoors on "route1", Echoford ("klang") visited, with two Cut sites; the room changes are recorded.
struct ToolGame {
  // The harness must be declared before the reference below it, since members are initialised in
  // declaration order and the reference binds to an object the harness holds.
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  // Each entry pairs the room with the travel details passed along, in the order of the calls, so
  // a test can also check that refused requests changed no room.
  std::vector<std::pair<std::string, std::optional<PlayerTravel>>> changes;

  explicit ToolGame(const std::string& language = "en") : harness(language) {
    Database& database = harness.database;
    for (const char* room : {"route1", "klang", "morgenau", "lodge"}) {
      database.maps[room].id = room;
      database.maps[room].terrain = "gravel";
    }
    // The loop above gave this room gravel like the others. Interior terrain makes it the indoor
    // case: flights cannot start here, and it is missing from the destinations although it is
    // listed as a city.
    database.maps["lodge"].terrain = "interior";
    database.maps["klang"].description = LocalizedText("Bells ring over the ford.");
    database.cities = {"klang", "morgenau", "lodge"};
    game.state.map = "route1";
    game.state.flags.insert("visited:klang");
    game.state.party = {PartyHarness::member(test::kPartyForty, 40)};
    // The callback keeps a pointer to this fixture, so a ToolGame must stay where it was built: a
    // copy or move would leave the callback writing to the old object.
    test::roomQuestions(game).roomChange = [this](const std::string& room, const std::optional<PlayerTravel>& travel) {
      changes.emplace_back(room, travel);
    };
  }

  // Adds the site to route1, where the fixture places the player. Exploring it sets the flag
  // "object:" plus its id and hands out the item, after which the tool no longer offers the site.
  void addSite(const std::string& id, const std::string& name, const std::string& item) {
    WorldObject site;
    site.id = id;
    site.name = LocalizedText(name);
    site.kind = "hm_cut";
    site.text = LocalizedText("Brambles grow across a gap.");
    site.item = item;
    harness.database.maps["route1"].objects.push_back(site);
  }

  // Drops earlier output first, so the returned texts belong to this request alone. The request
  // must be reported as handled, even when the answer is a refusal; requests that are not handled
  // have to call travelToolsMenu directly.
  std::vector<std::string> use(const std::string& request) {
    game.takeOutputs();
    const bool handled = harness.items().travelToolsMenu(request);
    EXPECT_TRUE(handled) << request;
    return harness.takeTexts();
  }

  // The row is selected before the output is cleared, so whatever the selection announces is
  // dropped and the result holds just what the choice itself says.
  std::vector<std::string> choose(int row) {
    game.menus().select(row);
    game.takeOutputs();
    game.choose();
    return harness.takeTexts();
  }

  // Sends Back through the game's action handling instead of calling a menu function, so the game
  // decides which menu or place comes next.
  std::vector<std::string> back() {
    game.takeOutputs();
    game.action(Action::Back);
    return harness.takeTexts();
  }

  // Puts the item into the Bag before asking for the grant, as if it had just been received. The
  // grant adds the flag and the tool, and the returned texts are its announcements.
  std::vector<std::string> grant(const std::string& item) {
    ++game.state.inventory[item];
    game.takeOutputs();
    game.featureContext().links.get<TravelToolGrants>().grantItemTravelTools(item);
    return harness.takeTexts();
  }
};

// A grant can earn a flag, add a tool and announce both. Surf without a radio gives two texts, the
// new tool and the unlocked service; with the radio already held, Fly gives one. A tool that is
// already there stays at a count of 1.
TEST(TravelTools, AMachineEarnsItsMoveAndAnnouncesOnlyWhatIsNew) {
  struct Case {
    const char* what;
    std::function<void(State&)> before;
    std::string machine;
    std::set<std::string> earned;
    std::map<std::string, std::int32_t> tools;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"Surf without a radio",
       [](State&) {},
       "pt_hm03",
       {"fieldtool:earned:surf"},
       {{"travel_radio", 1}},
       {"Travel equipment added: Travel Radio.", "Travel Radio: Surf unlocked."}},
      {"Fly with the radio held",
       [](State& s) { s.inventory["travel_radio"] = 1; },
       "pt_hm02",
       {"fieldtool:earned:fly"},
       {{"travel_radio", 1}},
       {"Travel Radio: Fly unlocked."}},
      {"Cut",
       [](State&) {},
       "pt_hm01",
       {"fieldtool:earned:cut"},
       {{"hedge_shears", 1}},
       {"Travel equipment added: Hedge Shears."}},
      {"a TM of Flash",
       [](State&) {},
       "pt_tm70",
       {"fieldtool:earned:flash"},
       {{"cave_lamp", 1}},
       {"Travel equipment added: Cave Lamp."}},
      {"a second Surf machine",
       [](State& s) {
         // Tool and permission are both present before the grant, so there is nothing to announce
         // and the radio must not be counted up to 2.
         s.inventory["travel_radio"] = 1;
         s.flags.insert("fieldtool:earned:surf");
       },
       "hm03",
       {"fieldtool:earned:surf"},
       {{"travel_radio", 1}},
       {}},
      {"a machine of no field move", [](State&) {}, "pt_hm05", {}, {{"travel_radio", 0}}, {}},
      {"a potion", [](State&) {}, "potion", {}, {{"hedge_shears", 0}}, {}},
  };
  for (const Case& c : cases) {
    ToolGame tools;
    c.before(tools.game.state);
    EXPECT_EQ(tools.grant(c.machine), c.said) << c.what;
    std::set<std::string> earned;
    // The fixture also sets "visited:klang", so flags are filtered by prefix before the
    // comparison. Comparing whole sets also catches a permission that was earned by mistake.
    for (const std::string& flag : tools.game.state.flags) {
      if (flag.starts_with("fieldtool:earned:")) earned.insert(flag);
    }
    EXPECT_EQ(earned, c.earned) << c.what;
    for (const auto& [tool, count] : c.tools) {
      const auto found = tools.game.state.inventory.find(tool);
      // A missing entry counts as zero, so the cases expecting 0 hold whether the tool was never
      // entered or is stored with an empty count.
      EXPECT_EQ(found == tools.game.state.inventory.end() ? 0 : found->second, count) << c.what << " " << tool;
    }
  }
}

// The machine itself is already in the Bag when the grant runs; what must not appear is the
// permission and the radio. Round 0 counts as a running partner contest, so zero must not be read
// as "no contest".
TEST(TravelTools, NothingIsEarnedDuringBattlesChallengesTheLeagueOrAContest) {
  const std::pair<const char*, std::function<void(test::PlayedGame&)>> busy[] = {
      {"battle", [](test::PlayedGame& g) { g.battle.running = true; }},
      {"tower", [](test::PlayedGame& g) { g.findFeature<TowerFeature>()->run().active = true; }},
      {"league", [](test::PlayedGame& g) { g.state.flags.insert("league:active"); }},
      {"partner contest", [](test::PlayedGame& g) { g.feature<EventsFeature>().partnerContest().round = 0; }},
  };
  for (const auto& [what, start] : busy) {
    ToolGame tools;
    start(tools.game);
    EXPECT_TRUE(tools.grant("pt_hm03").empty()) << what;
    EXPECT_FALSE(tools.game.state.flags.contains("fieldtool:earned:surf")) << what;
    EXPECT_FALSE(tools.game.state.inventory.contains("travel_radio")) << what;
  }
}

// Either proof is enough: the earned flag or a machine with a count above zero. An entry with
// count 0 proves nothing, and the name must be the move's own: "waterfall_up" fails although the
// flag for "waterfall" is set.
TEST(TravelTools, AFieldMoveIsAvailableByItsFlagOrAMachineInTheBag) {
  struct Case {
    const char* what;
    std::function<void(State&)> setUp;
    std::string move;
    bool available;
  };
  const Case cases[] = {
      {"nothing", [](State&) {}, "surf", false},
      {"the machine before the flag", [](State& s) { s.inventory["pt_hm03"] = 1; }, "surf", true},
      {"an empty machine entry", [](State& s) { s.inventory["pt_hm03"] = 0; }, "surf", false},
      {"the flag without the machine", [](State& s) { s.flags.insert("fieldtool:earned:flash"); }, "flash", true},
      {"a machine of another move", [](State& s) { s.inventory["pt_hm01"] = 1; }, "surf", false},
      {"a move outside the table",
       [](State& s) {
         // Flag and machine are both given, so the refusal can only come from the move itself not
         // being one of the known field moves.
         s.flags.insert("fieldtool:earned:defog");
         s.inventory["pt_hm05"] = 1;
       },
       "defog", false},
      {"a water route's name", [](State& s) { s.flags.insert("fieldtool:earned:waterfall"); }, "waterfall_up", false},
  };
  for (const Case& c : cases) {
    ToolGame tools;
    c.setUp(tools.game.state);
    EXPECT_EQ(fieldToolAvailable(tools.harness.database, tools.game.state, c.move), c.available) << c.what;
  }
}

// The quantity comes from the item's own entry, not from what the Bag holds. A TM counts among the
// rest and gives ten even though this one earns a travel tool, while an HM gives one.
TEST(TravelTools, TheDebugGrantAddsOneOfWhatIsNeededOnceAndTenOfTheRest) {
  ToolGame tools;
  const std::pair<const char*, std::int32_t> cases[] = {{"pt_tm70", 10}, {"pt_hm03", 1}, {"travel_radio", 1},
                                                        {"old_rod", 1},  {"potion", 10}, {"town_map", 1}};
  for (const auto& [item, quantity] : cases) {
    EXPECT_EQ(itemGrantQuantity(tools.harness.database.items.at(item)), quantity) << item;
  }
}

// The radio offers a row for each service whose move is available, so one machine gives "1 of 1"
// and four flags give "1 of 4". Without a service to offer, or when it may not be used, it answers
// with one text and opens no menu.
TEST(TravelTools, TheTravelRadioListsTheServicesItMayCall) {
  struct Case {
    const char* what;
    std::function<void(test::PlayedGame&)> setUp;
    std::string menu;
    std::vector<std::string> rows;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"nothing earned",
       [](test::PlayedGame&) {},
       "",
       {},
       {"The travel service has not yet unlocked any of these services for you."}},
      {"the Surf machine only",
       [](test::PlayedGame& g) { g.state.inventory["pt_hm03"] = 1; },
       "fieldtool:travel",
       {"Call for Surf travel help"},
       {"Call for Surf travel help. 1 of 1"}},
      {"every service",
       [](test::PlayedGame& g) {
         // The permissions come from flags alone, with no machine in the Bag. The rows are
         // expected in the order Fly, Surf, Whirlpool, Waterfall.
         for (const char* move : {"fly", "surf", "whirlpool", "waterfall"}) {
           g.state.flags.insert(std::string("fieldtool:earned:") + move);
         }
       },
       "fieldtool:travel",
       {"Call for Fly travel help", "Call for Surf travel help", "Call for Whirlpool travel help",
        "Call for Waterfall travel help"},
       {"Call for Fly travel help. 1 of 4"}},
      {"during a battle",
       [](test::PlayedGame& g) { g.battle.running = true; },
       "",
       {},
       {"Travel tools are used outside battles and trials."}},
      {"during a partner contest",
       [](test::PlayedGame& g) { g.feature<EventsFeature>().partnerContest().round = 1; },
       "",
       {},
       {"Travel tools are used outside battles and trials."}},
      {"not in the Bag",
       [](test::PlayedGame& g) { g.state.inventory["travel_radio"] = 0; },
       "",
       {},
       {"Travel Radio is not in the Bag."}},
  };
  for (const Case& c : cases) {
    ToolGame tools;
    // Must come before the case's own set-up, so that the last case can overwrite the count with
    // 0.
    tools.game.state.inventory["travel_radio"] = 1;
    c.setUp(tools.game);
    EXPECT_EQ(tools.use("travel_radio"), c.said) << c.what;
    EXPECT_EQ(tools.game.menus().current(), c.menu) << c.what;
    if (!c.menu.empty()) {
      EXPECT_EQ(tools.game.menus().rows(), c.rows) << c.what;
    }
  }
  ToolGame other;
  // Items that are no travel tool, and unknown ids, return false instead of an error, which tells
  // the caller that the request was not taken. The use helper would report that as a failure.
  EXPECT_FALSE(other.harness.items().travelToolsMenu("potion"));
  EXPECT_FALSE(other.harness.items().travelToolsMenu("no_such_item"));
}

TEST(TravelTools, RequestsTheToolCannotServeAreRefused) {
  struct Case {
    std::string request;
    std::string said;
  };
  const Case cases[] = {
      {"travel_radio:cut",
       "To use this travel help, you first need the corresponding HM or TM, or permission you have already earned."},
      {"hedge_shears",
       "To use this travel help, you first need the corresponding HM or TM, or permission you have already earned."},
      // The phone answers for the Vs. Seeker: no trainer stands on the route.
      {"vs_seeker",
       "No one here responds to the Vs. Seeker. Use it beside a route Trainer you have already defeated. Gym "
       "Trainers, route guards and Voduz do not respond. The charge is kept."},
  };
  for (const Case& c : cases) {
    ToolGame tools;
    // All three tools are in the Bag and just Fly is earned. The refusals therefore come from the
    // missing Cut permission or the missing trainer, not from a missing tool. The part after the
    // colon in "travel_radio:cut" names the service directly.
    tools.game.state.inventory = {{"travel_radio", 1}, {"hedge_shears", 1}, {"vs_seeker", 1}};
    tools.game.state.flags.insert("fieldtool:earned:fly");
    EXPECT_EQ(tools.use(c.request), std::vector<std::string>{c.said}) << c.request;
    EXPECT_TRUE(tools.game.menus().current().empty()) << c.request;
  }
}

// Follows a flight from the service list to the landing. The conditions are tested again when a
// town is chosen, because the state can change while the list is open; a refusal then keeps the
// list open so the player can choose again.
TEST(TravelTools, TheFlyingServiceLandsInAChosenTown) {
  ToolGame tools;
  test::PlayedGame& game = tools.game;
  game.state.inventory["travel_radio"] = 1;
  game.state.flags.insert("fieldtool:earned:fly");
  (void)tools.use("travel_radio");
  ASSERT_EQ(game.menus().current(), "fieldtool:travel");
  EXPECT_EQ(tools.choose(0), std::vector<std::string>{"Echoford. 1 of 2"});
  ASSERT_EQ(game.menus().current(), "fieldtool:fly");
  // The row keys are room ids while the player hears the town's name. The choice goes by the key,
  // which is why replacing the keys below is enough to make a row stale.
  EXPECT_EQ(game.menus().rowKeys(), (std::vector<std::string>{"klang", "morgenau"}));

  // Back from the destinations is the list of services again.
  EXPECT_EQ(tools.back(), std::vector<std::string>{"Call for Fly travel help. 1 of 1"});
  EXPECT_EQ(game.menus().current(), "fieldtool:travel");
  (void)tools.choose(0);

  // A stale destination and a flight started indoors are refused; the menu stays.
  game.menus().keyRows({"lodge", "klang"});
  EXPECT_EQ(tools.choose(0), std::vector<std::string>{"You have not visited that place yet."});
  // The player is moved indoors under the open menu. Row 1 now stands for klang, a valid
  // destination, so the refusal is due to the place of departure.
  game.state.map = "lodge";
  EXPECT_EQ(tools.choose(1), std::vector<std::string>{"The flying service is not available here right now."});
  game.state.map = "route1";
  game.battle.running = true;
  EXPECT_EQ(tools.choose(1),
            std::vector<std::string>{"Travel help will be available again after the battle or trial."});
  // The battle has to end before the flight below; otherwise the same row would be refused again.
  game.battle.running = false;
  EXPECT_EQ(game.menus().current(), "fieldtool:fly");

  EXPECT_EQ(tools.choose(1), std::vector<std::string>{
                                 "A Galecrest from the travel service lands in front of you and lowers its back. You "
                                 "climb on, and powerful wingbeats carry you into the air. You land in Echoford. Bells "
                                 "ring over the ford."});
  EXPECT_EQ(game.state.map, "klang");
  // The landing sets the position as well as the room; the old coordinates belong to the room that
  // was left.
  EXPECT_EQ(std::make_pair(game.state.x, game.state.y), std::make_pair(3, 2));
  EXPECT_EQ(dynamic_cast<WorldFeature&>(game.feature<WorldOperations>()).encounterGrace, 2);
  EXPECT_TRUE(game.menus().current().empty());
  // One entry after four choices from the list shows that the three refused ones changed no room.
  ASSERT_EQ(tools.changes.size(), 1u);
  EXPECT_EQ(tools.changes[0].second, (PlayerTravel{"fly", 18, ""}));

  // Indoors the service is not called at all.
  game.state.map = "lodge";
  // Naming the service in the request skips the service list, so the check for open sky has to be
  // made here too, before a list of towns is opened.
  EXPECT_EQ(tools.use("travel_radio:fly"), std::vector<std::string>{"You need open sky to use the flying service."});
  EXPECT_TRUE(game.menus().current().empty());
}

TEST(TravelTools, TheWaterHelpersListTheWaterRoutes) {
  ToolGame tools;
  tools.game.state.inventory["travel_radio"] = 1;
  tools.game.state.flags.insert("fieldtool:earned:surf");
  (void)tools.use("travel_radio");
  // With no water route in the room the service answers and the menu closes. This differs from a
  // refused flight, where the list of towns stays open.
  EXPECT_EQ(tools.choose(0),
            std::vector<std::string>{
                "There is no suitable water route here. Look for a shallow entry point along the shore."});
  EXPECT_TRUE(tools.game.menus().current().empty());
}

TEST(TravelTools, TheShearsOpenTheCutSitesOfTheRoom) {
  ToolGame tools;
  test::PlayedGame& game = tools.game;
  game.state.inventory["hedge_shears"] = 1;
  game.state.flags.insert("fieldtool:earned:cut");
  // Pretends that the item's quick menu is open, so the check below can show that a request
  // without sites closes it instead of leaving it behind.
  game.menus().markOpen("shortcutitem:hedge_shears");
  EXPECT_EQ(tools.use("hedge_shears"),
            std::vector<std::string>{"There are no unexplored sites here for Hedge Shears and Cut."});
  EXPECT_TRUE(game.menus().current().empty());

  // One site is explored at once.
  tools.addSite("bramble", "Bramble gap", "potion");
  // With a single site there is no list to choose from: the request explores it, gives the Potion
  // and sets the site's flag.
  const std::vector<std::string> one = tools.use("hedge_shears");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].starts_with("You position the hedge shears")) << one[0];
  EXPECT_TRUE(one[0].ends_with("You find Potion.")) << one[0];
  EXPECT_TRUE(game.state.flags.contains("object:bramble"));

  // Two open a list of sites.
  tools.addSite("hedge", "Thick hedge", "ether");
  // The room now holds three sites, but the bramble gap is already explored. Two remain, which is
  // enough for a list, and the explored one must not appear in it.
  tools.addSite("thicket", "Thicket", "repel");
  (void)tools.use("hedge_shears");
  ASSERT_EQ(game.menus().current(), "fieldtool:objects:hedge_shears");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Thick hedge", "Thicket"}));
  // The help of a site joins its name, its text and the description of the item it holds, so the
  // player learns what is to be found before cutting.
  EXPECT_EQ(tools.harness.helpOf(1), std::vector<std::string>{"Thicket. Brambles grow across a gap. " +
                                                              localizedItemDescription(game.localization, "repel")});

  // Stale rows are caught by the choice.
  game.menus().keyRows({"gone", "thicket"});
  EXPECT_EQ(tools.choose(0), std::vector<std::string>{"This site can no longer be reached."});
  // The next two refusals take away one condition at a time: first the tool with the permission
  // kept, then the permission with the tool back in the Bag. Each is restored before the following
  // step, so each message has a single cause.
  game.state.inventory["hedge_shears"] = 0;
  EXPECT_EQ(tools.choose(1), std::vector<std::string>{"The selected travel tool is no longer in the Bag."});
  game.state.inventory["hedge_shears"] = 1;
  game.state.flags.erase("fieldtool:earned:cut");
  EXPECT_EQ(tools.choose(1), std::vector<std::string>{"You do not have permission to use this travel help."});
  game.state.flags.insert("fieldtool:earned:cut");
  // The same row still works after the refusals, so they neither closed the list nor used up the
  // site.
  EXPECT_TRUE(tools.choose(1).at(0).ends_with("You find Repel."));
  EXPECT_EQ(game.state.inventory["repel"], 1);
}

// The service list remembers what was open when it was entered. From the item's quick menu or the
// Bag, Back returns there; with no menu open, it leads to the world, where the place is named
// after "Back."
TEST(TravelTools, BackLeadsWhereTheToolsWereEntered) {
  struct Case {
    std::string from;
    std::string menu;
  };
  const Case cases[] = {
      {"shortcutitem:travel_radio", "shortcutitem:travel_radio"}, {"inventory", "inventory"}, {"", ""}};
  for (const Case& c : cases) {
    ToolGame tools;
    test::PlayedGame& game = tools.game;
    game.state.inventory["travel_radio"] = 1;
    game.state.flags.insert("fieldtool:earned:surf");
    // The starting menu is opened through the real calls instead of being marked open, so there is
    // a working menu for Back to restore.
    if (c.from == "inventory") {
      tools.harness.items().openBag();
    } else if (!c.from.empty()) {
      tools.harness.items().quickActionMenu("travel_radio");
    }
    ASSERT_EQ(game.menus().current(), c.from);
    (void)tools.use("travel_radio");
    ASSERT_EQ(game.menus().current(), "fieldtool:travel") << c.from;
    const std::vector<std::string> said = tools.back();
    EXPECT_EQ(game.menus().current(), c.menu) << c.from;
    if (c.menu.empty()) {
      EXPECT_EQ(said, (std::vector<std::string>{"Back.", "Meadow Gate."}));
    }
  }
}

// Covers the item's quick menu, with Use now in row 0 and the assignment in row 1, and then the
// button that was assigned there. The order matters: the button opens the radio's services because
// the assignment was made before.
TEST(TravelTools, QuickActionOpensTheTravelTools) {
  ToolGame tools;
  test::PlayedGame& game = tools.game;
  game.state.inventory["travel_radio"] = 1;
  game.state.flags.insert("fieldtool:earned:fly");

  // Use now keeps the item menu, so that back returns to it.
  tools.harness.items().quickActionMenu("travel_radio");
  EXPECT_EQ(tools.choose(0), std::vector<std::string>{"Call for Fly travel help. 1 of 1"});
  EXPECT_EQ(tools.back(), (std::vector<std::string>{"Use now. 1 of 2"}));
  EXPECT_EQ(game.menus().current(), "shortcutitem:travel_radio");
  EXPECT_EQ(tools.choose(1), (std::vector<std::string>{"Use now. 1 of 2", "Travel Radio assigned to View or J."}));
  // The quick menu has to be closed first, so that the button is pressed in the world and Back
  // afterwards leads there and not to this menu.
  game.menus().close();

  // The button opens the services; a partner contest keeps it put away (asked directly, since the game core
  // answers every key of a running contest first).
  game.takeOutputs();
  game.action(Action::QuickAction);
  EXPECT_EQ(game.menus().current(), "fieldtool:travel");
  EXPECT_EQ(tools.back(), (std::vector<std::string>{"Back.", "Meadow Gate."}));
  // Round 0 already counts as a running contest, so the assigned radio must not open its services.
  game.feature<EventsFeature>().partnerContest().round = 0;
  game.takeOutputs();
  tools.harness.items().quickActionKey();
  EXPECT_EQ(tools.harness.takeTexts(),
            std::vector<std::string>{"Quick action will be available after this challenge."});

  // This menu name with an empty second argument is refused by an exception instead of opening a
  // menu.
  EXPECT_THROW(tools.harness.items().openQuickActionMenu("team", {}), std::invalid_argument);
}

// Taking a machine from the ground leads to the same grant as receiving it any other way: the item
// is named first, then the tool it earns. The Bag and the flag are checked too, since the texts
// alone would not prove the grant.
TEST(TravelTools, AMachineTakenInTheWorldAnnouncesItsTool) {
  ToolGame tools;
  test::PlayedGame& game = tools.game;
  WorldObject machine;
  machine.id = "case";
  machine.name = LocalizedText("Case");
  machine.kind = "item";
  machine.item = "pt_hm01";
  tools.harness.database.maps["route1"].objects.push_back(machine);
  game.takeOutputs();
  // The feature is fetched by its interface and cast to the concrete type to reach this method. As
  // a reference cast it throws std::bad_cast if another type were registered.
  dynamic_cast<WorldFeature&>(game.feature<WorldOperations>()).useWorldObject(machine);
  EXPECT_EQ(tools.harness.takeTexts(),
            (std::vector<std::string>{"You receive HM01 Cut.", "Travel equipment added: Hedge Shears."}));
  EXPECT_EQ(game.state.inventory["hedge_shears"], 1);
  EXPECT_TRUE(game.state.flags.contains("fieldtool:earned:cut"));
}

// Here the order is the reverse of an item taken from the ground: the new tool and its unlocked
// service are heard first, and the leader's words about the machine come last.
TEST(TravelTools, ALeadersMachineAnnouncesItsToolBeforeTheLeaderSpeaks) {
  ToolGame tools;
  test::PlayedGame& game = tools.game;
  Actor leader;
  leader.id = "leader_a";
  leader.role = "leader";
  leader.name = LocalizedText("Rhea");
  leader.giftItem = "pt_hm03";
  // The leader is recorded as defeated before the gift is asked for, since the machine is a reward
  // for that victory.
  game.state.defeated.insert("leader_a");
  game.takeOutputs();
  dynamic_cast<WorldFeature&>(game.feature<WorldOperations>()).giveLeaderGift(leader);
  EXPECT_EQ(tools.harness.takeTexts(),
            (std::vector<std::string>{"Travel equipment added: Travel Radio.", "Travel Radio: Surf unlocked.",
                                      "Rhea gives you HM03 Surf for your victory!"}));
}

}  // namespace
}  // namespace yorl
