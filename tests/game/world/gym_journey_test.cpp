// Headless journey over the shipped world by Game actions alone, in English and in German: from a save after the
// first duel, with a team the test gives, the player walks from Gym to Gym along the travel advice, beats every
// trainer that stands in the way, and after each leader holds the badge, the leader's gift, a way that was closed
// before and the trainer card's next goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/game.h"
#include "game/settings/settings_feature.h"
#include "game/shipped_world.h"
#include "game/world/world_links.h"

namespace yorl::test {
namespace {

// Every draw gives its upper bound: no step meets a wild Zevuduz, and every attack of the given team hits.
class JourneyHighRandom final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

// A text in both languages; the test speaks the one of its parameter.
struct Said {
  std::string english;
  std::string german;
};

struct WalkStep {
  Action step;
  std::string room;
  std::string talk{};
};

// One stretch between two badges: the walk to the Gym, the leader at its end and what the win must open.
struct JourneyLeg {
  std::string name;
  // A way this leg's leader opens, tried on the walk before the leader falls: the room it starts in, the step, the
  // words heard.
  std::string closedFrom;
  Action closedStep;
  Said closedText;
  // The steps to the Gym, each with the room it reaches and the character talked to there, if any: the guide whose
  // travel advice must name this leg's Gym, a nurse.
  std::vector<WalkStep> walk;
  std::string guide;
  std::vector<std::string> gymTrainers;
  std::string leader;
  std::string badgeFlag;
  std::string gift;
  Said badgeRow;
  Said nextGoal;
};

const std::vector<JourneyLeg>& journeyLegs() {
  static const std::vector<JourneyLeg> legs = {
      {"Echoford",
       "klang_garden",
       Action::Left,
       {"Caretaker Agathe keeps the willow gate shut: only trainers with Zaza’s Echo Badge may take the Lakeshore Way.",
        "Pflegerin Agathe hält das Weidentor verschlossen: Nur Trainer mit Zazas Echo-Orden dürfen den Seeuferweg "
        "nehmen."},
       {{Action::Right, "klang_shore"}, {Action::Up, "klang_south"}, {Action::Right, "klang_arena"}},
       "",
       {"klang_arena_trainer_1", "klang_arena_trainer_2"},
       "leader_zaza",
       "badge_echo",
       "",
       {"", ""},
       {"Complete the Willowgrove Gym challenge to open the misty meadows.",
        "Bestehe die Herausforderung der Arena Weidenhain, um die Nebelwiesen zu öffnen."}},
      {"Willowgrove",
       "weiden_south",
       Action::Down,
       {"Herdsman Ruprecht keeps the herders’ gate closed: the misty meadows are open only to holders of Wendelin’s "
        "Blossom Badge.",
        "Hirte Ruprecht hält das Hirtentor geschlossen: Die Nebelwiesen stehen nur Trägern von Wendelins Blüten-Orden "
        "offen."},
       {{Action::Left, "klang_south"},
        {Action::Down, "klang_shore"},
        {Action::Left, "klang_garden"},
        {Action::Left, "seeufer_1"},
        {Action::Left, "seeufer_2"},
        {Action::Left, "seeufer_3"},
        {Action::Left, "weiden", "weiden_weaver_hanne"},
        {Action::Left, "weiden_center", "nurse_weiden"},
        {Action::Right, "weiden"},
        {Action::Down, "weiden_south"},
        {Action::Right, "weiden_arena"}},
       "weiden_weaver_hanne",
       {"weiden_arena_trainer_1", "weiden_arena_trainer_2"},
       "leader_weiden",
       "badge:Blüten-Orden",
       "pt_tm09",
       {"Blossom Badge", "Blüten-Orden"},
       {"Defeat Lina at Lindau Gym and earn the Feather Badge.",
        "Besiege Lina in der Arena Lindau und verdiene dir den Feder-Orden."}},
      {"Lindau",
       "",
       Action::Down,
       {"", ""},
       {{Action::Left, "weiden_south"},
        {Action::Down, "nebel_1"},
        {Action::Down, "nebel_2"},
        {Action::Down, "nw_heath_route_3_1"},
        {Action::Down, "nw_heath_route_3_3"},
        {Action::Down, "nw_heath_route_3_2"},
        {Action::Down, "lindau", "lindau_tower_keeper"},
        {Action::Left, "lindau_center", "nurse_lindau"},
        {Action::Right, "lindau"},
        {Action::Down, "lindau_south"},
        {Action::Right, "lindau_arena"}},
       "lindau_tower_keeper",
       {"lindau_arena_trainer_1", "lindau_arena_trainer_2"},
       "leader_lindau",
       "badge:Feder-Orden",
       "pt_tm40",
       {"Feather Badge", "Feder-Orden"},
       {"Complete the Dunehaven Gym challenge to open the Copper Trail.",
        "Bestehe die Herausforderung der Arena Dünenhafen, um den Kupferweg zu öffnen."}},
  };
  return legs;
}

const Actor& shippedActor(const std::string& id) {
  for (const auto& [room, map] : shippedWorld().maps) {
    for (const Actor& actor : map.actors) {
      if (actor.id == id) return actor;
    }
  }
  throw std::invalid_argument("no character " + id);
}

class GymJourney : public ::testing::TestWithParam<const char*> {
 protected:
  GymJourney()
      : game(
            shippedWorld(), random, [] { return 12; },
            [] {
              return CalendarDay{2024, 5, 13, 0};
            },
            [] { return std::int64_t{1700000000}; }, nullptr, GameServices{}) {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    (void)game.takeOutputs();
    State state = game.state;
    state.party.clear();
    // A strong pair whose first move, raised to its most PP, ends any battle between two Centers in one blow.
    for (const std::int32_t species : {6, 9}) {
      Zevuduz member = createZevuduz(shippedWorld(), species, 70, nullptr, 65535);
      member.moves.clear();
      for (const char* move : {"flamethrower", "surf"}) {
        member.moves.push_back(ZevuduzMove{move, shippedWorld().moves.at(move).pp * 8 / 5, 3, std::nullopt});
      }
      state.party.push_back(member);
    }
    state.defeated = {"rival_voduz_0", "wegwache_finn"};
    state.flags.insert("intro_rival:done");
    state.map = "klang_garden";
    state.x = 3;
    state.y = 2;
    state.money = 1000;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  bool german() const { return std::string(GetParam()) == "de"; }
  const std::string& in(const Said& said) const { return german() ? said.german : said.english; }

  std::vector<std::string> press(Action action) {
    game.action(action);
    std::vector<std::string> heard;
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) heard.push_back(output.text);
    }
    transcript.insert(transcript.end(), heard.begin(), heard.end());
    return heard;
  }

