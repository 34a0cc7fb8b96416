// The census of the game's feature groups in the shipped world: every group of the game's list is entered somewhere.
// Each shipped character (of the tables and of the packages) is talked to, at the start of a journey and at its end,
// through the room list as a player does; a group is entered by a character when it answers the conversation, owns
// the menu the conversation opens, or fights the battle it starts. A group that no character enters owns a menu of
// the main, more or settings menus, or is one of the few groups the others call, each named below with its caller.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/links/world_links.h"
#include "game/shipped_player.h"
#include "script/packages/package_registry.h"

namespace yorl::test {
namespace {

// The groups that no character enters and that own no menu of their own menus' roots: the others call them.
struct CalledGroup {
  const char* group;
  const char* calledBy;
};

constexpr CalledGroup kCalledGroups[] = {
    {"DailyPrizeFeature", "the daily rewards that package characters hand out (the station cat's Berry)"},
    {"PartyZevuduzWording", "the party's words for a Dizirud, said by every screen that names one"},
    {"ZevuduzFeature", "the texts of a Dizirud that the party, the Box and the battles say"},
    {"NameEntryFeature", "the letters of a new journey's name and of the name rater's nicknames"},
    {"DebugFeature", "the debug menu of a game started with --debug"},
    {"UnbuiltFeature", "the menus of groups that have not landed; it answers what the others leave open"},
};

// The journey's end: all eight Badges, the research reward's story step and one team in the Hall of Fame.
const std::set<std::string> kJourneyEnd = {"badge_echo",
                                           "badge:Blüten-Orden",
                                           "badge:Brandungs-Orden",
                                           "badge:Drachen-Orden",
                                           "badge:Dynamo-Orden",
                                           "badge:Feder-Orden",
                                           "badge:Gezeiten-Orden",
                                           "badge:Kristall-Orden",
                                           "intro_rival:done",
                                           "story:kj_gs",
                                           "hall:v1:1 \"20240513\" 1 2 18 \"\" 0"};

std::string groupName(const Feature& feature) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(feature).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : typeid(feature).name();
  std::free(demangled);
  constexpr std::string_view kSpace = "yorl::";
  return name.starts_with(kSpace) ? name.substr(kSpace.size()) : name;
}

// The group that answers a conversation with the character, asked in the turns of a conversation
// (game/base/feature.h): doors and packages first, every group noting it, the groups' own answers, the roles last.
Feature* answeringGroup(const PlayedGame& game, const Actor& character) {
  const std::vector<Feature*> groups = game.features();
  for (const ConversationTurn turn : {ConversationTurn::Doors, ConversationTurn::Packages}) {
    for (Feature* group : groups) {
      if (group->converse(turn, character)) return group;
    }
  }
  for (Feature* group : groups) group->converse(ConversationTurn::Noting, character);
  for (Feature* group : groups) {
    if (group->interact(character)) return group;
  }
  for (Feature* group : groups) {
    if (group->converse(ConversationTurn::Roles, character)) return group;
  }
  return nullptr;
}

bool ownsMenuOfTheGamesMenus(const Feature& group) {
  const std::span<const MenuIdPattern> menus = group.menuIds();
  return std::any_of(menus.begin(), menus.end(), [](const MenuIdPattern& menu) {
    return hasRole(menu.role, MenuRole::Root) || hasRole(menu.role, MenuRole::System) ||
           hasRole(menu.role, MenuRole::SettingsSubmenu);
  });
}

class FeatureCensus : public ::testing::Test {
 protected:
  ShippedPlayer player{"en"};
  PlayedGame& game = player.played;
  // Group to the characters that enter it, as "character in room".
  std::map<std::string, std::set<std::string>> entered;

  // A new journey standing in the room with one partner, at its start or its end.
  void standIn(const std::string& room, bool journeyEnd) {
    game.newGame();
    State state = game.state;
    state.map = room;
    Zevuduz partner = createZevuduz(*game.database, 2, 30, nullptr, 0);
    partner.instanceId = "p1:census";
    state.party = {partner};
    if (journeyEnd) state.flags.insert(kJourneyEnd.begin(), kJourneyEnd.end());
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  void enter(const Feature* group, const std::string& where) {
    if (group != nullptr) entered[groupName(*group)].insert(where);
  }

  // Who answers the character, and what talking to it through the room list opens or starts.
  void talkTo(const std::string& room, const std::string& id, bool journeyEnd) {
    const std::string where = id + " in " + room;
    standIn(room, journeyEnd);
    const Actor* character = game.feature<WorldActors>().findActor(id);
    // A character out today (a phone contact off its days, one of the personal view) is met another time.
    if (character == nullptr || game.feature<WorldActors>().actorHere(id, false) == nullptr) return;
    enter(answeringGroup(game, *character), where);

    standIn(room, journeyEnd);
    const std::string name = character->name.render(game.localization);
    (void)pressAndHear(game, Action::Confirm);
    ASSERT_EQ(game.menus().current(), "room") << where;
    const std::vector<std::string>& rows = game.menus().rows();
    const auto row = std::find(rows.begin(), rows.end(), name);
    ASSERT_NE(row, rows.end()) << where;
    game.menus().select(static_cast<int>(row - rows.begin()));
    (void)pressAndHear(game, Action::Confirm);
    (void)confirmWaiting(game);
    enter(game.featureOwning(game.menus().current()), where);
    if (game.battleRunning()) entered["BattleFeature"].insert(where);
  }
};

TEST_F(FeatureCensus, EveryGroupIsEnteredInTheShippedWorld) {
  std::vector<std::pair<std::string, std::string>> characters;
  for (const auto& [room, map] : game.database->maps) {
    for (const Actor& actor : map.actors) characters.emplace_back(room, actor.id);
  }
  const scriptPackages::PackageRegistry& packages = *game.database->packageRegistry;
  for (const auto& actor : packages.worldActors()) characters.emplace_back(actor.room, actor.id);
  for (const bool journeyEnd : {false, true}) {
    for (const auto& [room, id] : characters) talkTo(room, id, journeyEnd);
  }

  std::map<std::string, const CalledGroup*> called;
  for (const CalledGroup& group : kCalledGroups) called[group.group] = &group;
  std::vector<std::string> missing;
  std::vector<std::string> stale;
  std::set<std::string> listed;
  for (const Feature* group : game.features()) {
    const std::string name = groupName(*group);
    listed.insert(name);
    const bool byCharacter = entered.contains(name);
    const bool byMenus = ownsMenuOfTheGamesMenus(*group);
    if (called.contains(name)) {
      if (byCharacter || byMenus) stale.push_back(name);
    } else if (!byCharacter && !byMenus) {
      missing.push_back(name);
    }
  }
  EXPECT_TRUE(missing.empty()) << "Groups that no shipped character enters and no menu opens: "
                               << ::testing::PrintToString(missing);
  EXPECT_TRUE(stale.empty()) << "Groups named as called by others, which the world or the menus enter after all: "
                             << ::testing::PrintToString(stale);
  for (const CalledGroup& group : kCalledGroups) {
    EXPECT_TRUE(listed.contains(group.group)) << group.group << " is no group of the game";
  }
  // The daily prizes are entered only through the packages that declare them.
  ASSERT_FALSE(packages.dailyRewards().empty());
  for (const auto& reward : packages.dailyRewards()) {
    EXPECT_NE(packages.findWorldActor(reward.source), nullptr) << reward.source;
  }
}

}  // namespace
}  // namespace yorl::test
