// Willowgrove's days and village life on the shipped world, played by keys and the environment's clock: the market's
// notice board and Cheese Maker Hilde read her market days from the calendar, Notice Keeper Greta's calendar lists
// her, Tea Seller Wilma rests the team on her bench and names its lead, Carter Lotte passes on the journey's travel
// advice, Crier Jobst greets whoever arrives where he stands and walks on, and the weavers of Osier Lane argue when
// somebody comes into the lane; Weaver Toni knows whether the crier stands there with them.
// Actions: Enter on the room list and the rows, the arrows between the rooms, environment ticks at chosen times.
// End state: the words heard, the rested team and its rest stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/heard.h"
#include "game/links/script_links.h"
#include "game/shipped_player.h"

namespace yorl::test {
namespace {

using namespace std::chrono_literals;

// A journey in Willowgrove with a wounded Sproutback of level 26 (Monday, 13 May 2024, unless the weekday test
// setting says otherwise).
class Village {
 public:
  explicit Village(const std::string& room, const std::string& language = "en") : player_(language) {
    game.setCurrentRoom(room);
    Zevuduz partner = createZevuduz(*game.database, 2, 26, nullptr, 0);
    partner.instanceId = "p1:willowgrove";
    partner.hp = 8;
    partner.moves.front().pp = 0;
    game.state.party = {partner};
    (void)game.takeOutputs();
  }

  // The weekday test setting: 0 is Monday.
  void onWeekday(int weekday) { game.state.flags.insert("weekday_test:" + std::to_string(weekday)); }

  std::vector<std::string> talkTo(const std::string& name) {
    std::vector<std::string> said = texts(player_.talkTo(name));
    const std::vector<std::string> more = texts(confirmWaiting(game));
    said.insert(said.end(), more.begin(), more.end());
    return said;
  }
  std::vector<std::string> choose(const std::string& row) {
    std::vector<std::string> said = texts(player_.choose(row));
    const std::vector<std::string> more = texts(confirmWaiting(game));
    said.insert(said.end(), more.begin(), more.end());
    return said;
  }
  std::vector<std::string> walk(Action direction) {
    leave();
    return texts(player_.press(direction));
  }
  void leave() { player_.standInRoom(); }
  // The room's list of people and objects, open as Enter opens it.
  void openRoomList() {
    (void)player_.press(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "room");
  }

  // As `listen`, with the window's voice held (speech still running) until `heldUntil` and for `holdMs` after each
  // line the game hands over: the window's guess of how long a text takes to speak.
  std::vector<std::string> listenWhileSpeaking(std::uint64_t from, std::uint64_t to, std::uint64_t heldUntil,
                                               std::uint64_t holdMs) {
    std::vector<std::string> said;
    for (std::uint64_t now = from; now <= to; now += 500) {
      (void)game.feature<ScriptEnvironmentSteps>().tickScriptEnvironment(now, now < heldUntil ? 1 : 2);
      for (const GameOutput& output : game.takeOutputs()) {
        if (output.text.empty()) continue;
        said.push_back(output.text);
        heldUntil = now + holdMs;
      }
    }
    return said;
  }

  // The lines the environment says at each tick of the tick clock from `from` to `to`, every half second.
  std::vector<std::string> saidBetween(std::chrono::milliseconds from, std::chrono::milliseconds to) {
    std::vector<std::string> said;
    for (auto now = from; now <= to; now += std::chrono::milliseconds(500)) {
      (void)game.feature<ScriptEnvironmentSteps>().tickScriptEnvironment(static_cast<std::uint64_t>(now.count()), 2);
      for (const GameOutput& output : game.takeOutputs()) {
        if (!output.text.empty()) said.push_back(output.text);
      }
    }
    return said;
  }

 private:
  static std::vector<std::string> texts(const std::vector<Heard>& heard) { return spokenTexts(heard); }

  ShippedPlayer player_;