  // Confirms waiting texts and fights with the first move until no battle runs and nothing waits.
  void settle() {
    for (int guard = 0; guard < 3000 && (game.battle.running || game.outputQueue().waiting); ++guard) {
      if (!game.outputQueue().waiting && !game.menus().menuId.empty()) game.menus().selection = 0;
      (void)press(!game.outputQueue().waiting && game.menus().menuId.empty() ? Action::Down : Action::Confirm);
    }
    ASSERT_FALSE(game.battle.running) << lastHeard();
  }

  // Opens the room list and confirms the character's row; what the talk said.
  std::vector<std::string> talkTo(const std::string& id) {
    const std::string name = shippedActor(id).name.render(game.localization);
    (void)press(Action::Confirm);
    EXPECT_EQ(game.menus().menuId, "room");
    const std::vector<std::string>& rows = game.menus().rows;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.starts_with(name); });
    if (row == rows.end()) {
      ADD_FAILURE() << "no row " << name << " in " << game.state.map;
      return {};
    }
    game.menus().selection = static_cast<std::int32_t>(row - rows.begin());
    return press(Action::Confirm);
  }

  void leaveMenus() {
    for (int guard = 0; guard < 20 && !game.menus().menuId.empty(); ++guard) (void)press(Action::Back);
    ASSERT_TRUE(game.menus().menuId.empty());
  }

  // Talks to a trainer and wins; one who challenged on sight is already beaten.
  void beat(const std::string& id) {
    SCOPED_TRACE(id);
    if (game.state.defeated.contains(id)) return;
    (void)talkTo(id);
    while (game.outputQueue().waiting && !game.battle.running) (void)press(Action::Confirm);
    ASSERT_TRUE(game.battle.running) << lastHeard();
    settle();
    EXPECT_TRUE(game.state.defeated.contains(id)) << lastHeard();
  }

  std::string cardRow(const std::string& header) {
    const TableData table = game.findFeature<SettingsFeature>()->statusTable();
    const auto found = std::find(table.rowHeaders.begin(), table.rowHeaders.end(), header);
    if (found == table.rowHeaders.end()) return "<no row " + header + ">";
    return table.rows.at(static_cast<std::size_t>(found - table.rowHeaders.begin())).at(0);
  }

  std::string lastHeard() const {
    std::string out;
    for (auto it = transcript.size() > 12 ? transcript.end() - 12 : transcript.begin(); it != transcript.end(); ++it) {
      out += *it + " | ";
    }
    return out;
  }

  JourneyHighRandom random;
  Game game;
  std::vector<std::string> transcript;
};

