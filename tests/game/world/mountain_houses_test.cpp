// The houses inside Snowcrown and Thornwatch played by keys, in English and in German: from the town street the
// stairs lead up to a home, its resident speaks, and the stairs lead back down to the same street.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl::test {
namespace {

// Each draw gives the upper end of its range, so runs are repeatable and nothing that needs a
// lower draw can happen.
class NoWildDraws final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

struct HouseWords {
  std::string english;
  std::string german;
};

// Street and home are room ids, compared with the state's map in both languages; the other three
// are texts as the player hears them. They are matched character by character, so umlauts and the
// curved apostrophe must agree with the content.
struct House {
  std::string street;
  std::string home;
  HouseWords homeName;
  HouseWords resident;
  HouseWords words;
};

class MountainHouses : public ::testing::TestWithParam<const char*> {
 protected:
  MountainHouses() : kept(shippedWorld(), random) {
    // The language is chosen before the new game starts, so that its texts already follow it.
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    (void)game.takeOutputs();
  }

  // The result refers into the argument. A braced pair written in the call lives only until the
  // end of that full expression, so pass the result straight on and don't keep the reference.
  const std::string& in(const HouseWords& said) const {
    return std::string(GetParam()) == "de" ? said.german : said.english;
  }

  // Changes are made on a copy and handed over through restoreState. Party and position are
  // replaced, while defeats and flags are added to what the game already holds, so the second
  // house starts from the state the first one left.
  void standIn(const std::string& room) {
    State state = game.state;
    state.party = {createZevuduz(shippedWorld(), 1, 50, nullptr, static_cast<std::int32_t>(state.trainerId))};
    state.defeated.insert({"rival_voduz_0", "wegwache_finn"});
    state.flags.insert("intro_rival:done");
    state.map = room;
    state.x = 4;
    state.y = 2;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  std::vector<Heard> press(Action action) { return pressAndHear(game, action); }

  // Opens the room list and chooses the row that starts with the text; everything heard until the game waits no more.
  std::vector<Heard> choose(const std::string& start) {
    // With a menu still open, Confirm would act on its row instead of opening the room list.
    game.menus().clear();
    (void)press(Action::Confirm);
    EXPECT_EQ(game.menus().current(), "room");
    return test::chooseRowAndHear(game, start);
  }

  // Declaration order matters here: kept is built from random, and game refers into kept.
  NoWildDraws random;
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
};

TEST_P(MountainHouses, TheStairsOfTheTownStreetLeadToAHomeWithSomeoneToMeet) {
  const std::vector<House> houses = {
      {"schneekron",
       "schneekron_loft",
       {"Ski Guide’s Loft", "Dachstube der Skiführerin"},
       {"Ski Guide Hanna", "Skiführerin Hanna"},
       {"Ski Guide Hanna: I lead climbers over the passes. Snow hides the way, but my Dizirud can smell the path "
        "under it.",
        "Skiführerin Hanna: Ich führe Bergsteiger über die Pässe. Der Schnee verbirgt den Weg, aber meine Dizirud "
        "riechen den Pfad darunter."}},
      {"dornwacht",
       "dornwacht_tower_house",
       {"Lookout’s Tower Room", "Turmstube der Späherin"},
       {"Lookout Emma", "Späherin Emma"},
       {"Lookout Emma: From up here I count every trainer on the Star Trail. Few come back down without a badge or a "
        "lesson.",
        "Späherin Emma: Von hier oben zähle ich jeden Trainer auf dem Sternenpfad. Kaum einer kommt ohne Orden oder "
        "eine Lektion zurück."}},
  };
  for (const House& house : houses) {
    SCOPED_TRACE(house.home);
    standIn(house.street);
    const std::vector<Heard> up = choose(in({"Stairs up", "Treppe hoch"}));
    // This stops the test at once, since the resident and the stairs down can only be found inside
    // the home.
    ASSERT_EQ(game.state.map, house.home);
    // The name is searched for inside each text, because it may be heard as part of a longer
    // sentence.
    EXPECT_TRUE(std::any_of(up.begin(), up.end(), [&](const Heard& one) {
      return one.text.find(in(house.homeName)) != std::string::npos;
    })) << (up.empty() ? "" : up.front().text);
    const std::vector<Heard> met = choose(in(house.resident));
    EXPECT_TRUE(anyHeard(met, in(house.words))) << (met.empty() ? "" : met.front().text);
    (void)choose(in({"Stairs down", "Treppe runter"}));
    EXPECT_EQ(game.state.map, house.street);
  }
}

// The whole test runs once per language, each time with a new fixture and so a new game.
INSTANTIATE_TEST_SUITE_P(BothLanguages, MountainHouses, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