 public:
  PlayedGame& game = player_.played;
};

bool saidSomewhere(const std::vector<std::string>& said, const std::string& text) {
  return std::any_of(said.begin(), said.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(MarketDays, TheBoardAndHildeReadHerDaysFromTheCalendar) {
  struct Case {
    const char* name;
    int weekday;
    const char* board;
    const char* hilde;
  };
  const Case cases[] = {
      {"Tuesday", 1, "Today is a market day: Cheese Maker Hilde sells her cheese",
       "Today is Tuesday, so you will find me here again on Friday."},
      {"Friday", 4, "Today is a market day", "Today is Friday, so you will find me here again on Tuesday."},
      {"Wednesday", 2, "Today is no market day, and the cheese cart stays empty.", "My cart is empty today."},
      {"Sunday", 6, "Today is no market day", "My cart is empty today."},
  };
  for (const Case& c : cases) {
    Village village("weiden_market");
    village.onWeekday(c.weekday);
    EXPECT_TRUE(saidSomewhere(village.talkTo("Market Notice Board"), c.board)) << c.name;
    village.leave();
    EXPECT_TRUE(saidSomewhere(village.talkTo("Cheese Maker Hilde"), c.hilde)) << c.name;
  }
}

TEST(MarketDays, GretasCalendarListsHildeOnHerDays) {
  Village village("morgenau_halt");
  (void)village.talkTo("Notice Keeper Greta");
  ASSERT_EQ(village.game.menus().current(), "calendar");
  struct Case {
    const char* day;
    bool listed;
  };
  for (const Case& c : {Case{"Tuesday", true}, Case{"Wednesday", false}, Case{"Friday", true}}) {
    const std::vector<std::string> said = village.choose(c.day);
    EXPECT_EQ(saidSomewhere(said, "Cheese Maker Hilde in Willowgrove Market."), c.listed) << c.day;
  }
}

TEST(MarketDays, WilmaRestsTheTeamOnHerBenchAndNamesItsLead) {
  Village village("weiden_market");
  std::vector<std::string> said = village.talkTo("Tea Seller Wilma");
  EXPECT_TRUE(saidSomewhere(said, "and Sproutback can doze in the shade while you drink."))
      << ::testing::PrintToString(said);
  said = village.choose("Rest on the bench");
  EXPECT_TRUE(saidSomewhere(said, "Your team is rested: HP and PP are restored."));
  const Zevuduz& rested = village.game.state.party.front();
  EXPECT_EQ(rested.hp, zevuduzStat(village.game.database->species.at(2), rested, 0));
  EXPECT_GT(rested.moves.front().pp, 0);
  // The bench is the last rest stop now.
  EXPECT_TRUE(village.game.state.flags.contains("rest:weiden_market"));

  Village two("weiden_market");
  two.game.state.party.push_back(createZevuduz(*two.game.database, 129, 10, nullptr, 0));
  EXPECT_TRUE(saidSomewhere(two.talkTo("Tea Seller Wilma"), "and Sproutback and the rest of your team can doze"));
}

TEST(VillageGreen, LottePassesOnTheTravelAdviceAndTheBasketsSpeakForThemselves) {
  Village village("weiden");
  // The content's guide on the green ends her words with the same advice for the same stage of the journey.
  const std::vector<std::string> guide = village.talkTo("Basket Weaver Hanne");
  ASSERT_FALSE(guide.empty());
  village.leave();
  const std::vector<std::string> lotte = village.talkTo("Carter Lotte");
  ASSERT_FALSE(lotte.empty());
  const std::string words = "My cart goes wherever the roads go, and I hear what the travellers say. About your road: ";
  ASSERT_TRUE(lotte.front().starts_with(words)) << lotte.front();
  const std::string advice = lotte.front().substr(words.size());
  EXPECT_TRUE(advice.starts_with("Your rival Voduz is waiting")) << advice;
  EXPECT_TRUE(guide.front().ends_with(advice)) << guide.front();
  village.leave();
  EXPECT_TRUE(saidSomewhere(village.talkTo("Basket Tower"), "Basket Tower: Baskets of every size, stacked higher"));
}

TEST(VillageGreen, TheCrierGreetsArrivalsAndTheWeaversArgueWhenSomebodyComesIntoTheLane) {
  Village village("weiden_market");
  EXPECT_TRUE(village.saidBetween(1000ms, 3000ms).empty());
  (void)village.walk(Action::Down);
  EXPECT_TRUE(saidSomewhere(village.saidBetween(3500ms, 6000ms), "Crier Jobst: Welcome to Willowgrove, traveller!"));

  (void)village.walk(Action::Down);
  ASSERT_EQ(village.game.state.map, "weiden_south");
  const std::vector<std::string> argument = village.saidBetween(6500ms, 14000ms);
  const std::vector<std::string> lines = {"Weaver Resi: Three days in the tub, Toni, or the rods snap!",
                                          "Weaver Toni: Two days, Resi! Young rods bend after two days."};
  EXPECT_EQ(argument, lines);
  // Toni knows the crier is up on the green, until Jobst walks down into the lane.
  EXPECT_TRUE(saidSomewhere(village.talkTo("Weaver Toni"), "Lucky for us, Jobst is up on the green"));
  village.leave();
  EXPECT_TRUE(saidSomewhere(village.saidBetween(240000ms, 250000ms), "Crier Jobst arrives from the north."));
  EXPECT_TRUE(
      saidSomewhere(village.talkTo("Weaver Toni"), "And Jobst, if you shout our quarrel round the village once more"));
}

// The player who stays in the room hears its people whatever screen of the room is open: the crier greets the
// arrival while the room's list is read, and the weavers' turns follow each other at the scene's pace, with speech
// quiet as with the window's voice still held for the line before (its guess far longer than a turn's pause).
TEST(VillageGreen, TheRoomIsHeardOnItsOwnScreensAndTheTurnsKeepTheScenesPace) {
  struct Case {
    const char* name;
    std::uint64_t holdMs;
  };
  for (const Case& c : {Case{"speech quiet", 0}, Case{"the voice held 20 s after each text", 20000}}) {
    Village village("weiden_market");
    EXPECT_TRUE(village.saidBetween(1000ms, 3000ms).empty()) << c.name;
    (void)village.walk(Action::Down);
    village.openRoomList();
    const std::vector<std::string> greeting = village.listenWhileSpeaking(3500, 6000, 3500 + c.holdMs, c.holdMs);
    ASSERT_EQ(greeting.size(), 1u) << c.name << ": " << ::testing::PrintToString(greeting);
    EXPECT_TRUE(greeting[0].starts_with("Crier Jobst: Welcome to Willowgrove, traveller!")) << c.name;
    EXPECT_EQ(village.game.menus().current(), "room") << c.name;

    (void)village.walk(Action::Down);
    ASSERT_EQ(village.game.state.map, "weiden_south") << c.name;
    village.openRoomList();
    const std::vector<std::string> argument = village.listenWhileSpeaking(6500, 11000, 6500 + c.holdMs, c.holdMs);
    const std::vector<std::string> lines = {"Weaver Resi: Three days in the tub, Toni, or the rods snap!",
                                            "Weaver Toni: Two days, Resi! Young rods bend after two days."};
    EXPECT_EQ(argument, lines) << c.name;
    EXPECT_EQ(village.game.menus().current(), "room") << c.name;
  }
}

}  // namespace
}  // namespace yorl::test