TEST_P(GymJourney, EachBadgeOpensTheNextStretchAndMovesTheGoal) {
  const std::string goalHeader = german() ? "Nächstes Ziel" : "Next goal";
  const std::string badgeHeader = german() ? "Orden" : "Badges";
  for (const JourneyLeg& leg : journeyLegs()) {
    SCOPED_TRACE(leg.name);
    bool triedClosed = false;
    const auto tryClosed = [&]() {
      if (triedClosed || leg.closedFrom.empty() || game.state.map != leg.closedFrom) return;
      triedClosed = true;
      const std::vector<std::string> heard = press(leg.closedStep);
      EXPECT_EQ(game.state.map, leg.closedFrom);
      EXPECT_NE(std::find(heard.begin(), heard.end(), in(leg.closedText)), heard.end()) << lastHeard();
    };
    tryClosed();
    for (const WalkStep& walk : leg.walk) {
      // A trainer still waiting in the room stops the step with a challenge; after the win the step is made again.
      for (int attempt = 0; attempt < 4 && game.state.map != walk.room; ++attempt) {
        (void)press(walk.step);
        settle();
      }
      ASSERT_EQ(game.state.map, walk.room) << lastHeard();
      tryClosed();
      if (walk.talk.empty()) continue;
      const std::vector<std::string> heard = talkTo(walk.talk);
      if (walk.talk == leg.guide) {
        // The travel advice names this leg's Gym.
        const std::string hint =
            game.localization.text("world.journey." + leg.leader + "." + leg.walk.back().room + ".hint", "");
        EXPECT_FALSE(hint.empty());
        ASSERT_FALSE(heard.empty());
        EXPECT_NE(heard.front().find(hint), std::string::npos) << heard.front();
      }
      settle();
      leaveMenus();
    }
    EXPECT_EQ(triedClosed, !leg.closedFrom.empty());
    for (const std::string& trainer : leg.gymTrainers) beat(trainer);
    beat(leg.leader);
    EXPECT_TRUE(game.state.flags.contains(leg.badgeFlag)) << lastHeard();
    if (!leg.gift.empty()) {
      EXPECT_EQ(game.state.inventory[leg.gift], 1) << lastHeard();
    }
    if (!in(leg.badgeRow).empty()) {
      EXPECT_NE(cardRow(badgeHeader).find(in(leg.badgeRow)), std::string::npos) << cardRow(badgeHeader);
    }
    EXPECT_EQ(cardRow(goalHeader), in(leg.nextGoal));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, GymJourney, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
